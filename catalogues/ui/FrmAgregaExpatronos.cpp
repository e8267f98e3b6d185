/*
 * Enters, looks up and deletes the former employers of an employee, under the annual period and
 * agent shown read-only at the top. construye builds the controls and casillas_. vigila_campos
 * wires Enter, the checks run on leaving each box, and an EntradaEnPantalla keyed by the two NITs.
 * abre fills the header and the NIT list only when admite_periodo admits the period. Once both NIT
 * boxes hold a valid NIT, toma_llave and carga load the stored row and hand its key and huella to
 * entrada_. graba saves the boxes as an Expatrono through entrada_, and the Consulta tab lists one
 * employee's rows for elimina to delete.
 */
#include "catalogues/ui/FrmAgregaExpatronos.h"
#include "catalogues/CAgente.h"
#include "catalogues/CAgregaExpatronos.h"
#include "catalogues/CAsalariado.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include "platform/Mensajes.h"
#include "platform/Reloj.h"
#include "shell/PreguntaOtraCopia.h"
#include "shell/Avisos.h"
#include "shell/EliminaComparando.h"
#include "shell/Busquedas.h"
#include "shell/Fechas.h"
#include "shell/ModoPeriodo.h"
#include "shell/Numeros.h"
#include "shell/Validaciones.h"
#include "shell/ui/AlEntrar.h"
#include "shell/ui/CajaFecha.h"
#include "shell/ui/CajaNombre.h"
#include "shell/ui/CajaMonto.h"
#include "shell/ui/CajaNombreEditable.h"
#include "shell/ui/ControlesVentana.h"
#include "shell/ui/GridConsulta.h"
#include "shell/ui/MapaEnter.h"
#include "shell/ui/PistasEstado.h"
#include "shell/ui/RechazoTecleo.h"
#include "shell/ui/EntradaEnPantalla.h"
#include "shell/ui/ValidacionAlSalir.h"
#include "shell/ui/VentanaFija.h"
#include "shell/ui/VentanaUnica.h"
#include "shell/ui/CabeceraPeriodo.h"
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Shared messages: the invalid-date text is used by both date checks, the end-before-start text by
// comprueba_fin and by the save's check of required boxes.
const QString kFechaInvalida = QStringLiteral("No es una fecha válida, favor verifique");
const QString kFinAntesDeInicio = QStringLiteral("La Fecha Fin de labores no puede ser menor a la Fecha de Inicio...");

// Puts the label in column 0 and the control in column 1 of row `fila`, and makes the label the
// control's buddy; the label is parented to the control's parent, so the control must already have
// one.
void fila_etiquetada(QGridLayout* rejilla, int fila, const QString& etiqueta, QWidget* control)
{
    auto* l = new QLabel(etiqueta, control->parentWidget());
    l->setBuddy(control);
    rejilla->addWidget(l, fila, 0);
    rejilla->addWidget(control, fila, 1);
}

// The key an entry stands under: the employee's NIT and the former employer's.
QString llave_de(const QString& sujeto, const QString& expatrono)
{
    // Joined with '/', which the setter given to vigila_llave and comprueba_nit split again with
    // section: NITs 123 and 456 give 123/456, section 0 gives 123 and section 1 gives 456.
    return normaliza_nit(sujeto) + QLatin1Char('/') + normaliza_nit(expatrono);
}

// An amount box's text read whole as a number (never as its leading part).
bool lee_monto(const QString& texto, double& valor)
{
    bool ok = false;
    valor = texto.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

FrmAgregaExpatronos::FrmAgregaExpatronos(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmAgregaExpatronos"));
    setWindowTitle(QStringLiteral("Agregar Expatronos..."));
    // Order matters: vigila_campos needs the controls, casillas_ and pistas_ that construye
    // creates, and abre, last, needs the connections already in place.
    construye();
    vigila_campos();
    prepara_ventana_fija(this);
    atrapa_errores([this] { abre(); });
}

void FrmAgregaExpatronos::construye()
{
    Marco = crea_marco(this, QStringLiteral("Marco"), QStringLiteral("Ingreso de información de expatronos"));
    auto* predeterminada = crea_marco(Marco, QStringLiteral("Frame1"), QStringLiteral("Informacion predeterminada"));
    // The header frame is display only: disabled, its four boxes read-only, filled by
    // muestra_cabecera in abre.
    predeterminada->setEnabled(false);
    TxtDel = crea_caja(predeterminada, QStringLiteral("TxtDel"), 0);
    TxtAl = crea_caja(predeterminada, QStringLiteral("TxtAl"), 0);
    txt_nitagente = crea_caja(predeterminada, QStringLiteral("txt_nitagente"), 0);
    Nombre = new CajaNombre(QStringLiteral("Nombre"), predeterminada);
    for (QLineEdit* c : {TxtDel, TxtAl, txt_nitagente, Nombre})
        c->setReadOnly(true);
    auto* p = new QGridLayout(predeterminada);
    p->addWidget(new QLabel(QStringLiteral(" Periodo a declarar:"), predeterminada), 0, 0);
    p->addWidget(new QLabel(QStringLiteral("Del:"), predeterminada), 0, 1);
    p->addWidget(TxtDel, 0, 2);
    p->addWidget(new QLabel(QStringLiteral("Al:"), predeterminada), 0, 3);
    p->addWidget(TxtAl, 0, 4);
    p->addWidget(new QLabel(QStringLiteral("NIT"), predeterminada), 1, 0);
    p->addWidget(txt_nitagente, 1, 1, 1, 2);
    // The agent's name on a row of its own, wide enough to be read.
    p->addWidget(new QLabel(QStringLiteral(" Nombre"), predeterminada), 2, 0);
    p->addWidget(Nombre, 2, 1, 1, 4);

    Generales = new QTabWidget(Marco);
    Generales->setObjectName(QStringLiteral("Generales"));
    auto* ingreso = new QWidget(Generales);
    auto* consulta = new QWidget(Generales);
    Generales->addTab(ingreso, QStringLiteral("Ingreso"));
    Generales->addTab(consulta, QStringLiteral("Consulta"));

    auto* r = new QGridLayout(ingreso);
    txtSujeto = crea_caja(ingreso, QStringLiteral("txtSujeto"), 0);
    txtNit = crea_caja(ingreso, QStringLiteral("txtNit"), 0);
    txtNombre = dispone_caja(new CajaNombreEditable(ingreso), QStringLiteral("txtNombre"), 0);
    txtRenta = new CajaMonto(ingreso);
    txtRenta->setObjectName(QStringLiteral("txtRenta"));
    txt_reten = new CajaMonto(ingreso);
    txt_reten->setObjectName(QStringLiteral("txt_reten"));
    fila_etiquetada(r, 0, QStringLiteral(" NIT Asalariado:"), txtSujeto);
    fila_etiquetada(r, 1, QStringLiteral(" NIT Expatrono:"), txtNit);
    fila_etiquetada(r, 2, QStringLiteral(" Nombre o razón social del expatrono:"), txtNombre);
    fila_etiquetada(r, 3, QStringLiteral(" Renta Neta:"), txtRenta);
    fila_etiquetada(r, 4, QStringLiteral(" Retención practicada:"), txt_reten);
    auto* laborado = crea_marco(ingreso, QStringLiteral("Frame2"), QStringLiteral("Periodo Laborado:"));
    FechaInicio = new CajaFecha(laborado);
    FechaInicio->setObjectName(QStringLiteral("FechaInicio"));
    FechaFin = new CajaFecha(laborado);
    FechaFin->setObjectName(QStringLiteral("FechaFin"));
    auto* fechas = new QGridLayout(laborado);
    fila_etiquetada(fechas, 0, QStringLiteral(" Fecha Inicio:"), FechaInicio);
    fila_etiquetada(fechas, 1, QStringLiteral(" Fecha Fin:"), FechaFin);
    r->addWidget(laborado, 5, 0, 1, 2);
    // This order is the Enter order and the order in which valida_obligatorios_expatrono reports
    // the first empty box, and vigila_campos splits it: the first two boxes are the key, the rest
    // the typed boxes. The messages stay narrow strings, read with fromUtf8 when shown.
    casillas_ = {{txtSujeto, "Ingrese NIT del asalariado..."},
                {txtNit, "Ingrese NIT del expatrono..."},
                {txtNombre, "Ingrese nombre o razón social..."},
                {txtRenta, "Ingrese el monto de Renta Neta"},
                {txt_reten, "Ingrese el monto de Retención Practicada"},
                {FechaInicio, "Ingrese fecha inicio de labores..."},
                {FechaFin, "Ingrese fecha fin de labores..."}};

    auto* c = new QVBoxLayout(consulta);
    c->addWidget(new QLabel(QStringLiteral("Seleccione NIT del sujeto:"), consulta));
    CmbNitConsulta = crea_lista(consulta, QStringLiteral("CmbNitConsulta"), true);
    c->addWidget(CmbNitConsulta);
    grid = crea_grid(consulta, QStringLiteral("grid"));
    c->addWidget(grid);
    // Eliminar is switched on only when the grid holds rows of the chosen NIT or a row has been
    // taken from it.
    Eliminar = crea_boton(consulta, QStringLiteral("Eliminar"), QStringLiteral("Eliminar"), QStringLiteral("Eliminar..."),
                          QStyle::SP_TrashIcon);
    c->addWidget(Eliminar, 0, Qt::AlignRight);

    auto* m = new QVBoxLayout(Marco);
    m->addWidget(predeterminada);
    m->addWidget(Generales);

    auto* botones = crea_marco(this, QStringLiteral("Frame3"), QString());
    Grabar = crea_boton_grabar(botones, QStringLiteral("Grabar"));
    Agregar_ = crea_boton(botones, QStringLiteral("Agregar"), QStringLiteral("Agregar"), QStringLiteral("Agregar otro expatrono..."),
                          QStyle::SP_FileDialogNewFolder);
    cmd_Limpiar = crea_boton_limpiar(botones, QStringLiteral("cmd_Limpiar"));
    cmd_Salir = crea_boton_salir(botones, QStringLiteral("cmd_Salir"));
    alinea_botones(botones, {Grabar, Agregar_, cmd_Limpiar, cmd_Salir});

    pistas_ = new PistasEstado(this, QStringLiteral("StatusBar"));
    apila(this, {Marco, botones, pistas_->barra()});
    // The grid shows its headings before any NIT is chosen.
    seteagrid();
    orden_tabulacion({txtSujeto, txtNit, txtNombre, txtRenta, txt_reten, FechaInicio, FechaFin, Grabar, Agregar_, cmd_Limpiar, cmd_Salir});
}

void FrmAgregaExpatronos::vigila_campos()
{
    auto* enter = new MapaEnter(this);
    // Each box's Enter goes to the next in casillas_, the last to Grabar: with seven boxes,
    // FechaFin at index 6 has no next and goes to Grabar.
    for (size_t i = 0; i < casillas_.size(); ++i)
        enter->enlaza(casillas_[i].caja, i + 1 < casillas_.size() ? static_cast<QWidget*>(casillas_[i + 1].caja) : Grabar);

    // The one hint of this window, never cleared.
    pistas_->pista(CmbNitConsulta, QStringLiteral("Seleccione el NIT..."));

    // Each check below runs when its box is left; one that refuses clears or resets its box before
    // returning false.
    validacion_ = new ValidacionAlSalir(this);
    validacion_->vigila(txtSujeto, [this] { return comprueba_nit(txtSujeto, 0); });
    validacion_->vigila(txtNit, [this] { return comprueba_nit(txtNit, 1); });
    validacion_->vigila(txtNombre, [this] {
        // An empty name passes here; the save catches it in valida_obligatorios_expatrono.
        if (txtNombre->text().isEmpty() || !tiene_caracteres_invalidos(txtNombre->text()))
            return true;
        avisa(QStringLiteral("El campo que ingreso contiene números o caracteres inválidos (!,¡,#,%,$,',(,),[,],¿,?,=,/) favor "
                             "verifique"),
              Icono::Exclamacion);
        txtNombre->clear();
        return false;
    });
    validacion_->vigila(txtRenta, [this] { return comprueba_renta(); });
    validacion_->vigila(txt_reten, [this] { return comprueba_retencion(); });
    validacion_->vigila(FechaInicio, [this] { return comprueba_inicio(); });
    validacion_->vigila(FechaFin, [this] { return comprueba_fin(); });

    // Mouse presses on txtSujeto reach eventFilter, which may start another entry.
    txtSujeto->installEventFilter(this);
    (new MapaEnter(this))->al_pulsar(CmbNitConsulta, [this] {
        seteagrid();
        llena_grid_expatronos();
    });
    AlEntrar::vigila(txtNombre, [this] { toma_llave(); });
    // Entering the list rebuilds it. It is emptied first, since carga_nits_sujeto only appends and
    // would otherwise repeat every NIT.
    AlEntrar::vigila(CmbNitConsulta, [this] {
        vacia_lista();
        seteagrid();
        carga_nits_sujeto();
        llena_grid_expatronos();
    });
    // After the refusal both the text and the items go and the NITs are read again, leaving the
    // box empty.
    RechazoTecleo::al_soltar(CmbNitConsulta, QStringLiteral("No puede cambiar los datos que se muestran"), Icono::Exclamacion, [this] {
        vacia_lista();
        CmbNitConsulta->setEditText(QString());
        carga_nits_sujeto();
    });
    connect(CmbNitConsulta, &QComboBox::activated, this, [this] { atrapa_errores([this] { elige_nit_consulta(); }); });
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { atrapa_errores([this] { toma_de_grid(); }); });

    // The entry's key is its two NITs, which a declaration window may fill in: only what is typed
    // counts, and a key typed alone only on leaving the window.
    std::vector<QWidget*> casillas;
    // From the third box on: the two NIT boxes are left out because vigila_llave watches them as
    // the key.
    for (auto c = casillas_.begin() + 2; c != casillas_.end(); ++c)
        casillas.push_back(c->caja);
    entrada_ = new EntradaEnPantalla(this, *validacion_, {casillas, nullptr, nullptr, cmd_Salir, [this] { return graba(); }});
    // The key is read from the two boxes through llave_de and written back by splitting at the
    // first '/', section 1 taking everything after it.
    entrada_->vigila_llave(
        {txtSujeto, txtNit}, [this] { return llave_de(txtSujeto->text(), txtNit->text()); },
        [this](const QString& llave) {
            txtSujeto->setText(llave.section(QLatin1Char('/'), 0, 0));
            txtNit->setText(llave.section(QLatin1Char('/'), 1));
        });

    // Grabar, Agregar and Limpiar run only through validacion_, so the box being left is checked
    // first; Eliminar, on the other tab, is connected directly.
    validacion_->comprueba_y_ejecuta(Grabar, [this] { graba(); });
    validacion_->comprueba_y_ejecuta(Agregar_, [this] { Agregar(); });
    validacion_->comprueba_y_ejecuta(cmd_Limpiar, [this] { Limpiar(); });
    connect(Eliminar, &QPushButton::clicked, this, [this] { atrapa_errores([this] { elimina(); }); });
}

void FrmAgregaExpatronos::abre()
{
    // Without an admitted annual period abre stops here, so the header stays empty and
    // CmbNitConsulta has no items.
    if (!admite_periodo(periodo_anual_elegido(), AvisoPeriodo::Anual, {Marco, Grabar, Agregar_, cmd_Limpiar}))
        return;
    Eliminar->setEnabled(false);
    // The four header boxes show the current period and agent.
    muestra_cabecera(PeriodoDeVentana::actual(), {TxtDel, TxtAl, txt_nitagente, Nombre});
    carga_nits_sujeto();
    txtSujeto->setFocus();
}

bool FrmAgregaExpatronos::eventFilter(QObject* objeto, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    // A click in the employee's NIT begins another entry, as the user's return to a key does.
    if (objeto == txtSujeto && tipo == QEvent::MouseButtonPress)
        entrada_->vuelve_el_usuario(txtSujeto, [this] { Limpiar(); });
    // QWidget::eventFilter is QObject's, which returns false, so the press is never swallowed and
    // still reaches txtSujeto.
    return QWidget::eventFilter(objeto, evento);
}

namespace {
// Shared by seteagrid and llena_grid_expatronos, so the empty grid and the filled one have the
// same headings and widths.
const QList<ColumnaGrid> kColumnas = {{QStringLiteral("NIT"), 1000, Qt::AlignCenter},
                                      {QStringLiteral("Nombre Expatrono"), 3900, Qt::AlignLeft | Qt::AlignVCenter},
                                      {QStringLiteral("Renta Neta"), 1800, Qt::AlignCenter},
                                      {QStringLiteral("Retención"), 1600, Qt::AlignCenter}};
}

void FrmAgregaExpatronos::seteagrid()
{
    // The empty grid with its headings.
    llena_grid(grid, kColumnas, {}, true);
}

void FrmAgregaExpatronos::carga_nits_sujeto()
{
    // Appends to the list; the text shown stays (an empty list would otherwise take its first item).
    const QString texto = CmbNitConsulta->currentText();
    // Blocking signals keeps addItems and the index change from reaching the list's handlers.
    const QSignalBlocker bloqueo(CmbNitConsulta);
    CmbNitConsulta->addItems(nits_sujeto());
    // findText gives -1 for a text not in the list, so a typed NIT absent from it leaves nothing
    // selected, and setEditText puts the text back.
    CmbNitConsulta->setCurrentIndex(CmbNitConsulta->findText(texto));
    CmbNitConsulta->setEditText(texto);
}

void FrmAgregaExpatronos::vacia_lista()
{
    // Emptying the list leaves the text shown in the box.
    const QString texto = CmbNitConsulta->currentText();
    const QSignalBlocker bloqueo(CmbNitConsulta);
    // clear() also empties the editable text, hence the restore after it.
    CmbNitConsulta->clear();
    CmbNitConsulta->setEditText(texto);
}

void FrmAgregaExpatronos::llena_grid_expatronos()
{
    // The rows are those of the trimmed NIT shown; none gives the headings-only grid, and Eliminar
    // follows whether any row was listed.
    const QList<FilaGrid> filas = filas_grid_expatronos(CmbNitConsulta->currentText().trimmed());
    if (filas.isEmpty()) {
        seteagrid();
    } else {
        llena_grid(grid, kColumnas, filas);
    }
    Eliminar->setEnabled(!filas.isEmpty());
}

namespace {

// A box of the entry with nothing in it: a date box at its empty mask, any other blank.
bool sin_dato(QLineEdit* caja)
{
    auto* fecha = qobject_cast<CajaFecha*>(caja);
    return fecha ? fecha->esta_vacia() : caja->text().trimmed().isEmpty();
}

} // namespace

void FrmAgregaExpatronos::muestra(const Expatrono& e, HuellaFila huella)
{
    txtSujeto->setText(e.nit_sujeto);
    txtNit->setText(e.nit_expatrono);
    txtNombre->setText(e.nombre);
    txtRenta->setText(texto_simple(e.renta));
    txt_reten->setText(texto_simple(e.retencion));
    FechaInicio->muestra_fecha(e.desde);
    FechaFin->muestra_fecha(e.hasta);
    // Called after every box holds the row, so entrada_ records the row's key (llave_de of its two
    // NITs) with the huella read before the row.
    entrada_->cargada(llave_de(e.nit_sujeto, e.nit_expatrono), std::move(huella));
}

void FrmAgregaExpatronos::toma_llave()
{
    // Entering the name may come before the check of the NIT just left: a NIT that check will
    // refuse is no key.
    if (valida_nit(txtSujeto->text()) && valida_nit(txtNit->text()))
        carga(txtSujeto->text(), txtNit->text());
}

// The stored row (sujeto, expatrono) shown, once the entry on screen lets its key change (see
// EntradaEnPantalla::cambia_llave): the entry already under that key stays as it is, one typed
// goes under a key with nothing stored, and another stored row is asked about first.
void FrmAgregaExpatronos::carga(const QString& sujeto, const QString& expatrono)
{
    // Only CambioLlave::Carga goes on to read the row. The lambda, given to cambia_llave, tells
    // whether a stored row exists under the pair.
    if (entrada_->cambia_llave(llave_de(sujeto, expatrono), [&] { return existe_expatrono(sujeto, expatrono); }) !=
        EntradaEnPantalla::CambioLlave::Carga)
        return;
    // Read before the row: a change between the two reads asks at the save, never passes unseen.
    HuellaFila huella = huella_expatrono(sujeto, expatrono);
    // lee_expatrono gives nothing when no row is stored, and the boxes then stay as typed.
    if (const auto e = lee_expatrono(sujeto, expatrono))
        muestra(*e, std::move(huella));
}

// An empty subject means every box empties and the focus goes to txtSujeto.
void FrmAgregaExpatronos::Limpiar() { empieza_otra(QString()); }

void FrmAgregaExpatronos::Agregar()
{
    // Another former employer of the same employee, once the entry typed is saved or let go.
    const QString sujeto = txtSujeto->text();
    // Unless the user keeps the entry, a new one starts under the same employee, with the focus in
    // txtNit when that NIT was not empty.
    if (entrada_->pregunta_antes_de_perder() != EntradaEnPantalla::Decision::Conservada)
        empieza_otra(sujeto);
}

void FrmAgregaExpatronos::empieza_otra(const QString& sujeto)
{
    for (const CasillaEntrada& c : casillas_)
        vacia_caja(c.caja);
    txtSujeto->setText(sujeto);
    // No key and no huella: whatever is typed next counts as a new entry.
    entrada_->cargada(QString(), std::nullopt);
    (sujeto.isEmpty() ? txtSujeto : txtNit)->setFocus();
}

// Either NIT of the entry's key, in `caja` (`parte` 0 the employee's, 1 the former employer's).
bool FrmAgregaExpatronos::comprueba_nit(QLineEdit* caja, int parte)
{
    // One form of the NIT for every test and for storage: trimmed and in upper case.
    const QString nit = normaliza_nit(caja->text());
    // The box is rewritten only when normalising changed its text.
    if (nit != caja->text())
        caja->setText(nit);
    // An empty NIT passes here; the save's required check catches it.
    if (nit.isEmpty())
        return true;
    if (valida_nit(nit)) {
        // A valid NIT tries the key at once; toma_llave loads only when the other NIT is valid
        // too.
        toma_llave();
        return true;
    }
    avisa(QStringLiteral("El NIT ingresado no es válido\nFavor verifique..."), Icono::Exclamacion);
    // The entry on screen stays whole: the box shows again the NIT the entry stands under (none
    // for a new one), selected to be typed over.
    caja->setText(entrada_->llave().section(QLatin1Char('/'), parte, parte));
    caja->selectAll();
    return false;
}

bool FrmAgregaExpatronos::comprueba_renta()
{
    const QString t = txtRenta->text();
    if (t.isEmpty())
        return true;
    double valor = 0;
    // The tests run in order and the first that fails warns. The leading value must be above zero,
    // written as !(... > 0) so a value that compares false with zero is refused too. Then the
    // whole text must pass valida_dato with C and read as a number. A refusal empties the box.
    if (!(lee_numero_inicial(t) > 0))
        avisa(QStringLiteral("El valor de la Renta Neta no puede ser menor o igual a 0"), Icono::Exclamacion);
    else if (!valida_dato(t, QStringLiteral("C")) || !lee_monto(t, valor))
        avisa(QStringLiteral("Solo debe ingresar números"), Icono::Informacion);
    else
        return true;
    txtRenta->clear();
    return false;
}

bool FrmAgregaExpatronos::comprueba_retencion()
{
    const QString t = txt_reten->text();
    if (t.isEmpty())
        return true;
    // The withholding's leading value must be 0 or more and strictly below that of the net income
    // box as it stands: with Renta Neta 1000, a withholding of 1000 is refused and 999.99 goes on
    // to the numeric test.
    const double valor = lee_numero_inicial(t);
    double exacto = 0;
    if (valor < 0)
        avisa(QStringLiteral("El valor de la Retención no puede ser menor a cero"), Icono::Exclamacion);
    else if (!(valor < lee_numero_inicial(txtRenta->text())))
        avisa(QStringLiteral("El valor de la Retención no puede igual o mayor al de la Renta Neta"), Icono::Exclamacion);
    else if (!valida_dato(t, QStringLiteral("C")) || !lee_monto(t, exacto))
        // Stored as a number: "12abc" is no withholding.
        avisa(QStringLiteral("Solo debe ingresar números"), Icono::Informacion);
    else
        return true;
    // Every refusal empties the box and returns false.
    txt_reten->clear();
    return false;
}

bool FrmAgregaExpatronos::comprueba_inicio()
{
    if (FechaInicio->esta_vacia())
        return true;
    QString mensaje;
    // The date must have the D format, must not be after today as the context clock gives it
    // (ctx().reloj), and must have a year of 1900 or later. The first failure warns and reinicia
    // resets the box.
    if (!valida_dato(FechaInicio->texto(), QStringLiteral("D")))
        mensaje = kFechaInvalida;
    else if (FechaInicio->fecha() > ctx().reloj->hoy())
        mensaje = QStringLiteral("La fecha de inicio de labores\nno puede ser mayor a la de hoy...");
    else if (FechaInicio->fecha().year() < 1900)
        mensaje = QStringLiteral("Debe ingresar un año válido");
    else
        return true;
    avisa(mensaje, Icono::Exclamacion);
    FechaInicio->reinicia();
    return false;
}

bool FrmAgregaExpatronos::comprueba_fin()
{
    if (FechaFin->esta_vacia())
        return true;
    // The end date must have the D format and must not fall before a valid start date. Its year
    // must also equal the period's (anio_del_periodo): with a period year of P, an end date in P-1
    // is refused. An empty start date skips the order test.
    if (!valida_dato(FechaFin->texto(), QStringLiteral("D"))) {
        avisa(kFechaInvalida, Icono::Exclamacion);
    } else if (FechaInicio->fecha().isValid() && FechaInicio->fecha() > FechaFin->fecha()) {
        avisa(kFinAntesDeInicio, Icono::Critico);
    } else if (FechaFin->fecha().year() != anio_del_periodo()) {
        avisa(QStringLiteral("La fecha fin de labores debe estar comprendida\nentre el periodo fiscal predeterminado..."),
              Icono::Critico);
    } else {
        return true;
    }
    FechaFin->reinicia();
    return false;
}

bool FrmAgregaExpatronos::valida_obligatorios_expatrono()
{
    bool completo = true;
    // Stops at the first empty box in casillas_ order, warning and focusing it.
    for (const auto& [control, mensaje] : casillas_) {
        if (sin_dato(control)) {
            avisa(QString::fromUtf8(mensaje), Icono::Critico);
            control->setFocus();
            completo = false;
            break;
        }
    }
    // The date order is checked even after a missing box, so two messages can show; the focus then
    // ends on FechaInicio.
    if (FechaInicio->fecha().isValid() && FechaFin->fecha().isValid() && FechaInicio->fecha() > FechaFin->fecha()) {
        avisa(kFinAntesDeInicio, Icono::Critico);
        FechaInicio->setFocus();
        completo = false;
    }
    return completo;
}

bool FrmAgregaExpatronos::graba()
{
    // The employee's NIT must pass existe_activo_agente before any other check.
    if (!existe_activo_agente(txtSujeto->text())) {
        avisa(QStringLiteral("El asalariado no existe, favor de ingresarlo accediendo a la parte de catalogos y grabarlo!!!!"),
              Icono::Critico);
        txtSujeto->setFocus();
        return false;
    }
    if (!valida_obligatorios_expatrono())
        return false;
    // Amounts start at 0 and are filled by the loop below from the two amount boxes.
    Expatrono e{txtSujeto->text(), txtNit->text(), txtNombre->text(), 0, 0, FechaInicio->fecha(), FechaFin->fecha()};
    // Each amount is read whole again; a box that fails takes the focus and stops the save.
    for (auto [caja_monto, valor] : {std::pair{txtRenta, &e.renta}, std::pair{txt_reten, &e.retencion}}) {
        if (!lee_monto(caja_monto->text(), *valor)) {
            avisa(QStringLiteral("Solo debe ingresar números"), Icono::Informacion);
            caja_monto->setFocus();
            return false;
        }
    }
    const std::optional<Grabacion> r =
        entrada_->graba_comparando(kEsteExpatrono, [&](Comparacion& c) { return graba_expatrono(e, &c); });
    // An empty result ends the save with the boxes as typed.
    if (!r)
        return false;
    switch (*r) {
    // A stored or updated row clears the form for the next entry.
    case Grabacion::Guardada:
    case Grabacion::Actualizada:
        Limpiar();
        return true;
    case Grabacion::PeriodosRechazados:
        // The dates stay as typed, to be corrected.
        FechaInicio->setFocus();
        return false;
    // Any other result keeps the boxes as typed.
    default:
        return false;
    }
}

void FrmAgregaExpatronos::elige_nit_consulta()
{
    // The grid empties first, so an empty text leaves only headings. Otherwise the list is rebuilt
    // (emptied, then read again) and the grid is filled with that NIT's rows.
    seteagrid();
    if (CmbNitConsulta->currentText().trimmed().isEmpty())
        return;
    vacia_lista();
    carga_nits_sujeto();
    llena_grid_expatronos();
}

void FrmAgregaExpatronos::toma_de_grid()
{
    const int fila = grid->currentRow();
    // The Ingreso tab comes to the front before the row loads.
    Generales->setCurrentIndex(0);
    // The row's employee comes in with the row, so an entry the user keeps stays under its own.
    const QVariantList clave = valores_fila(grid, fila);
    // A row with at least two values loads through carga; otherwise only the list's text goes into
    // txtSujeto.
    if (clave.size() >= 2)
        carga(clave[0].toString(), clave[1].toString());
    else
        txtSujeto->setText(CmbNitConsulta->currentText());
    // Afterwards the list and the grid are emptied, and Eliminar is enabled.
    vacia_lista();
    seteagrid();
    Eliminar->setEnabled(true);
}

void FrmAgregaExpatronos::elimina()
{
    const int fila = grid->currentRow();
    const QVariantList clave = valores_fila(grid, fila);
    // A listed row gives three values: the employee's NIT, the former employer's and the row's
    // huella; anything else means no row is selected.
    if (clave.size() != 3) {
        avisa(QStringLiteral("Debe antes seleccionar una fila...!"), Icono::Critico);
        return;
    }
    // A missing cell reads as empty text.
    const auto celda = [&](int c) { return grid->item(fila, c) ? grid->item(fila, c)->text() : QString(); };
    const QString pregunta = QStringLiteral("¿Desea eliminiar el ingreso con la siguiente información?\n\nNIT Expatrono  = ") + celda(0) +
                             QStringLiteral("\nRenta Neta     = ") + celda(2) + QStringLiteral("\nRetención      = ") + celda(3);
    if (!confirma(pregunta, Botones::SiNo))
        return;
    // The row as the grid listed it is what the question showed: a change since asks again, a
    // row already gone is told so.
    const HuellaFila listada = clave[2].isNull() ? HuellaFila() : HuellaFila(clave[2].toString());
    const std::optional<int> r = elimina_comparando(listada, kEsteExpatrono, [&](Comparacion& c) {
        return elimina_expatrono(clave[0].toString(), clave[1].toString(), &c);
    });
    if (!r)
        return;
    // A row already gone is told and the grid is listed again.
    if (*r == kExpatronoYaNoExiste) {
        avisa(QStringLiteral("La información ya no existe"), Icono::Informacion);
        llena_grid_expatronos();
        return;
    }
    // Any result other than 1 and the gone-row code is reported as a database failure.
    if (*r != 1) {
        avisa_falla_bd(QStringLiteral("El registro no pudo ser eliminado"), Icono::Critico);
        return;
    }
    avisa(QStringLiteral("El registro ha sido eliminado con éxito"), Icono::Exclamacion);
    // Deleting the only row leaves the headings-only grid with Eliminar off; otherwise the row
    // goes and elige_nit_consulta lists the NIT's rows again.
    if (grid->rowCount() == 1) {
        seteagrid();
        Eliminar->setEnabled(false);
    } else {
        grid->removeRow(fila);
        elige_nit_consulta();
    }
}

void FrmAgregaExpatronos::abre_modal(const QString& nit_sujeto, const QString& nit_expatrono, QWidget* sobre)
{
    // A window without a parent, its two NIT boxes filled after the constructor has run abre. The
    // focus moves to txtNit only when a former employer's NIT was given; otherwise it stays where
    // abre left it.
    auto* ventana = new FrmAgregaExpatronos;
    ventana->txtSujeto->setText(nit_sujeto);
    ventana->txtNit->setText(nit_expatrono);
    if (!nit_expatrono.isEmpty())
        ventana->txtNit->setFocus();
    muestra_modal(ventana, sobre);
}
