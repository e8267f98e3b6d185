// The load's one reading of a number, held against the shell's rules it stands for: the amount
// test of the windows (valida_dato "C"), Qt's reading of the whole text, and the number a box's
// text begins with. Each text is one a file may bring: plain, signed, cut short, too long for a
// double, too small for one, with blanks or a Tab.
#include "exchange/NumeroDeCarga.h"
#include "platform/ErrorBD.h"
#include "shell/Numeros.h"
#include "shell/Validaciones.h"
#include <bit>
#include <gtest/gtest.h>

namespace {

// What the shell's rules make of the text, each on its own.
std::optional<double> segun_qt(const QString& t)
{
    bool ok = false;
    const double v = QStringView(t).trimmed().toDouble(&ok);
    if (ok || std::isinf(v))
        return v;
    return std::nullopt;
}

std::string bits(std::optional<double> v) { return v ? std::to_string(std::bit_cast<quint64>(*v)) : std::string("nada"); }

class Lectura : public ::testing::TestWithParam<QString> {};

TEST_P(Lectura, DiceLoQueDicenLasReglasDelShell)
{
    const QString& t = GetParam();
    const NumeroLeido n = lee_numero_de_carga(t);
    EXPECT_EQ(n.forma_de_importe, valida_dato(t, QStringLiteral("C")));
    EXPECT_EQ(bits(n.valor), bits(segun_qt(t)));
    EXPECT_EQ(std::bit_cast<quint64>(n.inicial), std::bit_cast<quint64>(lee_numero_inicial(t)));
}

QString ceros(int n, const char* fin) { return QStringLiteral("0.") + QString(n, u'0') + QString::fromLatin1(fin); }

INSTANTIATE_TEST_SUITE_P(
    Textos, Lectura,
    ::testing::Values(
        // What a spreadsheet writes.
        "0", "7", "12.50", "-1234.5", "0.1", "68000.005", "0012.50", "-0", "-0.0", "99999999999999999999.5",
        "1234567890123456789012345678901.5", "12345678901234567890123456789012.5",
        // Shortened, or with an exponent.
        "1.", ".5", "-.5", "1E5", "1E+5", "2.5E3", "1.E5", ".5E+2", "-1E+5", "1.7976931348623157E+308",
        // Amount's form, but no number: the load stops on it when it must be stored.
        "", "-", ".", "-.", "E", "E5", "E+5", "1E", "1E+", "-1E", "1E5.5", "1E+0.5", "5.E", "1E999.5", "0.0E+",
        // Too large, or too small, for a double.
        "1E999", "-1E999", "1.7976931348623159E+308", QString(400, u'9'), QStringLiteral("-") + QString(400, u'9'), ceros(400, "1"),
        ceros(320, "4"),
        // Not the amount's form.
        "+5", " 5", "5 ", "\t5", "1e5", "1E-5", "inf", "-inf", "nan", "abc", "1,5", "0x10", "1 2", "5-", "1E5E5", "1..5", "1.5.",
        QStringLiteral("\uFF11"), QStringLiteral("1\u00A0")));

// A value stored bare must be a finite number: anything else stops the load, quoting the text short.
struct CasoGuardar {
    const char* texto;
    const char* error;  // empty: stored
    double valor = 0;
};

class Guardar : public ::testing::TestWithParam<CasoGuardar> {};

TEST_P(Guardar, NumeroOParada)
{
    const CasoGuardar& c = GetParam();
    const QString texto = QString::fromUtf8(c.texto);
    if (!*c.error) {
        EXPECT_EQ(numero_a_guardar(lee_numero_de_carga(texto), texto), c.valor);
        return;
    }
    try {
        numero_a_guardar(lee_numero_de_carga(texto), texto);
        ADD_FAILURE() << "stored " << c.texto;
    } catch (const ErrorBD& e) {
        EXPECT_EQ(e.descripcion(), QString::fromUtf8(c.error));
    }
}

INSTANTIATE_TEST_SUITE_P(Textos, Guardar,
                         ::testing::Values(CasoGuardar{"12.5", "", 12.5}, CasoGuardar{" +3 ", "", 3}, CasoGuardar{"1e2", "", 100},
                                           CasoGuardar{"-", "El valor '-' no es un número"},
                                           CasoGuardar{"nan", "El valor 'nan' no es un número"},
                                           CasoGuardar{"1E999", "El valor '1E999' no es un número"},
                                           CasoGuardar{"9999999999999999999999999999999999999999x",
                                                       "El valor '9999999999999999999999999999999999999999…' no es un número"}));

// The one reading of a whole number: a zone, a department or municipality code and a
// certificate number read alike. Leading zeros do not count, and a spreadsheet's "10.0" is 10.
struct CasoEntero {
    const char* texto;
    bool es_entero;
    qsizetype cifras = 0;
    qint64 valor = 0;
    bool negativo = false;
};

class Entero : public ::testing::TestWithParam<CasoEntero> {};

TEST_P(Entero, UnaSolaLectura)
{
    const CasoEntero& c = GetParam();
    const EnteroLeido e = lee_entero_de_carga(QString::fromUtf8(c.texto));
    EXPECT_EQ(e.es_entero, c.es_entero);
    if (c.es_entero) {
        EXPECT_EQ(e.cifras, c.cifras);
        EXPECT_EQ(e.valor, c.valor);
        EXPECT_EQ(e.negativo, c.negativo);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Textos, Entero,
    ::testing::Values(CasoEntero{"12", true, 2, 12}, CasoEntero{"0000000012", true, 2, 12}, CasoEntero{"10.0", true, 2, 10},
                      CasoEntero{"10.", true, 2, 10}, CasoEntero{"+5.00", true, 1, 5}, CasoEntero{" 7 ", true, 1, 7},
                      CasoEntero{"0", true, 0, 0}, CasoEntero{"000", true, 0, 0}, CasoEntero{"-0", true, 0, 0},
                      CasoEntero{"-12", true, 2, -12, true}, CasoEntero{"999999999999999999", true, 18, 999999999999999999LL},
                      CasoEntero{"00001234567890123456789", true, 19, 0}, CasoEntero{"10.5", false}, CasoEntero{"1E1", false},
                      CasoEntero{"", false}, CasoEntero{"+", false}, CasoEntero{".0", false}, CasoEntero{"1 0", false},
                      CasoEntero{"1\x01", false}, CasoEntero{"1,0", false}, CasoEntero{"--1", false}, CasoEntero{"\xEF\xBC\x91", false}));

}  // namespace
