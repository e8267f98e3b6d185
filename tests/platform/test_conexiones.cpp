#include "platform/ErrorBD.h"
#include "platform/MarcaArchivo.h"
#include "tests/support/ArchivoCrudo.h"
#include "tests/support/EntornoPrueba.h"
#include "tests/support/FallasDisco.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

class Conexiones : public ::testing::Test {
protected:
    EntornoPrueba entorno;
    ConexionPtr cn = abre_conexion_anio(QStringLiteral("10"));
    long long filas() { return cn->consulta(Sentencia(QStringLiteral("SELECT count(*) AS valor FROM retenciones"))).campo(QStringLiteral("valor")).toLongLong(); }
    void inserta(int mes) { cn->ejecuta({QStringLiteral("INSERT INTO retenciones (nit_agente, nit_retenido, mes, retencion_mensual) "
                                                        "VALUES ('A', 'B', ?, 1.5)"), {mes}}); }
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
    cn->ejecuta({QStringLiteral("INSERT INTO retenciones (nit_agente, nit_retenido, mes, retencion_mensual) "
                                "VALUES (?, ?, 1, ?)"), {raro, QStringLiteral("B"), 12.345}});
    const Recordset rs = cn->consulta({QStringLiteral("SELECT nit_agente, nit_retenido, mes, retencion_mensual FROM retenciones WHERE nit_agente = ?"), {raro}});
    ASSERT_EQ(rs.cuenta(), 1);
    EXPECT_EQ(rs.campo(QStringLiteral("nit_agente")).toString(), raro);
    EXPECT_EQ(rs.campo(QStringLiteral("MES")).typeId(), QMetaType::LongLong);
    EXPECT_DOUBLE_EQ(rs.campo(QStringLiteral("retencion_mensual")).toDouble(), 12.345);
    // A wrong number of values, or a second statement in the text, is refused.
    EXPECT_THROW(cn->ejecuta({QStringLiteral("INSERT INTO retenciones (nit_agente, nit_retenido, mes, retencion_mensual) "
                                             "VALUES (?, ?, 1, 2)"), {1}}), ErrorBD);
    EXPECT_THROW(cn->ejecuta(Sentencia(QStringLiteral("DELETE FROM retenciones; DELETE FROM expatrono"))), ErrorBD);
    EXPECT_EQ(filas(), 1);
}

TEST_F(Conexiones, NulosYFechas)
{
    cn->ejecuta({QStringLiteral("INSERT INTO expatrono (nitagente, nitsujeto, nitexpatrono, nombreexpatrono, rentaneta, "
                                "retencion, fechadesde, fechahasta) "
                                "VALUES ('A', 'S', 'E', 'Nombre', 100, 0, ?, ?)"),
                 {QDate(2010, 1, 5), QVariant()}});
    Recordset rs = cn->consulta(Sentencia(QStringLiteral("SELECT fechadesde, fechahasta FROM expatrono")));
    EXPECT_EQ(rs.campo(QStringLiteral("fechadesde")).toString(), QStringLiteral("2010-01-05"));
    EXPECT_TRUE(rs.campo(QStringLiteral("fechahasta")).isNull());
    rs.siguiente();
    EXPECT_TRUE(rs.eof());
    EXPECT_THROW(rs.campo(0), ErrorBD);  // past the end, by position or by name
    EXPECT_THROW(rs.campo(QStringLiteral("fechadesde")), ErrorBD);
    // A date column refuses anything but yyyy-mm-dd.
    EXPECT_THROW(cn->ejecuta(Sentencia(QStringLiteral("INSERT INTO expatrono (nitagente, nitsujeto, nitexpatrono, "
                                                      "nombreexpatrono, rentaneta, retencion, fechadesde, fechahasta) "
                                                      "VALUES ('A', 'S', 'F', 'N', 1, 0, '05/01/2010', NULL)"))), ErrorBD);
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
    abre_conexion()->ejecuta({QStringLiteral("INSERT INTO otro_patrono (nit_otro_patrono, nombre_patrono) "
                                             "VALUES (?, ?)"), {QStringLiteral("1"), QStringLiteral("Antes")}});
    ASSERT_EQ(entorno.conexiones.libres(), 1);

    if (GetParam() == Reemplazo::RenombraEncima) {
        ASSERT_EQ(std::rename(QFile::encodeName(copia).constData(), QFile::encodeName(principal).constData()), 0);
    } else {
        ASSERT_TRUE(QFile::remove(principal));
        ASSERT_TRUE(QFile::copy(copia, principal));
    }

    {
        auto cn = abre_conexion();
        cn->ejecuta({QStringLiteral("INSERT INTO otro_patrono (nit_otro_patrono, nombre_patrono) "
                                    "VALUES (?, ?)"), {QStringLiteral("2"), QStringLiteral("Despues")}});
        const Recordset rs = cn->consulta(Sentencia(QStringLiteral("SELECT nit_otro_patrono FROM otro_patrono")));
        ASSERT_EQ(rs.cuenta(), 1);
        EXPECT_EQ(rs.campo(QStringLiteral("nit_otro_patrono")).toString(), QStringLiteral("2"));
    }
    // The stale handle was closed, not kept beside the new one.
    EXPECT_EQ(entorno.conexiones.libres(), 1);
    EXPECT_EQ(entorno.consulta_principal(QStringLiteral("SELECT nombre_patrono FROM otro_patrono")).campo(QStringLiteral("nombre_patrono")).toString(),
              QStringLiteral("Despues"));
}

INSTANTIATE_TEST_SUITE_P(Conexiones, ArchivoReemplazado, ::testing::Values(Reemplazo::RenombraEncima, Reemplazo::BorraYCopia));

// Opening checks the mark the installation leaves in each file: an empty file, another
// program's database or our file of the other kind is refused by name, read but never written.
struct CasoMarca {
    const char* nombre;
    const char* origen;   // "principal" or "anio": a copy of that installed file; "vacio"; or raw SQL on a new keyed file
    const char* sql;      // run on the file (keyed with our password) after it is made
    TipoArchivoBD pedido;
    const char* error;    // the message with %1 for the file; empty when it opens
};

void PrintTo(const CasoMarca& caso, std::ostream* os) { *os << caso.nombre; }

class MarcaDelArchivo : public ::testing::TestWithParam<CasoMarca> {};

TEST_P(MarcaDelArchivo, SoloSeAbreUnArchivoNuestroDeLaClasePedida)
{
    const CasoMarca& caso = GetParam();
    EntornoPrueba entorno;
    const QString ruta = entorno.carpeta() + QStringLiteral("/archivo.mdb");
    const QString origen = QString::fromUtf8(caso.origen);
    if (origen == QStringLiteral("principal"))
        ASSERT_TRUE(QFile::copy(entorno.carpeta_bd() + QStringLiteral("Corvalin.mdb"), ruta));
    else if (origen == QStringLiteral("anio"))
        ASSERT_TRUE(QFile::copy(entorno.carpeta_bd() + QStringLiteral("corvalin10.mdb"), ruta));
    else {
        QFile vacio(ruta);
        ASSERT_TRUE(vacio.open(QIODevice::WriteOnly));
    }
    if (*caso.sql)
        sql_crudo(ruta, clave_bd_por_defecto(), caso.sql);
    const QByteArray antes = [&] { QFile f(ruta); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    const int descriptores = descriptores_abiertos();

    if (!*caso.error) {
        EXPECT_NO_THROW(entorno.conexiones.abre(ruta, clave_bd_por_defecto(), caso.pedido));
        EXPECT_EQ(entorno.conexiones.libres(), 1);
        return;
    }
    try {
        entorno.conexiones.abre(ruta, clave_bd_por_defecto(), caso.pedido);
        ADD_FAILURE() << "se abrió";
    } catch (const ErrorBD& e) {
        EXPECT_EQ(e.descripcion(), QString::fromUtf8(caso.error).arg(ruta));
    }
    EXPECT_EQ(entorno.conexiones.libres(), 0);
    EXPECT_EQ(descriptores_abiertos(), descriptores);
    QFile despues(ruta);
    ASSERT_TRUE(despues.open(QIODevice::ReadOnly));
    EXPECT_EQ(despues.readAll(), antes);
    EXPECT_EQ(QDir(entorno.carpeta()).entryList({QStringLiteral("archivo.mdb*")}, QDir::Files), QStringList{QStringLiteral("archivo.mdb")});
}

constexpr const char* kNoEsNuestro = "El archivo %1 no es una base de datos de Corvalin";

INSTANTIATE_TEST_SUITE_P(
    Conexiones, MarcaDelArchivo,
    ::testing::Values(
        CasoMarca{"Principal", "principal", "", TipoArchivoBD::Principal, ""},
        CasoMarca{"DelAnio", "anio", "", TipoArchivoBD::Anio, ""},
        CasoMarca{"AnioPedidoComoPrincipal", "anio", "", TipoArchivoBD::Principal,
                  "El archivo %1 es un archivo de año de Corvalin, no el archivo principal"},
        CasoMarca{"PrincipalPedidoComoAnio", "principal", "", TipoArchivoBD::Anio,
                  "El archivo %1 es el archivo principal de Corvalin, no un archivo de año"},
        CasoMarca{"VacioDeCeroBytes", "vacio", "", TipoArchivoBD::Principal, "El archivo %1 está vacío: no es una base de datos de Corvalin"},
        CasoMarca{"AjenoConNuestraClave", "vacio", "CREATE TABLE clientes (id INTEGER)", TipoArchivoBD::Anio, kNoEsNuestro},
        CasoMarca{"AjenoConOtraMarca", "principal", "PRAGMA user_version = 7", TipoArchivoBD::Principal, kNoEsNuestro},
        // Files made before the mark existed still open when they hold their kind's tables.
        CasoMarca{"PrincipalSinMarca", "principal", "PRAGMA user_version = 0", TipoArchivoBD::Principal, ""},
        CasoMarca{"AnioSinMarca", "anio", "PRAGMA user_version = 0", TipoArchivoBD::Anio, ""},
        CasoMarca{"AnioSinMarcaPedidoComoPrincipal", "anio", "PRAGMA user_version = 0", TipoArchivoBD::Principal,
                  "El archivo %1 es un archivo de año de Corvalin, no el archivo principal"},
        CasoMarca{"SinMarcaConTablasIncompletas", "principal", "PRAGMA user_version = 0; DROP TABLE sujeto_retencion",
                  TipoArchivoBD::Principal, kNoEsNuestro}),
    [](const auto& info) { return std::string(info.param.nombre); });

// What the user meets: the main file replaced by a year file is refused with its name.
TEST(ArchivoAjeno, ElPrincipalReemplazadoPorOtroArchivoSeRechazaPorSuNombre)
{
    EntornoPrueba entorno;
    const QString principal = entorno.carpeta_bd() + QStringLiteral("Corvalin.mdb");
    ASSERT_TRUE(QFile::remove(principal));
    sql_crudo(principal, clave_bd_por_defecto(), "CREATE TABLE clientes (id INTEGER)");
    try {
        abre_conexion();
        ADD_FAILURE() << "se abrió";
    } catch (const ErrorBD& e) {
        EXPECT_EQ(e.descripcion(), QString::fromUtf8(kNoEsNuestro).arg(principal));
    }
}

} // namespace

namespace {

// The year file a main handle attached stays attached between lendings, keyed: it is used again
// only while it is the same file on disk, of the same year, and writable when it was.
class AdjuntoGuardado : public ::testing::Test {
protected:
    EntornoPrueba entorno;
    const QString anio10 = entorno.carpeta_bd() + QStringLiteral("corvalin10.mdb");

    void escribe_en(const QString& yy)
    {
        auto cn = abre_conexion();
        const auto anio = adjunta_anio(*cn, yy);
        cn->ejecuta(Sentencia(QStringLiteral("INSERT INTO anio.retenciones (nit_agente, nit_retenido, mes, retencion_mensual) "
                                             "VALUES ('A', 'B', 1, 1.5)")));
    }
    long long filas_en(const QString& yy)
    {
        auto cn = abre_conexion();
        const auto anio = adjunta_anio(*cn, yy);
        return cn->consulta(Sentencia(QStringLiteral("SELECT count(*) AS valor FROM anio.retenciones"))).campo(QStringLiteral("valor")).toLongLong();
    }
};

TEST_F(AdjuntoGuardado, ElMismoArchivoSeUsaOtraVezYOtroAnioLoReemplaza)
{
    escribe_en(QStringLiteral("10"));
    EXPECT_EQ(filas_en(QStringLiteral("10")), 1);
    EXPECT_EQ(filas_en(QStringLiteral("11")), 0);
    EXPECT_EQ(filas_en(QStringLiteral("10")), 1);
    EXPECT_EQ(entorno.conexiones.libres(), 1);  // one handle served every lending
}

TEST_F(AdjuntoGuardado, UnArchivoReemplazadoEnDiscoSeAdjuntaDeNuevo)
{
    QTemporaryDir aparte;
    const QString copia = aparte.filePath(QStringLiteral("corvalin10.mdb"));
    ASSERT_TRUE(QFile::copy(anio10, copia));
    escribe_en(QStringLiteral("10"));
    ASSERT_EQ(std::rename(QFile::encodeName(copia).constData(), QFile::encodeName(anio10).constData()), 0);
    EXPECT_EQ(filas_en(QStringLiteral("10")), 0);
    escribe_en(QStringLiteral("10"));
    EXPECT_EQ(entorno.consulta_anio(QStringLiteral("10"), QStringLiteral("SELECT count(*) AS valor FROM retenciones"))
                  .campo(QStringLiteral("valor"))
                  .toLongLong(),
              1);
}

TEST_F(AdjuntoGuardado, UnAdjuntoDeSoloLecturaNoSeGuardaParaCuandoYaSePuedeEscribir)
{
    {
        SoloLectura bloqueo(anio10);
        if (!bloqueo.vigente())
            GTEST_SKIP() << "no se pudo quitar el permiso de escritura";
        EXPECT_THROW(escribe_en(QStringLiteral("10")), ErrorBD);
    }
    escribe_en(QStringLiteral("10"));
    EXPECT_EQ(filas_en(QStringLiteral("10")), 1);
}

} // namespace
