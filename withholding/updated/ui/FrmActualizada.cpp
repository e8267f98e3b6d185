/*
 * Runs the update window: it builds the shared declaration body with its own period, employee,
 * month and figure rows, and ties each box's leaving or entering check and the buttons to the
 * computation and storage routines. A NIT chosen or left in the list passes toma_nit,
 * admite_sujeto and cambia_empleado before carga_sujeto loads a stored update or the projection
 * and recomputes. Grabar is enabled only by a computation that succeeded; any typed change, a
 * month change or a refusal turns it off. Each opening sets the VAT credit back to automatic, and
 * accepting a credit that needs a document ends that.
 */
#include "withholding/updated/ui/FrmActualizada.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include "platform/Reloj.h"
#include "shell/PreguntaOtraCopia.h"
#include "shell/Avisos.h"
#include "shell/Busquedas.h"
#include "shell/Fechas.h"
#include "shell/ModoPeriodo.h"
#include "shell/Numeros.h"
#include "shell/Periodos.h"
#include "shell/Validaciones.h"
#include "shell/ui/Abridores.h"
#include "shell/ui/AlEntrar.h"
#include "shell/ui/CajaMonto.h"
#include "shell/ui/CajaNombre.h"
#include "shell/ui/ControlesVentana.h"
#include "shell/ui/MapaEnter.h"
#include "shell/ui/PistasEstado.h"
#include "shell/ui/RechazoTecleo.h"
#include "shell/ui/ValidacionAlSalir.h"
#include "shell/ui/VentanaFija.h"
#include "withholding/comun/ui/CasillasDeclaracion.h"
#include "withholding/comun/ui/PiezasDeclaracion.h"
#include "shell/ui/CabeceraPeriodo.h"
#include "withholding/updated/CasillasActualizada.h"
#include <QComboBox>
#include <QSignalBlocker>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using M = ModeloActualizada;
// Object names shared by the widgets built in crea_filas_propias and by the body's table, which
// finds those widgets through them.
const char* const kDel = "TxtDel";
const char* const kAl = "TxtAl";
const char* const kMeses = "cmb_meses";
// Yellow background for the period boxes, the employee and employer boxes, and the month list.
const QString kAmarillo = QStringLiteral("background-color: rgb(255, 255, 192);");

void rotula(QLabel* l)
{
    l->setWordWrap(true);
    pinta_etiqueta(l, {l->text(), kAzulEtiqueta});
    l->setFont(QFont(QStringLiteral("Tahoma"), 9));
}
void viste(QWidget* w, Papel p)
{
    w->setFont(QFont(QStringLiteral("Verdana"), 9, QFont::Bold));
    if (p == Papel::Periodo || p == Papel::Empleado || p == Papel::NombrePatrono || p == Papel::NitPatrono)
        w->setStyleSheet(kAmarillo);
}

const char* const kCaracteres = "El campo contiene caracteres inválidos !#$%&/()=?¡¿¡[]";
const EstiloDeclaracion kEstilo{
    .declaracion = Declaracion::Actualizada,
    .barra = "Status",
    .rotulos = {" Seleccione NIT del sujeto de retención:", " Nombre del Patrono ante quien presenta la declaración:", " Otros patronos",
                " Expatronos"},
    .ancho_lista = 1,
    .nombre = {0, 2},
    .nit = {2},
    .renta = {3},
    .rotula = rotula,
    .viste = viste,
    .espacio_horizontal = 6,
    .espacio_vertical = 3,
    .estiramiento = {3, 2, 2, 2},
    .caracteres_invalidos = {kCaracteres, kCaracteres, kCaracteres},
    .rentas_otros = {kRentaOtro, kRentaOtro, con_numero_rechazado_seleccionado(kTerceraRentaOtro)},
};

// Joins two UTF-8 texts as the two lines of one message.
QString en_dos(const char* a, const char* b) { return QString::fromUtf8(a) + QLatin1Char('\n') + QString::fromUtf8(b); }

const QString kSeleccioneNit = QStringLiteral("Debe seleccionar un NIT");
const QString kIngreseRenta = QStringLiteral("Debe Ingresar una renta neta");
const QString kNumericos = QStringLiteral("Solo se deben ingresar valores númericos");
const QString kSinProyectada = mensaje_sin_proyectada();

} // namespace

// The table pairs object names with model fields; the last four widgets have no field, so copying
// the model in and out never touches them.
FrmActualizada::FrmActualizada(QWidget* parent)
    : QWidget(parent),
      cuerpo_(this, kEstilo, kCasillasActualizada,
              {{kMeses, &M::cmb_meses},
               {"Casilla35", &M::Casilla35, "Ingrese gastos médicos, hospitalarios y de la laboratorio...", "Casilla36", Conversion::Monto},
               {"Casilla43", &M::Casilla43, nullptr, "Calcular", Conversion::Monto},
               {"Casilla44", &M::Casilla44, nullptr, nullptr, Conversion::Monto},
               {"Casilla45", &M::Casilla45, nullptr, nullptr, Conversion::Monto},
               {"txt_retenacum", &M::txt_retenacum, nullptr, nullptr, Conversion::Monto},
               {"txt_subtotal", &M::txt_subtotal, nullptr, nullptr, Conversion::Monto},
               // The header's boxes, filled from the period, not from the model.
               {kDel, nullptr},
               {kAl, nullptr},
               {kNitPatrono, nullptr},
               {kNombrePatrono, nullptr}})
{
    setObjectName(QStringLiteral("FrmActualizada"));
    setWindowTitle(QStringLiteral("Actualizaciones"));
    // The window's own rows are built before termina(), and the tab order is set only after it,
    // once the table can hand out the period boxes.
    crea_filas_propias();
    cuerpo_.termina();
    const TablaDeclaracion<M>& t = cuerpo_.tabla();
    cuerpo_.tabula({t.casilla(kDel), t.casilla(kAl), cuerpo_.lista, &M::Casilla4, &M::cmb_meses, cuerpo_.nombre_patrono,
                    cuerpo_.nit_patrono, &M::casilla21, &M::Casilla23, &M::Casilla22, &M::casilla24, &M::Casilla26, &M::Casilla25,
                    &M::casilla27, &M::Casilla29, &M::Casilla28, &M::casilla30, &M::txt_nitex1, &M::txt_nitex2, &M::txt_nitex3,
                    &M::Casilla33, &M::Casilla34, &M::Casilla35, &M::Casilla36, &M::Casilla37, &M::Casilla38, &M::Casilla43,
                    cuerpo_.grabar, cuerpo_.limpiar, cuerpo_.calcular, cuerpo_.eliminar, cuerpo_.salir});
    // Every change of an amount the user types, box 43 included, waits for a computation.
    cuerpo_.cambio_apaga_grabar();
    // The month decides the withholding of the months before it and the new monthly one.
    connect(meses_, &QComboBox::currentTextChanged, this, [this] { cuerpo_.grabar->setEnabled(false); });
    vigila_casillas();
    cuerpo_.conecta_botones([this] { calcula(); }, [this] { return graba(); }, [this] { elimina(); }, [this] { limpia(); });
    // Each opening fills the period boxes, reloads the NIT list and sets the VAT credit back to
    // automatic.
    cuerpo_.abre({.del = kDel, .al = kAl, .carga_nits = [this] { carga_nits(); }, .propia = [] {
                      estado_actualizada().credito_iva_automatico = true;
                  }});
    // The month list is filled after its change signal is connected; carga_meses blocks that
    // signal, so filling the list does not switch Grabar off.
    carga_meses();
    prepara_ventana_fija(this);
}

void FrmActualizada::crea_filas_propias()
{
    QGridLayout* g = cuerpo_.rejilla;
    g->addWidget(cuerpo_.rotulo(QStringLiteral(" Periodo a declarar:")), cuerpo_.fila, 0);
    auto* del = new QHBoxLayout;
    del->addWidget(cuerpo_.rotulo(QStringLiteral("Del:")));
    del->addWidget(cuerpo_.crea_caja(kDel, Papel::Periodo));
    del->addWidget(cuerpo_.rotulo(QStringLiteral("Al:")));
    del->addWidget(cuerpo_.crea_caja(kAl, Papel::Periodo));
    // The period row spans columns 1 to 3, and cuerpo_.fila moves to the next row only once each
    // row is placed.
    g->addLayout(del, cuerpo_.fila++, 1, 1, 3);
    cuerpo_.fila_empleado();
    g->addWidget(cuerpo_.rotulo(QStringLiteral(" Actualizar datos a partir de:")), cuerpo_.fila, 0);
    // The list gets the kMeses object name, so the table maps it to cmb_meses.
    meses_ = crea_lista(cuerpo_.marco, QString::fromLatin1(kMeses), true);
    meses_->setStyleSheet(kAmarillo);
    // The month the update starts from is the user's choice like any figure.
    cuerpo_.cuenta_como_cifra(meses_);
    g->addWidget(meses_, cuerpo_.fila++, 1);
    cuerpo_.filas_patronos();
    // Figures are laid out one per row or in pairs; each names its model field and, where one is
    // given, its own label.
    cuerpo_.cifras({una<M>({&M::Casilla31}), una<M>({&M::Casilla32}), una<M>({&M::Casilla33}), una<M>({&M::Casilla34}),
                    una<M>({&M::Casilla35, "Gastos médicos hospitalarios y de laboratorío"}),
                    una<M>({&M::Casilla36}), una<M>({&M::Casilla37}), una<M>({&M::Casilla38}),
                    par<M>({.campo = &M::Casilla40, .rotulo = Rotulo::RentaImponible}, {&M::Casilla39}),
                    par<M>({&M::Casilla42}, {&M::Casilla43, "Menos crédito estimado por IVA"}),
                    par<M>({&M::txt_retenacum, "Retención acumulada"}, {.campo = &M::Casilla44, .rotulo = Rotulo::Impuesto2}),
                    par<M>({&M::txt_subtotal, "Subtotal"}, {&M::Casilla45, "Retención mensual"})});
}

void FrmActualizada::vigila_casillas()
{
    enter_en_lista_de_nits(cuerpo_.lista, caja(&M::casilla21));
    cuerpo_.total_nunca_vacio();
    // recalcula rethrows database errors, so every call tied to an event goes through
    // atrapa_errores.
    cuerpo_.al_recalcular([this] { atrapa_errores([this] { recalcula(); }); });
    cuerpo_.vigila(cuerpo_.lista, [this] { return sale_de_nit(); });
    cuerpo_.al_elegir_de_lista([this] { elige_de_lista(); }, [this] { toma_nit(); });
    cuerpo_.vigila(&M::casilla21, [this] { return sale_de_renta(); });
    cuerpo_.vigila_rentas_otros();
    cuerpo_.vigila_nits_y_nombres_otros();
    // When the NIT handed in has former employers stored, they are loaded into the boxes.
    cuerpo_.vigila_expatronos([this](const QString& nit) {
        atrapa_errores([this, nit] {
            if (tiene_expatronos(nit))
                cuerpo_.cambia(carga_expatronos_actualizada);
        });
    });
    cuerpo_.vigila_montos();
    cuerpo_.vigila(meses_, [this] { return sale_de_mes(); });
    // Leaving box 43 checks the typed credit against the limit taken from box 31.
    cuerpo_.vigila(&M::Casilla43, [this] { return sale_de_credito(); });
    // Keys typed into the month list are answered with a warning to choose from the list.
    RechazoTecleo::al_soltar(meses_, QStringLiteral("Debe seleccionar un valor de la lista..."), Icono::Exclamacion, [] {});

    // Entering the net income box with no NIT chosen sends the focus back to the list.
    AlEntrar::vigila(caja(&M::casilla21), [this] {
        if (cuerpo_.lista->currentText().isEmpty()) {
            avisa(kSeleccioneNit, Icono::Critico);
            enfoca(cuerpo_.lista);
        }
    });
    // Entering box 33 without a net income warns and moves the focus to the income, but recomputes
    // either way.
    AlEntrar::vigila(caja(&M::Casilla33), [this] {
        if (caja(&M::casilla21)->text().trimmed().isEmpty()) {
            avisa(QStringLiteral("Se debe ingresar una renta neta"), Icono::Informacion);
            enfoca(caja(&M::casilla21));
        }
        recalcula();
    });
}

void FrmActualizada::carga_meses()
{
    // Filling the list is not the user choosing a month: Grabar keeps its state.
    const QSignalBlocker sin_senales(meses_);
    meses_->clear();
    // The twelve month names are added, then the clock's month is selected: May selects index 4.
    for (int mes = 1; mes <= 12; ++mes)
        meses_->addItem(nombre_mes(mes));
    meses_->setCurrentIndex(ctx().reloj->hoy().month() - 1);
}

void FrmActualizada::carga_nits()
{
    try {
        // A failed read is reported, and no new entries are added to the list.
        cuerpo_.lista->addItems(nits_sin_baja());
    } catch (const ErrorBD& e) {
        avisa_falla_lista_de_nits(e);
    }
    // Whether or not the read failed, no NIT starts selected and the edit text is empty.
    cuerpo_.lista->setCurrentIndex(-1);
    cuerpo_.lista->clearEditText();
}

ResultadoActualizada FrmActualizada::recalcula()
{
    CalculoActualizada r;
    try {
        // aplica runs the computation on a model copied from the boxes and shows the result; a
        // database error turns Grabar off and goes on to the caller.
        r = cuerpo_.tabla().aplica([](ModeloActualizada& m) { return calcula_actualizada(m); });
    } catch (const ErrorBD&) {
        // Inputs that cannot be read give no figure to save; the caller tells the failure.
        cuerpo_.grabar->setEnabled(false);
        throw;
    }
    // What a refused computation, or none, left behind is never saved.
    if (r.resultado != ResultadoActualizada::Calculado)
        cuerpo_.grabar->setEnabled(false);
    return r.resultado;
}

void FrmActualizada::toma_expatronos()
{
    ModeloActualizada m = cuerpo_.lee();
    // The boxes are redrawn only when toma returns true.
    if (cuerpo_.expatronos.toma(m))
        cuerpo_.muestra(m);
}

bool FrmActualizada::sale_de_nit()
{
    // A choice from the list that was refused has given the focus back: the list was not left.
    if (cuerpo_.lista->hasFocus())
        return true;
    return toma_nit();
}

// The NIT in the list, left or chosen: refused, kept, or the employee loaded.
bool FrmActualizada::toma_nit()
{
    // Calcular is switched back on each time, since sin_proyectada switches it off.
    cuerpo_.calcular->setEnabled(true);
    if (cuerpo_.lista->currentText().isEmpty())
        return true;
    // A NIT containing signs is refused.
    if (cuerpo_.rechaza_signos(caja(&M::Casilla4)))
        return false;
    if (!valida_nit(cuerpo_.lista->currentText().trimmed())) {
        avisa(QStringLiteral("Debe de ingresar un NIT válido"), Icono::Informacion);
        cuerpo_.rechaza_nit(caja(&M::Casilla4));
        return false;
    }
    // The NIT as it is kept from here on.
    const QString nit = normaliza_nit(cuerpo_.lista->currentText());
    // The normalised NIT is written back, so the list and every later lookup use the same text.
    cuerpo_.lista->setEditText(nit);
    bool admitido = false;
    // A database error leaves admitido false, so nothing is loaded.
    atrapa_errores([&] { admitido = admite_sujeto(nit); });
    // cambia_empleado is asked only about an admitted NIT, and loading follows only when it
    // answers Carga.
    if (!admitido || !cambia_empleado(nit))
        return true;
    cuerpo_.elige_empleado([&] { carga_sujeto(nit); }, [this] { cuerpo_.cambia(limpia_actualizada); });
    return true;
}

// The employee in the catalogue (offered to be added when not), and a declaration to update:
// without one the NIT is refused before anything on screen changes.
bool FrmActualizada::admite_sujeto(const QString& nit)
{
    QString nombre;
    // A NIT missing from the catalogue offers the employee window without waiting for it; the
    // update-or-projection check below runs either way.
    if (!lee_sujeto_actualizada(nit, nombre)) {
        if (confirma(QStringLiteral("El NIT ingresado no existe, desea agregarlo al catalogo?"), Botones::AceptarCancelar))
            abre_asalariado_sin_esperar();
        else
            avisa(QStringLiteral("Usted canceló la operación"), Icono::Informacion);
    }
    // Either a stored update or a projection admits the NIT; with neither, sin_proyectada tells
    // the user.
    if (existe_actualizada(nit) || hay_proyectada(nit))
        return true;
    sin_proyectada();
    return false;
}

// The employee's update, else the projection, else nothing to update.
void FrmActualizada::carga_sujeto(const QString& nit)
{
    // huella_actualizada for this NIT is handed to the entry on screen before any box changes.
    cuerpo_.entrada->toma_huella(huella_actualizada(nit));
    QString nombre;
    ModeloActualizada m = cuerpo_.lee();
    if (lee_sujeto_actualizada(nit, nombre))
        m.Casilla4 = busca_nombre_sujeto(nit);

    // A stored update is loaded over cleared amounts, and the month shown is the update's own
    // month.
    if (existe_actualizada(nit)) {
        limpia_montos(m);
        carga_actualizada(nit, m);
        m.cmb_meses = nombre_mes(mes_actualizacion(nit));
    } else if (!hay_proyectada(nit)) {
        sin_proyectada();
        return;
    } else {
        limpia_montos(m);
        cuerpo_.muestra(m);
        carga_meses();
        m.cmb_meses = meses_->currentText();
        carga_desde_proyectada(nit, m);
    }
    // The catalogue name replaces whatever busca_nombre_sujeto or the loaded declaration put in
    // box 4.
    if (lee_sujeto_actualizada(nit, nombre))
        m.Casilla4 = nombre;
    cuerpo_.muestra(m);
    cuerpo_.eliminar->setEnabled(true);
    // Former employers go into the model after it is shown, and it is then shown again with them.
    if (tiene_expatronos(nit)) {
        carga_expatronos_actualizada(m);
        cuerpo_.muestra(m);
    }
    // The loaded figures are recomputed at once, so boxes 42 to 45 match what was loaded.
    recalcula();
    cuerpo_.enfoca_tras_eleccion(caja(&M::casilla21));
}

// Every other employee's figures come from what is stored for them (or are refused with none):
// the figures typed under the employee shown are not replaced without the leaving question, and
// leaving the list with that employee again has nothing new to load.
bool FrmActualizada::cambia_empleado(const QString& nit)
{
    // Any answer other than Carga means nothing is loaded.
    return cuerpo_.entrada->cambia_llave(cuerpo_.lista, nit, [] { return true; }) == EntradaEnPantalla::CambioLlave::Carga;
}

void FrmActualizada::elige_de_lista()
{
    const QString nit = cuerpo_.lista->currentText();
    cuerpo_.elige_empleado(
        [&] {
            // The choice is checked at once, so an employee with nothing to update is refused
            // before the list is left.
            if (!existe_actualizada(nit) && !hay_proyectada(nit)) {
                sin_proyectada();
                return;
            }
            // Leaving the list loads the employee.
            cuerpo_.enfoca_tras_eleccion(caja(&M::casilla21));
        },
        [this] { cuerpo_.cambia(limpia_actualizada); });
}

bool FrmActualizada::sale_de_renta()
{
    QLineEdit* c = caja(&M::casilla21);
    // An empty net income is let pass here; Calcular asks for it.
    if (c->text().isEmpty())
        return true;
    if (!valida_dato(c->text(), QStringLiteral("C"))) {
        avisa(QStringLiteral("Solo debes de ingresar números"), Icono::Informacion);
        return false;
    }
    // A positive income recomputes at once; zero or less is refused and the box is emptied.
    if (lee_numero_inicial(c->text()) > 0) {
        atrapa_errores([this] { recalcula(); });
        return true;
    }
    avisa(QStringLiteral("El valor de la Renta Neta no puede ser menor o igual a cero"), Icono::Exclamacion);
    c->clear();
    return false;
}

bool FrmActualizada::sale_de_mes()
{
    const int mes = numero_mes(meses_->currentText());
    const int anio = fecha_de_texto(fin_de_periodo(ctx().estado.periodo_actual)).year();
    const QDate hoy = ctx().reloj->hoy();
    // Only the current year is limited: with today in May, June onward is refused, while any month
    // of another period year passes.
    if (anio == hoy.year() && mes > hoy.month()) {
        avisa(QStringLiteral("No puede actualizar a partir de un mes mayor a la fecha actual..."), Icono::Exclamacion);
        return false;
    }
    return true;
}

bool FrmActualizada::sale_de_credito()
{
    // The credit is read from a model of the boxes as they stand.
    switch (revisa_credito_iva(cuerpo_.lee())) {
    case RevisionCredito::SinValor:
        // An empty box, 0 or no number is refused with a warning.
        avisa(kNumericos, Icono::Informacion);
        return false;
    case RevisionCredito::SobreLimite:
        avisa(en_dos("El valor del Credito por IVA no puede ser mayor", "al 12% del total de su renta neta"), Icono::Informacion);
        return false;
    case RevisionCredito::Documentado:
        avisa(en_dos("Debe tener un documento de soporte para grabar este cambio...", "Refiérase al Art. 35 inciso 5 del Reglamento del ISR..."),
              Icono::Informacion);
        // From here on, box 43 keeps the typed credit: neither calcula nor the computation
        // overwrites it from box 31.
        estado_actualizada().credito_iva_automatico = false;
        // Boxes 44 and 45 follow the documented credit before it may be saved.
        atrapa_errores([this] {
            toma_expatronos();
            if (recalcula() == ResultadoActualizada::Calculado)
                cuerpo_.grabar->setEnabled(true);
        });
        return true;
    case RevisionCredito::Aceptado:
        // A credit within half the limit passes without a recomputation.
        break;
    }
    return true;
}

void FrmActualizada::calcula()
{
    // Grabar goes off first, so every early return below leaves it off.
    cuerpo_.grabar->setEnabled(false);
    if (cuerpo_.lista->currentText().isEmpty()) {
        avisa(kSeleccioneNit, Icono::Critico);
        enfoca(cuerpo_.lista);
        return;
    }
    if (caja(&M::casilla21)->text().isEmpty()) {
        avisa(kIngreseRenta, Icono::Critico);
        enfoca(caja(&M::casilla21));
        return;
    }
    // The former-employer boxes are taken into the model before computing.
    toma_expatronos();
    const ResultadoActualizada r = recalcula();
    // No inputs means the NIT is empty or not among the agent's employees, and the user is told
    // so.
    if (r == ResultadoActualizada::SinSujeto) {
        avisa(QStringLiteral("El NIT que ingreso no existe en el catalogo"), Icono::Critico);
        enfoca(cuerpo_.lista);
        return;
    }
    if (r != ResultadoActualizada::Calculado)
        return;
    // In automatic mode, box 43 is set again from box 31 after the computation.
    if (estado_actualizada().credito_iva_automatico) {
        ModeloActualizada m = cuerpo_.lee();
        calcula_credito_iva(m);
        cuerpo_.muestra(m);
    }
    cuerpo_.grabar->setEnabled(true);
    cuerpo_.pistas->panel(2)->clear();
}

bool FrmActualizada::graba()
{
    // The check before saving gets the catalogue start date, or an invalid date when box 3 is
    // empty.
    std::optional<ModeloActualizada> m = cuerpo_.admite_grabar([](const ModeloActualizada& modelo) {
        const QString& nit = modelo.Casilla3;
        return comprueba_grabar_actualizada(modelo, nit.isEmpty() ? QDate() : inicio_sujeto_catalogo(nit));
    });
    if (!m)
        return false;
    // The compared save answers whether the window was emptied; the model is shown again either
    // way.
    const bool vaciada = cuerpo_.graba_comparando(kEstaActualizada, [&](Comparacion& c) { return graba_actualizada(*m, c); });
    cuerpo_.muestra(*m);
    // The month chosen stays with the boxes a failure keeps.
    if (!vaciada)
        return false;
    // After a save, the month list returns to the clock's month and the focus goes back to the
    // list.
    carga_meses();
    enfoca(cuerpo_.lista);
    return true;
}

void FrmActualizada::elimina()
{
    const QString nit = cuerpo_.lista->currentText();
    // The request carries the question, the messages and the existence check, and empties the
    // window when there is no declaration.
    const EliminaDeclaracion e{.nit = nit,
                               .pregunta = "Desea eliminar la actualizada?, de ser así \ntambién se eliminará su declaración definitiva "
                                           "si tuviera",
                               .cancelada = "Usted canceló la operación",
                               .existe = [&] { return existe_actualizada(nit); },
                               .ya_no_existe = "La información que desea eliminar fue modificada por otro usuario",
                               .sin_declaracion = [this] { vacia_ventana(); }};
    if (!cuerpo_.admite_eliminar(e))
        return;
    // All of it or nothing: after a failure every row is as it was, and the boxes say so.
    // What the window loaded is what the question was about: a change since asks again.
    const auto hecha = cuerpo_.elimina_comparada(e, [&](Comparacion& c) { return elimina_actualizada_y_definitiva(nit, &c); });
    if (!hecha)
        return;
    const FallaEliminacion falla = *hecha;
    // A row that was already gone is reported, and the window is kept.
    if (falla == FallaEliminacion::YaNoEstaba) {
        cuerpo_.dice_ya_no_existe(e);
        return;
    }
    if (falla == FallaEliminacion::Ninguna) {
        avisa(QStringLiteral("La información fue eliminada con éxito"), Icono::Informacion);
    } else {
        if (falla == FallaEliminacion::Definitiva)
            avisa_falla_bd(QStringLiteral("No se pudo eliminar la definitiva"), Icono::Informacion);
        avisa_falla_bd(QStringLiteral("Ocurrio algún error al eliminar la información"), Icono::Critico);
    }
    // The window is emptied after a success and after a failure alike.
    limpia();
}

void FrmActualizada::limpia() { vacia_ventana(); }

// An empty window has nothing to delete.
void FrmActualizada::vacia_ventana()
{
    cuerpo_.eliminar->setEnabled(false);
    cuerpo_.vacia(limpia_actualizada);
    // carga_meses puts the clock's month back without touching Grabar.
    carga_meses();
    enfoca(cuerpo_.lista);
}

// An employee with neither update nor projection: told; an entry on screen stays under its
// employee, else the window is emptied.
void FrmActualizada::sin_proyectada()
{
    avisa(kSinProyectada, Icono::Critico);
    // When rechaza_nit reports an entry kept on screen, only the focus returns to the list.
    if (cuerpo_.rechaza_nit(caja(&M::Casilla4))) {
        enfoca(cuerpo_.lista);
        return;
    }
    vacia_ventana();
    // Calcular stays off until toma_nit switches it on again.
    cuerpo_.calcular->setEnabled(false);
}

void FrmActualizada::enfoca(QWidget* w) { w->setFocus(Qt::OtherFocusReason); }
