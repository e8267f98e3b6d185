/*
 * The window for an employee's final declaration. The constructor builds a shared declaration body
 * with this window's extra boxes, wires the checks run on leaving boxes, and connects the buttons.
 * Choosing a NIT goes through `sale_de_nit`/`admite_sujeto` or `elige_de_lista` to `precedencia`,
 * which loads the stored final declaration, else the update, else the projection, and then to
 * `carga_expatronos_y_creditos`, which fills the former employers and box 50. Calcular runs
 * `recalcula` and only then enables Grabar, so an enabled Grabar marks figures computed but not
 * yet saved. Eliminar is enabled only while a stored final declaration is loaded.
 */
#include "withholding/final/ui/FrmDefinitiva.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include "shell/PreguntaOtraCopia.h"
#include "shell/AccesoDatos.h"
#include "shell/Avisos.h"
#include "shell/Busquedas.h"
#include "shell/CatalogoSujetos.h"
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
#include "shell/ui/ValidacionAlSalir.h"
#include "shell/ui/VentanaFija.h"
#include "withholding/comun/ui/CasillasDeclaracion.h"
#include "withholding/comun/ui/PiezasDeclaracion.h"
#include "shell/ui/CabeceraPeriodo.h"
#include "withholding/final/CDefinitiva.h"
#include "withholding/final/CalculoDefinitiva.h"
#include "withholding/final/CasillasDefinitiva.h"
#include "withholding/final/FuentesDefinitiva.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using M = ModeloDefinitiva;
// Object names of the two hidden line edits that hold the period's start and end dates. They are
// created in `crea_filas`, listed as boxes with no model field, and handed to `cuerpo_.abre` as
// its `del`/`al`.
const char* const kDel = "txtDel";
const char* const kAl = "txtAl";

// Caps the text length only for amount and computed-amount boxes, and the cast relies on those
// roles being line edits. Other roles are left as the body built them.
void viste(QWidget* w, Papel p)
{
    if (p == Papel::Monto || p == Papel::MontoCalculado)
        static_cast<QLineEdit*>(w)->setMaxLength(kLargoMontoDefinitiva);
}

const char* const kCaracteres = "El campo contiene caracteres inválidos !#$%&/()=?¡¿¡[]";
// Labels, layout and checks that the shared body applies to this declaration. The same
// invalid-characters message serves all three entries of `caracteres_invalidos`.
const EstiloDeclaracion kEstilo{
    .declaracion = Declaracion::Definitiva,
    .barra = "StatusBar",
    .rotulos = {" Seleccione NIT del sujeto de retención:", " Nombre del Patrono ante quien presenta la declaración:", " Otros patronos",
                "Expatronos"},
    .ancho_lista = 1,
    .nombre = {0},
    .nit = {1},
    .renta = {3},
    .botones_solo_con_imagen = true,
    .viste = viste,
    .espacio_horizontal = 6,
    .espacio_vertical = 3,
    .estiramiento = {3, 2, 1, 2},
    .caracteres_invalidos = {kCaracteres, kCaracteres, kCaracteres},
};

double valor(const QString& texto) { return lee_numero_inicial(texto); }
// Writes only a text that differs, so an unchanged box signals no change.
void pon(QLineEdit* caja, const QString& texto)
{
    if (caja->text() != texto)
        caja->setText(texto);
}

} // namespace

// The extra boxes list the agent's name and NIT, boxes 35 and 48 to 54 with their model fields and
// status hints, and the two date holders, which have no field.
FrmDefinitiva::FrmDefinitiva(QWidget* parent)
    : QWidget(parent),
      cuerpo_(this, kEstilo, kCasillasDefinitiva,
              {{kNombrePatrono, &M::Casilla20},
               {kNitPatrono, &M::Casilla19},
               {"Casilla35", &M::Casilla35, "Ingrese gastos médicos, hospitalarios y de la laboratorio...", "Casilla36", Conversion::Monto},
               {"Casilla48", &M::Casilla48, "Ingrese valor credito por IVA...", "Casilla50", Conversion::Monto},
               {"Casilla49", &M::Casilla49, nullptr, nullptr, Conversion::Monto},
               {"Casilla50", &M::Casilla50, "Ingrese valor otros créditos...", "Calcular", Conversion::Monto},
               {"Casilla51", &M::Casilla51, nullptr, nullptr, Conversion::Monto},
               {"Casilla52", &M::Casilla52, nullptr, "Calcular", Conversion::Monto},
               {"Casilla53", &M::Casilla53, nullptr, nullptr, Conversion::Monto},
               {"Casilla54", &M::Casilla54, nullptr, nullptr, Conversion::Monto},
               {kDel, nullptr},
               {kAl, nullptr}})
{
    setObjectName(QStringLiteral("FrmDefinitiva"));
    setWindowTitle(QStringLiteral("Declaración Definitiva"));
    // The rows must exist before `termina` and before any `caja()` call below, because the
    // tooltips and the tab order look up controls that only `crea_filas` creates.
    crea_filas();
    cuerpo_.termina();
    caja(&M::Casilla48)->setToolTip(QStringLiteral("Según copia de planilla presentada ante DQX"));
    caja(&M::Casilla50)->setToolTip(QStringLiteral("Constancias de retención de otros patronos"));
    // Tab goes through what the user types, top to bottom, then to the buttons.
    cuerpo_.tabula_tecleadas({cuerpo_.calcular, cuerpo_.grabar, cuerpo_.limpiar, cuerpo_.eliminar, cuerpo_.salir});
    cuerpo_.cambio_apaga_grabar();
    vigila_casillas();
    // Handlers are given in the order Calcular, Grabar, Eliminar, Limpiar. The
    // leave-without-saving question consults `computada_sin_grabar`.
    cuerpo_.conecta_botones([this] { calcula(); }, [this] { return graba(); }, [this] { elimina(); }, [this] { limpia(); },
                            {.sin_grabar = [this] { return computada_sin_grabar(); },
                             // Box 52 is asked for before anything else the save needs.
                             .antes_de_grabar = [this] { return !cuerpo_.rechaza(rechaza_sin_retenciones(cuerpo_.lee())); }});
    prepara_ventana_fija(this);
    // `abre` runs last, so the list and the boxes it fills already have every watcher and button
    // connected.
    cuerpo_.abre({.del = kDel, .al = kAl, .carga_nits = [this] { carga_nits(); }, .propia = [this] {
                      // The title says the period, whose boxes this window keeps hidden.
                      setWindowTitle(QStringLiteral("Declaración Definitiva periodo del ") + cuerpo_.periodo.inicio() +
                                     QStringLiteral(" al ") + cuerpo_.periodo.fin());
                      cuerpo_.lista->setFocus(Qt::OtherFocusReason);
                  }});
}

void FrmDefinitiva::crea_filas()
{
    cuerpo_.fila_empleado();
    cuerpo_.filas_patronos();
    // The rows appear in this order. Box 35 and boxes 48 to 54 get their own labels, box 40 and
    // box 50 use shared label kinds, and the rest keep the body's default labels.
    cuerpo_.cifras({una<M>({&M::Casilla31}), una<M>({&M::Casilla32}), una<M>({&M::Casilla33}), una<M>({&M::Casilla34}),
                    una<M>({&M::Casilla35, "Gastos médicos, hospitalarios y de laboratorio (adjuntar comprobantes)"}),
                    una<M>({&M::Casilla36}), una<M>({&M::Casilla37}), una<M>({&M::Casilla38}), una<M>({&M::Casilla39}),
                    una<M>({.campo = &M::Casilla40, .rotulo = Rotulo::RentaImponible}), una<M>({&M::Casilla42}),
                    una<M>({&M::Casilla48, "Menos crédito por IVA"}), una<M>({&M::Casilla49, "Impuesto anual definitivo"}),
                    una<M>({.campo = &M::Casilla50, .rotulo = Rotulo::Impuesto2}), una<M>({&M::Casilla51, "Subtotal"}),
                    una<M>({&M::Casilla52, "Menos retenciones al impuesto practicadas"}), una<M>({&M::Casilla53, "Impuesto a retener"}),
                    una<M>({&M::Casilla54, "Impuesto retenido en exceso"})});
    // The period's dates are kept, not shown: the title says them.
    for (const char* nombre : {kDel, kAl}) {
        // Parented to the body's frame and found by object name, so `cuerpo_.abre` can write the
        // period's dates into them while they stay hidden.
        auto* oculta = new QLineEdit(cuerpo_.marco);
        oculta->setObjectName(QString::fromLatin1(nombre));
        oculta->hide();
    }
}

void FrmDefinitiva::vigila_casillas()
{
    cuerpo_.total_nunca_vacio();
    cuerpo_.al_recalcular([this] { recalcula(); });
    // Leaving the employee list runs the NIT check. A false return from the check refuses the
    // move.
    cuerpo_.vigila(cuerpo_.lista, [this] { return sale_de_nit(); });
    cuerpo_.vigila(&M::casilla21, [this] { return sale_de_renta(); });
    cuerpo_.vigila_nits_y_nombres_otros();
    cuerpo_.vigila_rentas_otros();
    // A blank or all-space NIT typed for a former employer loads nothing. Otherwise the employee's
    // former employers and box 50 are reloaded.
    cuerpo_.vigila_expatronos([this](const QString& nit) {
        if (!nit.trimmed().isEmpty())
            carga_expatronos_y_creditos(nit.trimmed());
    });
    cuerpo_.vigila_montos();
    cuerpo_.vigila(&M::Casilla48, [this] { return sale_de_credito(); });
    cuerpo_.vigila(&M::Casilla50, [this] { return sale_de_otros_creditos(); });
    cuerpo_.vigila(&M::Casilla52, [this] { return cuerpo_.revisa_monto(&M::Casilla52, false); });

    cuerpo_.al_volver_a_la_lista([this] { entra_lista(); }, [this](const QString& nit) { recarga(nit); });
    // Only boxes 21, 33 and 23 react to being entered; each is checked in `entra_casilla` against
    // its own rule.
    for (QString M::*campo : {&M::casilla21, &M::Casilla33, &M::Casilla23})
        AlEntrar::vigila(caja(campo), [this, campo] { entra_casilla(campo); });
    cuerpo_.al_elegir_de_lista([this] { elige_de_lista(); }, [this] { sale_de_nit(); });
}

// The typed text is saved and put back because adding items to the combo box can replace its edit
// text. On a database error the failure is reported and the list keeps what it held.
void FrmDefinitiva::carga_nits()
{
    try {
        const QStringList nits = nits_de_sujetos(*abre_conexion(), "nit_agente = ?", {ctx().estado.nit_agente_actual});
        const QString escrito = cuerpo_.lista->currentText();
        cuerpo_.lista->addItems(nits);
        cuerpo_.lista->setEditText(escrito);
    } catch (const ErrorBD& e) {
        avisa_falla_lista_de_nits(e);
    }
}

QString FrmDefinitiva::texto(QString M::*campo) const { return caja(campo)->text(); }

void FrmDefinitiva::enfoca(QWidget* control) { control->setFocus(Qt::OtherFocusReason); }

// With no NIT chosen nothing is computed and false is returned. A database error leaves the boxes
// unchanged and turns Grabar off.
bool FrmDefinitiva::recalcula()
{
    if (cuerpo_.lista->currentText().trimmed().isEmpty())
        return false;
    ModeloDefinitiva m = cuerpo_.lee();
    ResultadoDefinitiva r;
    try {
        r = calcula_definitiva(m);
    } catch (const ErrorBD& e) {
        // Nothing computed: the boxes stay as the user left them, and cannot be saved so.
        muestra_error_bd(e);
        cuerpo_.grabar->setEnabled(false);
        return false;
    }
    // The computed figures are shown even when the computation rejects them. The user sees the
    // result, but Grabar stays off until a computation passes.
    cuerpo_.muestra(m);
    if (r.rechazo != MotivoRechazo::Ninguno) {
        avisa(mensaje_rechazo(r.rechazo), Icono::Exclamacion);
        cuerpo_.grabar->setEnabled(false);
        return false;
    }
    return true;
}

// An empty window has nothing to delete.
void FrmDefinitiva::vacia_ventana()
{
    cuerpo_.eliminar->setEnabled(false);
    entra_lista();
    enfoca(cuerpo_.lista);
}

// Every return to the employee list starts from an empty window.
void FrmDefinitiva::entra_lista()
{
    // The model is emptied first and then the list is cleared and reloaded, so the employee list
    // reflects the catalogue as it is when the user comes back to it.
    cuerpo_.vacia(limpia_definitiva);
    cuerpo_.lista->clear();
    cuerpo_.lista->setEditText(QString());
    carga_nits();
}

// Arriving at boxes 21, 33 and 23 may show a box: once the focus has settled.
void FrmDefinitiva::entra_casilla(QString M::*campo)
{
    // Queued, so the check runs after the focus change that triggered it has completed.
    QMetaObject::invokeMethod(
        this,
        [this, campo] {
            // A check of the box left before may have taken the focus back meanwhile.
            if (!caja(campo)->hasFocus())
                return;
            if (campo == &M::casilla21) {
                if (cuerpo_.lista->currentText().isEmpty()) {
                    avisa(QStringLiteral("Debe seleccionar un NIT"), Icono::Critico);
                    enfoca(cuerpo_.lista);
                }
            } else if (campo == &M::Casilla33) {
                if (texto(&M::casilla21).trimmed().isEmpty()) {
                    avisa(QStringLiteral("Se debe ingresar una renta neta"), Icono::Informacion);
                    enfoca(&M::casilla21);
                }
                // The computation runs even after the missing-income warning. Errors thrown inside
                // it are caught rather than escaping the queued call.
                atrapa_errores([this] { recalcula(); });
            } else if (texto(&M::casilla21).trimmed().isEmpty()) {  // Casilla23
                enfoca(&M::casilla21);
            }
        },
        Qt::QueuedConnection);
}

// ---- The employee ----

bool FrmDefinitiva::sale_de_nit()
{
    const QString escrito = cuerpo_.lista->currentText();
    // An empty NIT lets the focus leave the list without any check.
    if (escrito.isEmpty())
        return true;
    if (cuerpo_.rechaza_signos(caja(&M::Casilla4)))
        return false;
    if (!valida_nit(escrito.trimmed())) {
        avisa(QStringLiteral("Debe ingresar un NIT válido"), Icono::Informacion);
        cuerpo_.rechaza_nit(caja(&M::Casilla4));
        return false;
    }
    // Accepted once, in the form every statement uses.
    const QString nit = normaliza_nit(escrito);
    cuerpo_.lista->setEditText(nit);
    bool admitido = true;
    // `admitido` stays true unless `admite_sujeto` runs and refuses the employee. In that case
    // `vacia_sujeto` is the branch given for emptying the window.
    cuerpo_.elige_empleado([&] { admitido = admite_sujeto(nit); }, [&] { vacia_sujeto(nit); });
    return admitido;
}

// An employee in the catalogue (offered to be added when not), then what the window starts from.
bool FrmDefinitiva::admite_sujeto(const QString& nit)
{
    if (!sujeto_en_catalogo(nit)) {
        if (confirma(QStringLiteral("El NIT ingresado no existe, desea agregarlo al catalogo?"), Botones::AceptarCancelar)) {
            abre_asalariado_modal(nit, this);
            // The list holds the catalogue as it is now, the employee just added included.
            cuerpo_.lista->clear();
            cuerpo_.lista->setEditText(nit);
            carga_nits();
        }
        // Checked again after the offer, which covers a cancelled question and a catalogue window
        // closed without adding the employee.
        if (!sujeto_en_catalogo(nit)) {
            avisa(QStringLiteral("El NIT no existe, debe ingresarlo antes al catalogo"), Icono::Exclamacion);
            cuerpo_.rechaza_nit(caja(&M::Casilla4));
            return false;
        }
    }
    // Conserva keeps the window as it is. Carga clears the figures and loads the employee's
    // declaration. Any other outcome keeps the typed figures for the new employee.
    const EntradaEnPantalla::CambioLlave cambio = cuerpo_.entrada->cambia_llave(cuerpo_.lista, nit, [&] { return hay_declaracion(nit); });
    if (cambio == EntradaEnPantalla::CambioLlave::Conserva)
        return true;
    const bool carga = cambio == EntradaEnPantalla::CambioLlave::Carga;
    // The employee's name and dates, read now.
    lee_entradas_definitiva(nit);
    const QString nombre = busca_nombre_sujeto(nit);
    cuerpo_.cambia([&](ModeloDefinitiva& m) {
        m.Casilla4 = nombre;
        if (carga)
            limpia_casillas_definitiva(m);
    });
    cuerpo_.enfoca_tras_eleccion(caja(&M::casilla21));
    if (carga) {
        precedencia(nit);
    } else {
        // The figures typed are another employee's now: computed again before they are saved.
        cuerpo_.grabar->setEnabled(false);
        cuerpo_.eliminar->setEnabled(false);
    }
    carga_expatronos_y_creditos(nit);
    return true;
}

// The same three sources, in the same order, that `precedencia` tries.
bool FrmDefinitiva::hay_declaracion(const QString& nit) const
{
    return existe_definitiva(nit) || tiene_actualizada(nit) || hay_proyectada_definitiva(nit);
}

void FrmDefinitiva::elige_de_lista()
{
    const QString nit = cuerpo_.lista->currentText().trimmed();
    if (nit.isEmpty())
        return;
    cuerpo_.entrada->cargada(nit, std::nullopt);
    cuerpo_.elige_empleado(
        [&] {
            // The declaration is loaded before the former employers, so the box 50 sum from
            // `carga_expatronos_y_creditos` wins over any box 50 the loaded source set.
            precedencia(nit);
            carga_expatronos_y_creditos(nit);
            if (sujeto_en_catalogo(nit))
                pon(caja(&M::Casilla4), busca_nombre_sujeto(nit));
        },
        [&] { vacia_sujeto(nit); });
}

// Everything but the NIT the user chose, which stays to try again.
void FrmDefinitiva::vacia_sujeto(const QString& nit)
{
    // Box 3 is set back to the chosen NIT after the model is emptied, so the NIT survives the
    // clear.
    cuerpo_.cambia([&](ModeloDefinitiva& m) {
        limpia_definitiva(m);
        m.Casilla3 = nit;
    });
}

// After No to the question on coming back to the list: what the employee's declaration is
// loaded from, shown again, the list keeping the focus.
void FrmDefinitiva::recarga(const QString& nit)
{
    // With no NIT to reload, the window returns to an empty list.
    if (nit.isEmpty()) {
        entra_lista();
        return;
    }
    cuerpo_.lista->setEditText(nit);
    cuerpo_.grabar->setEnabled(false);
    cuerpo_.elige_empleado(
        [&] {
            cuerpo_.cambia(limpia_casillas_definitiva);
            // The loaded figures are not followed by a move to Calcular, so the list keeps the
            // focus.
            precedencia(nit, false);
            carga_expatronos_y_creditos(nit);
        },
        [&] { vacia_sujeto(nit); });
}

void FrmDefinitiva::precedencia(const QString& nit, bool enfoca_calcular)
{
    // The fingerprint of the employee's stored final declaration is taken whichever source is
    // loaded, even when none is found.
    cuerpo_.entrada->toma_huella(huella_definitiva(nit));
    ModeloDefinitiva m = cuerpo_.lee();
    // The stored final declaration takes precedence over the update, and the update over the
    // projection. Only the stored final declaration makes Eliminar available.
    if (existe_definitiva(nit)) {
        limpia_casillas_definitiva(m);
        carga_definitiva(nit, m);
        cuerpo_.eliminar->setEnabled(true);
    } else if (tiene_actualizada(nit)) {
        limpia_casillas_definitiva(m);
        carga_desde_actualizada(nit, m);
        cuerpo_.eliminar->setEnabled(false);
    } else if (hay_proyectada_definitiva(nit)) {
        limpia_casillas_definitiva(m);
        carga_desde_proyectada_definitiva(nit, m);
        cuerpo_.eliminar->setEnabled(false);
    } else {
        // With no source found, box 52 is opened for typing and the model, the boxes and Grabar
        // are left as they are.
        caja(&M::Casilla52)->setEnabled(true);
        return;
    }
    cuerpo_.muestra(m);
    // Figures that were just loaded must go through Calcular before Grabar comes back on.
    cuerpo_.grabar->setEnabled(false);
    if (enfoca_calcular)
        cuerpo_.enfoca_tras_eleccion(cuerpo_.calcular);
}

void FrmDefinitiva::carga_expatronos_y_creditos(const QString& nit)
{
    // Read before the fill: a change meanwhile makes the next Calcular fill box 50 again.
    cuerpo_.expatronos.cargadas(nit);
    // Without former employers, the former-employer rows and box 50 keep what they held.
    if (!tiene_expatronos(nit))
        return;
    ModeloDefinitiva m = cuerpo_.lee();
    carga_expatronos_definitiva(m);
    // Box 50 is overwritten with the catalogue's sum of the former employers' withholding,
    // replacing anything typed there.
    m.Casilla50 = texto_simple(suma_retencion_expatronos_definitiva(nit));
    cuerpo_.muestra(m);
}

// ---- Checks on leaving a box ----

bool FrmDefinitiva::sale_de_renta()
{
    const QString r = texto(&M::casilla21);
    if (r.isEmpty())
        return true;
    if (!valida_dato(r, QStringLiteral("C"))) {
        avisa(QStringLiteral("Solo debe ingresar números"), Icono::Informacion);
        return false;
    }
    // A value of "0" or "-5" is refused and the box is emptied, so the user has to enter the
    // income again.
    if (valor(r) <= 0) {
        avisa(QStringLiteral("El valor de la Renta Neta no puede ser menor o igual a cero"), Icono::Exclamacion);
        pon(caja(&M::casilla21), QString());
        return false;
    }
    recalcula();
    return true;
}

bool FrmDefinitiva::sale_de_credito()
{
    if (texto(&M::Casilla48).isEmpty())
        return true;
    // The check reads the whole model, because the limit depends on the net income as well as on
    // box 48. A refused value is cleared.
    if (excede_credito_iva(cuerpo_.lee())) {
        avisa(QStringLiteral("El valor de la planilla no puede exceder la tarifa\nvigente del IVA sobre la Renta Neta"), Icono::Informacion);
        pon(caja(&M::Casilla48), QString());
        return false;
    }
    return cuerpo_.revisa_monto(&M::Casilla48);
}

bool FrmDefinitiva::sale_de_otros_creditos()
{
    const QString c = texto(&M::Casilla50);
    if (c.isEmpty())
        return true;
    // An empty string from the table's check means the box's text is accepted.
    if (const QString mal = cuerpo_.tabla().rechazo(caja(&M::Casilla50)); !mal.isEmpty()) {
        avisa(mal, Icono::Informacion);
        return false;
    }
    const QString nit = cuerpo_.lista->currentText().trimmed();
    // Compared with the catalogue's sum only when the employee has former employers. With no NIT,
    // or none on file, any well-formed amount passes.
    if (!nit.isEmpty() && tiene_expatronos(nit)) {
        if (const RechazoGrabar bajo = compara_otros_creditos(c, suma_retencion_expatronos_definitiva(nit)); bajo.rechaza()) {
            avisa(bajo.texto, bajo.icono);
            return false;
        }
    }
    recalcula();
    return true;
}

// ---- Buttons ----

void FrmDefinitiva::calcula()
{
    // Grabar goes off first, so each early return below leaves it off. Only a successful
    // `recalcula` turns it back on.
    cuerpo_.grabar->setEnabled(false);
    if (texto(&M::casilla21).isEmpty()) {
        avisa(QStringLiteral("Debe Ingresar una renta neta"), Icono::Critico);
        enfoca(&M::casilla21);
        return;
    }
    if (cuerpo_.lista->currentText().isEmpty()) {
        avisa(QStringLiteral("Debe seleccionar un NIT"), Icono::Critico);
        enfoca(cuerpo_.lista);
        return;
    }
    // Former employers changed since the window last took them (in any column) come in with
    // their withholding (box 50), as when the employee is chosen; the last one deleted leaves
    // the rows empty and the catalogue's sum of none, 0.
    ModeloDefinitiva m = cuerpo_.lee();
    // `toma` reports whether the former-employer rows changed since last taken. Only then is box
    // 50 replaced by the fresh sum, which is 0 when none remain.
    if (cuerpo_.expatronos.toma(m)) {
        m.Casilla50 = texto_simple(suma_retencion_expatronos_definitiva(m.Casilla3.trimmed()));
        cuerpo_.muestra(m);
    }
    if (recalcula())
        cuerpo_.grabar->setEnabled(true);
}

bool FrmDefinitiva::graba()
{
    // An empty result means the save checks refused and have already told the user why.
    std::optional<ModeloDefinitiva> m = cuerpo_.admite_grabar(comprueba_grabar);
    // Other credits never below what the catalogue's former employers withheld.
    if (!m || cuerpo_.rechaza(rechaza_otros_creditos(*m)))
        return false;
    // The save empties the model once it stored the declaration or the user, at Grabar, chose not
    // to replace the stored one; anything else keeps the boxes as they are.
    if (!cuerpo_.graba_comparando(kEstaDefinitiva, [&](Comparacion& c) { return graba_definitiva(*m, c); }))
        return false;
    // The model the save emptied is shown first, and then the window returns to the empty list.
    cuerpo_.muestra(*m);
    vacia_ventana();
    return true;
}

void FrmDefinitiva::elimina()
{
    const QString nit = cuerpo_.lista->currentText().trimmed();
    const EliminaDeclaracion e{.nit = nit,
                               .pregunta = "Esta seguro de eliminar esta información",
                               .cancelada = "Usted canceló la operación",
                               .existe = [&] { return existe_definitiva(nit); },
                               .ya_no_existe = "La información que desea eliminar fue modificada por otro usuario",
                               .sin_declaracion = [this] { vacia_ventana(); }};
    if (!cuerpo_.admite_eliminar(e))
        return;
    // What the window loaded is what the question was about: a change since asks again.
    const auto hecha = cuerpo_.elimina_comparada(e, [&](Comparacion& c) { return elimina_definitiva(nit, &c); });
    if (!hecha)
        return;
    // 1 means deleted, 2 means the declaration no longer exists, and any other value is reported
    // as a database failure. Every case except 2 ends in an empty window.
    const int r = *hecha;
    if (r == 2) {
        cuerpo_.dice_ya_no_existe(e);
        return;
    }
    if (r == 1)
        avisa(QStringLiteral("La información fue eliminada con éxito"), Icono::Informacion);
    else
        avisa_falla_bd(QStringLiteral("Ocurrio algún error al eliminar la información"), Icono::Critico);
    limpia();
}

void FrmDefinitiva::limpia()
{
    vacia_ventana();
    // Eliminar is left off after the window is emptied.
    cuerpo_.eliminar->setEnabled(false);
}

// Computed and not saved since: leaving the window asks, typed figures or not.
bool FrmDefinitiva::computada_sin_grabar() const { return valor(texto(&M::casilla21)) > 0 && cuerpo_.grabar->isEnabled(); }
