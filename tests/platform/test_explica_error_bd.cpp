#include "platform/ErrorBD.h"
#include "platform/ExplicaErrorBD.h"
#include "tests/support/FallasDisco.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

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
    QTemporaryDir dir;
    const QString archivo = dir.path() + "/Corvalin.mdb";
    if (GetParam().existe) {
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(clasifica_falla_bd(GetParam().codigo, GetParam().error_sistema, archivo), GetParam().esperada);
}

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
    QTemporaryDir dir;
    const QString archivo = dir.path() + "/bd/Corvalin.mdb";
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/bd"));
    {
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    SoloLectura carpeta(dir.path() + "/bd");
    if (!carpeta.vigente())
        GTEST_SKIP() << "este sistema de archivos no deja la carpeta de solo lectura";
    EXPECT_EQ(clasifica_falla_bd(SQLITE_CANTOPEN, 0, archivo), FallaArchivoBD::SoloLectura);
}

TEST(DescripcionDeFalla, LaExplicacionNombraElArchivoYLlevaElTextoDelMotor)
{
    const QString archivo = QStringLiteral("/datos/bd/Corvalin.mdb");
    EXPECT_EQ(describe_falla_bd(FallaArchivoBD::DiscoLleno, archivo, "database or disk is full"),
              "No se pueden guardar los datos: el disco donde está el archivo de base de datos /datos/bd/Corvalin.mdb está "
              "lleno. Libere espacio en ese disco y vuelva a intentarlo.\n\nDetalle: database or disk is full");
    EXPECT_EQ(describe_falla_bd(FallaArchivoBD::SoloLectura, archivo, "attempt to write a readonly database"),
              "No se pueden guardar los datos: el archivo de base de datos /datos/bd/Corvalin.mdb o su carpeta /datos/bd es de "
              "solo lectura. Dé permiso de escritura al archivo y a la carpeta, o copie la base de datos a una carpeta donde se "
              "pueda escribir y elíjala en Archivo, Ubicación Base de Datos.\n\nDetalle: attempt to write a readonly database");
    EXPECT_EQ(describe_falla_bd(FallaArchivoBD::Bloqueado, archivo, "database is locked"),
              "El archivo de base de datos /datos/bd/Corvalin.mdb está bloqueado por otro programa. Cierre el programa que lo está "
              "usando (puede ser otra copia de Corvalin) y vuelva a intentarlo.\n\nDetalle: database is locked");
    EXPECT_EQ(describe_falla_bd(FallaArchivoBD::SobrepasaTamano, archivo, "disk I/O error"),
              "No se pueden guardar los datos en el archivo de base de datos /datos/bd/Corvalin.mdb: el archivo sobrepasa el "
              "tamaño permitido. Copie la base de datos a un disco que admita archivos más grandes y elíjala en Archivo, "
              "Ubicación Base de Datos, o pida a quien administra el equipo que amplíe el límite de tamaño de los archivos."
              "\n\nDetalle: disk I/O error");
    EXPECT_EQ(describe_falla_bd(FallaArchivoBD::NoExiste, archivo, QString()),
              "No se encuentra el archivo de base de datos /datos/bd/Corvalin.mdb. Revise en Archivo, Ubicación Base de Datos que "
              "la carpeta sea la correcta, o reponga el archivo desde su copia de respaldo.");
    // Anything else keeps the engine's own words.
    EXPECT_EQ(describe_falla_bd(FallaArchivoBD::Otra, archivo, "UNIQUE constraint failed: t.x"), "UNIQUE constraint failed: t.x");
}

} // namespace
