/*
 * Checks the monthly income-tax summary figures against rows written into a fresh 2010 year file:
 * how many salaried employees count for a month, what their withholdings add up to, and the
 * merchant-certificate sums and counts by activity and concept. FigurasResumen seeds agent 124
 * with June 2010 as a monthly period and gives one helper per table, so each test writes only the
 * rows its case needs before calling the summary functions. ReporteResumen then runs the whole
 * print against the ResumenISR template and reads back the entries and page the print harness
 * recorded, including how an unreadable year file or a missing table stops the print with one
 * message.
 */
#include "printing/CImprimeResumen.h"
#include "platform/ErrorBD.h"
#include "platform/TrabajoReporte.h"
#include "tests/printing/Plantillas.h"
#include "tests/support/EntornoPrueba.h"
#include <gtest/gtest.h>
#include <optional>

namespace {

// Agent whose employees and certificates every test writes by default; helpers take another agent
// only to show it is left out.
const QString kAgente = QStringLiteral("124");
// Year key passed to every query; it selects the 2010 year file, which the failure tests find as
// corvalin10.mdb.
const QString kYY = QStringLiteral("10");

// One employee's declarations as the summary finds them (nullopt: none of that kind).
struct Actualizada {
    double renta_neta;
    double total_renta_neta;
};

// One case: which declarations exist, the end date, the month of the withholding row, the month
// asked for, and the expected count (a1) and withholding sum (a3).
struct CasoAsalariado {
    const char* nombre;
    std::optional<double> proyectada;
    std::optional<Actualizada> actualizada;
    std::optional<double> definitiva;
    const char* ffin;     // nullptr: still employed
    int mes_retencion;    // month of the planned withholding row (0: none)
    int mes;              // month asked for
    int a1;
    double a3;
};

class FigurasResumen : public ::testing::Test {
protected:
    EntornoPrueba entorno;

    // Each test starts with agent 124 and June 2010 as working month;
    // CertificadosPorActividadYConcepto checks that the summary leaves that month in place.
    void SetUp() override
    {
        entorno.agrega_agente(kAgente);
        entorno.periodo_mensual(2010, 6, kAgente);
    }

    // Every employee starts on 2009-01-01, so only ffin decides whether they are still employed in
    // the month; nullptr stores a null end date.
    void empleado(const QString& nit, const char* ffin, const QString& agente = kAgente)
    {
        entorno.agrega_sujeto(nit, agente, QStringLiteral("Empleado ") + nit, QStringLiteral("2009-01-01"),
                              ffin ? QVariant(QString::fromUtf8(ffin)) : QVariant());
    }
    // Writes the same figure as net and total income, so a case tests only which declaration wins,
    // not which of the two columns is read.
    void proyectada(const QString& nit, double renta, const QString& agente = kAgente)
    {
        entorno.sql_anio(kYY, QStringLiteral("INSERT INTO proyectada (nit_sujeto, nit_agente, renta_neta, total_renta_neta) VALUES (?, ?, ?, ?)"),
                         {nit, agente, renta, renta});
    }
    void actualizada(const QString& nit, Actualizada a)
    {
        entorno.sql_anio(kYY, QStringLiteral("INSERT INTO actualizada (nit_sujeto, nit_agente, renta_neta, total_renta_neta) VALUES (?, ?, ?, ?)"),
                         {nit, kAgente, a.renta_neta, a.total_renta_neta});
    }
    void definitiva(const QString& nit, double renta)
    {
        entorno.sql_anio(kYY, QStringLiteral("INSERT INTO definitiva (nit_sujeto, nit_agente, renta_neta, total_renta_neta) VALUES (?, ?, ?, ?)"),
                         {nit, kAgente, renta, renta});
    }
    void retencion(const QString& nit, int mes, double valor, const QString& agente = kAgente)
    {
        entorno.sql_anio(kYY, QStringLiteral("INSERT INTO retenciones (nit_agente, nit_retenido, mes, retencion_mensual) "
                                             "VALUES (?, ?, ?, ?)"), {agente, nit, mes, valor});
    }
    // Year 2010, provider '35', rate 5 and correlativo 1 are fixed; only agent, month, activity,
    // concept, amount and tax vary.
    void certificado(int mes, int actividad, int concepto, double monto, double impuesto, const QString& agente = kAgente)
    {
        entorno.sql_anio(kYY,
                         QStringLiteral("INSERT INTO retencion_mercantil (nit_agente, mes, anio, nit_proveedor, "
                                        "correlativo_utilizado, actividad, concepto, tarifa, monto, impuesto, fecha_constancia) "
                                        "VALUES (?, ?, 2010, '35', 1, ?, ?, 5, ?, ?, '01/01/2010')"),
                         {agente, mes, actividad, concepto, monto, impuesto});
    }
};

class FigurasPorAsalariado : public FigurasResumen, public ::testing::WithParamInterface<CasoAsalariado> {};

TEST_P(FigurasPorAsalariado, CuentaYSumaSegunSuDeclaracion)
{
    const CasoAsalariado& c = GetParam();
    const QString nit = QStringLiteral("1000");
    empleado(nit, c.ffin);
    if (c.proyectada)
        proyectada(nit, *c.proyectada);
    if (c.actualizada)
        actualizada(nit, *c.actualizada);
    if (c.definitiva)
        definitiva(nit, *c.definitiva);
    // mes_retencion 0 writes no withholding row; every row written carries 250.5, so a3 is either
    // 0 or R.
    if (c.mes_retencion)
        retencion(nit, c.mes_retencion, 250.5);
    const QString mes = QString::number(c.mes);
    EXPECT_EQ(cuenta_asalariados_resumen(kYY, mes), c.a1);
    EXPECT_DOUBLE_EQ(suma_retenciones_resumen(kYY, mes), c.a3);
}

constexpr double R = 250.5;
// The cases fix the rules: an employee counts when the deciding net income is above 36000 (36000
// does not, 36000.01 does); actualizada outranks definitiva, which outranks proyectada; count and
// sum are judged apart (actualizada 40000/30000 counts but sums 0); and an end date counts up to
// its month in 2010, through December when it falls in 2011, never when it fell in 2009.
INSTANTIATE_TEST_SUITE_P(
    Casos, FigurasPorAsalariado,
    ::testing::Values(
        CasoAsalariado{"solo_proyectada", 40000, {}, {}, nullptr, 3, 3, 1, R},
        CasoAsalariado{"proyectada_justo_36000", 36000, {}, {}, nullptr, 3, 3, 0, 0},
        CasoAsalariado{"proyectada_36000_01", 36000.01, {}, {}, nullptr, 3, 3, 1, R},
        CasoAsalariado{"proyectada_y_definitiva_juzga_la_definitiva", 30000, {}, 40000, nullptr, 3, 3, 1, R},
        CasoAsalariado{"definitiva_baja_anula_proyectada_alta", 40000, {}, 30000, nullptr, 3, 3, 0, 0},
        CasoAsalariado{"solo_definitiva", {}, {}, 40000, nullptr, 3, 3, 1, R},
        CasoAsalariado{"actualizada_cuenta_por_renta_neta", 20000, Actualizada{40000, 30000}, {}, nullptr, 3, 3, 1, 0},
        CasoAsalariado{"actualizada_suma_por_renta_total", {}, Actualizada{30000, 40000}, {}, nullptr, 3, 3, 0, R},
        CasoAsalariado{"actualizada_gana_a_la_definitiva", {}, Actualizada{40000, 40000}, 20000, nullptr, 3, 3, 1, R},
        CasoAsalariado{"actualizada_baja_con_definitiva_alta", {}, Actualizada{20000, 20000}, 40000, nullptr, 3, 3, 0, 0},
        CasoAsalariado{"sin_declaracion", {}, {}, {}, nullptr, 3, 3, 0, 0},
        CasoAsalariado{"sin_retencion_del_mes", 40000, {}, {}, nullptr, 4, 3, 0, 0},
        CasoAsalariado{"termina_en_marzo_cuenta_marzo", 40000, {}, {}, "2010-03-15", 3, 3, 1, R},
        CasoAsalariado{"termina_en_marzo_no_cuenta_abril", 40000, {}, {}, "2010-03-15", 4, 4, 0, 0},
        CasoAsalariado{"termina_el_anio_siguiente_cuenta_diciembre", 40000, {}, {}, "2011-02-28", 12, 12, 1, R},
        CasoAsalariado{"termino_el_anio_anterior_no_cuenta", 40000, {}, {}, "2009-11-30", 1, 1, 0, 0}),
    [](const ::testing::TestParamInfo<CasoAsalariado>& i) { return std::string(i.param.nombre); });

// Expected count 2 is employees 1 and 3; sum 100.25 + 200.5 = 300.75, leaving out employee 2's 999
// (no declaration) and the 5000 of agent 35's employee 1.
TEST_F(FigurasResumen, SumaSobreLosEmpleadosDelAgente)
{
    // The employee without declaration sits between two counted ones; another agent's
    // employee with the same NIT as a counted one is left out.
    empleado(QStringLiteral("1"), nullptr);
    proyectada(QStringLiteral("1"), 50000);
    retencion(QStringLiteral("1"), 6, 100.25);
    empleado(QStringLiteral("2"), nullptr);
    retencion(QStringLiteral("2"), 6, 999);
    empleado(QStringLiteral("3"), nullptr);
    definitiva(QStringLiteral("3"), 60000);
    retencion(QStringLiteral("3"), 6, 200.5);
    entorno.agrega_agente(QStringLiteral("35"));
    empleado(QStringLiteral("1"), nullptr, QStringLiteral("35"));
    proyectada(QStringLiteral("1"), 50000, QStringLiteral("35"));
    retencion(QStringLiteral("1"), 6, 5000, QStringLiteral("35"));
    EXPECT_EQ(cuenta_asalariados_resumen(kYY, QStringLiteral("6")), 2);
    EXPECT_DOUBLE_EQ(suma_retenciones_resumen(kYY, QStringLiteral("6")), 300.75);
    EXPECT_EQ(cuenta_asalariados_resumen(kYY, QStringLiteral("7")), 0);
    // Each lookup answers only for the kind written: employee 1 has a projected one, 3 a final
    // one, 2 none.
    EXPECT_TRUE(tiene_proyectada_resumen(kYY, QStringLiteral("1")));
    EXPECT_FALSE(tiene_actualizada_resumen(kYY, QStringLiteral("1")));
    EXPECT_TRUE(tiene_definitiva_resumen(kYY, QStringLiteral("3")));
    EXPECT_FALSE(tiene_proyectada_resumen(kYY, QStringLiteral("2")));
}

// With no employee rows both figures come back as 0.
TEST_F(FigurasResumen, SinEmpleadosTodoEsCero)
{
    EXPECT_EQ(cuenta_asalariados_resumen(kYY, QStringLiteral("1")), 0);
    EXPECT_EQ(suma_retenciones_resumen(kYY, QStringLiteral("1")), 0);
}

// The result is the last month the employee counts in the given year: 12 with no end date or one
// in a later year, the end month within the year, 0 when it ended earlier.
TEST_F(FigurasResumen, MesDeFinDentroDelAnio)
{
    EXPECT_EQ(mes_fin_en_anio(QString(), 2010), 12);
    EXPECT_EQ(mes_fin_en_anio(QStringLiteral("2010-01-31"), 2010), 1);
    EXPECT_EQ(mes_fin_en_anio(QStringLiteral("2010-12-01"), 2010), 12);
    EXPECT_EQ(mes_fin_en_anio(QStringLiteral("2011-01-01"), 2010), 12);
    EXPECT_EQ(mes_fin_en_anio(QStringLiteral("2009-12-31"), 2010), 0);
}

TEST_F(FigurasResumen, CertificadosPorActividadYConcepto)
{
    // Each concept of its activity once in June, with amounts that tell them apart.
    struct Par { int actividad, concepto; };
    // Activity 1 takes concepts 1-3, activity 2 concepts 4-8, activity 3 concepts 9-10; concept c
    // gets amount 1000c+0.25 and tax 10c+0.5, e.g. concept 2 gives 2000.25 and 20.5.
    const Par pares[] = {{1, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}, {2, 6}, {2, 7}, {2, 8}, {3, 9}, {3, 10}};
    for (const Par& p : pares)
        certificado(6, p.actividad, p.concepto, 1000 * p.concepto + 0.25, 10 * p.concepto + 0.5);
    certificado(6, 1, 1, 0.5, 0.25);             // a second one adds up
    certificado(6, 1, 4, 777, 77);               // activity 1, concept 4: counted, summed nowhere
    certificado(5, 1, 1, 5000, 500);             // another month
    certificado(6, 1, 1, 6000, 600, QStringLiteral("35"));  // another agent
    certificado(6, 3, 10, 1, 0.1);               // a second concept 10

    const QString junio = QStringLiteral("Junio");
    for (const Par& p : pares) {
        // Only concepts 1 and 10 have a second June row of agent 124, so only they gain 0.5/0.25
        // and 1/0.1.
        const double extra_b = p.concepto == 1 ? 0.5 : p.concepto == 10 ? 1 : 0;
        const double extra_i = p.concepto == 1 ? 0.25 : p.concepto == 10 ? 0.1 : 0;
        EXPECT_DOUBLE_EQ(suma_mercantil(kYY, junio, p.actividad, p.concepto, ColumnaMercantil::Monto), 1000 * p.concepto + 0.25 + extra_b)
            << p.actividad << "/" << p.concepto;
        EXPECT_DOUBLE_EQ(suma_mercantil(kYY, junio, p.actividad, p.concepto, ColumnaMercantil::Impuesto), 10 * p.concepto + 0.5 + extra_i)
            << p.actividad << "/" << p.concepto;
    }
    // Concept 1 asked under activity 2 sums to 0: the sum filters on both activity and concept.
    EXPECT_EQ(suma_mercantil(kYY, junio, 2, 1, ColumnaMercantil::Monto), 0);
    // Concept 10 is left out of this count: concepts 1-9 plus the second 1/1 and the 1/4 make 11,
    // while both concept-10 rows go to cuenta_concepto10.
    EXPECT_EQ(cuenta_mercantil(kYY, junio), 11);  // nine concepts, the second 1/1 and the 1/4
    EXPECT_EQ(cuenta_concepto10(kYY, junio), 2);
    EXPECT_EQ(cuenta_mercantil(kYY, QStringLiteral("Julio")), 0);
    // Months are asked by Spanish name; May holds only the 5000 certificate.
    EXPECT_EQ(cuenta_mercantil(kYY, QStringLiteral("Mayo")), 1);
    EXPECT_EQ(entorno.contexto.estado.mes_actual, 6);  // the working month stays
}

class ReporteResumen : public FigurasResumen {
protected:
    TrabajoReporte reporte;
    // Agent, name, month name, month number and year; the year's leading space reaches the ANIO
    // entry unchanged.
    PedidoResumen pedido{kAgente, QStringLiteral("Agente de prueba"), QStringLiteral("Marzo"), QStringLiteral("3"), QStringLiteral(" 2010")};
    void SetUp() override
    {
        FigurasResumen::SetUp();
        // An ASSERT here stops the test before its body when the template cannot be copied.
        ASSERT_TRUE(copia_plantilla(entorno.carpeta(), QStringLiteral("ResumenISR.rpt")));
    }
};

TEST_F(ReporteResumen, EntradasExactasYTitulo)
{
    empleado(QStringLiteral("1"), nullptr);
    proyectada(QStringLiteral("1"), 50000);
    retencion(QStringLiteral("1"), 3, 1234.5);
    empleado(QStringLiteral("2"), nullptr);
    definitiva(QStringLiteral("2"), 40000);
    retencion(QStringLiteral("2"), 3, 0.125);
    certificado(3, 1, 2, 1500.75, 75.04);
    certificado(3, 3, 9, 2000, 100);
    certificado(3, 3, 10, 300, 15);
    // Expected entries: A1 counts both employees (projected 50000, final 40000), A3 = 1234.5 +
    // 0.125 = 1234.625, M2 comes from the 1/2 certificate, O1 from 3/9, I1 from 3/10, CANT1 counts
    // the two non-concept-10 certificates and CANT2 the single concept 10; slot 3 carries no
    // entry.
    ASSERT_TRUE(imprime_resumen(reporte, pedido));
    ASSERT_EQ(entorno.reportes.corridas.size(), 1);
    const TrabajoReporte& t = entorno.reportes.corridas[0].trabajo;
    EXPECT_TRUE(t.ruta_plantilla().endsWith(QStringLiteral("/Reportes/ResumenISR.rpt")));
    EXPECT_EQ(t.titulo(), QStringLiteral("Resumen Mensual del ISR"));
    const QMap<int, QString> esperadas{
        {0, "NIT= '124'"},      {1, "NOMBRE= 'Agente de prueba'"}, {2, "MES= 'Marzo'"}, {4, "ANIO= ' 2010'"},
        {5, "A1= '2'"},         {6, "A3= 1234.625"},               {7, "M1B= 0"},       {8, "M1I= 0"},
        {9, "M2B= 1500.75"},    {10, "M2I= 75.04"},                {11, "M3B= 0"},      {12, "M3I= 0"},
        {13, "N1B= 0"},         {14, "N1I= 0"},                    {15, "N2B= 0"},      {16, "N2I= 0"},
        {17, "N3B= 0"},         {18, "N3I= 0"},                    {19, "N4B= 0"},      {20, "N4I= 0"},
        {21, "N5B= 0"},         {22, "N5I= 0"},                    {23, "O1I= 100"},    {24, "O1B= 2000"},
        {25, "I1I= 15"},        {26, "I1B= 300"},                  {27, "CANT1= 2"},    {28, "CANT2= 1"}};
    EXPECT_EQ(t.formulas(), esperadas);
    const QString& html = entorno.reportes.corridas[0].html;
    // The entries keep their plain numbers; the page shows amounts rounded to cents in one format.
    for (const char* visto : {"Agente de prueba", "Marzo", "Q1,234.62", "Q1,500.75", "Q75.04", "Q2,000.00"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(visto))) << visto;
    // A successful print raises no message box.
    EXPECT_TRUE(entorno.mensajes.cajas().isEmpty());
}

TEST_F(ReporteResumen, UnArchivoDelAnioQueNoSeLeeNoImprimeCeros)
{
    empleado(QStringLiteral("1"), nullptr);
    // Connections are emptied before the year file is deleted, so the print has to reach the file
    // again and finds it gone.
    entorno.conexiones.vacia();
    ASSERT_TRUE(QFile::remove(entorno.carpeta_bd() + QStringLiteral("corvalin10.mdb")));
    EXPECT_FALSE(imprime_resumen(reporte, pedido));
    EXPECT_TRUE(entorno.reportes.corridas.isEmpty());
    ASSERT_EQ(entorno.mensajes.cajas().size(), 1);
    const auto& caja = entorno.mensajes.cajas()[0];
    EXPECT_TRUE(caja.texto.contains(entorno.carpeta_bd() + QStringLiteral("corvalin10.mdb"))) << qPrintable(caja.texto);
    EXPECT_EQ(caja.icono, Icono::Exclamacion);
    EXPECT_EQ(caja.titulo, QStringLiteral("Corvalin"));
}

TEST_F(ReporteResumen, UnaTablaQueFaltaTambienSeAvisa)
{
    // A year file of another make, without the certificates table: told, not printed as 0.
    entorno.sql_anio(kYY, QStringLiteral("DROP TABLE retencion_mercantil"));
    // Fails as the missing file does: no report run and one message naming the year file.
    EXPECT_FALSE(imprime_resumen(reporte, pedido));
    EXPECT_TRUE(entorno.reportes.corridas.isEmpty());
    ASSERT_EQ(entorno.mensajes.cajas().size(), 1);
    EXPECT_TRUE(entorno.mensajes.cajas()[0].texto.contains(QStringLiteral("corvalin10.mdb")));
}

TEST_F(ReporteResumen, RetencionesDelMesRedondeadasEnLaPagina)
{
    empleado(QStringLiteral("1"), nullptr);
    proyectada(QStringLiteral("1"), 65390);
    // 5390/12 = 449.1666…: the entry keeps 15 significant digits, while the page shows only the
    // cents-rounded Q449.17.
    retencion(QStringLiteral("1"), 3, 5390.0 / 12);
    ASSERT_TRUE(imprime_resumen(reporte, pedido));
    const TrabajoReporte& t = entorno.reportes.corridas.at(0).trabajo;
    EXPECT_EQ(t.formula(6), QStringLiteral("A3= 449.166666666667"));
    const QString& html = entorno.reportes.corridas[0].html;
    EXPECT_TRUE(html.contains(QStringLiteral("Q449.17")));
    EXPECT_FALSE(html.contains(QStringLiteral("449.1666")));
}

TEST_F(FigurasResumen, CuentasMasAllaDeDieciseisBits)
{
    // 40,000 certificates of one month: a 16-bit count would read -25,536.
    entorno.sql_anio(kYY, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
                                         "INSERT INTO retencion_mercantil (nit_agente, mes, anio, nit_proveedor, correlativo_utilizado, "
                                         "actividad, concepto, tarifa, monto, impuesto, fecha_constancia) "
                                         "SELECT ?, 6, 2010, '35', i, 1, 1, 5, 100, 5, '01/06/2010' FROM n"),
                     {kAgente});
    EXPECT_EQ(cuenta_mercantil(kYY, QStringLiteral("Junio")), 40000);
}

} // namespace
