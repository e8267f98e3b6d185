#include "shell/TextoLatin1.h"
#include "tests/support/IconvGlibc.h"
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Caso {
    const char* nombre;
    QString texto;
    std::optional<QByteArray> bytes;  // nothing: the text cannot be written
    QList<char32_t> fuera;            // the characters that stop it, each once, in order
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

class TextoLatin1 : public ::testing::TestWithParam<Caso> {};

// A text is written whole, each character as itself or its equivalent, or not at all: never a
// "?" or a raw control in place of what cannot go.
TEST_P(TextoLatin1, EnteroONada)
{
    const Caso& c = GetParam();
    EXPECT_EQ(a_latin1(c.texto), c.bytes);
    EXPECT_EQ(linea_latin1(c.texto), c.bytes ? std::optional<QByteArray>(*c.bytes + "\r\n") : std::nullopt);
    EXPECT_EQ(no_escribibles_latin1(c.texto), c.fuera);
}

const QString kNul(QChar(0));

INSTANTIATE_TEST_SUITE_P(
    Textos, TextoLatin1,
    ::testing::Values(Caso{"Ascii", QStringLiteral("Calle 5 #3"), "Calle 5 #3", {}},
                      Caso{"AcentosDelJuego", QStringLiteral("Ñandú Pérez ¿ü?"), "\xD1" "and\xFA P\xE9rez \xBF\xFC?", {}},
                      Caso{"SignosDeLaHojaDeCalculo", QStringLiteral("O’Connor “Chepe” – 1—2… €5 Šœ™"),
                           "O'Connor \"Chepe\" - 1-2... EUR5 Soe(TM)", {}},
                      // A letter and its combining accent, as some systems paste them.
                      Caso{"AcentoAparte", QStringLiteral("Jose\u0301 Nin\u0303o"), "Jos\xE9 Ni\xF1o", {}},
                      // The characters just past each range of controls are written.
                      Caso{"EspacioDuroYTilde", QStringLiteral(" ~\u00A0"), " ~\xA0", {}},
                      Caso{"Vacio", QString(), "", {}},
                      Caso{"SinEquivalente", QStringLiteral("Łódź ₡5 • x"), std::nullopt, {U'Ł', U'ź', U'₡', U'•'}},
                      Caso{"CadaUnoUnaVez", QStringLiteral("a 中 • b 中"), std::nullopt, {U'中', U'•'}},
                      Caso{"AcentoQueNoCompone", QStringLiteral("q\u0301"), std::nullopt, {U'\u0301'}},
                      // A character outside the 16-bit range is one character, not one per half.
                      Caso{"ParSustituto", QStringLiteral("a😀b"), std::nullopt, {U'\U0001F600'}},
                      Caso{"MitadSuelta", QString(QChar(0xD800)) + QStringLiteral("x"), std::nullopt, {U'\uFFFD'}},
                      Caso{"SaltoDeLinea", QStringLiteral("Ana\nRuiz\r"), std::nullopt, {U'\n', U'\r'}},
                      // 0x96 is the dash of Windows-1252 read as if it were ISO-8859-1.
                      Caso{"ControlC1", QStringLiteral("Ana \u0096 Ruiz"), std::nullopt, {U'\u0096'}},
                      Caso{"BordesC0YC1", QStringLiteral("\u001F\u007F\u009F\t"), std::nullopt, {U'\u001F', U'\u007F', U'\u009F', U'\t'}},
                      Caso{"Nulo", QStringLiteral("a") + kNul + QStringLiteral("b"), std::nullopt, {U'\0'}},
                      Caso{"SeparadoresDeLineaYParrafo", QStringLiteral("a\u2028b\u2029"), std::nullopt, {U'\u2028', U'\u2029'}}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(NombraCaracter, ElCaracterYSuNumero)
{
    EXPECT_EQ(nombra_caracter(U'€'), QStringLiteral("«€» (U+20AC)"));
    EXPECT_EQ(nombra_caracter(U'\U0001F600'), QStringLiteral("«😀» (U+1F600)"));
    EXPECT_EQ(nombra_caracter(U'\u00E9'), QStringLiteral("«é» (U+00E9)"));
    // A control, which would break the message or show nothing, by its number alone.
    EXPECT_EQ(nombra_caracter(U'\n'), QStringLiteral("U+000A"));
    EXPECT_EQ(nombra_caracter(U'\u0096'), QStringLiteral("U+0096"));
}

TEST(NombraCaracter, VariosEnUnaFrase)
{
    EXPECT_EQ(nombra_caracteres({U'ő'}), QStringLiteral("el carácter «ő» (U+0151)"));
    EXPECT_EQ(nombra_caracteres({U'ő', U'Ω'}), QStringLiteral("los caracteres «ő» (U+0151) y «Ω» (U+03A9)"));
    EXPECT_EQ(nombra_caracteres({U'<', U'>', U'&'}), QStringLiteral("los caracteres «<» (U+003C), «>» (U+003E) y «&» (U+0026)"));
    EXPECT_EQ(nombra_caracteres({U'\n'}), QStringLiteral("el carácter de control U+000A"));
    EXPECT_EQ(nombra_caracteres({U'\n', U'\u0096'}), QStringLiteral("los caracteres de control U+000A y U+0096"));
    EXPECT_EQ(nombra_caracteres({U'\n', U'ő'}), QStringLiteral("el carácter «ő» (U+0151) y el carácter de control U+000A"));
}

// The one writer of the text files writes nothing it cannot write whole: the file that was there
// stays, and the reason names the line and its characters.
TEST(EscribeLineasLatin1, RehusaUnaLineaQueNoPuedeEscribirYDejaElArchivo)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString ruta = carpeta.filePath(QStringLiteral("FiletoZip.tzi"));
    QString razon;
    ASSERT_TRUE(escribe_lineas_latin1(ruta, {QStringLiteral("<DATA>"), QStringLiteral("Peña – 5")}, &razon)) << razon.toStdString();
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray antes = f.readAll();
    f.close();
    EXPECT_EQ(antes, "<DATA>\r\nPe\xF1" "a - 5\r\n");

    const struct {
        QStringList lineas;
        const char* razon;
    } casos[] = {
        {{QStringLiteral("a"), QStringLiteral("Ana\nRuiz")}, "la línea 2 tiene el carácter de control U+000A, que el archivo no puede llevar"},
        {{QStringLiteral("Győző Ω")}, "la línea 1 tiene los caracteres «ő» (U+0151) y «Ω» (U+03A9), que el archivo no puede llevar"},
    };
    for (const auto& c : casos) {
        EXPECT_FALSE(escribe_lineas_latin1(ruta, c.lineas, &razon));
        EXPECT_EQ(razon, QString::fromUtf8(c.razon));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), antes);
        f.close();
        EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"FiletoZip.tzi"});
    }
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
        EXPECT_EQ(!no_escribibles_latin1(QString::fromUcs4(&c, 1)).isEmpty(), esperado.isEmpty()) << std::hex << static_cast<uint>(c);
    }
}

// A whole text as glibc transliterates it, where no sign is set apart.
TEST(EquivalentesLatin1, UnTextoComoLoEscribeIconv)
{
    LocaleDeTransliteracion locale;
    ASSERT_TRUE(locale.valido());
    IconvGlibc translit("ISO-8859-1//TRANSLIT", "UTF-8");
    const QString texto = QStringLiteral("Zúñiga O’Connor, José “Chepe” – Ñandú € ‘x’ … ŠšŽžŒœŸ ƒ ™ ˆ˜");
    EXPECT_EQ(a_latin1(texto).value_or("(no se escribe)"), translit.convierte(texto.toUtf8()).value_or("(iconv lo rechaza)"));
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
