/*
 * Tests the supplier catalogue functions on the March 2010 monthly period of agent 124, next to
 * rows of agent 19 that are inserted directly by SQL. They check the NIT validation codes and a
 * save that inserts or renames. They also check that quotes and wildcards are stored and matched
 * as plain characters, that a failed save leaves nothing and returns 0 without a box, and that
 * deletion touches only the current agent's row. The last test covers the grid rows and columns.
 * filas() reads the whole table in rowid order, so the expected lists also show that a rename
 * keeps the row in place.
 */
#include "catalogues/CProveedor.h"
#include "platform/ErrorBD.h"
#include "shell/AccesoDatos.h"
#include "tests/support/EntornoPrueba.h"
#include <gtest/gtest.h>

namespace {

class CProveedorPrueba : public ::testing::Test {
protected:
    // Every test runs in agent 124's period; graba_proveedor and the other functions act for that
    // agent.
    CProveedorPrueba() { entorno.periodo_mensual(2010, 3, QStringLiteral("124")); }
    EntornoPrueba entorno;

    // Writes straight into proveedor under agent 19, past the catalogue, so tests can check that
    // agent 124's calls ignore the row.
    void de_otro_agente(const QString& nit, const QString& nombre)
    {
        entorno.sql_principal(QStringLiteral("INSERT INTO proveedor (nit_proveedor, nombre_proveedor, nit_agente) "
                                             "VALUES (?, ?, '19')"), {nit, nombre});
    }
    // Every row as "nit|nombre|agente", in stored order.
    QStringList filas()
    {
        QStringList r;
        // rowid order is the order rows were inserted, and an update keeps its rowid.
        for (Recordset rs = entorno.consulta_principal(QStringLiteral("SELECT nit_proveedor, nombre_proveedor, nit_agente FROM proveedor ORDER BY rowid")); !rs.eof(); rs.siguiente())
            r << rs.campo(QStringLiteral("nit_proveedor")).toString() + "|" + rs.campo(QStringLiteral("nombre_proveedor")).toString() + "|" + rs.campo(QStringLiteral("nit_agente")).toString();
        return r;
    }
};

TEST_F(CProveedorPrueba, ValidaNitPorAgente)
{
    de_otro_agente(QStringLiteral("6K"), QStringLiteral("De otro"));
    ASSERT_EQ(graba_proveedor(QStringLiteral("124"), QStringLiteral("Propio")), 1);
    // Expected codes: -2 for a NIT this agent already has, blanks trimmed; 1 for a valid NIT not
    // stored for this agent, even when agent 19 has it, in either case; -1 for 125 and for empty
    // text.
    const std::pair<const char*, int> casos[] = {
        {"124", -2}, {" 124 ", -2}, {"6K", 1}, {"6k", 1}, {"125", -1}, {"", -1},
    };
    for (const auto& [nit, esperado] : casos)
        EXPECT_EQ(valida_nit_proveedor(QString::fromLatin1(nit)), esperado) << nit;
    // With the database folder pointed at a path that does not exist, a NIT rejected without a
    // lookup still gives -1, while one that needs the lookup throws ErrorBD.
    entorno.contexto.estado.carpeta_bd = entorno.carpeta() + QStringLiteral("/no/");
    EXPECT_EQ(valida_nit_proveedor(QStringLiteral("125")), -1);  // no database needed
    EXPECT_THROW(valida_nit_proveedor(QStringLiteral("124")), ErrorBD);
}

TEST_F(CProveedorPrueba, GrabarDosVecesRenombraYOtroAgenteTieneSuFila)
{
    de_otro_agente(QStringLiteral("6K"), QStringLiteral("De otro"));
    // Blanks are trimmed and k upper-cased; the second save under the same NIT renames the row
    // instead of adding one.
    EXPECT_EQ(graba_proveedor(QStringLiteral(" 6k "), QStringLiteral("  Juan Pérez  ")), 1);
    EXPECT_EQ(graba_proveedor(QStringLiteral("6K"), QStringLiteral("Juan Pérez López")), 1);
    EXPECT_EQ(filas(), (QStringList{"6K|De otro|19", "6K|Juan Pérez López|124"}));
    const std::optional<Proveedor> p = lee_proveedor(QStringLiteral("6k"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->nit, QStringLiteral("6K"));
    EXPECT_EQ(p->nombre, QStringLiteral("Juan Pérez López"));
    // 124 is not stored as a supplier here, so there is no value.
    EXPECT_FALSE(lee_proveedor(QStringLiteral("124")));
}

TEST_F(CProveedorPrueba, ComillasYComodinesSeGuardanTalCual)
{
    // Quotes, % and _ are stored as plain characters: a lookup of another NIT with the same shape
    // finds nothing, and renaming or deleting one row leaves the other as it was.
    ASSERT_EQ(graba_proveedor(QStringLiteral("1'%_6"), QStringLiteral("O'Hara 100% _x_")), 1);
    ASSERT_EQ(graba_proveedor(QStringLiteral("1A%B6"), QStringLiteral("Otro")), 1);
    EXPECT_TRUE(existe_proveedor(QStringLiteral("1'%_6")));
    EXPECT_FALSE(existe_proveedor(QStringLiteral("1X%Y6")));
    EXPECT_EQ(lee_proveedor(QStringLiteral("1'%_6"))->nombre, QStringLiteral("O'Hara 100% _x_"));
    ASSERT_EQ(graba_proveedor(QStringLiteral("1'%_6"), QStringLiteral("D'Arco")), 1);
    EXPECT_EQ(lee_proveedor(QStringLiteral("1A%B6"))->nombre, QStringLiteral("Otro"));
    EXPECT_EQ(elimina_proveedor(QStringLiteral("1'%_6")), 1);
    EXPECT_EQ(filas(), QStringList{"1A%B6|Otro|124"});
}

TEST_F(CProveedorPrueba, UnaGrabacionQueFallaNoDejaNadaYDevuelveCero)
{
    ASSERT_EQ(graba_proveedor(QStringLiteral("124"), QStringLiteral("Antes")), 1);
    // These triggers abort every update and insert, so both a rename and a new save fail inside
    // the engine.
    entorno.sql_principal(QStringLiteral("CREATE TRIGGER bloquea BEFORE UPDATE ON proveedor BEGIN SELECT RAISE(ABORT, 'no'); END"));
    entorno.sql_principal(QStringLiteral("CREATE TRIGGER bloquea2 BEFORE INSERT ON proveedor BEGIN SELECT RAISE(ABORT, 'no'); END"));
    EXPECT_EQ(graba_proveedor(QStringLiteral("124"), QStringLiteral("Despues")), 0);
    EXPECT_EQ(graba_proveedor(QStringLiteral("6K"), QStringLiteral("Nuevo")), 0);
    EXPECT_EQ(filas(), QStringList{"124|Antes|124"});
    // The failure shows only in the 0 return; no message box is raised.
    EXPECT_TRUE(entorno.mensajes.cajas().isEmpty());
    // The connection it used went back to the store with nothing left open.
    auto cn = abre_conexion();
    EXPECT_EQ(cn->nivel_transaccion(), 0);
}

TEST_F(CProveedorPrueba, EliminarSoloQuitaLaFilaDelAgente)
{
    de_otro_agente(QStringLiteral("124"), QStringLiteral("De otro"));
    ASSERT_EQ(graba_proveedor(QStringLiteral("124"), QStringLiteral("Propio")), 1);
    EXPECT_EQ(elimina_proveedor(QStringLiteral("124")), 1);
    EXPECT_EQ(filas(), QStringList{"124|De otro|19"});
    EXPECT_FALSE(existe_proveedor(QStringLiteral("124")));
    auto cn = abre_conexion();
    // existe_proveedor_en runs the same check on a connection the caller supplies.
    EXPECT_FALSE(existe_proveedor_en(*cn, QStringLiteral("124")));
}

TEST_F(CProveedorPrueba, FilasDelGridSoloDelAgenteEnOrdenDeNit)
{
    de_otro_agente(QStringLiteral("19"), QStringLiteral("De otro"));
    ASSERT_EQ(graba_proveedor(QStringLiteral("6K"), QStringLiteral("Seis")), 1);
    ASSERT_EQ(graba_proveedor(QStringLiteral("124"), QStringLiteral("Ciento")), 1);
    const QList<FilaGrid> g = filas_grid_proveedores();
    ASSERT_EQ(g.size(), 2);
    // Each row's textos are the NIT and the name, and valores carries just the NIT as the row's
    // key.
    EXPECT_EQ(g[0].textos, (QStringList{"124", "Ciento"}));
    EXPECT_EQ(g[1].textos, (QStringList{"6K", "Seis"}));
    EXPECT_EQ(g[1].valores, QVariantList{QStringLiteral("6K")});
    // The column titles and widths come from columnas_grid_proveedores and do not depend on the
    // rows.
    const QList<ColumnaGrid> c = columnas_grid_proveedores();
    ASSERT_EQ(c.size(), 2);
    EXPECT_EQ(c[0].titulo, QStringLiteral("NIT"));
    EXPECT_EQ(c[1].titulo, QStringLiteral("PROVEEDOR"));
    EXPECT_EQ(c[0].ancho, 1300);
    EXPECT_EQ(c[1].ancho, 3745);
}

} // namespace
