#include "platform/RestosDeTrabajo.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A child that makes one working file and one working folder (with a file in it) in `carpeta`,
// then either ends or stays asleep; returns its pid.
pid_t hijo_que_deja_restos(const QString& carpeta, bool sigue)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        QByteArray archivo = QFile::encodeName(plantilla_de_trabajo(carpeta, QStringLiteral("datos.txt")));
        QByteArray dir = QFile::encodeName(plantilla_de_trabajo(carpeta, QStringLiteral("envio")));
        const int fd = ::mkstemp(archivo.data());
        if (fd < 0 || !::mkdtemp(dir.data()))
            ::_exit(1);
        QFile dentro(QFile::decodeName(dir) + QStringLiteral("/FileXML.dta"));
        if (!dentro.open(QIODevice::WriteOnly))
            ::_exit(1);
        dentro.close();
        if (sigue)
            ::pause();
        ::_exit(0);
    }
    return pid;
}

QStringList ocultos(const QString& carpeta)
{
    return QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

TEST(RestosDeTrabajo, SeQuitanLosDeUnProcesoQueYaNoCorreYSeDejanLosDemas)
{
    QTemporaryDir tmp;
    const QString c = tmp.path();

    const pid_t muerto = hijo_que_deja_restos(c, false);
    int estado = 0;
    ASSERT_EQ(::waitpid(muerto, &estado, 0), muerto);
    ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);

    // Another run still going: its files are its own.
    const pid_t vivo = hijo_que_deja_restos(c, true);
    for (int i = 0; i < 500 && ocultos(c).size() < 4; ++i)
        ::usleep(10000);
    ASSERT_EQ(ocultos(c).size(), 4);

    // This process's own working file, and the user's files, however they are named.
    QByteArray propio = QFile::encodeName(plantilla_de_trabajo(c, QStringLiteral("propio")));
    const int fd = ::mkstemp(propio.data());
    ASSERT_GE(fd, 0);
    ::close(fd);
    for (const char* n : {".corvalin~x~nota", "corvalin~1~visible", ".envio-abc123", "Corvalin.mdb"}) {
        QFile f(c + QLatin1Char('/') + QLatin1StringView(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QStringList antes = ocultos(c);

    EXPECT_EQ(limpia_restos_de_trabajo(c), 2);
    const QStringList despues = ocultos(c);
    EXPECT_EQ(despues.size(), antes.size() - 2);
    for (const QString& n : despues)
        EXPECT_FALSE(n.startsWith(QStringLiteral(".corvalin~%1~").arg(muerto))) << n.toStdString();
    EXPECT_TRUE(despues.contains(QStringLiteral(".corvalin~x~nota")));
    EXPECT_TRUE(despues.contains(QStringLiteral("Corvalin.mdb")));

    ::kill(vivo, SIGKILL);
    ::waitpid(vivo, &estado, 0);
    // Once the other run is gone, its files are leftovers too; the own one stays.
    EXPECT_EQ(limpia_restos_de_trabajo(c), 2);
    EXPECT_TRUE(QFile::exists(QFile::decodeName(propio)));
}

TEST(RestosDeTrabajo, UnaCarpetaQueNoExisteNoEsUnError)
{
    EXPECT_EQ(limpia_restos_de_trabajo(QStringLiteral("/no/existe/esta/carpeta")), 0);
}
