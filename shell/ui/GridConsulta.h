#pragma once
#include "shell/FilaGrid.h"
#include <QList>

class QTabWidget;
class QTableWidget;
class QWidget;

// The read-only list grids of the catalogue and declaration windows: whole rows are chosen,
// nothing is edited, and a narrow fixed column stands at the left.
QTableWidget* crea_grid(QWidget* padre, const QString& nombre);

// A tab of its own holding such a grid, as the catalogue windows list their records.
QTableWidget* agrega_pestana_grid(QTabWidget* pestanas, const QString& titulo, const QString& nombre);

// Fills the grid with the rows in the order given. Each cell keeps its row's stored values in
// Qt::UserRole. Each column is as wide as its design width, and wider where its heading or
// one of its texts needs more, so that nothing shows cut. With no rows the grid is emptied, headings included, so that it never shows
// records that are gone; a window whose empty grid still shows its headings asks for them
// with `titulos_sin_filas`.
void llena_grid(QTableWidget* grid, const QList<ColumnaGrid>& columnas, const QList<FilaGrid>& filas,
                bool titulos_sin_filas = false);

// Empties a row in place (texts and stored values), as a list does when its last record goes.
void vacia_fila(QTableWidget* grid, int fila);

// The stored values of a row; empty for a row that does not exist.
QVariantList valores_fila(const QTableWidget* grid, int fila);
