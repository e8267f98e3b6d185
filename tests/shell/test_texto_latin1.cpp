#include "shell/TextoLatin1.h"
#include "tests/support/IconvGlibc.h"
#include <QSet>
#include <gtest/gtest.h>

namespace {

struct Caso {
    const char* nombre;
    QString texto;
    QByteArray bytes;
};

class TextoLatin1 : public ::testing::TestWithParam<Caso> {};

TEST_P(TextoLatin1, EquivalentesYUnSignoPorCaracterSinEquivalente)
{
    EXPECT_EQ(a_latin1(GetParam().texto), GetParam().bytes);
    EXPECT_EQ(linea_latin1(GetParam().texto), GetParam().bytes + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Textos, TextoLatin1,
    ::testing::Values(Caso{"Ascii", QStringLiteral("Calle 5 #3"), "Calle 5 #3"},
                      Caso{"AcentosDelJuego", QStringLiteral("Ñandú Pérez ¿ü?"), "\xD1" "and\xFA P\xE9rez \xBF\xFC?"},
                      Caso{"SignosDeLaHojaDeCalculo", QStringLiteral("O’Connor “Chepe” – 1—2… €5 Šœ™"),
                           "O'Connor \"Chepe\" - 1-2... EUR5 Soe(TM)"},
                      // A letter and its combining accent, as some systems paste them.
                      Caso{"AcentoAparte", QStringLiteral("Jose\u0301 Nin\u0303o"), "Jos\xE9 Ni\xF1o"},
                      Caso{"SinEquivalente", QStringLiteral("Łódź ₡5 • x"), "?\xF3" "d? ?5 ? x"},
                      // A character outside the 16-bit range is one "?", not one per half.
                      Caso{"ParSustituto", QStringLiteral("a😀b"), "a?b"},
                      Caso{"MitadSuelta", QString(QChar(0xD800)) + QStringLiteral("x"), "?x"},
                      Caso{"Vacio", QString(), ""}),
    [](const auto& info) { return std::string(info.param.nombre); });

struct CasoSinEquivalente {
    const char* nombre;
    QString texto;
    std::optional<char32_t> primero;
};

class SinEquivalenteLatin1 : public ::testing::TestWithParam<CasoSinEquivalente> {};

TEST_P(SinEquivalenteLatin1, ElPrimerCaracterEntero)
{
    EXPECT_EQ(sin_equivalente_latin1(GetParam().texto), GetParam().primero);
}

INSTANTIATE_TEST_SUITE_P(
    Textos, SinEquivalenteLatin1,
    ::testing::Values(CasoSinEquivalente{"TodoCabe", QStringLiteral("Zúñiga O’Connor “Chepe” – €"), std::nullopt},
                      CasoSinEquivalente{"Vacio", QString(), std::nullopt},
                      CasoSinEquivalente{"AcentoAparte", QStringLiteral("Jose\u0301"), std::nullopt},
                      CasoSinEquivalente{"AcentoQueNoCompone", QStringLiteral("q\u0301"), U'\u0301'},
                      CasoSinEquivalente{"ElPrimeroDeDos", QStringLiteral("a 中 • b"), U'\u4E2D'},
                      CasoSinEquivalente{"ParSustituto", QStringLiteral("x😀"), U'\U0001F600'},
                      CasoSinEquivalente{"MitadSuelta", QStringLiteral("x") + QChar(0xDC00), U'\uFFFD'},
                      CasoSinEquivalente{"Vineta", QStringLiteral("•"), U'\u2022'}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(NombraCaracter, ElCaracterYSuNumero)
{
    EXPECT_EQ(nombra_caracter(U'€'), QStringLiteral("«€» (U+20AC)"));
    EXPECT_EQ(nombra_caracter(U'\U0001F600'), QStringLiteral("«😀» (U+1F600)"));
    EXPECT_EQ(nombra_caracter(U'\u00E9'), QStringLiteral("«é» (U+00E9)"));
}

// ---- The equivalents against glibc's transliteration to ISO-8859-1.

// Where the program writes other than glibc, and why; every other sign of Windows-1252 is
// written as glibc writes it, or has no equivalent where glibc writes "?".
struct Apartado {
    char32_t caracter;
    QByteArray iconv;    // what glibc writes
    QByteArray escrito;  // what the program writes; empty: no equivalent, the submission stops
};
const Apartado kApartados[] = {
    {U'\u201A', ",", "'"},    // ‚ is a quotation mark, not a comma
    {U'\u201E', ",,", "\""},  // „ likewise
    {U'\u2014', "--", "-"},   // — is a dash, as – is
    {U'\u2039', "<", "'"},    // < and > would open a tag in a cell written without escaping
    {U'\u203A', ">", "'"},
    {U'\u2022', "o", ""},     // "o" would read as the word "o"
    {U'\u2020', "+", ""},     // a plus is no dagger
};

const Apartado* apartado(char32_t c)
{
    for (const Apartado& a : kApartados)
        if (a.caracter == c)
            return &a;
    return nullptr;
}

// The characters of the bytes 0x80 to 0x9F of Windows-1252, as glibc reads them.
QSet<char32_t> signos_windows1252()
{
    IconvGlibc cp1252("UTF-32LE", "CP1252");
    QSet<char32_t> signos;
    for (int b = 0x80; b < 0xA0; ++b)
        if (const std::optional<QByteArray> u = cp1252.convierte(QByteArray(1, static_cast<char>(b))))
            signos.insert(de_utf32(*u));
    return signos;
}

TEST(EquivalentesLatin1, LosSignosDeWindows1252ComoLaTransliteracionDeIconv)
{
    LocaleDeTransliteracion locale;
    ASSERT_TRUE(locale.valido()) << "sin el locale C.UTF-8";
    IconvGlibc translit("ISO-8859-1//TRANSLIT", "UTF-32LE");
    ASSERT_TRUE(translit.valido());
    const QSet<char32_t> signos = signos_windows1252();
    ASSERT_EQ(signos.size(), 27);
    for (const char32_t c : signos) {
        const std::optional<QByteArray> glibc = translit.convierte(utf32(c));
        ASSERT_TRUE(glibc);
        QByteArray esperado = *glibc == "?" ? QByteArray() : *glibc;
        if (const Apartado* a = apartado(c)) {
            EXPECT_EQ(*glibc, a->iconv) << std::hex << static_cast<uint>(c);
            esperado = a->escrito;
        }
        EXPECT_EQ(equivalente_latin1(c).toLatin1(), esperado) << std::hex << static_cast<uint>(c);
        EXPECT_EQ(sin_equivalente_latin1(QString::fromUcs4(&c, 1)).has_value(), esperado.isEmpty()) << std::hex << static_cast<uint>(c);
    }
}

// A whole text as glibc transliterates it, where no sign is set apart.
TEST(EquivalentesLatin1, UnTextoComoLoEscribeIconv)
{
    LocaleDeTransliteracion locale;
    ASSERT_TRUE(locale.valido());
    IconvGlibc translit("ISO-8859-1//TRANSLIT", "UTF-8");
    const QString texto = QStringLiteral("Zúñiga O’Connor, José “Chepe” – Ñandú € ‘x’ … ŠšŽžŒœŸ ƒ ™ ˆ˜");
    EXPECT_EQ(a_latin1(texto), translit.convierte(texto.toUtf8()).value_or("(iconv lo rechaza)"));
}

// ISO-8859-1 holds its 256 characters as themselves, and no character outside it but the signs
// of Windows-1252 has an equivalent: any other stops the submission.
TEST(EquivalentesLatin1, NingunOtroCaracterTieneEquivalente)
{
    IconvGlibc latin1("ISO-8859-1", "UTF-32LE");
    const QSet<char32_t> signos = signos_windows1252();
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const QString e = equivalente_latin1(c);
        if (c <= 0xFF) {
            const std::optional<QByteArray> glibc = latin1.convierte(utf32(c));
            ASSERT_TRUE(glibc);
            ASSERT_EQ(e.toLatin1(), *glibc) << std::hex << static_cast<uint>(c);
        } else if (!e.isEmpty()) {
            ASSERT_TRUE(signos.contains(c)) << std::hex << static_cast<uint>(c);
        }
    }
}

} // namespace
