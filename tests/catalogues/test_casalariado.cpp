/*
 * Exercises the salaried-employee catalogue functions against a throwaway database environment
 * whose date is fixed at 15/06/2010. SetUp registers agents 124 and 35, then opens the 2010 annual
 * period for 124. As the tests on the other agent's rows show, every catalogue call then acts for
 * agent 124. Each test seeds rows through EntornoPrueba and calls one free function: existence
 * checks, save, read, delete, listing, municipality lookups or former-employer date checks. It
 * then compares the return value or the rows read back with SQL. The parameterized suite at the
 * end reuses the same fixture and stores its former-employer periods through the expatrono helper.
 */
#include "catalogues/CAgente.h"
#include "catalogues/CAsalariado.h"
#include "tests/support/EntornoPrueba.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// kAgente is the agent the period is opened for; rows stored under kOtro are the ones each test
// expects to be ignored or counted apart.
const QString kAgente = QStringLiteral("124");
const QString kOtro = QStringLiteral("35");

class Asalariados : public ::testing::Test {
protected:
    void SetUp() override
    {
        e = std::make_unique<EntornoPrueba>();  // today is 15/06/2010
        e->agrega_agente(kAgente);
        e->agrega_agente(kOtro);
        // The year tables that e->inserta reaches with the suffix "10" belong to this 2010 period;
        // a later test switches to 2009 to show that declarations are looked up per year.
        e->periodo_anual(2010, kAgente);
    }
    // Stores one former-employer row for sujeto, always under kAgente, with a fixed name, net
    // income and withholding, so rows differ only in their employer NIT and their from/to dates.
    void expatrono(const QString& sujeto, const QString& nit, const QString& desde, const QString& hasta)
    {
        e->inserta(QStringLiteral("10"), filas::expatrono(kAgente, sujeto, nit).con({{"nombreexpatrono", "X"}, {"rentaneta", 100},
                                                                                      {"retencion", 1}, {"fechadesde", desde},
                                                                                      {"fechahasta", hasta}}));
    }
    // The name has blanks on both sides, and apto, fax, postal and email are left default-empty,
    // so the save test can check trimming and how empty optional fields are stored.
    Asalariado nuevo(const QString& nit)
    {
        return Asalariado{.nit = nit, .nombre = QStringLiteral("  Pérez O'Brien, Ana  "), .calle = QStringLiteral("5a. avenida"),
                          .casa = QStringLiteral("1-23"), .zona = QStringLiteral("10"), .colonia = QStringLiteral("Centro"),
                          .telefonos = QStringLiteral("2222-3333"), .inicio = QDate(2010, 2, 1)};
    }
    std::unique_ptr<EntornoPrueba> e;
};

TEST_F(Asalariados, LasPruebasDeExistenciaPidenExactamenteUnaFila)
{
    // 6K has an open row for this agent and a closed one for the other; 0 is open only for the
    // other agent; 19 is open for both agents at once.
    e->agrega_sujeto(QStringLiteral("6K"), kAgente, QStringLiteral("Activo aquí"), QStringLiteral("2010-01-01"));
    e->agrega_sujeto(QStringLiteral("6K"), kOtro, QStringLiteral("Cerrado allá"), QStringLiteral("2009-01-01"), QStringLiteral("2009-12-31"));
    e->agrega_sujeto(QStringLiteral("0"), kOtro, QStringLiteral("Activo allá"), QStringLiteral("2010-01-01"));
    e->agrega_sujeto(QStringLiteral("19"), kAgente, QStringLiteral("Dos veces"), QStringLiteral("2010-01-01"));
    e->agrega_sujeto(QStringLiteral("19"), kOtro, QStringLiteral("Dos veces"), QStringLiteral("2010-01-01"));

    EXPECT_TRUE(existe_asalariado(QStringLiteral("6K")));
    EXPECT_TRUE(existe_asalariado(QStringLiteral("6k")));  // NITs compare without case
    EXPECT_FALSE(existe_asalariado(QStringLiteral("0")));  // another agent's
    EXPECT_TRUE(existe_activo(QStringLiteral("6K")));      // the closed row does not count
    EXPECT_TRUE(existe_activo(QStringLiteral("0")));
    EXPECT_FALSE(existe_activo(QStringLiteral("19")));     // open with two agents
    EXPECT_TRUE(existe_activo_agente(QStringLiteral("6K")));
    EXPECT_FALSE(existe_activo_agente(QStringLiteral("0")));
    // existe_activo_agente looks only at this agent's open rows, so 19's second open row under the
    // other agent does not make it fail, unlike existe_activo above.
    EXPECT_TRUE(existe_activo_agente(QStringLiteral("19")));
    // Closing 0's only row on 31/05/2010, before today's 15/06/2010, is enough to stop it counting
    // as active.
    e->sql_principal(QStringLiteral("UPDATE sujeto_retencion SET ffin_sujeto = '2010-05-31' WHERE nit_sujeto = '0'"));
    EXPECT_FALSE(existe_activo(QStringLiteral("0")));
}

TEST_F(Asalariados, GrabaInsertaYLuegoCambiaConBlancosEnLosOpcionales)
{
    // The leading blank and the lower-case k exercise NIT normalisation: the row is stored as 6K.
    Asalariado a = nuevo(QStringLiteral(" 6k"));
    EXPECT_FALSE(graba_asalariado(a, 17, 5));  // La Libertad of Petén
    // typeof() shows the SQLite storage class of zona_sujeto, which reading the value through
    // QVariant would hide.
    Recordset rs = e->consulta_principal(QStringLiteral("SELECT nit_sujeto, nombre_sujeto, apto_sujeto, fax_sujeto, postal_sujeto, "
                                                        "email_sujeto, typeof(zona_sujeto) AS tipo_zona, finicio_sujeto, ffin_sujeto "
                                                        "FROM sujeto_retencion"));
    ASSERT_EQ(rs.cuenta(), 1);
    EXPECT_EQ(rs.campo("nit_sujeto").toString(), QStringLiteral("6K"));
    EXPECT_EQ(rs.campo("nombre_sujeto").toString(), QStringLiteral("Pérez O'Brien, Ana"));
    // Empty optional fields are stored as a single blank, not as NULL or as empty text.
    for (const char* c : {"apto_sujeto", "fax_sujeto", "postal_sujeto", "email_sujeto"})
        EXPECT_EQ(rs.campo(c).toString(), QStringLiteral(" ")) << c;
    EXPECT_EQ(rs.campo("tipo_zona").toString(), QStringLiteral("real"));  // a number, never text
    EXPECT_EQ(rs.campo("finicio_sujeto").toString(), QStringLiteral("2010-02-01"));
    EXPECT_TRUE(rs.campo("ffin_sujeto").isNull());

    // Reading turns the stored blanks back into empty strings and resolves the department and
    // municipality codes 17 and 5 into their names.
    const auto leido = lee_asalariado(QStringLiteral("6K"));
    ASSERT_TRUE(leido);
    EXPECT_EQ(leido->apto, QString());
    EXPECT_EQ(leido->email, QString());
    EXPECT_EQ(leido->zona, QStringLiteral("10"));
    EXPECT_EQ(leido->departamento, QStringLiteral("Petén"));
    EXPECT_EQ(leido->municipio, QStringLiteral("La Libertad"));
    EXPECT_FALSE(leido->fin.isValid());

    // Saving again under the same NIT with new name, end date and email updates the one row, and
    // this time graba_asalariado returns true.
    a.nombre = QStringLiteral("Otro nombre");
    a.fin = QDate(2010, 5, 31);
    a.email = QStringLiteral("ana@example.com");
    EXPECT_TRUE(graba_asalariado(a, 17, 5));
    rs = e->consulta_principal(QStringLiteral("SELECT nombre_sujeto, email_sujeto, ffin_sujeto FROM sujeto_retencion"));
    ASSERT_EQ(rs.cuenta(), 1);
    EXPECT_EQ(rs.campo("nombre_sujeto").toString(), QStringLiteral("Otro nombre"));
    EXPECT_EQ(rs.campo("email_sujeto").toString(), QStringLiteral("ana@example.com"));
    EXPECT_EQ(rs.campo("ffin_sujeto").toString(), QStringLiteral("2010-05-31"));
}

TEST_F(Asalariados, LaListaDeMunicipiosYLosCodigosPorNombre)
{
    // Petén has 14 municipalities in the catalogue.
    EXPECT_EQ(municipios_de(QStringLiteral("Petén")).size(), 14);
    EXPECT_TRUE(municipios_de(QStringLiteral("o'")).isEmpty());  // a quote is only a character
    EXPECT_EQ(departamentos().size(), 22);
    EXPECT_EQ(departamentos().front(), QStringLiteral("Guatemala"));
    // Containment: "Guatemala" holds "mala" and nothing else does.
    EXPECT_EQ(municipios_de(QStringLiteral("mala")), municipios_de(QStringLiteral("Guatemala")));
    EXPECT_EQ(codigo_departamento(QStringLiteral("Petén")), std::optional<int>(17));
    EXPECT_EQ(codigo_departamento(QStringLiteral("Pet")), std::nullopt);  // typed, not chosen
    // Municipality names repeat across departments, so the code depends on the department given:
    // La Libertad is 11 under 13, 5 under 17, and absent under 1.
    EXPECT_EQ(codigo_municipio(QStringLiteral("La Libertad"), 13), std::optional<int>(11));
    EXPECT_EQ(codigo_municipio(QStringLiteral("La Libertad"), 17), std::optional<int>(5));
    EXPECT_EQ(codigo_municipio(QStringLiteral("La Libertad"), 1), std::nullopt);
}

TEST_F(Asalariados, TieneDeclaracionesEnCualquieraDeLasTresTablas)
{
    const QString yy = QStringLiteral("10");
    EXPECT_FALSE(tiene_declaraciones(QStringLiteral("6K")));
    // One row in each of the three declaration tables: a definitive for 6K and a projected for 0
    // under this agent, and an updated for 19 under the other agent.
    e->inserta(yy, filas::definitiva(QStringLiteral("6K"), kAgente));
    e->inserta(yy, filas::proyectada(QStringLiteral("0"), kAgente));
    e->inserta(yy, filas::actualizada(QStringLiteral("19"), kOtro));
    EXPECT_TRUE(tiene_declaraciones(QStringLiteral("6K")));
    EXPECT_TRUE(tiene_declaraciones(QStringLiteral("0")));
    EXPECT_FALSE(tiene_declaraciones(QStringLiteral("19")));  // another agent's declaration
    // The rows above went into the 2010 tables, so opening the 2009 period leaves the lookup none
    // to find.
    e->periodo_anual(2009, kAgente);
    EXPECT_FALSE(tiene_declaraciones(QStringLiteral("6K")));  // another year file
}

TEST_F(Asalariados, EliminaSoloLaFilaDelAgente)
{
    e->agrega_sujeto(QStringLiteral("6K"), kAgente, QStringLiteral("A"), QStringLiteral("2010-01-01"));
    e->agrega_sujeto(QStringLiteral("6K"), kOtro, QStringLiteral("A"), QStringLiteral("2009-01-01"), QStringLiteral("2009-12-31"));
    // A former-employer row for 6K in the year tables, to show that deleting the employee does not
    // reach it.
    expatrono(QStringLiteral("6K"), QStringLiteral("19"), QStringLiteral("2009-01-01"), QStringLiteral("2009-02-01"));
    elimina_asalariado(QStringLiteral("6K"));
    EXPECT_FALSE(existe_asalariado(QStringLiteral("6K")));
    // The other agent's closed row for 6K survives the delete.
    EXPECT_EQ(e->consulta_principal(QStringLiteral("SELECT nit_sujeto FROM sujeto_retencion")).cuenta(), 1);
    EXPECT_EQ(e->cuenta_anio(QStringLiteral("10"), QStringLiteral("expatrono")), 1);
}

TEST_F(Asalariados, ListaEnOrdenDeNit)
{
    // NITs are inserted out of order; the expected 0, 124, 6K is their order as text, with 124
    // before 6K.
    for (const char* nit : {"6K", "124", "0"})
        e->agrega_sujeto(QString::fromLatin1(nit), kAgente, QStringLiteral("N") + QString::fromLatin1(nit), QStringLiteral("2010-01-01"));
    // The other agent's row must be left out of the list.
    e->agrega_sujeto(QStringLiteral("35"), kOtro, QStringLiteral("Ajeno"), QStringLiteral("2010-01-01"));
    const auto filas = lista_asalariados();
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_EQ(filas[0].nit, QStringLiteral("0"));
    EXPECT_EQ(filas[1].nit, QStringLiteral("124"));
    EXPECT_EQ(filas[2].nit, QStringLiteral("6K"));
    EXPECT_EQ(filas[2].nombre, QStringLiteral("N6K"));
}

// valida_fechas_expatrono: the employee's dates against the stored former periods, strictly.
struct CasoFechas {
    // Used as the case's test name by the suite's name generator.
    const char* nombre;
    std::vector<std::pair<const char*, const char*>> periodos;  // stored, in order
    QDate inicio;
    QDate fin;  // invalid: open end
    // What valida_fechas_expatrono must return for this case.
    bool esperado;
};

// Parameterized over CasoFechas while keeping the Asalariados environment and its expatrono
// helper.
class FechasExpatrono : public Asalariados, public ::testing::WithParamInterface<CasoFechas> {};

TEST_P(FechasExpatrono, Resultado)
{
    const CasoFechas& c = GetParam();
    // n gives each stored period its own employer NIT 1, 2, 3…, so the rows stay distinct.
    int n = 0;
    for (const auto& [desde, hasta] : c.periodos)
        expatrono(QStringLiteral("6K"), QString::number(++n), QString::fromLatin1(desde), QString::fromLatin1(hasta));
    EXPECT_EQ(valida_fechas_expatrono(c.inicio, c.fin, QStringLiteral("6K")), c.esperado);
}

// Every case starts the employee on 2010-04-01: a period ending 2010-03-31 passes and one ending
// on the start day fails, so the comparison is strict, and an end date equal to a period's hasta
// fails too. With four periods only the first three decide: the fourth, from May, lies after the
// start and the case still passes.
INSTANTIATE_TEST_SUITE_P(
    Casos, FechasExpatrono,
    ::testing::Values(
        CasoFechas{"SinExpatronos", {}, QDate(2010, 1, 1), QDate(), true},
        CasoFechas{"TerminaElDiaAntes", {{"2010-01-01", "2010-03-31"}}, QDate(2010, 4, 1), QDate(), true},
        CasoFechas{"TerminaElMismoDia", {{"2010-01-01", "2010-04-01"}}, QDate(2010, 4, 1), QDate(), false},
        CasoFechas{"FinAbiertoSoloDecideElInicio", {{"2010-01-01", "2010-03-31"}}, QDate(2010, 4, 1), QDate(), true},
        CasoFechas{"FinIgualAlHastaDelPeriodo", {{"2010-01-01", "2010-03-31"}}, QDate(2010, 4, 1), QDate(2010, 3, 31), false},
        CasoFechas{"TresAntes", {{"2010-01-01", "2010-01-31"}, {"2010-02-01", "2010-02-28"}, {"2010-03-01", "2010-03-31"}},
                   QDate(2010, 4, 1), QDate(), true},
        CasoFechas{"LaTerceraDespues", {{"2010-01-01", "2010-01-31"}, {"2010-02-01", "2010-02-28"}, {"2010-03-01", "2010-04-30"}},
                   QDate(2010, 4, 1), QDate(), false},
        CasoFechas{"LaCuartaNoSeMira",
                   {{"2010-01-01", "2010-01-31"}, {"2010-02-01", "2010-02-28"}, {"2010-03-01", "2010-03-31"}, {"2010-05-01", "2010-05-31"}},
                   QDate(2010, 4, 1), QDate(), true}),
    [](const auto& info) { return std::string(info.param.nombre); });

} // namespace
