/*
 * Keeps the catalogue of employees subject to withholding: a NIT list as key, the employee's name,
 * address and working dates, and a grid of every stored employee. A TablaCasillas<Asalariado> maps
 * the named controls to Asalariado fields for hints, the Enter chain, reading, showing and date
 * rejections. EntradaEnPantalla holds the NIT key and the huella that graba and elimina compare
 * against. abre sets con_periodo_, which decides whether typing is tracked, departments are listed
 * and Eliminar may be enabled. comprueba_nit, run on leaving the NIT, loads a stored employee,
 * begins a new one or refuses.
 */
#include "catalogues/ui/FrmAsalariado.h"
#include "catalogues/CAgente.h"
#include "catalogues/CAsalariado.h"
#include "catalogues/ui/PiezasCatalogo.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include "platform/Mensajes.h"
#include "platform/Reloj.h"
#include "shell/PreguntaOtraCopia.h"
#include "shell/Avisos.h"
#include "shell/ModoPeriodo.h"
#include "shell/Numeros.h"
#include "shell/Validaciones.h"
#include "shell/ui/AlEntrar.h"
#include "shell/ui/CajaFecha.h"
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

// Warnings of the characters check: the C text for the address boxes and fax, the N text for the
// name.
const QString kCaracteresC = QStringLiteral(
    "El campo que ingreso contiene caracteres inválidos (!,¡,#,%,$,',(,),[,],¿,?,=,/) favor verifique");
const QString kCaracteresN = QStringLiteral(
    "El campo que ingreso contiene números o caracteres inválidos (!,¡,#,%,$,',(,),[,],¿,?,=,/) favor verifique");

// Every missing-field error shows the critical icon and the title Error.
void error_obligatorio(const QString& texto)
{
    avisa(texto, Icono::Critico, QStringLiteral("Error"));
}

// A box under its label, at a place of the frame's grid.
void coloca(QGridLayout* rejilla, QWidget* control, const QString& etiqueta, int fila, int columna, int ancho = 1)
{
    auto* l = new QLabel(etiqueta, control->parentWidget());
    l->setBuddy(control);
    // Each logical row takes two grid rows, label above control, both over `ancho` columns. For
    // example, fila 2, columna 2, ancho 2 puts the label at grid row 4 and the control at row 5,
    // in columns 2 and 3.
    rejilla->addWidget(l, fila * 2, columna, 1, ancho);
    rejilla->addWidget(control, fila * 2 + 1, columna, 1, ancho);
}

} // namespace

FrmAsalariado::FrmAsalariado(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmAsalariado"));
    setWindowTitle(QStringLiteral("Catalogo Sujeto de Retención"));
    // vigila_campos needs the controls and pistas_ from construye; abre, last, needs the table and
    // connections.
    construye();
    vigila_campos();
    prepara_ventana_fija(this);
    atrapa_errores([this] { abre(); });
}

void FrmAsalariado::construye()
{
    Generales = new QTabWidget(this);
    Generales->setObjectName(QStringLiteral("Generales"));
    auto* datos = new QWidget(Generales);
    auto* consulta = new QWidget(Generales);
    Generales->addTab(datos, QStringLiteral("Datos Generales"));
    Generales->addTab(consulta, QStringLiteral("Consulta"));

    auto* columna = new QVBoxLayout(datos);
    Nit = crea_lista(datos, QStringLiteral("Nit"), true);
    auto* fila_nit = new QGridLayout;
    Nit->setMinimumWidth(twips(2400));
    coloca(fila_nit, Nit, QStringLiteral("NIT*"), 0, 0);
    // Column 1 takes the spare width, so the NIT list keeps its minimum size at the left.
    fila_nit->setColumnStretch(1, 1);
    columna->addLayout(fila_nit);

    frame_asalariado = crea_marco(datos, QStringLiteral("frame_asalariado"), QString());
    auto* r = new QGridLayout(frame_asalariado);
    QWidget* f = frame_asalariado;
    txt_Nombre = dispone_caja(new CajaNombreEditable(f), QStringLiteral("txt_Nombre"), 0);
    txt_calle = crea_caja(f, QStringLiteral("txt_calle"), 0);
    txt_casa = crea_caja(f, QStringLiteral("txt_casa"), 0);
    txt_apto = crea_caja(f, QStringLiteral("txt_apto"), 0);
    txt_zona = crea_caja(f, QStringLiteral("txt_zona"), 0);
    // The zone and mail boxes limit typing to kLargoZonaAsalariado and kLargoCorreoAsalariado
    // characters.
    txt_zona->setMaxLength(kLargoZonaAsalariado);
    txt_colonia = crea_caja(f, QStringLiteral("txt_colonia"), 0);
    cmb_depto = crea_lista(f, QStringLiteral("cmb_depto"), true);
    cmb_muni = crea_lista(f, QStringLiteral("cmb_muni"), true);
    txt_tel = crea_caja(f, QStringLiteral("txt_tel"), 0);
    txt_fax = crea_caja(f, QStringLiteral("txt_fax"), 0);
    txt_pos = crea_caja(f, QStringLiteral("txt_pos"), 0);
    txt_mail = crea_caja(f, QStringLiteral("txt_mail"), 0);
    txt_mail->setMaxLength(kLargoCorreoAsalariado);
    txt_finicio = new CajaFecha(f);
    txt_finicio->setObjectName(QStringLiteral("txt_finicio"));
    txt_ffin = new CajaFecha(f);
    txt_ffin->setObjectName(QStringLiteral("txt_ffin"));
    coloca(r, txt_Nombre, QStringLiteral("Apellidos y nombres*"), 0, 0, 4);
    coloca(r, txt_calle, QStringLiteral("Nombre o numero de calle o avenida*"), 1, 0);
    coloca(r, txt_casa, QStringLiteral("Numero (casa)*"), 1, 1);
    coloca(r, txt_apto, QStringLiteral("Apto. o similar"), 1, 2);
    coloca(r, txt_zona, QStringLiteral("             Zona*"), 1, 3);
    coloca(r, txt_colonia, QStringLiteral("Colonia o barrio*"), 2, 0, 2);
    coloca(r, cmb_depto, QStringLiteral("Departamento*"), 2, 2, 2);
    coloca(r, cmb_muni, QStringLiteral("Municipio*"), 3, 0);
    coloca(r, txt_tel, QStringLiteral("Teléfono*"), 3, 1, 2);
    coloca(r, txt_fax, QStringLiteral("Fax"), 3, 3);
    coloca(r, txt_pos, QStringLiteral(" Apdo. Postal"), 4, 0);
    coloca(r, txt_mail, QStringLiteral("Correo electrónico"), 4, 1, 3);
    coloca(r, txt_finicio, QStringLiteral("Fecha inicio de labores*"), 5, 0);
    coloca(r, txt_ffin, QStringLiteral("**Si su empleado dejó de laborar coloque fecha de fin de labores:"), 5, 1, 3);
    columna->addWidget(frame_asalariado);
    columna->addWidget(new QLabel(QStringLiteral("* = Datos Obligatorios"), datos));

    Consulta = crea_grid(consulta, QStringLiteral("Consulta"));
    (new QVBoxLayout(consulta))->addWidget(Consulta);

    auto* botones = crea_marco(this, QStringLiteral("Frame1"), QString());
    cmd_Grabar = crea_boton_grabar(botones, QStringLiteral("cmd_Grabar"));
    cmd_Limpiar = crea_boton_limpiar(botones, QStringLiteral("cmd_Limpiar"));
    cmd_Eliminar = crea_boton(botones, QStringLiteral("cmd_Eliminar"), QStringLiteral("Eliminar"), QStringLiteral("Eliminar..."),
                              QStyle::SP_TrashIcon);
    cmd_Salir = crea_boton_salir(botones, QStringLiteral("cmd_Salir"));
    // Grabar, Limpiar and Eliminar sit on the left, and the stretch pushes Salir to the right.
    auto* fila = new QHBoxLayout(botones);
    for (QPushButton* b : {cmd_Grabar, cmd_Limpiar, cmd_Eliminar})
        fila->addWidget(b);
    fila->addStretch();
    fila->addWidget(cmd_Salir);

    pistas_ = new PistasEstado(this, QStringLiteral("StatusBar"));
    apila(this, {Generales, botones, pistas_->barra()});
    setMinimumWidth(twips(7560));

    orden_tabulacion({Nit, txt_Nombre, txt_calle, txt_casa, txt_apto, txt_zona, txt_colonia, cmb_depto, cmb_muni, txt_tel, txt_fax,
                      txt_pos, txt_mail, txt_finicio, txt_ffin, cmd_Grabar, cmd_Limpiar, cmd_Eliminar, cmd_Salir});
}

void FrmAsalariado::vigila_campos()
{
    using C = TablaCasillas<Asalariado>::Casilla;
    // The NIT's hint comes when the box is entered empty.
    std::vector<C> casillas{{"Nit", &Asalariado::nit, nullptr, "txt_Nombre", Conversion::Nit}};
    // The address entries come from casillas_domicilio for these twelve controls, after the NIT
    // and before the dates, with txt_finicio passed as the control after them.
    for (const C& c : casillas_domicilio<Asalariado>({"txt_Nombre", "txt_calle", "txt_casa", "txt_apto", "txt_zona", "txt_colonia",
                                                       "cmb_depto", "cmb_muni", "txt_tel", "txt_fax", "txt_pos", "txt_mail"},
                                                      "Ingrese numero telefónico...", "txt_finicio"))
        casillas.push_back(c);
    // The button entries have no field, so the table gives them only a hint.
    casillas.insert(casillas.end(), {{"txt_finicio", &Asalariado::inicio, "Ingrese fecha inicio de labores...", "txt_ffin"},
                                     {"txt_ffin", &Asalariado::fin, "Ingrese fecha fin de labores...", "cmd_Grabar"},
                                     {"cmd_Grabar", nullptr, "Presione para grabar la información..."},
                                     {"cmd_Limpiar", nullptr, "Presione para limpiar pantalla..."},
                                     {"cmd_Eliminar", nullptr, "Presione para eliminar el registro actual..."},
                                     {"cmd_Salir", nullptr, "Presione para salir..."}});
    // The table takes the entries; its hints go to the status bar through pistas_, and a MapaEnter
    // child of the window carries the Enter chain.
    tabla_ = std::make_unique<TablaCasillas<Asalariado>>(this, std::move(casillas));
    tabla_->pistas(*pistas_);
    pistas_->limpia_sobre(frame_asalariado);
    tabla_->enter(*new MapaEnter(this));

    // Entering an empty NIT box reloads its list and shows its hint; a filled one does nothing.
    AlEntrar::vigila(Nit, [this] {
        if (!Nit->currentText().isEmpty())
            return;
        llena_lista_nits();  // a list that cannot be read is told and stays as it was
        pistas_->panel(2)->setText(
            QStringLiteral("Ingresar o seleccionar el NIT del contribuyente sin guiones o espacios en blanco..."));
    });
    // A NIT picked from the list is normalised and loaded as a stored employee.
    connect(Nit, &QComboBox::activated, this, [this] { atrapa_errores([this] { elige_asalariado(normaliza_nit(Nit->currentText())); }); });

    validacion_ = new ValidacionAlSalir(this);
    validacion_->vigila(Nit, [this] { return comprueba_nit(); });
    // Attaches a check that passes an empty or clean box and otherwise warns, empties it and
    // refuses. c and mensaje are captured by value because the check runs after this function has
    // returned.
    const auto caracteres = [this](QLineEdit* c, const QString& mensaje) {
        validacion_->vigila(c, [c, mensaje] {
            if (c->text().isEmpty() || !tiene_caracteres_invalidos(c->text()))
                return true;
            avisa(mensaje, Icono::Exclamacion);
            c->clear();
            return false;
        });
    };
    caracteres(txt_Nombre, kCaracteresN);
    for (QLineEdit* c : {txt_calle, txt_casa, txt_apto, txt_colonia, txt_fax})
        caracteres(c, kCaracteresC);
    // A zone of three blanks is not empty, but its trimmed text is, so it is refused.
    validacion_->vigila(txt_zona, [this] {
        const QString t = txt_zona->text();
        // Stored as a number: only a whole number of 0 or more may stay.
        if (t.isEmpty() || (no_negativo(t) && valida_dato(t.trimmed(), QStringLiteral("N")) && !t.trimmed().isEmpty()))
            return true;
        avisa(QStringLiteral("El campo debe ser númerico, favor verifique"), Icono::Exclamacion);
        txt_zona->clear();
        return false;
    });
    // The postal box passes when empty or when es_distinto_cero accepts it; otherwise it is
    // emptied.
    validacion_->vigila(txt_pos, [this] {
        if (txt_pos->text().isEmpty() || es_distinto_cero(txt_pos->text()))
            return true;
        avisa(QStringLiteral("Debe ingresar valores númericos"), Icono::Critico);
        txt_pos->clear();
        return false;
    });
    validacion_->vigila(txt_mail, [this] {
        const QString t = txt_mail->text();
        if (t.isEmpty())
            return true;
        // Over 50 characters empties the box and refuses; a bad format only warns.
        if (t.size() > 50) {
            avisa(QStringLiteral("Su dirección de correo, es demasiado grande"), Icono::Exclamacion);
            txt_mail->clear();
            return false;
        }
        if (!valida_dato(t, QStringLiteral("EMAIL")))
            avisa(QStringLiteral("No es una dirección de correo válida"), Icono::Exclamacion);
        return true;  // the address stays as typed
    });
    // Leaving the department refills its municipalities and never refuses.
    validacion_->vigila(cmb_depto, [this] {
        llena_municipios(cmb_depto, cmb_muni);
        return true;
    });
    validacion_->vigila(txt_finicio, [this] { return comprueba_inicio(); });
    validacion_->vigila(txt_ffin, [this] { return comprueba_fin(); });

    // Text typed into either list is refused with its message.
    RechazoTecleo::al_teclear(cmb_depto, QStringLiteral("No es un Departamento válido"), Icono::Critico);
    RechazoTecleo::al_teclear(cmb_muni, QStringLiteral("No es un Municipio válido"), Icono::Critico);

    // A NIT corrected under a typed entry keeps the entry; otherwise what the boxes show was the
    // employee's of the NIT shown before. The NIT typed alone counts only once the window has a
    // period to store in (vigila_lo_tecleado).
    entrada_ = new EntradaEnPantalla(this, *validacion_,
                                     {.llave = Nit,
                                      .salir = cmd_Salir,
                                      .graba = [this] { return graba(); },
                                      .otra_llave = [this] { limpia_datos_asalariado(); },
                                      .llave_cuenta_al_salir = false});
    // Grabar, Limpiar and Eliminar run only after the box being left passes its check.
    validacion_->comprueba_y_ejecuta(cmd_Grabar, [this] { graba(); });
    validacion_->comprueba_y_ejecuta(cmd_Limpiar, [this] { limpia(); });
    validacion_->comprueba_y_ejecuta(cmd_Eliminar, [this] { elimina(); });
    // The inner lambda runs within the outer call, while the fila and columna it captures by
    // reference still exist.
    connect(Consulta, &QTableWidget::cellClicked, this,
            [this](int fila, int columna) { atrapa_errores([&] { elige_de_grid(fila, columna); }); });
}

void FrmAsalariado::abre()
{
    // Eliminar starts off. With no period admitted, con_periodo_ stays false, typing is not
    // tracked, no departments are listed, and carga_asalariado keeps Eliminar off.
    cmd_Eliminar->setEnabled(false);
    con_periodo_ = admite_periodo(periodo_anual_elegido(), AvisoPeriodo::Anual, {frame_asalariado, cmd_Grabar, cmd_Limpiar});
    if (con_periodo_) {
        vigila_lo_tecleado();
        cmb_depto->addItems(departamentos());
        // Index -1 leaves no department selected.
        cmb_depto->setCurrentIndex(-1);
    }
    // The grid and the NIT list load with or without a period, so lookup still works.
    llena_grid_asalariados();
    llena_lista_nits();
    Nit->setFocus();
}

// Called from abre only when con_periodo_ is set. The typed boxes are tabla_->campos(Nit), the
// same set limpia_datos_asalariado empties, and Nit is the key.
void FrmAsalariado::vigila_lo_tecleado()
{
    // Choosing a NIT from its list loads that employee, and a NIT another window fills in is not
    // the user's: only what is typed in it counts.
    entrada_->recibe({.casillas = tabla_->campos(Nit), .llave = Nit});
}

void FrmAsalariado::llena_lista_nits()
{
    QStringList nits;
    for (const FilaAsalariado& f : lista_asalariados())
        nits << f.nit.trimmed();
    // With signals blocked, the clear, adds and index change reach no handler. The edit text is
    // emptied too, which is why the AlEntrar handler calls this only on an empty box.
    const QSignalBlocker bloqueo(Nit);
    Nit->clear();
    Nit->addItems(nits);
    Nit->setCurrentIndex(-1);
    Nit->setEditText(QString());
}

// Two columns, NIT and employee name, filled from filas_grid_asalariados.
void FrmAsalariado::llena_grid_asalariados()
{
    // A list that cannot be read is told; the grid keeps what it showed.
    llena_grid(Consulta, {{QStringLiteral("NIT"), 1500}, {QStringLiteral("EMPLEADO"), 4745}}, filas_grid_asalariados());
}


Asalariado FrmAsalariado::lee_controles() const
{
    // Starts from a default Asalariado; tabla_->lee fills each field mapped to a control.
    Asalariado a;
    tabla_->lee(a);
    return a;
}

void FrmAsalariado::muestra(const Asalariado& a, HuellaFila huella)
{
    // The municipalities of the employee's department first, so the table can show one of them;
    // a NIT that changes empties every other box, which the table then fills.
    cmb_depto->setEditText(a.departamento);
    // The municipalities are refilled from the department text set just before, so the table can
    // then show the employee's.
    llena_municipios(cmb_depto, cmb_muni);
    tabla_->muestra(a);
    elige_mostrados({cmb_depto, cmb_muni});
    // The key and huella are given only after every box is filled.
    entrada_->cargada(a.nit, std::move(huella));
}

void FrmAsalariado::carga_asalariado(const QString& nit)
{
    // Read before the row: a change between the two reads asks at the save, never passes unseen.
    HuellaFila huella = huella_asalariado(nit);
    // With no stored row, the boxes and Eliminar stay as they were.
    if (const auto a = lee_asalariado(nit)) {
        muestra(*a, std::move(huella));
        // Eliminar is enabled only when the window has a period.
        cmd_Eliminar->setEnabled(con_periodo_);
    }
}

void FrmAsalariado::elige_asalariado(const QString& nit, bool guardado)
{
    // A new NIT turns Eliminar off before anything else.
    if (!guardado)
        cmd_Eliminar->setEnabled(false);
    // carga_llave decides whether the key may change, its predicate reporting whether a stored row
    // is being chosen; a refusal stops here.
    if (!entrada_->carga_llave(Nit, nit, [guardado] { return guardado; }))
        return;
    // A stored employee is read and shown; for a new NIT the other boxes are emptied.
    if (guardado)
        carga_asalariado(nit);
    else
        limpia_datos_asalariado();
}

void FrmAsalariado::limpia_datos_asalariado()
{
    // The lists keep their items: only their texts go.
    for (QWidget* campo : tabla_->campos(Nit)) {
        // Lists keep their items and lose only their text; line edits go through vacia_caja; other
        // controls stay as they are.
        if (auto* lista = qobject_cast<QComboBox*>(campo))
            lista->setEditText(QString());
        else if (auto* caja = qobject_cast<QLineEdit*>(campo))
            vacia_caja(caja);
    }
}

void FrmAsalariado::limpia_asalariado()
{
    // The NIT text goes first, then the other boxes, then the entry is marked empty with no key or
    // huella before the list is read again.
    Nit->setEditText(QString());
    limpia_datos_asalariado();
    entrada_->cargada(QString(), std::nullopt);
    // The list holds every employee stored now, one just saved included, whenever it can open.
    atrapa_errores([this] { llena_lista_nits(); });
    Nit->setFocus();
}

void FrmAsalariado::limpia()
{
    limpia_asalariado();
    // Eliminar goes off after every clear.
    cmd_Eliminar->setEnabled(false);
}

bool FrmAsalariado::comprueba_nit()
{
    // One form of the NIT for every test and for storage: trimmed and in upper case.
    const QString nit = normaliza_nit(Nit->currentText());
    // An empty NIT passes; the save's required check catches it.
    if (nit.isEmpty())
        return true;
    // The list's text is rewritten only when normalising changed it.
    if (nit != Nit->currentText())
        Nit->setEditText(nit);
    // A stored employee loads whatever the tests below would say.
    if (existe_asalariado(nit)) {
        elige_asalariado(nit);
        return true;
    }
    // The NIT is invalid when its leading number is not above 0 or valida_nit refuses it.
    const bool invalido = !(lee_numero_inicial(nit) > 0 && valida_nit(nit));
    // A valid NIT that existe_activo finds is refused with the other-agent message, as an invalid
    // one is with its own; rechaza_llave then acts on the list.
    if (invalido || existe_activo(nit)) {
        avisa(invalido ? QStringLiteral("El NIT ingresado no es válido, favor verifique")
                       : QStringLiteral("El NIT ingresado ya pertenece a otro agente retenedor.\n"
                                        "Según artículo 33 del reglamento del ISR\n"
                                        "Debe declarar con el patrono con el cual devenga el salario más alto"),
              Icono::Exclamacion);
        entrada_->rechaza_llave(Nit);
        return false;
    }
    // An unknown, valid NIT begins a new employee.
    elige_asalariado(nit, false);
    return true;
}

bool FrmAsalariado::comprueba_inicio()
{
    if (txt_finicio->esta_vacia())
        return true;
    // Resets the start date and refuses; an empty message resets it without a warning, as after a
    // declined question.
    const auto rechaza = [this](const QString& mensaje) {
        if (!mensaje.isEmpty())
            avisa(mensaje, Icono::Exclamacion);
        txt_finicio->reinicia();
        return false;
    };
    // The table's own rejection comes first.
    if (const QString mal = tabla_->rechazo(txt_finicio); !mal.isEmpty())
        return rechaza(mal);
    const QDate fecha = txt_finicio->fecha();
    // A future date is asked about: yes keeps it and returns at once, skipping the year tests; no
    // resets it.
    if (fecha > ctx().reloj->hoy()) {
        return confirma(QStringLiteral("Esta ingresando una fecha de inicio de labores\n"
                                       "mayor a la fecha de hoy, desea continuar?"),
                        Botones::SiNo)
                   ? true
                   : rechaza(QString());
    }
    // Then the year must be 1900 or later and not after the period's year.
    if (fecha.year() < 1900)
        return rechaza(QStringLiteral("Debe ingresar un año válido"));
    if (fecha.year() > anio_del_periodo())
        return rechaza(QStringLiteral("La fecha inicio de labores no puede ser mayor al periodo predeterminado"));
    return true;
}

bool FrmAsalariado::comprueba_fin()
{
    if (txt_ffin->esta_vacia())
        return true;
    // A rejection by the table resets the end date.
    if (const QString mal = tabla_->rechazo(txt_ffin); !mal.isEmpty()) {
        avisa(mal, Icono::Exclamacion);
        txt_ffin->reinicia();
        return false;
    }
    const QDate fin = txt_ffin->fecha();
    bool admitida = true;
    // Both tests run, so an end date that comes before the start and falls after the period's year
    // gives two warnings; either resets the box.
    if (txt_finicio->fecha().isValid() && txt_finicio->fecha() > fin) {
        avisa(QStringLiteral("La fecha fin de labores no puede ser mayor a la fecha de Inicio"), Icono::Critico);
        txt_ffin->reinicia();
        admitida = false;
    }
    if (fin.year() > anio_del_periodo()) {
        avisa(QStringLiteral("La fecha fin de labores no puede ser mayor al periodo predeterminado"), Icono::Exclamacion);
        txt_ffin->reinicia();
        admitida = false;
    }
    return admitida;
}

bool FrmAsalariado::obligatorios_completos()
{
    // Listed in the order checked; only the first missing one is told and focused.
    const std::vector<std::pair<QWidget*, const char*>> obligatorios = {
        {Nit, "Ingrese NIT del contribuyente"},
        {txt_Nombre, "Ingrese nombre del contribuyente"},
        {txt_calle, "Ingrese número ó nombre de calle ó avenida"},
        {txt_casa, "Ingrese numero de casa"},
        {txt_zona, "Ingrese zona"},
        {txt_colonia, "Ingrese Colonia o Barrio"},
        {cmb_depto, "Ingrese departamento"},
        {cmb_muni, "Ingrese municipio"},
        {txt_tel, "Ingrese telefono"},
        {txt_finicio, "Ingrese Fecha Inicio de Labores"},
    };
    for (const auto& [control, mensaje] : obligatorios) {
        bool vacio = false;
        // The start date is tested with esta_vacia, since an empty date box shows its mask; lists
        // are tested by their text; every other entry is a QLineEdit.
        if (control == txt_finicio)
            vacio = txt_finicio->esta_vacia();
        else if (auto* lista = qobject_cast<QComboBox*>(control))
            vacio = lista->currentText().trimmed().isEmpty();
        else
            vacio = static_cast<QLineEdit*>(control)->text().trimmed().isEmpty();
        if (vacio) {
            error_obligatorio(QString::fromUtf8(mensaje));
            control->setFocus();
            return false;
        }
    }
    return true;
}

bool FrmAsalariado::graba()
{
    // Missing data refreshes the grid and refuses the save.
    if (!obligatorios_completos()) {
        llena_grid_asalariados();
        return false;
    }
    // A department or municipality typed rather than chosen names no row: it counts as missing.
    const std::optional<int> depto = codigo_departamento(cmb_depto->currentText());
    // A department that codigo_departamento cannot name counts as missing.
    if (!depto) {
        error_obligatorio(QStringLiteral("Ingrese departamento"));
        cmb_depto->setFocus();
        return false;
    }
    // The municipality is looked up within the chosen department.
    const std::optional<int> muni = codigo_municipio(cmb_muni->currentText(), *depto);
    if (!muni) {
        error_obligatorio(QStringLiteral("Ingrese municipio"));
        cmb_muni->setFocus();
        return false;
    }
    // Blank optional boxes get one space before the boxes are read.
    for (QLineEdit* c : {txt_apto, txt_pos, txt_fax, txt_mail})
        if (c->text().trimmed().isEmpty())
            c->setText(QStringLiteral(" "));
    const Asalariado a = lee_controles();
    // valida_fechas_expatrono checks the two dates for this NIT before anything is written.
    if (!valida_fechas_expatrono(a.inicio, a.fin, a.nit)) {
        avisa(QStringLiteral("Las fechas ingresadas son incorrectas, favor de revisar su información."), Icono::Critico);
        llena_grid_asalariados();
        return false;
    }
    bool cambio = false;
    // A database error is told and ends the save; an empty result ends it with no message.
    try {
        const std::optional<bool> r =
            entrada_->graba_comparando(kEsteAsalariado, [&](Comparacion& c) { return graba_asalariado(a, *depto, *muni, &c); });
        if (!r)
            return false;
        // true means an existing employee was updated, false that a new one was stored.
        cambio = *r;
    } catch (const ErrorBD&) {
        avisa_falla_bd(QStringLiteral("Ocurrio algún error al guardar la información"), Icono::Critico);
        return false;
    }
    avisa(cambio ? QStringLiteral("La información fue actualizada con éxito") : QStringLiteral("La información fue guardada con éxito"),
          Icono::Informacion);
    // The form clears either way; the grid is listed again only after a new employee.
    limpia();
    if (!cambio)
        llena_grid_asalariados();
    return true;
}

namespace {

// Used both when declarations exist and when the NIT names no stored employee.
const QString kTieneDeclaraciones = QStringLiteral("La información que desea eliminar tiene declaracion proyectada, actualizada o "
                                                   "definitiva, favor de revisar antes de eliminar Asalariado");

} // namespace

void FrmAsalariado::elimina()
{
    const QString nit = normaliza_nit(Nit->currentText());
    // Refused when the NIT has declarations or names no stored employee.
    if (tiene_declaraciones(nit) || !existe_asalariado(nit)) {
        avisa(kTieneDeclaraciones, Icono::Critico);
        // A refused deletion is no Limpiar: edits typed over the employee stay to be saved.
        if (!entrada_->hay_que_perder())
            limpia_asalariado();
        return;
    }
    // Cancelling the question changes nothing.
    if (!confirma(QStringLiteral("Esta seguro de eliminar esta información"), Botones::AceptarCancelar)) {
        avisa(QStringLiteral("Usted canceló la operación"), Icono::Informacion);
        return;
    }
    // Decided again under the delete's lock: a declaration stored meanwhile refuses it, a change
    // to the employee asks again.
    std::optional<Eliminacion> r;
    try {
        // The delete is compared against the huella of the row shown.
        r = elimina_comparando(entrada_->huella(), kEsteAsalariado, [&](Comparacion& c) { return elimina_asalariado(nit, &c); });
    } catch (const ErrorBD&) {
        avisa_falla_bd(QStringLiteral("Ocurrio algún error al eliminar la información"), Icono::Critico);
        return;
    }
    // An empty result is told as a cancellation.
    if (!r) {
        avisa(QStringLiteral("Usted canceló la operación"), Icono::Informacion);
        return;
    }
    if (*r == Eliminacion::Dependiente) {
        avisa(kTieneDeclaraciones, Icono::Critico);
        return;
    }
    // A row already gone and a deleted one both end with the form cleared and the grid listed
    // again.
    avisa(*r == Eliminacion::YaNoExiste ? QStringLiteral("La información ya no existe") : QStringLiteral("La información fue eliminada con éxito"),
          Icono::Informacion);
    limpia();
    llena_grid_asalariados();
}

void FrmAsalariado::elige_de_grid(int fila, int)
{
    const QVariantList valores = valores_fila(Consulta, fila);
    // A row with no values does nothing.
    if (valores.isEmpty())
        return;
    Generales->setCurrentIndex(0);
    // The row's first value, its NIT, goes into the list's text and loads as a stored employee.
    Nit->setEditText(valores.first().toString());
    elige_asalariado(Nit->currentText());
}

void FrmAsalariado::abre_modal(const QString& nit, QWidget* sobre)
{
    // A window without a parent, its NIT text set after the constructor ran abre, shown modal over
    // `sobre` through muestra_modal_unica.
    auto* ventana = new FrmAsalariado;
    ventana->Nit->setEditText(nit);
    muestra_modal_unica(ventana, sobre);
}

void FrmAsalariado::abre_sin_esperar()
{
    // Each call builds a new window and hands it to muestra_sin_esperar_unica.
    muestra_sin_esperar_unica(new FrmAsalariado);
}
