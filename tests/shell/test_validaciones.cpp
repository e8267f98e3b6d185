#include "shell/Validaciones.h"
#include <gtest/gtest.h>

namespace {

struct Caso {
    const char* texto;
    bool esperado;
};

class ValidaNit : public ::testing::TestWithParam<Caso> {};

TEST_P(ValidaNit, CompruebaElDigitoVerificador)
{
    const Caso c = GetParam();
    EXPECT_EQ(valida_nit(QString::fromUtf8(c.texto)), c.esperado) << c.texto;
}

INSTANTIATE_TEST_SUITE_P(Casos, ValidaNit, ::testing::Values(
    Caso{"124", true},        // 2*2 + 1*3 = 7, 11 - 7 = 4
    Caso{"125", false},
    Caso{"6K", true},         // 6*2 = 12, remainder 1 gives K
    Caso{"6k", true},         // compared in upper case
    Caso{"61", false},
    Caso{"0", true},          // an empty body has the check character 0
    Caso{"", false},
    Caso{"   ", false},
    Caso{" 124", true},       // the blank counts 0 with its weight, then the text is trimmed
    Caso{"124 ", false},      // the blank is taken as the check character
    // A NIT is one key: a character that is no digit before the check character would count 0
    // in the sum, and the text would pass as another NIT beside the digits alone.
    Caso{"12-1", false},      // 2*3 + 1*4 = 10, 11 - 10 = 1 if the hyphen counted 0
    Caso{"99956780", true},
    Caso{"+99956780", false},
    Caso{"-99956780", false},
    Caso{"9995 6781", false},
    Caso{"88845672", true},
    Caso{"+88845672", false},
    Caso{" +88845672", false},
    Caso{"8884567+0", false},
    Caso{"\xD9\xA1" "0", false},  // an Arabic-Indic one: a digit of another script is no digit of a NIT
    Caso{"1234567-8", false},
    Caso{"12345678", false},
    Caso{"5", false},
    Caso{"11", false},        // 1*2 = 2, 11 - 2 = 9
    Caso{"19", true},
    Caso{"A0", false}));      // a letter before the check character, though it would count 0: sum 0, check 0

// A load line may bring a NIT of any length: the check character of a body of 100,000 nines,
// whose weighted sum no int holds, is computed here in 64 bits.
TEST(ValidaNit, UnCuerpoMuyLargoTieneSuDigitoVerificador)
{
    const QString cuerpo(100000, QLatin1Char('9'));
    long long suma = 0;
    for (long long i = cuerpo.size() - 1, peso = 2; i >= 0; --i, ++peso)
        suma += peso * 9;
    const int r = static_cast<int>(suma % 11);
    const QString verificador = r == 1 ? QStringLiteral("K") : r == 0 ? QStringLiteral("0") : QString::number(11 - r);
    EXPECT_TRUE(valida_nit(cuerpo + verificador));
    EXPECT_FALSE(valida_nit(cuerpo + (verificador == QStringLiteral("1") ? QStringLiteral("2") : QStringLiteral("1"))));
}

struct CasoDato {
    const char* texto;
    const char* tipo;
    bool esperado;
};

class ValidaDato : public ::testing::TestWithParam<CasoDato> {};

TEST_P(ValidaDato, AceptaSoloLoQueCabeEnElTipo)
{
    const CasoDato c = GetParam();
    EXPECT_EQ(valida_dato(QString::fromUtf8(c.texto), QString::fromUtf8(c.tipo)), c.esperado) << c.texto << " " << c.tipo;
}

INSTANTIATE_TEST_SUITE_P(Importe, ValidaDato, ::testing::Values(
    CasoDato{"-12.50", "C", true}, CasoDato{"1E+5", "C", true}, CasoDato{"", "C", true},
    CasoDato{"1.5E", "C", true}, CasoDato{"E", "C", true}, CasoDato{".", "C", true},
    CasoDato{"12,50", "C", false}, CasoDato{"1e5", "C", false}, CasoDato{"+5", "C", false},
    CasoDato{"1.2.3", "C", false}, CasoDato{"1E5E", "C", false}, CasoDato{"1E++5", "C", false},
    CasoDato{"5-", "C", false}, CasoDato{" 5", "C", false}, CasoDato{"Q5", "C", false}));

INSTANTIATE_TEST_SUITE_P(Entero, ValidaDato, ::testing::Values(
    CasoDato{"0123", "N", true}, CasoDato{"", "N", true}, CasoDato{"-1", "N", false}, CasoDato{"1.0", "N", false},
    CasoDato{"1 2", "N", false}));

INSTANTIATE_TEST_SUITE_P(Fecha, ValidaDato, ::testing::Values(
    CasoDato{"31/12/2010", "D", true}, CasoDato{"29/02/2008", "D", true}, CasoDato{"01/01/1900", "D", true},
    CasoDato{"31-12-2010", "D", false}, CasoDato{"1/1/2010", "D", false}, CasoDato{"30/02/2010", "D", false},
    CasoDato{"29/02/2010", "D", false}, CasoDato{"", "D", false}, CasoDato{"31/12/201a", "D", false},
    CasoDato{"3112201000", "D", false}, CasoDato{"31/1/22010", "D", false}, CasoDato{"__/__/____", "D", false},
    CasoDato{"00/01/2010", "D", false}, CasoDato{"01/13/2010", "D", false}));

INSTANTIATE_TEST_SUITE_P(Correo, ValidaDato, ::testing::Values(
    CasoDato{"ana@correo.gt", "EMAIL", true}, CasoDato{"a@", "EMAIL", true},
    CasoDato{"@correo.gt", "EMAIL", false}, CasoDato{"ana@correo@gt", "EMAIL", false},
    CasoDato{"ana.correo.gt", "EMAIL", false}, CasoDato{"", "EMAIL", false}));

INSTANTIATE_TEST_SUITE_P(OtroCodigo, ValidaDato, ::testing::Values(
    CasoDato{"cualquier cosa", "X", true}, CasoDato{"abc", "c", true}, CasoDato{"abc", "", true}));

struct CasoNumero {
    const char* texto;
    bool distinto_cero;
    bool no_negativo;
};

class LecturaDeNumero : public ::testing::TestWithParam<CasoNumero> {};

TEST_P(LecturaDeNumero, LeeElNumeroDelPrincipio)
{
    const CasoNumero c = GetParam();
    EXPECT_EQ(es_distinto_cero(QString::fromUtf8(c.texto)), c.distinto_cero) << c.texto;
    EXPECT_EQ(no_negativo(QString::fromUtf8(c.texto)), c.no_negativo) << c.texto;
}

INSTANTIATE_TEST_SUITE_P(Casos, LecturaDeNumero, ::testing::Values(
    CasoNumero{"0", false, true}, CasoNumero{"", false, true}, CasoNumero{"Q100", false, true},
    CasoNumero{"0,5", false, true}, CasoNumero{"-0", false, true}, CasoNumero{"0.01", true, true},
    CasoNumero{"-5", true, false}, CasoNumero{" - 5", true, false}, CasoNumero{"1,000", true, true},
    CasoNumero{"abc-5", false, true}));

TEST(CaracteresInvalidos, RechazaLosQuinceCaracteres)
{
    for (const QChar c : QStringLiteral("!#%&$'()[]?¡¿=/"))
        EXPECT_TRUE(tiene_caracteres_invalidos(QStringLiteral("Calle ") + c + QStringLiteral(" 5"))) << QString(c).toStdString();
    EXPECT_FALSE(tiene_caracteres_invalidos(QStringLiteral("5a. Avenida 10-20, zona 1.")));
    EXPECT_FALSE(tiene_caracteres_invalidos(QString()));
    EXPECT_TRUE(tiene_caracteres_invalidos(QStringLiteral("Pérez & Cía")));
    EXPECT_TRUE(tiene_caracteres_invalidos(QStringLiteral("O'Neil")));
}

// A control character prints as nothing and a NUL cuts a stored text: no name may hold one. The
// C1 controls among them (U+0080 to U+009F: NEL breaks a line) are what a single-byte file's
// undefined bytes read as. The Unicode line and paragraph separators are invisible line breaks
// that text pasted from other programs brings.
TEST(CaracteresInvalidos, RechazaLosCaracteresDeControl)
{
    for (const char16_t c : {u'\0', u'\t', u'\x01', u'\x1b', u'\x1f', u'\x7f', u'\x80', u'\x81', u'\x85', u'\x8d', u'\x90',
                             u'\x9d', u'\x9f', u'\u2028', u'\u2029'}) {
        const QString texto = QStringLiteral("Ana") + QChar(c) + QStringLiteral("Pérez");
        EXPECT_TRUE(es_caracter_de_control(QChar(c))) << int(c);
        EXPECT_TRUE(tiene_caracteres_de_control(texto)) << int(c);
        EXPECT_TRUE(tiene_caracteres_invalidos(texto)) << int(c);
    }
    EXPECT_TRUE(tiene_caracteres_invalidos(QString(QChar(u'\0')) + QStringLiteral("Ana")));
    // Blanks, accents, the signs a spreadsheet writes in those places and the characters right
    // outside the ranges pass.
    const QString admitido = QStringLiteral(" Ana Pérez ~ñ ’“”–—…€") + QChar(0xA0) + QChar(0x7E) + QChar(0x2027) + QChar(0x202A);
    EXPECT_FALSE(tiene_caracteres_de_control(admitido));
    EXPECT_FALSE(tiene_caracteres_invalidos(admitido));
    EXPECT_FALSE(tiene_caracteres_de_control(QString()));
}

struct CasoFin {
    QDate fecha;
    bool esperado;
};

class FinDeMes : public ::testing::TestWithParam<CasoFin> {};

TEST_P(FinDeMes, ReconoceElUltimoDia)
{
    EXPECT_EQ(es_fin_de_mes(GetParam().fecha), GetParam().esperado) << GetParam().fecha.toString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, FinDeMes, ::testing::Values(
    CasoFin{QDate(2010, 2, 28), true}, CasoFin{QDate(2008, 2, 28), false}, CasoFin{QDate(2008, 2, 29), true},
    CasoFin{QDate(2010, 4, 30), true}, CasoFin{QDate(2010, 1, 30), false}, CasoFin{QDate(2010, 1, 31), true},
    CasoFin{QDate(2010, 12, 31), true}, CasoFin{QDate(2010, 11, 30), true}, CasoFin{QDate(2010, 6, 1), false}));

} // namespace
