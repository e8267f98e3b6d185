/*
 * Tests database creation from the outside. They check the main file's tables, their column order
 * and reference rows, and the one file per year from 2006. They check that keys refuse duplicates
 * differing only in case, that amounts refuse text, and that existing files are kept. They check
 * that years are admitted only within 2000..2099 and only with the right key, that files are
 * readable by their owner only and carry their kind's mark, and that a failed creation leaves no
 * file, descriptor or engine memory behind. The command-line tool runs as a separate process
 * through QProcess, so its exit status and messages are checked as a user would see them.
 */
#include "bd/CreaBaseDatos.h"
#include "platform/ErrorBD.h"
#include "platform/MarcaArchivo.h"
#include "tests/support/ArchivoCrudo.h"
#include "tests/support/EntornoPrueba.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

QStringList columnas(Conexion& cn, const QString& tabla)
{
    QStringList r;
    Recordset rs = cn.consulta(Sentencia(QStringLiteral("PRAGMA table_info(%1)").arg(tabla)));
    for (; !rs.eof(); rs.siguiente())
        r << rs.campo(QStringLiteral("name")).toString();
    return r;
}

TEST(CreaBaseDatos, PrincipalConSusTablasEnOrdenYLosDatosDeReferencia)
{
    EntornoPrueba entorno;
    auto cn = abre_conexion();
    EXPECT_EQ(columnas(*cn, QStringLiteral("agente_retenedor")),
              QString("nit_agente nombre_agente calle_agente casa_agente apto_agente zona_agente colonia_agente municipio_agente "
                      "depto_agente telefonos_agente fax_agente postal_agente email_agente").split(' '));
    // Only the count and one position are pinned here, so this check stays valid if other columns
    // of this table are renamed.
    EXPECT_EQ(columnas(*cn, QStringLiteral("sujeto_retencion")).size(), 16);
    EXPECT_EQ(columnas(*cn, QStringLiteral("sujeto_retencion")).at(14), QStringLiteral("finicio_sujeto"));
    EXPECT_EQ(columnas(*cn, QStringLiteral("proveedor")), QString("nit_proveedor nombre_proveedor nit_agente").split(' '));
    EXPECT_EQ(columnas(*cn, QStringLiteral("otro_patrono")), QString("nit_otro_patrono nombre_patrono").split(' '));
    EXPECT_EQ(columnas(*cn, QStringLiteral("municipio")), QString("codigo_municipio codigo_depto municipio").split(' '));
    EXPECT_EQ(columnas(*cn, QStringLiteral("rango_correlativo")), QString("de a no_resol fecha_ingreso actual status nit_agente").split(' '));

    EXPECT_EQ(cn->consulta(Sentencia(QStringLiteral("SELECT count(*) AS valor FROM departamento"))).campo(QStringLiteral("valor")).toInt(), 22);
    EXPECT_EQ(cn->consulta(Sentencia(QStringLiteral("SELECT count(*) AS valor FROM municipio"))).campo(QStringLiteral("valor")).toInt(), 340);
    // Reading one named row with accented text shows that the reference rows are stored with their
    // characters intact, not just counted.
    EXPECT_EQ(cn->consulta(Sentencia(QStringLiteral("SELECT municipio FROM municipio WHERE codigo_depto = 22 AND codigo_municipio = 16"))).campo(QStringLiteral("municipio")).toString(),
              QStringLiteral("San José Acatempa"));
    Recordset periodos = cn->consulta(Sentencia(QStringLiteral("SELECT codigo_periodo, periodo FROM periodo_anual ORDER BY codigo_periodo")));
    // ASSERT rather than EXPECT, because the loop below walks the rows assuming there are exactly
    // thirty.
    ASSERT_EQ(periodos.cuenta(), 30);
    EXPECT_EQ(periodos.campo(QStringLiteral("codigo_periodo")).toInt(), 1);
    EXPECT_EQ(periodos.campo(QStringLiteral("periodo")).toString(), QStringLiteral("Del 01/01/2006 al 31/12/2006"));
    int anterior = 0;
    // Rows are read in code order alongside years counted from 2006, so the nth row must be year
    // 2005+n. For example, the third row must carry the text for 2008, and corvalin08.mdb must
    // exist. Codes must also strictly increase.
    for (int anio = 2006; !periodos.eof(); periodos.siguiente(), ++anio) {
        EXPECT_GT(periodos.campo(QStringLiteral("codigo_periodo")).toInt(), anterior);
        anterior = periodos.campo(QStringLiteral("codigo_periodo")).toInt();
        EXPECT_EQ(periodos.campo(QStringLiteral("periodo")).toString(), texto_periodo_anual(anio));
        // The file name takes the year's last two digits, zero-padded: 2006 % 100 = 6, written as
        // "06".
        EXPECT_TRUE(QFile::exists(entorno.carpeta_bd() + QStringLiteral("corvalin%1.mdb").arg(anio % 100, 2, 10, QLatin1Char('0'))));
    }
}

TEST(CreaBaseDatos, ArchivoDelAnioConSusTablasEnOrden)
{
    EntornoPrueba entorno;
    // "35" is the last of the thirty years: 2006 + 29 = 2035.
    auto cn = abre_conexion_anio(QStringLiteral("35"));
    EXPECT_EQ(columnas(*cn, QStringLiteral("expatrono")),
              QString("nitagente nitsujeto nitexpatrono nombreexpatrono rentaneta retencion fechadesde fechahasta").split(' '));
    const QStringList proyectada = columnas(*cn, QStringLiteral("proyectada"));
    // Asserted first so that the at() calls below never index past the end.
    ASSERT_EQ(proyectada.size(), 18);
    EXPECT_EQ(proyectada.at(16), QStringLiteral("retencion_mensaul"));
    EXPECT_EQ(proyectada.at(17), QStringLiteral("NoFormulario"));
    EXPECT_EQ(columnas(*cn, QStringLiteral("actualizada")).size(), 20);
    EXPECT_EQ(columnas(*cn, QStringLiteral("actualizada")).at(18), QStringLiteral("Mes_Act"));
    const QStringList definitiva = columnas(*cn, QStringLiteral("definitiva"));
    ASSERT_EQ(definitiva.size(), 25);
    EXPECT_EQ(definitiva.at(22), QStringLiteral("VALOR_CONSTANCIA"));
    EXPECT_EQ(definitiva.at(23), QStringLiteral("status"));
    EXPECT_EQ(columnas(*cn, QStringLiteral("otro_patrono_proye")),
              QString("nit_sujeto nit_agente periodo nit_otro_patrono renta_neta status").split(' '));
    EXPECT_EQ(columnas(*cn, QStringLiteral("retenciones")), QString("nit_agente nit_retenido mes retencion_mensual").split(' '));
    EXPECT_EQ(columnas(*cn, QStringLiteral("retencion_mercantil")).size(), 11);
    EXPECT_EQ(columnas(*cn, QStringLiteral("retencion_asalariado")).size(), 7);
    EXPECT_EQ(columnas(*cn, QStringLiteral("maestro_anexo")).size(), 6);
    EXPECT_EQ(columnas(*cn, QStringLiteral("detalle_anexo")).size(), 11);
    EXPECT_EQ(columnas(*cn, QStringLiteral("conciliacion_anual")).size(), 19);
}

TEST(CreaBaseDatos, LasClavesImpidenDuplicadosYLosImportesRechazanTexto)
{
    EntornoPrueba entorno;
    auto cn = abre_conexion_anio(QStringLiteral("10"));
    // The amount is bound as a double, the form the table accepts. This row is also the one every
    // later insert collides with, or deliberately avoids.
    cn->ejecuta({QStringLiteral("INSERT INTO retenciones (nit_agente, nit_retenido, mes, retencion_mensual) "
                                "VALUES ('124', '6K', 1, ?)"), {150.5}});
    // Amounts are numbers: even a text that spells one is refused, so the edge must convert.
    EXPECT_THROW(cn->ejecuta(Sentencia(QStringLiteral("INSERT INTO retenciones (nit_agente, nit_retenido, mes, retencion_mensual) "
                                                      "VALUES ('124', '6K', 3, '150.5')"))), ErrorBD);
    EXPECT_DOUBLE_EQ(cn->consulta(Sentencia(QStringLiteral("SELECT retencion_mensual FROM retenciones"))).campo(QStringLiteral("retencion_mensual")).toDouble(), 150.5);
    // Differs from the first row only in the case of nit_retenido and has the same month, so the
    // refusal comes from the key comparing text without regard to case.
    EXPECT_THROW(cn->ejecuta(Sentencia(QStringLiteral("INSERT INTO retenciones (nit_agente, nit_retenido, mes, retencion_mensual) "
                                                      "VALUES ('124', '6k', 1, 10)"))), ErrorBD);
    // Month 2 collides with no existing row, so this refusal comes from the amount alone.
    EXPECT_THROW(cn->ejecuta(Sentencia(QStringLiteral("INSERT INTO retenciones (nit_agente, nit_retenido, mes, retencion_mensual) "
                                                      "VALUES ('124', '6K', 2, 'Q10')"))), ErrorBD);
    cn->ejecuta(Sentencia(QStringLiteral("INSERT INTO proyectada (nit_sujeto, nit_agente) VALUES ('6K', '124')")));
    EXPECT_THROW(cn->ejecuta(Sentencia(QStringLiteral("INSERT INTO proyectada (nit_sujeto, nit_agente) VALUES ('6k', '124')"))), ErrorBD);
    // The row is stored as '6K', yet a search for '6k' finds it, so this column also compares
    // without regard to case.
    EXPECT_EQ(cn->consulta(Sentencia(QStringLiteral("SELECT count(*) AS valor FROM proyectada WHERE nit_sujeto = '6k'"))).campo(QStringLiteral("valor")).toInt(), 1);
}

TEST(CreaBaseDatos, NoTocaLosArchivosQueYaExisten)
{
    EntornoPrueba entorno;
    entorno.agrega_agente(QStringLiteral("124"));
    // Only this one year file is missing before creation runs again over the full folder.
    QFile::remove(entorno.carpeta_bd() + QStringLiteral("corvalin20.mdb"));
    entorno.conexiones.vacia();
    const ResultadoCreacion r = crea_base_datos(entorno.carpeta_bd(), clave_bd_por_defecto());
    // Exactly the missing file is reported as created, given as a full path.
    EXPECT_EQ(r.creados, QStringList{QDir(entorno.carpeta_bd()).filePath(QStringLiteral("corvalin20.mdb"))});
    // Thirty-one files minus the removed one: the main file plus twenty-nine year files are
    // reported as already there.
    EXPECT_EQ(r.existentes.size(), 30);
    // The agent added beforehand survives, so the main file was not rewritten.
    EXPECT_EQ(entorno.consulta_principal(QStringLiteral("SELECT count(*) AS valor FROM agente_retenedor")).campo(QStringLiteral("valor")).toInt(), 1);
}

TEST(CreaBaseDatos, AgregaUnAnioNuevo)
{
    EntornoPrueba entorno;
    // 2036 is the year after the last installed one.
    const ResultadoCreacion r = agrega_anio(entorno.carpeta_bd(), clave_bd_por_defecto(), 2036);
    EXPECT_EQ(r.creados.size(), 1);
    const Recordset rs = entorno.consulta_principal(QStringLiteral("SELECT codigo_periodo FROM periodo_anual WHERE periodo = ?"),
                                                    {texto_periodo_anual(2036)});
    ASSERT_EQ(rs.cuenta(), 1);
    // The new period takes code 31, following the thirty existing codes.
    EXPECT_EQ(rs.campo(QStringLiteral("codigo_periodo")).toInt(), 31);
    EXPECT_NO_THROW(abre_conexion_anio(QStringLiteral("36")));
    // Adding it again changes nothing.
    EXPECT_TRUE(agrega_anio(entorno.carpeta_bd(), clave_bd_por_defecto(), 2036).creados.isEmpty());
    EXPECT_EQ(entorno.consulta_principal(QStringLiteral("SELECT count(*) AS valor FROM periodo_anual")).campo(QStringLiteral("valor")).toInt(), 31);
}

TEST(CreaBaseDatos, ConOtraClaveNoSeAbrenLosArchivosExistentes)
{
    EntornoPrueba entorno;
    // A wrong key fails on the main file, before the year file is made, as the next line checks.
    EXPECT_THROW(agrega_anio(entorno.carpeta_bd(), QStringLiteral("OtraClave12"), 2040), ErrorBD);
    EXPECT_FALSE(QFile::exists(entorno.carpeta_bd() + QStringLiteral("corvalin40.mdb")));
    QTemporaryDir vacia;
    // A folder with no installation is refused too, and nothing is written into it.
    EXPECT_THROW(agrega_anio(vacia.path(), clave_bd_por_defecto(), 2040), ErrorBD);
    EXPECT_TRUE(QDir(vacia.path()).entryList(QDir::Files).isEmpty());
}

// A year file is named by the year's last two digits: a year outside 2000..2099 would take
// another year's file (99999 shares corvalin99.mdb with 1999 and 2099) or a name of no year.
class AnioNoAdmitido : public ::testing::TestWithParam<int> {};

TEST_P(AnioNoAdmitido, SeRechazaSinTocarNada)
{
    EntornoPrueba entorno;
    const QStringList antes = QDir(entorno.carpeta_bd()).entryList(QDir::Files);
    EXPECT_THROW(agrega_anio(entorno.carpeta_bd(), clave_bd_por_defecto(), GetParam()), ErrorBD);
    // The folder listing must match exactly, so neither a year file nor a stray partial file may
    // appear.
    EXPECT_EQ(QDir(entorno.carpeta_bd()).entryList(QDir::Files), antes);
    EXPECT_EQ(entorno.consulta_principal(QStringLiteral("SELECT count(*) AS valor FROM periodo_anual")).campo(QStringLiteral("valor")).toInt(), 30);
}

// Each value lies outside 2000..2099: two sit just beyond each end, one shares a two-digit name
// with admitted years, and one is negative.
INSTANTIATE_TEST_SUITE_P(CreaBaseDatos, AnioNoAdmitido, ::testing::Values(0, 1999, 2100, 99999, -2010));

TEST(CreaBaseDatos, LosAniosDelSigloSeAdmitenDeExtremoAExtremo)
{
    EntornoPrueba entorno;
    // Both ends of the range are admitted: 2000 gives corvalin00.mdb and 2099 gives
    // corvalin99.mdb.
    for (const int anio : {2000, 2099}) {
        EXPECT_EQ(agrega_anio(entorno.carpeta_bd(), clave_bd_por_defecto(), anio).creados,
                  QStringList{QDir(entorno.carpeta_bd()).filePath(QStringLiteral("corvalin%1.mdb").arg(anio % 100, 2, 10, QLatin1Char('0')))});
    }
}

// The tool refuses what is not a year it admits, with a message and an error status, before it
// opens anything.
class HerramientaAnioNoAdmitido : public ::testing::TestWithParam<const char*> {};

TEST_P(HerramientaAnioNoAdmitido, TerminaConErrorYUnMensaje)
{
    QTemporaryDir carpeta;
    QProcess herramienta;
    // The folder passed does not exist yet, so its absence afterwards shows the tool stopped
    // before creating anything.
    herramienta.start(QStringLiteral(CORVALIN_CREA_BD),
                      {QStringLiteral("--carpeta"), carpeta.filePath(QStringLiteral("db")), QStringLiteral("--ajustes"),
                       carpeta.filePath(QStringLiteral("ajustes.ini")), QStringLiteral("--agrega-anio"), QString::fromUtf8(GetParam())});
    // The one-minute wait only bounds a hung tool; a timeout fails the test.
    ASSERT_TRUE(herramienta.waitForFinished(60000));
    EXPECT_NE(herramienta.exitCode(), 0);
    // The message quotes the argument exactly as given. For example, the empty argument yields El
    // año "" no es válido.
    EXPECT_EQ(QString::fromUtf8(herramienta.readAllStandardError()).trimmed(),
              QStringLiteral("El año \"%1\" no es válido: se admiten los años 2000 a 2099").arg(QString::fromUtf8(GetParam())));
    EXPECT_FALSE(QFile::exists(carpeta.filePath(QStringLiteral("db"))));
}

// Besides out-of-range numbers, the values cover plain text, digits mixed with a letter, and an
// empty argument.
INSTANTIATE_TEST_SUITE_P(CreaBaseDatos, HerramientaAnioNoAdmitido, ::testing::Values("abc", "99999", "1999", "2100", "20x0", ""));

// The files hold the agent's records: the installation makes them readable by their owner only.
TEST(CreaBaseDatos, LosArchivosCreadosSoloLosLeeSuDuenio)
{
    QTemporaryDir carpeta;
    const ResultadoCreacion creados = crea_base_datos(carpeta.path(), clave_bd_por_defecto(), 2010, 2010);
    const ResultadoCreacion anio = agrega_anio(carpeta.path(), clave_bd_por_defecto(), 2011);
    const QStringList archivos = creados.creados + anio.creados;
    // Two files from the first call (the main file and corvalin10) plus one from adding 2011.
    ASSERT_EQ(archivos.size(), 3);
    for (const QString& archivo : archivos) {
        struct stat datos {};
        ASSERT_EQ(::stat(QFile::encodeName(archivo).constData(), &datos), 0) << archivo.toStdString();
        // The mask keeps only the permission bits, which must allow reading and writing by the
        // owner alone.
        EXPECT_EQ(datos.st_mode & 0777, 0600u) << archivo.toStdString();
    }
}

// Writes beyond `bytes` fail while it lives, as on a full disk.
class DiscoLleno {
public:
    // SIGXFSZ is ignored so that a write past the limit fails with an error instead of ending the
    // test process. Only the soft limit is lowered; the hard limit is kept from the saved value.
    explicit DiscoLleno(rlim_t bytes)
    {
        senal_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &antes_);
        rlimit limite = antes_;
        limite.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    // The size limit is restored before the signal handler, so no write can hit the old limit once
    // the default handler is back.
    ~DiscoLleno()
    {
        setrlimit(RLIMIT_FSIZE, &antes_);
        std::signal(SIGXFSZ, senal_);
    }

private:
    // Limits and handler as they were before construction, restored by the destructor.
    rlimit antes_{};
    void (*senal_)(int) = nullptr;
};

// A creation that fails says which file, leaves no handle, statement or descriptor behind and
// no file half made: what was there before is all there is.
struct CreacionFallida {
    // Used as the test name suffix and by PrintTo.
    const char* nombre;
    bool con_principal;         // the folder already holds a complete installation of 2010
    const char* prepara;        // what is done to it before the run
    const char* archivo_citado; // the file the message names
};

// Makes gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const CreacionFallida& caso, std::ostream* os) { *os << caso.nombre; }

class CreacionQueFalla : public ::testing::TestWithParam<CreacionFallida> {};

TEST_P(CreacionQueFalla, NoDejaNadaAMedioHacerNiAbierto)
{
    const CreacionFallida& caso = GetParam();
    QTemporaryDir dir;
    const QString carpeta = dir.filePath(QStringLiteral("db"));
    QDir().mkpath(carpeta);
    const QString principal = QDir(carpeta).filePath(QStringLiteral("Corvalin.mdb"));
    if (caso.con_principal)
        crea_base_datos(carpeta, clave_bd_por_defecto(), 2010, 2010);
    const QString prepara = QString::fromUtf8(caso.prepara);
    QString clave = clave_bd_por_defecto();
    // Four preparations: a wrong key, a foreign table written into the main file, a removed year
    // file, or (for "disco lleno") nothing at all in an empty folder.
    if (prepara == QStringLiteral("otra clave"))
        clave = QStringLiteral("OtraClave12");
    else if (prepara == QStringLiteral("principal ajeno"))
        sql_crudo(principal, clave, "CREATE TABLE clientes (id INTEGER)");
    else if (prepara == QStringLiteral("sin el archivo del año")) {
        // With the main file intact, only the year file has to be created, so a full disk fails
        // there.
        ASSERT_TRUE(QFile::remove(QDir(carpeta).filePath(QStringLiteral("corvalin10.mdb"))));
    }
    const QStringList antes = QDir(carpeta).entryList(QDir::Files);
    // Warm the engine up once, so that what it keeps for the whole process is not counted.
    sqlite3_initialize();
    const int descriptores = descriptores_abiertos();
    const sqlite3_int64 memoria = sqlite3_memory_used();
    try {
        // The key and foreign-file cases must fail on content, so they get no limit. The others
        // may write only 16 KiB. The limit is lifted when the try block unwinds, before the checks
        // below run.
        DiscoLleno disco(prepara == QStringLiteral("otra clave") || prepara == QStringLiteral("principal ajeno") ? RLIM_INFINITY : 16 * 1024);
        crea_base_datos(carpeta, clave, 2010, 2010);
        // Reached only if creation returned normally, which every case here counts as a failure.
        ADD_FAILURE() << "la creación no falló";
    } catch (const ErrorBD& e) {
        // The message must carry the full path of the file that failed, not just its name.
        EXPECT_TRUE(e.descripcion().contains(QDir(carpeta).filePath(QString::fromUtf8(caso.archivo_citado)))) << e.what();
    }
    // Descriptors, engine memory and the folder listing must all match their values from before
    // the run.
    EXPECT_EQ(descriptores_abiertos(), descriptores);
    EXPECT_EQ(sqlite3_memory_used(), memoria);
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files), antes);
}

INSTANTIATE_TEST_SUITE_P(
    CreaBaseDatos, CreacionQueFalla,
    ::testing::Values(CreacionFallida{"OtraClave", true, "otra clave", "Corvalin.mdb"},
                      CreacionFallida{"PrincipalAjeno", false, "principal ajeno", "Corvalin.mdb"},
                      CreacionFallida{"DiscoLlenoEnElPrincipal", false, "disco lleno", "Corvalin.mdb"},
                      CreacionFallida{"DiscoLlenoEnElAnio", true, "sin el archivo del año", "corvalin10.mdb"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The installation marks each file with its kind; the program relies on that mark to refuse
// any other file.
TEST(CreaBaseDatos, CadaArchivoLlevaLaMarcaDeSuClase)
{
    QTemporaryDir dir;
    crea_base_datos(dir.path(), clave_bd_por_defecto(), 2010, 2010);
    agrega_anio(dir.path(), clave_bd_por_defecto(), 2011);
    AlmacenConexiones almacen;
    // Opens each file through the store as the kind expected and reads the mark kept in
    // user_version.
    const auto marca = [&](const QString& nombre, TipoArchivoBD tipo) {
        return almacen.abre(dir.filePath(nombre), clave_bd_por_defecto(), tipo)
            ->consulta(Sentencia(QStringLiteral("PRAGMA user_version")))
            .campo(QStringLiteral("user_version"))
            .toInt();
    };
    EXPECT_EQ(marca(QStringLiteral("Corvalin.mdb"), TipoArchivoBD::Principal), kMarcaPrincipal);
    EXPECT_EQ(marca(QStringLiteral("corvalin10.mdb"), TipoArchivoBD::Anio), kMarcaAnio);
    EXPECT_EQ(marca(QStringLiteral("corvalin11.mdb"), TipoArchivoBD::Anio), kMarcaAnio);
}

// The tool reports a foreign main file by name and creates nothing beside it.
TEST(CreaBaseDatos, LaHerramientaRechazaUnPrincipalAjeno)
{
    QTemporaryDir dir;
    const QString carpeta = dir.filePath(QStringLiteral("db"));
    QDir().mkpath(carpeta);
    // The foreign main file is opened with the right key and holds an unrelated table, so only its
    // content marks it as foreign.
    sql_crudo(QDir(carpeta).filePath(QStringLiteral("Corvalin.mdb")), clave_bd_por_defecto(), "CREATE TABLE clientes (id INTEGER)");
    QProcess herramienta;
    herramienta.start(QStringLiteral(CORVALIN_CREA_BD),
                      {QStringLiteral("--carpeta"), carpeta, QStringLiteral("--ajustes"), dir.filePath(QStringLiteral("ajustes.ini"))});
    ASSERT_TRUE(herramienta.waitForFinished(60000));
    // The exit status must be exactly 1, not merely nonzero.
    EXPECT_EQ(herramienta.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(herramienta.readAllStandardError()).trimmed(),
              QStringLiteral("El archivo %1 no es una base de datos de Corvalin").arg(QDir(carpeta).filePath(QStringLiteral("Corvalin.mdb"))));
    EXPECT_TRUE(herramienta.readAllStandardOutput().isEmpty());
    // The folder still holds the foreign main file alone; no year file is created beside it.
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files), QStringList{QStringLiteral("Corvalin.mdb")});
}

} // namespace
