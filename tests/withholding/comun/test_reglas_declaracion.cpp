#include "withholding/comun/Expatronos.h"
#include "withholding/comun/RechazosDeclaracion.h"
#include <gtest/gtest.h>
#include <optional>

namespace {

QDate d(int dia, int mes, int anio) { return QDate(anio, mes, dia); }

// ---- What a box holds as an amount to store

struct CasoMonto {
    const char* nombre;
    const char* texto;
    std::optional<double> monto;
};

class MontoDeCasilla : public ::testing::TestWithParam<CasoMonto> {};

TEST_P(MontoDeCasilla, SoloUnNumeroEnteroDeLaCasilla)
{
    EXPECT_EQ(monto_de_casilla(QString::fromUtf8(GetParam().texto)), GetParam().monto) << GetParam().nombre;
}

INSTANTIATE_TEST_SUITE_P(
    Textos, MontoDeCasilla,
    ::testing::Values(CasoMonto{"Vacio", "", std::nullopt}, CasoMonto{"Blancos", "  ", std::nullopt},
                      CasoMonto{"ConBlancoInicial", " 5390", 5390.0}, CasoMonto{"Negativo", "-6000", -6000.0},
                      CasoMonto{"Decimales", "449.166666666667", 449.166666666667}, CasoMonto{"Exponente", "1E3", 1000.0},
                      // What the amount check lets through but spells no number.
                      CasoMonto{"SoloSigno", "-", std::nullopt}, CasoMonto{"SoloPunto", ".", std::nullopt},
                      CasoMonto{"SoloExponente", "E", std::nullopt},
                      // What a box may show but no stored amount can be.
                      CasoMonto{"Separador", "1,000", std::nullopt}, CasoMonto{"Letras", "12a", std::nullopt},
                      CasoMonto{"Moneda", "Q100", std::nullopt}),
    [](const auto& i) { return std::string(i.param.nombre); });

struct CasoMontos {
    const char* nombre;
    std::vector<MontoAGrabar> montos;
    const char* texto;    // empty: accepted
    const char* control;
};

class PrimerMontoInvalido : public ::testing::TestWithParam<CasoMontos> {};

TEST_P(PrimerMontoInvalido, NombraLaCasillaYPideCalcular)
{
    const CasoMontos& c = GetParam();
    const RechazoGrabar r = primer_monto_invalido(c.montos);
    EXPECT_EQ(r.texto.toStdString(), c.texto);
    EXPECT_EQ(r.control.toStdString(), c.control);
    EXPECT_EQ(r.rechaza(), *c.texto != 0);
    if (r.rechaza()) {
        EXPECT_EQ(r.icono, Icono::Exclamacion);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casillas, PrimerMontoInvalido,
    ::testing::Values(
        CasoMontos{"Completas", {{21, "120000"}, {33, "", true}, {45, "449.166666666667"}}, "", ""},
        CasoMontos{"OpcionalConTexto", {{21, "120000"}, {33, "1,000", true}},
                   "La casilla 33 no contiene un monto válido. Presione Calcular antes de grabar.", "Casilla33"},
        CasoMontos{"CalculadaVacia", {{21, "120000"}, {45, ""}},
                   "La casilla 45 no contiene un monto válido. Presione Calcular antes de grabar.", "Casilla45"},
        // The net incomes are spelt in lower case; the first refused box is named.
        CasoMontos{"RentaDeOtroPatrono", {{21, "1"}, {27, "x"}, {45, ""}},
                   "La casilla 27 no contiene un monto válido. Presione Calcular antes de grabar.", "casilla27"}),
    [](const auto& i) { return std::string(i.param.nombre); });

// ---- The former employers' counters: one rule for the three declarations

struct CasoPeriodo {
    const char* nombre;
    std::vector<std::pair<QDate, QDate>> periodos;
    std::optional<FechasPropias> propias;  // none: the update's rule
    qint16 dias;
    qint16 meses;
};

class AcumulaPeriodo : public ::testing::TestWithParam<CasoPeriodo> {};

TEST_P(AcumulaPeriodo, CuentaDiasYMesesDelAnio)
{
    const CasoPeriodo& c = GetParam();
    ContadoresExpatrono cuenta;
    for (auto [desde, hasta] : c.periodos)
        acumula_periodo(desde, hasta, 2010, cuenta, c.propias);
    EXPECT_EQ(cuenta.dias, c.dias);
    EXPECT_EQ(cuenta.meses, c.meses);
}

INSTANTIATE_TEST_SUITE_P(
    Periodos, AcumulaPeriodo,
    ::testing::Values(
        // From the year before: counted from 1 January (90 days, 3 months), whole months drop the days.
        CasoPeriodo{"DesdeElAnioAnterior", {{d(1, 3, 2009), d(31, 3, 2010)}}, FechasPropias{d(1, 4, 2010)}, 0, 3},
        // A start on the 16th keeps the days by the projection's and final declaration's rule...
        CasoPeriodo{"MesesYDiasConInicioAMitadDeMes", {{d(1, 1, 2010), d(31, 1, 2010)}, {d(1, 2, 2010), d(15, 2, 2010)}},
                    FechasPropias{d(16, 2, 2010)}, 46, 1},
        // ...and loses them by the update's.
        CasoPeriodo{"MesesYDiasSinFechasPropias", {{d(1, 1, 2010), d(31, 1, 2010)}, {d(1, 2, 2010), d(15, 2, 2010)}}, std::nullopt,
                    0, 1},
        CasoPeriodo{"SoloDias", {{d(10, 1, 2010), d(20, 2, 2010)}}, std::nullopt, 42, 0}),
    [](const auto& i) { return std::string(i.param.nombre); });

// Two whole-month periods of two thousand years: 48216 months no longer fit, whichever rule.
TEST(AcumulaPeriodo, ElDesbordamientoEsUnErrorNoUnNumeroQueDaLaVuelta)
{
    for (const std::optional<FechasPropias>& propias : {std::optional<FechasPropias>(), std::optional<FechasPropias>(FechasPropias{d(1, 3, 2010)})}) {
        ContadoresExpatrono cuenta;
        QDate desde = d(1, 1, 1);
        acumula_periodo(desde, d(31, 12, 2009), 2010, cuenta, propias);
        EXPECT_EQ(cuenta.meses, 24108);
        desde = d(1, 1, 1);
        EXPECT_THROW(acumula_periodo(desde, d(31, 12, 2009), 2010, cuenta, propias), DesbordamientoEntero);
    }
}

} // namespace
