// What the load's boxes say when a file cannot take its work: each names the file that failed,
// the year file or the load's log, and why; nothing of the load is stored.
#include "exchange/CCargaDocumento.h"
#include "platform/ExplicaErrorBD.h"
#include "tests/support/EntornoPrueba.h"
#include "tests/support/FallasDisco.h"
#include "tests/support/LineasCarga.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Year file the test opens with abre_conexion_anio and later counts with cuenta_anio; both calls
// must use this same value.
const QString kAgente = QStringLiteral("35");
const QString kAnio = QStringLiteral("10");

// Another program writing in a database file: a process of its own holding the file's write
// lock (BEGIN IMMEDIATE) until it is let go.
class OtroProcesoEscribe {
public:
    // Forks a child that opens the file, takes the write lock and reports one byte back through
    // the "listo" pipe. The parent waits for that byte, so the lock is already held when the
    // constructor returns. If a pipe fails, hijo_ stays -1 and tomado() is false.
    explicit OtroProcesoEscribe(const QString& ruta)
    {
        int listo[2], fin[2];
        if (::pipe(listo) != 0 || ::pipe(fin) != 0)
            return;
        // If fork fails, hijo_ is -1 and the parent closes the only write end of "listo". The read
        // below then gets end of file, so tomado_ stays false.
        hijo_ = ::fork();
        if (hijo_ == 0) {
            ::close(listo[0]);
            ::close(fin[1]);
            sqlite3* db = nullptr;
            char tomado = 0;
            if (sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
                const QByteArray clave = clave_bd().toUtf8();
                sqlite3_key(db, clave.constData(), clave.size());
                // BEGIN IMMEDIATE takes SQLite's reserved lock at once. Other connections can
                // still read, but their writes get SQLITE_BUSY until this transaction ends.
                tomado = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
            }
            (void)!::write(listo[1], &tomado, 1);
            char nada;
            (void)!::read(fin[0], &nada, 1);  // until the test lets go (or ends)
            // The child uses _exit so its forked copy of the test runner neither runs destructors
            // nor goes on with the tests.
            _exit(0);
        }
        ::close(listo[1]);
        ::close(fin[0]);
        fin_ = fin[1];
        char tomado = 0;
        // The lock counts as held only when exactly one byte arrives and that byte is nonzero.
        tomado_ = ::read(listo[0], &tomado, 1) == 1 && tomado;
        ::close(listo[0]);
    }
    // fin_ is closed before waitpid. Waiting first would block forever, because the child keeps
    // waiting for that close.
    ~OtroProcesoEscribe()
    {
        if (fin_ >= 0)
            ::close(fin_);
        if (hijo_ > 0)
            ::waitpid(hijo_, nullptr, 0);
    }
    // A copy would close the same descriptor and wait on the same child a second time.
    OtroProcesoEscribe(const OtroProcesoEscribe&) = delete;
    OtroProcesoEscribe& operator=(const OtroProcesoEscribe&) = delete;
    bool tomado() const { return tomado_; }

private:
    pid_t hijo_ = -1;
    int fin_ = -1;
    bool tomado_ = false;
};

enum class Falla { AnioDeSoloLectura, AnioBloqueado, LimiteDeTamano, CarpetaDelRegistroDeSoloLectura };

struct CasoFalla {
    const char* nombre;
    Falla falla;
    int resultado;  // a failing line stops the load; a log that cannot be made keeps it from beginning
};

// gtest prints the case by its name, not as raw struct bytes.
void PrintTo(const CasoFalla& c, std::ostream* os) { *os << c.nombre; }

class CargaQueNoPuedeEscribir : public ::testing::TestWithParam<CasoFalla> {
protected:
    // Builds a correlative range 1 to 100000 whose current value is 1. The last assertion checks
    // that a failed load leaves that value unchanged.
    CargaQueNoPuedeEscribir()
    {
        entorno.agrega_agente(kAgente);
        entorno.periodo_mensual(2010, 6, kAgente);
        entorno.sql_principal(QStringLiteral("INSERT INTO rango_correlativo (de, a, no_resol, fecha_ingreso, actual, status, nit_agente) "
                                             "VALUES (1, 100000, 'R1', '2010-01-01', 1, 'A', ?)"),
                              {kAgente});
    }

    // Withholdings of one supplier: the main file hardly grows, the year file by a row a line.
    QString escribe(const QString& carpeta, int lineas) const
    {
        const QString ruta = carpeta + QStringLiteral("/carga.isr");
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        for (int i = 1; i <= lineas; ++i)
            f.write(QStringLiteral("|%1|Retenido|1|1|1000|50\r\n").arg(nit(QStringLiteral("777"))).toLatin1());
        return ruta;
    }

    EntornoPrueba entorno;
};

TEST_P(CargaQueNoPuedeEscribir, LaCajaNombraElArchivoQueFalloYPorQue)
{
    const Falla falla = GetParam().falla;
    QString carpeta_carga = entorno.carpeta();
    // Only the subfolder holding the load file is made read-only, so entorno.carpeta() itself
    // stays writable.
    if (falla == Falla::CarpetaDelRegistroDeSoloLectura) {
        carpeta_carga += QStringLiteral("/cargas");
        ASSERT_TRUE(QDir().mkpath(carpeta_carga));
    }
    const QString archivo = escribe(carpeta_carga, 400);
    // The connections are opened only to learn the file paths. vacia() then closes them so that no
    // connection of the test is open while a fault is in place.
    const QString principal = abre_conexion()->archivo();
    const QString anio = abre_conexion_anio(kAnio)->archivo();
    entorno.conexiones.vacia();
    const qint64 tamano_anio = QFileInfo(anio).size();
    // The main file starts smaller than the year file, so a limit of tamano_anio + 8192 is met
    // only by the year file as its rows grow.
    ASSERT_LT(QFileInfo(principal).size(), tamano_anio);

    QString esperado;
    ResultadoCarga r;
    {
        // Each fault lives in this block. When the block ends, the lock is released and the
        // read-only setting and size limit are undone, before the assertions read the files.
        std::optional<SoloLectura> solo_lectura;
        std::optional<OtroProcesoEscribe> otro;
        std::optional<LimiteTamano> limite;
        switch (falla) {
        case Falla::AnioDeSoloLectura:
            solo_lectura.emplace(anio);
            esperado = describe_falla_bd(FallaArchivoBD::SoloLectura, anio, SQLITE_READONLY);
            break;
        case Falla::AnioBloqueado:
            otro.emplace(anio);
            ASSERT_TRUE(otro->tomado());
            esperado = describe_falla_bd(FallaArchivoBD::Bloqueado, anio, SQLITE_BUSY);
            break;
        case Falla::LimiteDeTamano:
            // The main file stays below the limit; the year file passes it.
            limite.emplace(tamano_anio + 8192);
            esperado = describe_falla_bd(FallaArchivoBD::SobrepasaTamano, anio, SQLITE_IOERR);
            break;
        case Falla::CarpetaDelRegistroDeSoloLectura:
            solo_lectura.emplace(carpeta_carga);
            esperado = QStringLiteral("No se pudo crear el archivo de errores ") + ruta_log_carga(archivo) +
                       QStringLiteral("\r\nMotivo: no hay permiso para escribir en esa carpeta o archivo.");
            break;
        }
        // The skip comes after the fault is set up, because only then can it be checked whether
        // the file system honoured the read-only setting.
        if (solo_lectura && !solo_lectura->vigente())
            GTEST_SKIP() << "este sistema de archivos no deja el archivo o la carpeta de solo lectura";
        r = carga_archivo(archivo, false);
    }

    EXPECT_EQ(r.resultado, GetParam().resultado);
    ASSERT_FALSE(entorno.mensajes.cajas().isEmpty());
    EXPECT_EQ(entorno.mensajes.cajas().first().texto.toStdString(), esperado.toStdString());
    // Zero rows in the year file show that none of the 400 lines was kept.
    EXPECT_EQ(entorno.cuenta_anio(kAnio, QStringLiteral("retencion_mercantil")), 0);
    EXPECT_EQ(entorno.consulta_principal(QStringLiteral("SELECT actual FROM rango_correlativo")).campo(QStringLiteral("actual")).toInt(), 1);
}

// The case whose log cannot be created expects kCargaNoIniciada. The three failures in the year
// file expect kCargaDetenida.
INSTANTIATE_TEST_SUITE_P(Casos, CargaQueNoPuedeEscribir,
                         ::testing::Values(CasoFalla{"AnioDeSoloLectura", Falla::AnioDeSoloLectura, kCargaDetenida},
                                           CasoFalla{"AnioBloqueadoPorOtroPrograma", Falla::AnioBloqueado, kCargaDetenida},
                                           CasoFalla{"LimiteDeTamanoEnElAnio", Falla::LimiteDeTamano, kCargaDetenida},
                                           CasoFalla{"CarpetaDelRegistroDeSoloLectura", Falla::CarpetaDelRegistroDeSoloLectura,
                                                     kCargaNoIniciada}),
                         [](const auto& info) { return std::string(info.param.nombre); });

} // namespace
