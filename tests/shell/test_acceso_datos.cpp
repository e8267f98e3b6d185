/*
 * GoogleTest suite for the data-access layer over the main SQLite file and the per-year files. It
 * covers the seven-, fourteen- and three-statement transaction helpers, single statements,
 * recordsets, how file paths are built, database passwords and the pool of idle keyed handles.
 * marca inserts rows that record their own number, and orden reads them back by rowid, so a test
 * can see which statements ran and in what order. kFalla fails at the database, which lets the
 * tests check rollback and the error box. Each test gets a fresh EntornoPrueba fixture that
 * records message boxes and holds the settings and the connection pool.
 */
#include "platform/ErrorBD.h"
#include "platform/ExplicaErrorBD.h"
#include "shell/AccesoDatos.h"
#include "shell/Avisos.h"
#include "tests/support/EntornoPrueba.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Each statement logs its own number in `retenciones`, so the rows' order is the order they ran.
Sentencia marca(int n)
{
    // n is bound as a parameter into mes, which orden reads back.
    return {QStringLiteral("INSERT INTO retenciones (nit_agente, nit_retenido, mes, retencion_mensual) VALUES ('A', 'B', ?, 0)"), {n}};
}
// The expected message for this insert is built from SQLITE_CONSTRAINT_CHECK, so it fails a check
// constraint rather than a syntax check.
const Sentencia kFalla(QStringLiteral("INSERT INTO retenciones (nit_agente, nit_retenido, mes, retencion_mensual) "
                                      "VALUES ('A', 'B', 99, 'no es un número')"));
// What the user is told of it, in Spanish.
QString rechazo(const QString& archivo)
{
    // Uses the same description function as the layer under test, for a save on the given file, so
    // the test does not hard-code the wording.
    return describe_otra_falla_bd(OperacionBD::Guardar, {archivo}, SQLITE_CONSTRAINT_CHECK);
}

class AccesoDatos : public ::testing::Test {
protected:
    QList<int> orden()
    {
        QList<int> r;
        // Ordering by rowid gives insertion order in this test's table, i.e. the order the
        // statements ran.
        Recordset rs = entorno.consulta_anio(QStringLiteral("10"), QStringLiteral("SELECT mes FROM retenciones ORDER BY rowid"));
        for (; !rs.eof(); rs.siguiente())
            r << rs.campo(QStringLiteral("mes")).toInt();
        return r;
    }
    EntornoPrueba entorno;
};

TEST_F(AccesoDatos, SieteSentenciasCorrenEnOrdenDosTresCuatroUno)
{
    auto cn = abre_conexion_anio(QStringLiteral("10"));
    // A return of 1 means committed. Run order: second, third, fourth, first, then fifth to
    // seventh.
    EXPECT_EQ(ejecuta_transaccion(marca(1), marca(2), marca(3), marca(4), marca(5), marca(6), marca(7), *cn), 1);
    EXPECT_EQ(orden(), (QList<int>{2, 3, 4, 1, 5, 6, 7}));
    EXPECT_TRUE(entorno.mensajes.cajas().isEmpty());
}

TEST_F(AccesoDatos, SieteSentenciasSaltanLasVaciasMenosLaSegunda)
{
    auto cn = abre_conexion_anio(QStringLiteral("10"));
    // The second statement always runs; an empty one does nothing and the run still commits.
    EXPECT_EQ(ejecuta_transaccion({}, {}, marca(3), {}, {}, marca(6), Sentencia(QStringLiteral("  ")), *cn), 1);
    EXPECT_EQ(orden(), (QList<int>{3, 6}));
}

TEST_F(AccesoDatos, SieteSentenciasDeshacenTodoAnteUnFallo)
{
    auto cn = abre_conexion_anio(QStringLiteral("10"));
    // Under the 2, 3, 4, 1 order, the failing fourth runs after the second and third and before
    // the first, so the rollback undoes two rows and neither the first nor the fifth ever runs. 0
    // signals failure.
    EXPECT_EQ(ejecuta_transaccion(marca(1), marca(2), marca(3), kFalla, marca(5), {}, {}, *cn), 0);
    EXPECT_TRUE(orden().isEmpty());
    // Its box waits for the caller's own text about the failure; any other box shows it first.
    EXPECT_TRUE(entorno.mensajes.cajas().isEmpty());
    // Raising any other box releases the pending failure box ahead of it, so two boxes are
    // recorded with the failure first.
    avisa(QStringLiteral("Otra cosa"), Icono::Informacion);
    ASSERT_EQ(entorno.mensajes.cajas().size(), 2);
    EXPECT_EQ(entorno.mensajes.cajas()[1].texto, QStringLiteral("Otra cosa"));
    const auto caja = entorno.mensajes.cajas().first();
    // The seven-statement helper prefixes the description with "Error:".
    EXPECT_EQ(caja.texto, QStringLiteral("Error:") + rechazo(cn->archivo())) << caja.texto.toStdString();
    EXPECT_EQ(caja.titulo, QStringLiteral("PlurexISR"));
    EXPECT_EQ(caja.icono, Icono::Ninguno);
    EXPECT_EQ(caja.botones, Botones::Aceptar);
    // The transaction level returns to 0 after the rollback.
    EXPECT_EQ(cn->nivel_transaccion(), 0);
    // The connection stays usable after the failure.
    EXPECT_EQ(ejecuta_sql(marca(8), *cn), 1);
    EXPECT_EQ(orden(), QList<int>{8});
}

TEST_F(AccesoDatos, CatorceSentenciasEnOrdenYSoloLasLlenas)
{
    auto cn = abre_conexion_anio(QStringLiteral("10"));
    std::array<Sentencia, 14> s;
    s[0] = marca(1);
    EXPECT_EQ(ejecuta_transaccion_larga(s, *cn), 1);
    EXPECT_EQ(orden(), QList<int>{1});
    for (int i = 0; i < 14; ++i)
        s[static_cast<size_t>(i)] = i % 3 == 0 ? marca(20 + i) : Sentencia();
    EXPECT_EQ(ejecuta_transaccion_larga(s, *cn), 1);
    EXPECT_EQ(orden(), (QList<int>{1, 20, 23, 26, 29, 32}));
}

TEST_F(AccesoDatos, CatorceSentenciasDeshacenYMuestranLaDescripcionSola)
{
    auto cn = abre_conexion_anio(QStringLiteral("10"));
    std::array<Sentencia, 14> s;
    s[0] = marca(1);
    s[5] = marca(6);
    // Failing in the last slot still rolls back slots 0 and 5.
    s[13] = kFalla;
    EXPECT_EQ(ejecuta_transaccion_larga(s, *cn), 0);
    EXPECT_TRUE(orden().isEmpty());
    ASSERT_EQ(entorno.mensajes.cajas().size(), 1);
    // Unlike the seven-statement helper, this box shows at once and carries the bare description
    // with no "Error:" prefix.
    EXPECT_EQ(entorno.mensajes.cajas().first().texto, rechazo(cn->archivo()));
    EXPECT_EQ(entorno.mensajes.cajas().first().titulo, QStringLiteral("PlurexISR"));
    EXPECT_EQ(entorno.mensajes.cajas().first().icono, Icono::Ninguno);
}

TEST_F(AccesoDatos, CatorceSentenciasDejanAlLlamadorUnFalloAlComenzar)
{
    auto cn = abre_conexion_anio(QStringLiteral("10"));
    cn->cierra();  // nothing can begin on it
    std::array<Sentencia, 14> s;
    s[0] = marca(1);
    // A failure to begin propagates as ErrorBD with no box and nothing stored.
    EXPECT_THROW(ejecuta_transaccion_larga(s, *cn), ErrorBD);
    EXPECT_TRUE(entorno.mensajes.cajas().isEmpty());
    EXPECT_TRUE(orden().isEmpty());
}

TEST_F(AccesoDatos, UnaSentenciaNoAtrapaPeroNoDejaLaTransaccionAbierta)
{
    auto cn = abre_conexion_anio(QStringLiteral("10"));
    EXPECT_EQ(ejecuta_sql(marca(1), *cn), 1);
    // The single-statement helper throws to its caller instead of showing a box, yet it still
    // leaves the level at 0.
    EXPECT_THROW(ejecuta_sql(kFalla, *cn), ErrorBD);
    EXPECT_TRUE(entorno.mensajes.cajas().isEmpty());
    EXPECT_EQ(cn->nivel_transaccion(), 0);
    cn->deshace_transaccion();  // a caller's own rollback afterwards is harmless
    // Work done on the same connection afterwards is stored, not lost with a forgotten transaction.
    cn->ejecuta(marca(2));
    EXPECT_EQ(ejecuta_sql(marca(3), *cn), 1);
    cn->cierra();
    EXPECT_EQ(orden(), (QList<int>{1, 2, 3}));
}

TEST_F(AccesoDatos, CerrarDeshaceLoQueElLlamadorDejoAbierto)
{
    {
        auto cn = abre_conexion_anio(QStringLiteral("10"));
        cn->comienza_transaccion();
        // The connection is destroyed at the closing brace with its transaction still open, and
        // the insert is discarded.
        cn->ejecuta(marca(1));
    }
    EXPECT_TRUE(orden().isEmpty());
    // The handle went back to the store clean: the next borrower starts outside a transaction.
    auto otra = abre_conexion_anio(QStringLiteral("10"));
    EXPECT_EQ(ejecuta_sql(marca(2), *otra), 1);
    otra->cierra();
    EXPECT_EQ(orden(), QList<int>{2});
}

TEST_F(AccesoDatos, TresSentenciasSaltanLaTerceraVaciaYNoAtrapan)
{
    auto cn = abre_conexion_anio(QStringLiteral("10"));
    // An empty third statement is skipped; the batch of three returns 1 on commit.
    EXPECT_EQ(ejecuta_sql_lote(marca(1), marca(2), {}, *cn), 1);
    EXPECT_EQ(ejecuta_sql_lote(marca(3), marca(4), marca(5), *cn), 1);
    EXPECT_EQ(orden(), (QList<int>{1, 2, 3, 4, 5}));
    // A failing middle statement throws and also undoes marca(6), which ran before it.
    EXPECT_THROW(ejecuta_sql_lote(marca(6), kFalla, marca(7), *cn), ErrorBD);
    EXPECT_EQ(cn->nivel_transaccion(), 0);
    EXPECT_EQ(orden(), (QList<int>{1, 2, 3, 4, 5}));
}

TEST_F(AccesoDatos, ConjuntosEstaticosConCuentaExacta)
{
    auto cn = abre_conexion();
    // Given a bare table name, abre_recordset loads the whole table; its 22 rows start at
    // Guatemala, code 1.
    const Recordset deptos = abre_recordset(Sentencia(QStringLiteral("departamento")), *cn);
    EXPECT_EQ(deptos.cuenta(), 22);
    EXPECT_EQ(deptos.campo(QStringLiteral("departamento")).toString(), QStringLiteral("Guatemala"));
    EXPECT_EQ(deptos.campo(QStringLiteral("CODIGO_DEPARTAMENTO")).toInt(), 1);
    // The injection-shaped text is bound as a parameter and compared literally, so no agent
    // matches and the count is 0.
    const Recordset vacio = abre_consulta({QStringLiteral("SELECT nit_agente, nombre_agente, calle_agente, casa_agente, apto_agente, zona_agente, colonia_agente, municipio_agente, depto_agente, telefonos_agente, fax_agente, postal_agente, email_agente FROM agente_retenedor WHERE nit_agente = ?"), {QStringLiteral("x' OR '1'='1")}}, *cn);
    EXPECT_TRUE(vacio.eof());
    EXPECT_EQ(vacio.cuenta(), 0);
    EXPECT_THROW(abre_recordset(Sentencia(QStringLiteral("no_existe")), *cn), ErrorBD);
    // Text holding two statements is rejected; the count of 22 below shows the DELETE never ran.
    EXPECT_THROW(abre_consulta(Sentencia(QStringLiteral("SELECT codigo_departamento, departamento FROM departamento; DELETE FROM departamento")), *cn), ErrorBD);
    EXPECT_EQ(abre_recordset(Sentencia(QStringLiteral("departamento")), *cn).cuenta(), 22);
}

TEST_F(AccesoDatos, ElArchivoDelAnioSeNombraPorLasDosCifras)
{
    entorno.periodo_anual(2010, QStringLiteral("124"));
    // The year path is the database folder joined to corvalin plus the two-digit year plus .mdb.
    EXPECT_EQ(ruta_anio(QStringLiteral("10")), entorno.carpeta_bd() + QStringLiteral("corvalin10.mdb"));
    auto cn = abre_conexion_anio(QStringLiteral("10"));
    EXPECT_TRUE(cn->archivo().endsWith(QStringLiteral("/db/corvalin10.mdb")));
}

TEST_F(AccesoDatos, SinPeriodoNoAbreOtroArchivo)
{
    // The year must be exactly two digits: empty, one digit, three digits and a non-digit all
    // throw.
    for (const QString& yy : {QString(), QStringLiteral("1"), QStringLiteral("123"), QStringLiteral("a1")})
        EXPECT_THROW(abre_conexion_anio(yy), ErrorBD) << yy.toStdString();
}

TEST_F(AccesoDatos, UnArchivoQueFaltaEsUnErrorQueLoNombraYNoSeCrea)
{
    entorno.contexto.estado.carpeta_bd = entorno.carpeta() + QStringLiteral("/otra/");
    try {
        abre_conexion();
        FAIL() << "se esperaba un error";
    } catch (const ErrorBD& e) {
        // The error names the full missing path, and neither the folder nor the year file is
        // created by the failed opening.
        EXPECT_TRUE(e.descripcion().contains(entorno.carpeta() + QStringLiteral("/otra/Corvalin.mdb")));
    }
    EXPECT_FALSE(QDir(entorno.carpeta() + QStringLiteral("/otra")).exists());
    entorno.contexto.estado.carpeta_bd = entorno.carpeta_bd();
    EXPECT_THROW(abre_conexion_anio(QStringLiteral("99")), ErrorBD);
    EXPECT_FALSE(QFile::exists(entorno.carpeta_bd() + QStringLiteral("corvalin99.mdb")));
}

TEST_F(AccesoDatos, LaCarpetaSeUneTalCualAlNombre)
{
    // A stored folder without its final separator is joined directly to the file name.
    entorno.contexto.estado.carpeta_bd = entorno.carpeta() + QStringLiteral("/db");
    // Example: folder ".../db" plus "Corvalin.mdb" gives ".../dbCorvalin.mdb", which does not
    // exist, so opening throws.
    EXPECT_EQ(ruta_principal(), entorno.carpeta() + QStringLiteral("/dbCorvalin.mdb"));
    EXPECT_THROW(abre_conexion(), ErrorBD);
}

TEST_F(AccesoDatos, LosNombresDeArchivoNoDistinguenMayusculas)
{
    // The files are renamed to other letter cases and still open, so file names are matched
    // without regard to case even on a case-sensitive file system.
    ASSERT_TRUE(QFile::rename(entorno.carpeta_bd() + QStringLiteral("Corvalin.mdb"), entorno.carpeta_bd() + QStringLiteral("CORVALIN.MDB")));
    ASSERT_TRUE(QFile::rename(entorno.carpeta_bd() + QStringLiteral("corvalin10.mdb"), entorno.carpeta_bd() + QStringLiteral("Corvalin10.MDB")));
    EXPECT_EQ(abre_recordset(Sentencia(QStringLiteral("periodo_anual")), *abre_conexion()).cuenta(), 30);
    EXPECT_NO_THROW(abre_conexion_anio(QStringLiteral("10")));
}

TEST_F(AccesoDatos, UnaClaveEquivocadaSeDetectaAlAbrir)
{
    // The error mentions the word clave but never echoes the configured password; emptying the
    // setting brings back the default password.
    entorno.ajustes.escribe(QStringLiteral("BD"), QStringLiteral("Clave"), QStringLiteral("OtraClave12"));
    try {
        abre_conexion();
        FAIL() << "se esperaba un error";
    } catch (const ErrorBD& e) {
        EXPECT_TRUE(e.descripcion().contains(QStringLiteral("clave")));
        EXPECT_FALSE(e.descripcion().contains(QStringLiteral("OtraClave12")));
    }
    entorno.ajustes.escribe(QStringLiteral("BD"), QStringLiteral("Clave"), QString());
    EXPECT_NO_THROW(abre_conexion());
}

// Gives a database file another password, behind the program's back, as an administrator would.
void cambia_clave(const QString& ruta, const QString& antes, const QString& despues)
{
    sqlite3* db = nullptr;
    // Opened read-write without the create flag, so a missing file fails instead of being created.
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const QByteArray vieja = antes.toUtf8();
    const QByteArray nueva = despues.toUtf8();
    sqlite3_key(db, vieja.constData(), vieja.size());
    const int rc = sqlite3_rekey(db, nueva.constData(), nueva.size());
    // The handle is closed before the assert, since a failing ASSERT returns from the function at
    // once.
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK);
}

// A handle kept idle was keyed with the password of its time. Once the setting BD/Clave changes,
// the next opening keys a new handle with the new password: it never lends the old one, which
// would read a file the new password does not open, or fail to read one it does.
TEST_F(AccesoDatos, UnaClaveCambiadaEnLosAjustesAbreOtroManejador)
{
    const QString nueva = QStringLiteral("OtraClave12");
    const QString archivo = abre_conexion()->archivo();
    // libres counts idle handles left in the pool after a connection closes.
    ASSERT_EQ(entorno.conexiones.libres(), 1);  // keyed with the default password, idle

    entorno.ajustes.escribe(QStringLiteral("BD"), QStringLiteral("Clave"), nueva);
    // The file still has the old key, so the new setting makes opening fail.
    EXPECT_THROW(abre_conexion(), ErrorBD);

    cambia_clave(archivo, clave_bd_por_defecto(), nueva);
    EXPECT_EQ(abre_consulta(Sentencia(QStringLiteral("SELECT count(*) FROM periodo_anual")), *abre_conexion()).campo(0).toInt(), 30);
    // And back: the file keyed with the default password again, the setting emptied.
    cambia_clave(archivo, nueva, clave_bd_por_defecto());
    entorno.ajustes.escribe(QStringLiteral("BD"), QStringLiteral("Clave"), QString());
    EXPECT_EQ(abre_consulta(Sentencia(QStringLiteral("SELECT count(*) FROM periodo_anual")), *abre_conexion()).campo(0).toInt(), 30);
}

TEST_F(AccesoDatos, UnArchivoAjenoSeDetectaAlAbrir)
{
    QFile ajeno(entorno.carpeta_bd() + QStringLiteral("corvalin40.mdb"));
    ASSERT_TRUE(ajeno.open(QIODevice::WriteOnly));
    ajeno.write(QByteArray(4096, 'x'));
    ajeno.close();
    EXPECT_THROW(abre_conexion_anio(QStringLiteral("40")), ErrorBD);
}

TEST_F(AccesoDatos, LasConexionesReusanManejadoresConClave)
{
    { auto a = abre_conexion(); auto b = abre_conexion(); }
    EXPECT_EQ(entorno.conexiones.libres(), 2);
    { auto a = abre_conexion(); }
    EXPECT_EQ(entorno.conexiones.libres(), 2);
}

TEST_F(AccesoDatos, DosConexionesAlMismoArchivoEnUnaOperacion)
{
    auto escribe = abre_conexion_anio(QStringLiteral("10"));
    escribe->comienza_transaccion();
    escribe->ejecuta(marca(1));
    auto lee = abre_conexion_anio(QStringLiteral("10"));
    // The reader, on a second handle, sees none of the writer's uncommitted row; it is closed
    // before the writer commits.
    EXPECT_EQ(abre_consulta(Sentencia(QStringLiteral("SELECT count(*) AS valor FROM retenciones")), *lee).campo(QStringLiteral("valor")).toInt(), 0);
    lee->cierra();
    escribe->confirma_transaccion();
    EXPECT_EQ(orden(), QList<int>{1});
}

} // namespace
