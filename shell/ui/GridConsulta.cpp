#include "shell/ui/GridConsulta.h"
#include "shell/ui/VentanaFija.h"
#include <QHash>
#include <QHeaderView>
#include <QStyle>
#include <QtMath>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QTableWidget>
#include <algorithm>
#include <array>

QTableWidget* crea_grid(QWidget* padre, const QString& nombre)
{
    auto* grid = new QTableWidget(padre);
    grid->setObjectName(nombre);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setWordWrap(false);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setFixedWidth(twips(240));
    grid->horizontalHeader()->setHighlightSections(false);
    return grid;
}

QTableWidget* agrega_pestana_grid(QTabWidget* pestanas, const QString& titulo, const QString& nombre)
{
    auto* pestana = new QWidget;
    QTableWidget* grid = crea_grid(pestana, nombre);
    grid->setMinimumHeight(twips(2400));
    (new QVBoxLayout(pestana))->addWidget(grid);
    pestanas->addTab(pestana, titulo);
    return grid;
}

namespace {

// The width of the widest text of column c. Shaping every text of a large employer's list
// took four times as long as reading it, so each text is summed from its characters' advances,
// measured once per character. Kerning only narrows the Latin-1 text these grids hold, so the
// sum is never short of what is drawn; the text with the largest sum is also measured whole.
qreal ancho_texto_mayor(const QFontMetricsF& medidas, int c, const QList<FilaGrid>& filas)
{
    std::array<qreal, 256> latin1;
    latin1.fill(-1);
    QHash<QChar, qreal> otros;
    const auto avance = [&](QChar ch) {
        qreal& guardado = ch.unicode() < 256 ? latin1[ch.unicode()] : otros[ch];
        if (guardado < 0)
            guardado = medidas.horizontalAdvance(ch);
        return guardado;
    };
    qreal mayor = 0;
    int fila_mayor = -1;
    for (int f = 0; f < filas.size(); ++f) {
        if (c >= filas[f].textos.size())
            continue;
        qreal suma = 0;
        for (const QChar ch : filas[f].textos[c])
            suma += avance(ch);
        if (suma > mayor) {
            mayor = suma;
            fila_mayor = f;
        }
    }
    return fila_mayor < 0 ? 0 : std::max(mayor, medidas.horizontalAdvance(filas[fila_mayor].textos[c]));
}

// The width column c needs to show its heading and every text of its rows whole: the widest
// text, the margins the style draws around a cell's text, and the grid line.
int ancho_necesario(const QTableWidget* grid, int c, const QList<FilaGrid>& filas)
{
    const int texto = qCeil(ancho_texto_mayor(QFontMetricsF(grid->font()), c, filas));
    const int margen = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    const int celda = filas.isEmpty() ? 0 : texto + 2 * margen + (grid->showGrid() ? 1 : 0);
    return std::max(celda, grid->horizontalHeader()->sectionSizeHint(c));
}

} // namespace

void llena_grid(QTableWidget* grid, const QList<ColumnaGrid>& columnas, const QList<FilaGrid>& filas, bool titulos_sin_filas)
{
    grid->clear();
    grid->setRowCount(0);
    if (filas.isEmpty() && !titulos_sin_filas) {
        grid->setColumnCount(0);
        return;
    }
    grid->setColumnCount(columnas.size());
    for (int c = 0; c < columnas.size(); ++c) {
        grid->setHorizontalHeaderItem(c, new QTableWidgetItem(columnas[c].titulo));
        // The design width, widened where the heading or a text would not fit: a cut NIT reads
        // as another NIT.
        grid->setColumnWidth(c, std::max(twips(columnas[c].ancho), ancho_necesario(grid, c, filas)));
    }
    grid->setRowCount(filas.size());
    {
        // One change for the view instead of one per cell: a large employer's list fills at once.
        QAbstractItemModel* modelo = grid->model();
        const QSignalBlocker bloqueo(modelo);
        for (int f = 0; f < filas.size(); ++f) {
            grid->setVerticalHeaderItem(f, new QTableWidgetItem(QString()));  // the fixed column stays empty
            for (int c = 0; c < columnas.size(); ++c) {
                auto* celda = new QTableWidgetItem(filas[f].textos.value(c));
                celda->setData(Qt::UserRole, filas[f].valores);
                if (columnas[c].alineacion)
                    celda->setTextAlignment(columnas[c].alineacion);
                grid->setItem(f, c, celda);
            }
        }
    }
    QAbstractItemModel* modelo = grid->model();
    emit modelo->headerDataChanged(Qt::Vertical, 0, filas.size() - 1);
    emit modelo->dataChanged(modelo->index(0, 0), modelo->index(filas.size() - 1, columnas.size() - 1));
}

QVariantList valores_fila(const QTableWidget* grid, int fila)
{
    if (fila < 0 || fila >= grid->rowCount() || grid->columnCount() == 0)
        return {};
    const QTableWidgetItem* celda = grid->item(fila, 0);
    return celda ? celda->data(Qt::UserRole).toList() : QVariantList();
}

void vacia_fila(QTableWidget* grid, int fila)
{
    for (int c = 0; c < grid->columnCount(); ++c)
        grid->setItem(fila, c, new QTableWidgetItem);
}
