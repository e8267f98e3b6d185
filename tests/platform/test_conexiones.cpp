#include "platform/ErrorBD.h"
#include "tests/support/EntornoPrueba.h"
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

class Conexiones : public ::testing::Test {
protected:
    EntornoPrueba entorno;
    ConexionPtr cn = abre_conexion_anio(QStringLiteral("10"));
    long long filas() { return cn->consulta(Sentencia(QStringLiteral("SELECT count(*) FROM retenciones"))).campo(0).toLongLong(); }
    void inserta(int mes) { cn->ejecuta({QStringLiteral("INSERT INTO retenciones VALUES ('A', 'B', ?, 1.5)"), {mes}}); }
};

TEST_F(Conexiones, LasTransaccionesAnidadasSonPuntosDeGuardado)
{
    cn->comienza_transaccion();
    inserta(1);
    cn->comienza_transaccion();
    inserta(2);
    cn->deshace_transaccion();  // only the inner one
    EXPECT_EQ(filas(), 1);
    cn->comienza_transaccion();
    inserta(3);
    cn->confirma_transaccion();
    cn->confirma_transaccion();
    EXPECT_EQ(filas(), 2);
    EXPECT_THROW(cn->confirma_transaccion(), ErrorBD);
    cn->deshace_transaccion();  // none open: nothing happens
    EXPECT_EQ(filas(), 2);
}

TEST_F(Conexiones, LosValoresVanSiempreComoParametros)
{
    const QString raro = QStringLiteral("O'Brien\"; DROP TABLE retenciones; --");
    cn->ejecuta({QStringLiteral("INSERT INTO retenciones VALUES (?, ?, 1, ?)"), {raro, QStringLiteral("B"), 12.345}});
    const Recordset rs = cn->consulta({QStringLiteral("SELECT * FROM retenciones WHERE nit_agente = ?"), {raro}});
    ASSERT_EQ(rs.cuenta(), 1);
    EXPECT_EQ(rs.campo(0).toString(), raro);
    EXPECT_EQ(rs.campo(QStringLiteral("MES")).typeId(), QMetaType::LongLong);
    EXPECT_DOUBLE_EQ(rs.campo(3).toDouble(), 12.345);
    // A wrong number of values, or a second statement in the text, is refused.
    EXPECT_THROW(cn->ejecuta({QStringLiteral("INSERT INTO retenciones VALUES (?, ?, 1, 2)"), {1}}), ErrorBD);
    EXPECT_THROW(cn->ejecuta(Sentencia(QStringLiteral("DELETE FROM retenciones; DELETE FROM expatrono"))), ErrorBD);
    EXPECT_EQ(filas(), 1);
}

TEST_F(Conexiones, NulosYFechas)
{
    cn->ejecuta({QStringLiteral("INSERT INTO expatrono VALUES ('A', 'S', 'E', 'Nombre', 100, 0, ?, ?)"),
                 {QDate(2010, 1, 5), QVariant()}});
    Recordset rs = cn->consulta(Sentencia(QStringLiteral("SELECT fechadesde, fechahasta FROM expatrono")));
    EXPECT_EQ(rs.campo(0).toString(), QStringLiteral("2010-01-05"));
    EXPECT_TRUE(rs.campo(1).isNull());
    rs.siguiente();
    EXPECT_TRUE(rs.eof());
    EXPECT_THROW(rs.campo(0), ErrorBD);
    // A date column refuses anything but yyyy-mm-dd.
    EXPECT_THROW(cn->ejecuta(Sentencia(QStringLiteral("INSERT INTO expatrono VALUES ('A', 'S', 'F', 'N', 1, 0, '05/01/2010', NULL)"))), ErrorBD);
}

TEST_F(Conexiones, UnaConexionCerradaNoSeUsa)
{
    cn->cierra();
    EXPECT_FALSE(cn->abierta());
    EXPECT_THROW(cn->consulta(Sentencia(QStringLiteral("SELECT 1"))), ErrorBD);
    cn->cierra();  // closing twice is harmless
}

// A backup restored, or another copy of the folder put in place, replaces Corvalin.mdb under
// the same name: the kept handle must not go on reading the deleted file (every write would
// fail as read-only), the next opening reads and writes the file now on disk.
enum class Reemplazo { RenombraEncima, BorraYCopia };

class ArchivoReemplazado : public ::testing::TestWithParam<Reemplazo> {};

TEST_P(ArchivoReemplazado, LaSiguienteAperturaUsaElArchivoNuevo)
{
    EntornoPrueba entorno;
    const QString principal = entorno.carpeta_bd() + QStringLiteral("Corvalin.mdb");
    QTemporaryDir aparte;
    const QString copia = aparte.filePath(QStringLiteral("Corvalin.mdb"));
    ASSERT_TRUE(QFile::copy(principal, copia));
    abre_conexion()->ejecuta({QStringLiteral("INSERT INTO otro_patrono VALUES (?, ?)"), {QStringLiteral("1"), QStringLiteral("Antes")}});
    ASSERT_EQ(entorno.conexiones.libres(), 1);

    if (GetParam() == Reemplazo::RenombraEncima) {
        ASSERT_EQ(std::rename(QFile::encodeName(copia).constData(), QFile::encodeName(principal).constData()), 0);
    } else {
        ASSERT_TRUE(QFile::remove(principal));
        ASSERT_TRUE(QFile::copy(copia, principal));
    }

    {
        auto cn = abre_conexion();
        cn->ejecuta({QStringLiteral("INSERT INTO otro_patrono VALUES (?, ?)"), {QStringLiteral("2"), QStringLiteral("Despues")}});
        const Recordset rs = cn->consulta(Sentencia(QStringLiteral("SELECT nit_otro_patrono FROM otro_patrono")));
        ASSERT_EQ(rs.cuenta(), 1);
        EXPECT_EQ(rs.campo(0).toString(), QStringLiteral("2"));
    }
    // The stale handle was closed, not kept beside the new one.
    EXPECT_EQ(entorno.conexiones.libres(), 1);
    EXPECT_EQ(entorno.consulta_principal(QStringLiteral("SELECT nombre_patrono FROM otro_patrono")).campo(0).toString(),
              QStringLiteral("Despues"));
}

INSTANTIATE_TEST_SUITE_P(Conexiones, ArchivoReemplazado, ::testing::Values(Reemplazo::RenombraEncima, Reemplazo::BorraYCopia));

} // namespace
