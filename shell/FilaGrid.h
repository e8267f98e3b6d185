#pragma once
#include <QStringList>
#include <Qt>
#include <QVariantList>

// One row of a read-only list grid, as a plain module hands it to its window: the texts its
// columns show, and the stored values the row stands for (its key first). Actions on a row
// (loading, deleting) bind the stored values, never the texts shown.
struct FilaGrid {
    QStringList textos;
    QVariantList valores;
};

// A column of such a grid: its heading, its design width in twips and, where the window asks
// for one, the alignment of its cells (none: the grid's default).
struct ColumnaGrid {
    QString titulo;
    int ancho;
    Qt::Alignment alineacion = {};
};
