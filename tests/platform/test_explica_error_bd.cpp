/*
 * Tests how engine failures are sorted into kinds, how each kind is worded for the user, and how
 * an unreadable main file is explained when opened through AlmacenConexiones. clasifica_falla_bd
 * takes the engine code, the system error number and the file path, and it may look at the disk.
 * describe_falla_bd and describe_otra_falla_bd turn a kind, a code and an operation into Spanish
 * text. A sweep over every kind and engine code checks that none of the engine's English text
 * leaks through. The last fixture makes a real database and then takes away access to it in
 * several ways.
 */
#include "bd/CreaBaseDatos.h"
#include "platform/AlmacenConexiones.h"
#include "platform/Conexion.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include "platform/ExplicaErrorBD.h"
#include "tests/support/FallasDisco.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>
#include <utility>
#include <vector>

namespace {

// One classification case. existe decides whether an empty file is made at the path first, which
// matters for SQLITE_CANTOPEN: the same code gives NoExiste when the file is absent and Otra when
// it is there.
struct CasoClase {
    const char* nombre;
    int codigo;
    int error_sistema;
    bool existe;
    FallaArchivoBD esperada;
};

class ClaseDeFalla : public ::testing::TestWithParam<CasoClase> {};

TEST_P(ClaseDeFalla, SegunElMotorYElSistema)
{
    // When existe is false the path is never created, so the classifier sees a file that is not on
    // disk.
    QTemporaryDir dir;
    const QString archivo = dir.path() + "/Corvalin.mdb";
    if (GetParam().existe) {
        QFile f(archivo);
        // An empty file is enough to make the path exist; the QFile closes at the end of the
        // block.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(clasifica_falla_bd(GetParam().codigo, GetParam().error_sistema, archivo), GetParam().esperada);
}

// For SQLITE_IOERR_WRITE the system error picks the kind: ENOSPC gives DiscoLleno, EFBIG gives
// SobrepasaTamano and EROFS gives SoloLectura. SQLITE_READONLY_DBMOVED gives NoExiste even though
// the file is present.
INSTANTIATE_TEST_SUITE_P(
    Codigos, ClaseDeFalla,
    ::testing::Values(CasoClase{"ArchivoDeSoloLectura", SQLITE_READONLY, 0, true, FallaArchivoBD::SoloLectura},
                      CasoClase{"ArchivoQuitadoBajoElManejador", SQLITE_READONLY_DBMOVED, 0, true, FallaArchivoBD::NoExiste},
                      CasoClase{"DiscoLleno", SQLITE_FULL, 0, true, FallaArchivoBD::DiscoLleno},
                      CasoClase{"DiscoLlenoAlEscribir", SQLITE_IOERR_WRITE, ENOSPC, true, FallaArchivoBD::DiscoLleno},
                      CasoClase{"LimiteDeTamano", SQLITE_IOERR_WRITE, EFBIG, true, FallaArchivoBD::SobrepasaTamano},
                      CasoClase{"LimiteDeTamanoAlAgrandar", SQLITE_IOERR_TRUNCATE, EFBIG, true, FallaArchivoBD::SobrepasaTamano},
                      CasoClase{"DiscoDeSoloLectura", SQLITE_IOERR_WRITE, EROFS, true, FallaArchivoBD::SoloLectura},
                      CasoClase{"OtroErrorDelDisco", SQLITE_IOERR_READ, EIO, true, FallaArchivoBD::Otra},
                      CasoClase{"Bloqueado", SQLITE_BUSY, 0, true, FallaArchivoBD::Bloqueado},
                      CasoClase{"BloqueadoEnLaMismaConexion", SQLITE_LOCKED, 0, true, FallaArchivoBD::Bloqueado},
                      CasoClase{"NoSePuedeAbrirYNoEsta", SQLITE_CANTOPEN, 0, false, FallaArchivoBD::NoExiste},
                      CasoClase{"NoSePuedeAbrirPeroEsta", SQLITE_CANTOPEN, 0, true, FallaArchivoBD::Otra},
                      CasoClase{"RestriccionDeLaTabla", SQLITE_CONSTRAINT_UNIQUE, 0, true, FallaArchivoBD::Otra},
                      CasoClase{"NoEsUnaBase", SQLITE_NOTADB, 0, true, FallaArchivoBD::Otra}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The journal cannot be made beside a file in a folder that takes no writing.
TEST(ClaseDeFalla, NoSePuedeAbrirEnUnaCarpetaDeSoloLectura)
{
    // The file sits in its own subfolder so that only that folder loses write permission, not the
    // temporary root.
    QTemporaryDir dir;
    const QString archivo = dir.path() + "/bd/Corvalin.mdb";
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/bd"));
    {
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The file is made and closed first, because the folder stops taking writes once this guard
    // holds.
    SoloLectura carpeta(dir.path() + "/bd");
    // If the permission change did not hold on this system, the case cannot be reproduced, so it
    // is skipped instead of failing.
    if (!carpeta.vigente())
        GTEST_SKIP() << "este sistema de archivos no deja la carpeta de solo lectura";
    // With the file present, SQLITE_CANTOPEN gives SoloLectura here but Otra in
    // NoSePuedeAbrirPeroEsta; only the folder's write permission differs.
    EXPECT_EQ(clasifica_falla_bd(SQLITE_CANTOPEN, 0, archivo), FallaArchivoBD::SoloLectura);
}

TEST(DescripcionDeFalla, LaExplicacionNombraElArchivoYLlevaElCodigoDelMotor)
{
    const QString archivo = QStringLiteral("/datos/bd/Corvalin.mdb");
    // Each explained kind names the file, gives a remedy, and ends with a Detalle paragraph
    // carrying the engine code, for example 13 for SQLITE_FULL.
    EXPECT_EQ(describe_falla_bd(FallaArchivoBD::DiscoLleno, archivo, SQLITE_FULL),
              "No se pueden guardar los datos: el disco donde está el archivo de base de datos /datos/bd/Corvalin.mdb está "
              "lleno. Libere espacio en ese disco y vuelva a intentarlo.\n\nDetalle: el disco está lleno (código 13).");
    // The folder named in the text, /datos/bd, comes from the file path.
    EXPECT_EQ(describe_falla_bd(FallaArchivoBD::SoloLectura, archivo, SQLITE_READONLY),
              "No se pueden guardar los datos: el archivo de base de datos /datos/bd/Corvalin.mdb o su carpeta /datos/bd es de "
              "solo lectura. Dé permiso de escritura al archivo y a la carpeta, o copie la base de datos a una carpeta donde se "
              "pueda escribir y elíjala en Archivo, Ubicación Base de Datos.\n\nDetalle: la base de datos no admite escritura "
              "(código 8).");
    EXPECT_EQ(describe_falla_bd(FallaArchivoBD::Bloqueado, archivo, SQLITE_BUSY),
              "El archivo de base de datos /datos/bd/Corvalin.mdb está bloqueado por otro programa. Cierre el programa que lo está "
              "usando (puede ser otra copia de Corvalin) y vuelva a intentarlo.\n\nDetalle: el archivo está en uso por otro "
              "programa (código 5).");
    // Extended codes show their primary number: SQLITE_IOERR_WRITE appears as código 10, its low
    // byte.
    EXPECT_EQ(describe_falla_bd(FallaArchivoBD::SobrepasaTamano, archivo, SQLITE_IOERR_WRITE),
              "No se pueden guardar los datos en el archivo de base de datos /datos/bd/Corvalin.mdb: el archivo sobrepasa el "
              "tamaño permitido. Copie la base de datos a un disco que admita archivos más grandes y elíjala en Archivo, "
              "Ubicación Base de Datos, o pida a quien administra el equipo que amplíe el límite de tamaño de los archivos."
              "\n\nDetalle: falló la lectura o la escritura en el disco (código 10).");
    // With code 0 there is no engine detail, so the text stops after the remedy, with no Detalle
    // paragraph.
    EXPECT_EQ(describe_falla_bd(FallaArchivoBD::NoExiste, archivo, 0),
              "No se encuentra el archivo de base de datos /datos/bd/Corvalin.mdb. Revise en Archivo, Ubicación Base de Datos que "
              "la carpeta sea la correcta, o reponga el archivo desde su copia de respaldo.");
    EXPECT_EQ(describe_falla_bd(FallaArchivoBD::Ilegible, archivo, SQLITE_CANTOPEN),
              "No se puede leer el archivo de base de datos /datos/bd/Corvalin.mdb: no hay permiso para leerlo. Dé permiso de "
              "lectura y escritura al archivo y a su carpeta, o elija otra carpeta de base de datos en Archivo, Ubicación Base de "
              "Datos.\n\nDetalle: no se pudo abrir o crear un archivo de la base de datos (código 14).");
}

// A failure nobody can act on says what the program was doing, on which files, and the code.
TEST(DescripcionDeFalla, OtraFallaDiceLaOperacionLosArchivosYElCodigo)
{
    const QString principal = QStringLiteral("/datos/bd/Corvalin.mdb");
    const QString anio = QStringLiteral("/datos/bd/corvalin10.mdb");
    // Otra gives one sentence with the operation, the file and the reason, with no remedy.
    // SQLITE_CONSTRAINT_UNIQUE is 2067 and shows as 19.
    EXPECT_EQ(describe_falla_bd(FallaArchivoBD::Otra, principal, SQLITE_CONSTRAINT_UNIQUE, OperacionBD::Guardar),
              "No se pudieron guardar los datos en la base de datos del archivo /datos/bd/Corvalin.mdb: ya hay un registro con la "
              "misma clave (código 19).");
    // Two files become the plural "archivos" joined by "y".
    EXPECT_EQ(describe_otra_falla_bd(OperacionBD::Leer, {principal, anio}, SQLITE_CORRUPT),
              "No se pudo leer la base de datos de los archivos /datos/bd/Corvalin.mdb y /datos/bd/corvalin10.mdb: el archivo está "
              "dañado (código 11).");
    EXPECT_EQ(describe_otra_falla_bd(OperacionBD::Preparar, {principal}, SQLITE_ERROR),
              "No se pudo preparar una operación en la base de datos del archivo /datos/bd/Corvalin.mdb: la operación no es "
              "válida para este archivo o le falta una tabla o una columna (código 1).");
    EXPECT_EQ(describe_otra_falla_bd(OperacionBD::Abrir, {principal}, SQLITE_NOMEM),
              "No se pudo abrir la base de datos del archivo /datos/bd/Corvalin.mdb: no hay memoria suficiente (código 7).");
}

// Words of the engine's own messages, none of them Spanish.
const QRegularExpression kIngles(QStringLiteral("\\b(database|unable|failed|constraint|attempt|locked|readonly|disk|file|"
                                                "error|memory|interrupt|corrupt|malformed|unknown|abort|not|is|of|the)\\b"),
                                 QRegularExpression::CaseInsensitiveOption);

// One wording case; operation matters only for Otra, and the explained kinds are all built with
// Abrir.
struct CasoIdioma {
    FallaArchivoBD falla;
    int codigo;
    OperacionBD operacion;
};

// Every kind with the codes that lead to it, and a failure nobody can act on with every primary
// code and the extended ones the program meets, in every operation.
std::vector<CasoIdioma> casos_de_idioma()
{
    // Each explained kind with every code that can reach it; 0 stands for reaching it with no
    // engine code. These give 15 cases.
    std::vector<CasoIdioma> casos;
    const std::pair<FallaArchivoBD, std::vector<int>> explicadas[] = {
        {FallaArchivoBD::SoloLectura, {SQLITE_READONLY, SQLITE_PERM, SQLITE_CANTOPEN, SQLITE_IOERR_WRITE}},
        {FallaArchivoBD::DiscoLleno, {SQLITE_FULL, SQLITE_IOERR_WRITE}},
        {FallaArchivoBD::Bloqueado, {SQLITE_BUSY, SQLITE_LOCKED}},
        {FallaArchivoBD::NoExiste, {0, SQLITE_CANTOPEN, SQLITE_READONLY_DBMOVED}},
        {FallaArchivoBD::SobrepasaTamano, {SQLITE_IOERR_WRITE, SQLITE_IOERR_TRUNCATE}},
        {FallaArchivoBD::Ilegible, {0, SQLITE_CANTOPEN}}};
    for (const auto& [falla, codigos] : explicadas)
        for (const int codigo : codigos)
            casos.push_back({falla, codigo, OperacionBD::Abrir});
    std::vector<int> codigos;
    // SQLITE_ERROR through SQLITE_WARNING covers primary codes 1 to 28. With the 10 extended codes
    // that makes 38 codes, times 4 operations gives 152 Otra cases, 167 in all.
    for (int primario = SQLITE_ERROR; primario <= SQLITE_WARNING; ++primario)
        codigos.push_back(primario);
    // The extended codes are listed because their engine messages can differ from those of their
    // primary codes.
    for (const int extendido : {SQLITE_CONSTRAINT_UNIQUE, SQLITE_CONSTRAINT_PRIMARYKEY, SQLITE_CONSTRAINT_NOTNULL, SQLITE_CONSTRAINT_CHECK,
                                SQLITE_CONSTRAINT_FOREIGNKEY, SQLITE_CONSTRAINT_TRIGGER, SQLITE_IOERR_READ, SQLITE_IOERR_SHORT_READ,
                                SQLITE_IOERR_FSYNC, SQLITE_CORRUPT_VTAB})
        codigos.push_back(extendido);
    for (const int codigo : codigos)
        for (const OperacionBD operacion : {OperacionBD::Abrir, OperacionBD::Preparar, OperacionBD::Leer, OperacionBD::Guardar})
            casos.push_back({FallaArchivoBD::Otra, codigo, operacion});
    return casos;
}

TEST(IdiomaDeLaFalla, NingunaDescripcionLlevaElTextoDelMotor)
{
    // SCOPED_TRACE tags any failure with its kind, code and operation, since all 167 cases run
    // inside one test.
    for (const CasoIdioma& c : casos_de_idioma()) {
        SCOPED_TRACE(testing::Message() << "falla " << static_cast<int>(c.falla) << ", código " << c.codigo << ", operación "
                                        << static_cast<int>(c.operacion));
        const QString descripcion = describe_falla_bd(c.falla, QStringLiteral("/datos/bd/Corvalin.mdb"), c.codigo, c.operacion);
        // Code 0 has no engine message and no código suffix, so only the English-word scan below
        // applies to it.
        if (c.codigo != 0) {
            // sqlite3_errstr is the engine's English text for the code; it must not be copied into
            // the description.
            EXPECT_FALSE(descripcion.contains(QString::fromUtf8(sqlite3_errstr(c.codigo)), Qt::CaseInsensitive))
                << descripcion.toStdString();
            // The shown number is the primary code: 2067 & 0xff is 19.
            EXPECT_TRUE(descripcion.contains(QStringLiteral("(código %1)").arg(c.codigo & 0xff))) << descripcion.toStdString();
        }
        // The full path is removed before its folder; in the other order "/Corvalin.mdb" would be
        // left behind. This way only the program's own wording is scanned.
        const QString sin_archivo = QString(descripcion).remove(QStringLiteral("/datos/bd/Corvalin.mdb")).remove(QStringLiteral("/datos/bd"));
        const QRegularExpressionMatch ingles = kIngles.match(sin_archivo);
        EXPECT_FALSE(ingles.hasMatch()) << ingles.captured().toStdString() << " in: " << descripcion.toStdString();
    }
}

// ---- A main file the program cannot read, opened as every window opens it.

enum class FueraDeAlcance { SinPermisoDeLectura, CarpetaEnSuLugar, CarpetaCerrada };

// One way of putting the main file out of reach, with the exact explanation expected for it.
struct CasoAlcance {
    const char* nombre;
    FueraDeAlcance forma;
    const char* motivo;  // the explanation from its first words to its remedy; %1 the file, %2 its folder
    // Of the three cases, only SinPermisoDeLectura sets this.
    bool detalle;        // the engine failed to open it (a code follows), else the program did not find it
};

void PrintTo(const CasoAlcance& c, std::ostream* os) { *os << c.nombre; }

class ArchivoFueraDeAlcance : public ::testing::TestWithParam<CasoAlcance> {
protected:
    // Each case starts from a database the program made itself in a db subfolder of a fresh
    // temporary directory.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        carpeta = dir.path() + QStringLiteral("/db");
        ASSERT_TRUE(QDir().mkpath(carpeta));
        crea_base_datos(carpeta, clave_bd_por_defecto(), 2010, 2010);
        principal = carpeta + QStringLiteral("/Corvalin.mdb");
    }
    // Returns the ErrorBD description. A successful open returns "(se abrió)", so the EXPECT_EQ
    // below shows a readable mismatch.
    QString abre_y_di_por_que()
    {
        try {
            almacen.abre(principal, clave_bd_por_defecto(), TipoArchivoBD::Principal);
        } catch (const ErrorBD& e) {
            return e.descripcion();
        }
        return QStringLiteral("(se abrió)");
    }

    QTemporaryDir dir;
    QString carpeta, principal;
    // A new store per test, so no handle from another case is reused.
    AlmacenConexiones almacen;
};

TEST_P(ArchivoFueraDeAlcance, SeExplicaComoTalSinSoloLecturaNiGuardar)
{
    const CasoAlcance& c = GetParam();
    // Optional, because CarpetaEnSuLugar changes no permission and needs no guard.
    std::optional<SinAcceso> sin_acceso;
    switch (c.forma) {
    case FueraDeAlcance::SinPermisoDeLectura:
        sin_acceso.emplace(principal);
        break;
    case FueraDeAlcance::CarpetaEnSuLugar:
        ASSERT_TRUE(QFile::remove(principal));
        // A directory now holds the file's name, so the path exists but is not a file.
        ASSERT_TRUE(QDir().mkdir(principal));
        break;
    case FueraDeAlcance::CarpetaCerrada:
        sin_acceso.emplace(carpeta);
        break;
    }
    // When the guard did not take effect the case cannot be reproduced, so it is skipped.
    if (sin_acceso && !sin_acceso->vigente())
        GTEST_SKIP() << "este sistema no deja el archivo o la carpeta fuera de alcance";
    const QString descripcion = abre_y_di_por_que();
    // The guard ends right after the open attempt, before anything is compared.
    sin_acceso.reset();

    // A literal replace puts the file and the folder into the text; there is no %2 when it is not
    // used.
    QString esperada = QString::fromUtf8(c.motivo).replace(QStringLiteral("%1"), principal).replace(QStringLiteral("%2"), carpeta);
    if (c.detalle)
        esperada += QStringLiteral("\n\nDetalle: no se pudo abrir o crear un archivo de la base de datos (código 14).");
    EXPECT_EQ(descripcion.toStdString(), esperada.toStdString());
    // The trouble is reaching the file, so the wording must not fall back to the read-only or
    // cannot-save explanations.
    EXPECT_FALSE(descripcion.contains(QStringLiteral("solo lectura")));
    EXPECT_FALSE(descripcion.contains(QStringLiteral("guardar"), Qt::CaseInsensitive));
    EXPECT_FALSE(kIngles.match(QString(descripcion).remove(principal).remove(carpeta)).hasMatch()) << descripcion.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Formas, ArchivoFueraDeAlcance,
    ::testing::Values(
        CasoAlcance{"SinPermisoDeLectura", FueraDeAlcance::SinPermisoDeLectura,
                    "No se puede leer el archivo de base de datos %1: no hay permiso para leerlo. Dé permiso de lectura y escritura "
                    "al archivo y a su carpeta, o elija otra carpeta de base de datos en Archivo, Ubicación Base de Datos.",
                    true},
        CasoAlcance{"CarpetaEnSuLugar", FueraDeAlcance::CarpetaEnSuLugar,
                    "No se puede abrir el archivo de base de datos %1: en su lugar hay una carpeta con ese nombre. Quite esa carpeta "
                    "o cámbiele el nombre y reponga el archivo desde su copia de respaldo, o elija otra carpeta de base de datos en "
                    "Archivo, Ubicación Base de Datos.",
                    false},
        CasoAlcance{"CarpetaCerrada", FueraDeAlcance::CarpetaCerrada,
                    "No se puede leer el archivo de base de datos %1: no hay permiso para entrar en su carpeta %2. Dé permiso de "
                    "lectura y escritura al archivo y a su carpeta, o elija otra carpeta de base de datos en Archivo, Ubicación "
                    "Base de Datos.",
                    false}),
    [](const auto& info) { return std::string(info.param.nombre); });

// A file that can be read but not written opens, and what cannot be saved in it is told as
// read-only.
TEST_F(ArchivoFueraDeAlcance, UnArchivoQueSoloSeLeeSigueDiciendoSoloLectura)
{
    // The parameterized fixture's SetUp still builds the database; here only the file is made
    // read-only.
    SoloLectura solo_lectura(principal);
    if (!solo_lectura.vigente())
        GTEST_SKIP() << "este sistema de archivos no deja el archivo de solo lectura";
    QString descripcion;
    try {
        auto cn = almacen.abre(principal, clave_bd_por_defecto(), TipoArchivoBD::Principal);
        // The count shows that reading works; the DELETE is what must fail.
        EXPECT_GT(cn->consulta(Sentencia(QStringLiteral("SELECT count(*) AS n FROM periodo_anual"))).campo(QStringLiteral("n")).toInt(), 0);
        cn->ejecuta(Sentencia(QStringLiteral("DELETE FROM periodo_anual")));
    } catch (const ErrorBD& e) {
        descripcion = e.descripcion();
    }
    // If nothing throws, descripcion stays empty and the comparison fails. The expected text is
    // exactly the SoloLectura explanation for SQLITE_READONLY.
    EXPECT_EQ(descripcion, describe_falla_bd(FallaArchivoBD::SoloLectura, principal, SQLITE_READONLY));
}

} // namespace
