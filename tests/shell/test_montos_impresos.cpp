#include "platform/TrabajoReporte.h"
#include "shell/MontosImpresos.h"
#include "tests/support/EntornoPrueba.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A template that shows three entries inside the amounts' section and one outside it.
class MontosImpresos : public ::testing::Test {
protected:
    EntornoSinBD entorno;
    TrabajoReporte r;

    void SetUp() override
    {
        QDir().mkpath(entorno.carpeta() + QStringLiteral("/Reportes"));
        QFile f(entorno.carpeta() + QStringLiteral("/Reportes/montos.rpt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{{#montos}}[{{A3}}][{{M1B}}][{{NIT}}]{{/montos}}[{{A3}}]");
        r.plantilla(QStringLiteral("montos.rpt"));
    }
};

TEST_F(MontosImpresos, LaPaginaMuestraElImporteYLaFormulaQuedaComoEs)
{
    r.formula(6, QStringLiteral("A3= 449.166666666667"));
    r.formula(7, QStringLiteral("M1B= "));
    r.formula(0, QStringLiteral("NIT= '1234567K'"));
    montos_impresos(r, {QStringLiteral("A3"), QStringLiteral("M1B"), QStringLiteral("NIT"), QStringLiteral("FALTA")});
    // An empty entry and one that holds no number show as they stand; the entry itself keeps
    // its plain number.
    EXPECT_EQ(r.html(), QStringLiteral("[Q449.17][][1234567K][449.166666666667]"));
    EXPECT_EQ(r.formula(6), QStringLiteral("A3= 449.166666666667"));
}

TEST_F(MontosImpresos, SinMontosLaSeccionSeMuestraIgual)
{
    r.formula(0, QStringLiteral("NIT= '12'"));
    montos_impresos(r, {});
    EXPECT_EQ(r.html(), QStringLiteral("[][][12][]"));
}

} // namespace
