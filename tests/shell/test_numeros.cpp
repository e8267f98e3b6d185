/*
 * Tests the number helpers shared by input, storage and printing. These helpers read the leading
 * number of a text and write a double in two 15-digit text forms. They also round to cents with
 * halves going to the even cent, format quetzales, and print an amount by rounding first and then
 * formatting. The remaining helpers show a stored QVariant as an amount or as a column, and turn a
 * box's text into the number or text that its column receives. Every test is a table of inputs
 * with their exact expected outputs.
 */
#include "shell/Numeros.h"
#include <gtest/gtest.h>
#include <iomanip>

namespace {

// A text and the value lee_numero_inicial must read from it.
struct Lectura {
    const char* texto;
    double valor;
};

class LeeNumeroInicial : public ::testing::TestWithParam<Lectura> {};

TEST_P(LeeNumeroInicial, LeeComoElPrograma)
{
    EXPECT_DOUBLE_EQ(lee_numero_inicial(QString::fromUtf8(GetParam().texto)), GetParam().valor) << GetParam().texto;
}

// Reading stops at the first character that cannot continue a number: "1,000" gives 1 and "1.2.3"
// gives 1.2. Blanks between digits or after the sign are skipped, so "1 2" gives 12 and "- 3"
// gives -3. D works like E for the exponent ("1D2" gives 100), and an exponent with no digits is
// ignored ("2E" gives 2). A leading letter such as in "Q100" gives 0, and so does an exponent too
// large to fit ("1e400").
INSTANTIATE_TEST_SUITE_P(Casos, LeeNumeroInicial, ::testing::Values(
    Lectura{"", 0}, Lectura{"abc", 0}, Lectura{"Q100", 0}, Lectura{"1,000", 1}, Lectura{"1 2", 12},
    Lectura{"  -12.5x", -12.5}, Lectura{"- 3", -3}, Lectura{".25", 0.25}, Lectura{"1E3", 1000},
    Lectura{"1D2", 100}, Lectura{"1.5E-1", 0.15}, Lectura{"2E", 2}, Lectura{"2E+", 2}, Lectura{"+7", 7},
    Lectura{"1.2.3", 1.2}, Lectura{"-", 0}, Lectura{"1e400", 0}));

// A value with its two expected texts, one with a blank or minus sign in front and one without.
struct Escritura {
    double valor;
    const char* con_signo;
    const char* simple;
};

class FormasDeTexto : public ::testing::TestWithParam<Escritura> {};

// Both forms round to 15 significant digits, so 0.1 + 0.2 shows as .3 and 123456789012345.6 as
// 123456789012346. The signed form puts a blank before a value that is not negative and drops the
// zero before the point (" .25"). Values from 1e15 upward and from 0.00001 downward use E
// notation, while 0.0001 stays plain.
TEST_P(FormasDeTexto, EscribeQuinceCifras)
{
    EXPECT_EQ(texto_con_signo(GetParam().valor).toStdString(), GetParam().con_signo);
    EXPECT_EQ(texto_simple(GetParam().valor).toStdString(), GetParam().simple);
}

INSTANTIATE_TEST_SUITE_P(Casos, FormasDeTexto, ::testing::Values(
    Escritura{0, " 0", "0"}, Escritura{0.25, " .25", "0.25"}, Escritura{-0.25, "-.25", "-0.25"},
    Escritura{12.5, " 12.5", "12.5"}, Escritura{-3, "-3", "-3"}, Escritura{9750, " 9750", "9750"},
    Escritura{0.1 + 0.2, " .3", "0.3"}, Escritura{123456789012345.6, " 123456789012346", "123456789012346"},
    Escritura{1e15, " 1E+15", "1E+15"}, Escritura{0.0001, " .0001", "0.0001"}, Escritura{0.00001, " 1E-05", "1E-05"},
    Escritura{1234.5678, " 1234.5678", "1234.5678"}, Escritura{100000, " 100000", "100000"}));

struct Redondeo {
    double valor;
    double esperado;
};

class Redondea2 : public ::testing::TestWithParam<Redondeo> {};

// EXPECT_EQ, not EXPECT_DOUBLE_EQ, so the result must be the exact double of the expected amount.
TEST_P(Redondea2, RedondeaLaMitadAlPar)
{
    // Exactly: a value a few units in the last place away is a different amount downstream.
    EXPECT_EQ(redondea2(GetParam().valor), GetParam().esperado) << std::setprecision(17) << GetParam().valor;
}

// Halves are judged on the value as written in decimal and go to the even cent: 0.125 becomes
// 0.12, 0.135 becomes 0.14, 2.675 becomes 2.68 and 1.005 becomes 1.00. A value a few units in the
// last place off, such as 7499.999999999999, lands on the clean amount 7500.
INSTANTIATE_TEST_SUITE_P(Casos, Redondea2, ::testing::Values(
    Redondeo{7499.999999999999, 7500.0}, Redondeo{6001.200000000001, 6001.2}, Redondeo{0.1 + 0.2, 0.3},
    Redondeo{-(0.1 + 0.2), -0.3}, Redondeo{6001.2 - 6001.2, 0.0}, Redondeo{12.5, 12.5},
    Redondeo{2.675, 2.68}, Redondeo{0.125, 0.12}, Redondeo{0.135, 0.14}, Redondeo{2.665, 2.66},
    Redondeo{-2.675, -2.68}, Redondeo{-0.125, -0.12}, Redondeo{1.005, 1.0}, Redondeo{1.015, 1.02},
    Redondeo{0.995, 1.0}, Redondeo{99.995, 100.0}, Redondeo{1.2251, 1.23}, Redondeo{1.2249, 1.22},
    Redondeo{10.0, 10.0}, Redondeo{0.0, 0.0}, Redondeo{12345.6789, 12345.68}, Redondeo{0.005, 0.0},
    Redondeo{0.015, 0.02}, Redondeo{1e16, 1e16},
    // Ties the annual tax meets at the magnitudes of its brackets and bases.
    Redondeo{7500.015, 7500.02}, Redondeo{7500.045, 7500.04}, Redondeo{32750.005, 32750.0},
    Redondeo{61500.155, 61500.16}, Redondeo{61500.465, 61500.46}, Redondeo{1500.015, 1500.02}));

// A value and the exact text expected from it.
struct Moneda {
    double valor;
    const char* texto;
};

class FormatoQuetzales : public ::testing::TestWithParam<Moneda> {};

TEST_P(FormatoQuetzales, MuestraElImporte)
{
    EXPECT_EQ(formato_quetzales(GetParam().valor).toStdString(), GetParam().texto);
}

// The format puts Q after the minus sign, groups thousands with commas and always shows two
// decimals. It does not round half to even first: 0.005 shows as Q0.01, and -0.001 shows with no
// minus sign.
INSTANTIATE_TEST_SUITE_P(Casos, FormatoQuetzales, ::testing::Values(
    Moneda{0, "Q0.00"}, Moneda{1234.5, "Q1,234.50"}, Moneda{-3, "-Q3.00"}, Moneda{0.005, "Q0.01"},
    Moneda{12345678.9, "Q12,345,678.90"}, Moneda{999.999, "Q1,000.00"}, Moneda{100, "Q100.00"},
    Moneda{-0.001, "Q0.00"}));

// What every print shows: cents rounded half to even first, then the amount format.
class MontoImpreso : public ::testing::TestWithParam<Moneda> {};

TEST_P(MontoImpreso, RedondeaAlParYMuestraElImporte)
{
    EXPECT_EQ(monto_impreso(GetParam().valor).toStdString(), GetParam().texto);
}

// Rounding half to even first changes the printed cents: 2.125 prints as Q2.12, whereas
// formato_quetzales alone would give Q2.13, and -1234.565 prints as -Q1,234.56.
INSTANTIATE_TEST_SUITE_P(Casos, MontoImpreso, ::testing::Values(
    Moneda{2.125, "Q2.12"}, Moneda{2.375, "Q2.38"}, Moneda{449.166666666667, "Q449.17"}, Moneda{132000, "Q132,000.00"},
    Moneda{252000000, "Q252,000,000.00"}, Moneda{9999999999999.99, "Q9,999,999,999,999.99"}, Moneda{-1234.565, "-Q1,234.56"},
    Moneda{-0.005, "Q0.00"}));

// A stored value in the three ways a box or a record shows it: as an amount that reads a text as
// 0, as an amount that keeps a text that is no number, and as any column.
struct Guardado {
    // A label for the case, printed when a check fails.
    const char* nombre;
    QVariant valor;
    const char* monto;
    const char* monto_o_texto;
    const char* campo;
};

class TextoDeGuardado : public ::testing::TestWithParam<Guardado> {};

TEST_P(TextoDeGuardado, MuestraComoCadaCasilla)
{
    const Guardado& g = GetParam();
    EXPECT_EQ(texto_de_monto(g.valor).toStdString(), g.monto) << g.nombre;
    EXPECT_EQ(texto_de_monto(g.valor, SiNoEsNumero::ComoEsta).toStdString(), g.monto_o_texto) << g.nombre;
    EXPECT_EQ(texto_de_campo(g.valor).toStdString(), g.campo) << g.nombre;
}

// A null variant of any type shows as empty. As an amount, a text counts only if the whole trimmed
// text is a number, so "1,000" gives 0, whereas lee_numero_inicial reads 1 from it; "0123" gives
// 123, but as a column it keeps its zero. A 64-bit integer goes through the 15-digit double form
// as an amount, but keeps all its digits as a column.
INSTANTIATE_TEST_SUITE_P(Casos, TextoDeGuardado, ::testing::Values(
    Guardado{"sin valor", QVariant(), "", "", ""},
    Guardado{"real nulo", QVariant(QMetaType(QMetaType::Double)), "", "", ""},
    Guardado{"texto nulo", QVariant(QMetaType(QMetaType::QString)), "", "", ""},
    Guardado{"real", QVariant(1234.5), "1234.5", "1234.5", "1234.5"},
    Guardado{"real de suma", QVariant(0.1 + 0.2), "0.3", "0.3", "0.3"},
    Guardado{"negativo", QVariant(-3.0), "-3", "-3", "-3"},
    Guardado{"entero", QVariant(5), "5", "5", "5"},
    Guardado{"entero largo", QVariant(qlonglong(1234567890123456789LL)), "1.23456789012346E+18", "1.23456789012346E+18",
             "1234567890123456789"},
    Guardado{"texto con ceros", QVariant(QStringLiteral("12.50")), "12.5", "12.5", "12.50"},
    Guardado{"texto con blancos", QVariant(QStringLiteral(" 7 ")), "7", "7", " 7 "},
    Guardado{"codigo", QVariant(QStringLiteral("0123")), "123", "123", "0123"},
    Guardado{"texto sin numero", QVariant(QStringLiteral("abc")), "0", "abc", "abc"},
    Guardado{"texto vacio", QVariant(QStringLiteral("")), "0", "", ""},
    Guardado{"miles", QVariant(QStringLiteral("1,000")), "0", "1,000", "1,000"}));

// A box's text as its column receives it, with and without thousands grouped by commas.
struct Casilla {
    // The text of a box, and the variant expected with thousands refused and with thousands
    // admitted.
    const char* texto;
    QVariant sin_miles;
    QVariant con_miles;
};

class ValorDeMonto : public ::testing::TestWithParam<Casilla> {};

TEST_P(ValorDeMonto, DaElNumeroOElTextoQueSeRechaza)
{
    const Casilla& c = GetParam();
    const QString texto = QString::fromUtf8(c.texto);
    // Each text is converted once with each Miles option, and the variant's type is checked as
    // well as its value, so the string "12.5" does not pass for the double 12.5.
    for (const auto& [miles, esperado] : {std::pair{Miles::Rechaza, c.sin_miles}, std::pair{Miles::Admite, c.con_miles}}) {
        const QVariant v = valor_de_monto(texto, miles);
        EXPECT_EQ(v.typeId(), esperado.typeId()) << c.texto;
        EXPECT_EQ(v, esperado) << c.texto;
    }
}

// An empty or blank-only box yields an empty QString, not a null variant and not 0.
const QVariant kVacio(QStringLiteral(""));

// The text is trimmed before it is checked, and a refused text comes back trimmed (" 12abc " gives
// "12abc"). Commas are accepted only with Miles::Admite, and an inner blank, as in "1 000", is
// refused either way.
INSTANTIATE_TEST_SUITE_P(Casos, ValorDeMonto, ::testing::Values(
    Casilla{"", kVacio, kVacio}, Casilla{"   ", kVacio, kVacio}, Casilla{"12.5", 12.5, 12.5}, Casilla{" 12.5 ", 12.5, 12.5},
    Casilla{"1,000", QStringLiteral("1,000"), 1000.0}, Casilla{"1e3", 1000.0, 1000.0}, Casilla{".5", 0.5, 0.5},
    Casilla{"+3", 3.0, 3.0}, Casilla{"abc", QStringLiteral("abc"), QStringLiteral("abc")},
    Casilla{" 12abc ", QStringLiteral("12abc"), QStringLiteral("12abc")}, Casilla{"Q5", QStringLiteral("Q5"), QStringLiteral("Q5")},
    Casilla{"1 000", QStringLiteral("1 000"), QStringLiteral("1 000")}));

} // namespace
