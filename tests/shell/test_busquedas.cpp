/*
 * Tests the lookup helpers the shell shares: month names and numbers, the two-digit year that
 * names a year database file, catalogue names by NIT, the generic busca_valor, period codes,
 * departments and municipalities, and the per-year conciliation and former-employer checks.
 * Lookups run against the environment's main and year databases. A missing database folder
 * surfaces as ErrorBD rather than as an empty answer, and the busca_valor cases also check that no
 * message box is shown.
 */
#include "platform/ErrorBD.h"
#include "shell/Busquedas.h"
#include "shell/Periodos.h"
#include "tests/support/EntornoPrueba.h"
#include <gtest/gtest.h>

namespace {

class Busquedas : public ::testing::Test {
protected:
    EntornoPrueba entorno;
};

TEST(Meses, NombresYNumeros)
{
    // numero_mes matches these capitalized names exactly, so "marzo" gives 0, and numbers outside
    // 1 to 12 give an empty name.
    const QStringList nombres = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto",
                                 "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(nombre_mes(m), nombres[m - 1]);
        EXPECT_EQ(numero_mes(nombres[m - 1]), m);
    }
    EXPECT_EQ(nombre_mes(0), QString());
    EXPECT_EQ(nombre_mes(13), QString());
    EXPECT_EQ(numero_mes(QStringLiteral("marzo")), 0);
    EXPECT_EQ(numero_mes(QStringLiteral("Marzo")), 3);
    EXPECT_EQ(numero_mes(QString()), 0);
}

TEST(Meses, NombresDentroDeUnaFecha)
{
    // Lower-case forms for use inside a written date, with the same empty result outside 1 to 12.
    const QStringList nombres = {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto",
                                 "septiembre", "octubre", "noviembre", "diciembre"};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(nombre_mes_en_texto(m), nombres[m - 1]);
    EXPECT_EQ(nombre_mes_en_texto(0), QString());
    EXPECT_EQ(nombre_mes_en_texto(13), QString());
}

TEST_F(Busquedas, MesesGuardadosEnOrdenDelCalendario)
{
    // Stored in any order, with a name written otherwise: the calendar first, the rest after.
    for (const char* mes : {"Diciembre", "Marzo", "marzo", "Enero", "Septiembre", "Febrero"})
        entorno.sql_anio(QStringLiteral("10"), QStringLiteral("INSERT INTO DETALLE_DECLARACION_ANUAL (nit_agente, mes) VALUES ('124', ?)"),
                         {QString::fromUtf8(mes)});
    // numero_mes_sql gives an SQL expression ranking a month name by its number, with
    // nombres_mes_sql passed as the query's values; rowid breaks ties, so rows of equal rank keep
    // insertion order.
    const Recordset rs = entorno.consulta_anio(
        QStringLiteral("10"),
        QStringLiteral("SELECT group_concat(mes, ' ') AS valor FROM (SELECT mes FROM DETALLE_DECLARACION_ANUAL ORDER BY ")
            + numero_mes_sql(QStringLiteral("mes")) + QStringLiteral(", rowid)"),
        nombres_mes_sql());
    // Calendar names sort by month number; "marzo" matches no name exactly, so it ranks after
    // every known month and comes last.
    EXPECT_EQ(rs.campo(QStringLiteral("valor")).toString(), QStringLiteral("Enero Febrero Marzo Septiembre Diciembre marzo"));
}

TEST_F(Busquedas, AniosDeLosPeriodos)
{
    entorno.periodo_mensual(2010, 3, QStringLiteral("124"));
    // Year 2010 gives "10"; an empty monthly state gives no year.
    EXPECT_EQ(anio_periodo_mensual(), QStringLiteral("10"));
    entorno.periodo_mensual(0, 0, QString());
    EXPECT_EQ(anio_periodo_mensual(), QString());
    // The annual year comes from the period text, extra blanks around "al" included; "09" is taken
    // from the end date 31/12/2009.
    entorno.contexto.estado.periodo_actual = QStringLiteral("Del 01/01/2009   al   31/12/2009");
    EXPECT_EQ(anio_periodo_anual(), QStringLiteral("09"));
    entorno.contexto.estado.periodo_actual = QStringLiteral("Del 01/01/2009 al 31/12/2009");
    EXPECT_EQ(anio_periodo_anual(), QStringLiteral("09"));
    entorno.contexto.estado.periodo_actual.clear();
    EXPECT_EQ(anio_periodo_anual(), QString());
}

// The two digits that name a year file, from a year and from a period text: every window and
// routine names the same file for the same year, and a year that is no year names none.
TEST(DosDigitosDelAnio, DeUnAnioYDeUnPeriodo)
{
    const struct {
        int anio;
        const char* yy;
    } anios[] = {{2010, "10"}, {2009, "09"}, {2000, "00"}, {1999, "99"}, {9999, "99"},
                 {0, ""},      {5, ""},      {999, ""},   {10000, ""},  {-2010, ""}};
    for (const auto& c : anios)
        EXPECT_EQ(yy_de_anio(c.anio), QString::fromUtf8(c.yy)) << c.anio;

    const struct {
        const char* periodo;
        const char* yy;
    } periodos[] = {{"Del 01/01/2009 al 31/12/2009", "09"},
                    {"Del 01/07/2010   al   30/06/2011", "11"},
                    {"Del 1/1/2008 al 31/12/2008", "08"},
                    {"Del 01/01/2009 al 31/02/2009", ""},
                    {"Del 01/01/2009", ""},
                    {"", ""}};
    for (const auto& c : periodos)
        EXPECT_EQ(yy_de_periodo(QString::fromUtf8(c.periodo)), QString::fromUtf8(c.yy)) << c.periodo;
}

TEST_F(Busquedas, ExisteAgenteExigeUnoYNoConsultaConNitVacio)
{
    entorno.agrega_agente(QStringLiteral("124"));
    EXPECT_TRUE(existe_agente(QStringLiteral("124")));
    EXPECT_FALSE(existe_agente(QStringLiteral("125")));
    // An empty NIT is refused before the database is touched, even a missing one.
    entorno.contexto.estado.carpeta_bd = entorno.carpeta() + QStringLiteral("/no/");
    EXPECT_FALSE(existe_agente(QString()));
    EXPECT_THROW(existe_agente(QStringLiteral("124")), ErrorBD);
}

TEST_F(Busquedas, UnNitNoPuedeRepetirseEnElCatalogoDeAgentes)
{
    entorno.agrega_agente(QStringLiteral("124"));
    // A second agent with the same NIT is refused by the database with ErrorBD.
    EXPECT_THROW(entorno.agrega_agente(QStringLiteral("124")), ErrorBD);
    EXPECT_THROW(entorno.agrega_agente(QStringLiteral("124 ").trimmed().toLower()), ErrorBD);
}

TEST_F(Busquedas, NombresPorNit)
{
    entorno.agrega_agente(QStringLiteral("124"), QStringLiteral("Comercial Uno"));
    entorno.agrega_agente(QStringLiteral("19"), QStringLiteral("Comercial Dos"));
    entorno.agrega_sujeto(QStringLiteral("6K"), QStringLiteral("19"), QStringLiteral("Ana López"), QStringLiteral("2010-01-01"));
    entorno.sql_principal(QStringLiteral("INSERT INTO proveedor (nit_proveedor, nombre_proveedor, nit_agente) "
                                         "VALUES ('0', 'Proveedor Cero', '19')"));
    entorno.sql_principal(QStringLiteral("INSERT INTO otro_patrono (nit_otro_patrono, nombre_patrono) VALUES ('35', 'Otro Patrono')"));
    // Agent and employee lookups trim the NIT, and the employee lookup also ignores case ("6k "
    // finds "6K"); agent 999 has no name and gives an empty string.
    EXPECT_EQ(busca_nombre_agente(QStringLiteral(" 124 ")), QStringLiteral("Comercial Uno"));
    EXPECT_EQ(busca_nombre_agente(QStringLiteral("999")), QString());
    // The employee is found whatever its agent, not only the working one.
    entorno.periodo_anual(2010, QStringLiteral("124"));
    EXPECT_EQ(busca_nombre_sujeto(QStringLiteral("6k ")), QStringLiteral("Ana López"));
    EXPECT_EQ(busca_nombre_proveedor(QStringLiteral("0")), QStringLiteral("Proveedor Cero"));
    EXPECT_EQ(busca_nombre_patrono(QStringLiteral("35")), QStringLiteral("Otro Patrono"));
    EXPECT_EQ(busca_nombre_patrono(QStringLiteral("35 ")), QString());  // this one is not trimmed
}

TEST_F(Busquedas, BuscaValorSirveSoloLasBusquedasConocidas)
{
    entorno.agrega_agente(QStringLiteral("124"), QStringLiteral("Comercial Uno"));
    // Only the known table and column combination answers: a quoted OR in the value matches
    // nothing, and an unknown table or a column text carrying SQL both give an empty string.
    EXPECT_EQ(busca_valor(QStringLiteral("124"), QStringLiteral("agente_retenedor"), QStringLiteral("nombre_agente"), QStringLiteral("nit_agente")),
              QStringLiteral("Comercial Uno"));
    EXPECT_EQ(busca_valor(QStringLiteral("124' OR '1'='1"), QStringLiteral("agente_retenedor"), QStringLiteral("nombre_agente"),
                          QStringLiteral("nit_agente")),
              QString());
    EXPECT_EQ(busca_valor(QStringLiteral("124"), QStringLiteral("no_existe"), QStringLiteral("nombre_agente"), QStringLiteral("nit_agente")), QString());
    EXPECT_EQ(busca_valor(QStringLiteral("124"), QStringLiteral("agente_retenedor"), QStringLiteral("nombre_agente FROM agente_retenedor --"),
                          QStringLiteral("nit_agente")),
              QString());
    EXPECT_TRUE(entorno.mensajes.cajas().isEmpty());
}

// A name that cannot be read is a failure the caller hears of, never an agent without a name:
// a missing file, a catalogue that cannot be read.
TEST_F(Busquedas, BuscaValorQueNoPuedeLeerLoDice)
{
    entorno.agrega_agente(QStringLiteral("124"), QStringLiteral("Comercial Uno"));
    const auto nombre = [] {
        return busca_valor(QStringLiteral("124"), QStringLiteral("agente_retenedor"), QStringLiteral("nombre_agente"),
                           QStringLiteral("nit_agente"));
    };
    // With the table renamed the lookup throws ErrorBD instead of returning an empty name;
    // renaming it back restores the answer.
    entorno.sql_principal(QStringLiteral("ALTER TABLE agente_retenedor RENAME TO agente_apartado"));
    EXPECT_THROW(nombre(), ErrorBD);
    entorno.sql_principal(QStringLiteral("ALTER TABLE agente_apartado RENAME TO agente_retenedor"));
    EXPECT_EQ(nombre(), QStringLiteral("Comercial Uno"));
    entorno.contexto.estado.carpeta_bd = entorno.carpeta() + QStringLiteral("/no/");
    EXPECT_THROW(nombre(), ErrorBD);
    EXPECT_TRUE(entorno.mensajes.cajas().isEmpty());
}

TEST_F(Busquedas, CodigoDePeriodoPorContenido)
{
    // The code is found by text the stored period contains: 2006 is code 1, 2010 is code 5 and
    // 2035 is code 30. Matching ignores case ("DEL"), "%" matches no period, an unknown year gives
    // 0, and the empty text matches the first period.
    EXPECT_EQ(busca_codigo_periodo(QStringLiteral("Del 01/01/2006 al 31/12/2006")), 1);
    EXPECT_EQ(busca_codigo_periodo(QStringLiteral("31/12/2010")), 5);
    EXPECT_EQ(busca_codigo_periodo(QStringLiteral("DEL 01/01/2035")), 30);
    EXPECT_EQ(busca_codigo_periodo(QStringLiteral("%")), 0);
    EXPECT_EQ(busca_codigo_periodo(QStringLiteral("31/12/1999")), 0);
    EXPECT_EQ(busca_codigo_periodo(QString()), 1);  // every text contains the empty one
}

TEST_F(Busquedas, DepartamentosYMunicipios)
{
    // Departments 1 and 22 exist and 23 does not, and a code that is not a plain number throws
    // ErrorBD. Municipality 17 belongs to department 22 but 18 does not, with the department given
    // first.
    EXPECT_TRUE(existe_departamento(QStringLiteral("1")));
    EXPECT_TRUE(existe_departamento(QStringLiteral("22")));
    EXPECT_FALSE(existe_departamento(QStringLiteral("23")));
    EXPECT_THROW(existe_departamento(QStringLiteral("1 OR 1=1")), ErrorBD);
    EXPECT_TRUE(existe_municipio(QStringLiteral("22"), QStringLiteral("17")));
    EXPECT_FALSE(existe_municipio(QStringLiteral("22"), QStringLiteral("18")));
    EXPECT_FALSE(existe_municipio(QStringLiteral("17"), QStringLiteral("22")));
    EXPECT_THROW(existe_municipio(QStringLiteral("x"), QStringLiteral("1")), ErrorBD);
}

TEST_F(Busquedas, ConciliacionDelAgenteEnElPeriodo)
{
    entorno.periodo_anual(2010, QStringLiteral("124"));
    const QString periodo = entorno.contexto.estado.periodo_actual;
    EXPECT_FALSE(existe_conciliacion(QStringLiteral("124"), periodo));
    // With no conciliation row the form number is 0.0.
    EXPECT_EQ(busca_formulario_conciliacion(QStringLiteral("124"), periodo), 0.0);
    // The 2010 period is stored as code 5 in year file "10"; with two rows for the agent the form
    // lookup must still give 8812345, and the NIT " 124 " is trimmed.
    entorno.sql_anio(QStringLiteral("10"), QStringLiteral("INSERT INTO conciliacion_anual (nit_agente, periodo, no_formulario) VALUES ('124', 5, 8812345)"));
    entorno.sql_anio(QStringLiteral("10"), QStringLiteral("INSERT INTO conciliacion_anual (nit_agente, periodo, no_formulario) VALUES ('124', 5, 1)"));
    EXPECT_TRUE(existe_conciliacion(QStringLiteral(" 124 "), periodo));
    EXPECT_EQ(busca_formulario_conciliacion(QStringLiteral("124"), periodo), 8812345.0);
    EXPECT_FALSE(existe_conciliacion(QStringLiteral("19"), periodo));
    EXPECT_FALSE(existe_conciliacion(QStringLiteral("124"), QStringLiteral("Del 01/01/2009 al 31/12/2009")));
}

TEST_F(Busquedas, ExpatronosDelAgenteActual)
{
    entorno.periodo_anual(2010, QStringLiteral("124"));
    entorno.sql_anio(QStringLiteral("10"), QStringLiteral("INSERT INTO expatrono (nitagente, nitsujeto, nitexpatrono, "
                                                          "nombreexpatrono, rentaneta, retencion, fechadesde, fechahasta) "
                                                          "VALUES ('124', '6K', '35', 'Anterior', 1000, 50, '2010-01-01', '2010-03-31')"));
    // Former employers are looked up for the current agent in the current period's year file:
    // switching to agent 19 hides the row, and with no period there is no year file, so the lookup
    // throws.
    EXPECT_TRUE(tiene_expatronos(QStringLiteral("6K")));
    EXPECT_TRUE(existe_expatrono(QStringLiteral("6K"), QStringLiteral("35")));
    EXPECT_FALSE(existe_expatrono(QStringLiteral("6K"), QStringLiteral("19")));
    entorno.periodo_anual(2010, QStringLiteral("19"));
    EXPECT_FALSE(tiene_expatronos(QStringLiteral("6K")));
    entorno.contexto.estado.periodo_actual.clear();
    EXPECT_THROW(tiene_expatronos(QStringLiteral("6K")), ErrorBD);
}

} // namespace
