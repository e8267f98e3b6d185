/*
 * Checks aplica_escala_anual against the tax its test cases trace. Bases up to zero pay 0. The
 * rates are 15% up to 65000, 9750 plus 20% up to 180000, 32750 plus 25% up to 295000, and 61500
 * plus 31% above. For example, 400000 gives 61500 + 105000 × 0.31 = 94050. Results are compared as
 * texto_simple text, exactly at each bound, and after redondea2 for half-cent ties.
 */
#include "shell/Numeros.h"
#include "withholding/comun/EscalaAnual.h"
#include <gtest/gtest.h>

namespace {

struct Tramo {
    double base;
    const char* impuesto;  // as a box shows it: every digit, up to 15 significant ones
};

class EscalaAnual : public ::testing::TestWithParam<Tramo> {};

TEST_P(EscalaAnual, CobraElTramoQueEmpiezaEnSuLimite)
{
    EXPECT_EQ(texto_simple(aplica_escala_anual(GetParam().base)).toStdString(), GetParam().impuesto) << GetParam().base;
}

// Every bound, one cent either side, and the worked values.
INSTANTIATE_TEST_SUITE_P(Limites, EscalaAnual, ::testing::Values(
    Tramo{-5000, "0"}, Tramo{-0.01, "0"}, Tramo{0, "0"}, Tramo{0.01, "0.0015"}, Tramo{50000, "7500"},
    Tramo{64999.99, "9749.9985"}, Tramo{65000, "9750"}, Tramo{65000.01, "9750.002"},
    Tramo{100000, "16750"},
    Tramo{179999.99, "32749.998"}, Tramo{180000, "32750"}, Tramo{180000.01, "32750.0025"},
    Tramo{200000, "37750"},
    Tramo{294999.99, "61499.9975"}, Tramo{295000, "61500"}, Tramo{295000.01, "61500.0031"},
    Tramo{400000, "94050"}, Tramo{10000000, "3070050"}));

// The bounds are compared as doubles, so any rounding error in the fixed amounts fails here even
// if the text would hide it.
TEST(EscalaAnual, LosLimitesDanExactamenteElImporteFijo)
{
    EXPECT_EQ(aplica_escala_anual(65000), 9750.0);
    EXPECT_EQ(aplica_escala_anual(180000), 32750.0);
    EXPECT_EQ(aplica_escala_anual(295000), 61500.0);
}

struct Empate {
    double base;
    double redondeado;
};

class EmpatesDeLaEscala : public ::testing::TestWithParam<Empate> {};

// The cents of the scale's tax that fall exactly half-way go to the even cent.
TEST_P(EmpatesDeLaEscala, VanAlCentavoPar)
{
    // A tax of 0.015 rounds to 0.02 and 0.045 rounds to 0.04. Both ties land on the even cent.
    EXPECT_EQ(redondea2(aplica_escala_anual(GetParam().base)), GetParam().redondeado) << GetParam().base;
}

INSTANTIATE_TEST_SUITE_P(Empates, EmpatesDeLaEscala, ::testing::Values(
    Empate{0.10, 0.02},            // 0.015
    Empate{0.30, 0.04},            // 0.045
    Empate{50000.10, 7500.02},     // 7500.015
    Empate{50000.30, 7500.04},     // 7500.045
    Empate{180000.02, 32750.00},   // 32750.005
    Empate{180000.06, 32750.02},   // 32750.015
    Empate{295000.50, 61500.16},   // 61500.155
    Empate{295001.50, 61500.46})); // 61500.465

} // namespace
