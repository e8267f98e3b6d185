// The updater's run against what others do to the disk while it runs or before it: a folder of
// the installation swapped for a link to outside, and a run killed in the middle of a file.
#include "tests/upgrade/ApoyoActualiza.h"
#include "upgrade/CActualiza.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

const QString kOculto = QStringLiteral(".corvalin~");

QByteArray contenido(const QString& nombre, int largo = 40)
{
    QByteArray b = "3.2 " + nombre.toUtf8() + ' ';
    while (b.size() < largo)
        b += b;
    return b.left(std::max<qsizetype>(largo, nombre.size() + 5));
}

QStringList plantillas()
{
    QStringList n;
    for (const ArchivoActualizacion& a : archivos_actualizacion())
        if (a.en_reportes)
            n << a.nombre;
    return n;
}

QStringList todo_en(const QString& carpeta)
{
    return QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// An installation (a folder with its Reportes folder) and the cabinet beside the updater.
class ActualizaEnDisco : public testing::Test {
protected:
    EntornoActualiza e;
    QString inst() const { return e.ruta("inst/"); }
    QString reportes() const { return inst() + "Reportes/"; }
    QString fuera() const { return e.ruta("fuera/"); }

    // `grande` gets `largo` bytes in the cabinet; every other file a few.
    void prepara(const QString& grande = {}, int largo = 0)
    {
        Entradas entradas;
        for (const ArchivoActualizacion& a : archivos_actualizacion())
            entradas << qMakePair(a.nombre, contenido(a.nombre, a.nombre == grande ? largo : 40));
        ASSERT_TRUE(arma_cabinete(e.programa() + "/Update.cab", entradas));
        ASSERT_TRUE(QDir().mkpath(reportes()));
        ASSERT_TRUE(QDir().mkpath(fuera()));
        ASSERT_TRUE(escribe(fuera() + "f1079.rpt", "ajeno"));
    }
    QStringList corre() { return actualiza(e.programa(), inst(), [](const QString&) {}); }
};

QByteArray lee_en(int carpeta, const QString& nombre)
{
    const int fd = ::openat(carpeta, QFile::encodeName(nombre).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "(no está)";
    QFile f;
    QByteArray datos;
    if (f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        datos = f.readAll();
    return datos;
}

// Another user of the machine swaps the installation's Reportes folder for a link to a folder
// outside, back and forth, as fast as it can, while the updater runs again and again. Nothing may
// land outside; a template is either installed in the real Reportes folder (wherever its name is
// at that moment, always inside the installation) or reported as not installed, never both.
TEST_F(ActualizaEnDisco, ReportesCambiadaPorUnEnlaceMientrasCorreNoLlevaNadaFuera)
{
    prepara();
    const QByteArray reportes8 = QFile::encodeName(inst() + "Reportes");
    const QByteArray otro8 = QFile::encodeName(inst() + "otro");
    ASSERT_TRUE(QFile::link(e.ruta("fuera"), inst() + "otro"));
    // The real folder, wherever its name goes.
    const int real = ::open(reportes8.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(real, 0);

    std::atomic<bool> parar{false};
    std::atomic<long> cambios{0};
    // An atomic exchange of the folder and the link where the file system has it; else the
    // two-step swap of a rename aside and a link put in its place.
    const bool intercambio = ::renameat2(AT_FDCWD, reportes8.constData(), AT_FDCWD, otro8.constData(), RENAME_EXCHANGE) == 0
                             && ::renameat2(AT_FDCWD, reportes8.constData(), AT_FDCWD, otro8.constData(), RENAME_EXCHANGE) == 0;
    const QByteArray apartada8 = QFile::encodeName(inst() + "apartada");
    const QByteArray fuera8 = QFile::encodeName(e.ruta("fuera"));
    std::thread cambiador([&] {
        for (long i = 0; i < 20'000'000 && !parar.load(); ++i) {
            if (intercambio) {
                ::renameat2(AT_FDCWD, reportes8.constData(), AT_FDCWD, otro8.constData(), RENAME_EXCHANGE);
            } else if (::rename(reportes8.constData(), apartada8.constData()) == 0) {
                ::symlink(fuera8.constData(), reportes8.constData());
                ::unlink(reportes8.constData());
                ::rename(apartada8.constData(), reportes8.constData());
            }
            cambios.fetch_add(1);
        }
    });

    int corridas = 0, rechazadas = 0, instaladas = 0;
    QElapsedTimer reloj;
    reloj.start();
    for (; corridas < 60 && reloj.elapsed() < 8000 && !testing::Test::HasFailure(); ++corridas) {
        for (const QString& p : plantillas())
            ::unlinkat(real, QFile::encodeName(p).constData(), 0);
        const QStringList fallidos = corre();
        for (const QString& p : plantillas()) {
            const QString linea = reportes() + p;
            const bool dicho = std::any_of(fallidos.begin(), fallidos.end(),
                                           [&](const QString& f) { return f.startsWith(linea + " ("); });
            if (dicho) {
                ++rechazadas;
                EXPECT_EQ(lee_en(real, p), "(no está)") << "corrida " << corridas << ": " << p.toStdString();
            } else {
                ++instaladas;
                EXPECT_EQ(lee_en(real, p), contenido(p)) << "corrida " << corridas << ": " << p.toStdString();
            }
        }
        // The files of the installation's own folder never pass through Reportes.
        for (const QString& f : fallidos)
            EXPECT_TRUE(f.startsWith(reportes())) << f.toStdString();
        EXPECT_EQ(todo_en(fuera()), QStringList{"f1079.rpt"}) << "corrida " << corridas;
        EXPECT_EQ(lee(fuera() + "f1079.rpt"), "ajeno");
    }
    parar = true;
    cambiador.join();
    std::printf("%s: %d corridas, %ld cambios de Reportes, %d plantillas instaladas, %d no instaladas\n",
                intercambio ? "intercambio" : "en dos pasos", corridas, cambios.load(), instaladas, rechazadas);

    // No hidden file is left anywhere.
    QStringList ocultos;
    for (const QString& n : todo_en(inst()))
        if (n.startsWith(kOculto))
            ocultos << n;
    EXPECT_TRUE(ocultos.isEmpty()) << ocultos.join(u',').toStdString();
    for (const QString& n : todo_en(QStringLiteral("/proc/self/fd/%1").arg(real)))
        EXPECT_FALSE(n.startsWith(kOculto)) << n.toStdString();
    ::close(real);
}

// A run killed in the middle of a file (here by the file-size limit's signal, as a kill at any
// moment would) leaves its hidden file; the next run removes it and installs everything.
class CorridaMuerta : public ActualizaEnDisco, public testing::WithParamInterface<const char*> {};

TEST_P(CorridaMuerta, LaSiguienteQuitaSuArchivoOculto)
{
    const QString nombre = QString::fromUtf8(GetParam());
    const bool en_reportes = nombre.endsWith(".rpt");
    const QString carpeta = en_reportes ? reportes() : inst();
    prepara(nombre, 200000);

    const pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        const rlimit limite{100000, 100000};
        ::setrlimit(RLIMIT_FSIZE, &limite);
        std::signal(SIGXFSZ, SIG_DFL);
        corre();
        ::_exit(0);
    }
    int estado = 0;
    ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
    ASSERT_TRUE(WIFSIGNALED(estado)) << "the run was not killed";
    ASSERT_EQ(WTERMSIG(estado), SIGXFSZ);
    const QString resto = kOculto + QString::number(hijo) + "~" + nombre + ".";
    QStringList restos;
    for (const QString& n : todo_en(carpeta))
        if (n.startsWith(resto))
            restos << n;
    ASSERT_EQ(restos.size(), 1) << todo_en(carpeta).join(u',').toStdString();
    EXPECT_EQ(QFileInfo(carpeta + restos[0]).size(), 100000);

    EXPECT_EQ(corre(), QStringList{});
    EXPECT_EQ(lee(carpeta + nombre), contenido(nombre, 200000));
    for (const QString& c : {inst(), reportes()})
        for (const QString& n : todo_en(c))
            EXPECT_FALSE(n.startsWith(kOculto)) << n.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Donde, CorridaMuerta, testing::Values("Corvalin.html", "f1068A.rpt"),
                         [](const auto& info) { return std::string(info.param[0] == 'f' ? "EnReportes" : "EnLaInstalacion"); });

} // namespace
