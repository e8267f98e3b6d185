/*
 * Builds the window that gathers form 107 month by month and drives its preview, save and print.
 * Each month is typed into boxes 8 to 13, and GRABAR MES keeps it in the month table in use. The
 * preview checks that all twelve months are complete, draws a form number into the shared record
 * and enables Grabar. The save stores the months with boxes 30 and 31 and clears the screen.
 * declaracion_grabada_ decides whether a print shows the stored declaration or the form built from
 * the screen. Each press of GRABAR MES disables Grabar and Imprimir, so any change to the months
 * needs a new preview.
 */
#include "reconciliation/ui/FrmGenera107.h"
#include "platform/Contexto.h"
#include "platform/Formularios.h"
#include "reconciliation/CGenera107.h"
#include "reconciliation/ui/GrabaTrasVistaPrevia.h"
#include "reconciliation/ui/InfoPeriodo.h"
#include "shell/Avisos.h"
#include "shell/Busquedas.h"
#include "shell/ModoPeriodo.h"
#include "shell/Periodos.h"
#include "shell/Validaciones.h"
#include "shell/ui/CajaMonto.h"
#include "shell/ui/ControlesVentana.h"
#include "shell/ui/EntradaEnPantalla.h"
#include "shell/ui/MapaEnter.h"
#include "shell/ui/PistasEstado.h"
#include "shell/ui/ValidacionAlSalir.h"
#include "shell/ui/VentanaFija.h"
#include <QComboBox>
#include <algorithm>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Creates an amount box under the given name. It is returned as a plain line edit so it fits the
// same pointer fields and lists as the other boxes.
QLineEdit* caja_monto(QWidget* padre, const QString& nombre)
{
    auto* c = new CajaMonto(padre);
    c->setObjectName(nombre);
    return c;
}

} // namespace

FrmGenera107::FrmGenera107(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmGenera107"));
    setWindowTitle(QStringLiteral("Generación Declaración Anual"));

    Frame1 = crea_marco(this, QStringLiteral("Frame1"), QStringLiteral("Generación de Declaración Anual de la Conciliación"));
    CajasCabecera info;
    QGroupBox* Frame2 = crea_info_periodo(Frame1, QStringLiteral("Frame2"), QStringLiteral("Información predeterminada"),
                                          QStringLiteral("Nit"), info);
    TxtDel = info.del;
    TxtAl = info.al;
    Nit = info.nit;
    Nombre = info.nombre;

    cmb_mes = crea_lista(Frame1, QStringLiteral("cmb_mes"), true);
    Casilla8 = crea_caja(Frame1, QStringLiteral("Casilla8"), 0);
    Casilla9 = caja_monto(Frame1, QStringLiteral("Casilla9"));
    Casilla10 = caja_monto(Frame1, QStringLiteral("Casilla10"));
    Casilla11 = caja_monto(Frame1, QStringLiteral("Casilla11"));
    Casilla12 = caja_monto(Frame1, QStringLiteral("Casilla12"));
    Casilla13 = caja_monto(Frame1, QStringLiteral("Casilla13"));
    GrabaMes = crea_boton(Frame1, QStringLiteral("GrabaMes"), QStringLiteral("GRABAR MES"), QString(), QStyle::SP_DialogApplyButton);
    Casilla30 = crea_caja(Frame1, QStringLiteral("Casilla30"), 0);
    Casilla31 = caja_monto(Frame1, QStringLiteral("Casilla31"));
    auto* rejilla = new QGridLayout(Frame1);
    rejilla->addWidget(Frame2, 0, 0, 1, 2);
    // The rows are placed in screen order from row 1, below the header group. A null label leaves
    // column 0 empty, as for GrabaMes.
    const std::pair<const char*, QWidget*> filas[] = {
        {" Seleccione mes a ingresar:", cmb_mes},
        {" Numero formulario DQX 105", Casilla8},
        {" Total pagado", Casilla9},
        {" (-) Retenciones otros conceptos", Casilla10},
        {" (-) Retención Impuestos Productos Financieros", Casilla11},
        {" (-) Retenciones complementarias período anterior", Casilla12},
        {" (+) Devoluciones período anterior", Casilla13},
        {nullptr, GrabaMes},
        {" No. de declaración que rectifica", Casilla30},
        {" Multa", Casilla31}};
    int fila = 1;
    for (const auto& [etiqueta, control] : filas) {
        if (etiqueta)
            rejilla->addWidget(new QLabel(QString::fromUtf8(etiqueta), Frame1), fila, 0);
        rejilla->addWidget(control, fila++, 1);
    }

    QGroupBox* botones = crea_marco(this, QStringLiteral("Frame3"), QString());
    Grabar = crea_boton_grabar(botones, QStringLiteral("Grabar"));
    Limpiar = crea_boton_limpiar(botones, QStringLiteral("Limpiar"));
    Preview = crea_boton(botones, QStringLiteral("Preview"), QStringLiteral("Vista Previa"), QStringLiteral("Vista Previa..."),
                         QStyle::SP_FileDialogContentsView);
    Imprimir = crea_boton(botones, QStringLiteral("Imprimir"), QStringLiteral("Imprimir"), QStringLiteral("Imprimir..."),
                          QStyle::SP_DialogSaveButton);
    Salir = crea_boton_salir(botones, QStringLiteral("Salir"));
    alinea_botones(botones, {Grabar, Limpiar, Preview, Imprimir, Salir});

    auto* pistas = new PistasEstado(this, QStringLiteral("StatusBar"));
    const std::pair<QWidget*, const char*> textos[] = {
        {cmb_mes, "Seleccione mes a ingresar..."},
        {Casilla8, "Ingrese numero de formulario DQX-105..."},
        {Casilla9, "Ingrese total pagado..."},
        {Casilla10, "Ingrese retenciones otros conceptos..."},
        {Casilla11, "Ingrese retención impuestos productos financieros..."},
        {Casilla12, "Ingrese retenciones complementarias período anterior..."},
        {Casilla13, "Ingrese devoluciones período anterior"},
        {GrabaMes, "Presione para grabar el mes actual..."},
        {Casilla30, "Si es rectificación ingrese numero de declaración que rectifica..."},
        {Casilla31, "Ingrese monto de multa..."},
        {Grabar, "Presione para grabar la declaración..."},
        {Limpiar, "Presione para limpiar la pantalla..."},
        {Preview, "Presione para previsualizar el formulario..."},
        {Imprimir, "Presione para imprimir el formulario DQX-107..."},
        {Salir, "Presione para salir..."}};
    for (const auto& [control, texto] : textos)
        pistas->pista(control, QString::fromUtf8(texto));
    pistas->limpia_sobre(Frame1);

    apila(this, {Frame1, botones, pistas->barra()});
    orden_tabulacion({cmb_mes, Casilla8, Casilla9, Casilla10, Casilla11, Casilla12, Casilla13, GrabaMes, Casilla30, Casilla31,
                      Grabar, Limpiar, Preview, Imprimir, Salir});
    auto* enter = new MapaEnter(this);
    // Enter walks down the month boxes to GRABAR MES. From the rectification and fine boxes it
    // goes on to the preview. No link starts at GrabaMes.
    const std::pair<QWidget*, QWidget*> siguientes[] = {
        {cmb_mes, Casilla8},     {Casilla8, Casilla9},   {Casilla9, Casilla10}, {Casilla10, Casilla11},
        {Casilla11, Casilla12},  {Casilla12, Casilla13}, {Casilla13, GrabaMes}, {Casilla30, Casilla31},
        {Casilla31, Preview}};
    for (const auto& [desde, hacia] : siguientes)
        enter->enlaza(desde, hacia);

    auto* validacion = new ValidacionAlSalir(this);
    // The month list must hold a listed month or nothing. Each numeric box must hold a number or
    // nothing.
    validacion->vigila(cmb_mes, [this] { return comprueba_mes(); });
    for (QLineEdit* c : {Casilla8, Casilla9, Casilla10, Casilla11, Casilla12, Casilla13, Casilla30, Casilla31})
        validacion->vigila(c, [this, c] { return comprueba_numero(c); });
    validacion->comprueba_y_ejecuta(GrabaMes, [this] { grabar_mes(); });
    validacion->comprueba_y_ejecuta(Preview, [this] { preview(); });
    validacion->comprueba_y_ejecuta(Grabar, [this] { grabar(); });
    validacion->comprueba_y_ejecuta(Imprimir, [this] { imprimir(); });
    validacion->comprueba_y_ejecuta(Limpiar, [this] { limpia_declaracion(); });
    // The months kept by Grabar Mes count until the declaration is stored, as do the boxes typed.
    const std::vector<QWidget*> mes{Casilla8, Casilla9, Casilla10, Casilla11, Casilla12, Casilla13};
    // The boxes watched for typed input are the six month boxes plus rectification and fine; the
    // month list is not among them.
    std::vector<QWidget*> casillas = mes;
    casillas.insert(casillas.end(), {Casilla30, Casilla31});
    entrada_ = new EntradaEnPantalla(this, *validacion, {casillas, nullptr, nullptr, Salir, [this, mes] {
        // This is the callback given beside Salir. A month with text in any of its boxes is first
        // kept through grabar_mes. The declaration is then saved only when
        // hay_vista_previa(Grabar) allows it and grabar succeeds. It returns true only when the
        // declaration was stored.
        const bool mes_tecleado =
            std::ranges::any_of(mes, [](QWidget* c) { return !static_cast<QLineEdit*>(c)->text().trimmed().isEmpty(); });
        // A Yes whose month is refused has kept and printed nothing: Imprimir stays as it was. A
        // month kept by GRABAR MES leaves the buttons as GRABAR MES sets them.
        const bool imprimir = Imprimir->isEnabled();
        // Short-circuit: grabar_mes runs only when some month box has text.
        const bool mes_guardado = mes_tecleado && grabar_mes();
        if ((!mes_tecleado || mes_guardado) && hay_vista_previa(Grabar) && grabar())
            return true;
        if (!mes_guardado)
            Imprimir->setEnabled(imprimir);
        return false;
    }});

    prepara_ventana_fija(this);
    carga();
}

void FrmGenera107::carga()
{
    // Grabar starts disabled; only preview enables it.
    Grabar->setEnabled(false);
    if (!admite_periodo(periodo_anual_elegido(), AvisoPeriodo::Anual, {Frame1, Grabar, Imprimir, Preview, Limpiar}))
        return;
    muestra_cabecera(PeriodoDeVentana::actual(), {TxtDel, TxtAl, Nit, Nombre});
    // Without the year file nothing can be told about form 108: the window refuses as without it.
    bool trabaja = false;
    // leido is what atrapa_errores returns for the read. When it is false, the message below is
    // skipped and only the controls are disabled.
    const bool leido = atrapa_errores([&] { trabaja = existe_conciliacion_agente(); });
    if (trabaja) {
        // A declaration already stored is what a print before any preview shows; one that cannot
        // be read is told, and the print reads it again.
        declaracion_grabada_.reset();
        atrapa_errores([&] { declaracion_grabada_ = existe_declaracion(); });
        for (int m = 1; m <= 12; ++m)
            cmb_mes->addItem(nombre_mes(m));
        // No month is preselected; comprueba_mes accepts the empty text until one is chosen.
        cmb_mes->setCurrentIndex(-1);
        return;
    }
    if (leido)
        avisa(QStringLiteral("Antes debe grabar una conciliación Anual Formulario 108"), Icono::Informacion);
    for (QWidget* w : std::initializer_list<QWidget*>{Frame1, Grabar, Imprimir, Preview, Limpiar})
        w->setEnabled(false);
}

// An empty list passes. A text that numero_mes maps to 0 is refused, which catches anything typed
// into the list that is not one of its months.
bool FrmGenera107::comprueba_mes()
{
    const QString texto = cmb_mes->currentText();
    if (texto.isEmpty() || numero_mes(texto) != 0)
        return true;
    avisa(QStringLiteral("Debe seleccionar un valor de la lista"), Icono::Critico);
    return false;
}

bool FrmGenera107::comprueba_numero(QLineEdit* caja)
{
    // The untrimmed text is tested. A refused box is emptied, and the empty box passes the next
    // check.
    if (caja->text().isEmpty() || valida_dato(caja->text(), QStringLiteral("C")))
        return true;
    avisa(QStringLiteral("Solo se deben ingresar valores númericos"), Icono::Informacion);
    caja->clear();
    return false;
}

bool FrmGenera107::valida_mes()
{
    const std::pair<QWidget*, const char*> orden[] = {
        {cmb_mes, "Seleccione el mes a ingresar"},
        {Casilla8, "Ingrese número de formulario 105"},
        {Casilla9, "Ingrese total pagado"},
        {Casilla10, "Ingrese Retenciones otros conceptos"},
        {Casilla11, "Ingrese Retención IPF"},
        {Casilla12, "Ingrese Retenciones complementarias período anterior"},
        {Casilla13, "Ingrese Devoluciones Periodo Anterior "}};
    // Stops at the first blank field in form order, so the message and focus go to the earliest
    // missing one. The list is read through currentText; every other entry is a line edit.
    for (const auto& [campo, mensaje] : orden) {
        const QString texto = campo == cmb_mes ? cmb_mes->currentText() : static_cast<QLineEdit*>(campo)->text();
        if (texto.trimmed().isEmpty()) {
            avisa(QString::fromUtf8(mensaje), Icono::Critico);
            campo->setFocus();
            return false;
        }
    }
    return true;
}

void FrmGenera107::graba_mes()
{
    // For a listed month numero_mes gives 1 to 12, used as index 0 to 11 below. 0 keeps nothing.
    const int mes = numero_mes(cmb_mes->currentText());
    if (mes == 0)
        return;
    // Typing a month again overwrites the same row. COL_F is left as it was, and the texts keep
    // any spaces typed.
    DetalleMes& m = tabla_en_uso()[mes - 1];
    m.numero_form105 = Casilla8->text();
    m.COL_A = Casilla9->text();
    m.COL_B = Casilla10->text();
    m.COL_C = Casilla11->text();
    m.COL_D = Casilla12->text();
    m.COL_E = Casilla13->text();
}

bool FrmGenera107::valida_meses()
{
    // primer_mes_incompleto gives a zero-based index, or a negative value when all twelve months
    // are complete. An index of 2 is reported as month 3.
    const int falta = primer_mes_incompleto(tabla_en_uso());
    if (falta < 0)
        return true;
    avisa(QStringLiteral("Ingrese datos del mes de ") + nombre_mes_en_texto(falta + 1), Icono::Critico);
    cmb_mes->setFocus();
    return false;
}

bool FrmGenera107::grabar_mes()
{
    // These are disabled before validating, so even a refused month needs a new preview before
    // Grabar and a save before Imprimir.
    Grabar->setEnabled(false);
    Imprimir->setEnabled(false);
    if (!valida_mes())
        return false;
    graba_mes();
    // After December the month boxes keep their text and focus moves to the rectification box. Any
    // other month clears the boxes for the next one.
    if (cmb_mes->currentText() == nombre_mes(12)) {
        Casilla30->setFocus();
        return true;
    }
    cmb_mes->setFocus();
    limpia_mes();
    return true;
}

void FrmGenera107::interruptores(bool activos)
{
    // The same three switches are turned off by preview and on by grabar. A previewed form
    // therefore cannot be exported, printed or page-configured until grabar has run.
    for (auto s : {TrabajoReporte::Interruptor::Exportar, TrabajoReporte::Interruptor::Imprimir,
                   TrabajoReporte::Interruptor::ConfigurarPagina})
        CryF1079.interruptor(s, activos);
}

void FrmGenera107::preview()
{
    interruptores(false);
    CryF1079.titulo(QStringLiteral("Declaración de la Conciliación Anual Formulario 107"));
    // The months are checked after carga_detalle_declaracion and before a number is drawn, so an
    // incomplete declaration draws no number.
    carga_detalle_declaracion();
    if (!valida_meses())
        return;
    const qint32 numero = obtiene_numero_formulario();
    // A zero number stops the preview, leaving the record, the flag and Grabar unchanged.
    if (numero == 0)
        return;
    meses_declaracion().numero_formulario_107 = QString::number(numero);
    // A fresh number means the screen's form differs from any stored one, so imprimir shows this
    // form until it is saved.
    declaracion_grabada_ = false;
    muestra_formulario_107(CryF1079, Nit->text(), Nombre->text(), Casilla30->text(), Casilla31->text());
    // This is the only place Grabar is enabled, after a preview that reached the form.
    Grabar->setEnabled(true);
}

bool FrmGenera107::grabar()
{
    interruptores(true);
    // The months are checked again because grabar is also reached from the Salir callback, not
    // only from the button.
    if (!valida_meses())
        return false;
    Imprimir->setEnabled(true);
    if (!graba_declaracion(Casilla30->text(), Casilla31->text()))
        return false;
    // Only a successful save marks the declaration stored. Clearing the screen afterwards leaves
    // the month tables and this flag as they are.
    declaracion_grabada_ = true;
    limpia_declaracion();
    return true;
}

void FrmGenera107::imprimir()
{
    CryF1079.titulo(QStringLiteral("Declaración de la Conciliación Anual Formulario 1089"));
    // After a save the boxes are emptied and the months may be in the other table: the print
    // reads the declaration that was stored, under its number.
    if (!declaracion_grabada_)
        declaracion_grabada_ = existe_declaracion();
    // A stored declaration prints from the store. Otherwise the form is built as in the preview,
    // with boxes 30 and 31 as they stand.
    if (*declaracion_grabada_)
        muestra_formulario_107_guardado(CryF1079, Nit->text(), Nombre->text());
    else
        muestra_formulario_107(CryF1079, Nit->text(), Nombre->text(), Casilla30->text(), Casilla31->text());
}

void FrmGenera107::limpia_declaracion()
{
    // The month boxes, rectification and fine are cleared and entrada_ is reset to an empty load.
    // The month tables and declaracion_grabada_ are kept, so a print after a save still shows the
    // stored form.
    limpia_mes();
    Casilla30->clear();
    Casilla31->clear();
    entrada_->cargada(QString(), std::nullopt);
}

void FrmGenera107::limpia_mes()
{
    // Both the selection and any text typed into the list are cleared, leaving it as carga leaves
    // it.
    cmb_mes->setCurrentIndex(-1);
    cmb_mes->setEditText(QString());
    for (QLineEdit* c : {Casilla8, Casilla9, Casilla10, Casilla11, Casilla12, Casilla13})
        c->clear();
    cmb_mes->setFocus();
}
