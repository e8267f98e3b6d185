/*
 * Exercises the reading half of the projected-withholding computation, and one full computation
 * built on it. lee_fechas_sujeto and lee_sujeto_proyectada write the employee-date record that
 * fechas_sujeto() returns. lee_entradas_anualizacion gathers the period, the agent's
 * former-employer rows and the catalogue dates of one employee, and calcula_proyectada fills a
 * ModeloProyectada's boxes from those inputs. LeeFechasSujeto needs no database and feeds rows
 * built in memory, while the ConArchivos fixtures open a 2010 period for agent 124 and insert rows
 * into the year file kAnio. Several checks confirm that a thrown ErrorBD or a rejection leaves the
 * earlier values in place.
 */
#include "platform/ErrorBD.h"
#include "tests/support/CasillasDeclaracion.h"
#include "tests/support/EntornoPrueba.h"
#include "tests/withholding/projected/EntradasPrueba.h"
#include "withholding/projected/CProyectada.h"
#include <gtest/gtest.h>

namespace {

// Key of the year file that the ConArchivos rows go into, matching the 2010 period each of those
// tests opens.
const QString kAnio = QStringLiteral("10");
const QString kAgente = QStringLiteral("124");

// The employee-date record belongs to the context: each test's own starts it afresh.
class LeeFechasSujeto : public ::testing::Test {
protected:
    // Only the context is needed here: these tests hand lee_fechas_sujeto rows built in memory
    // instead of reading any file.
    EntornoSinBD entorno;
};

// Builds a one-row Recordset with the three columns lee_fechas_sujeto reads. A QVariant() date
// becomes a null column, which is how the tests stand for a missing date.
Recordset fila_sujeto(const QVariant& inicio, const QVariant& fin)
{
    return Recordset({QStringLiteral("nombre_sujeto"), QStringLiteral("finicio_sujeto"), QStringLiteral("ffin_sujeto")},
                     {{QStringLiteral("Ana"), inicio, fin}});
}

// Before any employee is read, both dates hold fecha_cero() and the end flag is off.
TEST_F(LeeFechasSujeto, SinEmpleadoCargadoElRegistroTieneLaFechaCero)
{
    EXPECT_EQ(fechas_sujeto().fecha_inicio_sujeto, fecha_cero());
    EXPECT_FALSE(fechas_sujeto().tiene_fecha_fin);
    EXPECT_EQ(fechas_sujeto().fecha_fin_sujeto, fecha_cero());
}

TEST_F(LeeFechasSujeto, SinFechaFinConservaLaFechaFinAnterior)
{
    lee_fechas_sujeto(fila_sujeto(QStringLiteral("2009-03-16"), QStringLiteral("2010-06-30")));
    EXPECT_EQ(fechas_sujeto().fecha_inicio_sujeto, d(16, 3, 2009));
    EXPECT_TRUE(fechas_sujeto().tiene_fecha_fin);
    EXPECT_EQ(fechas_sujeto().fecha_fin_sujeto, d(30, 6, 2010));

    // A null end date turns tiene_fecha_fin off but leaves fecha_fin_sujeto at the previous
    // employee's 30/6/2010, so a reader must check the flag before trusting the end date.
    lee_fechas_sujeto(fila_sujeto(QStringLiteral("2010-02-01"), QVariant()));
    EXPECT_EQ(fechas_sujeto().fecha_inicio_sujeto, d(1, 2, 2010));
    EXPECT_FALSE(fechas_sujeto().tiene_fecha_fin);
    EXPECT_EQ(fechas_sujeto().fecha_fin_sujeto, d(30, 6, 2010));
}

TEST_F(LeeFechasSujeto, UnaFilaSinFechaDeInicioNoTocaElRegistro)
{
    lee_fechas_sujeto(fila_sujeto(QStringLiteral("2009-03-16"), QStringLiteral("2010-06-30")));
    // The missing start date is caught before anything is written, so the start date and end flag
    // of the first read survive the throw.
    EXPECT_THROW(lee_fechas_sujeto(fila_sujeto(QVariant(), QVariant())), ErrorBD);
    EXPECT_EQ(fechas_sujeto().fecha_inicio_sujeto, d(16, 3, 2009));
    EXPECT_TRUE(fechas_sujeto().tiene_fecha_fin);
}

// With a database folder, a working period 2010 and agent 124.
class ConArchivos : public ::testing::Test {
protected:
    // Every test built on ConArchivos starts inside an annual period 2010 for agent kAgente.
    ConArchivos() { entorno.periodo_anual(2010, kAgente); }

    // Adds one former-employer row to the year file for employee sujeto under agente, always with
    // net income 5000. Passing QVariant() as retencion stores that column as null.
    void expatrono(const QString& sujeto, const QString& agente, const QString& nit, const QVariant& retencion, const QString& desde,
                   const QString& hasta)
    {
        entorno.inserta(kAnio, filas::expatrono(agente, sujeto, nit)
                                   .con({{"rentaneta", 5000}, {"retencion", retencion}, {"fechadesde", desde}, {"fechahasta", hasta}}));
    }

    // Builds a model with total income " 116000" and the markers "antes42", "antes44" and
    // "antes45" in boxes 42, 44 and 45, so a check can tell whether calcula_proyectada wrote them.
    // Box 43 starts at "0".
    static ModeloProyectada modelo(const QString& nit)
    {
        auto m = con_casillas<ModeloProyectada>({.nit = nit, .total_renta = " 116000", .impuesto = "antes42"});
        m.Casilla43 = QStringLiteral("0");
        m.Casilla44 = QStringLiteral("antes44");
        m.Casilla45 = QStringLiteral("antes45");
        return m;
    }

    EntornoPrueba entorno;
};

using LeeSujetoProyectada = ConArchivos;

TEST_F(LeeSujetoProyectada, GuardaLasFechasDelEmpleadoDelAgente)
{
    entorno.agrega_sujeto(QStringLiteral("6K"), kAgente, QStringLiteral("Ana"), QStringLiteral("2010-03-16"), QStringLiteral("2011-06-30"));
    entorno.agrega_sujeto(QStringLiteral("19"), QStringLiteral("35"), QStringLiteral("Luis"), QStringLiteral("2008-01-01"));

    QString nombre;
    // The typed " 6k " finds "6K": surrounding blanks and letter case are ignored when the NIT is
    // matched.
    ASSERT_TRUE(lee_sujeto_proyectada(QStringLiteral(" 6k "), &nombre));
    EXPECT_EQ(nombre, QStringLiteral("Ana"));
    EXPECT_EQ(fechas_sujeto().fecha_inicio_sujeto, d(16, 3, 2010));
    EXPECT_TRUE(fechas_sujeto().tiene_fecha_fin);
    EXPECT_EQ(fechas_sujeto().fecha_fin_sujeto, d(30, 6, 2011));

    // Another agent's employee is not this agent's: nothing is written.
    EXPECT_FALSE(lee_sujeto_proyectada(QStringLiteral("19"), &nombre));
    // A miss writes neither the name nor the date record, so both still show Ana.
    EXPECT_EQ(nombre, QStringLiteral("Ana"));
    EXPECT_EQ(fechas_sujeto().fecha_inicio_sujeto, d(16, 3, 2010));
}

TEST_F(LeeSujetoProyectada, SinFechaDeInicioEsUnErrorQueLlegaAlQueLlama)
{
    // Inserted with raw SQL so the row has a name but a null finicio_sujeto.
    entorno.sql_principal(QStringLiteral("INSERT INTO sujeto_retencion (nit_sujeto, nit_agente, nombre_sujeto) VALUES ('6K', ?, 'Ana')"), {kAgente});
    // The ErrorBD from the date read reaches the caller instead of becoming a false result, and
    // the record keeps fecha_cero().
    EXPECT_THROW(lee_sujeto_proyectada(QStringLiteral("6K")), ErrorBD);
    EXPECT_EQ(fechas_sujeto().fecha_inicio_sujeto, fecha_cero());
}

using LeeEntradasAnualizacion = ConArchivos;

TEST_F(LeeEntradasAnualizacion, FilasDeExpatronoEnElOrdenDelArchivoYFechasDelCatalogo)
{
    entorno.agrega_sujeto(QStringLiteral("6K"), kAgente, QStringLiteral("Ana"), QStringLiteral("2010-07-15"));
    expatrono(QStringLiteral("6K"), kAgente, QStringLiteral("35"), 100.5, QStringLiteral("2010-01-01"), QStringLiteral("2010-03-31"));
    expatrono(QStringLiteral("6K"), kAgente, QStringLiteral("19"), QVariant(), QStringLiteral("2010-04-01"), QStringLiteral("2010-07-14"));
    expatrono(QStringLiteral("6K"), QStringLiteral("35"), QStringLiteral("27"), 999, QStringLiteral("2010-01-01"), QStringLiteral("2010-07-14"));
    // The record is set to an unrelated date just before the read. The check on e.fechas then
    // shows that e.fechas is a copy of the record as it stands, not a fresh read from the
    // catalogue.
    fechas_sujeto().fecha_inicio_sujeto = d(2, 2, 2009);  // whatever a window loaded last

    const EntradasAnualizacion e = lee_entradas_anualizacion(QStringLiteral("6K"));
    EXPECT_EQ(e.inicio_periodo, d(1, 1, 2010));
    EXPECT_EQ(e.fin_periodo, d(31, 12, 2010));
    EXPECT_EQ(e.fechas.fecha_inicio_sujeto, d(2, 2, 2009));
    EXPECT_TRUE(e.tiene_expatronos);
    ASSERT_EQ(e.expatronos.size(), 2u);  // the other agent's row is not this employee's here
    EXPECT_EQ(e.expatronos[0].desde, d(1, 1, 2010));
    EXPECT_EQ(e.expatronos[0].hasta, d(31, 3, 2010));
    EXPECT_EQ(e.expatronos[0].retencion, 100.5);
    EXPECT_EQ(e.expatronos[1].desde, d(1, 4, 2010));
    EXPECT_EQ(e.expatronos[1].retencion, 0);  // a withholding never stored counts nothing
    // Catalogue dates are read apart from e.fechas: the start here is the catalogue's 15/7/2010,
    // although the record holds 2/2/2009.
    EXPECT_EQ(e.inicio_catalogo, d(15, 7, 2010));
    EXPECT_EQ(e.fin_catalogo, d(1, 1, 1900));  // no end date
}

// With no former-employer rows the catalogue is never consulted. An employee missing from it
// therefore raises nothing, and inicio_catalogo stays an invalid QDate.
TEST_F(LeeEntradasAnualizacion, SinExpatronosNoLeeElCatalogo)
{
    const EntradasAnualizacion e = lee_entradas_anualizacion(QStringLiteral("6K"));  // not even in the catalogue
    EXPECT_FALSE(e.tiene_expatronos);
    EXPECT_TRUE(e.expatronos.empty());
    EXPECT_FALSE(e.inicio_catalogo.isValid());
}

// Once former-employer rows exist the catalogue is read, and a missing employee becomes an ErrorBD
// rather than empty dates.
TEST_F(LeeEntradasAnualizacion, ExpatronosDeUnEmpleadoQueNoEstaEnElCatalogo)
{
    expatrono(QStringLiteral("6K"), kAgente, QStringLiteral("35"), 0, QStringLiteral("2010-01-01"), QStringLiteral("2010-03-31"));
    EXPECT_THROW(lee_entradas_anualizacion(QStringLiteral("6K")), ErrorBD);
}

TEST_F(LeeEntradasAnualizacion, SinPeriodoAnualNoLeeNada)
{
    // Without periodo_actual nothing is read: the period dates stay invalid and no rows come back.
    entorno.contexto.estado.periodo_actual.clear();
    const EntradasAnualizacion e = lee_entradas_anualizacion(QStringLiteral("6K"));
    EXPECT_FALSE(e.inicio_periodo.isValid());
    EXPECT_FALSE(e.tiene_expatronos);
}

using CalculaProyectadaConArchivos = ConArchivos;

TEST_F(CalculaProyectadaConArchivos, LosContadoresDeExpatronoNoPasanDeUnEmpleadoAOtro)
{
    entorno.agrega_sujeto(QStringLiteral("6K"), kAgente, QStringLiteral("Ana"), QStringLiteral("2010-07-15"));
    entorno.agrega_sujeto(QStringLiteral("19"), kAgente, QStringLiteral("Luis"), QStringLiteral("2010-07-01"));
    expatrono(QStringLiteral("6K"), kAgente, QStringLiteral("35"), 0, QStringLiteral("2010-01-01"), QStringLiteral("2010-07-14"));

    // Boxes 40, 42, 44 and 45 of the projection computed for the employee just read.
    const auto calculada = [this](const QString& nit) {
        ModeloProyectada m = modelo(nit);
        // Each computation must end as Completo; the NIT is streamed into the failure message to
        // tell the two employees apart.
        EXPECT_EQ(calcula_proyectada(m), ResultadoCalculo::Completo) << nit.toStdString();
        return QStringList{m.Casilla40, m.Casilla42, m.Casilla44, m.Casilla45};
    };

    // Former employers up to the day before: taxed as a whole year, spread over August to December.
    ASSERT_TRUE(lee_sujeto_proyectada(QStringLiteral("6K")));
    // Box 40 is 116000 less the 36000 personal deduction, which is 80000. Box 45 is box 44 spread
    // over the five months from August to December: 5790 / 5 = 1158.
    EXPECT_EQ(calculada(QStringLiteral("6K")), (QStringList{" 80000", " 12750", " 5790", "1158"}));

    // Then an employee of his own: six months, nothing carried over.
    ASSERT_TRUE(lee_sujeto_proyectada(QStringLiteral("19")));
    // mid(1) drops box 40. For an employee who started on 1 July, box 45 is box 44 over six
    // months, 7415 / 6 = 1235.8333, so nothing of Ana's former employer carried over.
    EXPECT_EQ(calculada(QStringLiteral("19")).mid(1), (QStringList{" 14375", " 7415", "1235.83333333333"}));
    // Neither computation showed a message box.
    EXPECT_TRUE(entorno.mensajes.cajas().isEmpty());
}

TEST_F(CalculaProyectadaConArchivos, SinPeriodoAnualAvisaYNoCalcula)
{
    entorno.contexto.estado.periodo_actual.clear();
    ModeloProyectada m = modelo(QStringLiteral("6K"));
    // With no period the computation is refused: exactly one box shows the FechaInvalida message,
    // and the tax boxes keep their markers.
    EXPECT_EQ(calcula_proyectada(m), ResultadoCalculo::Rechazado);
    EXPECT_EQ(m.Casilla42, QStringLiteral("antes42"));
    EXPECT_EQ(m.Casilla45, QStringLiteral("antes45"));
    ASSERT_EQ(entorno.mensajes.cajas().size(), 1);
    EXPECT_EQ(entorno.mensajes.cajas().first().texto, mensaje_rechazo(MotivoRechazo::FechaInvalida));
    EXPECT_EQ(entorno.mensajes.cajas().first().titulo, QStringLiteral("Corvalin"));
}

TEST_F(CalculaProyectadaConArchivos, UnErrorDeLosArchivosDejaLasCasillasDelImpuesto)
{
    expatrono(QStringLiteral("6K"), kAgente, QStringLiteral("35"), 0, QStringLiteral("2010-01-01"), QStringLiteral("2010-03-31"));
    ModeloProyectada m = modelo(QStringLiteral("6K"));
    // The employee has former-employer rows but no catalogue entry, so the read throws ErrorBD out
    // of calcula_proyectada and boxes 42, 44 and 45 keep their markers.
    EXPECT_THROW(calcula_proyectada(m), ErrorBD);
    EXPECT_EQ(m.Casilla42, QStringLiteral("antes42"));
    EXPECT_EQ(m.Casilla44, QStringLiteral("antes44"));
    EXPECT_EQ(m.Casilla45, QStringLiteral("antes45"));
}

TEST_F(CalculaProyectadaConArchivos, SinEmpleadoNoAbreLosArchivos)
{
    // A period whose year file does not exist: nothing of the tax is read, so nothing fails.
    entorno.contexto.estado.periodo_actual = QStringLiteral("Del 01/01/2099 al 31/12/2099");
    ModeloProyectada m = modelo(QString());
    // With no NIT the result is SinImpuesto. Box 40 is still computed (116000 - 36000 = 80000),
    // while box 42 is left as it was.
    EXPECT_EQ(calcula_proyectada(m), ResultadoCalculo::SinImpuesto);
    EXPECT_EQ(m.Casilla40, QStringLiteral(" 80000"));
    EXPECT_EQ(m.Casilla42, QStringLiteral("antes42"));
}

} // namespace
