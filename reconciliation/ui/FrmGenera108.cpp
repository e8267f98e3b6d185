/*
 * Builds the window that generates form 108 for the working agent and annual period. The load
 * counts the leavers' certificates and proposes their count and value. A preview draws a new form
 * number, recounts, and runs the report only when the typed count and value match the recount. The
 * save stores or replaces the reconciliation and locks the frame. The kept number, the counts and
 * conciliacion_grabada_ link these steps: after a save the print shows the stored form, otherwise
 * it rebuilds the report from the screen. A key released in the count box, or any box check,
 * disables Grabar until the next preview.
 */
#include "reconciliation/ui/FrmGenera108.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include "platform/Formularios.h"
#include "reconciliation/CGenera108.h"
#include "reconciliation/ui/GrabaTrasVistaPrevia.h"
#include "reconciliation/ui/InfoPeriodo.h"
#include "shell/AccesoDatos.h"
#include "shell/Avisos.h"
#include "shell/Busquedas.h"
#include "shell/ModoPeriodo.h"
#include "shell/Numeros.h"
#include "shell/Periodos.h"
#include "shell/Validaciones.h"
#include "shell/ui/CajaMonto.h"
#include "shell/ui/ControlesVentana.h"
#include "shell/ui/EntradaEnPantalla.h"
#include "shell/ui/MapaEnter.h"
#include "shell/ui/PistasEstado.h"
#include "shell/ui/ValidacionAlSalir.h"
#include "shell/ui/VentanaFija.h"
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// These hints are shown in status panel 2 while the mouse moves over Grabar or Previsualizar.
const QString kPistaGrabar = QStringLiteral("Debes de grabar la información para luego imprimirla");
const QString kPistaPrevisualizar = QStringLiteral("Primero debe de visualizar la información para luego grabarla");

} // namespace

FrmGenera108::FrmGenera108(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmGenera108"));
    setWindowTitle(QStringLiteral("Generación del formulario 108 -- Conciliación Anual"));

    Marco = crea_marco(this, QStringLiteral("Marco"), QStringLiteral("Generación de la conciliación anual"));
    CajasCabecera info;
    QGroupBox* Frame1 = crea_info_periodo(Marco, QStringLiteral("Frame1"), QStringLiteral("Informacion predeterminada"),
                                          QStringLiteral("TxtNit"), info);
    TxtDel = info.del;
    TxtAl = info.al;
    TxtNit = info.nit;
    Nombre = info.nombre;

    TxtCantidad = crea_caja(Marco, QStringLiteral("TxtCantidad"), 10, Qt::AlignRight);
    TxtValor = new CajaMonto(Marco);
    TxtValor->setObjectName(QStringLiteral("TxtValor"));
    txtdia = crea_caja(Marco, QStringLiteral("txtdia"), 0);
    txtmes = crea_caja(Marco, QStringLiteral("txtmes"), 0);
    // The period end is shown, never typed: the day is fixed at 31, and carga sets the month and
    // year.
    for (QLineEdit* c : {txtdia, txtmes}) {
        c->setReadOnly(true);
        c->setEnabled(false);
    }
    txtdia->setText(QStringLiteral("31"));
    auto* rejilla = new QGridLayout(Marco);
    rejilla->addWidget(Frame1, 0, 0, 1, 4);
    rejilla->addWidget(new QLabel(QStringLiteral(" Cantidad de Constancias entregadas"), Marco), 1, 0);
    rejilla->addWidget(TxtCantidad, 1, 1);
    rejilla->addWidget(new QLabel(QStringLiteral(" Valor Constancias entregadas"), Marco), 2, 0);
    rejilla->addWidget(TxtValor, 2, 1);
    rejilla->addWidget(new QLabel(QStringLiteral(" Período de Imposición terminado el:"), Marco), 3, 0);
    auto* fin = new QHBoxLayout;
    fin->addWidget(txtdia);
    fin->addWidget(new QLabel(QStringLiteral("de"), Marco));
    fin->addWidget(txtmes, 1);
    rejilla->addLayout(fin, 3, 1, 1, 3);

    QGroupBox* botones = crea_marco(this, QStringLiteral("Frame2"), QString());
    Grabar = crea_boton_grabar(botones, QStringLiteral("Grabar"));
    Limpiar = crea_boton_limpiar(botones, QStringLiteral("Limpiar"));
    Previsualizar = crea_boton(botones, QStringLiteral("Previsualizar"), QStringLiteral("Vista Previa"),
                               QStringLiteral("Vista Previa..."), QStyle::SP_FileDialogContentsView);
    Imprimir = crea_boton(botones, QStringLiteral("Imprimir"), QStringLiteral("Imprimir"), QStringLiteral("Imprimir..."),
                          QStyle::SP_DialogSaveButton);
    Command4 = crea_boton_salir(botones, QStringLiteral("Command4"));
    alinea_botones(botones, {Grabar, Limpiar, Previsualizar, Imprimir, Command4});

    pistas_ = new PistasEstado(this, QStringLiteral("Status"));
    pistas_->pista(TxtCantidad, QStringLiteral("Ingrese cantidad de constancias entregadas..."));
    pistas_->pista(TxtValor, QStringLiteral("Ingrese valor de constancias entregadas..."));
    pistas_->pista(Grabar, QStringLiteral("Presione para grabar la declaración..."));
    pistas_->pista(Limpiar, QStringLiteral("Presione para limpiar pantalla..."));
    pistas_->pista(Previsualizar, QStringLiteral("Presione para previsualizar el formulario..."));
    pistas_->pista(Imprimir, QStringLiteral("Presione para imprimir el formulario DQX-108..."));
    pistas_->pista(Command4, QStringLiteral("Presione para salir..."));
    pistas_->limpia_sobre(Marco);
    // Mouse tracking makes Qt deliver move events without a pressed button, which eventFilter
    // needs to show the hints. TxtCantidad is filtered for key releases.
    for (QPushButton* b : {Grabar, Previsualizar}) {
        b->setMouseTracking(true);
        b->installEventFilter(this);
    }
    TxtCantidad->installEventFilter(this);

    apila(this, {Marco, botones, pistas_->barra()});
    orden_tabulacion({TxtCantidad, TxtValor, Grabar, Limpiar, Previsualizar, Imprimir, Command4});
    auto* enter = new MapaEnter(this);
    enter->enlaza(TxtCantidad, TxtValor);
    // Enter goes from count to value to preview; no link leads into Grabar.
    enter->enlaza(TxtValor, Previsualizar);

    auto* validacion = new ValidacionAlSalir(this);
    validacion->vigila(TxtCantidad, [this] { return comprueba_numero(TxtCantidad); });
    validacion->vigila(TxtValor, [this] { return comprueba_numero(TxtValor); });
    validacion->comprueba_y_ejecuta(Previsualizar, [this] { previsualizar(); });
    validacion->comprueba_y_ejecuta(Grabar, [this] { grabar(); });
    validacion->comprueba_y_ejecuta(Imprimir, [this] { muestra_formulario_108(); });
    validacion->comprueba_y_ejecuta(Limpiar, [this] { limpiar(); });
    // The count and value the load proposes are the program's; what the user types counts.
    entrada_ = new EntradaEnPantalla(this, *validacion,
                                     {{TxtCantidad, TxtValor}, nullptr, nullptr, Command4, [this] { return hay_vista_previa(Grabar) && grabar(); }});

    prepara_ventana_fija(this);
    carga();
}

void FrmGenera108::carga()
{
    // State is reset before the period check, so a refused period leaves no number, no counts, and
    // Grabar and Imprimir disabled.
    Imprimir->setEnabled(false);
    Grabar->setEnabled(false);
    numero_formulario_108.clear();
    cantidad_constancias_bajas = 0;
    suma_constancias_bajas = 0;
    if (!admite_periodo(periodo_anual_elegido(), AvisoPeriodo::Anual, {Marco, Limpiar, Grabar, Previsualizar}))
        return;
    muestra_cabecera(PeriodoDeVentana::actual(), {TxtDel, TxtAl, TxtNit, Nombre});
    // anio_periodo_anual() follows a literal 20, so a value of 10 shows the year as 2010.
    txtmes->setText(nombre_mes(12) + QStringLiteral(" del 20") + anio_periodo_anual());
    // The recount is kept as well as shown. If it fails, the counts stay at the zeros set above.
    atrapa_errores([this] {
        const BajasConciliacion b = cuenta_constancias_bajas();
        cantidad_constancias_bajas = b.cantidad;
        suma_constancias_bajas = b.suma;
        TxtCantidad->setText(QString::number(b.cantidad));
        TxtValor->setText(texto_simple(b.suma));
    });
}

bool FrmGenera108::eventFilter(QObject* objeto, QEvent* evento)
{
    // Any key release in the count box disables Grabar, so an edited count needs a new preview.
    // The filter always passes the event on and never consumes it.
    if (evento->type() == QEvent::KeyRelease && objeto == TxtCantidad)
        Grabar->setEnabled(false);
    else if (evento->type() == QEvent::MouseMove && objeto == Grabar)
        pistas_->panel(2)->setText(kPistaGrabar);
    else if (evento->type() == QEvent::MouseMove && objeto == Previsualizar)
        pistas_->panel(2)->setText(kPistaPrevisualizar);
    return QWidget::eventFilter(objeto, evento);
}

bool FrmGenera108::comprueba_numero(QLineEdit* caja)
{
    // This runs on every check of either box, so a check disables Grabar even when the number is
    // accepted.
    Grabar->setEnabled(false);
    const QString texto = caja->text().trimmed();
    // The trimmed text is tested. A refused box is emptied, and the empty box passes the next
    // check.
    if (texto.isEmpty() || valida_dato(texto, QStringLiteral("C")))
        return true;
    avisa(QStringLiteral("Solo se permiten números"), Icono::Critico);
    caja->clear();
    return false;
}

void FrmGenera108::previsualizar()
{
    // The count is required before the value. A blank box gets the focus with its text selected.
    auto exige = [](QLineEdit* caja, const QString& mensaje) {
        if (!caja->text().trimmed().isEmpty())
            return true;
        avisa(mensaje, Icono::Exclamacion);
        caja->setFocus();
        caja->selectAll();
        return false;
    };
    if (!exige(TxtCantidad, QStringLiteral("Error, debe ingresar una cantidad"))
        || !exige(TxtValor, QStringLiteral("Error, debe ingresar un valor válido")))
        return;
    // Grabar is enabled here, ahead of the number draw and the comparisons below.
    Grabar->setEnabled(true);
    previsualiza_conciliacion();
}

void FrmGenera108::previsualiza_conciliacion()
{
    // A new number on every preview, before its checks.
    const qint32 numero = obtiene_numero_formulario();
    // A zero number stops the preview; the kept number and the flag stay as they were.
    if (numero == 0)
        return;
    numero_formulario_108 = QString::number(numero);
    // A new number means the screen no longer matches a stored form, so a print rebuilds the
    // report.
    conciliacion_grabada_ = false;
    // Every recount replaces the kept one, so a save never stores a sum that is no longer true.
    const BajasConciliacion b = cuenta_constancias_bajas();
    cantidad_constancias_bajas = b.cantidad;
    suma_constancias_bajas = b.suma;
    // Both sides go through redondea2 before they are compared, so differences it rounds away are
    // accepted. The count below is compared exactly.
    if (redondea2(lee_numero_inicial(TxtValor->text())) != redondea2(b.suma)) {
        avisa(QStringLiteral("Error! Los valores de las constancias no concuerdan!"), Icono::Exclamacion, titulo_aplicacion());
        return;
    }
    if (lee_numero_inicial(TxtCantidad->text()) != b.cantidad) {
        avisa(QStringLiteral("Error! La cantidad de las contancias no concuerda"), Icono::Exclamacion, titulo_aplicacion());
        return;
    }
    // The report takes the fresh recount's sum as its sum. The typed value still reaches it
    // through TxtValor.
    corre_reporte(QStringLiteral("Vista Previa - Formulario 108 -"), b.suma);
}

bool FrmGenera108::grabar()
{
    // The typed count and value travel with the kept number and the counts from the last recount,
    // which comes from carga or the latest preview.
    const DatosConciliacion datos{TxtCantidad->text(), TxtValor->text(), numero_formulario_108, cantidad_constancias_bajas,
                                  suma_constancias_bajas};
    // After a store or a replacement the frame is disabled, so the saved figures cannot be edited,
    // and the next print shows the stored form.
    auto guardado = [this] {
        Marco->setEnabled(false);
        Imprimir->setEnabled(true);
        conciliacion_grabada_ = true;
        entrada_->olvida();
        return true;
    };
    auto rechazado = [](const QString& texto, Icono icono) {
        avisa(texto, icono);
        return false;
    };
    auto fallido = [](const QString& texto) {
        avisa_falla_bd(texto, Icono::Critico);
        return false;
    };
    // The existence check uses the trimmed NIT and the working period from the context. Cancelling
    // stores nothing.
    if (existe_conciliacion(TxtNit->text().trimmed(), ctx().estado.periodo_actual)) {
        if (!confirma(QStringLiteral("Esta conciliación ya existe, desea sobreescribirla?"), Botones::AceptarCancelar))
            return rechazado(QStringLiteral("Los datos NO han sido modificados"), Icono::Exclamacion);
        // Return codes: 1 means stored, 2 means refused as an empty report, and any other value
        // means a database failure. graba_conciliacion below follows the same scheme.
        switch (reemplaza_conciliacion(datos)) {
        case 1:
            avisa(QStringLiteral("Exito! La información ha sido modificada con éxito"), Icono::Exclamacion);
            return guardado();
        case 2:
            return rechazado(QStringLiteral("No puedes grabar un reporte que este vacio"), Icono::Critico);
        default:
            return fallido(QStringLiteral("Ha ocurrido un error durante el proceso"));
        }
    }
    switch (graba_conciliacion(datos)) {
    case 1:
        avisa(QStringLiteral("Exito! La información ha sido guardada con éxito"), Icono::Exclamacion);
        return guardado();
    case 2:
        return rechazado(QStringLiteral("No se puede grabar la información, ya que el reporte esta vacío"), Icono::Exclamacion);
    default:
        return fallido(QStringLiteral("Hubo un problema al intentar guardar la informacion"));
    }
}

void FrmGenera108::muestra_formulario_108()
{
    // Printing turns export, print and page setup on; nothing in this window turns them off.
    for (auto s : {TrabajoReporte::Interruptor::Exportar, TrabajoReporte::Interruptor::Imprimir,
                   TrabajoReporte::Interruptor::ConfigurarPagina})
        reporte.interruptor(s, true);
    // After a save the stored form is read. Otherwise the report is rebuilt from the boxes with
    // the kept sum, without a new recount or number.
    if (conciliacion_grabada_)
        imprime_guardada();
    else
        corre_reporte(QStringLiteral("Vista de Impresión - Formulario 108 -"), suma_constancias_bajas);
}

void FrmGenera108::imprime_guardada()
{
    // The form as it was stored and will be submitted: a declaration changed since the save
    // does not change what prints.
    const std::optional<ReporteConciliacion> d =
        conciliacion_guardada(TxtNit->text().trimmed(), anio_periodo_anual(), numero_formulario_108.toDouble());
    if (!d) {
        avisa(QStringLiteral("No existen datos para el período seleccionado"), Icono::Exclamacion);
        return;
    }
    reporte.titulo(QStringLiteral("Vista de Impresión - Formulario 108 -"));
    prepara_reporte_108(reporte, *d);
    reporte.ejecuta();
}

void FrmGenera108::corre_reporte(const QString& titulo, double suma)
{
    ReporteConciliacion d;
    // The header fields come from the boxes, and the agent name is looked up from the NIT. The sum
    // is the one passed in, not the typed value.
    d.nit = TxtNit->text().trimmed();
    d.nombre = busca_nombre_agente(d.nit);
    d.yy = anio_periodo_anual();
    d.cantidad = TxtCantidad->text();
    d.valor = TxtValor->text();
    d.suma = texto_simple(suma);
    d.numero = numero_formulario_108;
    // The form is not stored yet at a preview: its rows come from the declarations.
    d.conciliacion = arma_conciliacion(*abre_conexion_anio(d.yy));
    // The totals combine the sums of the built reconciliation with the typed value and the passed
    // sum.
    d.totales = totales_conciliacion(d.conciliacion.sumas, lee_numero_inicial(d.valor), suma);
    reporte.titulo(titulo);
    prepara_reporte_108(reporte, d);
    reporte.ejecuta();
}

void FrmGenera108::limpiar()
{
    // Resets what carga resets and also re-enables the frame that a save disabled. The period
    // header is left as loaded.
    numero_formulario_108.clear();
    conciliacion_grabada_ = false;
    cantidad_constancias_bajas = 0;
    suma_constancias_bajas = 0;
    TxtValor->clear();
    TxtCantidad->clear();
    Imprimir->setEnabled(false);
    Grabar->setEnabled(false);
    Marco->setEnabled(true);
    entrada_->cargada(QString(), std::nullopt);
    TxtCantidad->setFocus();
}
