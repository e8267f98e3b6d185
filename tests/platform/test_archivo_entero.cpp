/*
 * Checks that the program's file writers either put a whole new file in place or leave the
 * previous one, or nothing, when writing fails, and that a set of files is replaced together or
 * not at all. The FallaAlEscribir suite runs each writer in kEscritores twice: first in an
 * "ensayo" folder to learn the size it writes, then in a "destino" folder under a LimiteTamano
 * that stops the disk at the first byte, half that size, or one byte short. Other tests cover kept
 * permissions, a link at the destination, writing relative to a folder descriptor, destinations
 * that cannot be opened, and reemplaza_juntos failing on a missing file, a folder in a file's
 * place, or an unwritable journal. Absent files are expected to read back from lee as "(no está)".
 */
#include "platform/ArchivoEntero.h"
#include "platform/Empaquetado.h"
#include "platform/ReemplazoJuntos.h"
#include "shell/TextoLatin1.h"
#include "tests/support/ArchivoCrudo.h"
#include "tests/support/FallasDisco.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using crudo::lee;
using crudo::pon;

// Bytes that do not pack, so the packed files are as big as their source.
QByteArray al_azar(int largo, quint32 semilla)
{
    // Seeded, so the same semilla gives the same bytes on every call, which lets contenido() be
    // called again and still match what was written.
    QRandomGenerator g(semilla);
    QByteArray b(largo, Qt::Uninitialized);
    for (char& c : b)
        c = static_cast<char>('a' + g.bounded(26));
    return b;
}

// The reason every writer must report when LimiteTamano stops a write, compared word for word.
const QString kLimite = QStringLiteral("el archivo sobrepasa el tamaño permitido");

// One of the program's writers: it writes the file `nombre` of the folder (ending in "/"),
// reading what it needs from there, and says whether it did and why not.
struct Escritor {
    // Becomes the start of each test's name in nombre_caso.
    const char* caso;
    const char* nombre;
    std::function<bool(const QString& carpeta, QString* razon)> escribe;
};

// 40000 letters from seed 7; each call rebuilds the same bytes, so the trial write and the real
// write match in size.
QByteArray contenido() { return al_azar(40000, 7); }

// Cuts contenido() into 500 slices of 80 characters, each ending in "ñ", a character outside ASCII
// but within Latin-1.
QStringList lineas()
{
    QStringList l;
    const QByteArray c = contenido();
    for (int i = 0; i < c.size(); i += 80)
        l << QString::fromLatin1(c.mid(i, 80)) + QStringLiteral("ñ");
    return l;
}

// Seven writers; each is run at three failure points, with and without a previous file.
const Escritor kEscritores[] = {
    {"DeUnaVez", "datos.bin", [](const QString& c, QString* r) { return escribe_archivo_entero(c + "datos.bin", contenido(), r); }},
    {"EnMuchasEscrituras", "bitacora.log",
     [](const QString& c, QString* r) {
         ArchivoEntero a(c + "bitacora.log");
         bool ok = a.abre();
         for (const QString& l : lineas())
             ok = a.escribe(linea_latin1(l).value()) && ok;
         // confirma runs even when abre or a write failed, and its result joins ok.
         ok = a.confirma() && ok;
         if (r)
             *r = a.razon();
         return ok;
     }},
    {"ComoDispositivo", "reporte.pdf",
     [](const QString& c, QString* r) {
         ArchivoEntero a(c + "reporte.pdf");
         if (a.abre()) {
             const QByteArray d = contenido();
             for (int i = 0; i < d.size(); i += 1000)
                 a.dispositivo()->write(d.mid(i, 1000));  // as a writer that ignores what write() says
         }
         // Called whether or not abre succeeded.
         const bool ok = a.confirma();
         if (r)
             *r = a.razon();
         return ok;
     }},
    {"TextoLatin1", "FiletoZip.tzi", [](const QString& c, QString* r) { return escribe_lineas_latin1(c + "FiletoZip.tzi", lineas(), r); }},
    {"Empaquetado", "FileZip.cry",
     [](const QString& c, QString* r) { return !empaqueta_archivo(c, "fuente.txt", "FileZip.cry", r).isEmpty(); }},
    {"ArchivoFinal", "envio.zip", [](const QString& c, QString* r) { return escribe_archivo_envio(c, "fuente.txt", "envio", r); }},
    {"RelativoASuCarpeta", "f1079.rpt",
     [](const QString& c, QString* r) {
         // The folder is opened as a directory descriptor; the file is named relative to it.
         const int fd = ::open(QFile::encodeName(c).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
         ArchivoEntero a(fd, "f1079.rpt", c + "f1079.rpt");
         ::close(fd);  // the writer keeps a descriptor of its own
         // Short-circuits, so a failed abre skips escribe and confirma and razon holds abre's
         // reason.
         const bool ok = a.abre() && a.escribe(contenido()) && a.confirma();
         if (r)
             *r = a.razon();
         return ok;
     }},
};

// Where the disk gives out: before the first byte, in the middle, or at the very last byte.
enum class Punto { PrimeraEscritura, Medio, UltimoByte };

struct CasoFalla {
    const Escritor* escritor;
    Punto punto;
    // Whether the destination already holds a file of that name before the failing write.
    bool habia_anterior;
};

class FallaAlEscribir : public ::testing::TestWithParam<CasoFalla> {
protected:
    // Each parameter gets its own temporary folder, so cases never see each other's files.
    QTemporaryDir dir;
    // Ends in "/", as the writers expect of their folder.
    QString carpeta(const char* nombre) const { return dir.path() + "/" + nombre + "/"; }
    // What the writers read: a source, and for the final archive a packed block beside it.
    void prepara(const QString& c)
    {
        ASSERT_TRUE(QDir().mkpath(c));
        pon(c + "fuente.txt", contenido());
        // The writer that makes FileZip.cry gets no block beforehand, so its own previous file
        // comes only from habia_anterior.
        if (QByteArray(GetParam().escritor->nombre) != "FileZip.cry")
            pon(c + "FileZip.cry", al_azar(3000, 9));
    }
};

TEST_P(FallaAlEscribir, DejaElArchivoAnteriorONadaYDiceElMotivo)
{
    const CasoFalla& caso = GetParam();
    const Escritor& e = *caso.escritor;
    // The same write on a disk with room, for the size it takes.
    const QString ensayo = carpeta("ensayo");
    prepara(ensayo);
    // Runs without a limit and with no reason wanted.
    ASSERT_TRUE(e.escribe(ensayo, nullptr));
    const qint64 tamano = QFileInfo(ensayo + e.nombre).size();
    // Over 1000 bytes, so half the size and one byte short fall well apart: for 40000 bytes the
    // limits are 20000 and 39999.
    ASSERT_GT(tamano, 1000);

    const QString c = carpeta("destino");
    prepara(c);
    const QByteArray anterior = "el archivo que ya estaba";
    // Written before the limit takes hold, so it is never cut short.
    if (caso.habia_anterior)
        pon(c + e.nombre, anterior);
    // Hidden files are listed too, so a working file left behind would show.
    const QStringList antes = QDir(c).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    QString razon;
    bool escrito = true;
    {
        // Scoped to this block so the limit is gone before the checks read and list the folder.
        LimiteTamano limite(caso.punto == Punto::PrimeraEscritura ? 0 : caso.punto == Punto::Medio ? tamano / 2 : tamano - 1);
        escrito = e.escribe(c, &razon);
    }
    EXPECT_FALSE(escrito);
    EXPECT_EQ(razon, kLimite);
    // The previous 24 bytes unchanged, or no file at all.
    EXPECT_EQ(lee(c + e.nombre), caso.habia_anterior ? anterior : QByteArray("(no está)"));
    // No half-written file is left beside it.
    QStringList despues = QDir(c).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    // The target name is checked above, so it is dropped here; everything else must match the
    // earlier listing exactly.
    if (!caso.habia_anterior)
        despues.removeAll(e.nombre);
    EXPECT_EQ(despues, antes);
}

// 7 writers by 3 points by 2 gives 42 cases, pointing into the static kEscritores array.
std::vector<CasoFalla> casos_falla()
{
    std::vector<CasoFalla> casos;
    for (const Escritor& e : kEscritores)
        for (Punto p : {Punto::PrimeraEscritura, Punto::Medio, Punto::UltimoByte})
            for (bool anterior : {true, false})
                casos.push_back({&e, p, anterior});
    return casos;
}

std::string nombre_caso(const ::testing::TestParamInfo<CasoFalla>& info)
{
    // Indexed by the enum's value, so its order must follow Punto's, giving names such as
    // "DeUnaVez_Medio_ConAnterior".
    const char* puntos[] = {"PrimeraEscritura", "Medio", "UltimoByte"};
    return std::string(info.param.escritor->caso) + "_" + puntos[static_cast<int>(info.param.punto)] +
           (info.param.habia_anterior ? "_ConAnterior" : "_SinAnterior");
}

INSTANTIATE_TEST_SUITE_P(Escritores, FallaAlEscribir, ::testing::ValuesIn(casos_falla()), nombre_caso);

TEST(ArchivoEntero, ReemplazaEnteroYConservaLosPermisosDelAnterior)
{
    QTemporaryDir dir;
    const QString ruta = dir.path() + "/datos.txt";
    pon(ruta, "viejo");
    // Mode 0640 on the old file, which the replacement must keep.
    ASSERT_EQ(::chmod(QFile::encodeName(ruta).constData(), 0640), 0);
    ASSERT_TRUE(escribe_archivo_entero(ruta, contenido()));
    EXPECT_EQ(lee(ruta), contenido());
    auto modo = [](const QString& r) {
        struct stat st {};
        // Only the permission bits; 0 when stat fails.
        return ::stat(QFile::encodeName(r).constData(), &st) == 0 ? st.st_mode & 0777 : 0u;
    };
    EXPECT_EQ(modo(ruta), 0640u);
    // A new file gets what the user's mask leaves.
    const mode_t mascara = ::umask(022);
    const bool nuevo = escribe_archivo_entero(dir.path() + "/nuevo.txt", "");
    ::umask(mascara);
    ASSERT_TRUE(nuevo);
    // 0644 is what 0666 leaves under mask 022; the empty content gives a file of size 0.
    EXPECT_EQ(modo(dir.path() + "/nuevo.txt"), 0644u);
    EXPECT_EQ(QFileInfo(dir.path() + "/nuevo.txt").size(), 0);
}

TEST(ArchivoEntero, UnEnlaceEnElDestinoSeReemplazaSinEscribirAdondeLleva)
{
    QTemporaryDir dir;
    const QString fuera = dir.path() + "/fuera.txt";
    pon(fuera, "no se toca");
    // enlace.txt points to fuera.txt before the write.
    ASSERT_TRUE(QFile::link(fuera, dir.path() + "/enlace.txt"));
    ASSERT_TRUE(escribe_archivo_entero(dir.path() + "/enlace.txt", "nuevo"));
    EXPECT_EQ(lee(fuera), QByteArray("no se toca"));
    // The link itself is replaced by a regular file.
    EXPECT_FALSE(QFileInfo(dir.path() + "/enlace.txt").isSymLink());
    EXPECT_EQ(lee(dir.path() + "/enlace.txt"), QByteArray("nuevo"));
}

// Written relative to its folder's descriptor, the file follows the folder it was opened in: the
// folder's name swapped for a link meanwhile leads nothing where the link points, and the hidden
// file carries the program's working name until it is renamed into place.
TEST(ArchivoEntero, RelativoASuCarpetaNoSigueUnEnlacePuestoDespues)
{
    QTemporaryDir dir;
    const QString carpeta = dir.path() + "/Reportes";
    const QString fuera = dir.path() + "/fuera";
    ASSERT_TRUE(QDir().mkpath(carpeta));
    ASSERT_TRUE(QDir().mkpath(fuera));
    pon(carpeta + "/f1079.rpt", "viejo");
    const int fd = ::open(QFile::encodeName(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ArchivoEntero a(fd, "f1079.rpt", carpeta + "/f1079.rpt");
    ::close(fd);
    // abre makes the hidden working file beside the old one; sorted by name, the leading dot puts
    // it first.
    ASSERT_TRUE(a.abre());
    const QStringList ocultos = QDir(carpeta).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    ASSERT_EQ(ocultos.size(), 2);
    // The working file's name carries the process id and the target's name.
    EXPECT_TRUE(ocultos[0].startsWith(".corvalin~" + QString::number(::getpid()) + "~f1079.rpt.")) << ocultos[0].toStdString();

    // The folder moves away and a link to another folder takes its name while the file is still
    // open.
    ASSERT_TRUE(QDir().rename(carpeta, dir.path() + "/apartada"));
    ASSERT_TRUE(QFile::link(fuera, carpeta));
    ASSERT_TRUE(a.escribe("nuevo"));
    ASSERT_TRUE(a.confirma());
    // The rename lands in the folder first opened, now called apartada.
    EXPECT_EQ(lee(dir.path() + "/apartada/f1079.rpt"), QByteArray("nuevo"));
    // The hidden working file is gone after the rename.
    EXPECT_EQ(QDir(dir.path() + "/apartada").entryList(QDir::Files | QDir::Hidden), QStringList{"f1079.rpt"});
    EXPECT_TRUE(QDir(fuera).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

struct CasoDestino {
    const char* nombre;
    const char* ruta;  // inside the test folder
    // When true, a folder is made at ruta itself.
    bool carpeta_con_ese_nombre;
    const char* razon;
};

class DestinoImposible : public ::testing::TestWithParam<CasoDestino> {};

TEST_P(DestinoImposible, NoSeAbreYDiceElMotivo)
{
    QTemporaryDir dir;
    const QString ruta = dir.path() + "/" + GetParam().ruta;
    if (GetParam().carpeta_con_ese_nombre) {
        // Making ruta/dentro leaves ruta a non-empty folder.
        ASSERT_TRUE(QDir().mkpath(ruta + "/dentro"));
    }
    ArchivoEntero a(ruta);
    EXPECT_FALSE(a.abre());
    // After a failed abre, escribe and confirma also fail and razon keeps abre's reason.
    EXPECT_FALSE(a.escribe("x"));
    EXPECT_FALSE(a.confirma());
    EXPECT_EQ(a.razon(), QString::fromUtf8(GetParam().razon));
    EXPECT_EQ(QFileInfo(ruta).isDir(), GetParam().carpeta_con_ese_nombre);
    // No file, hidden or not, is left in the test folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
    // For a file path the message reads "No se pudo escribir el archivo <ruta>" followed by the
    // reason on its own line.
    EXPECT_EQ(texto_falla_escritura(ruta, a.razon()),
              "No se pudo escribir el archivo " + ruta + "\nMotivo: " + QString::fromUtf8(GetParam().razon) + ".");
}

INSTANTIATE_TEST_SUITE_P(Casos, DestinoImposible,
                         ::testing::Values(CasoDestino{"CarpetaConEseNombre", "x.pdf", true, "hay una carpeta con ese nombre"},
                                           CasoDestino{"CarpetaQueNoExiste", "no/hay/x.pdf", false,
                                                       "el archivo o su carpeta no existe"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// ---- A set of files put in place together.

const QStringList kConjunto{"FiletoZip.tzi", "FileZip.cry", "FileXML.dta", "DQX-1.zip"};

class Conjunto : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // The new set sits in a hidden subfolder of the destination.
    QString origen() const { return dir.path() + "/.nuevo/"; }
    QString destino() const { return dir.path() + "/"; }
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(origen()));
        for (const QString& n : kConjunto)
            pon(origen() + n, "nuevo " + n.toUtf8());
    }
};

// The index of the missing file, 0 to 3, and whether the destination held a previous set.
class ConjuntoQueFalla : public Conjunto, public ::testing::WithParamInterface<std::tuple<int, bool>> {};

// The k-th new file is missing when its turn comes: those put before it go back.
TEST_P(ConjuntoQueFalla, DejaTodosLosAnteriores)
{
    const auto [k, habia] = GetParam();
    if (habia)
        for (const QString& n : kConjunto)
            pon(destino() + n, "anterior " + n.toUtf8());
    // Removing the k-th source makes that file fail when its turn comes.
    ASSERT_TRUE(QFile::remove(origen() + kConjunto[k]));
    QString fallido, razon;
    EXPECT_FALSE(reemplaza_juntos(origen(), destino(), kConjunto, &fallido, &razon));
    EXPECT_EQ(fallido, destino() + kConjunto[k]);
    EXPECT_FALSE(razon.isEmpty());
    // Files moved before the k-th are back too: old content or absent.
    for (const QString& n : kConjunto)
        EXPECT_EQ(lee(destino() + n), habia ? "anterior " + n.toUtf8() : QByteArray("(no está)")) << qPrintable(n);
}

// Each of the four positions, with and without a previous set: 8 cases.
INSTANTIATE_TEST_SUITE_P(Posiciones, ConjuntoQueFalla, ::testing::Combine(::testing::Range(0, 4), ::testing::Bool()));

// The set's journal cannot be written (the disk has room for the new files but not for it, or
// the working folder no longer takes files): the failure names the destination folder, not a
// file of the set, and every file of the destination stays as it was.
enum class FallaDiario { DiscoSinLugar, CarpetaDeSoloLectura };

struct CasoDiario {
    const char* nombre;
    FallaDiario falla;
    bool habia;  // the destination held a previous set
    const char* razon;
};

// gtest prints the case by its name instead of the struct's bytes.
void PrintTo(const CasoDiario& c, std::ostream* os) { *os << c.nombre; }

class DiarioQueNoSeEscribe : public Conjunto, public ::testing::WithParamInterface<CasoDiario> {};

TEST_P(DiarioQueNoSeEscribe, NombraLaCarpetaYNoTocaNinguno)
{
    const CasoDiario& c = GetParam();
    if (c.habia)
        for (const QString& n : kConjunto)
            pon(destino() + n, "anterior " + n.toUtf8());
    QString fallido, razon;
    bool hecho = true;
    {
        // Only one failure is set up, and both end with the block.
        std::optional<LimiteTamano> limite;
        std::optional<SoloLectura> solo_lectura;
        if (c.falla == FallaDiario::DiscoSinLugar) {
            limite.emplace(8);  // the new files are already made; the journal is the next write
        } else {
            solo_lectura.emplace(origen());
            // If read-only cannot take hold, the failure could not arise, so the case is skipped.
            if (!solo_lectura->vigente())
                GTEST_SKIP() << "este sistema de archivos no deja la carpeta de solo lectura";
        }
        hecho = reemplaza_juntos(origen(), destino(), kConjunto, &fallido, &razon);
    }
    EXPECT_FALSE(hecho);
    // The failure names the destination folder, not one of the four files.
    EXPECT_EQ(fallido, destino());
    EXPECT_EQ(razon, QString::fromUtf8(c.razon));
    // For this folder path the message reads "escribir en la carpeta" instead of "el archivo".
    EXPECT_EQ(texto_falla_escritura(fallido, razon), "No se pudo escribir en la carpeta " + destino() + "\nMotivo: " + razon + ".");
    for (const QString& n : kConjunto) {
        EXPECT_EQ(lee(destino() + n), c.habia ? "anterior " + n.toUtf8() : QByteArray("(no está)")) << qPrintable(n);
        // The sources stay in the working folder, since none was moved.
        EXPECT_EQ(lee(origen() + n), "nuevo " + n.toUtf8()) << qPrintable(n);
    }
    // No hidden file, such as a journal, stays in the working folder.
    EXPECT_EQ(QDir(origen()).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Casos, DiarioQueNoSeEscribe,
                         ::testing::Values(CasoDiario{"DiscoSinLugarConConjuntoAnterior", FallaDiario::DiscoSinLugar, true, "el archivo sobrepasa el tamaño permitido"},
                                           CasoDiario{"DiscoSinLugarSinConjuntoAnterior", FallaDiario::DiscoSinLugar, false, "el archivo sobrepasa el tamaño permitido"},
                                           CasoDiario{"CarpetaDeSoloLectura", FallaDiario::CarpetaDeSoloLectura, true,
                                                      "no hay permiso para escribir en esa carpeta o archivo"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Conjunto, TodosSeReemplazanJuntos)
{
    // One previous file to replace; the other three are new.
    pon(destino() + "FileXML.dta", "anterior");
    pon(destino() + "otro.zip", "de otro formulario");
    ASSERT_TRUE(reemplaza_juntos(origen(), destino(), kConjunto));
    for (const QString& n : kConjunto)
        EXPECT_EQ(lee(destino() + n), "nuevo " + n.toUtf8());
    // A file outside the set is left alone.
    EXPECT_EQ(lee(destino() + "otro.zip"), QByteArray("de otro formulario"));
}

TEST_F(Conjunto, UnaCarpetaEnLugarDeUnoNoCambiaNinguno)
{
    for (const QString& n : kConjunto)
        pon(destino() + n, "anterior");
    ASSERT_TRUE(QFile::remove(destino() + "DQX-1.zip"));
    // A folder takes the last file's place, so the whole set must fail.
    ASSERT_TRUE(QDir().mkdir(destino() + "DQX-1.zip"));
    QString fallido, razon;
    EXPECT_FALSE(reemplaza_juntos(origen(), destino(), kConjunto, &fallido, &razon));
    EXPECT_EQ(fallido, destino() + "DQX-1.zip");
    EXPECT_EQ(razon, QStringLiteral("hay una carpeta con ese nombre"));
    // The three files before the folder keep their previous content.
    for (const QString& n : kConjunto.mid(0, 3))
        EXPECT_EQ(lee(destino() + n), QByteArray("anterior"));
}

} // namespace
