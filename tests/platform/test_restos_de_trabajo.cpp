#include "platform/ApoyoArchivos.h"
#include "platform/RestosDeTrabajo.h"
#include "tests/support/FallasDisco.h"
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
// then either ends or stays asleep; returns its pid once the child has made them (or failed),
// however long that takes it.
pid_t hijo_que_deja_restos(const QString& carpeta, bool sigue)
{
    int hechos[2];
    if (::pipe(hechos) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(hechos[0]);
        QByteArray archivo = QFile::encodeName(plantilla_de_trabajo(carpeta, QStringLiteral("datos.txt")));
        QByteArray dir = QFile::encodeName(plantilla_de_trabajo(carpeta, QStringLiteral("envio")));
        const int fd = ::mkstemp(archivo.data());
        if (fd < 0 || !::mkdtemp(dir.data()))
            ::_exit(1);
        QFile dentro(QFile::decodeName(dir) + QStringLiteral("/FileXML.dta"));
        if (!dentro.open(QIODevice::WriteOnly))
            ::_exit(1);
        dentro.close();
        (void)!::write(hechos[1], "", 1);
        if (sigue)
            ::pause();
        ::_exit(0);
    }
    ::close(hechos[1]);
    char nada;
    (void)!::read(hechos[0], &nada, 1);  // the byte, or the end of a child that failed
    ::close(hechos[0]);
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

// ---- A set that a killed run left half replaced, as its working folder holds it.

namespace {

struct CasoMitad {
    const char* nombre;
    const char* diario;  // name of the journal, or nullptr
    const char* texto_diario;
    // "name=content" entries of the working folder and of the destination before the cleanup
    QStringList en_carpeta, en_destino;
    QStringList esperado;  // the destination afterwards
    bool queda_carpeta;
};

void PrintTo(const CasoMitad& c, std::ostream* os) { *os << c.nombre; }

const CasoMitad kMitades[] = {
    // Killed while moving the new files in: the rest follow.
    {"AdelanteConEnlace", ".juntos.adelante", "corvalin juntos 1\na.txt\nb.txt\n",
     {"b.txt=nuevo b", ".anterior.a.txt=viejo a", ".anterior.b.txt=viejo b"}, {"a.txt=nuevo a", "b.txt=viejo b"},
     {"a.txt=nuevo a", "b.txt=nuevo b"}, false},
    // On a drive without links the previous file was moved aside: its name is empty a moment.
    {"AdelanteSinEnlace", ".juntos.adelante", "corvalin juntos 1\na.txt\nb.txt\n",
     {"a.txt=nuevo a", "b.txt=nuevo b", ".anterior.a.txt=viejo a"}, {"b.txt=viejo b"}, {"a.txt=nuevo a", "b.txt=nuevo b"}, false},
    // Killed while putting the previous set back after a failure: the new file moved in goes
    // back, the previous one comes back; a name that had none is left empty.
    {"AtrasAMedias", ".juntos.atras", "corvalin juntos 1\na.txt\nb.txt\nc.txt\n",
     {"b.txt=nuevo b", "c.txt=nuevo c", ".anterior.a.txt=viejo a"}, {"a.txt=nuevo a", "b.txt=viejo b"},
     {"a.txt=viejo a", "b.txt=viejo b"}, false},
    // Killed before its journal stood: nothing of the destination was touched.
    {"SinDiario", nullptr, "", {"a.txt=nuevo a"}, {"a.txt=viejo a"}, {"a.txt=viejo a"}, false},
    // A journal that names a file outside the folder is not followed; the folder stays.
    {"DiarioQueSale", ".juntos.adelante", "corvalin juntos 1\n../fuera.txt\n", {"a.txt=nuevo a"}, {"a.txt=viejo a"},
     {"a.txt=viejo a"}, true},
    {"DiarioAjeno", ".juntos.adelante", "otra cosa\na.txt\n", {"a.txt=nuevo a"}, {"a.txt=viejo a"}, {"a.txt=viejo a"}, true},
};

class ConjuntoAMedias : public ::testing::TestWithParam<CasoMitad> {};

void pon_entradas(const QString& carpeta, const QStringList& entradas)
{
    for (const QString& e : entradas) {
        QFile f(carpeta + e.section(u'=', 0, 0));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(e.section(u'=', 1).toUtf8());
    }
}

QStringList entradas(const QString& carpeta)
{
    QStringList l;
    for (const QString& n : QDir(carpeta).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        QFile f(carpeta + n);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        l << n + u'=' + QString::fromUtf8(f.readAll());
    }
    return l;
}

} // namespace

TEST_P(ConjuntoAMedias, LaLimpiezaLoDejaEnteroAntesDeQuitarLaCarpeta)
{
    const CasoMitad& c = GetParam();
    QTemporaryDir tmp;
    const QString destino = tmp.path() + QStringLiteral("/periodo/");
    const QString carpeta = destino + QStringLiteral(".corvalin~%1~envio.Ab12Cd/").arg(proceso_muerto());
    ASSERT_TRUE(QDir().mkpath(carpeta));
    pon_entradas(tmp.path() + u'/', {QStringLiteral("fuera.txt=de otro")});
    pon_entradas(carpeta, c.en_carpeta);
    pon_entradas(destino, c.en_destino);
    if (c.diario)
        pon_entradas(carpeta, {QString::fromUtf8(c.diario) + u'=' + QString::fromUtf8(c.texto_diario)});

    EXPECT_EQ(limpia_restos_de_trabajo(destino), c.queda_carpeta ? 0 : 1);
    EXPECT_EQ(entradas(destino), c.esperado);
    EXPECT_EQ(QDir(carpeta).exists(), c.queda_carpeta);
    EXPECT_EQ(entradas(tmp.path() + u'/'), QStringList{QStringLiteral("fuera.txt=de otro")});
}

INSTANTIATE_TEST_SUITE_P(Casos, ConjuntoAMedias, ::testing::ValuesIn(kMitades), [](const auto& info) { return std::string(info.param.nombre); });
