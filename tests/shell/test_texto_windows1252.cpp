#include "shell/TextoWindows1252.h"
#include "tests/support/IconvGlibc.h"
#include <gtest/gtest.h>

namespace {

// Bytes as a spreadsheet on a Spanish Windows system saves them, and the text they stand for.
struct Caso {
    const char* nombre;
    QByteArray bytes;
    QString texto;
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

class LecturaWindows1252 : public ::testing::TestWithParam<Caso> {};

TEST_P(LecturaWindows1252, CadaByteEsSuCaracterYVuelveAlMismoByte)
{
    EXPECT_EQ(de_windows1252(GetParam().bytes), GetParam().texto);
    EXPECT_EQ(a_windows1252(GetParam().texto), GetParam().bytes);
    EXPECT_EQ(linea_windows1252(GetParam().texto), GetParam().bytes + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Textos, LecturaWindows1252,
    ::testing::Values(
        Caso{"Ascii", "Calle 5 #3", QStringLiteral("Calle 5 #3")},
        Caso{"AcentosComoEnLatin1", "\xD1" "and\xFA P\xE9rez \xBF\xFC? \xA0", QStringLiteral("Ñandú Pérez ¿ü? ") + QChar(0xA0)},
        Caso{"SignosDeLaHojaDeCalculo", "O\x92" "Brien \x93" "Ana\x94 \x96 1\x97" "2\x85 \x80" "5 \x91x\x84",
             QStringLiteral("O’Brien “Ana” – 1—2… €5 ‘x„")},
        Caso{"LetrasDelJuego", "\x8A\x8C\x8E\x9A\x9C\x9E\x9F\x83", QStringLiteral("ŠŒŽšœžŸƒ")},
        Caso{"OtrosSignos", "\x82\x86\x87\x88\x89\x8B\x95\x98\x99\x9B", QStringLiteral("‚†‡ˆ‰‹•˜™›")},
        // The five bytes the set leaves undefined are the C1 controls of the same number.
        Caso{"BytesIndefinidos", "a\x81" "b\x8D" "c\x8F" "d\x90" "e\x9D",
             QStringLiteral("a") + QChar(0x81) + u'b' + QChar(0x8D) + u'c' + QChar(0x8F) + u'd' + QChar(0x90) + u'e' + QChar(0x9D)},
        Caso{"Vacio", "", QString()}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Every byte reads as one character that writes back as that byte: a single-byte file read and
// written again is the same file.
TEST(LecturaWindows1252, LosDoscientosCincuentaYSeisBytesVanYVuelven)
{
    QByteArray todos;
    for (int b = 0; b < 256; ++b)
        todos.append(static_cast<char>(b));
    const QString texto = de_windows1252(todos);
    ASSERT_EQ(texto.size(), 256);
    EXPECT_EQ(a_windows1252(texto), todos);
}

// The table against glibc's CP1252: each byte reads as the character glibc reads and writes back
// as that byte. glibc refuses the five bytes the set leaves undefined; the program reads each as
// the C1 control character of the same number, so that every check refuses it as a control
// character, and writes it back as that byte.
TEST(LecturaWindows1252, CadaByteComoLoLeeIconv)
{
    IconvGlibc de_cp1252("UTF-32LE", "CP1252");
    ASSERT_TRUE(de_cp1252.valido());
    const QList<int> indefinidos{0x81, 0x8D, 0x8F, 0x90, 0x9D};
    for (int b = 0; b < 256; ++b) {
        const QByteArray byte(1, static_cast<char>(b));
        const QString leido = de_windows1252(byte);
        const std::optional<QByteArray> glibc = de_cp1252.convierte(byte);
        if (indefinidos.contains(b)) {
            EXPECT_FALSE(glibc) << std::hex << b;
            EXPECT_EQ(leido, QString(QChar(b))) << std::hex << b;
            EXPECT_EQ(leido.at(0).category(), QChar::Other_Control) << std::hex << b;
        } else {
            ASSERT_TRUE(glibc) << std::hex << b;
            EXPECT_EQ(leido.toUcs4(), QList<uint>{de_utf32(*glibc)}) << std::hex << b;
        }
        EXPECT_EQ(a_windows1252(leido), byte) << std::hex << b;
    }
}

// Writing: every character glibc writes as one byte of CP1252 is written as that byte; the C1
// controls it refuses (but the five above) have no byte and are written as "?".
TEST(EscrituraWindows1252, CadaCaracterComoLoEscribeIconv)
{
    IconvGlibc a_cp1252("CP1252", "UTF-32LE");
    ASSERT_TRUE(a_cp1252.valido());
    for (char32_t c = 0; c <= 0x2200; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const std::optional<QByteArray> glibc = a_cp1252.convierte(utf32(c));
        const bool indefinido = c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
        const QByteArray esperado = glibc ? *glibc : indefinido ? QByteArray(1, static_cast<char>(c)) : QByteArray("?");
        ASSERT_EQ(a_windows1252(QString::fromUcs4(&c, 1)), esperado) << std::hex << static_cast<uint>(c);
    }
}

struct CasoEscritura {
    const char* nombre;
    QString texto;
    QByteArray bytes;
};

void PrintTo(const CasoEscritura& c, std::ostream* os) { *os << c.nombre; }

class EscrituraWindows1252 : public ::testing::TestWithParam<CasoEscritura> {};

TEST_P(EscrituraWindows1252, UnSignoPorCaracterQueNoCabe)
{
    EXPECT_EQ(a_windows1252(GetParam().texto), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Textos, EscrituraWindows1252,
    ::testing::Values(CasoEscritura{"FueraDelJuego", QStringLiteral("Łódź ₡5"), "?\xF3" "d? ?5"},
                      // The C1 controls the set holds no byte for: ISO-8859-1 would write them as
                      // the bytes of € or ’.
                      CasoEscritura{"ControlesC1", QString(QChar(0x80)) + QChar(0x92) + QChar(0x85), "???"},
                      // A character outside the 16-bit range is one "?", not one per half.
                      CasoEscritura{"ParSustituto", QStringLiteral("a😀b"), "a?b"},
                      CasoEscritura{"MitadSuelta", QString(QChar(0xD800)) + QStringLiteral("x"), "?x"}),
    [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
