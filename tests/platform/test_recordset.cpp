#include "platform/ErrorBD.h"
#include "platform/Recordset.h"
#include <gtest/gtest.h>

namespace {

Recordset resultado(const QStringList& columnas)
{
    std::vector<QVariant> fila;
    for (int i = 0; i < columnas.size(); ++i)
        fila.emplace_back(i + 1);
    return Recordset(columnas, {fila});
}

// A single value is read only from a result of exactly one column: a SELECT that grows is
// refused instead of giving its first column.
TEST(Recordset, UnicoSoloDeUnaColumna)
{
    EXPECT_EQ(resultado({QStringLiteral("n")}).unico().toInt(), 1);
    EXPECT_THROW(resultado({QStringLiteral("n"), QStringLiteral("otra")}).unico(), ErrorBD);
    EXPECT_THROW(Recordset({QStringLiteral("n")}, {}).unico(), ErrorBD);  // no current row
}

// The position of a column is found by name without regard to case, and a missing name throws.
TEST(Recordset, ColumnaPorNombre)
{
    const Recordset rs = resultado({QStringLiteral("nit_sujeto"), QStringLiteral("NoFormulario")});
    EXPECT_EQ(rs.columna(QStringLiteral("NOFORMULARIO")), 1);
    EXPECT_EQ(rs.campo(QStringLiteral("noformulario")).toInt(), 2);
    EXPECT_THROW(rs.columna(QStringLiteral("nit_agente")), ErrorBD);
}

} // namespace
