/*
 * Lists the employees' certificates of the working annual period for the agent in the header, then
 * prints or deletes the chosen row. The constructor builds the header, grid and buttons and gives
 * the grid its columns before anything is read. It calls carga only when admite_periodo accepts
 * the chosen annual period. carga sets yy_, the year that imprime and elimina both use, so they
 * act on the same annual data that was listed. Every button handler runs inside atrapa_errores.
 */
#include "certificates/ui/FrmImprimeConstAsalariado.h"
#include "certificates/CImprimeConstAsalariado.h"
#include "certificates/ui/PiezasConstancias.h"
#include "shell/ui/CabeceraPeriodo.h"
#include "platform/Contexto.h"
#include "shell/Avisos.h"
#include "shell/Busquedas.h"
#include "shell/Fechas.h"
#include "shell/ModoPeriodo.h"
#include "shell/Periodos.h"
#include "shell/ui/ControlesVentana.h"
#include "shell/ui/GridConsulta.h"
#include "shell/ui/PistasEstado.h"
#include "shell/ui/VentanaFija.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

FrmImprimeConstAsalariado::FrmImprimeConstAsalariado(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmImprimeConstAsalariado"));
    setWindowTitle(QStringLiteral("Impresión de Constancias de Retención"));

    QGroupBox* Frame2 =
        crea_marco(this, QStringLiteral("Frame2"), QStringLiteral("Impresión de Constancias de Retención a Asalariados"));
    QGroupBox* Frame1 = crea_marco(Frame2, QStringLiteral("Frame1"), QStringLiteral("Información predeterminada"));
    coloca_cabecera_agente(Frame1,
                           {QStringLiteral(" Periodo a declarar:"), QStringLiteral("Del:"), QStringLiteral("Al:"),
                            QStringLiteral("NIT"), QStringLiteral(" Nombre")},
                           {{{QStringLiteral("TxtMes"), &TxtMes}, {QStringLiteral("TxtAno"), &TxtAno},
                             {QStringLiteral("TxtNit"), &TxtNit}, {QStringLiteral("txtnombre"), &txtnombre}}});
    Frame1->setEnabled(false);
    grid = crea_grid(Frame2, QStringLiteral("grid"));
    // The eight twip widths add up to 9800 twips; the extra 30 is added after the twip conversion,
    // not inside it.
    grid->setMinimumWidth(twips(400 + 1200 + 1200 + 1000 + 1400 + 1800 + 1400 + 1400) + 30);
    auto* r2 = new QGridLayout(Frame2);
    r2->addWidget(Frame1, 0, 0);
    r2->addWidget(grid, 1, 0);

    QGroupBox* Frame3 = crea_marco(this, QStringLiteral("Frame3"), QString());
    QPushButton* Imprimir = crea_boton(Frame3, QStringLiteral("Imprimir"), QStringLiteral("Imprimir"), QStringLiteral("Imprimir..."),
                                       QStyle::SP_FileDialogDetailedView);
    QPushButton* Eliminar = crea_boton(Frame3, QStringLiteral("Eliminar"), QStringLiteral("Eliminar"), QStringLiteral("Eliminar..."),
                                       QStyle::SP_TrashIcon);
    QPushButton* Command4 = crea_boton_salir(Frame3, QStringLiteral("Command4"));
    alinea_botones(Frame3, {Imprimir, Eliminar, Command4});
    auto* pistas = new PistasEstado(this, QStringLiteral("StatusBar"));
    pistas->pista(grid, QStringLiteral("Seleccione la constancia que desea imprimir..."));
    apila(this, {Frame2, Frame3, pistas->barra()});

    connect(Imprimir, &QPushButton::clicked, this, [this] { atrapa_errores([this] { imprime(); }); });
    connect(Eliminar, &QPushButton::clicked, this, [this] { atrapa_errores([this] { elimina(); }); });
    connect(Command4, &QPushButton::clicked, this, &QWidget::close);

    // The grid gets its columns here, before the period check, so it has its headings even when
    // carga never runs.
    prepara_grid();
    // carga only runs when the annual period is accepted; the frame and the print button are
    // passed along with that period.
    if (admite_periodo(periodo_anual_elegido(), AvisoPeriodo::Anual, {Frame2, Imprimir}))
        atrapa_errores([this] { carga(); });
    prepara_ventana_fija(this);
}

void FrmImprimeConstAsalariado::prepara_grid() { llena_grid(grid, columnas_constancias_asalariados(), {}, true); }

void FrmImprimeConstAsalariado::carga()
{
    // Kept for the life of the window, so a later print date or deletion uses the year that was
    // listed, not whatever period is chosen afterwards.
    yy_ = anio_periodo_anual();
    muestra_cabecera(PeriodoDeVentana::actual(), {TxtMes, TxtAno, TxtNit, txtnombre});
    QList<FilaGrid> filas;
    // The agent is taken from the NIT shown in the header box that muestra_cabecera has just
    // filled.
    for (const ConstanciaAsalariado& c : carga_constancias_asalariados(yy_, TxtNit->text()))
        filas << fila_constancia_asalariado(c);
    llena_grid(grid, columnas_constancias_asalariados(), filas, true);
    if (!filas.isEmpty())
        grid->setCurrentCell(0, 1);  // the first certificate is the one chosen until another is clicked
}

void FrmImprimeConstAsalariado::imprime()
{
    const int fila = grid->currentRow();
    // An empty value list means there is no certificate in that row. elimina relies on the same
    // test when it counts the rows left after a deletion.
    const QVariantList valores = valores_fila(grid, fila);
    if (valores.isEmpty())
        return avisa(QStringLiteral("No existen constancias que imprimir"), Icono::Exclamacion);
    QStringList celdas;
    // The printed form takes each column's text exactly as displayed, while the stored record
    // values go to the print date.
    for (int c = 0; c < grid->columnCount(); ++c)
        celdas << grid->item(fila, c)->text();
    // Twenty report formulas are cleared first, so nothing from an earlier print carries into this
    // one.
    limpia_formulas(CryF106A, 20);
    prepara_constancia_asalariado(CryF106A, celdas, fecha_constancia_impresa(constancia_asalariado_de_valores(valores), yy_),
                                  TxtNit->text(), txtnombre->text());
    CryF106A.ejecuta();
}

void FrmImprimeConstAsalariado::elimina()
{
    const int fila = grid->currentRow();
    const QVariantList valores = valores_fila(grid, fila);
    if (valores.isEmpty())
        return avisa(QStringLiteral("Error, no existen constancias que eliminar"), Icono::Critico);
    if (!confirma(QStringLiteral("Esta seguro de eliminar la información seleccionada?"), Botones::SiNo))
        return;
    // Success means exactly one record was deleted; zero, or any other count, is reported as a
    // database failure.
    if (elimina_constancia_asalariado(yy_, constancia_asalariado_de_valores(valores)) != 1)
        return avisa_falla_bd(QStringLiteral("El registro no pudo ser eliminado"), Icono::Critico);
    avisa(QStringLiteral("El registro ha sido eliminado con éxito"), Icono::Exclamacion);
    // The deleted row is still in the grid, so it is counted too. With three certificates listed
    // the count is 3 and the row is removed. With only one, the count is 1 and the row is blanked,
    // which leaves the grid with an empty row instead of no rows.
    int con_constancia = 0;
    for (int f = 0; f < grid->rowCount(); ++f)
        con_constancia += !valores_fila(grid, f).isEmpty();
    if (con_constancia == 1)
        vacia_fila(grid, fila);
    else
        grid->removeRow(fila);
}
