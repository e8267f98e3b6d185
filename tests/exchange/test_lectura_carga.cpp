// A load file's bytes as the load reads them: lines, each line's character set, blanks and
// Tabs of a field, and the short quote of a value.
#include "exchange/LecturaCarga.h"
#include <gtest/gtest.h>
#include <string>

using namespace std::string_literals;

namespace {

const QString kMezcla =
    QStringLiteral(": La línea mezcla caracteres en UTF-8 y en Windows-1252, guárdela toda en uno de los dos juegos de caracteres");
const QString kIndecisa = QStringLiteral(
    ": No se puede saber si la línea está en UTF-8 o en Windows-1252, guarde el archivo entero en uno de los dos juegos de caracteres");
const QString kMarca =
    QStringLiteral(": La línea contiene una marca de orden de bytes de UTF-8 (BOM), un carácter invisible que queda al unir dos archivos");

struct CasoLineas {
    const char* nombre;
    std::string bytes;
    QStringList lineas;
    bool utf8;
    QStringList rechazos = {};  // one per line when some line is refused
};

void PrintTo(const CasoLineas& c, std::ostream* os) { *os << c.nombre; }

class Lineas : public ::testing::TestWithParam<CasoLineas> {};

TEST_P(Lineas, SeParteYSeLeeCadaUnaEnSuJuego)
{
    const CasoLineas& c = GetParam();
    const LineasLeidas leidas = lee_lineas_carga(QByteArray(c.bytes.data(), static_cast<qsizetype>(c.bytes.size())));
    EXPECT_EQ(leidas.textos, c.lineas);
    EXPECT_EQ(leidas.utf8, c.utf8);
    EXPECT_EQ(leidas.rechazos, c.rechazos.isEmpty() ? QList<QString>(c.lineas.size()) : c.rechazos);
}

INSTANTIATE_TEST_SUITE_P(
    Archivos, Lineas,
    ::testing::Values(
        CasoLineas{"Vacio", "", {}, false},
        CasoLineas{"CrLf", "a\r\nb\r\n", {"a", "b"}, false},
        CasoLineas{"CrSolo", "a\rb", {"a", "b"}, false},
        CasoLineas{"LfSolo", "a\nb", {"a", "b"}, false},
        CasoLineas{"CrCrLf", "a\r\r\nb", {"a", "", "b"}, false},
        CasoLineas{"LineasEnBlancoCuentan", "\r\n\r\nx", {"", "", "x"}, false},
        CasoLineas{"SinFinDeLinea", "a|b", {"a|b"}, false},
        CasoLineas{"TabSeQueda", "\ta\t\r\n", {"\ta\t"}, false},
        CasoLineas{"MarcaUtf8SeQuita", "\xEF\xBB\xBF" "a", {"a"}, false},
        CasoLineas{"Utf8", "Pe\xC3\xB1" "a", {QStringLiteral("Peña")}, true},
        CasoLineas{"Windows1252", "Pe\xF1" "a\r\n\x93x\x94 \x80", {QStringLiteral("Peña"), QStringLiteral("“x” €")}, false},
        CasoLineas{"CadaLineaEnSuJuego", "Pe\xF1" "a\r\nPe\xC3\xB1" "a", {QStringLiteral("Peña"), QStringLiteral("Peña")}, true},
        // An undefined Windows-1252 byte reads as the C1 control of its number, which the checks refuse.
        CasoLineas{"ByteIndefinido", "A\x81", {QStringLiteral("A") + QChar(0x81)}, false},
        CasoLineas{"Utf8NoValidoEsWindows1252", "\xC3(", {QStringLiteral("Ã(")}, false},
        CasoLineas{"Nul", "a\0b"s, {QStringLiteral("a") + QChar(0) + QStringLiteral("b")}, false},
        // A UTF-8 "ñ" beside a single-byte blank: one line of two sets, refused whichever way it reads.
        CasoLineas{"UnaLineaDeDosJuegos", "Pe\xC3\xB1" "a \xA0\r\nx", {QStringLiteral("PeÃ±a ") + QChar(0xA0), "x"}, false, {kMezcla, ""}},
        CasoLineas{"ComillaUtf8YEnieWindows1252", "\xE2\x80\x9Cx\xE2\x80\x9D Pe\xF1" "a", {QStringLiteral("â€œxâ€\u009D Peña")}, false,
                   {kMezcla}},
        CasoLineas{"EuroUtf8YEnieWindows1252", "\xE2\x82\xAC 5 Pe\xF1" "a", {QStringLiteral("â‚¬ 5 Peña")}, false, {kMezcla}},
        // "Ã±" written on purpose is what a UTF-8 "ñ" looks like in Windows-1252: beside other
        // Windows-1252 text it is refused too; alone it reads as the "ñ" it spells in UTF-8.
        CasoLineas{"EnieComoLaEscribeUtf8EnWindows1252", "\xC3\xB1o \xF1", {QStringLiteral("Ã±o ñ")}, false, {kMezcla}},
        // What a single-byte line holds by chance: an upper-case accented letter before a sign
        // (0xC9 0x94: "É”"), a small accented letter before a letter.
        CasoLineas{"MayusculaAcentuadaAntesDeUnSigno", "\x93" "CAF\xC9\x94 Pe\xF1" "a", {QStringLiteral("“CAFÉ” Peña")}, false},
        CasoLineas{"EnieAntesDeLetras", "Espa\xF1" "ol Se\xF1or", {QStringLiteral("Español Señor")}, false},
        // A file with no UTF-8 line keeps every such pair as written, however many lines hold one.
        CasoLineas{"Windows1252ConMayusculasAntesDeSignos", "JOS\xC9\xA0Pe\xF1" "a\r\n\x93" "CAF\xC9\x94 Mu\xF1oz",
                   {QStringLiteral("JOSÉ\u00A0Peña"), QStringLiteral("“CAFÉ” Muñoz")}, false},
        // A file with a UTF-8 line: any UTF-8 character beside Windows-1252 gives the mix away,
        // whether the UTF-8 line comes before or after it; a line wholly in Windows-1252 reads so.
        CasoLineas{"CUtf8JuntoAEnieWindows1252", "Jos\xC3\xA9\r\nPe\xF1" "a Kova\xC4\x87\r\nPe\xF1" "a",
                   {QStringLiteral("José"), QStringLiteral("Peña KovaÄ‡"), QStringLiteral("Peña")}, true, {"", kMezcla, ""}},
        // Without a line that is surely UTF-8, a letter beyond Latin-1 ("Š", "ć", Cyrillic) is two
        // bytes that a Windows-1252 line may hold by chance ("Å" and a no-break blank): beside a
        // line that can only be Windows-1252, neither reading is sure, and both lines are refused.
        CasoLineas{"SUtf8AntesDeLaLineaUtf8", "Pe\xF1" "a \xC5\xA0imi\xC4\x87\r\n\xC5\xBDiga",
                   {QStringLiteral("Peña Å\u00A0imiÄ‡"), QStringLiteral("Žiga")}, true, {kIndecisa, kIndecisa}},
        CasoLineas{"CirilicoJuntoAEnieWindows1252", "\xD0\x94\xD0\xBC\xD0\xB8\xD1\x82\xD1\x80\xD0\xB8\xD0\xB9\r\nPe\xF1" "a \xD0\x94\xD0\xBC",
                   {QStringLiteral("Дмитрий"), QStringLiteral("Peña Ð”Ð¼")}, true, {kIndecisa, kIndecisa}},
        // A Windows-1252 line whose only accents are capitals before a sign is valid UTF-8 by
        // chance: beside another Windows-1252 line it is refused, never stored as "JOSɠ".
        CasoLineas{"MayusculaAntesDeUnSignoSolaEnSuLinea", "JOS\xC9\xA0P\r\nPe\xF1" "a",
                   {QStringLiteral("JOSɠP"), QStringLiteral("Peña")}, true, {kIndecisa, ""}},
        // Every line valid UTF-8: a UTF-8 file, whatever its letters.
        CasoLineas{"SoloLetrasMasAllaDeLatin1", "\xC5\xBDiga\r\nKova\xC4\x87", {QStringLiteral("Žiga"), QStringLiteral("Kovać")}, true},
        // An accented capital before a sign in a Windows-1252 line of such a file could be either:
        // refused, never stored as the other reading.
        CasoLineas{"MayusculaAntesDeUnSignoEnArchivoUtf8", "Jos\xC3\xA9\r\n\x93" "CAF\xC9\x94 Pe\xF1" "a",
                   {QStringLiteral("José"), QStringLiteral("“CAFÉ” Peña")}, true, {"", kMezcla}},
        // A second byte order mark: two files joined; in a UTF-8 line or a single-byte one.
        CasoLineas{"MarcaDentroDeUnArchivoUtf8", "a\r\n\xEF\xBB\xBF" "10014|Pe\xC3\xB1" "a",
                   {"a", QStringLiteral("10014|Peña")}, true, {"", kMarca}},
        CasoLineas{"MarcaEnUnaLineaWindows1252", "\xEF\xBB\xBF" "10014|Pe\xF1" "a\r\n\xEF\xBB\xBF" "10014|Pe\xF1" "a",
                   {QStringLiteral("10014|Peña"), QStringLiteral("ï»¿10014|Peña")}, false, {"", kMarca}}),
    [](const auto& info) { return std::string(info.param.nombre); });

struct CasoTexto {
    const char* nombre;
    QString entrada;
    QString salida;
};

void PrintTo(const CasoTexto& c, std::ostream* os) { *os << c.nombre; }

// Blanks at a line's ends go; a Tab stays, as data. A field loses its end blanks first, then
// every Tab, CR and LF: a blank that stood before a Tab stays.
class Campo : public ::testing::TestWithParam<std::pair<CasoTexto, bool>> {};

TEST_P(Campo, PierdeLoQueSuReglaDice)
{
    const auto& [c, limpio] = GetParam();
    EXPECT_EQ(limpio ? limpia_campo(c.entrada) : sin_blancos(c.entrada), c.salida);
}

INSTANTIATE_TEST_SUITE_P(
    Textos, Campo,
    ::testing::Values(std::pair{CasoTexto{"BlancosDeLosExtremos", "  a b  ", "a b"}, false},
                      std::pair{CasoTexto{"TabEnLosExtremos", "\ta \t", "\ta \t"}, false},
                      std::pair{CasoTexto{"SoloBlancos", "   ", ""}, false},
                      std::pair{CasoTexto{"TabYFinesDeLinea", " a\tb\r\n ", "ab"}, true},
                      std::pair{CasoTexto{"BlancoAntesDeUnTab", " a \t", "a "}, true}),
    [](const auto& info) { return std::string(info.param.first.nombre) + (info.param.second ? "_Campo" : "_Linea"); });

class Cita : public ::testing::TestWithParam<CasoTexto> {};

TEST_P(Cita, CuarentaCaracteresVisibles)
{
    EXPECT_EQ(cita_corta(GetParam().entrada), GetParam().salida);
}

const QString k40 = QString(40, u'9');

INSTANTIATE_TEST_SUITE_P(
    Valores, Cita,
    ::testing::Values(CasoTexto{"Corto", "12345679", "12345679"}, CasoTexto{"Vacio", "", ""},
                      CasoTexto{"CuarentaJustos", k40, k40}, CasoTexto{"CuarentaYUno", k40 + u'8', k40 + u'…'},
                      CasoTexto{"ControlesVisibles", QStringLiteral("a") + QChar(0) + QStringLiteral("b\tc") + QChar(0x85),
                                QStringLiteral("a\uFFFDb\uFFFDc\uFFFD")},
                      // A character of two units at the cut goes whole.
                      CasoTexto{"ParSustitutoEnElCorte", QString(39, u'x') + QStringLiteral("😀z"), QString(39, u'x') + u'…'},
                      CasoTexto{"ParSustitutoDentro", QString(38, u'x') + QStringLiteral("😀z"), QString(38, u'x') + QStringLiteral("😀…")}),
    [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
