/*
 * Checks how anualiza_impuesto_proyectado turns one year's income into an annual base and a tax.
 * It picks one of four cases (full year, by days, covered, by months) from the start and end dates
 * and the former-employer rows. Parameterised suites build their inputs with entradas() and
 * compare the case, the day and month counts, the base and the tax. Rejected inputs must give a
 * reason and zero amounts. Separate tests call acumula_periodo_expatrono directly. They show that
 * it can move the caller's start date and that it adds into the ContadoresExpatrono it is given,
 * so counts carry over from one call to the next.
 */
#include "tests/withholding/projected/EntradasPrueba.h"
#include "withholding/projected/AnualizacionProyectada.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Retention defaults to 0, so most rows list only the two dates of the former-employer period.
FilaExpatrono ex(QDate desde, QDate hasta, double retencion = 0) { return {desde, hasta, retencion}; }

// One annualisation row: the inputs (start, end, former-employer rows, year, income) and every
// expected output of anualiza_impuesto_proyectado.
struct Caso {
    const char* nombre;
    QDate inicio;
    QDate fin;  // invalid: no end date
    std::vector<FilaExpatrono> expatronos;
    int anio;
    double renta;
    CasoAnualizacion caso;
    bool completo;
    // Expected day count; the full-year and by-months cases expect 0 here.
    int dias;
    int meses;  // n; not looked at for a full year
    double base;
    double impuesto;
};

class Anualizacion : public ::testing::TestWithParam<Caso> {};

TEST_P(Anualizacion, BaseEImpuestoDelCaso)
{
    const Caso& c = GetParam();
    const ResultadoAnualizacion r = anualiza_impuesto_proyectado(c.renta, entradas(c.inicio, c.fin, c.expatronos, c.anio));
    // Asserted rather than expected, so a rejected input stops before its zeroed amounts are
    // compared with the expected ones.
    ASSERT_EQ(r.rechazo, MotivoRechazo::Ninguno);
    EXPECT_EQ(r.caso, c.caso);
    EXPECT_EQ(r.anio_completo, c.completo);
    EXPECT_EQ(r.dias, c.dias);
    if (!c.completo) {
        EXPECT_EQ(r.meses, c.meses);
    }
    EXPECT_EQ(r.base_anual, c.base);
    EXPECT_EQ(r.impuesto, c.impuesto);
}

// A default-constructed QDate is invalid, and the inputs read an invalid end as no end date.
const QDate sin_fin;
using C = CasoAnualizacion;

// A start before the period with no end, or an end on or after 31 December, gives a base equal to
// the income. The leap-year row shows the by-days scaling: 80000 × 365 / 366 = 79781.42.
INSTANTIATE_TEST_SUITE_P(AnioCompleto, Anualizacion, ::testing::Values(
    Caso{"PrimeroDeEneroSinFin", d(1, 1, 2010), sin_fin, {}, 2010, 80000, C::AnioCompleto, true, 0, 0, 80000, 12750},
    Caso{"AnioAnteriorCualquierDia", d(15, 6, 2005), sin_fin, {}, 2010, 80000, C::AnioCompleto, true, 0, 0, 80000, 12750},
    Caso{"AnioAnteriorHastaFinDelPeriodo", d(15, 6, 2005), d(31, 12, 2010), {}, 2010, 80000, C::AnioCompleto, true, 0, 0, 80000, 12750},
    Caso{"TerminaElTreintaYUnoDeUnAnioPosterior", d(3, 2, 2008), d(31, 12, 2011), {}, 2010, 80000, C::AnioCompleto, true, 0, 0, 80000, 12750},
    // A start on 1 January with an end on 31 December is a full year counted by days.
    Caso{"TodoElAnioConFinCuentaDias", d(1, 1, 2010), d(31, 12, 2010), {}, 2010, 80000, C::Dias, true, 365, 0, 80000, 12750},
    Caso{"TodoElAnioBisiestoCuenta366", d(1, 1, 2012), d(31, 12, 2012), {}, 2012, 80000, C::Dias, true, 366, 0, 79781.42, 12741.10},
    // Ties at the cent of the tax go to the even cent.
    Caso{"EmpateDelImpuestoSube", d(1, 1, 2010), sin_fin, {}, 2010, 295000.50, C::AnioCompleto, true, 0, 0, 295000.50, 61500.16},
    Caso{"EmpateDelImpuestoBaja", d(1, 1, 2010), sin_fin, {}, 2010, 295001.50, C::AnioCompleto, true, 0, 0, 295001.50, 61500.46},
    Caso{"EmpateDelImpuestoEnCeroPar", d(1, 1, 2010), sin_fin, {}, 2010, 180000.02, C::AnioCompleto, true, 0, 0, 180000.02, 32750.00}),
    [](const auto& i) { return std::string(i.param.nombre); });

// The days are 365 less the start's day of the year plus one, and the base is income × 365 / days.
// For 16 March 2010 (day 75): 365 − 74 = 291, and 80000 × 365 / 291 = 100343.64. Former-employer
// days are added: a 1 April start gives 275, and 1 January to 14 March adds 73, for 348 days.
INSTANTIATE_TEST_SUITE_P(Dias, Anualizacion, ::testing::Values(
    Caso{"DieciseisDeMarzo", d(16, 3, 2010), sin_fin, {}, 2010, 80000, C::Dias, false, 291, 9, 100343.64, 13408.90},
    Caso{"FinDentroDelAnio", d(1, 2, 2010), d(15, 9, 2010), {}, 2010, 80000, C::Dias, false, 227, 7, 128634.36, 13978.77},
    Caso{"PrimeroDeEneroATreintaDeJunio", d(1, 1, 2010), d(30, 6, 2010), {}, 2010, 80000, C::Dias, false, 181, 6, 161325.97, 14388.36},
    Caso{"InicioEnUnAnioPosterior", d(15, 3, 2011), sin_fin, {}, 2010, 80000, C::Dias, false, 292, 9, 100000, 13400},
    Caso{"BisiestoSigueContando365", d(16, 3, 2012), sin_fin, {}, 2012, 80000, C::Dias, false, 290, 9, 100689.66, 13417.81},
    Caso{"DiasDeExpatronoSinMeses", d(1, 4, 2010), sin_fin, {ex(d(1, 1, 2010), d(14, 3, 2010))}, 2010, 80000, C::Dias, false, 348, 9, 83908.05, 12901.37},
    Caso{"UnDiaAntesDeCubrirElAnio", d(16, 7, 2010), sin_fin, {ex(d(1, 1, 2010), d(14, 7, 2010))}, 2010, 80000, C::Dias, false, 364, 5, 80219.78, 12758.90}),
    [](const auto& i) { return std::string(i.param.nombre); });

// When the former-employer days and the agent's days reach 365, the case is Covered and the base
// is the income. The month count is the whole months left after the start: 15 July gives 5, August
// to December.
INSTANTIATE_TEST_SUITE_P(Cubierto, Anualizacion, ::testing::Values(
    Caso{"ExpatronoHastaLaVispera", d(15, 7, 2010), sin_fin, {ex(d(1, 1, 2010), d(14, 7, 2010))}, 2010, 80000, C::Cubierto, false, 365, 5, 80000, 12750},
    Caso{"DosPeriodosMesYQuincena", d(16, 2, 2010), sin_fin, {ex(d(1, 1, 2010), d(31, 1, 2010)), ex(d(1, 2, 2010), d(15, 2, 2010))}, 2010, 80000,
         C::Cubierto, false, 365, 10, 80000, 12750}),
    [](const auto& i) { return std::string(i.param.nombre); });

// The base is income × 12 / n; from 1 April n is 9, so 60000 × 12 / 9 = 80000. In the four-row
// case only three rows add months: 3 plus May to December (8) makes 11, and 80000 × 12 / 11 =
// 87272.73. The last row's 1000.01 × 12 / 8 = 1500.015 rounds to 1500.02.
INSTANTIATE_TEST_SUITE_P(Meses, Anualizacion, ::testing::Values(
    Caso{"DesdeElPrimeroDeAbril", d(1, 4, 2010), sin_fin, {}, 2010, 60000, C::Meses, false, 0, 9, 80000, 9562.50},
    Caso{"ExpatronoCompletaLosDoce", d(1, 7, 2010), sin_fin, {ex(d(1, 1, 2010), d(30, 6, 2010))}, 2010, 80000, C::Meses, false, 0, 12, 80000, 12750},
    Caso{"FinElUltimoDeJunio", d(15, 6, 2005), d(30, 6, 2010), {}, 2010, 80000, C::Meses, false, 0, 6, 160000, 14375},
    Caso{"FinAMitadDeJunio", d(15, 6, 2005), d(15, 6, 2010), {}, 2010, 80000, C::Meses, false, 0, 5, 192000, 14895.83},
    Caso{"FinAMitadDeEneroCuentaUnMes", d(15, 6, 2005), d(15, 1, 2010), {}, 2010, 80000, C::Meses, false, 0, 1, 960000, 22304.17},
    Caso{"FinDespuesDelPeriodo", d(15, 6, 2005), d(30, 6, 2011), {}, 2010, 80000, C::Meses, false, 0, 12, 80000, 12750},
    Caso{"SoloCuentanTresExpatronos", d(1, 5, 2010), sin_fin,
         {ex(d(1, 1, 2010), d(31, 1, 2010), 100), ex(d(1, 2, 2010), d(28, 2, 2010), 200), ex(d(1, 3, 2010), d(31, 3, 2010), 300),
          ex(d(1, 4, 2010), d(30, 4, 2010), 400)},
         2010, 80000, C::Meses, false, 0, 11, 87272.73, 13020.83},
    // A count below 0 (an end before the start) stays; the base is a loss and pays nothing.
    Caso{"MesesNegativos", d(15, 3, 2011), d(10, 3, 2010), {}, 2010, 80000, C::Meses, false, 0, -1, -960000, 0},
    Caso{"EmpateDeLaBase", d(1, 5, 2010), sin_fin, {}, 2010, 1000.01, C::Meses, false, 0, 8, 1500.02, 150.00}),
    [](const auto& i) { return std::string(i.param.nombre); });

// Months come from only the first three rows, but the retention adds all four: 100 + 200 + 300 +
// 400 = 1000.
TEST(Anualizacion, PorMesesConservaLosMesesConElAgenteYLaRetencionDeTodos)
{
    const ResultadoAnualizacion r = anualiza_impuesto_proyectado(
        80000, entradas(d(1, 5, 2010), sin_fin,
                        {ex(d(1, 1, 2010), d(31, 1, 2010), 100), ex(d(1, 2, 2010), d(28, 2, 2010), 200),
                         ex(d(1, 3, 2010), d(31, 3, 2010), 300), ex(d(1, 4, 2010), d(30, 4, 2010), 400)},
                        2010));
    EXPECT_EQ(r.retencion_expatronos, 1000);
    EXPECT_EQ(r.expatrono.meses, 3);
    EXPECT_EQ(r.expatrono.dias, 0);
    EXPECT_EQ(r.mes_inicial, 5);
    EXPECT_EQ(r.mes_final, 12);
    EXPECT_EQ(r.meses_con_agente, 8);
}

TEST(Anualizacion, ElCasoCubiertoCuentaLosMesesQueFaltanDelInicio)
{
    // The former-employer days are 31 + 15 = 46. Only the January period is a whole month, so it
    // alone adds one to the month count.
    const ResultadoAnualizacion r =
        anualiza_impuesto_proyectado(80000, entradas(d(16, 2, 2010), sin_fin, {ex(d(1, 1, 2010), d(31, 1, 2010)), ex(d(1, 2, 2010), d(15, 2, 2010))}, 2010));
    EXPECT_EQ(r.expatrono.dias, 46);
    EXPECT_EQ(r.expatrono.meses, 1);
    EXPECT_EQ(r.meses, 10);
    EXPECT_EQ(r.meses_con_agente, 10);  // March to December
}

TEST(Anualizacion, SinExpatronosNoSeLeenSusFilas)
{
    // The row carries 500 of retention. With the flag cleared, none of it counts and only July to
    // December (6 months) remain.
    EntradasAnualizacion e = entradas(d(1, 7, 2010), sin_fin, {ex(d(1, 1, 2010), d(30, 6, 2010), 500)}, 2010);
    e.tiene_expatronos = false;
    const ResultadoAnualizacion r = anualiza_impuesto_proyectado(80000, e);
    EXPECT_EQ(r.retencion_expatronos, 0);
    EXPECT_EQ(r.meses, 6);
}

TEST(Anualizacion, ElRegistroPuedeSerDeOtroEmpleadoQueElCatalogo)
{
    // The record says the employee started on the 15th; the catalogue (which the former-employer
    // counting reads) says the 1st, so the whole month drops the days.
    EntradasAnualizacion e = entradas(d(15, 7, 2010), sin_fin, {ex(d(1, 1, 2010), d(30, 6, 2010))}, 2010);
    e.inicio_catalogo = d(1, 7, 2010);
    const ResultadoAnualizacion r = anualiza_impuesto_proyectado(80000, e);
    EXPECT_EQ(r.expatrono.dias, 0);
    EXPECT_EQ(r.caso, CasoAnualizacion::Dias);  // days rule 1 with no former-employer days
    // A 15 July start is day 196, so 365 − (196 − 1) = 170 days.
    EXPECT_EQ(r.dias, 365 - 195);
}

// One input that must be refused, and the reason expected for it.
struct Rechazo {
    const char* nombre;
    EntradasAnualizacion entradas;
    MotivoRechazo motivo;
};

// Both period dates are cleared, which the annualisation must refuse as FechaInvalida.
EntradasAnualizacion sin_periodo()
{
    EntradasAnualizacion e = entradas(d(1, 1, 2010), sin_fin, {}, 2010);
    e.inicio_periodo = QDate();
    e.fin_periodo = QDate();
    return e;
}

// The end given to entradas is valid; only the subject's end in fechas is cleared afterwards.
EntradasAnualizacion fin_invalido()
{
    EntradasAnualizacion e = entradas(d(1, 1, 2010), d(31, 12, 2010), {}, 2010);
    e.fechas.fecha_fin_sujeto = QDate();
    return e;
}

// The catalogue start is cleared while a former-employer row is present, since the former-employer
// counting reads that start.
EntradasAnualizacion expatrono_sin_catalogo()
{
    EntradasAnualizacion e = entradas(d(1, 7, 2010), sin_fin, {ex(d(1, 1, 2010), d(30, 6, 2010))}, 2010);
    e.inicio_catalogo = QDate();
    return e;
}

class Rechazos : public ::testing::TestWithParam<Rechazo> {};

// Every refusal, whatever its reason, must leave both the base and the tax at 0.
TEST_P(Rechazos, NoDaImportes)
{
    const ResultadoAnualizacion r = anualiza_impuesto_proyectado(80000, GetParam().entradas);
    EXPECT_EQ(r.rechazo, GetParam().motivo);
    EXPECT_EQ(r.impuesto, 0);
    EXPECT_EQ(r.base_anual, 0);
}

INSTANTIATE_TEST_SUITE_P(Casos, Rechazos, ::testing::Values(
    // 365 - (366 - 1): no day left.
    Rechazo{"TreintaYUnoDeDiciembreBisiesto", entradas(d(31, 12, 2012), sin_fin, {}, 2012), MotivoRechazo::DiasCero},
    // An end one day of the year before the start, a year later.
    Rechazo{"FinUnDiaAntesAlAnioSiguiente", entradas(d(10, 5, 2010), d(9, 5, 2011), {}, 2010), MotivoRechazo::DiasCero},
    // Two whole-month periods of two thousand years overflow the month counter.
    Rechazo{"MesesDeExpatronoDesbordan", entradas(d(1, 1, 2010), sin_fin, {ex(d(1, 1, 1), d(31, 12, 2009)), ex(d(1, 1, 1), d(31, 12, 2009))}, 2010),
            MotivoRechazo::Desbordamiento},
    // Twelve times the year no longer fits.
    Rechazo{"AnioQueDesbordaAlContarMeses", entradas(d(1, 3, 2800), sin_fin, {ex(d(1, 1, 2800), d(31, 1, 2800))}, 2800), MotivoRechazo::Desbordamiento},
    Rechazo{"SinPeriodo", sin_periodo(), MotivoRechazo::FechaInvalida},
    Rechazo{"FinQueNoEsFecha", fin_invalido(), MotivoRechazo::FechaInvalida},
    Rechazo{"ExpatronoSinFecha", entradas(d(1, 7, 2010), sin_fin, {ex(QDate(), d(30, 6, 2010))}, 2010), MotivoRechazo::FechaInvalida},
    Rechazo{"ExpatronoSinInicioEnCatalogo", expatrono_sin_catalogo(), MotivoRechazo::FechaInvalida}),
    [](const auto& i) { return std::string(i.param.nombre); });

// An undated fourth row is not refused. Its 400 of retention still counts, and the months stay 3 +
// 8 = 11.
TEST(Anualizacion, UnCuartoExpatronoSinFechasNoImporta)
{
    const ResultadoAnualizacion r = anualiza_impuesto_proyectado(
        80000, entradas(d(1, 5, 2010), sin_fin,
                        {ex(d(1, 1, 2010), d(31, 1, 2010)), ex(d(1, 2, 2010), d(28, 2, 2010)), ex(d(1, 3, 2010), d(31, 3, 2010)),
                         ex(QDate(), QDate(), 400)},
                        2010));
    EXPECT_EQ(r.rechazo, MotivoRechazo::Ninguno);
    EXPECT_EQ(r.retencion_expatronos, 400);
    EXPECT_EQ(r.meses, 11);
}

// Former-employer periods one at a time.

TEST(AcumulaPeriodoExpatrono, UnPeriodoDelAnioAnteriorCuentaDesdeEnero)
{
    QDate desde = d(1, 3, 2009);
    ContadoresExpatrono c;
    // Catalogue end d(1, 1, 1900) is the same value the "SinFin" employee rows below use.
    acumula_periodo_expatrono(desde, d(31, 3, 2010), 2010, d(15, 4, 2010), d(1, 1, 1900), c);
    EXPECT_EQ(desde, d(1, 1, 2010));  // the caller's date moves
    // From the moved start, January 31 + February 28 + March 31 gives 90 days, and those are 3
    // whole months.
    EXPECT_EQ(c.dias, 90);
    EXPECT_EQ(c.meses, 3);
}

TEST(AcumulaPeriodoExpatrono, UnPeriodoQueTerminaEnOtroAnioNoSeMueve)
{
    QDate desde = d(1, 3, 2008);
    ContadoresExpatrono c;
    acumula_periodo_expatrono(desde, d(31, 3, 2009), 2010, d(15, 4, 2010), d(1, 1, 1900), c);
    EXPECT_EQ(desde, d(1, 3, 2008));
    EXPECT_EQ(c.dias, 90 - (61 - 1));  // each date's day of its own year; 2008 is a leap year
    // The months run from March 2008 to March 2009 inclusive, which is 13.
    EXPECT_EQ(c.meses, 13);
}

TEST(AcumulaPeriodoExpatrono, LosDiasSeSumanSoloSobreUnaCuentaPositiva)
{
    ContadoresExpatrono c;
    c.dias = -5;
    QDate desde = d(1, 2, 2010);
    // 1 to 10 February is not a whole month, so it adds days but no months.
    acumula_periodo_expatrono(desde, d(10, 2, 2010), 2010, d(15, 4, 2010), d(1, 1, 1900), c);
    EXPECT_EQ(c.dias, 10);  // replaced, not added
    desde = d(11, 2, 2010);
    acumula_periodo_expatrono(desde, d(20, 2, 2010), 2010, d(15, 4, 2010), d(1, 1, 1900), c);
    EXPECT_EQ(c.dias, 20);
    EXPECT_EQ(c.meses, 0);
}

// The employee's catalogue start and end, passed to acumula_periodo_expatrono alongside one 31-day
// January period.
struct Empleado {
    const char* nombre;
    QDate inicio;
    QDate fin;
    int dias;  // what stays after a whole-month period of 31 days
};

class MesesYDias : public ::testing::TestWithParam<Empleado> {};

TEST_P(MesesYDias, LosMesesBorranLosDiasSoloSiEmpiezaElPrimero)
{
    QDate desde = d(1, 1, 2010);
    ContadoresExpatrono c;
    // The days are cleared only when the employee starts on the 1st and the end is either d(1, 1,
    // 1900) or also a 1st.
    acumula_periodo_expatrono(desde, d(31, 1, 2010), 2010, GetParam().inicio, GetParam().fin, c);
    EXPECT_EQ(c.meses, 1);
    EXPECT_EQ(c.dias, GetParam().dias);
}

INSTANTIATE_TEST_SUITE_P(Casos, MesesYDias, ::testing::Values(
    Empleado{"PrimeroSinFin", d(1, 3, 2010), d(1, 1, 1900), 0},
    Empleado{"PrimeroConFinUnPrimero", d(1, 3, 2010), d(1, 11, 2010), 0},
    Empleado{"PrimeroConFinAMitad", d(1, 3, 2010), d(15, 11, 2010), 31},
    Empleado{"AMitadDeMes", d(16, 3, 2010), d(1, 1, 1900), 31}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST(AcumulaPeriodoExpatrono, ElDesbordamientoEsUnErrorNoUnCierre)
{
    QDate desde = d(1, 1, 2800);
    ContadoresExpatrono c;
    // At year 2800 the month arithmetic overflows. The function throws instead of clamping, and
    // anualiza_impuesto_proyectado reports that as MotivoRechazo::Desbordamiento.
    EXPECT_THROW(acumula_periodo_expatrono(desde, d(31, 1, 2800), 2800, d(1, 3, 2800), d(1, 1, 1900), c), DesbordamientoEntero);
}

} // namespace
