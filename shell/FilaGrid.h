#pragma once
#include <QStringList>
#include <QVariantList>

// One row of a read-only list grid, as a plain module hands it to its window: the texts its
// columns show, and the stored values the row stands for (its key first). Actions on a row
// (loading, deleting) bind the stored values, never the texts shown.
struct FilaGrid {
    QStringList textos;
    QVariantList valores;
};

// A column of such a grid: its heading and its design width in twips.
struct ColumnaGrid {
    QString titulo;
    int ancho;
};
