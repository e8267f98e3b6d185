/*
 * Builds the window that reprints a stored form 108 reconciliation or form 107 declaration for the
 * working agent and a chosen period. The kind list sets tipo_reimpresion when its check runs. The
 * period list is checked against the working period's year. imprimir turns the chosen period's
 * year into yy and prints the matching stored form when it exists. The kind list is laid over the
 * frame rather than placed inside it.
 */
#include "reconciliation/ui/FrmImprimeConcilia.h"
#include "platform/Contexto.h"
#include "reconciliation/CImprimeConcilia.h"
#include "reconciliation/ui/InfoPeriodo.h"
#include "shell/Avisos.h"
#include "shell/CAnual.h"
#include "shell/ModoPeriodo.h"
#include "shell/Periodos.h"
#include "shell/ui/ControlesVentana.h"
#include "shell/ui/MapaEnter.h"
#include "shell/ui/PistasEstado.h"
#include "shell/ui/ValidacionAlSalir.h"
#include "shell/ui/VentanaFija.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

const QString kConciliacion = QStringLiteral("Conciliación de ISR Asalariados");
const QString kDeclaracion = QStringLiteral("Declaración de la Conciliación de ISR");
const int kAnchoEtiquetas = 250;  // the labels' column; the kind list stands just right of it
const QString kDeLaLista = QStringLiteral("Debe seleccionar un valor de la lista");

// The end date's year of a period text ("Del 01/01/2010 al 31/12/2010" gives "2010"); empty
// for a text without "al".
QString anio_de_periodo(const QString& periodo)
{
    // Only the first "al" counts. The end date's first six characters are skipped, so an end date
    // of six characters or fewer yields an empty year.
    const int al = periodo.indexOf(QLatin1String("al"));
    return al < 0 ? QString() : periodo.mid(al + 2).trimmed().mid(6);
}

} // namespace

FrmImprimeConcilia::FrmImprimeConcilia(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmImprimeConcilia"));
    setWindowTitle(QStringLiteral("Impresión de Formularios Conciliación ISR Asalariados"));

    auto* arriba = new QWidget(this);
    Marco = crea_marco(arriba, QStringLiteral("Marco"), QStringLiteral("Impresión de formularios Conciliación ISR"));
    Cmb_periodo = crea_lista(Marco, QStringLiteral("Cmb_periodo"), true);
    // Over the frame, not in it: disabling the frame leaves the kind list alone.
    cmb_tipodecl = crea_lista(arriba, QStringLiteral("cmb_tipodecl"), true);
    auto* dentro = new QGridLayout(Marco);
    dentro->addWidget(new QLabel(QStringLiteral(" Seleccione la declación a imprimir:"), Marco), 0, 0);
    // Column 0 is held at kAnchoEtiquetas so the kind list, placed by margin below, lines up with
    // column 1. Row 0's column 1 is left free for it.
    dentro->setColumnMinimumWidth(0, kAnchoEtiquetas);
    dentro->setColumnMinimumWidth(1, twips(4500));
    dentro->addWidget(new QLabel(QStringLiteral(" Seleccione periodo de presentación:"), Marco), 1, 0);
    dentro->addWidget(Cmb_periodo, 1, 1);
    auto* sobre = new QGridLayout(arriba);
    sobre->setContentsMargins(0, 0, 0, 0);
    sobre->addWidget(Marco, 0, 0);
    // Placed on the frame's first row, where its label stands.
    auto* lugar = new QVBoxLayout;
    // The left margin adds the label column, the grid's left margin and the spacing, which is
    // where column 1 starts. 24 pixels down reaches row 0. The list shares cell 0,0 with Marco,
    // and raise() keeps it drawn above the frame.
    lugar->setContentsMargins(kAnchoEtiquetas + dentro->contentsMargins().left() + dentro->horizontalSpacing(), 24,
                              dentro->contentsMargins().right(), 0);
    lugar->addWidget(cmb_tipodecl);
    lugar->addStretch();
    sobre->addLayout(lugar, 0, 0);
    cmb_tipodecl->raise();

    QGroupBox* frame_Botones = crea_marco(this, QStringLiteral("frame_Botones"), QString());
    cmd_Imprimir = crea_boton(frame_Botones, QStringLiteral("cmd_Imprimir"), QStringLiteral("Imprimir"),
                              QStringLiteral("Imprimir..."), QStyle::SP_DialogSaveButton);
    cmd_Limpiar = crea_boton_limpiar(frame_Botones, QStringLiteral("cmd_Limpiar"));
    cmd_Salir = crea_boton_salir(frame_Botones, QStringLiteral("cmd_Salir"));
    alinea_botones(frame_Botones, {cmd_Imprimir, cmd_Limpiar, cmd_Salir});

    auto* pistas = new PistasEstado(this, QStringLiteral("StatusBar"));
    pistas->pista(cmb_tipodecl, QStringLiteral("Seleccione declaración..."));
    pistas->pista(Cmb_periodo, QStringLiteral("Seleccione periodo..."));

    apila(this, {arriba, frame_Botones, pistas->barra()});
    orden_tabulacion({cmb_tipodecl, Cmb_periodo, cmd_Imprimir, cmd_Limpiar, cmd_Salir});
    auto* enter = new MapaEnter(this);
    enter->enlaza(cmb_tipodecl, Cmb_periodo);
    enter->enlaza(Cmb_periodo, cmd_Imprimir);

    auto* validacion = new ValidacionAlSalir(this);
    validacion->vigila(cmb_tipodecl, [this] { return comprueba_tipo(); });
    validacion->vigila(Cmb_periodo, [this] { return comprueba_periodo(); });
    validacion->comprueba_y_ejecuta(cmd_Imprimir, [this] { imprimir(); });
    validacion->comprueba_y_ejecuta(cmd_Limpiar, [this] { limpiar(); });
    validacion->comprueba_y_ejecuta(cmd_Salir, [this] { close(); });

    prepara_ventana_fija(this);
    carga();
}

void FrmImprimeConcilia::carga()
{
    if (!admite_periodo(periodo_anual_elegido(), AvisoPeriodo::Anual, {Marco, cmd_Imprimir, cmd_Limpiar}))
        return;
    // A failed read leaves the period list empty. The kind list is filled either way, and neither
    // list starts with a selection.
    atrapa_errores([this] { Cmb_periodo->addItems(lee_listas_anual().periodos); });
    cmb_tipodecl->addItems({kConciliacion, kDeclaracion});
    Cmb_periodo->setCurrentIndex(-1);
    cmb_tipodecl->setCurrentIndex(-1);
}

bool FrmImprimeConcilia::comprueba_tipo()
{
    const QString texto = cmb_tipodecl->currentText();
    if (texto.isEmpty())
        return true;
    // 1 is the reconciliation and 2 the declaration. An empty list returns earlier and leaves the
    // last value, which only limpiar resets to 0.
    tipo_reimpresion = texto == kConciliacion ? 1 : texto == kDeclaracion ? 2 : 0;
    if (tipo_reimpresion != 0)
        return true;
    avisa(kDeLaLista, Icono::Critico);
    return false;
}

bool FrmImprimeConcilia::comprueba_periodo()
{
    const QString texto = Cmb_periodo->currentText();
    if (texto.isEmpty())
        return true;
    const QString anio = anio_de_periodo(texto);
    if (anio.isEmpty()) {
        avisa(kDeLaLista, Icono::Critico);
        return false;
    }
    // A later year than the working period's is refused, for example 2011 against a working period
    // ending in 2010.
    if (anio.toInt() > anio_de_periodo(ctx().estado.periodo_actual).toInt()) {
        avisa(QStringLiteral("Seleccione un periodo actual o anterior"), Icono::Exclamacion);
        return false;
    }
    return true;
}

void FrmImprimeConcilia::imprimir()
{
    if (cmb_tipodecl->currentText().trimmed().isEmpty()) {
        avisa(QStringLiteral("Seleccione la declaración"), Icono::Exclamacion);
        return cmb_tipodecl->setFocus();
    }
    if (Cmb_periodo->currentText().trimmed().isEmpty()) {
        avisa(QStringLiteral("Seleccione el periodo"), Icono::Exclamacion);
        return Cmb_periodo->setFocus();
    }
    // A kind that never passed comprueba_tipo leaves tipo_reimpresion at 0, and the print stops
    // without a message.
    if (tipo_reimpresion == 0)
        return;
    const QString anio = anio_de_periodo(Cmb_periodo->currentText());
    // The year must be four characters before yy_de_anio is called. The NIT comes from the working
    // agent in the context, not from a box.
    if (anio.size() != 4) {
        avisa(kDeLaLista, Icono::Critico);
        return Cmb_periodo->setFocus();
    }
    const QString yy = yy_de_anio(anio.toInt());
    const QString nit = ctx().estado.nit_agente_actual;
    bool hay = false;
    // hay is assigned inside each condition, so it tells whether the chosen kind has data for that
    // year. Only form 108 has its formulas cleared before printing.
    if (tipo_reimpresion == 1 && (hay = existe_conciliacion_periodo(yy))) {
        limpia_formulas(Cry108, 100);
        imprime_formulario_108(nit, yy, Cry108);
    } else if (tipo_reimpresion == 2 && (hay = existe_declaracion_periodo(yy))) {
        imprime_formulario_107(nit, yy, CryConcilia);
    }
    if (!hay)
        avisa(QStringLiteral("No existen datos para el período seleccionado"), Icono::Exclamacion);
}

void FrmImprimeConcilia::limpiar()
{
    cmb_tipodecl->setCurrentIndex(-1);
    cmb_tipodecl->setEditText(QString());
    Cmb_periodo->setCurrentIndex(-1);
    Cmb_periodo->setEditText(QString());
    // tipo_reimpresion goes back to 0, so a print needs the kind list to be checked again.
    tipo_reimpresion = 0;
    cmb_tipodecl->setFocus();
}
