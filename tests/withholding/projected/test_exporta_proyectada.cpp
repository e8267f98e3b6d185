/*
 * Checks how copia_proyectadas copies one agent's projections from year file kOrigen into the year
 * file of a later annual period. Each copied projection gets the destination's period code, twelve
 * retenciones rows of its monthly withholding, and its "P" otro_patrono_proye rows. Other agents'
 * projections and rows with any other status are not copied. With replacement on, the
 * destination's projections of the agent, its plan rows and its "P" rows are removed first, while
 * actualizada, definitiva and other agents' rows stay. Triggers that abort one delete or insert
 * show that a failure at any step leaves the destination exactly as it was.
 */
#include "bd/CreaBaseDatos.h"
#include "shell/Busquedas.h"
#include "shell/Periodos.h"
#include "tests/support/EntornoPrueba.h"
#include "withholding/projected/CExportaProyectada.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Year-file suffixes of the source and destination years, and the agent whose projections are
// exported.
const QString kOrigen = QStringLiteral("10");
const QString kDestino = QStringLiteral("11");
const QString kAgente = QStringLiteral("124");

class ExportaProyectada : public ::testing::Test {
protected:
    // The working annual period is 2010 for kAgente, and destino is the text of the 2011 period.
    ExportaProyectada()
    {
        entorno.periodo_anual(2010, kAgente);
        destino = texto_periodo_anual(2011);
    }

    // A projection in a year file: deductions 33 and 34 given, monthly withholding 500.
    void proyectada(const QString& yy, const QString& nit, const QString& agente, const QVariant& d34 = 0.0,
                    const QVariant& formulario = QVariant())
    {
        entorno.inserta(yy, filas::proyectada(nit, agente)
                                .con({{"periodo", 5}, {"renta_neta", 100000}, {"total_renta_neta", 100000}, {"deduccion_personal", 36000},
                                      {"deduccion_cuotas", 1500}, {"primas_seguros", d34}, {"cuotas_pensiones", -3},
                                      {"total_deducciones", 37500}, {"renta_imponible", 62500}, {"impuesto_anual_pagar", 9375},
                                      {"credito_estimado_iva", 6000}, {"impuesto_anual_retencion", 3375}, {"retencion_mensaul", 500},
                                      {"NoFormulario", formulario}}));
    }
    // Rows default to status "P", the only status the copy brings over.
    void fila_p(const QString& yy, const QString& nit, const QString& agente, const QString& otro, double renta,
                const QString& status = QStringLiteral("P"))
    {
        entorno.inserta(yy, filas::otro_patrono_proye(nit, agente, status).con({{"periodo", 5}, {"nit_otro_patrono", otro}, {"renta_neta", renta}}));
    }
    // Creates a trigger named falla in the destination year file that aborts the given statement
    // on the table whenever the condition holds. Condition "1" makes every row fail.
    void falla_en(const char* evento, const char* tabla, const char* condicion = "1")
    {
        entorno.sql_anio(kDestino, QStringLiteral("CREATE TRIGGER falla BEFORE %1 ON %2 WHEN %3 BEGIN SELECT RAISE(ABORT, 'x'); END")
                                       .arg(QLatin1String(evento), QLatin1String(tabla), QLatin1String(condicion)));
    }

    // Two projections of the agent (one with three "P" rows and a null deduction, the other with
    // a form number and an employee who started mid-year), one of another agent; an update.
    void origen()
    {
        proyectada(kOrigen, QStringLiteral("19"), kAgente, QVariant());
        for (const char* o : {"5-5", "6-6", "7-7"})
            fila_p(kOrigen, QStringLiteral("19"), kAgente, QString::fromLatin1(o), 1000);
        fila_p(kOrigen, QStringLiteral("19"), kAgente, QStringLiteral("8-8"), 9, QStringLiteral("A"));
        entorno.agrega_sujeto(QStringLiteral("35"), kAgente, QStringLiteral("B"), QStringLiteral("2010-07-15"));
        proyectada(kOrigen, QStringLiteral("35"), kAgente, 200.0, 77.0);
        proyectada(kOrigen, QStringLiteral("35"), QStringLiteral("6K"));
    }

    EntornoPrueba entorno;
    QString destino;
};

TEST_F(ExportaProyectada, CopiaCadaProyectadaConDoceMesesYSusFilasP)
{
    origen();
    // Snapshots the source so the test can show the copy does not alter it.
    const std::string antes = entorno.foto_declaraciones(kOrigen);
    EXPECT_EQ(copia_proyectadas(kDestino, destino, false), ResultadoExporta::Copiado);
    EXPECT_EQ(entorno.foto_declaraciones(kOrigen), antes);

    // The destination period's code, which every copied row must carry.
    const qint16 codigo = busca_codigo_periodo(destino);
    Recordset p = entorno.consulta_anio(
        kDestino, QStringLiteral("SELECT nit_sujeto, nit_agente, periodo, primas_seguros, cuotas_pensiones, NoFormulario, retencion_mensaul "
                                 "FROM proyectada ORDER BY rowid"));
    ASSERT_EQ(p.cuenta(), 2);
    for (; !p.eof(); p.siguiente()) {
        EXPECT_EQ(p.campo("nit_agente").toString(), kAgente);
        EXPECT_EQ(p.campo("periodo").toInt(), codigo);
        EXPECT_FALSE(p.campo("primas_seguros").isNull());  // a null deduction arrives as 0
        EXPECT_DOUBLE_EQ(p.campo("cuotas_pensiones").toDouble(), 0);  // so does a negative one
        EXPECT_TRUE(p.campo("NoFormulario").isNull());
        EXPECT_DOUBLE_EQ(p.campo("retencion_mensaul").toDouble(), 500);
    }
    // Rows come back in insertion order, so the second row is subject 35's, whose deduction was
    // 200.
    p.primero();
    p.siguiente();
    EXPECT_DOUBLE_EQ(p.campo("primas_seguros").toDouble(), 200);
    // Subject 35 started on 15 July, yet it still gets all twelve months at 500, numbered 1 to 12.
    for (const char* nit : {"19", "35"}) {
        Recordset r = entorno.consulta_anio(
            kDestino, QStringLiteral("SELECT mes, retencion_mensual FROM retenciones WHERE nit_retenido = ? ORDER BY rowid"),
            {QString::fromLatin1(nit)});
        ASSERT_EQ(r.cuenta(), 12) << nit;
        for (int m = 0; m < 12; ++m, r.siguiente()) {
            EXPECT_EQ(r.campo("mes").toInt(), m + 1);
            EXPECT_DOUBLE_EQ(r.campo("retencion_mensual").toDouble(), 500);
        }
    }
    Recordset o = entorno.consulta_anio(
        kDestino, QStringLiteral("SELECT nit_sujeto, periodo, nit_otro_patrono, renta_neta, status FROM otro_patrono_proye ORDER BY rowid"));
    // Only the three "P" rows arrive; subject 19's "A" row is left out.
    ASSERT_EQ(o.cuenta(), 3);
    o.siguiente();
    o.siguiente();  // the third row
    EXPECT_EQ(o.campo("nit_otro_patrono").toString(), QStringLiteral("7-7"));
    EXPECT_EQ(o.campo("periodo").toInt(), codigo);
    EXPECT_EQ(o.campo("status").toString(), QStringLiteral("P"));
}

TEST_F(ExportaProyectada, ReemplazarDejaSoloLasDelOrigenYConservaActualizadasYDefinitivas)
{
    origen();
    proyectada(kDestino, QStringLiteral("43"), kAgente);
    entorno.inserta(kDestino, filas::retencion_mes(kAgente, QStringLiteral("43"), 1, 5));
    entorno.inserta(kDestino, filas::retencion_mes(kAgente, QStringLiteral("51"), 1, 5));  // no projection
    fila_p(kDestino, QStringLiteral("43"), kAgente, QStringLiteral("9-9"), 1);
    fila_p(kDestino, QStringLiteral("43"), kAgente, QStringLiteral("9-9"), 1, QStringLiteral("D"));
    entorno.inserta(kDestino, filas::actualizada(QStringLiteral("43"), kAgente));
    entorno.inserta(kDestino, filas::definitiva(QStringLiteral("43"), kAgente));
    proyectada(kDestino, QStringLiteral("43"), QStringLiteral("6K"));  // another agent's stays

    // Must report the agent's projection already in the destination before the replacing copy
    // runs.
    EXPECT_TRUE(existen_proyectadas_destino(kDestino));
    EXPECT_EQ(copia_proyectadas(kDestino, destino, true), ResultadoExporta::Copiado);
    QStringList hay;
    hay = entorno.lista_anio(kDestino, QStringLiteral("SELECT nit_sujeto || '/' || nit_agente AS fila FROM proyectada ORDER BY fila"));
    EXPECT_EQ(hay, (QStringList{"19/124", "35/124", "43/6K"}));
    // 12 + 12 for subjects 19 and 35. All the agent's earlier plan rows are gone, including
    // subject 51's, which had no projection.
    EXPECT_EQ(entorno.cuenta_anio(kDestino, QStringLiteral("retenciones")), 24);
    EXPECT_EQ(entorno.cuenta_anio(kDestino, QStringLiteral("otro_patrono_proye")), 4);  // the "D" row and three new "P" rows
    EXPECT_EQ(entorno.cuenta_anio(kDestino, QStringLiteral("actualizada")), 1);
    EXPECT_EQ(entorno.cuenta_anio(kDestino, QStringLiteral("definitiva")), 1);
}

TEST_F(ExportaProyectada, SinProyectadasEnElOrigenNoTocaElDestino)
{
    // The source holds only another agent's projection, so there is nothing of kAgente's to copy.
    proyectada(kOrigen, QStringLiteral("19"), QStringLiteral("6K"));
    proyectada(kDestino, QStringLiteral("43"), kAgente);
    const std::string antes = entorno.foto_declaraciones(kDestino);
    EXPECT_FALSE(hay_proyectadas_origen());
    EXPECT_EQ(copia_proyectadas(kDestino, destino, true), ResultadoExporta::SinOrigen);
    EXPECT_EQ(entorno.foto_declaraciones(kDestino), antes);
}

// One step at which the destination is made to fail, and the ResultadoExporta that step must
// yield.
struct CasoFalla {
    const char* nombre;
    const char* evento;
    const char* tabla;
    const char* condicion;
    ResultadoExporta resultado;
};

class FallaEnElDestino : public ExportaProyectada, public ::testing::WithParamInterface<CasoFalla> {};

TEST_P(FallaEnElDestino, ElDestinoQuedaComoEstaba)
{
    const CasoFalla& c = GetParam();
    origen();
    proyectada(kDestino, QStringLiteral("43"), kAgente);
    entorno.inserta(kDestino, filas::retencion_mes(kAgente, QStringLiteral("43"), 1, 5));
    fila_p(kDestino, QStringLiteral("43"), kAgente, QStringLiteral("9-9"), 1);
    // The snapshot before the trigger exists is compared with the snapshot after the failed copy.
    const std::string antes = entorno.foto_declaraciones(kDestino);
    falla_en(c.evento, c.tabla, c.condicion);
    EXPECT_EQ(copia_proyectadas(kDestino, destino, true), c.resultado);
    EXPECT_EQ(entorno.foto_declaraciones(kDestino), antes);
}

// Failed deletes give FallaBorrado and failed inserts give FallaCopia. The insert triggers hit
// late rows (the second projection, its twelfth month, the third "P" row), so earlier writes must
// be undone too.
INSTANTIATE_TEST_SUITE_P(
    Pasos, FallaEnElDestino,
    ::testing::Values(CasoFalla{"BorrarProyectadas", "DELETE", "proyectada", "1", ResultadoExporta::FallaBorrado},
                      CasoFalla{"BorrarPlan", "DELETE", "retenciones", "1", ResultadoExporta::FallaBorrado},
                      CasoFalla{"BorrarFilasP", "DELETE", "otro_patrono_proye", "1", ResultadoExporta::FallaBorrado},
                      CasoFalla{"SegundaProyectada", "INSERT", "proyectada", "NEW.nit_sujeto = '35'", ResultadoExporta::FallaCopia},
                      CasoFalla{"UltimoMes", "INSERT", "retenciones", "NEW.nit_retenido = '35' AND NEW.mes = 12",
                                ResultadoExporta::FallaCopia},
                      CasoFalla{"TerceraFilaP", "INSERT", "otro_patrono_proye", "NEW.nit_otro_patrono = '7-7'",
                                ResultadoExporta::FallaCopia}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(ExportaProyectada, LosDestinosSonLosPeriodosPosterioresDeOtroAnio)
{
    // Periods after the working 2010 one, from 2011 to 2035 inclusive, 25 in all.
    const QStringList p = periodos_destino();
    ASSERT_FALSE(p.isEmpty());
    EXPECT_EQ(p.first(), texto_periodo_anual(2011));
    EXPECT_EQ(p.last(), texto_periodo_anual(2035));
    EXPECT_EQ(p.size(), 25);
    EXPECT_EQ(yy_de_periodo(texto_periodo_anual(2011)), kDestino);
    // Text that is not a period's gives an empty suffix.
    EXPECT_EQ(yy_de_periodo(QStringLiteral("sin fecha")), QString());
    // A later period whose year file is the working one is not offered.
    entorno.sql_principal(QStringLiteral("INSERT INTO periodo_anual (codigo_periodo, periodo) VALUES (99, 'Del 01/07/2010 al 31/12/2010')"));
    EXPECT_FALSE(periodos_destino().contains(QStringLiteral("Del 01/07/2010 al 31/12/2010")));
    EXPECT_EQ(periodos_destino().size(), 25);
    entorno.sql_principal(QStringLiteral("DELETE FROM periodo_anual WHERE codigo_periodo = 99"));
    // With 2035 as the working period, no later period remains to offer.
    entorno.periodo_anual(2035, kAgente);
    EXPECT_TRUE(periodos_destino().isEmpty());
}

} // namespace
