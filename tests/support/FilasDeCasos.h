#pragma once
#include <QtTest>
#include <cstddef>

// The rows of a data-driven slot that runs once per case of a table: the column holds the
// case's index, and each row is named by the case's own name, so a failure names the case.
template <class Caso, std::size_t N>
void una_fila_por_caso(const char* columna, const Caso (&casos)[N], const char* Caso::*nombre)
{
    QTest::addColumn<int>(columna);
    for (int i = 0; i < int(N); ++i)
        QTest::addRow("%s", casos[i].*nombre) << i;
}
