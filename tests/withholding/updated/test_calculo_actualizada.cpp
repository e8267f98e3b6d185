#include "platform/Contexto.h"
#include "tests/support/MensajesGuion.h"
#include "withholding/updated/CalculoActualizada.h"
#include <gtest/gtest.h>
#include <string>

namespace {

QDate d(int dia, int mes, int anio) { return QDate(anio, mes, dia); }
QString q(const char* t) { return QString::fromUtf8(t); }

// An employee of the 2010 period; the plan held 3000 before the update month.
EntradasActualizada empleado(QDate inicio, const char* fin = "", std::vector<FilaExpatrono> ex = {}, int anio = 2010)
{
    EntradasActualizada e;
    e.fin_periodo = d(31, 12, anio);
    e.inicio_sujeto = inicio;
    e.fin_sujeto = q(fin);
    e.tiene_expatronos = !ex.empty();
    e.expatronos = std::move(ex);
    e.retenciones_previas = 3000;
    return e;
}

const std::vector<FilaExpatrono> kEneroFebrero = {{d(1, 1, 2010), d(28, 2, 2010), 0}};  // two whole months
const std::vector<FilaExpatrono> kDiasSueltos = {{d(10, 1, 2010), d(20, 2, 2010), 0}};  // 42 days, no whole month

// Whatever the computation leaves alone shows as it was.
constexpr ColorBGR kColorPrevio = 0x00123456;

ModeloActualizada modelo(const char* c21, const char* mes, const char* c43 = "antes43")
{
    ModeloActualizada m;
    m.Casilla3 = QStringLiteral("6K");
    m.casilla21 = q(c21);
    m.Casilla33 = QStringLiteral("4800");
    m.cmb_meses = q(mes);
    for (QString* c : {&m.Casilla31, &m.Casilla39, &m.Casilla40, &m.Casilla42, &m.Casilla44, &m.Casilla45, &m.txt_retenacum,
                       &m.txt_subtotal})
        *c = QStringLiteral("antes");
    m.Casilla43 = q(c43);
    m.Renta_Imponible = {QStringLiteral("antes"), kColorPrevio};
    m.IMPUESTO2 = {caption_impuesto_sujeto(), kColorPrevio};
    return m;
}

struct Caso {
    const char* nombre;
    EntradasActualizada entradas;
    const char* c21;
    const char* mes;
    bool automatico;
    const char* c43_antes;
    // Expected boxes and labels.
    const char *c31, *c40, *c42, *c43, *c44, *retenacum, *subtotal, *c45;
    const char* caption_renta;
    ColorBGR color_renta;
    ColorBGR color_impuesto;
};

class CalculaActualizada : public ::testing::TestWithParam<Caso> {};

TEST_P(CalculaActualizada, CasillasYEtiquetas)
{
    const Caso& c = GetParam();
    ModeloActualizada m = modelo(c.c21, c.mes, c.c43_antes);
    EntradasActualizada e = c.entradas;
    e.credito_iva_automatico = c.automatico;
    const CalculoActualizada r = calcula_actualizada(m, e);
    EXPECT_EQ(r.resultado, ResultadoActualizada::Calculado);
    const std::vector<std::pair<QString, const char*>> cajas = {
        {m.Casilla31, c.c31}, {m.Casilla39, " 40800"}, {m.Casilla40, c.c40}, {m.Casilla42, c.c42}, {m.Casilla43, c.c43},
        {m.Casilla44, c.c44}, {m.txt_retenacum, c.retenacum}, {m.txt_subtotal, c.subtotal}, {m.Casilla45, c.c45},
        {m.Renta_Imponible.caption, c.caption_renta}};
    for (size_t i = 0; i < cajas.size(); ++i)
        EXPECT_EQ(cajas[i].first.toStdString(), cajas[i].second) << "casilla " << i;
    EXPECT_EQ(m.Renta_Imponible.fondo, c.color_renta);
    EXPECT_EQ(m.IMPUESTO2.fondo, c.color_impuesto);
    EXPECT_EQ(m.Casilla32, QStringLiteral("36000"));
}

const char* const kRenta = "Renta Imponible";
const char* const kPerdida = "Pérdida Fiscal";

// 120000 of income and 4800 of social security: taxable 79200, whose annual tax is 12590; the
// default credit is 7200. From July, six months share what is left after the 3000 planned.
INSTANTIATE_TEST_SUITE_P(Casos, CalculaActualizada, ::testing::Values(
    Caso{"AnioCompleto", empleado(d(1, 1, 2010)), "120000", "Julio", true, "",
         " 120000", " 79200", " 12590", " 7200", " 5390", "3000", "2390", " 398.333333333333", kRenta, kAzulEtiqueta, kAzulEtiqueta},
    Caso{"InicioEneroAunqueSalgaEnJunio", empleado(d(1, 1, 2010), "30/06/2010"), "120000", "Julio", true, "",
         " 120000", " 79200", " 12590", " 7200", " 5390", "3000", "2390", " 398.333333333333", kRenta, kAzulEtiqueta, kAzulEtiqueta},
    // Days: no end, started after the 1st: d = 365 - 74 = 291.
    Caso{"Dias1Inicio16Marzo", empleado(d(16, 3, 2010)), "120000", "Julio", true, "",
         " 120000", " 79200", " 13248.904109589", " 7200", " 6048.904109589", "3000", "3048.904109589", " 508.1506849315",
         kRenta, kAzulEtiqueta, kAzulEtiqueta},
    // Days: an end, started in an earlier year: d = doy(30 June) = 181.
    Caso{"Dias2DeAnioAnteriorHastaJunio", empleado(d(1, 6, 2009), "30/06/2010"), "120000", "Julio", true, "",
         " 120000", " 79200", " 14228.3561643836", " 7200", " 7028.3561643836", "3000", "4028.3561643836", " 671.392694063933",
         kRenta, kAzulEtiqueta, kAzulEtiqueta},
    // Days: no end, former employer's 42 days: d = 365 - 90 + 42 = 317.
    Caso{"Dias3ConDiasDeExpatrono", empleado(d(1, 4, 2010), "", kDiasSueltos), "120000", "Julio", true, "",
         " 120000", " 79200", " 13017.397260274", " 7200", " 5817.397260274", "3000", "2817.397260274", " 469.566210045667",
         kRenta, kAzulEtiqueta, kAzulEtiqueta},
    // Days: an end and the former employer's days: d = 273 - 91 + 1 + 42 = 225.
    Caso{"Dias4ConFinYDiasDeExpatrono", empleado(d(1, 4, 2010), "30/09/2010", kDiasSueltos), "120000", "Julio", true, "",
         " 120000", " 79200", " 13836.5753424658", " 7200", " 6636.5753424658", "3000", "3636.5753424658", " 606.095890410967",
         kRenta, kAzulEtiqueta, kAzulEtiqueta},
    Caso{"MesesDesdeAbril", empleado(d(1, 4, 2010)), "120000", "Julio", true, "",
         " 120000", " 79200", " 13402.5", " 7200", " 6202.5", "3000", "3202.5", " 533.75", kRenta, kAzulEtiqueta, kAzulEtiqueta},
    // Ten months with the agent and two whole months before: the whole year by months.
    Caso{"MesesConDosMesesDeExpatrono", empleado(d(1, 3, 2010), "", kEneroFebrero), "120000", "Julio", true, "",
         " 120000", " 79200", " 12590", " 7200", " 5390", "3000", "2390", " 398.333333333333", kRenta, kAzulEtiqueta, kAzulEtiqueta},
    // Whole months drop the former employer's days; the employee's own days remain.
    Caso{"DiasSinLosMesesDeExpatrono", empleado(d(16, 3, 2010), "", kEneroFebrero), "120000", "Julio", true, "",
         " 120000", " 79200", " 13248.904109589", " 7200", " 6048.904109589", "3000", "3048.904109589", " 508.1506849315",
         kRenta, kAzulEtiqueta, kAzulEtiqueta},
    // 291 + 353 days reach a year with former employers: ten months instead.
    Caso{"CambioAMesesConUnAnioDeDias", empleado(d(16, 3, 2010), "", {{d(2, 1, 2010), d(20, 12, 2010), 0}}), "120000", "Julio", true, "",
         " 120000", " 79200", " 13131.6666666667", " 7200", " 5931.6666666667", "3000", "2931.6666666667", " 488.611111111117",
         kRenta, kAzulEtiqueta, kAzulEtiqueta},
    // A later end counts as the period's last day: the whole year, not a few days.
    Caso{"FinEnElAnioSiguienteEsAnioCompleto", empleado(d(1, 6, 2009), "15/01/2011"), "120000", "Julio", true, "",
         " 120000", " 79200", " 12590", " 7200", " 5390", "3000", "2390", " 398.333333333333", kRenta, kAzulEtiqueta, kAzulEtiqueta},
    // No month: nothing planned before it, and thirteen shares.
    Caso{"SinMesTreceCuotas", [] { auto e = empleado(d(1, 1, 2010)); e.retenciones_previas = 0; return e; }(), "120000", "", true, "",
         " 120000", " 79200", " 12590", " 7200", " 5390", "0", "5390", " 414.615384615385", kRenta, kAzulEtiqueta, kAzulEtiqueta},
    Caso{"DiciembreUnaCuota", empleado(d(1, 1, 2010)), "120000", "Diciembre", true, "",
         " 120000", " 79200", " 12590", " 7200", " 5390", "3000", "2390", " 2390", kRenta, kAzulEtiqueta, kAzulEtiqueta},
    // Former employers' withholding adds to the planned months.
    Caso{"RetencionDeExpatronosAcumula",
         [] { auto e = empleado(d(1, 1, 2010), "", kEneroFebrero); e.retencion_expatronos = 390; return e; }(), "120000", "Julio", true, "",
         " 120000", " 79200", " 12590", " 7200", " 5390", "3390", "2000", " 333.333333333333", kRenta, kAzulEtiqueta, kAzulEtiqueta},
    Caso{"CreditoTecleadoSeQueda", empleado(d(1, 1, 2010)), "120000", "Julio", false, "9000",
         " 120000", " 79200", " 12590", "9000", " 3590", "3000", "590", " 98.3333333333333", kRenta, kAzulEtiqueta, kAzulEtiqueta},
    Caso{"CreditoMayorQueElImpuesto", empleado(d(1, 1, 2010)), "120000", "Julio", false, "20000",
         " 120000", " 79200", " 12590", "20000", "0", "3000", "-3000", "0", kRenta, kAzulEtiqueta, kRojoClaro},
    Caso{"PerdidaFiscal", empleado(d(1, 1, 2010)), "30000", "Julio", true, "",
         " 30000", "-10800", " 0", " 1800", "0", "3000", "-3000", "0", kPerdida, kRojoClaro, kColorPrevio}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Refusals leave the tax boxes as they were.
struct CasoRechazo {
    const char* nombre;
    EntradasActualizada entradas;
    MotivoRechazo motivo;
};

class RechazaActualizada : public ::testing::TestWithParam<CasoRechazo> {};

TEST_P(RechazaActualizada, SinTocarLasCasillasDelImpuesto)
{
    ModeloActualizada m = modelo("120000", "Julio");
    const CalculoActualizada r = calcula_actualizada(m, GetParam().entradas);
    EXPECT_EQ(r.resultado, ResultadoActualizada::Rechazado);
    EXPECT_EQ(r.rechazo, GetParam().motivo);
    EXPECT_EQ(m.Casilla40, QStringLiteral(" 79200"));
    for (const QString* c : {&m.Casilla42, &m.Casilla44, &m.Casilla45, &m.txt_retenacum, &m.txt_subtotal})
        EXPECT_EQ(*c, QStringLiteral("antes"));
    EXPECT_EQ(m.Casilla43, QStringLiteral("antes43"));
    EXPECT_EQ(m.IMPUESTO2.fondo, kColorPrevio);
    EXPECT_FALSE(mensaje_rechazo(r.rechazo).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Casos, RechazaActualizada, ::testing::Values(
    // 31 December of a leap year: 365 - 365 days.
    CasoRechazo{"CeroDias", empleado(d(31, 12, 2012), "", {}, 2012), MotivoRechazo::DiasCero},
    // A reversed former-employer period takes days away: 291 - 351.
    CasoRechazo{"DiasNegativos", empleado(d(16, 3, 2010), "", {{d(20, 12, 2010), d(2, 1, 2010), 0}}), MotivoRechazo::DiasCero},
    // Eight months with the agent less eight reversed whole months.
    CasoRechazo{"CeroMeses", empleado(d(1, 5, 2010), "", {{d(1, 12, 2010), d(31, 3, 2010), 0}}), MotivoRechazo::MesesCero},
    CasoRechazo{"FinQueNoEsFecha", empleado(d(16, 3, 2010), "2010-02-31"), MotivoRechazo::FechaInvalida},
    CasoRechazo{"ExpatronoSinFecha", empleado(d(16, 3, 2010), "", {{QDate(), d(2, 1, 2010), 0}}), MotivoRechazo::FechaInvalida}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(AcumulaPeriodoExpatrono, DesdeElAnioAnteriorCuentaDesdeEnero)
{
    ContadoresExpatrono c;
    QDate desde = d(15, 11, 2009);
    acumula_periodo_expatrono_actualizada(desde, d(10, 2, 2010), 2010, c);
    EXPECT_EQ(desde, d(1, 1, 2010));
    EXPECT_EQ(c.dias, 41);
    EXPECT_EQ(c.meses, 0);
}

TEST(AcumulaPeriodoExpatrono, MesesEnterosBorranLosDiasDeTodos)
{
    ContadoresExpatrono c;
    QDate a = d(10, 1, 2010);
    acumula_periodo_expatrono_actualizada(a, d(20, 1, 2010), 2010, c);
    EXPECT_EQ(c.dias, 11);
    QDate b = d(1, 2, 2010);
    acumula_periodo_expatrono_actualizada(b, d(31, 3, 2010), 2010, c);
    EXPECT_EQ(c.meses, 2);
    EXPECT_EQ(c.dias, 0);
}

TEST(ImpuestoProporcional, SoloLosTresPrimerosExpatronosCuentan)
{
    // Three periods of 10 days each, and a fourth of 100 that must not count.
    EntradasActualizada e = empleado(d(16, 3, 2010), "",
                                     {{d(1, 1, 2010), d(10, 1, 2010), 0}, {d(11, 1, 2010), d(20, 1, 2010), 0},
                                      {d(21, 1, 2010), d(30, 1, 2010), 0}, {d(1, 6, 2010), d(8, 9, 2010), 0}});
    const ProrrateoActualizada p = calcula_impuesto_proporcional(50000, e);
    EXPECT_TRUE(p.por_dias);
    EXPECT_EQ(p.expatrono.dias, 30);
    EXPECT_EQ(p.dias, 291 + 30);
}

TEST(ImpuestoProporcional, DeAnioAnteriorHastaFinDeAnioSigueEnDias)
{
    // A year of days with former employers goes by months, unless the employee stays from an
    // earlier year to 31 December.
    const ProrrateoActualizada p =
        calcula_impuesto_proporcional(79200, empleado(d(1, 6, 2009), "31/12/2010", {{d(2, 1, 2010), d(20, 12, 2010), 0}}));
    EXPECT_TRUE(p.por_dias);
    EXPECT_EQ(p.dias, 365 + 353);
    EXPECT_EQ(QString::number(p.impuesto, 'g', 15), QStringLiteral("11880"));
}

struct CasoEscala {
    double x;
    double impuesto;
};
class EscalaActualizada : public ::testing::TestWithParam<CasoEscala> {};

// Every bound belongs to the lower bracket; values as the update's order of operations gives them.
TEST_P(EscalaActualizada, Tramos) { EXPECT_DOUBLE_EQ(impuesto_escala_actualizada(GetParam().x), GetParam().impuesto); }

INSTANTIATE_TEST_SUITE_P(Bordes, EscalaActualizada, ::testing::Values(
    CasoEscala{1, 0.15}, CasoEscala{65000, 9750}, CasoEscala{65000.01, 9750.002}, CasoEscala{180000, 32750},
    CasoEscala{180000.04, 32750.01}, CasoEscala{295000, 61500}, CasoEscala{295100, 61531}, CasoEscala{1000000, 280050}));

// The update keeps its own order of operations, (x - bound) x (rate / 100) + fixed amount, not the
// shared annual scale's fixed amount + (x - bound) x rate / 100. The two part in the last bit of
// some results; on these inputs that shows as another last digit of box 42.
struct CasoUltimaCifra {
    const char* nombre;
    QDate inicio;
    const char* c21;
    const char* c42;
};
class OrdenDeLaEscala : public ::testing::TestWithParam<CasoUltimaCifra> {};

TEST_P(OrdenDeLaEscala, UltimaCifraDeLaCasilla42)
{
    ModeloActualizada m = modelo(GetParam().c21, "Julio");
    ASSERT_EQ(calcula_actualizada(m, empleado(GetParam().inicio)).resultado, ResultadoActualizada::Calculado);
    EXPECT_EQ(m.Casilla42.toStdString(), GetParam().c42);
}

INSTANTIATE_TEST_SUITE_P(Casos, OrdenDeLaEscala, ::testing::Values(
    // The whole year, taxable 824653.92718325: the shared scale gives 225692.717426808.
    CasoUltimaCifra{"AnioCompleto", d(1, 1, 2010), "865453.92718325", " 225692.717426807"},
    // Eleven months from 1 February, taxable 286600 (312654.545... a year): shared 61391.8333333334.
    CasoUltimaCifra{"OnceMeses", d(1, 2, 2010), "327400", " 61391.8333333333"},
    // Fifteen days from 17 December, taxable 5600: shared 986.438356164383.
    CasoUltimaCifra{"QuinceDias", d(17, 12, 2010), "46400", " 986.438356164384"}),
    [](const auto& info) { return std::string(info.param.nombre); });

struct CasoCredito {
    const char* c31;
    const char* c43;
    RevisionCredito revision;
};
class CreditoIva : public ::testing::TestWithParam<CasoCredito> {};

TEST_P(CreditoIva, ContraElDocePorCiento)
{
    ModeloActualizada m;
    m.Casilla31 = q(GetParam().c31);
    m.Casilla43 = q(GetParam().c43);
    EXPECT_EQ(revisa_credito_iva(m), GetParam().revision) << GetParam().c43;
}

INSTANTIATE_TEST_SUITE_P(Reglas, CreditoIva, ::testing::Values(
    CasoCredito{"100000", "", RevisionCredito::SinValor},
    CasoCredito{"100000", "0", RevisionCredito::SinValor},
    CasoCredito{"100000", "abc", RevisionCredito::SinValor},
    CasoCredito{"100000", "6000", RevisionCredito::Aceptado},        // half the limit
    CasoCredito{"100000", "6000.01", RevisionCredito::Documentado},  // above half
    CasoCredito{"100000", "12000", RevisionCredito::Documentado},    // at the limit
    CasoCredito{"100000", "12000.01", RevisionCredito::SobreLimite},
    CasoCredito{"100000", "-50", RevisionCredito::Aceptado},
    CasoCredito{"", "1", RevisionCredito::SobreLimite},
    CasoCredito{"0", "1", RevisionCredito::SobreLimite}));

TEST(CreditoIvaPorDefecto, SeisPorCientoDeLaRentaPositiva)
{
    ModeloActualizada m;
    m.Casilla43 = QStringLiteral("antes");
    m.Casilla31 = QStringLiteral("-5");
    calcula_credito_iva(m);
    EXPECT_EQ(m.Casilla43, QStringLiteral("antes"));
    m.Casilla31 = QStringLiteral(" 100000.5");
    calcula_credito_iva(m);
    EXPECT_EQ(m.Casilla43, QStringLiteral(" 6000.03"));
}

} // namespace
