/*
 * Window for entering, computing, saving and deleting an employee's projection in the working
 * annual period. Most of the form lives in cuerpo_, built from kEstilo and the box description;
 * this class adds the period and result rows, the focus checks and the flows that choose an
 * employee. Every choice path (elige_de_lista, sale_de_nit through admite_sujeto, and recarga)
 * ends either in carga_guardada, which loads a stored projection and recomputes it, or in emptied
 * amounts for a new one. recalcula is the one route to the computation and turns Grabar off for
 * any result short of complete. In this file, only calcula turns Grabar on.
 */
#include "withholding/projected/ui/FrmProyectada.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include "shell/PreguntaOtraCopia.h"
#include "shell/Avisos.h"
#include "shell/Busquedas.h"
#include "shell/Fechas.h"
#include "shell/ModoPeriodo.h"
#include "shell/Numeros.h"
#include "shell/Validaciones.h"
#include "shell/ui/Abridores.h"
#include "shell/ui/AlEntrar.h"
#include "shell/ui/CajaMonto.h"
#include "shell/ui/CajaNombre.h"
#include "shell/ui/ControlesVentana.h"
#include "shell/ui/MapaEnter.h"
#include "shell/ui/PistasEstado.h"
#include "shell/ui/ValidacionAlSalir.h"
#include "shell/ui/VentanaFija.h"
#include "withholding/comun/PeriodoSujeto.h"
#include "withholding/comun/ui/CasillasDeclaracion.h"
#include "withholding/comun/ui/PiezasDeclaracion.h"
#include "shell/ui/CabeceraPeriodo.h"
#include "withholding/projected/AlmacenProyectada.h"
#include "withholding/projected/CasillasProyectada.h"
#include "withholding/projected/ListaSujetos.h"
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using M = ModeloProyectada;
// Names of the period boxes, used to find them in the table, for the tab order and by abre.
const char* const kDel = "TxtDel";
const char* const kAl = "TxtAl";
// Shared by entra_deducciones.
const QString kRenta = QStringLiteral("Debe ingresar una renta neta");
// An employee who starts on 2 December or later has no month left in which to withhold.
const QString kIniciaTarde = QStringLiteral("El empleado inicia labores demasiado tarde en el año para hacerle una proyección: "
                                            "a partir del 2 de diciembre ya no queda ningún mes en el que se le pueda retener.");

// Turns on word wrap and paints the caption in the label blue, keeping its text.
void rotula(QLabel* l)
{
    l->setWordWrap(true);
    pinta_etiqueta(l, {l->text(), kAzulEtiqueta});
}
// The header's boxes in bold, the period's and the agent's on yellow; NITs and dates centred.
void viste(QWidget* w, Papel p)
{
    auto* c = qobject_cast<QLineEdit*>(w);
    if (!c)
        return;
    if (p == Papel::Nit || p == Papel::NitPatrono || p == Papel::Periodo)
        c->setAlignment(Qt::AlignCenter);
    if (p == Papel::Empleado || p == Papel::Periodo || p == Papel::NombrePatrono || p == Papel::NitPatrono) {
        QFont f = c->font();
        f.setBold(true);
        c->setFont(f);
    }
    if (p == Papel::Periodo || p == Papel::NombrePatrono || p == Papel::NitPatrono)
        c->setStyleSheet(QStringLiteral("QLineEdit { background-color: #FFFFC0; }"));
}

// An other employer's income row as this window checks it, each in its own words: a row without
// its employer is told as information, and ends the check there.
constexpr RevisionRentaOtro como_proyectada(RevisionRentaOtro fila)
{
    fila.icono_sin_patrono = Icono::Informacion;
    fila.sin_patrono_termina = true;
    return fila;
}

// The three rentas_otros entries, one per other-employer row, differ in their messages, in the
// first's numero_antes_que_limite and in where the third puts the focus when the employer is
// missing.
const EstiloDeclaracion kEstilo{
    .declaracion = Declaracion::Proyectada,
    .barra = "StatusBar",
    .rotulos = {"Seleccione NIT del sujeto de retención:", "Nombre del Patrono ante quien presenta la declaración:", "Otros patronos",
                "Expatronos"},
    .ancho_lista = 2,
    .nombre = {0, 3},
    .nit = {3},
    .renta = {4, 2},
    .rotula = rotula,
    .viste = viste,
    .ancho_minimo = {twips(3000), 0, 0, twips(1800), twips(1500), 0},
    .caracteres_invalidos = {"No puedes ingresar los siguientes caracteres !#$%&/()=?¡¿¡[]",
                             "No puede ingresar los siguientes caracteres !#$%&/()=?¡¿¡[]",
                             "No debe ingresar los siguientes caracteres !#$%&/()=?¡¿¡[]"},
    .solo_numeros = "Solo debe ingresar números",
    .rentas_otros = {{como_proyectada({.numero_antes_que_limite = true,
                                       .no_es_numero = "Solo debe ingresar números",
                                       .sin_patrono = "Debes de ingresar el nombre del patrono y el NIT",
                                       .foco_sin_patrono = RevisionRentaOtro::Foco::VacioONombre,
                                       .sin_renta_propia = "Debe ingresar una renta neta"}),
                      como_proyectada({.no_es_numero = "Solo debe ingresar números",
                                       .sin_patrono = "Debe ingresar el nombre del patrono y su NIT",
                                       .foco_sin_patrono = RevisionRentaOtro::Foco::VacioONombre,
                                       .sin_renta_propia = "Debe de ingresar una renta neta"}),
                      como_proyectada({.no_es_numero = "Solo debes de ingresar números",
                                       .sin_patrono = "Debes de ingresar el nombre del patrono y su NIT",
                                       .foco_sin_patrono = RevisionRentaOtro::Foco::VacioONit,
                                       .sin_renta_propia = "Debe de ingresar una renta neta"})}},
};

} // namespace

// Entries with a field pointer tie a named box to the model. The three with nullptr are header
// boxes the program fills, kept in the table so they can be found by name.
FrmProyectada::FrmProyectada(QWidget* parent)
    : QWidget(parent), cuerpo_(this, kEstilo, kCasillasProyectada,
                               {{kNitPatrono, &M::Casilla19},
                                {"Casilla43", &M::Casilla43, nullptr, nullptr, Conversion::Monto},
                                {"Casilla44", &M::Casilla44, nullptr, nullptr, Conversion::Monto},
                                {"Casilla45", &M::Casilla45, nullptr, nullptr, Conversion::Monto},
                                // The header the program fills, reached through the table too.
                                {kNombrePatrono, nullptr},
                                {kDel, nullptr},
                                {kAl, nullptr}})
{
    setObjectName(QStringLiteral("FrmProyectada"));
    setWindowTitle(QStringLiteral("Ingreso de información para la Proyectada"));
    crea_filas();
    cuerpo_.termina();
    // Box 31 gets a white background over whatever styling termina applied.
    caja(&M::Casilla31)->setStyleSheet(QStringLiteral("QLineEdit { background-color: white; }"));
    const TablaDeclaracion<M>& t = cuerpo_.tabla();
    // Tab order; the period boxes come Al before Del.
    cuerpo_.tabula({cuerpo_.lista, &M::casilla21, &M::Casilla23, &M::Casilla22, &M::casilla24, &M::Casilla26, &M::Casilla25,
                    &M::casilla27, &M::Casilla29, &M::Casilla28, &M::casilla30, &M::Casilla33, &M::Casilla34, &M::Casilla36,
                    &M::Casilla37, &M::Casilla38, &M::Casilla4, cuerpo_.nombre_patrono, cuerpo_.nit_patrono, t.casilla(kAl),
                    t.casilla(kDel), cuerpo_.grabar, cuerpo_.salir, cuerpo_.eliminar, cuerpo_.limpiar, cuerpo_.calcular,
                    &M::txt_nitex1, &M::txt_nitex2, &M::txt_nitex3});
    // Leaving any box the user types figures in asks for Calcular before Grabar.
    cuerpo_.salida_apaga_grabar();
    vigila_casillas();
    cuerpo_.conecta_botones([this] { calcula(); }, [this] { return graba(); }, [this] { elimina(); }, [this] { limpia(); });
    prepara_ventana_fija(this);
    // Nothing is computed yet, so nothing may be saved.
    cuerpo_.grabar->setEnabled(false);
    // abre fills the header using the named period boxes, reloads the NITs through carga_nits, and
    // its propia step puts the focus on the list.
    cuerpo_.abre({.del = kDel, .al = kAl, .carga_nits = [this] { carga_nits(); },
                  .propia = [this] { cuerpo_.lista->setFocus(Qt::TabFocusReason); }});
}

FrmProyectada::~FrmProyectada() = default;

void FrmProyectada::crea_filas()
{
    QGridLayout* g = cuerpo_.rejilla;
    g->addWidget(cuerpo_.rotulo(QStringLiteral("Periodo a declarar")), cuerpo_.fila, 0);
    g->addWidget(cuerpo_.rotulo(QStringLiteral("Del:")), cuerpo_.fila, 1);
    g->addWidget(cuerpo_.crea_caja(kDel, Papel::Periodo), cuerpo_.fila, 2);
    g->addWidget(cuerpo_.rotulo(QStringLiteral("Al:")), cuerpo_.fila, 3);
    g->addWidget(cuerpo_.crea_caja(kAl, Papel::Periodo), cuerpo_.fila++, 4);
    // The period row comes first, then the employee and employer rows, then the figures in pairs.
    cuerpo_.fila_empleado();
    cuerpo_.filas_patronos();
    cuerpo_.cifras({par<M>({}, {&M::Casilla31}), una<M>({&M::Casilla32}), una<M>({&M::Casilla33}), una<M>({&M::Casilla34}),
                    una<M>({&M::Casilla36}), una<M>({&M::Casilla37}), una<M>({&M::Casilla38}),
                    par<M>({.campo = &M::Casilla40, .rotulo = Rotulo::RentaImponible}, {&M::Casilla39}),
                    par<M>({&M::Casilla42}, {&M::Casilla43, "Menos crédito estimado por IVA"}),
                    par<M>({&M::Casilla45, "Retención mensual"}, {.campo = &M::Casilla44, .rotulo = Rotulo::Impuesto2})});
}

void FrmProyectada::vigila_casillas()
{
    // Enter in the NIT list is tied to box 21.
    enter_en_lista_de_nits(cuerpo_.lista, caja(&M::casilla21));
    // Coming back to the list runs entra_nit; recarga shows the employee again after a No to the
    // question.
    cuerpo_.al_volver_a_la_lista([this] { entra_nit(); }, [this](const QString& nit) { recarga(nit); });
    const std::pair<QWidget*, void (FrmProyectada::*)()> al_entrar[] = {
        {caja(&M::casilla21), &FrmProyectada::entra_renta},
        {caja(&M::Casilla23), &FrmProyectada::entra_nombre_otro1},
        {caja(&M::Casilla33), &FrmProyectada::entra_deducciones},
    };
    for (const auto& [campo, trabajo] : al_entrar)
        AlEntrar::vigila(campo, [this, campo = campo, trabajo = trabajo] { en_cola(campo, [this, trabajo] { (this->*trabajo)(); }); });

    cuerpo_.al_recalcular([this] { recalcula(); });
    cuerpo_.vigila(cuerpo_.lista, [this] { return sale_de_nit(); });
    cuerpo_.vigila(&M::casilla21, [this] { return sale_de_renta(); });
    // An accepted income of another employer changes the total, which the computation takes.
    cuerpo_.vigila_rentas_otros([this] {
        escribe_total();
        recalcula();
    });
    cuerpo_.vigila_nits_y_nombres_otros();
    cuerpo_.vigila_montos();
    // Former employers are loaded only for a NIT that has some.
    cuerpo_.vigila_expatronos([this](const QString& nit) {
        if (tiene_expatronos(nit))
            carga_expatronos_en_ventana();
    });
    cuerpo_.al_elegir_de_lista([this] { elige_de_lista(); }, [this] { sale_de_nit(); });
    // An emptied total becomes 0, which changes it again and so recomputes.
    cuerpo_.total_nunca_vacio([this] { recalcula(); });
}

// Every computation of this window takes the dates the catalogue holds for the employee shown.
ResultadoCalculo FrmProyectada::recalcula()
{
    ResultadoCalculo r = ResultadoCalculo::Rechazado;
    try {
        // aplica runs the computation on a model taken from the controls and puts the result back
        // into them.
        r = cuerpo_.tabla().aplica([](ModeloProyectada& m) { return calcula_proyectada_sujeto(m); });
    } catch (const ErrorBD&) {
        // Inputs that cannot be read give no figure to save; the caller tells the failure.
        cuerpo_.grabar->setEnabled(false);
        // Rethrown after Grabar is off, so the caller's handler tells the error.
        throw;
    }
    // Boxes that a stopped or refused computation left behind are never saved.
    if (!permite_grabar(r))
        cuerpo_.grabar->setEnabled(false);
    return r;
}

void FrmProyectada::escribe_total() { caja(&M::Casilla31)->setText(total_renta_neta(cuerpo_.lee())); }

void FrmProyectada::carga_nits()
{
    // Adding to an empty list would choose its first item: the typed text stays what it was.
    const QString texto = cuerpo_.lista->currentText();
    // currentIndex is -1 when the typed text is not a listed item; restoring it undoes the
    // selection that addItems makes on an empty list.
    const int elegido = cuerpo_.lista->currentIndex();
    try {
        cuerpo_.lista->addItems(nits_proyectada());
        cuerpo_.lista->setCurrentIndex(elegido);
        if (cuerpo_.lista->currentText() != texto)
            cuerpo_.lista->setEditText(texto);
    } catch (const ErrorBD& e) {
        // A failed load is told here and not rethrown, and the list keeps what it had.
        avisa_falla_lista_de_nits(e);
    }
}

void FrmProyectada::limpia_proyectada()
{
    cuerpo_.grabar->setEnabled(false);
    // Clears the NIT and the name besides the amounts, with Grabar turned off first.
    cuerpo_.vacia([](ModeloProyectada& m) {
        m.Casilla3.clear();
        m.Casilla4.clear();
        ::limpia_montos_proyectada(m);
    });
    cuerpo_.eliminar->setEnabled(false);
}

void FrmProyectada::limpia_montos_proyectada()
{
    // The :: picks the free function of the same name, which this member otherwise hides.
    cuerpo_.vacia(::limpia_montos_proyectada);
    cuerpo_.eliminar->setEnabled(false);
}

// The previous employee's former employers go with the rest.
void FrmProyectada::limpia()
{
    // Clearing goes through entra_nit, so the list is also emptied and reloaded from the
    // catalogue.
    entra_nit();
    enfoca(cuerpo_.lista);
}

void FrmProyectada::enfoca(QWidget* control) { control->setFocus(Qt::OtherFocusReason); }

// Got-focus work runs once the focus change is over, and only while the control still has it.
void FrmProyectada::en_cola(QWidget* control, std::function<void()> accion)
{
    // Queued so the work runs once the focus change is over. The hasFocus test drops it if the
    // focus has moved on, and atrapa_errores catches what it throws.
    QMetaObject::invokeMethod(
        this,
        [control, accion = std::move(accion)] {
            if (control->hasFocus())
                atrapa_errores(accion);
        },
        Qt::QueuedConnection);
}

void FrmProyectada::entra_nit()
{
    // Clears the form, Grabar and Eliminar, then rebuilds the list with empty text.
    limpia_proyectada();
    cuerpo_.lista->clear();
    cuerpo_.lista->setEditText(QString());
    carga_nits();
}

void FrmProyectada::entra_renta()
{
    // Entering box 21 with no NIT sends the focus back to the list.
    if (cuerpo_.lista->currentText().isEmpty()) {
        avisa(QStringLiteral("Debe ingresar un NIT..."), Icono::Informacion);
        enfoca(cuerpo_.lista);
        return;
    }
    // Status-bar panel 2 gets the prompt.
    cuerpo_.pistas->panel(2)->setText(QStringLiteral("Ingrese renta neta..."));
}

void FrmProyectada::entra_nombre_otro1()
{
    // Entering the first other employer's name with box 21 empty sends the focus back to box 21
    // without a message.
    if (caja(&M::casilla21)->text().isEmpty())
        enfoca(caja(&M::casilla21));
}

void FrmProyectada::entra_deducciones()
{
    if (caja(&M::casilla21)->text().trimmed().isEmpty()) {
        avisa(kRenta, Icono::Informacion);
        enfoca(caja(&M::casilla21));
    }
    // The total is written even when the focus was sent back.
    escribe_total();
}

// ---- Choice of the employee

void FrmProyectada::lee_sujeto(const QString& nit)
{
    QString nombre;
    // lee_sujeto_proyectada also stores the catalogue dates in the shared record; the name box is
    // set only when the row exists.
    if (lee_sujeto_proyectada(nit, &nombre))
        caja(&M::Casilla4)->setText(nombre);
}

void FrmProyectada::carga_expatronos_en_ventana()
{
    // The model is read from the controls, given the former employers and shown back.
    ModeloProyectada m = cuerpo_.lee();
    carga_expatronos(m);
    cuerpo_.muestra(m);
}

// A stored projection: its boxes, its former employers, and the tax computed again.
void FrmProyectada::carga_guardada(const QString& nit)
{
    // Order: name and dates, then former employers, then huella_proyectada handed to the entry
    // before the stored boxes load, then the total of box 31, then the tax. Eliminar is enabled
    // because a stored row exists.
    lee_sujeto(nit);
    if (tiene_expatronos(nit))
        carga_expatronos_en_ventana();
    cuerpo_.entrada->toma_huella(huella_proyectada(nit));
    cuerpo_.cambia(carga_proyectada);
    escribe_total();
    recalcula();
    cuerpo_.eliminar->setEnabled(true);
}

void FrmProyectada::elige_de_lista()
{
    const QString nit = cuerpo_.lista->currentText();
    // cargada receives the listed NIT before the choice runs.
    cuerpo_.entrada->cargada(nit, std::nullopt);
    cuerpo_.elige_empleado(
        [&] {
            // A stored projection gets its name from busca_nombre_sujeto and is loaded by
            // carga_guardada after the amounts are cleared. Otherwise the amounts are emptied,
            // Calcular is enabled and the focus goes to box 21.
            if (existe_proyectada(cuerpo_.lee()) == 1) {
                lee_sujeto(nit);
                caja(&M::Casilla4)->setText(busca_nombre_sujeto(nit));
                limpia_montos_proyectada();
                carga_guardada(nit);
                return;
            }
            limpia_montos_proyectada();
            cuerpo_.calcular->setEnabled(true);
            lee_sujeto(nit);
            if (tiene_expatronos(nit))
                carga_expatronos_en_ventana();
            cuerpo_.enfoca_tras_eleccion(caja(&M::casilla21));
        },
        [this] { vacia_sujeto(); });
}

// After No to the question on coming back to the list: the employee's stored projection, or
// a new one, shown again.
void FrmProyectada::recarga(const QString& nit)
{
    // The NIT goes back into the list text and Grabar is turned off before the employee is shown
    // again; an empty NIT leaves only the cleared amounts.
    cuerpo_.lista->setEditText(nit);
    cuerpo_.grabar->setEnabled(false);
    cuerpo_.elige_empleado(
        [&] {
            limpia_montos_proyectada();
            if (nit.isEmpty())
                return;
            if (existe_proyectada(cuerpo_.lee()) == 1)
                carga_guardada(nit);
            else if (tiene_expatronos(nit))
                carga_expatronos_en_ventana();
        },
        [this] { vacia_sujeto(); });
}

void FrmProyectada::vacia_sujeto()
{
    // The amounts and the name go; the NIT in the list stays.
    limpia_montos_proyectada();
    caja(&M::Casilla4)->clear();
}

bool FrmProyectada::sale_de_nit()
{
    const QString escrito = cuerpo_.lista->currentText();
    // Empty list text lets the focus leave with no check.
    if (escrito.isEmpty())
        return true;
    // A failing rechaza_signos check on box 4 returns false without looking at the NIT.
    if (cuerpo_.rechaza_signos(caja(&M::Casilla4)))
        return false;
    // Settled once, in the form every check, save and deletion after it uses.
    const QString nit = normaliza_nit(escrito);
    // The list text is rewritten only when normalising changed it.
    if (nit != escrito)
        cuerpo_.lista->setEditText(nit);
    cuerpo_.elige_empleado([&] { admite_sujeto(nit); }, [this] { vacia_sujeto(); });
    return true;
}

// The NIT typed: refused, or the employee's stored projection or a new one.
void FrmProyectada::admite_sujeto(const QString& nit)
{
    // inicia_tarde_para_proyectada is asked only for a valid NIT; the message says which of the
    // two checks failed.
    const bool tarde = valida_nit(nit) && inicia_tarde_para_proyectada(nit);
    if (!valida_nit(nit) || tarde) {
        avisa(tarde ? kIniciaTarde : QStringLiteral("Debe ingresar un NIT válido"), Icono::Informacion);
        rechaza_nit();
        return;
    }
    // A nonzero mes_baja_sujeto refuses the NIT, with the application title on the message.
    if (mes_baja_sujeto(nit) != 0) {
        avisa(QStringLiteral("NIT dado de baja!!!"), Icono::Critico, titulo_aplicacion());
        rechaza_nit();
        return;
    }
    // An employee the catalogue lacks is refused before anything on screen changes.
    if (!lee_sujeto_proyectada(nit)) {
        // On Aceptar, the catalogue window opens modally for this NIT; then the list is rebuilt
        // from the catalogue with the NIT kept as its text.
        if (confirma(QStringLiteral("El NIT ingresado no existe, desea agregarlo al catalogo?"), Botones::AceptarCancelar)) {
            abre_asalariado_modal(nit, this);
            activateWindow();
            // The list holds the catalogue as it is now, the employee just added included.
            cuerpo_.lista->clear();
            cuerpo_.lista->setEditText(nit);
            carga_nits();
        }
        // Checked again, so a cancelled question or an employee who was not added is still
        // refused.
        if (!lee_sujeto_proyectada(nit)) {
            avisa(QStringLiteral("El NIT no existe, debe ingresarlo antes al catalogo"), Icono::Exclamacion);
            rechaza_nit();
            return;
        }
    }
    // cambia_llave decides from the entry on screen and from whether this NIT has a stored
    // projection.
    switch (cuerpo_.entrada->cambia_llave(cuerpo_.lista, nit, [this] { return existe_proyectada(cuerpo_.lee()) == 1; })) {
    case EntradaEnPantalla::CambioLlave::Conserva:
        // Conserva returns before the name, the focus or the former employers are touched.
        return;
    case EntradaEnPantalla::CambioLlave::Corrige:
        // The figures typed are another employee's now: computed again before they are saved.
        cuerpo_.grabar->setEnabled(false);
        cuerpo_.eliminar->setEnabled(false);
        cuerpo_.calcular->setEnabled(true);
        break;
    case EntradaEnPantalla::CambioLlave::Carga:
        // For Carga, the amounts are emptied, then the stored projection is loaded, or Calcular is
        // enabled for a new one.
        limpia_montos_proyectada();
        if (existe_proyectada(cuerpo_.lee()) == 1)
            carga_guardada(nit);
        else
            cuerpo_.calcular->setEnabled(true);
        break;
    }
    // For Corrige and Carga: the name and dates are read, the focus moves to box 21 and former
    // employers are loaded when there are any.
    lee_sujeto(nit);
    cuerpo_.enfoca_tras_eleccion(caja(&M::casilla21));
    if (tiene_expatronos(nit))
        carga_expatronos_en_ventana();
}

// The NIT refused: the entry on screen stays, under the employee the list shows again.
void FrmProyectada::rechaza_nit()
{
    cuerpo_.rechaza_nit(caja(&M::Casilla4));
    enfoca(cuerpo_.lista);
}

// ---- Checks on leaving a box

bool FrmProyectada::sale_de_renta()
{
    // Any exit from box 21 turns Grabar off, even one that leaves the box unchanged or empty.
    cuerpo_.grabar->setEnabled(false);
    QLineEdit* c = caja(&M::casilla21);
    if (c->text().isEmpty())
        return true;
    // Text that fails the "C" check, and any amount of 0 or less, is cleared and returns false.
    // For example, -5 or 0 is refused, while 5000 passes and rewrites box 31.
    if (!valida_dato(c->text(), QStringLiteral("C"))) {
        avisa(QStringLiteral("Solo debe ingresar números"), Icono::Informacion);
        c->clear();
        return false;
    }
    if (lee_numero_inicial(c->text()) <= 0) {
        avisa(QStringLiteral("El valor de la Renta Neta no puede ser menor o igual a cero"), Icono::Exclamacion);
        c->clear();
        return false;
    }
    escribe_total();
    return true;
}

// ---- Buttons

void FrmProyectada::calcula()
{
    cuerpo_.grabar->setEnabled(false);
    // Box 43 is set to 0 first because the computation refreshes it only for a nonzero box 31.
    caja(&M::Casilla43)->setText(QStringLiteral("0"));
    // Without box 21 nothing is computed and Grabar stays off.
    if (caja(&M::casilla21)->text().trimmed().isEmpty()) {
        avisa(QStringLiteral("Debe ingresar una renta neta válida"), Icono::Exclamacion);
        return;
    }
    ModeloProyectada m = cuerpo_.lee();
    // When toma returns true, the model it changed is shown back before the total is written.
    if (cuerpo_.expatronos.toma(m))
        cuerpo_.muestra(m);
    escribe_total();
    // Grabar is turned on only for a Completo result.
    cuerpo_.grabar->setEnabled(permite_grabar(recalcula()));
}

bool FrmProyectada::graba()
{
    // admite_grabar runs comprueba_grabar_proyectada and gives no model when the checks fail.
    std::optional<ModeloProyectada> m = cuerpo_.admite_grabar(comprueba_grabar_proyectada);
    if (!m)
        return false;
    // The save goes through graba_comparando with kEstaProyectada; on success the form is cleared
    // and the list reloaded.
    if (!cuerpo_.graba_comparando(kEstaProyectada, [&](Comparacion& c) { return graba_proyectada(*m, c); }))
        return false;
    limpia();
    return true;
}

void FrmProyectada::elimina()
{
    // pregunta_antes_de_buscar puts the question before existe looks for the row; sin_declaracion
    // empties the amounts when there is none.
    const EliminaDeclaracion e{.pregunta = "Desea eliminar la proyectada? al ser eliminada esta declaración \ntambién se eliminará su "
                                           "actualización y definitiva si tuviera",
                               .cancelada = "Usted cancelo la operación",
                               .existe = [this] { return existe_proyectada(cuerpo_.lee()) == 1; },
                               .ya_no_existe = "La proyectada ya no existe",
                               .icono_ya_no_existe = Icono::Informacion,
                               .sin_declaracion =
                                   [this] {
                                       limpia_montos_proyectada();
                                       cuerpo_.eliminar->setEnabled(false);
                                   },
                               .pregunta_antes_de_buscar = true};
    if (!cuerpo_.admite_eliminar(e))
        return;
    // What the window loaded is what the question was about: a change since asks again.
    const ModeloProyectada m = cuerpo_.lee();
    const auto hecha = cuerpo_.elimina_comparada(e, [&](Comparacion& c) { return elimina_proyectada(m, &c); });
    // An empty result returns with nothing more told here.
    if (!hecha)
        return;
    const FallaEliminacion falla = *hecha;
    if (falla == FallaEliminacion::YaNoEstaba) {
        cuerpo_.dice_ya_no_existe(e);
        return;
    }
    // A failed update or final declaration gets its own message, followed by the projection's
    // general failure message.
    if (falla == FallaEliminacion::Actualizada)
        avisa_falla_bd(QStringLiteral("No se pudo eliminar la actualizada"), Icono::Informacion);
    else if (falla == FallaEliminacion::Definitiva)
        avisa_falla_bd(QStringLiteral("No se pudo eliminar la definitiva"), Icono::Informacion);
    if (falla != FallaEliminacion::Ninguna) {
        avisa_falla_bd(QStringLiteral("No se pudo eliminar la proyectada"), Icono::Informacion);
        return;
    }
    // On success the form is cleared and the list reloaded.
    avisa(QStringLiteral("La información fue eliminada con éxito"), Icono::Informacion);
    limpia();
    cuerpo_.eliminar->setEnabled(false);
}
