/*
 * Tests the former-employer records kept in the year file: the two period checks,
 * graba_expatrono's save with its confirmation question, and listing, reading and deleting by
 * subject and employer NIT. The fixture gives each test a new environment with one agent, a 2010
 * annual period and one subject working for that agent from 1 June 2010. guarda writes rows
 * straight into the year file, so the checks meet known periods. graba_expatrono runs its period
 * checks before writing and reports each outcome through the environment's message record, whose
 * answer to a question must be set before the call.
 */
#include "catalogues/CAgregaExpatronos.h"
#include "tests/support/EntornoPrueba.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString kAgente = QStringLiteral("124");
const QString kSujeto = QStringLiteral("6K");
// The year file that the 2010 period reads and writes; every year-file query here goes to it.
const QString kYY = QStringLiteral("10");

// Converts ISO text to a date; text that does not parse gives an invalid QDate.
QDate d(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

class Expatronos : public ::testing::Test {
protected:
    void SetUp() override
    {
        e = std::make_unique<EntornoPrueba>();  // today is 15/06/2010
        e->agrega_agente(kAgente);
        e->periodo_anual(2010, kAgente);
        // Works for the agent from 1 June 2010, open end.
        e->agrega_sujeto(kSujeto, kAgente, QStringLiteral("Ana"), QStringLiteral("2010-06-01"));
    }
    // Writes a row directly, with no checks, using rent 1000, retention 10 and the dates as ISO
    // text. The subject defaults to kSujeto.
    void guarda(const QString& nit, const char* desde, const char* hasta, const QString& sujeto = kSujeto)
    {
        e->sql_anio(kYY, QStringLiteral("INSERT INTO expatrono (nitagente, nitsujeto, nitexpatrono, nombreexpatrono, rentaneta, "
                                        "retencion, fechadesde, fechahasta) "
                                        "VALUES (?, ?, ?, 'X', 1000, 10, ?, ?)"),
                    {kAgente, sujeto, nit, QString::fromLatin1(desde), QString::fromLatin1(hasta)});
    }
    // An unsaved record for kSujeto with fractional amounts, so the save can be seen to store them
    // as reals.
    Expatrono fila(const QString& nit, const char* desde, const char* hasta)
    {
        return {kSujeto, nit, QStringLiteral("Empresa"), 5000.5, 100.25, d(desde), d(hasta)};
    }
    std::unique_ptr<EntornoPrueba> e;
};

// valida_periodos_expatrono with one to four stored rows (A, B, C, D in that order).
struct CasoPeriodos {
    const char* nombre;
    int guardadas;  // the first n of A 01/02-28/02, B 01/03-31/03, C 01/04-15/04, D 16/04-30/04
    const char* nit;
    const char* desde;
    const char* hasta;
    // What valida_periodos_expatrono must return.
    bool esperado;
};

class PeriodosExpatrono : public Expatronos, public ::testing::WithParamInterface<CasoPeriodos> {};

// Rows are stored in the order A, B, C, D, because the outcomes depend on that stored order.
TEST_P(PeriodosExpatrono, Resultado)
{
    const CasoPeriodos& c = GetParam();
    const std::array<std::array<const char*, 3>, 4> filas = {{{"A", "2010-02-01", "2010-02-28"},
                                                             {"B", "2010-03-01", "2010-03-31"},
                                                             {"C", "2010-04-01", "2010-04-15"},
                                                             {"D", "2010-04-16", "2010-04-30"}}};
    for (int i = 0; i < c.guardadas; ++i)
        guarda(QString::fromLatin1(filas[i][0]), filas[i][1], filas[i][2]);
    EXPECT_EQ(valida_periodos_expatrono(d(c.desde), d(c.hasta), QString::fromLatin1(c.nit), kSujeto), c.esperado);
}

// With no rows, anything passes. A new NIT must begin after a stored period ends: with A ending
// 2010-02-28, a start on 2010-02-28 or on 1900-01-01 is refused, while a lone row's own NIT passes
// with any dates. With four rows, re-saving C inside its own period fails where it passed with
// three, and a new period over D passes, so which rows are compared depends on how many are stored
// and in what order.
INSTANTIATE_TEST_SUITE_P(
    Casos, PeriodosExpatrono,
    ::testing::Values(
        CasoPeriodos{"SinFilasTodoPasa", 0, "N", "1900-01-01", "1900-01-01", true},
        CasoPeriodos{"UnaFilaNuevoDespues", 1, "N", "2010-03-01", "2010-03-31", true},
        CasoPeriodos{"UnaFilaNuevoSeSolapa", 1, "N", "2010-02-15", "2010-03-31", false},
        CasoPeriodos{"UnaFilaNuevoEmpiezaElDiaQueTermina", 1, "N", "2010-02-28", "2010-03-31", false},
        CasoPeriodos{"UnaFilaRegrabadaConCualquierFecha", 1, "A", "1900-01-02", "1900-01-03", true},
        CasoPeriodos{"UnaFilaNuevoEl1900", 1, "N", "1900-01-01", "1900-01-01", false},
        CasoPeriodos{"DosFilasNuevoDespues", 2, "N", "2010-04-01", "2010-04-30", true},
        CasoPeriodos{"DosFilasNuevoEntreAmbas", 2, "N", "2010-03-15", "2010-03-20", false},
        CasoPeriodos{"DosFilasUltimaRegrabadaSinPasarSuPeriodo", 2, "B", "2010-03-02", "2010-03-30", true},
        CasoPeriodos{"DosFilasUltimaRegrabadaDespuesDeSuPeriodo", 2, "B", "2010-04-01", "2010-04-30", false},
        CasoPeriodos{"DosFilasUltimaRegrabadaAntesDeLaPrimera", 2, "B", "2010-01-01", "2010-01-31", false},
        CasoPeriodos{"DosFilasPrimeraRegrabadaDentroDeSuPeriodo", 2, "A", "2010-02-02", "2010-02-27", false},
        CasoPeriodos{"DosFilasPrimeraRegrabadaDespuesDeAmbas", 2, "A", "2010-04-01", "2010-04-30", true},
        CasoPeriodos{"TresFilasUltimaRegrabada", 3, "C", "2010-04-02", "2010-04-14", true},
        CasoPeriodos{"TresFilasDelMedioRegrabada", 3, "B", "2010-03-02", "2010-03-30", false},
        CasoPeriodos{"TresFilasNuevoDespues", 3, "N", "2010-04-16", "2010-04-30", true},
        CasoPeriodos{"CuatroFilasLaTerceraCuentaComoAjena", 4, "C", "2010-04-02", "2010-04-14", false},
        CasoPeriodos{"CuatroFilasLaCuartaNoSeMira", 4, "N", "2010-04-16", "2010-04-20", true}),
    [](const auto& info) { return std::string(info.param.nombre); });

// valida_periodo_sujeto: the former job lies wholly before the start (and the end) with the agent.
struct CasoSujeto {
    const char* nombre;
    const char* fin_sujeto;  // nullptr: open
    const char* desde;
    const char* hasta;
    bool esperado;
};

class PeriodoSujeto : public Expatronos, public ::testing::WithParamInterface<CasoSujeto> {};

// The subject's end date, when one is given, is set before the check; there is only the one
// subject row to change.
TEST_P(PeriodoSujeto, Resultado)
{
    const CasoSujeto& c = GetParam();
    if (c.fin_sujeto)
        e->sql_principal(QStringLiteral("UPDATE sujeto_retencion SET ffin_sujeto = ?"), {QString::fromLatin1(c.fin_sujeto)});
    EXPECT_EQ(valida_periodo_sujeto(d(c.desde), d(c.hasta), kSujeto), c.esperado);
}

// The subject starts on 2010-06-01. A period ending 2010-05-31 passes, while one ending on
// 2010-06-01 or starting after it fails. A closed end date leaves those outcomes as they are.
INSTANTIATE_TEST_SUITE_P(
    Casos, PeriodoSujeto,
    ::testing::Values(CasoSujeto{"TerminaElDiaAntesDelInicio", nullptr, "2010-01-01", "2010-05-31", true},
                      CasoSujeto{"TerminaElDiaDelInicio", nullptr, "2010-01-01", "2010-06-01", false},
                      CasoSujeto{"EmpiezaDespuesDelInicio", nullptr, "2010-06-02", "2010-06-10", false},
                      CasoSujeto{"ConFinCerradoYAntes", "2010-12-31", "2010-01-01", "2010-05-31", true}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Expatronos, PeriodoSujetoSinFilaDelAgenteEsFalso)
{
    // NIT "0" has no subject row, and the check returns false for it instead of passing.
    EXPECT_FALSE(valida_periodo_sujeto(d("2010-01-01"), d("2010-01-31"), QStringLiteral("0")));
}

// The NITs and name are saved trimmed, the rent as a real and the dates as ISO text. A second save
// with the same key, once trimmed, asks before changing anything: Cancel leaves the stored rent,
// and Accept updates the one row.
TEST_F(Expatronos, GrabaInsertaConNumerosYFechasIsoYCambiaTrasLaPregunta)
{
    Expatrono n = fila(QStringLiteral("  19 "), "2010-01-01", "2010-03-31");
    n.nit_sujeto = QStringLiteral(" 6K ");
    n.nombre = QStringLiteral("  Empresa, S.A.  ");
    EXPECT_EQ(graba_expatrono(n), Grabacion::Guardada);
    EXPECT_EQ(e->mensajes.textos(), QStringList{"La información fue guardada con éxito"});
    Recordset rs = e->consulta_anio(kYY, QStringLiteral("SELECT nitagente, nitsujeto, nitexpatrono, nombreexpatrono, rentaneta, "
                                                       "typeof(rentaneta) AS tipo_renta, retencion, fechadesde, fechahasta FROM expatrono"));
    ASSERT_EQ(rs.cuenta(), 1);
    EXPECT_EQ(rs.campo(QStringLiteral("nitsujeto")).toString(), kSujeto);
    EXPECT_EQ(rs.campo(QStringLiteral("nitexpatrono")).toString(), QStringLiteral("19"));
    EXPECT_EQ(rs.campo(QStringLiteral("nombreexpatrono")).toString(), QStringLiteral("Empresa, S.A."));
    EXPECT_DOUBLE_EQ(rs.campo(QStringLiteral("rentaneta")).toDouble(), 5000.5);
    EXPECT_EQ(rs.campo(QStringLiteral("tipo_renta")).toString(), QStringLiteral("real"));
    EXPECT_DOUBLE_EQ(rs.campo(QStringLiteral("retencion")).toDouble(), 100.25);
    EXPECT_EQ(rs.campo(QStringLiteral("fechadesde")).toString(), QStringLiteral("2010-01-01"));
    EXPECT_EQ(rs.campo(QStringLiteral("fechahasta")).toString(), QStringLiteral("2010-03-31"));

    // The same key again (blanks around the NIT): a question, and Cancel changes nothing.
    e->mensajes.olvida();
    n.renta = 7000;
    // The answer is queued before the call, so the question the save shows takes it.
    e->mensajes.responde(Respuesta::Cancelar);
    EXPECT_EQ(graba_expatrono(n), Grabacion::Cancelada);
    ASSERT_EQ(e->mensajes.cajas().size(), 1);
    EXPECT_EQ(e->mensajes.cajas()[0].texto, QStringLiteral("La información ya existe, desea modificarla?"));
    EXPECT_EQ(e->mensajes.cajas()[0].icono, Icono::Ninguno);
    EXPECT_EQ(e->mensajes.cajas()[0].botones, Botones::AceptarCancelar);
    EXPECT_DOUBLE_EQ(e->consulta_anio(kYY, QStringLiteral("SELECT rentaneta FROM expatrono")).campo(QStringLiteral("rentaneta")).toDouble(), 5000.5);

    e->mensajes.olvida();
    e->mensajes.responde(Respuesta::Aceptar);
    EXPECT_EQ(graba_expatrono(n), Grabacion::Actualizada);
    EXPECT_EQ(e->mensajes.textos(),
              (QStringList{"La información ya existe, desea modificarla?", "La información fue actualizada con éxito"}));
    EXPECT_EQ(e->cuenta_anio(kYY, QStringLiteral("expatrono")), 1);
    EXPECT_DOUBLE_EQ(e->consulta_anio(kYY, QStringLiteral("SELECT rentaneta FROM expatrono")).campo(QStringLiteral("rentaneta")).toDouble(), 7000);
    EXPECT_TRUE(e->mensajes.inesperadas().isEmpty());
}

TEST_F(Expatronos, GrabaRechazaElPeriodoSinEscribir)
{
    guarda(QStringLiteral("A"), "2010-02-01", "2010-04-30");
    // Overlaps A: refused by the other periods' check.
    EXPECT_EQ(graba_expatrono(fila(QStringLiteral("N"), "2010-04-15", "2010-05-15")), Grabacion::PeriodosRechazados);
    // After A but ending on the start date with the agent: refused by the employee's own dates.
    EXPECT_EQ(graba_expatrono(fila(QStringLiteral("N"), "2010-05-01", "2010-06-01")), Grabacion::PeriodoRechazado);
    // Both refusals show the same critical message, and only the row guarda wrote remains.
    EXPECT_EQ(e->mensajes.textos(), QStringList(2, QStringLiteral("La fecha ingresada no corresponde, favor de revisar los datos ingresados")));
    EXPECT_EQ(e->mensajes.cajas()[0].icono, Icono::Critico);
    EXPECT_EQ(e->cuenta_anio(kYY, QStringLiteral("expatrono")), 1);
}

// B is stored before A for kSujeto, and A is stored again for subject "0". nits_sujeto lists each
// subject once, in stored order. Lookups ignore case ("6k", "a"), and deleting by key removes only
// kSujeto's A. Switching to a 2040 period, whose year file does not exist, makes the delete return
// 0.
TEST_F(Expatronos, ListaLeeYEliminaPorClave)
{
    guarda(QStringLiteral("B"), "2010-03-01", "2010-03-31");
    guarda(QStringLiteral("A"), "2010-02-01", "2010-02-28");
    guarda(QStringLiteral("A"), "2010-02-01", "2010-02-28", QStringLiteral("0"));
    EXPECT_EQ(nits_sujeto(), (QStringList{"6K", "0"}));
    const auto filas = expatronos_de(kSujeto);
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0].nit_expatrono, QStringLiteral("B"));  // stored order
    EXPECT_TRUE(hay_expatrono(QStringLiteral("6k"), QStringLiteral("a")));
    const auto a = lee_expatrono(kSujeto, QStringLiteral("A"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->desde, QDate(2010, 2, 1));
    EXPECT_DOUBLE_EQ(a->renta, 1000);

    EXPECT_EQ(elimina_expatrono(kSujeto, QStringLiteral("A")), 1);
    EXPECT_FALSE(hay_expatrono(kSujeto, QStringLiteral("A")));
    EXPECT_TRUE(hay_expatrono(QStringLiteral("0"), QStringLiteral("A")));
    EXPECT_TRUE(hay_expatrono(kSujeto, QStringLiteral("B")));
    e->periodo_anual(2040, kAgente);  // no such year file
    EXPECT_EQ(elimina_expatrono(kSujeto, QStringLiteral("B")), 0);
}

} // namespace
