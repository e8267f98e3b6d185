/*
 * Builds the window that prints the working agent's monthly ISR summary, and starts that print.
 * The constructor builds the controls, loads the working agent and period into read-only fields
 * (with errors caught), and then fills the month and year lists. Typing in the month list refills
 * both lists. The year is checked against the working period when the focus leaves it. imprime
 * requires a month and a listed year, turns the month into its place in the list, clears the
 * report's formulas and passes a PedidoResumen to imprime_resumen.
 */
#include "printing/ui/FrmImprimeResumen.h"
#include "platform/Contexto.h"
#include "printing/CImprimeResumen.h"
#include "shell/Avisos.h"
#include "shell/Busquedas.h"
#include "shell/Fechas.h"
#include "shell/ModoPeriodo.h"
#include "shell/Numeros.h"
#include "shell/Periodos.h"
#include "shell/ui/ControlesVentana.h"
#include "shell/ui/InfoPredeterminada.h"
#include "shell/ui/ListasPeriodo.h"
#include "shell/ui/MapaEnter.h"
#include "shell/ui/PistasEstado.h"
#include "shell/ui/RechazoTecleo.h"
#include "shell/ui/ValidacionAlSalir.h"
#include "shell/ui/VentanaFija.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

FrmImprimeResumen::FrmImprimeResumen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmImprimeResumen"));
    setWindowTitle(QStringLiteral("Reporte Resumen del ISR Mensual"));
    construye();
    atrapa_errores([this] { carga(); });
    // Runs outside atrapa_errores, so the lists are filled even when carga fails or finds no
    // working period.
    carga_periodos_resumen();
    prepara_ventana_fija(this);
}

void FrmImprimeResumen::construye()
{
    Marco = crea_marco(this, QStringLiteral("Marco"), QStringLiteral("Impresión Resumen del ISR"));
    auto* rejilla = new QGridLayout(Marco);

    // info holds the read-only NIT and name of the agent that imprime puts in the request.
    info = crea_info_predeterminada(Marco, QStringLiteral("Frame2"));

    CmbMes = crea_lista(Marco, QStringLiteral("CmbMes"), true);
    CmbAno = crea_lista(Marco, QStringLiteral("CmbAno"), true);
    CmbMes->setToolTip(QStringLiteral("Seleccione el mes que desea imprimir..."));
    CmbAno->setToolTip(QStringLiteral("Seleccione el año..."));
    CmbMes->setMinimumWidth(twips(1800));
    CmbAno->setMinimumWidth(twips(1200));
    rejilla->addWidget(info.marco, 0, 0, 1, 5);
    rejilla->addWidget(new QLabel(QStringLiteral(" Seleccione periodo:"), Marco), 1, 0);
    rejilla->addWidget(new QLabel(QStringLiteral("Mes:"), Marco), 1, 1);
    rejilla->addWidget(CmbMes, 1, 2);
    rejilla->addWidget(new QLabel(QStringLiteral("Año:"), Marco), 1, 3);
    rejilla->addWidget(CmbAno, 1, 4);

    QGroupBox* botones = crea_marco(this, QStringLiteral("FraBotones"), QString());
    Imprimir = crea_boton(botones, QStringLiteral("Imprimir"), QStringLiteral("Imprimir"), QStringLiteral("Imprimir..."),
                          QStyle::SP_FileDialogDetailedView);
    Salir = crea_boton_salir(botones, QStringLiteral("Salir"));
    alinea_botones(botones, {Imprimir, Salir});

    auto* pistas = new PistasEstado(this, QStringLiteral("StatusBar"));
    pistas->pista(CmbMes, QStringLiteral("Seleccione mes..."));
    pistas->pista(CmbAno, QStringLiteral("Seleccione año..."));
    pistas->limpia_sobre(Marco);

    apila(this, {Marco, botones, pistas->barra()});
    orden_tabulacion({CmbMes, CmbAno, Imprimir, Salir});
    auto* enter = new MapaEnter(this);
    // Enter only moves from the month list to the year list; the year list has no link.
    enter->enlaza(CmbMes, CmbAno);

    // Typing in the month list throws away both choices; moving through it (Tab, arrows) is
    // not typing.
    RechazoTecleo::al_soltar(CmbMes, QStringLiteral("No puede alterar los valores \r\ndebe seleccionar los predeterminados"),
                             Icono::Informacion, [this] { carga_periodos_resumen(); });
    auto* validacion = new ValidacionAlSalir(this);
    validacion->vigila(CmbAno, [this] { return revisa_anio(); });
    validacion->comprueba_y_ejecuta(Imprimir, [this] { imprime(); });
    connect(Salir, &QPushButton::clicked, this, &QWidget::close);
}

void FrmImprimeResumen::carga()
{
    // With no working period, the frame and the print button are disabled; Salir stays usable.
    if (llena_info_predeterminada(info) == ModoPeriodo::Ninguno) {
        Marco->setEnabled(false);
        Imprimir->setEnabled(false);
    }
}

void FrmImprimeResumen::carga_periodos_resumen()
{
    // The years the monthly period window offers, so that the working year is always there.
    llena_meses_y_anios(CmbMes, CmbAno);
}

bool FrmImprimeResumen::revisa_anio()
{
    const EstadoTrabajo& e = ctx().estado;
    // lee_numero_inicial takes the leading number, so a listed " 2010" is read as 2010. In annual
    // mode the limit is the leading number of the period's end text after its first six
    // characters. In monthly mode it is anio_actual. With no mode, any year passes. A year above
    // the limit is warned about and rejected.
    const double anio = lee_numero_inicial(CmbAno->currentText());
    double limite = 0;
    switch (modo_periodo()) {
    case ModoPeriodo::Anual: limite = lee_numero_inicial(fin_de_periodo(e.periodo_actual).mid(6)); break;
    case ModoPeriodo::Mensual: limite = e.anio_actual; break;
    case ModoPeriodo::Ninguno: return true;
    }
    if (anio <= limite)
        return true;
    avisa(QStringLiteral("Seleccione un periodo actual o anterior"), Icono::Exclamacion);
    return false;
}

void FrmImprimeResumen::imprime()
{
    const QString mes = CmbMes->currentText();
    const QString anio = CmbAno->currentText();
    if (mes.isEmpty()) {
        avisa(QStringLiteral("Debe seleccionar un Mes"), Icono::Exclamacion);
        CmbMes->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (anio.isEmpty()) {
        avisa(QStringLiteral("Debe seleccionar un Año"), Icono::Exclamacion);
        CmbAno->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A typed year names a year file only when it is one of the list's; it prints as listed.
    int listado = -1;
    for (int i = 0; i < CmbAno->count() && listado < 0; ++i)
        if (CmbAno->itemText(i).trimmed() == anio.trimmed())
            listado = i;
    if (listado < 0) {
        avisa(QStringLiteral("Debe seleccionar un Año de la lista"), Icono::Exclamacion);
        CmbAno->setFocus(Qt::OtherFocusReason);
        return;
    }
    // findText returns -1 for a month not in the list, which gives 0 here. The first item gives 1.
    // Because typing in the month list refills it, the text normally comes from the list.
    const int numero = CmbMes->findText(mes, Qt::MatchExactly) + 1;
    // The report member is reused between runs, so its formulas are cleared before each one.
    limpia_formulas(CryResumen, 100);
    imprime_resumen(CryResumen, PedidoResumen{info.txt_Nit->text(), info.txt_Nombre->text(), mes, QString::number(numero), CmbAno->itemText(listado)});
}
