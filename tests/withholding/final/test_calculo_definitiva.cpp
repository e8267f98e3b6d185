/*
 * Tests the final declaration's computation on inputs built in memory: the full-year test,
 * part-year proration by days or months with former-employer counters, the whole box computation,
 * the certificate amount and the default of box 52. The helper entradas builds EntradasDefinitiva
 * for the 2010 period from dd/MM/yyyy strings. The proration cases also run the update's proration
 * on the same inputs, to pin down where the two rules agree or differ. Each value-parameterised
 * suite names its cases "caso" plus an index.
 */
#include "withholding/final/CalculoDefinitiva.h"
#include "withholding/final/FuentesDefinitiva.h"
#include "withholding/updated/CalculoActualizada.h"
#include <gtest/gtest.h>
#include <map>

namespace {

// Parses dd/MM/yyyy; an ill-formed string gives an invalid QDate.
QDate f(const char* ddmmyyyy) { return QDate::fromString(QString::fromLatin1(ddmmyyyy), QStringLiteral("dd/MM/yyyy")); }

// An employee of the 2010 period, with former-employer periods when some are given.
EntradasDefinitiva entradas(const char* inicio, const char* fin = "", std::vector<FilaExpatrono> expatronos = {},
                            const char* fin_periodo = "31/12/2010")
{
    EntradasDefinitiva e;
    // The period ends 31/12/2010 unless a case passes another year's end.
    e.fin_periodo = f(fin_periodo);
    e.inicio = f(inicio);
    // fin stays text, with empty meaning no end; fin_catalogo is set only when an end is given.
    e.fin = QString::fromLatin1(fin);
    if (!e.fin.isEmpty())
        e.fin_catalogo = f(fin);
    // The vector is read before it is moved, because a moved-from vector has unspecified contents;
    // this keeps the flag in line with the list.
    e.tiene_expatronos = !expatronos.empty();
    e.expatronos = std::move(expatronos);
    return e;
}

// ---- Full-year test ----

struct CasoCompleto {
    const char* nombre;
    EntradasDefinitiva e;
    // Expected result of periodo_completo.
    bool completo;
};

class PeriodoCompleto : public ::testing::TestWithParam<CasoCompleto> {};

TEST_P(PeriodoCompleto, SegunFechasYPrimerExpatrono)
{
    EXPECT_EQ(periodo_completo(GetParam().e), GetParam().completo) << GetParam().nombre;
}

// Traces: a start on 1 January, or earlier, is complete unless an end inside the period cuts it
// short. An end on 31 December of the period counts even for a start in March, and so does 31
// December of another year. A mid-year start is complete only when the first listed former
// employer starts in January, or runs from the previous year into the period. The last case shows
// that only the first entry decides, although the second starts in January.
INSTANTIATE_TEST_SUITE_P(
    Casos, PeriodoCompleto,
    ::testing::Values(
        CasoCompleto{"1 de enero sin fin", entradas("01/01/2010"), true},
        CasoCompleto{"1 de enero, sale en marzo", entradas("01/01/2010", "31/03/2010"), false},
        CasoCompleto{"1 de enero, sale un 31 de diciembre de otro año", entradas("01/01/2010", "31/12/2009"), true},
        CasoCompleto{"sale el último día del periodo", entradas("15/03/2010", "31/12/2010"), true},
        CasoCompleto{"empezó antes, sin fin", entradas("15/03/2009"), true},
        CasoCompleto{"empezó antes, sale en junio", entradas("15/03/2009", "30/06/2010"), false},
        CasoCompleto{"a mitad de año sin expatronos", entradas("15/03/2010"), false},
        CasoCompleto{"primer expatrono empieza en enero", entradas("01/03/2010", "", {{f("05/01/2010"), f("28/02/2010")}}), true},
        CasoCompleto{"primer expatrono viene del año anterior",
                     entradas("01/03/2010", "", {{f("01/11/2009"), f("28/02/2010")}}), true},
        CasoCompleto{"primer expatrono del año anterior que no llega al periodo",
                     entradas("01/03/2010", "", {{f("01/01/2009"), f("31/12/2009")}}), false},
        CasoCompleto{"decide el primero, no el segundo",
                     entradas("01/03/2010", "", {{f("01/02/2010"), f("28/02/2010")}, {f("01/01/2010"), f("31/01/2010")}}), false}),
    [](const auto& info) { return "caso" + std::to_string(info.index); });

// ---- Part-year proration ----

struct CasoProrrateo {
    const char* nombre;
    EntradasDefinitiva e;
    // True when the tax is prorated by days, false when it is prorated by months.
    bool por_dias;
    int cuenta;          // d in days mode, n in months mode
    int dias_expatrono;  // counters as the final declaration leaves them
    int meses_expatrono;
    double impuesto;     // of a taxable income of 100000
    // What the update's rules give on the same inputs, where they differ (0: they agree).
    int cuenta_actualizada;
};

class Prorrateo : public ::testing::TestWithParam<CasoProrrateo> {};

// Checks the final declaration's proration, then copies the same inputs into EntradasActualizada,
// with a zero withholding for each former employer, and compares the update's mode and count.
TEST_P(Prorrateo, DiasOMesesYContadores)
{
    const CasoProrrateo& c = GetParam();
    const ProrrateoDefinitiva r = calcula_impuesto_proporcional_definitiva(100000.0, c.e);
    ASSERT_EQ(r.rechazo, MotivoRechazo::Ninguno) << c.nombre;
    EXPECT_EQ(r.por_dias, c.por_dias) << c.nombre;
    EXPECT_EQ(c.por_dias ? r.dias : r.meses, c.cuenta) << c.nombre;
    EXPECT_EQ(r.expatrono.dias, c.dias_expatrono) << c.nombre;
    EXPECT_EQ(r.expatrono.meses, c.meses_expatrono) << c.nombre;
    EXPECT_DOUBLE_EQ(r.impuesto, c.impuesto) << c.nombre;

    // The update's proration on the same inputs: the same count, or the one the case names.
    EntradasActualizada a;
    a.fin_periodo = c.e.fin_periodo;
    a.inicio_sujeto = c.e.inicio;
    a.fin_sujeto = c.e.fin;
    a.tiene_expatronos = c.e.tiene_expatronos;
    for (const FilaExpatrono& p : c.e.expatronos)
        a.expatronos.push_back({p.desde, p.hasta, 0.0});
    const ProrrateoActualizada u = calcula_impuesto_proporcional(100000.0, a);
    ASSERT_EQ(u.rechazo, MotivoRechazo::Ninguno) << c.nombre;
    // Takes the update's count from whichever mode it chose.
    const int cuenta_actualizada = u.por_dias ? u.dias : u.meses;
    if (c.cuenta_actualizada == 0) {
        EXPECT_EQ(u.por_dias, c.por_dias) << c.nombre;
        EXPECT_EQ(cuenta_actualizada, c.cuenta) << c.nombre;
    } else {
        EXPECT_EQ(cuenta_actualizada, c.cuenta_actualizada) << c.nombre;
        // A named difference must really differ from the final declaration's count.
        EXPECT_NE(c.cuenta, c.cuenta_actualizada) << c.nombre;
    }
}

// Count traces: 16 March is day 75, so 365 - 74 = 291 days; April to December is 9 months; March
// to May is 3. Whole months of a former employer add their days, 291 + 31 + 28 = 350, and 2
// months. A 1 March start adds February as one month to 10 own months, giving 11. The last case is
// 364 own days plus 5 to 20 February, 16 days, giving 380.
INSTANTIATE_TEST_SUITE_P(
    Casos, Prorrateo,
    ::testing::Values(
        // 365 - 74 days.
        CasoProrrateo{"16 de marzo sin fin", entradas("16/03/2010"), true, 291, 0, 0, 17408.90410958904, 0},
        CasoProrrateo{"1 de abril sin fin", entradas("01/04/2010"), false, 9, 0, 0, 17562.500000000004, 0},
        // The update counts to December whatever the end date: 10 months.
        CasoProrrateo{"1 de marzo a 31 de mayo", entradas("01/03/2010", "31/05/2010"), false, 3, 0, 0, 23512.5, 10},
        // The whole months of the former employer keep its days for a start on the 16th; the
        // update drops them and counts 291 days.
        CasoProrrateo{"16 de marzo con expatrono de meses enteros",
                      entradas("16/03/2010", "", {{f("01/02/2010"), f("28/02/2010")}, {f("01/01/2010"), f("31/01/2010")}}), true,
                      350, 59, 2, 16883.56164383562, 291},
        // A start on the 1st without end drops the days: months mode, 10 own months and 1.
        CasoProrrateo{"1 de marzo con febrero de otro patrono", entradas("01/03/2010", "", {{f("01/02/2010"), f("28/02/2010")}}),
                      false, 11, 0, 1, 17020.833333333332, 0},
        // 364 own days and 16 of a former employer: the own days are short of a year, so the
        // final declaration stays in days; the update switches to 12 months.
        CasoProrrateo{"empezó antes, sale el 30 de diciembre, con expatrono",
                      entradas("10/05/2009", "30/12/2010", {{f("05/02/2010"), f("20/02/2010")}}), true, 380, 16, 0,
                      16616.438356164384, 12}),
    [](const auto& info) { return "caso" + std::to_string(info.index); });

TEST(ProrrateoRechazos, CuentaDeCeroOMenosNoDivide)
{
    // Start on 31 December of a leap year: 365 - 365 days.
    EXPECT_EQ(calcula_impuesto_proporcional_definitiva(1000.0, entradas("31/12/2012", "", {}, "31/12/2012")).rechazo,
              MotivoRechazo::DiasCero);
    // An end before the start: 3 - 6 + 1 months.
    EXPECT_EQ(calcula_impuesto_proporcional_definitiva(1000.0, entradas("01/06/2010", "31/03/2010")).rechazo,
              MotivoRechazo::MesesCero);
    // Clearing only the start leaves an otherwise valid case, so the invalid date alone causes the
    // rejection.
    EntradasDefinitiva sin_inicio = entradas("01/06/2010");
    sin_inicio.inicio = QDate();
    EXPECT_EQ(calcula_impuesto_proporcional_definitiva(1000.0, sin_inicio).rechazo, MotivoRechazo::FechaInvalida);
}

// desde is adjusted in place: a period begun in 2009 is counted from 1 January 2010, giving 31 +
// 10 = 41 days to 10 February and no whole month.
TEST(AcumulaExpatrono, PeriodoDelAnioAnteriorCuentaDesdeEnero)
{
    ContadoresExpatrono c;
    QDate desde = f("15/11/2009");
    acumula_periodo_expatrono_definitiva(desde, f("10/02/2010"), 2010, f("16/03/2010"), QDate(1900, 1, 1), c);
    EXPECT_EQ(desde, f("01/01/2010"));
    EXPECT_EQ(c.dias, 41);
    EXPECT_EQ(c.meses, 0);
}

// ---- The whole computation, as box maps ----

using Casillas = std::map<std::string, QString>;

// Maps a short box name to its model field; at() throws std::out_of_range for a name not listed,
// so a mistyped case fails instead of writing elsewhere.
QString* casilla(ModeloDefinitiva& m, const std::string& nombre)
{
    static const std::map<std::string, QString ModeloDefinitiva::*> campos = {
        {"21", &ModeloDefinitiva::casilla21}, {"32", &ModeloDefinitiva::Casilla32}, {"33", &ModeloDefinitiva::Casilla33},
        {"31", &ModeloDefinitiva::Casilla31}, {"39", &ModeloDefinitiva::Casilla39}, {"40", &ModeloDefinitiva::Casilla40},
        {"42", &ModeloDefinitiva::Casilla42}, {"48", &ModeloDefinitiva::Casilla48}, {"49", &ModeloDefinitiva::Casilla49},
        {"50", &ModeloDefinitiva::Casilla50}, {"51", &ModeloDefinitiva::Casilla51}, {"52", &ModeloDefinitiva::Casilla52},
        {"53", &ModeloDefinitiva::Casilla53}, {"54", &ModeloDefinitiva::Casilla54}, {"24", &ModeloDefinitiva::casilla24},
        {"renex1", &ModeloDefinitiva::txt_renex1}};
    // Returns a pointer into m, valid while m lives.
    return &(m.*campos.at(nombre));
}

struct CasoCalculo {
    const char* nombre;
    EntradasDefinitiva e;
    Casillas tecleadas;
    Casillas esperadas;
    // Expected caption of the Renta_Imponible label.
    const char* etiqueta;
};

class CalculoCompleto : public ::testing::TestWithParam<CasoCalculo> {};

// Types the listed boxes into an empty model and runs the two-argument calcula_definitiva on the
// given inputs. Only the boxes each case lists are compared. The label's background must be
// kAzulEtiqueta for "Renta Imponible" and kRojoClaro otherwise.
TEST_P(CalculoCompleto, CasillasCalculadas)
{
    const CasoCalculo& c = GetParam();
    ModeloDefinitiva m;
    m.Casilla3 = QStringLiteral("1234567K");
    for (const auto& [nombre, texto] : c.tecleadas)
        *casilla(m, nombre) = texto;
    const ResultadoDefinitiva r = calcula_definitiva(m, c.e);
    ASSERT_EQ(r.rechazo, MotivoRechazo::Ninguno) << c.nombre;
    Casillas obtenidas;
    for (const auto& [nombre, texto] : c.esperadas)
        obtenidas[nombre] = *casilla(m, nombre);
    EXPECT_EQ(obtenidas, c.esperadas) << c.nombre;
    EXPECT_EQ(m.Renta_Imponible.caption, QString::fromUtf8(c.etiqueta)) << c.nombre;
    EXPECT_EQ(m.Renta_Imponible.fondo, QString::fromUtf8(c.etiqueta) == QStringLiteral("Renta Imponible") ? kAzulEtiqueta
                                                                                                       : kRojoClaro);
}

// Traces: the loss is 30000 - 36000 = -6000, with tax 0, and 54 = 100 + 250.5. Boxes 24 and renex1
// join 21 in box 31: 100000 + 20000 + 16000. Excess withholding is 16000.5 - 15750 = 250.5, and
// with a full credit 54 = 200 + 300. Over part of the year, 42 matches the 291-day proration of
// 100000; 17408.9 less 0.5 gives 17408.4, and 17408.4 - 17000 = 408.4 goes into box 53.
INSTANTIATE_TEST_SUITE_P(
    Casos, CalculoCompleto,
    ::testing::Values(
        // Everything withheld and credited is in excess.
        CasoCalculo{"pérdida fiscal",
                    entradas("01/01/2010"),
                    {{"21", "30000"}, {"50", "100"}, {"52", "250.5"}},
                    {{"31", " 30000"}, {"39", " 36000"}, {"40", "-6000"}, {"42", "0"}, {"49", "0"}, {"51", "0"}, {"53", "0"}, {"54", "350.5"}},
                    "Pérdida Fiscal"},
        // T(100000) = 9750 + 35000 x 0.2, rounded; 15750 less 15000 withheld.
        CasoCalculo{"año completo, falta retener",
                    entradas("01/01/2010"),
                    {{"21", "100000"}, {"24", "20000"}, {"renex1", "16000"}, {"48", "1000"}, {"52", "15000"}},
                    {{"31", " 136000"}, {"40", " 100000"}, {"42", " 16750"}, {"49", " 15750"}, {"51", " 15750"}, {"53", "750"}, {"54", "0"}},
                    "Renta Imponible"},
        CasoCalculo{"retenido de más",
                    entradas("01/01/2010"),
                    {{"21", "136000"}, {"48", "1000"}, {"52", "16000.5"}},
                    {{"42", " 16750"}, {"49", " 15750"}, {"51", " 15750"}, {"53", "0"}, {"54", "250.5"}},
                    "Renta Imponible"},
        // The test of 42 against 48 is unrounded; the credit covers it all.
        CasoCalculo{"crédito de IVA igual al impuesto",
                    entradas("01/01/2010"),
                    {{"21", "136000"}, {"48", "16750"}, {"50", "200"}, {"52", "300"}},
                    {{"42", " 16750"}, {"49", "0"}, {"51", "0"}, {"53", "0"}, {"54", "500"}},
                    "Renta Imponible"},
        // 51 negative: 54 is 52 rounded plus the absolute value of 51.
        CasoCalculo{"otros créditos mayores que el impuesto",
                    entradas("01/01/2010"),
                    {{"21", "136000"}, {"48", "1000"}, {"50", "20000"}, {"52", "300.125"}},
                    {{"49", " 15750"}, {"51", "-4250"}, {"53", "0"}, {"54", "4550.12"}},
                    "Renta Imponible"},
        // Part year: 42 unrounded, 49 rounds it before the credit.
        CasoCalculo{"parte del año",
                    entradas("16/03/2010"),
                    {{"21", "136000"}, {"48", "0.5"}, {"52", "17000"}},
                    {{"42", " 17408.904109589"}, {"49", " 17408.4"}, {"51", " 17408.4"}, {"53", "408.4"}, {"54", "0"}},
                    "Renta Imponible"}),
    [](const auto& info) { return "caso" + std::to_string(info.index); });

// A rejected proration still writes taxable income, 136000 less 36000, but leaves 42 and 53 as
// typed; mensaje_rechazo gives a text for the reason.
TEST(CalculoRechazado, DejaLasCasillasDelImpuestoComoEstaban)
{
    ModeloDefinitiva m;
    m.casilla21 = QStringLiteral("136000");
    m.Casilla42 = QStringLiteral("antes");
    m.Casilla53 = QStringLiteral("antes");
    const ResultadoDefinitiva r = calcula_definitiva(m, entradas("01/06/2010", "31/03/2010"));
    EXPECT_EQ(r.rechazo, MotivoRechazo::MesesCero);
    EXPECT_EQ(m.Casilla40, QStringLiteral(" 100000"));
    EXPECT_EQ(m.Casilla42, QStringLiteral("antes"));
    EXPECT_EQ(m.Casilla53, QStringLiteral("antes"));
    EXPECT_FALSE(mensaje_rechazo(r.rechazo).isEmpty());
}

// ---- Certificate amount ----

struct CasoConstancia {
    const char* c51;
    const char* c52;
    const char* c53;
    double esperado;  // with 700 planned before the current month
};

class ValorConstancia : public ::testing::TestWithParam<CasoConstancia> {};

// Only boxes 51 to 53 are set; 700 stands for the planned amount passed in.
TEST_P(ValorConstancia, SegunSubtotalYRetenciones)
{
    ModeloDefinitiva m;
    m.Casilla51 = QString::fromLatin1(GetParam().c51);
    m.Casilla52 = QString::fromLatin1(GetParam().c52);
    m.Casilla53 = QString::fromLatin1(GetParam().c53);
    EXPECT_DOUBLE_EQ(calcula_valor_constancia(m, 700.0), GetParam().esperado)
        << GetParam().c51 << " / " << GetParam().c52 << " / " << GetParam().c53;
}

// In the fifth case 51 - 53 = 1000 - 400 = 600, which here also equals box 52; in the last case
// 1000 - 1000 is not above 0.
INSTANTIATE_TEST_SUITE_P(Casos, ValorConstancia,
                         ::testing::Values(CasoConstancia{" 100", "", "0", 700.0},         // planned months
                                           CasoConstancia{"0", "500", "0", 500.0},         // box 52
                                           CasoConstancia{"-50", "", "0", 0.0},            // nothing
                                           CasoConstancia{"-50", "300", "0", 300.0},       // box 52
                                           CasoConstancia{" 1000", "600", "400", 600.0},   // 51 - 53
                                           CasoConstancia{" 1000", "0", "1000", 0.0}));    // difference not above 0

// ---- Default of box 52 from a source ----

struct CasoRetenciones {
    FuenteDefinitiva fuente;
    bool antes_de_diciembre;
    double anteriores;
    double practicadas;
    const char* esperado;  // the source's annual withholding is 999
};

class RetencionesPorDefecto : public ::testing::TestWithParam<CasoRetenciones> {};

TEST_P(RetencionesPorDefecto, Casilla52)
{
    const CasoRetenciones& c = GetParam();
    EXPECT_EQ(retenciones_por_defecto(c.fuente, c.antes_de_diciembre, c.anteriores, c.practicadas, 999.0),
              QString::fromLatin1(c.esperado));
}

// Before December, a non-zero prior amount wins: the update keeps it exact and the projection
// rounds it to two decimals. Otherwise the source's 999 is used. From December, the update takes
// the practised sum even when it is 0. The projection takes the practised sum rounded, 1234.135 to
// 1234.14, only when it is non-zero, and 999 otherwise.
INSTANTIATE_TEST_SUITE_P(Casos, RetencionesPorDefecto,
                         ::testing::Values(CasoRetenciones{FuenteDefinitiva::Actualizada, true, 1234.125, 0, "1234.125"},
                                           CasoRetenciones{FuenteDefinitiva::Proyectada, true, 1234.125, 0, "1234.12"},
                                           CasoRetenciones{FuenteDefinitiva::Actualizada, true, 0, 0, "999"},
                                           CasoRetenciones{FuenteDefinitiva::Proyectada, true, 0, 0, "999"},
                                           CasoRetenciones{FuenteDefinitiva::Actualizada, false, 0, 0, "0"},
                                           CasoRetenciones{FuenteDefinitiva::Proyectada, false, 0, 0, "999"},
                                           CasoRetenciones{FuenteDefinitiva::Actualizada, false, 0, 1234.125, "1234.125"},
                                           CasoRetenciones{FuenteDefinitiva::Proyectada, false, 0, 1234.135, "1234.14"}));

} // namespace
