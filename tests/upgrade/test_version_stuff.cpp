/*
 * Tests how version_archivo reads an ELF program's version note, using files built by arma_elf
 * with a different width, byte order, note placement or damage in each case. Each CasoVersion
 * pairs file bytes with the expected version string and the text of the one box expected when no
 * version can be read. The parameterised test writes those bytes under EntornoActualiza's
 * temporary tree and checks the result and the boxes recorded. Separate tests cover a missing
 * file, the build's real program and the program extracted from the update cabinet.
 */
#include "tests/upgrade/ApoyoActualiza.h"
#include "upgrade/Biblio.h"
#include "upgrade/CActualiza.h"
#include "upgrade/VersionStuff.h"
#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct CasoVersion {
    const char* nombre;
    QByteArray archivo;
    QString version;    // what version_archivo returns
    QString caja;       // the box it shows first, if any
};

Elf con_version(quint32 alta, quint32 baja)
{
    Elf e;
    e.alta = alta;
    e.baja = baja;
    return e;
}

// The Elf is taken by value and changed as a copy, so v1000 can serve as the base of several cases
// and each one keeps its own variation.
Elf variante(Elf e, void (*cambia)(Elf&))
{
    cambia(e);
    return e;
}

const QString sin_version = QStringLiteral("No version information available");
const QString ilegible = QStringLiteral("Error getting version information");
const QString sin_registro = QStringLiteral("Error getting fixed file version information");

// In the "partes_sobre_32767_sin_signo" case, alta is 40000 << 16 | 65535, and both halves must
// print as unsigned numbers ("40000.65535.0.1") rather than going negative.
std::vector<CasoVersion> casos()
{
    const Elf v1000 = con_version(0x00010000, 0);
    return {
        {"elf64_little_endian", arma_elf(v1000), QStringLiteral("1.0.0.0"), {}},
        {"elf32_big_endian", arma_elf(variante(con_version(0x00030002, 0x00010007), [](Elf& e) { e.ancho64 = false; e.grande = true; })),
         QStringLiteral("3.2.1.7"), {}},
        {"elf64_big_endian", arma_elf(variante(v1000, [](Elf& e) { e.grande = true; })), QStringLiteral("1.0.0.0"), {}},
        {"partes_sobre_32767_sin_signo", arma_elf(con_version(40000u << 16 | 65535u, 1)), QStringLiteral("40000.65535.0.1"), {}},
        {"nota_solo_en_segmentos", arma_elf(variante(con_version(0x00010000, 1), [](Elf& e) { e.solo_segmentos = true; })),
         QStringLiteral("1.0.0.1"), {}},
        {"elf32_segmentos", arma_elf(variante(con_version(0x00010000, 0), [](Elf& e) { e.solo_segmentos = true; e.ancho64 = false; })),
         QStringLiteral("1.0.0.0"), {}},
        {"elf_sin_nota", arma_elf(Elf{}), {}, sin_version},
        {"texto_no_elf", QByteArrayLiteral("Corvalin 1.0.0.0\n"), {}, sin_version},
        {"archivo_vacio", QByteArray(), {}, sin_version},
        {"nota_cortada", arma_elf(variante(v1000, [](Elf& e) { e.cortar_en = 64 + 128 + 40; })), {}, ilegible},
        {"nota_sin_registro_fijo", arma_elf(variante(v1000, [](Elf& e) { e.bytes_descriptor = 4; })), {}, sin_registro},
    };
}

class VersionArchivo : public testing::TestWithParam<CasoVersion> {};

TEST_P(VersionArchivo, LeeLaNotaOMuestraPorQueNo)
{
    EntornoActualiza e;
    const QString ruta = e.ruta(QStringLiteral("programa/Corvalin"));
    ASSERT_TRUE(escribe(ruta, GetParam().archivo));
    EXPECT_EQ(version_archivo(ruta), GetParam().version);
    // An empty caja means the read must succeed silently, with no box at all.
    if (GetParam().caja.isEmpty()) {
        EXPECT_TRUE(e.mensajes.cajas().isEmpty());
    } else {
        // A failed read shows exactly one box, titled "Actualizacion", with no icon and only the
        // Aceptar button.
        ASSERT_EQ(e.mensajes.cajas().size(), 1);
        const auto& c = e.mensajes.cajas().first();
        EXPECT_EQ(c.texto, GetParam().caja);
        EXPECT_EQ(c.titulo, QStringLiteral("Actualizacion"));
        EXPECT_EQ(c.icono, Icono::Ninguno);
        EXPECT_EQ(c.botones, Botones::Aceptar);
    }
}

// Each case's nombre becomes its test name, so every nombre must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(Casos, VersionArchivo, testing::ValuesIn(casos()),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST(VersionArchivo, ArchivoQueNoExisteNoTieneVersion)
{
    EntornoActualiza e;
    // A path that does not exist gives an empty version and shows the same text as a file without
    // a note.
    EXPECT_EQ(version_archivo(e.ruta(QStringLiteral("no/esta"))), QString());
    ASSERT_EQ(e.mensajes.textos(), QStringList{sin_version});
}

// The build writes the note into the real program; a program built without it has none.
TEST(VersionArchivo, ProgramaDeLaConstruccion)
{
    EntornoActualiza e;
    EXPECT_EQ(version_archivo(QStringLiteral(CORVALIN_PROGRAMA)), QStringLiteral("1.0.0.0"));
    EXPECT_TRUE(e.mensajes.cajas().isEmpty());
    QString v;
    // The running test binary is built without the note, so lee_version returns SinVersion and
    // leaves v unread.
    EXPECT_EQ(lee_version(QCoreApplication::applicationFilePath(), v), LecturaVersion::SinVersion);
}

// What the build ships beside the updater installs a program file the updater accepts afterwards.
TEST(VersionArchivo, ElProgramaDeUpdateCabLlevaLaVersion)
{
    EntornoActualiza e;
    QTemporaryDir destino;
    ASSERT_TRUE(extrae_archivo(QStringLiteral(CORVALIN_UPDATE_CAB), destino.path(), QStringLiteral("Corvalin")));
    ASSERT_TRUE(extrae_archivo(QStringLiteral(CORVALIN_UPDATE_CAB), destino.path(), QStringLiteral("LicenciaISR.txt")));
    EXPECT_EQ(version_archivo(destino.filePath(QStringLiteral("Corvalin"))), QStringLiteral("1.0.0.0"));
    // With the help file beside them, the three files the updater's checks look for are there.
    ASSERT_TRUE(extrae_archivo(QStringLiteral(CORVALIN_UPDATE_CAB), destino.path(), QStringLiteral("Corvalin.html")));
    // The folder is passed with a trailing slash because the checks append file names directly to
    // it, as the installation test does with its own folder.
    EXPECT_EQ(comprueba_carpeta(destino.path() + QLatin1Char('/')), std::nullopt);
}

} // namespace
