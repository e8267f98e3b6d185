/*
 * Builds and runs the withholding agents' catalogue window: a tab of entry fields, a tab with the
 * query grid, and four buttons. TablaCasillas binds the fields to Agente members with their status
 * hints and Enter order. ValidacionAlSalir checks each field as the user leaves it, and
 * EntradaEnPantalla tracks which NIT is loaded and the fingerprint read with it. A chosen or typed
 * NIT goes through comprueba_nit or elige_agente to muestra_agente. Saving and deleting check the
 * screen first and then pass that fingerprint, so a row changed by another copy is asked about
 * rather than overwritten.
 */
#include "catalogues/ui/FrmAgente.h"
#include "catalogues/CAgente.h"
#include "catalogues/ui/PiezasCatalogo.h"
#include "platform/Contexto.h"
#include "platform/Mensajes.h"
#include "shell/PreguntaOtraCopia.h"
#include "shell/Avisos.h"
#include "shell/EliminaComparando.h"
#include "shell/Numeros.h"
#include "shell/Validaciones.h"
#include "shell/ui/CajaNombreEditable.h"
#include "shell/ui/ControlesVentana.h"
#include "shell/ui/GridConsulta.h"
#include "shell/ui/MapaEnter.h"
#include "shell/ui/PistasEstado.h"
#include "shell/ui/RechazoTecleo.h"
#include "shell/ui/EntradaEnPantalla.h"
#include "shell/ui/ValidacionAlSalir.h"
#include "shell/ui/VentanaFija.h"
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

void vacia(QComboBox* lista)
{
    // Both calls are made so an editable list loses its items and any typed text.
    lista->clear();
    lista->clearEditText();
}

// A field under its label, in a row of the entry frame.
void en_fila(QHBoxLayout* fila, const QString& etiqueta, QWidget* campo, int ancho)
{
    auto* columna = new QVBoxLayout;
    columna->setSpacing(1);
    auto* l = new QLabel(etiqueta, campo->parentWidget());
    // The label is the field's buddy, so its mnemonic moves the focus to the field.
    l->setBuddy(campo);
    columna->addWidget(l);
    columna->addWidget(campo);
    campo->setMinimumWidth(twips(ancho));
    // The same width serves as minimum, through twips, and as stretch factor, so a row's fields
    // share extra space in proportion: NIT 2000 against name 6000 gives the NIT a quarter of the
    // first row's growth.
    fila->addLayout(columna, ancho);
}

// The "%" the required-field check refuses in a list's text: anywhere but first.
bool comodin_interior(const QString& texto) { return texto.indexOf(QLatin1Char('%'), 1) > 0; }

} // namespace

FrmAgente::FrmAgente(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmAgente"));
    setWindowTitle(QStringLiteral("Catalogo Agente Retenedor"));
    crea_controles();
    conecta();

    // Delete stays off until an agent is loaded; muestra_agente turns it on.
    Eliminar->setEnabled(false);
    // The lists are filled inside atrapa_errores, so a database failure here does not stop the
    // window from being built.
    atrapa_errores([this] {
        CmbDepto->addItems(departamentos());
        // No department is chosen at first, and the municipality list stays empty until one is.
        CmbDepto->setCurrentIndex(-1);
        llena_grid_agentes();
        recarga_nits();
    });
    prepara_ventana_fija(this);
}

void FrmAgente::crea_controles()
{
    Generales = crea_pestanas(this, QStringLiteral("Generales"));
    auto* datos = new QWidget;
    QGroupBox* Frame1 = crea_marco(datos, QStringLiteral("Frame1"), QString());
    Nit = crea_lista(Frame1, QStringLiteral("Nit"), true);
    TxtApe = dispone_caja(new CajaNombreEditable(Frame1), QStringLiteral("TxtApe"), 80);
    TxtCalle = crea_caja(Frame1, QStringLiteral("TxtCalle"), 30, Qt::AlignHCenter);
    TxtCasa = crea_caja(Frame1, QStringLiteral("TxtCasa"), 20, Qt::AlignHCenter);
    TxtApto = crea_caja(Frame1, QStringLiteral("TxtApto"), 10, Qt::AlignHCenter);
    TxtZona = crea_caja(Frame1, QStringLiteral("TxtZona"), 2, Qt::AlignHCenter);
    TxtColonia = crea_caja(Frame1, QStringLiteral("TxtColonia"), 50, Qt::AlignHCenter);
    CmbDepto = crea_lista(Frame1, QStringLiteral("CmbDepto"), true);
    CmbMunicipio = crea_lista(Frame1, QStringLiteral("CmbMunicipio"), true);
    TxtTelefono = crea_caja(Frame1, QStringLiteral("TxtTelefono"), 30, Qt::AlignHCenter);
    TxtFax = crea_caja(Frame1, QStringLiteral("TxtFax"), 10, Qt::AlignHCenter);
    TxtApdoPostal = crea_caja(Frame1, QStringLiteral("TxtApdoPostal"), 5, Qt::AlignHCenter);
    TxtEmail = crea_caja(Frame1, QStringLiteral("TxtEmail"), 50, Qt::AlignHCenter);

    auto* filas = new QVBoxLayout(Frame1);
    auto fila = [filas] {
        auto* f = new QHBoxLayout;
        filas->addLayout(f);
        return f;
    };
    QHBoxLayout* f1 = fila();
    en_fila(f1, QStringLiteral("NIT*"), Nit, 2000);
    en_fila(f1, QStringLiteral("Apellidos y nombres o razón social*"), TxtApe, 6000);
    QHBoxLayout* f2 = fila();
    en_fila(f2, QStringLiteral("Nombre o numero de calle o avenida*"), TxtCalle, 3600);
    en_fila(f2, QStringLiteral("Numero (casa)*"), TxtCasa, 1800);
    en_fila(f2, QStringLiteral("Apto. o similar"), TxtApto, 1400);
    en_fila(f2, QStringLiteral("             Zona*"), TxtZona, 1200);
    QHBoxLayout* f3 = fila();
    en_fila(f3, QStringLiteral("Colonia o barrio*"), TxtColonia, 4400);
    en_fila(f3, QStringLiteral("Departamento*"), CmbDepto, 3600);
    QHBoxLayout* f4 = fila();
    en_fila(f4, QStringLiteral("Municipio*"), CmbMunicipio, 3600);
    en_fila(f4, QStringLiteral("Teléfono*"), TxtTelefono, 2800);
    en_fila(f4, QStringLiteral("Fax"), TxtFax, 1600);
    QHBoxLayout* f5 = fila();
    en_fila(f5, QStringLiteral("Apdo. Postal"), TxtApdoPostal, 1400);
    en_fila(f5, QStringLiteral("Correo electrónico"), TxtEmail, 4000);
    f5->addStretch(2600);

    auto* Label13 = new QLabel(QStringLiteral("* = Datos Obligatorios"), datos);
    Label13->setObjectName(QStringLiteral("Label13"));
    auto* columna = new QVBoxLayout(datos);
    columna->addWidget(Frame1);
    columna->addWidget(Label13);
    Generales->addTab(datos, QStringLiteral("&Datos Generales"));

    Consulta = agrega_pestana_grid(Generales, QStringLiteral("Consulta"), QStringLiteral("Consulta"));

    QGroupBox* Botones = crea_botones_catalogo(this, &Grabar, &Limpiar, &Eliminar, &Command4);

    using C = TablaCasillas<Agente>::Casilla;
    // The NIT is bound to Agente::nit with the NIT conversion; the domicile fields follow in the
    // listed order, ending at Grabar, and the buttons carry only their status hints, with no
    // member to fill.
    std::vector<C> casillas{{"Nit", &Agente::nit,
                             "Ingresar o seleccionar el NIT del contribuyente sin guiones o espacios en blanco...", "TxtApe",
                             Conversion::Nit}};
    for (const C& c : casillas_domicilio<Agente>({"TxtApe", "TxtCalle", "TxtCasa", "TxtApto", "TxtZona", "TxtColonia", "CmbDepto",
                                                   "CmbMunicipio", "TxtTelefono", "TxtFax", "TxtApdoPostal", "TxtEmail"},
                                                  "Ingrese numero teléfonico...", "Grabar"))
        casillas.push_back(c);
    casillas.insert(casillas.end(), {{"Grabar", nullptr, "Presione para grabar la información..."},
                                     {"Limpiar", nullptr, "Presione para limpiar pantalla..."},
                                     {"Eliminar", nullptr, "Presione para eliminar el registro actual..."},
                                     {"Command4", nullptr, "Presione para salir..."}});
    tabla_ = std::make_unique<TablaCasillas<Agente>>(this, std::move(casillas));
    auto* pistas = new PistasEstado(this, QStringLiteral("StatusBar"));
    // Each casilla's hint is registered with the status bar.
    tabla_->pistas(*pistas);
    pistas->limpia_sobre(Frame1);

    apila(this, {Generales, Botones, pistas->barra()});
    // Tab order follows the frame's rows, then the buttons.
    orden_tabulacion({Nit, TxtApe, TxtCalle, TxtCasa, TxtApto, TxtZona, TxtColonia, CmbDepto, CmbMunicipio, TxtTelefono, TxtFax,
                      TxtApdoPostal, TxtEmail, Grabar, Limpiar, Eliminar, Command4});
    tabla_->enter(*new MapaEnter(this));
}

void FrmAgente::conecta()
{
    connect(Nit, &QComboBox::activated, this, [this](int i) {
        atrapa_errores([&] {
            // Every item of the list is a stored agent; a save on the way reloads the list.
            elige_agente(Nit->itemText(i));
        });
    });
    // Only a department chosen from its list refills the municipalities here; muestra_agente
    // refills them itself after setting the department's text.
    connect(CmbDepto, &QComboBox::activated, this, [this] { atrapa_errores([this] { ::llena_municipios(CmbDepto, CmbMunicipio); }); });
    RechazoTecleo::al_teclear(CmbDepto, QStringLiteral("No es un Departamento válido"), Icono::Critico);
    RechazoTecleo::al_teclear(CmbMunicipio, QStringLiteral("No es un Municipio válido"), Icono::Critico);
    connect(Consulta, &QTableWidget::cellDoubleClicked, this, [this](int fila) { elige_del_grid(fila); });

    validacion_ = new ValidacionAlSalir(this);
    // comprueba_nit runs whenever the focus leaves the NIT list.
    validacion_->vigila(Nit, [this] { return comprueba_nit(); });
    // A refused box is emptied; the check then gives it the focus back.
    auto rechaza = [](QLineEdit* caja, const QString& texto, Icono icono) {
        // Returning false lets each check end in an or with rechaza: the warning and the clearing
        // happen only when every earlier condition failed.
        avisa(texto, icono);
        caja->clear();
        return false;
    };
    const QString sin_caracteres = QStringLiteral("No puede ingresar los siguientes caracteres !#$%&/()=?¿¡");
    auto caracteres = [=, this](QLineEdit* caja, const QString& texto, Icono icono) {
        validacion_->vigila(caja, [=] {
            // Empty boxes pass; only text holding one of the listed characters is refused and
            // cleared.
            return caja->text().isEmpty() || !tiene_caracteres_invalidos(caja->text()) || rechaza(caja, texto, icono);
        });
    };
    caracteres(TxtApe, QStringLiteral("El nombre contiene caracteres inválidos"), Icono::Informacion);
    caracteres(TxtCalle, QStringLiteral("La calle no puede contener los siguientes caracteres !#$%&/()=?¿¡"), Icono::Critico);
    for (QLineEdit* caja : {TxtCasa, TxtApto, TxtColonia, TxtTelefono, TxtFax})
        caracteres(caja, sin_caracteres, Icono::Critico);
    validacion_->vigila(TxtZona, [=, this] {
        const QString t = TxtZona->text();
        // The && makes lee_zona give a value before it is dereferenced; the zone then passes when
        // that value is 0 or es_distinto_cero accepts the text.
        const bool admitida = t.isEmpty() || (lee_zona(t) && (*lee_zona(t) == 0 || es_distinto_cero(t)));
        return admitida || rechaza(TxtZona, sin_caracteres + QStringLiteral(" ni letras"), Icono::Critico);
    });
    validacion_->vigila(TxtApdoPostal, [=, this] {
        const QString t = TxtApdoPostal->text();
        return t.isEmpty() || es_distinto_cero(t) ||
               rechaza(TxtApdoPostal, QStringLiteral("Solo debes de ingresar números"), Icono::Informacion);
    });
    validacion_->vigila(TxtEmail, [=, this] {
        const QString t = TxtEmail->text();
        if (t.isEmpty())
            return true;
        // A text over 50 characters is refused for its length alone, before its format is checked.
        if (t.size() > 50)
            return rechaza(TxtEmail, QStringLiteral("Su dirección de correo, es demasiado grande"), Icono::Exclamacion);
        return valida_dato(t, QStringLiteral("EMAIL")) ||
               rechaza(TxtEmail, QStringLiteral("El email ingresado es inválido"), Icono::Exclamacion);
    });

    // Choosing a NIT from its list loads that agent: only what is typed in it counts. Coming back
    // to the NIT starts afresh: the window is emptied, once the user lets it go.
    entrada_ = new EntradaEnPantalla(this, *validacion_,
                                    {tabla_->campos(Nit), Nit, [this] { recarga_nits(); }, Command4, [this] { return graba(); }});

    // Grabar and Eliminar run only after the field being left passes its check.
    validacion_->comprueba_y_ejecuta(Grabar, [this] { graba(); });
    validacion_->comprueba_y_ejecuta(Eliminar, [this] { elimina(); });
    // Limpiar runs without that check.
    connect(Limpiar, &QPushButton::clicked, this, [this] { limpia(); });
}

void FrmAgente::limpia_campos()
{
    // The lists are bound too, and emptied below as each needs.
    for (QWidget* campo : tabla_->campos(Nit))
        if (auto* caja = qobject_cast<QLineEdit*>(campo))
            caja->clear();
    // Only line boxes were cleared above, so the NIT's text stays; the municipalities lose their
    // items, while the department keeps its items, filled once by the constructor, and loses its
    // choice and text.
    vacia(CmbMunicipio);
    CmbDepto->setCurrentIndex(-1);
    CmbDepto->clearEditText();
    // With the fields empty there is nothing loaded to delete.
    Eliminar->setEnabled(false);
}

void FrmAgente::limpia()
{
    // Cleared before the reload, so the text goes even when reading the list fails.
    Nit->clearEditText();
    // The list holds every agent stored now, one just saved included: right after a box closes,
    // the focus given to the NIT arrives only with the window's activation, which reloads nothing.
    atrapa_errores([this] { recarga_nits(); });
    Nit->setFocus(Qt::OtherFocusReason);
}

void FrmAgente::recarga_nits()
{
    // The entry goes first: a list that cannot be read then stays as it was.
    limpia_campos();
    // The entry is told that no agent is loaded: no key and no fingerprint.
    entrada_->cargada(QString(), std::nullopt);
    const QList<FilaGrid> filas = filas_grid_agentes();
    vacia(Nit);
    for (const FilaGrid& f : filas)
        Nit->addItem(f.textos.value(0).trimmed());
    // No item chosen and no text, so the user starts from an empty NIT.
    Nit->setCurrentIndex(-1);
    Nit->clearEditText();
}

// A stored agent chosen (from the list or the query): shown once the entry on screen lets it.
void FrmAgente::elige_agente(const QString& nit, bool guardado)
{
    // The entry on screen decides the outcome; whether the NIT is stored reaches it through the
    // callback.
    switch (entrada_->cambia_llave(Nit, nit, [guardado] { return guardado; })) {
    case EntradaEnPantalla::CambioLlave::Carga:
        // A stored agent is read and shown; a new NIT starts with empty fields.
        if (guardado)
            muestra_agente(nit);
        else
            limpia_campos();
        break;
    case EntradaEnPantalla::CambioLlave::Corrige:
        // What was typed stays under the new agent's NIT, which nothing stored yet.
        Eliminar->setEnabled(false);
        break;
    case EntradaEnPantalla::CambioLlave::Conserva:
        // The screen stays as it is.
        break;
    }
}

void FrmAgente::muestra_agente(const QString& nit)
{
    // Read before the row: a change between the two reads asks at the save, never passes unseen.
    HuellaFila huella = huella_agente(nit);
    const std::optional<Agente> a = lee_agente(nit);
    // The key and fingerprint are recorded only when the row was found; otherwise the entry holds
    // no agent.
    entrada_->cargada(a ? nit : QString(), a ? std::move(huella) : std::nullopt);
    if (!a) {
        // Gone meanwhile: nothing to show, nothing to delete.
        limpia_campos();
        return;
    }
    Eliminar->setEnabled(true);
    // The agent as stored holds codes; the lists show names.
    Agente vista = *a;
    vista.departamento = nombre_departamento(a->departamento);
    vista.municipio = nombre_municipio(a->municipio, a->departamento);
    CmbDepto->setEditText(vista.departamento);
    ::llena_municipios(CmbDepto, CmbMunicipio);
    tabla_->muestra(vista);
    elige_mostrados({CmbDepto, CmbMunicipio});
}


// Columns and every agent row are fetched again on each call.
void FrmAgente::llena_grid_agentes() { llena_grid(Consulta, columnas_grid_agentes(), filas_grid_agentes()); }

bool FrmAgente::comprueba_nit()
{
    const QString nit = normaliza_nit(Nit->currentText());
    // An empty NIT passes, so the user may leave the list without one.
    if (nit.isEmpty())
        return true;
    // The normalized text replaces what was typed.
    Nit->setEditText(nit);
    const int r = valida_nit_agente(nit);
    // The NIT passes when valida_nit_agente does not give -1 and lee_numero_inicial gives more
    // than zero; -2 is passed on as guardado, so that agent is loaded from storage, while any
    // other accepted result starts a new one.
    if (r != -1 && lee_numero_inicial(nit) > 0) {
        elige_agente(nit, r == -2);
        return true;
    }
    avisa(QStringLiteral("El NIT ingresado no es válido, favor verifique"), Icono::Exclamacion);
    // After the warning the key is refused, and the false result keeps the check failing.
    entrada_->rechaza_llave(Nit);
    return false;
}

bool FrmAgente::valida_obligatorios_agente()
{
    const std::pair<QWidget*, const char*> kObligatorios[] = {
        {Nit, "Ingrese NIT del agente retenedor"},
        {TxtApe, "Ingrese nombre del agente retenedor"},
        {TxtCalle, "Ingrese número ó nombre de calle ó avenida"},
        {TxtCasa, "Ingrese numero de casa"},
        {TxtZona, "Ingrese zona"},
        {CmbDepto, "Ingrese departamento"},
        {CmbMunicipio, "Ingrese municipio"},
        {TxtTelefono, "Ingrese telefono"},
    };
    // Every field is read before any takes the focus, which one box alone takes.
    QWidget* enfocar = nullptr;
    // Only the first empty field warns, since later ones find enfocar set; a department or
    // municipality with an inner % warns regardless, and the last flagged field takes the focus.
    // Example: name empty and department "a%b" give both warnings and focus the department.
    for (const auto& [campo, mensaje] : kObligatorios) {
        const QString t = enlace::texto(campo);
        const bool falta = !enfocar && t.trimmed().isEmpty();
        const bool comodin = (campo == CmbDepto || campo == CmbMunicipio) && comodin_interior(t);
        if (falta || comodin) {
            avisa(QString::fromUtf8(mensaje), Icono::Critico);
            enfocar = campo;
        }
    }
    // A field on the tab not showing does not take the focus.
    if (enfocar && Generales->currentIndex() == 0)
        enfocar->setFocus(Qt::OtherFocusReason);
    // True only when no field was flagged.
    return !enfocar;
}

Agente FrmAgente::lee_controles() const
{
    Agente a;
    tabla_->lee(a);
    return a;
}

bool FrmAgente::graba()
{
    if (!valida_obligatorios_agente())
        return false;
    const Agente datos = lee_controles();
    // The save runs with a comparison against the loaded fingerprint; no result makes graba return
    // false with no message of its own.
    const std::optional<int> r = entrada_->graba_comparando(kEsteAgente, [&](Comparacion& c) { return graba_agente(datos, c); });
    if (!r)
        return false;
    // Each known refusal warns and leaves the screen as it is; any other result counts as a save.
    switch (*r) {
    case DepartamentoNoExiste:
        avisa(QStringLiteral("El departamento no existe"), Icono::Critico);
        return false;
    case MunicipioNoExiste:
        avisa(QStringLiteral("El municipio no existe"), Icono::Critico);
        return false;
    case ZonaNoValida:
        avisa(QStringLiteral("No puede ingresar los siguientes caracteres !#$%&/()=?¿¡ ni letras"), Icono::Critico);
        // The zone takes the focus so it can be corrected.
        TxtZona->setFocus(Qt::OtherFocusReason);
        return false;
    case AgenteFallo:
        avisa_falla_bd(QStringLiteral("No se pudo ingresar a la base de datos"), Icono::Critico);
        return false;
    default:
        break;
    }
    avisa(QStringLiteral("Agente Ingresado Satisfactoriamente!"), Icono::Exclamacion);
    // limpia reloads the NIT list, so the agent just saved appears in it; the grid is refilled as
    // well.
    limpia();
    llena_grid_agentes();
    Nit->setFocus(Qt::OtherFocusReason);
    return true;
}

void FrmAgente::elimina()
{
    const QString texto = Nit->currentText();
    const QString nit = normaliza_nit(texto);
    // The raw text is tested for emptiness, while the normalized NIT is the one checked and
    // deleted.
    if (texto.isEmpty()) {
        avisa(QStringLiteral("Debe de ingresar un NIT a eliminar"), Icono::Critico);
        return;
    }
    const auto con_asalariados = [] {
        avisa(QStringLiteral("No se puede eliminar el Nit del Agente ya que tiene asalariados"), Icono::Critico);
        // The same lambda answers both the early check and the delete's own refusal, so both read
        // alike.
        avisa_falla_bd(QStringLiteral("No se pudo eliminar Agente"), Icono::Critico);
    };
    // Refused before asking, while the agent still has employees.
    if (!agente_sin_asalariados(nit))
        return con_asalariados();
    if (!confirma(QStringLiteral("Desea eliminar el NIT = ") + nit, Botones::AceptarCancelar, titulo_aplicacion()))
        return;
    const auto ya_no_existe = [this] {
        avisa(QStringLiteral("El agente ya no existe"), Icono::Informacion);
        limpia();
    };
    // Checked after the confirmation, so an agent removed while the question was open is reported
    // as gone.
    if (!agente_registrado(nit))
        return ya_no_existe();
    // Decided again under the delete's lock: an employee stored meanwhile refuses it, a change to
    // the agent asks again.
    const std::optional<int> r =
        elimina_comparando(entrada_->huella(), kEsteAgente, [&](Comparacion& c) { return elimina_agente(nit, &c); });
    // No result leaves the screen as it is.
    if (!r)
        return;
    if (*r == AgenteConAsalariados)
        return con_asalariados();
    if (*r == AgenteYaNoExiste)
        return ya_no_existe();
    if (*r == AgenteFallo) {
        avisa_falla_bd(QStringLiteral("No se pudo eliminar Agente"), Icono::Critico);
        return;
    }
    // The message quotes the NIT as typed, not as normalized.
    avisa(QStringLiteral("Agente ") + texto + QStringLiteral(" Eliminado satisfactoriamente"), Icono::Exclamacion);
    limpia();
    llena_grid_agentes();
}

void FrmAgente::elige_del_grid(int fila)
{
    const std::optional<QString> nit = elige_nit_del_grid(Consulta, fila, Generales, Nit);
    // No NIT back from the grid means nothing is chosen; otherwise it goes through elige_agente
    // like one picked from the list.
    if (!nit)
        return;
    atrapa_errores([&] { elige_agente(*nit); });
}
