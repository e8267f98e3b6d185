#include "platform/ErrorBD.h"
#include "tests/support/EntornoPrueba.h"
#include "withholding/comun/Expatronos.h"
#include "withholding/comun/ExpatronosDelCalculo.h"
#include "withholding/comun/ModeloDeclaracion.h"
#include <functional>
#include <gtest/gtest.h>

// The former employers kept from Calcular to Grabar, on a year file of agent 124 whose employee
// 6K has two former employers.

namespace {

const QString kAgente = QStringLiteral("124");
const QString kAnio = QStringLiteral("10");

class ExpatronosDelCalculoPrueba : public ::testing::Test {
protected:
    ExpatronosDelCalculoPrueba()
    {
        e.periodo_anual(2010, kAgente);
        agrega(QStringLiteral("19"), QStringLiteral("Uno"), 1000.5);
        agrega(QStringLiteral("27"), QStringLiteral("Dos"), 2000);
    }
    void agrega(const QString& nit, const QString& nombre, double renta, const QString& sujeto = QStringLiteral("6K"))
    {
        e.inserta(kAnio, filas::expatrono(kAgente, sujeto, nit).con({{"nombreexpatrono", nombre}, {"rentaneta", renta}}));
    }
    static ModeloDeclaracion de(const QString& nit)
    {
        ModeloDeclaracion m;
        m.Casilla3 = nit;
        return m;
    }
    static QStringList filas_de(const ModeloDeclaracion& m)
    {
        return {m.txt_nitex1, m.txt_nomex1, m.txt_renex1, m.txt_nitex2, m.txt_nomex2, m.txt_renex2, m.txt_nitex3, m.txt_nomex3, m.txt_renex3};
    }
    EntornoPrueba e;
    ExpatronosDelCalculo calculados;
};

TEST_F(ExpatronosDelCalculoPrueba, TomaPoneLasFilasGuardadasEnLaVentana)
{
    ModeloDeclaracion m = de(QStringLiteral(" 6k "));
    // Stale rows: the third one shows a former employer no longer stored.
    m.txt_nitex3 = QStringLiteral("35");
    m.txt_nomex3 = QStringLiteral("Borrado");
    m.txt_renex3 = QStringLiteral("500");
    EXPECT_TRUE(calculados.toma(m));
    EXPECT_EQ(filas_de(m), (QStringList{"19", "Uno", "1000.5", "27", "Dos", "2000", "", "", ""}));
    // Shown as stored: nothing to change.
    EXPECT_FALSE(calculados.toma(m));
    EXPECT_FALSE(calculados.cambiaron(QStringLiteral("6K")));
}

TEST_F(ExpatronosDelCalculoPrueba, UnCuartoExpatronoSeCuentaPeroNoSeMuestra)
{
    agrega(QStringLiteral("35"), QStringLiteral("Tres"), 3000);
    agrega(QStringLiteral("43"), QStringLiteral("Cuatro"), 4000);
    ModeloDeclaracion m = de(QStringLiteral("6K"));
    EXPECT_TRUE(calculados.toma(m));
    EXPECT_EQ(filas_de(m), (QStringList{"19", "Uno", "1000.5", "27", "Dos", "2000", "35", "Tres", "3000"}));
    e.sql_anio(kAnio, QStringLiteral("UPDATE expatrono SET retencion = 10 WHERE nitexpatrono = '43'"));
    EXPECT_TRUE(calculados.cambiaron(QStringLiteral("6K")));
}

// Whatever changes in the rows after Calcular, in any column the computation or the window uses.
struct CasoCambio {
    const char* nombre;
    const char* sql;  // run on the year file after Calcular; empty: nothing changes
    const char* nit;  // the employee at Grabar
    bool cambiaron;
};

class CambiosTrasCalcular : public ExpatronosDelCalculoPrueba, public ::testing::WithParamInterface<CasoCambio> {};

TEST_P(CambiosTrasCalcular, SeVenAlGrabar)
{
    ModeloDeclaracion m = de(QStringLiteral("6K"));
    calculados.toma(m);
    if (*GetParam().sql)
        e.sql_anio(kAnio, QString::fromUtf8(GetParam().sql));
    EXPECT_EQ(calculados.cambiaron(QString::fromUtf8(GetParam().nit)), GetParam().cambiaron);
}

// The same changes after the window took the rows from the catalogue without computing (on
// choosing the employee, with what it fills from them): the next Calcular sees them, in a column
// the window does not show as well, and fills afresh.
TEST_P(CambiosTrasCalcular, CalcularLosVeTrasCargarlos)
{
    calculados.cargadas(QStringLiteral("6K"));
    ModeloDeclaracion m = de(QString::fromUtf8(GetParam().nit));
    pon_expatronos(m, lee_expatronos(QStringLiteral("6K")));
    if (*GetParam().sql)
        e.sql_anio(kAnio, QString::fromUtf8(GetParam().sql));
    EXPECT_EQ(calculados.toma(m), GetParam().cambiaron);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CambiosTrasCalcular,
    ::testing::Values(
        CasoCambio{"NadaCambia", "", "6K", false}, CasoCambio{"ElNitEnMinusculas", "", "6k", false},
        CasoCambio{"Agregado",
                   "INSERT INTO expatrono (nitagente, nitsujeto, nitexpatrono, nombreexpatrono, rentaneta, retencion, fechadesde, "
                   "fechahasta) VALUES ('124', '6K', '35', 'Tres', 10, 0, '2010-02-01', '2010-02-28')",
                   "6K", true},
        CasoCambio{"Borrado", "DELETE FROM expatrono WHERE nitexpatrono = '27'", "6K", true},
        CasoCambio{"RentaCambiada", "UPDATE expatrono SET rentaneta = 2000.01 WHERE nitexpatrono = '27'", "6K", true},
        CasoCambio{"RetencionCambiada", "UPDATE expatrono SET retencion = 1 WHERE nitexpatrono = '19'", "6K", true},
        CasoCambio{"FechaCambiada", "UPDATE expatrono SET fechahasta = '2010-01-30' WHERE nitexpatrono = '19'", "6K", true},
        CasoCambio{"NombreCambiado", "UPDATE expatrono SET nombreexpatrono = 'Uno S.A.' WHERE nitexpatrono = '19'", "6K", true},
        // Rows of another employee or another agent are not this employee's.
        CasoCambio{"DeOtroEmpleado",
                   "INSERT INTO expatrono (nitagente, nitsujeto, nitexpatrono, nombreexpatrono, rentaneta, retencion, fechadesde, "
                   "fechahasta) VALUES ('124', '35', '19', 'Uno', 10, 0, '2010-02-01', '2010-02-28')",
                   "6K", false},
        CasoCambio{"DeOtroAgente", "UPDATE expatrono SET nitagente = '132' WHERE nitexpatrono = '27'", "6K", true},
        // Grabar for another employee than the one computed: never the same rows.
        CasoCambio{"OtroEmpleado", "", "35", true}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(ExpatronosDelCalculoPrueba, SinCalcularNadaSePuedeGrabar)
{
    EXPECT_TRUE(calculados.cambiaron(QStringLiteral("6K")));
}

// Rows the window never took, or could not read when it took them, count as changed: Calcular
// fills afresh what it takes from them.
TEST_F(ExpatronosDelCalculoPrueba, SinFilasTomadasCalcularLasTomaComoCambiadas)
{
    ModeloDeclaracion m = de(QStringLiteral("6K"));
    pon_expatronos(m, lee_expatronos(QStringLiteral("6K")));
    EXPECT_TRUE(calculados.toma(m));
    EXPECT_FALSE(calculados.toma(m));

    e.sql_anio(kAnio, QStringLiteral("ALTER TABLE expatrono RENAME TO expatrono_fuera"));
    calculados.cargadas(QStringLiteral("6K"));
    e.sql_anio(kAnio, QStringLiteral("ALTER TABLE expatrono_fuera RENAME TO expatrono"));
    EXPECT_TRUE(calculados.toma(m));
}

TEST_F(ExpatronosDelCalculoPrueba, UnaFallaAlLeerNoGuardaNadaYLlegaAlLlamador)
{
    ModeloDeclaracion m = de(QStringLiteral("6K"));
    calculados.toma(m);
    e.sql_anio(kAnio, QStringLiteral("ALTER TABLE expatrono RENAME TO expatrono_fuera"));
    EXPECT_THROW(calculados.cambiaron(QStringLiteral("6K")), ErrorBD);
    ModeloDeclaracion otro = de(QStringLiteral("6K"));
    EXPECT_THROW(calculados.toma(otro), ErrorBD);
    EXPECT_EQ(filas_de(otro), QStringList(9));
    // A failed Calcular keeps nothing: Grabar cannot pass on the rows of the one before.
    e.sql_anio(kAnio, QStringLiteral("ALTER TABLE expatrono_fuera RENAME TO expatrono"));
    EXPECT_TRUE(calculados.cambiaron(QStringLiteral("6K")));
}

} // namespace
