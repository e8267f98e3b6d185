#include "shell/TextoWindows1252.h"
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
