/*
 * Builds the shared body of a declaration window: a grid frame with the employee row, the agent's
 * row, three other employers' and three former employers' rows, then the buttons and status bar,
 * laid out as an EstiloDeclaracion says. Rows come first: crea_caja collects the typed boxes in
 * tecleadas_, and crea_botones hands them, with the list as key, to EntradaEnPantalla. After that,
 * conecta_botones wires the buttons through ValidacionAlSalir, and out-of-order calls throw
 * std::logic_error through falla_orden. While elige_empleado runs a choice, eligiendo_ makes
 * atrapa store the first ErrorBD in falla_ instead of reporting it. The revisa_* methods check the
 * other employers' rows as they are left.
 */
#include "withholding/comun/ui/PiezasCuerpo.h"
#include "platform/ErrorBD.h"
#include "shell/Avisos.h"
#include "shell/ModoPeriodo.h"
#include "shell/Numeros.h"
#include "shell/Validaciones.h"
#include "shell/ui/CajaMonto.h"
#include "shell/ui/CajaNombre.h"
#include "shell/ui/CabeceraPeriodo.h"
#include "shell/ui/CajaNombreEditable.h"
#include "shell/ui/ControlesVentana.h"
#include "shell/ui/MapaEnter.h"
#include "shell/ui/PistasEstado.h"
#include "shell/ui/ValidacionAlSalir.h"
#include "withholding/comun/ConstantesDeclaracion.h"
#include "withholding/comun/RechazosDeclaracion.h"
#include "withholding/comun/ui/ClicDelUsuario.h"
#include "withholding/comun/ui/PiezasDeclaracion.h"
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <algorithm>
#include <stdexcept>

using D = ModeloDeclaracion;

// Each row's three boxes are named by members of ModeloDeclaracion and turned into object names by
// the NombreDe given to crea_filas_patronos.
const std::array<FilaPatrono, 3> kFilasOtros{{{&D::Casilla23, &D::Casilla22, &D::casilla24},
                                              {&D::Casilla26, &D::Casilla25, &D::casilla27},
                                              {&D::Casilla29, &D::Casilla28, &D::casilla30}}};
const std::array<FilaPatrono, 3> kFilasExpatronos{{{&D::txt_nomex1, &D::txt_nitex1, &D::txt_renex1},
                                                   {&D::txt_nomex2, &D::txt_nitex2, &D::txt_renex2},
                                                   {&D::txt_nomex3, &D::txt_nitex3, &D::txt_renex3}}};
// The agent's boxes take these fixed object names, not names from the model.
const char* const kNombrePatrono = "Casilla20";
const char* const kNitPatrono = "Casilla19";

// Spacing and column settings are only applied where the style asks, so a default style leaves the
// grid as Qt and the style lay it out.
PiezasCuerpo::PiezasCuerpo(QWidget* ventana_, const EstiloDeclaracion& estilo_)
    : ventana(ventana_), estilo(estilo_), marco(crea_marco(ventana_, QStringLiteral("Marco"), QString())),
      rejilla(new QGridLayout(marco)), validacion(new ValidacionAlSalir(ventana_)), enter(new MapaEnter(ventana_)),
      entrada(new EntradaEnPantalla(ventana_, *validacion)), clic_(new ClicDelUsuario(ventana_))
{
    if (estilo.espacio_horizontal >= 0)
        rejilla->setHorizontalSpacing(estilo.espacio_horizontal);
    if (estilo.espacio_vertical >= 0)
        rejilla->setVerticalSpacing(estilo.espacio_vertical);
    // Six columns, one per entry of estiramiento and ancho_minimo; a zero entry is skipped rather
    // than set.
    for (int c = 0; c < 6; ++c) {
        if (const int e = estilo.estiramiento[static_cast<size_t>(c)])
            rejilla->setColumnStretch(c, e);
        if (const int m = estilo.ancho_minimo[static_cast<size_t>(c)])
            rejilla->setColumnMinimumWidth(c, m);
    }
}

// An empty name leaves objectName unset; the style's rotula, when given, dresses every caption
// made here.
QLabel* PiezasCuerpo::rotulo(const QString& texto, const QString& nombre)
{
    auto* l = new QLabel(texto, marco);
    if (!nombre.isEmpty())
        l->setObjectName(nombre);
    if (estilo.rotula)
        estilo.rotula(l);
    return l;
}

// The role picks the box class, alignment, read-only state and calculated look. Only Monto and
// Nombre boxes join tecleadas_, the boxes whose content counts as typed; NIT boxes are added by
// the caller where they count.
QLineEdit* PiezasCuerpo::crea_caja(const char* nombre, Papel papel)
{
    const bool monto = papel == Papel::Monto || papel == Papel::MontoCalculado;
    // Every name reads from its start, however long: the ones the program fills in (the
    // employee's, the agent's, a former employer's) and the other employers' the user types.
    const bool nombre_dado = papel == Papel::Empleado || papel == Papel::NombrePatrono || papel == Papel::Calculada;
    QLineEdit* c = nullptr;
    if (monto)
        c = new CajaMonto(marco);
    else if (nombre_dado)
        c = new CajaNombre(marco);
    else if (papel == Papel::Nombre)
        c = new CajaNombreEditable(marco);
    else
        c = new QLineEdit(marco);
    c->setObjectName(QString::fromLatin1(nombre));
    if (monto)
        c->setAlignment(Qt::AlignRight);
    // Period, employee and agent boxes are filled by the program, so the user cannot edit them.
    c->setReadOnly(papel == Papel::Periodo || papel == Papel::Empleado || papel == Papel::NombrePatrono || papel == Papel::NitPatrono);
    if (papel == Papel::Calculada || papel == Papel::MontoCalculado)
        casilla_calculada(c);
    if (papel == Papel::Monto || papel == Papel::Nombre)
        tecleadas_.push_back(c);
    if (estilo.viste)
        estilo.viste(c, papel);
    return c;
}

// The list spans ancho_lista columns from column 1, and the employee's name fills the rest up to
// the income column's last one.
void PiezasCuerpo::crea_fila_empleado(const NombreDe& nombre)
{
    rejilla->addWidget(rotulo(QString::fromUtf8(estilo.rotulos[0])), fila, 0);
    lista = crea_lista(marco, QStringLiteral("Casilla3"), true);
    // Forgetting the failed NIT on any edit lets elige_empleado show a database error again for
    // the next NIT that fails.
    QObject::connect(lista, &QComboBox::editTextChanged, ventana, [this] { nit_fallido_.clear(); });
    if (estilo.viste)
        estilo.viste(lista, Papel::Lista);
    rejilla->addWidget(lista, fila, 1, 1, estilo.ancho_lista);
    // Example: income at column 4 with width 2 and ancho_lista 2 gives resto = 4+2-1-2 = 3, so the
    // name spans columns 3 to 5, ending under the income's last column.
    const int resto = estilo.renta.columna + estilo.renta.ancho - 1 - estilo.ancho_lista;
    rejilla->addWidget(crea_caja(nombre(&D::Casilla4), Papel::Empleado), fila++, 1 + estilo.ancho_lista, 1, resto);
}

// Each block is a caption row followed by box rows, all in the name, NIT and income columns of the
// style. The agent's boxes are kept in members so that abre_con can fill them in the header.
void PiezasCuerpo::crea_filas_patronos(const NombreDe& nombre)
{
    const Celda n = estilo.nombre, t = estilo.nit, r = estilo.renta;
    auto encabezado = [&](const char* titulo, const QString& renta) {
        rejilla->addWidget(rotulo(QString::fromUtf8(titulo)), fila, n.columna, 1, n.ancho);
        rejilla->addWidget(rotulo(QStringLiteral("NIT")), fila, t.columna, 1, t.ancho);
        rejilla->addWidget(rotulo(renta), fila++, r.columna, 1, r.ancho);
    };
    auto linea = [&](QLineEdit* a, QLineEdit* b, QLineEdit* c) {
        rejilla->addWidget(a, fila, n.columna, 1, n.ancho);
        rejilla->addWidget(b, fila, t.columna, 1, t.ancho);
        rejilla->addWidget(c, fila++, r.columna, 1, r.ancho);
    };
    // The agent's income is the only one whose caption carries an asterisk.
    encabezado(estilo.rotulos[1], QStringLiteral("RENTA NETA*"));
    nombre_patrono = crea_caja(kNombrePatrono, Papel::NombrePatrono);
    nit_patrono = crea_caja(kNitPatrono, Papel::NitPatrono);
    linea(nombre_patrono, nit_patrono, crea_caja(nombre(&D::casilla21), Papel::Monto));
    encabezado(estilo.rotulos[2], QStringLiteral("RENTA NETA"));
    for (const FilaPatrono& f : kFilasOtros) {
        QLineEdit* nombre_otro = crea_caja(nombre(f.nombre), Papel::Nombre);
        QLineEdit* nit_otro = crea_caja(nombre(f.nit), Papel::Nit);
        // An other employer's NIT is saved with the declaration; a former employer's is not
        // (the catalogue keeps it), so only the first is a figure the user would lose.
        tecleadas_.push_back(nit_otro);
        linea(nombre_otro, nit_otro, crea_caja(nombre(f.renta), Papel::Monto));
    }
    encabezado(estilo.rotulos[3], QStringLiteral("RENTA NETA"));
    // Former employers' names and incomes are filled by the program, and their NIT boxes never
    // join tecleadas_.
    for (const FilaPatrono& f : kFilasExpatronos)
        linea(crea_caja(nombre(f.nombre), Papel::Calculada), crea_caja(nombre(f.nit), Papel::Nit),
              crea_caja(nombre(f.renta), Papel::MontoCalculado));
}

// Must follow the row builders: tecleadas_ and lista are handed to the entry here, so boxes made
// later would not count as typed.
void PiezasCuerpo::crea_botones()
{
    QGroupBox* botones = crea_marco(ventana, QStringLiteral("Botones"), QString());
    grabar = crea_boton_grabar(botones, QStringLiteral("Grabar"));
    limpiar = crea_boton_limpiar(botones, QStringLiteral("Limpiar"));
    calcular = crea_boton(botones, QStringLiteral("Calcular"), QStringLiteral("Calcular"), QStringLiteral("Calcular..."),
                          QStyle::SP_BrowserReload);
    eliminar = crea_boton(botones, QStringLiteral("Eliminar"), QStringLiteral("Eliminar"), QStringLiteral("Eliminar..."),
                          QStyle::SP_TrashIcon);
    salir = crea_boton_salir(botones, QStringLiteral("Command4"));
    // With captions emptied, the buttons show only their images.
    if (estilo.botones_solo_con_imagen)
        for (QPushButton* b : {grabar, limpiar, calcular, eliminar, salir})
            b->setText(QString());
    alinea_botones(botones, {grabar, limpiar, calcular, eliminar, salir});
    pistas = new PistasEstado(ventana, QString::fromLatin1(estilo.barra));
    pistas->limpia_sobre(marco);
    apila(ventana, {marco, botones, pistas->barra()});
    // The employee's NIT is the entry's key; typed alone it is nothing to save.
    entrada->recibe({.casillas = tecleadas_, .llave = lista, .llave_cuenta_al_salir = false});
}

// Requires termina() to have run. Calcular, Eliminar and Limpiar run only once the pending leave
// checks pass; Grabar is wired together with Calcular, and the boolean result of graba is dropped
// there.
void PiezasCuerpo::conecta_botones(std::function<void()> calcula, std::function<bool()> graba, std::function<void()> elimina,
                                   std::function<void()> limpia, ReglasSalida reglas)
{
    exige_terminado("conecta_botones()");
    validacion->comprueba_y_ejecuta(calcular, std::move(calcula));
    conecta_grabar(*validacion, grabar, calcular, [graba] { graba(); });
    validacion->comprueba_y_ejecuta(eliminar, std::move(elimina));
    validacion->comprueba_y_ejecuta(limpiar, std::move(limpia));
    // Yes to the leaving question saves only what Calcular has computed: with a computation
    // pending (Grabar off) nothing is saved, and the user is sent to Calcular.
    reglas.antes_de_grabar = [this, propia = std::move(reglas.antes_de_grabar)] {
        if (propia && !propia())
            return false;
        if (grabar->isEnabled())
            return true;
        avisa(mensaje_calcular_pendiente(), Icono::Exclamacion);
        calcular->setFocus(Qt::OtherFocusReason);
        return false;
    };
    // Saved at the user's Yes to a question, a No to replacing the stored declaration keeps the
    // window with what was typed (see tras_grabar).
    auto graba_al_preguntar = [this, graba = std::move(graba)] {
        grabando_al_preguntar_ = true;
        const auto fin = qScopeGuard([this] { grabando_al_preguntar_ = false; });
        return graba();
    };
    entrada->conecta(salir, std::move(graba_al_preguntar), std::move(reglas));
}

// Example: NoModifica after a Grabar click gives whatever vacia_tras_grabar says, but after a Yes
// at the leaving question it gives false, so what was typed stays.
bool PiezasCuerpo::tras_grabar(ResultadoGrabacion r)
{
    return vacia_tras_grabar(r) && !(r == ResultadoGrabacion::NoModifica && grabando_al_preguntar_);
}

// Returns true when the choice loaded without a database error. Only the first ErrorBD thrown by
// carga or by atrapa during the choice is kept.
bool PiezasCuerpo::elige_empleado(const std::function<void()>& carga, const std::function<void()>& vacia)
{
    eligiendo_ = true;
    falla_.reset();
    entrada->elige([&] {
        try {
            carga();
        } catch (const ErrorBD& e) {
            if (!falla_)
                falla_ = e;
        }
    });
    eligiendo_ = false;
    if (!falla_) {
        nit_fallido_.clear();
        return true;
    }
    // Copied before the reset because falla_ is shared with atrapa and must be empty for the next
    // choice.
    const ErrorBD falla = *falla_;
    falla_.reset();
    // The same failing NIT is reported once: a second failure with unchanged list text is silent.
    if (lista->currentText() != nit_fallido_)
        muestra_error_bd(falla);
    nit_fallido_ = lista->currentText();
    // Grabar goes off so nothing is saved under the NIT that failed.
    grabar->setEnabled(false);
    // The choice failed before it loaded anything: what was typed stays, under its own key.
    entrada->rechaza_llave(lista, [&] {
        vaciando_tras_falla_ = true;
        vacia();
        vaciando_tras_falla_ = false;
    });
    return false;
}

// Throws std::logic_error when called before the list exists.
void PiezasCuerpo::al_volver_a_la_lista(std::function<void()> empieza, std::function<void(const QString&)> recarga)
{
    if (!lista)
        falla_orden("al_volver_a_la_lista()", "called before fila_empleado(), which makes the list");
    entrada->al_volver(lista, std::move(empieza), std::move(recarga));
}

// Puts the entry's key back into the list and selects it. With no key the name box is emptied too.
// Returns whether a key remained.
bool PiezasCuerpo::rechaza_nit(QLineEdit* nombre)
{
    // Typed or only loaded, the entry stays: not as EntradaEnPantalla::rechaza_llave, which keeps
    // only what was typed.
    const QString llave = entrada->llave();
    lista->setEditText(llave);
    lista->lineEdit()->selectAll();
    if (llave.isEmpty())
        nombre->clear();
    return !llave.isEmpty();
}

// Returns true when the trimmed NIT in the list holds invalid characters and was refused; false
// leaves the list untouched.
bool PiezasCuerpo::rechaza_signos(QLineEdit* nombre)
{
    if (!tiene_caracteres_invalidos(lista->currentText().trimmed()))
        return false;
    avisa(mensaje_nit_con_signos(), Icono::Exclamacion);
    rechaza_nit(nombre);
    lista->setFocus(Qt::OtherFocusReason);
    return true;
}

// Moves the focus to caja after a choice unless the user has clicked somewhere outside the list
// meanwhile.
void PiezasCuerpo::enfoca_tras_eleccion(QWidget* caja)
{
    // The check of the list runs once the focus has left it, and a choice may load meanwhile: a
    // box the user clicked into by then is where the user went.
    QWidget* foco = QApplication::focusWidget();
    if (clic_->foco_puesto_por_el_usuario() && foco != lista && !lista->isAncestorOf(foco))
        return;
    caja->setFocus(Qt::OtherFocusReason);
}

// Throws when the list is not made yet. On activation, toma runs when given and elige otherwise,
// with elige passed too; errors are reported by atrapa_errores.
void PiezasCuerpo::al_elegir_de_lista(std::function<void()> elige, std::function<void()> toma)
{
    if (!lista)
        falla_orden("al_elegir_de_lista()", "called before fila_empleado(), which makes the list");
    QObject::connect(lista, &QComboBox::activated, ventana, [this, elige = std::move(elige), toma = std::move(toma)] {
        atrapa_errores([&] { entrada->elegida(toma ? toma : elige, elige); });
    });
}

// Outside a choice errors are reported at once. Inside one, only ErrorBD is caught, the first kept
// for elige_empleado; other exceptions propagate.
void PiezasCuerpo::atrapa(const std::function<void()>& trabajo)
{
    if (!eligiendo_) {
        atrapa_errores(trabajo);
        return;
    }
    try {
        trabajo();
    } catch (const ErrorBD& e) {
        if (!falla_)
            falla_ = e;
    }
}

// Adds a control to the typed figures; allowed only before termina(), since crea_botones hands the
// list over.
void PiezasCuerpo::cuenta_como_cifra(QWidget* control)
{
    exige_sin_terminar("cuenta_como_cifra()");
    tecleadas_.push_back(control);
}

// vigilados_ keeps each control once, so apaga_grabar_al_salir can tell whether a check exists.
void PiezasCuerpo::vigila_control(QWidget* control, std::function<bool()> comprobacion)
{
    if (std::find(vigilados_.begin(), vigilados_.end(), control) == vigilados_.end())
        vigilados_.push_back(control);
    // Whether leaving turns Grabar off is looked up as the control is left, so the two may be
    // asked for in either order.
    validacion->vigila(control, [this, control, comprobacion = std::move(comprobacion)] {
        // Looked up at leave time, so apaga_grabar_al_salir may come before or after this call.
        if (std::find(apagan_al_salir_.begin(), apagan_al_salir_.end(), control) != apagan_al_salir_.end())
            grabar->setEnabled(false);
        return comprobacion();
    });
}

// A control without its own check gets one that always passes, so leaving it still turns Grabar
// off.
void PiezasCuerpo::apaga_grabar_al_salir(QWidget* control)
{
    apagan_al_salir_.push_back(control);
    // A control without a check of its own is left through one that does only this.
    if (std::find(vigilados_.begin(), vigilados_.end(), control) == vigilados_.end())
        vigila_control(control, [] { return true; });
}

// Always throws; the message names the window by objectName, the call and what it needs.
void PiezasCuerpo::falla_orden(const char* llamada, const char* requisito) const
{
    throw std::logic_error(QStringLiteral("CuerpoDeclaracion (window \"%1\"): %2 %3")
                               .arg(ventana->objectName(), QString::fromLatin1(llamada), QString::fromLatin1(requisito))
                               .toStdString());
}

void PiezasCuerpo::exige_terminado(const char* llamada) const
{
    if (!terminado())
        falla_orden(llamada, "called before termina(), which makes the buttons and the table of boxes it needs");
}

void PiezasCuerpo::exige_sin_terminar(const char* llamada) const
{
    if (terminado())
        falla_orden(llamada, "called after termina(): the rows are laid, and termina() called once, before the rest");
}

// Eliminar starts off and the deduction text is set before the period check. If admite_periodo
// refuses the annual period, the header and the window's own opening step are skipped; errors are
// reported by atrapa_errores.
void PiezasCuerpo::abre_con(QLineEdit* deduccion, QLineEdit* del, QLineEdit* al, const AperturaDeclaracion& a)
{
    atrapa_errores([&] {
        eliminar->setEnabled(false);
        deduccion->setText(texto_deduccion_personal());
        periodo = PeriodoDeVentana::actual();
        if (!admite_periodo(periodo_anual_elegido(), AvisoPeriodo::Anual, {marco, grabar, limpiar, calcular}))
            return;
        muestra_cabecera_declaracion(periodo, {del, al, nit_patrono, nombre_patrono}, a.carga_nits);
        if (a.propia)
            a.propia();
    });
}

// Refuses when the period is no longer current, or when a NIT box is given and empty. The order of
// the question and the lookup follows pregunta_antes_de_buscar, and short-circuiting means a
// Cancel skips the lookup, or a missing declaration skips the question.
bool PiezasCuerpo::admite_eliminar(const EliminaDeclaracion& e)
{
    if (!periodo.comprueba_vigente())
        return false;
    if (e.nit && e.nit->isEmpty()) {
        avisa(QStringLiteral("Debe seleccionar un NIT"), Icono::Critico);
        lista->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (e.pregunta_antes_de_buscar)
        return confirma_eliminar(e) && sigue_guardada(e);
    return sigue_guardada(e) && confirma_eliminar(e);
}

bool PiezasCuerpo::confirma_eliminar(const EliminaDeclaracion& e)
{
    // Cancel is answered with the declaration's cancelled message.
    if (confirma(QString::fromUtf8(e.pregunta), Botones::AceptarCancelar))
        return true;
    dice_cancelada(e);
    return false;
}

void PiezasCuerpo::dice_cancelada(const EliminaDeclaracion& e) { avisa(QString::fromUtf8(e.cancelada), Icono::Informacion); }

bool PiezasCuerpo::sigue_guardada(const EliminaDeclaracion& e)
{
    if (e.existe())
        return true;
    dice_ya_no_existe(e);
    return false;
}

// The message's icon and the follow-up step, when given, come from the declaration.
void PiezasCuerpo::dice_ya_no_existe(const EliminaDeclaracion& e)
{
    avisa(QString::fromUtf8(e.ya_no_existe), e.icono_ya_no_existe);
    if (e.sin_declaracion)
        e.sin_declaracion();
}

// An empty NIT passes; an invalid one is told and cleared, leaving the box empty.
bool PiezasCuerpo::revisa_nit_otro(QLineEdit* nit)
{
    if (nit->text().isEmpty() || valida_nit(nit->text()))
        return true;
    avisa(QStringLiteral("El NIT  es inválido"), Icono::Exclamacion);
    nit->clear();
    return false;
}

// fila picks the row's message, so it must be 0, 1 or 2.
bool PiezasCuerpo::revisa_nombre_otro(QLineEdit* nombre, int fila)
{
    if (nombre->text().isEmpty() || !tiene_caracteres_invalidos(nombre->text()))
        return true;
    avisa(QString::fromUtf8(estilo.caracteres_invalidos[static_cast<size_t>(fila)]), Icono::Exclamacion);
    nombre->clear();
    return false;
}

// An empty income passes. rechazo is non-empty when the amount is not a number. The limit and the
// number check run in the order the row gives, and the first refusal stops the other. Example:
// income 5000 against own 4000 with limit first is told, cleared, and the number check never runs.
bool PiezasCuerpo::revisa_renta_otro(const RevisionRentaOtro& r, const CajasRentaOtro& c, const QString& rechazo,
                                     const std::function<void()>& tras_aceptar)
{
    if (c.renta->text().isEmpty())
        return true;
    auto bajo_el_limite = [&] {
        if (lee_numero_inicial(c.renta->text()) <= lee_numero_inicial(c.renta_propia->text()))
            return true;
        avisa(QStringLiteral("Esta Renta no puede ser mayor a la reportada por el declarante\nRefierase al Artículo 33 del Reglamento del ISR"),
              Icono::Informacion);
        c.renta->clear();
        return false;
    };
    auto es_numero = [&] {
        if (rechazo.isEmpty())
            return true;
        avisa(r.no_es_numero ? QString::fromUtf8(r.no_es_numero) : rechazo, Icono::Informacion);
        // Example: "1234" selects "123", leaving the last digit outside the selection.
        if (r.selecciona_sin_ultima_cifra)
            c.renta->setSelection(0, c.renta->text().size() - 1);
        return false;
    };
    // The result reflects only these two checks; tras_aceptar also needs the employer and income
    // check to let it through.
    const bool admitida = r.numero_antes_que_limite ? es_numero() && bajo_el_limite() : bajo_el_limite() && es_numero();
    if (admitida && pide_patrono_y_renta(r, c) && tras_aceptar)
        tras_aceptar();
    return admitida;
}

// Returns false only when the employer's name or NIT is missing and the row says that ends the
// check.
bool PiezasCuerpo::pide_patrono_y_renta(const RevisionRentaOtro& r, const CajasRentaOtro& c)
{
    auto con_patrono = [&] {
        const bool sin_nombre = c.nombre->text().isEmpty(), sin_nit = c.nit->text().isEmpty();
        if (!sin_nombre && !sin_nit)
            return true;
        avisa(QString::fromUtf8(r.sin_patrono), r.icono_sin_patrono);
        using Foco = RevisionRentaOtro::Foco;
        // Foco::Nit always picks the NIT box; otherwise a single empty box is chosen, and with
        // both empty the enum decides.
        QLineEdit* foco = r.foco_sin_patrono == Foco::Nit ? c.nit
                          : sin_nombre && sin_nit        ? (r.foco_sin_patrono == Foco::VacioONombre ? c.nombre : c.nit)
                          : sin_nombre                   ? c.nombre
                                                         : c.nit;
        foco->setFocus(Qt::OtherFocusReason);
        return !r.sin_patrono_termina;
    };
    auto con_renta_propia = [&] {
        if (!c.renta_propia->text().trimmed().isEmpty())
            return;
        avisa(QString::fromUtf8(r.sin_renta_propia), Icono::Informacion);
        c.renta_propia->setFocus(Qt::OtherFocusReason);
    };
    // With the own income first, both messages may show and the focus ends in the employer box.
    if (r.renta_propia_primero) {
        con_renta_propia();
        return con_patrono();
    }
    // Otherwise a missing employer that ends the check skips the own-income message; one that does
    // not end it may see the focus moved on to the own income.
    if (!con_patrono())
        return false;
    con_renta_propia();
    return true;
}
