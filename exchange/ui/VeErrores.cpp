#include "exchange/ui/VeErrores.h"
#include "exchange/CCargaDocumento.h"
#include "shell/Avisos.h"
#include "shell/ui/ControlesVentana.h"
#include "shell/ui/GridConsulta.h"
#include "shell/ui/PistasEstado.h"
#include "shell/ui/VentanaFija.h"
#include <QHeaderView>
#include <QLayout>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <algorithm>

namespace {

// Each description is read whole, with no scrolling sideways: the window grows as wide as the
// longest asks, up to the room of its screen, and a description longer than that goes on over
// more lines of its row.
void muestra_descripciones_enteras(QWidget* ventana, QTableWidget* grid)
{
    grid->setWordWrap(true);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QMargins margenes = ventana->layout()->contentsMargins();
    const int borde = 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width();
    int descripcion = grid->columnWidth(1);
    if (const QRect area = area_de_trabajo(ventana); area.isValid()) {
        const int libre = area.marginsRemoved(marco_de(ventana)).width() - margenes.left() - margenes.right() - borde;
        descripcion = std::clamp(libre - grid->columnWidth(0), twips(3000), descripcion);
    }
    grid->setColumnWidth(1, descripcion);
    grid->setMinimumWidth(grid->columnWidth(0) + descripcion + borde);
    // Only the rows whose text is wider than its cell grow: a long log opens at once.
    const int margen = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    const QFontMetrics medidas(grid->font());
    for (int f = 0; f < grid->rowCount(); ++f)
        if (medidas.horizontalAdvance(grid->item(f, 1)->text()) > descripcion - 2 * margen - 1)
            grid->resizeRowToContents(f);
}

} // namespace

VeErrores::VeErrores(const QString& log, QWidget* duenio) : QWidget(duenio)
{
    setObjectName(QStringLiteral("VeErrores"));
    setWindowTitle(QStringLiteral("Errores de Carga"));
    grid = crea_grid(this, QStringLiteral("grid"));
    grid->verticalHeader()->hide();  // the line number is the grid's first column
    auto* Status = new PistasEstado(this, QStringLiteral("Status"));
    Status->texto_fijo(0, log);
    apila(this, {grid, Status->barra()});
    setMinimumSize(twips(9600), twips(4500));

    QList<FilaGrid> filas;
    if (!lee_log_carga(log, filas))
        avisa(QStringLiteral("No se pudo leer el archivo de errores %1").arg(log), Icono::Critico);
    const int ancho = grid->horizontalHeader()->defaultSectionSize() * 15 - 100;
    llena_grid(grid,
               {ColumnaGrid{QStringLiteral("Linea No."), ancho, Qt::AlignLeft | Qt::AlignTop},
                ColumnaGrid{QStringLiteral("Descripción"), 7500, Qt::AlignLeft | Qt::AlignTop}},
               filas, true);
    muestra_descripciones_enteras(this, grid);
    prepara_ventana_fija(this);
}
