/*
 * Prints one general-regime certificate for a supplier in the working month. carga captures the
 * agent and month into periodo_, shows them in the disabled header and fills the supplier NIT list
 * for that agent. Picking a NIT, with the mouse or with Enter, empties the grid and then lists
 * that supplier's certificates for the month. imprime prints whichever row is current. Typing into
 * the NIT list is refused, and the list is reloaded for the same periodo_ agent.
 */
#include "certificates/ui/FrmImprimeConstancia.h"
#include "certificates/CImprimeConstancia.h"
#include "certificates/CRetencionIPF.h"
#include "certificates/ui/PiezasConstancias.h"
#include "shell/ui/CabeceraPeriodo.h"
#include "platform/Contexto.h"
#include "shell/Avisos.h"
#include "shell/Busquedas.h"
#include "shell/ModoPeriodo.h"
#include "shell/Periodos.h"
#include "shell/ui/ControlesVentana.h"
#include "shell/ui/GridConsulta.h"
#include "shell/ui/MapaEnter.h"
#include "shell/ui/PistasEstado.h"
#include "shell/ui/RechazoTecleo.h"
#include "shell/ui/VentanaFija.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

FrmImprimeConstancia::FrmImprimeConstancia(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmImprimeConstancia"));
    setWindowTitle(QStringLiteral("Impresión de Constancias de Retención"));

    QGroupBox* Frame2 = crea_marco(this, QStringLiteral("Frame2"), QStringLiteral("Impresión de Constancias de Retención"));
    QGroupBox* Frame1 = crea_marco(Frame2, QStringLiteral("Frame1"), QStringLiteral("Información predeterminada"));
    coloca_cabecera_agente(Frame1, rotulos_periodo_mensual(),
                           {{{QStringLiteral("TxtMes"), &TxtMes}, {QStringLiteral("TxtAno"), &TxtAno},
                             {QStringLiteral("TxtNit"), &TxtNit}, {QStringLiteral("txtnombre"), &txtnombre}}});
    Frame1->setEnabled(false);
    CmbNitProveedorConsulta = crea_lista(Frame2, QStringLiteral("CmbNitProveedorConsulta"), false);
    grid = crea_grid(Frame2, QStringLiteral("grid"));
    grid->setMinimumWidth(twips(11500));
    auto* r2 = new QGridLayout(Frame2);
    r2->addWidget(Frame1, 0, 0, 1, 2);
    r2->addWidget(etiqueta_azul(Frame2, QStringLiteral("Seleccione NIT:")), 1, 0);
    r2->addWidget(CmbNitProveedorConsulta, 1, 1);
    r2->addWidget(grid, 2, 0, 1, 2);

    QGroupBox* Frame3 = crea_marco(this, QStringLiteral("Frame3"), QString());
    Imprimir = crea_boton(Frame3, QStringLiteral("Imprimir"), QStringLiteral("Imprimir"), QStringLiteral("Imprimir..."),
                          QStyle::SP_FileDialogDetailedView);
    QPushButton* Command4 = crea_boton_salir(Frame3, QStringLiteral("Command4"));
    alinea_botones(Frame3, {Imprimir, Command4});

    auto* pistas = new PistasEstado(this, QStringLiteral("StatusBar"));
    pistas->pista(CmbNitProveedorConsulta, QStringLiteral("Seleccione el NIT..."));
    pistas->pista(grid, QStringLiteral("Seleccione la constancia que desea imprimir..."));
    pistas->pista(Imprimir, QStringLiteral("Presione para imprimir el formulario DQX-106..."));
    pistas->pista(Command4, QStringLiteral("Presione para salir..."));
    apila(this, {Frame2, Frame3, pistas->barra()});

    // The grid is emptied before anything else, so the previous supplier's rows are never shown
    // under a new NIT. Listing only happens when the chosen text is not blank.
    connect(CmbNitProveedorConsulta, &QComboBox::activated, this, [this] {
        seteagrid();
        if (!CmbNitProveedorConsulta->currentText().trimmed().isEmpty())
            atrapa_errores([this] { lista_constancias_proveedor(); });
    });
    (new MapaEnter(this))->al_pulsar(CmbNitProveedorConsulta, [this] {
        // Unlike the mouse path, Enter lists without the blank-text test and outside
        // atrapa_errores, and then moves the focus to Imprimir.
        seteagrid();
        lista_constancias_proveedor();
        Imprimir->setFocus();
    });
    // After refusing a typed NIT, the list is emptied and refilled from the agent's suppliers, so
    // the typed text does not stay.
    RechazoTecleo::al_soltar(CmbNitProveedorConsulta, QStringLiteral("No puede cambiar los datos que se muestran"), Icono::Exclamacion,
                             [this] {
                                 vacia_lista(CmbNitProveedorConsulta);
                                 carga_proveedores_impresion();
                             });
    connect(Imprimir, &QPushButton::clicked, this, [this] { atrapa_errores([this] { imprime(); }); });
    connect(Command4, &QPushButton::clicked, this, &QWidget::close);

    // The grid gets its headings before the period check, so they appear even when carga is
    // skipped.
    seteagrid();
    if (admite_periodo(periodo_mensual_elegido(), AvisoPeriodo::Mensual, {Frame2, Imprimir}))
        atrapa_errores([this] { carga(); });
    prepara_ventana_fija(this);
}

void FrmImprimeConstancia::carga()
{
    // Captured once at load. Later list refills and listings use this agent, year and month even
    // if another period is chosen meanwhile.
    periodo_ = PeriodoDeVentana::actual();
    muestra_cabecera(periodo_, {TxtMes, TxtAno, TxtNit, txtnombre});
    carga_proveedores_impresion();
}

// Also called by the typing refusal, so the refill uses the same agent as the first load.
void FrmImprimeConstancia::carga_proveedores_impresion() { agrega_sin_elegir(CmbNitProveedorConsulta, carga_proveedores(periodo_.agente)); }

void FrmImprimeConstancia::seteagrid() { llena_grid(grid, columnas_constancias(QStringLiteral("NIT Retenido")), {}, true); }

void FrmImprimeConstancia::lista_constancias_proveedor()
{
    QList<FilaGrid> filas;
    for (const FilaConstanciaIPF& c :
         lista_constancias(yy_de_anio(periodo_.anio), TxtNit->text(), CmbNitProveedorConsulta->currentText(), periodo_.mes))
        filas << fila_constancia(c);
    llena_grid(grid, columnas_constancias(QStringLiteral("NIT Retenido")), filas, true);
    // Only the first row is selected here; column 0 is the current cell.
    if (!filas.isEmpty())
        grid->setCurrentCell(0, 0);  // the first certificate is the one chosen until another is clicked
}

void FrmImprimeConstancia::imprime()
{
    // The NIT is checked first, so a grid left with no supplier chosen never reaches the row test.
    if (CmbNitProveedorConsulta->currentText().isEmpty()) {
        avisa(QStringLiteral("Debe seleccionar un NIT"), Icono::Exclamacion);
        return CmbNitProveedorConsulta->setFocus();
    }
    const int fila = grid->currentRow();
    const QVariantList valores = valores_fila(grid, fila);
    if (valores.isEmpty())
        return avisa(QStringLiteral("No existen constancias que imprimir"), Icono::Exclamacion);
    QStringList celdas;
    for (int c = 0; c < grid->columnCount(); ++c)
        celdas << grid->item(fila, c)->text();
    // Fifteen formulas of this report are cleared before prepara_constancia_ipf fills them in
    // again.
    limpia_formulas(reporte, 15);
    prepara_constancia_ipf(reporte, constancia_de_valores(valores), celdas, TxtNit->text(), txtnombre->text());
    reporte.ejecuta();
}
