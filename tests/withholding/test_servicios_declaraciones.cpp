/*
 * Tests the services that look up, delete and date-check an employee's update and final
 * declarations, in a test environment with a 2010 working period for agent 124. The fixture's
 * helpers write rows straight into the year's file and read the other-employer rows back as agent
 * plus status. Each test can then see which rows a service left. Lookups and deletions act only on
 * the current agent's rows and match the NIT in either case. Lookup failures reach the caller as
 * ErrorBD; deletion failures come back as a return value, with the message held until
 * muestra_falla_debida.
 */
#include "platform/ErrorBD.h"
#include "shell/Avisos.h"
#include "tests/support/EntornoPrueba.h"
#include "withholding/final/CDefinitiva.h"
#include "withholding/updated/CActualizada.h"
#include <functional>
#include <gtest/gtest.h>

namespace {

// The key of the year's file that every helper reads and writes.
const QString kAnio = QStringLiteral("10");

class ServiciosDeclaraciones : public ::testing::Test {
protected:
    ServiciosDeclaraciones() { entorno.periodo_anual(2010, QStringLiteral("124")); }

    void actualizada(const QString& sujeto, const QString& agente)
    {
        entorno.sql_anio(kAnio, QStringLiteral("INSERT INTO actualizada (nit_sujeto, nit_agente, periodo) VALUES (?, ?, 5)"), {sujeto, agente});
    }
    void definitiva(const QString& sujeto, const QString& agente, const QVariant& status = QVariant())
    {
        entorno.sql_anio(kAnio, QStringLiteral("INSERT INTO definitiva (nit_sujeto, nit_agente, periodo, status) VALUES (?, ?, 5, ?)"),
                         {sujeto, agente, status});
    }
    // Each row gets other employer 35 with an income of 100 and differs only in status, so a test
    // sees which statuses a deletion keeps.
    void otro_patrono(const QString& sujeto, const QString& agente, const QString& status)
    {
        entorno.sql_anio(kAnio, QStringLiteral("INSERT INTO otro_patrono_proye (nit_sujeto, nit_agente, periodo, "
                                               "nit_otro_patrono, renta_neta, status) "
                                               "VALUES (?, ?, 5, '35', 100, ?)"), {sujeto, agente, status});
    }
    QStringList estados_otros(const QString& sujeto)
    {
        QStringList r;
        // Joins agent and status, as in 124P, and orders by rowid so the list follows the order of
        // insertion.
        Recordset rs = entorno.consulta_anio(kAnio, QStringLiteral("SELECT nit_agente || status AS valor FROM otro_patrono_proye WHERE nit_sujeto = ? ORDER BY rowid"), {sujeto});
        for (; !rs.eof(); rs.siguiente())
            r << rs.campo(QStringLiteral("valor")).toString();
        return r;
    }
    EntornoPrueba entorno;
};

TEST_F(ServiciosDeclaraciones, ExistenciaPorEmpleadoYAgente)
{
    // Before any insert both lookups are false. After the inserts the update matches in either
    // case of the NIT, but the final row belongs to agent 19: it is found only once the current
    // agent is 19, and from then on agent 124's update is no longer seen.
    EXPECT_FALSE(existe_actualizada(QStringLiteral("6K")));
    EXPECT_FALSE(existe_definitiva(QStringLiteral("6K")));
    actualizada(QStringLiteral("6K"), QStringLiteral("124"));
    definitiva(QStringLiteral("6K"), QStringLiteral("19"));
    EXPECT_TRUE(existe_actualizada(QStringLiteral("6K")));
    EXPECT_TRUE(existe_actualizada(QStringLiteral("6k")));
    EXPECT_FALSE(existe_definitiva(QStringLiteral("6K")));  // another agent's
    entorno.contexto.estado.nit_agente_actual = QStringLiteral("19");
    EXPECT_TRUE(existe_definitiva(QStringLiteral("6K")));
    EXPECT_FALSE(existe_actualizada(QStringLiteral("6K")));
}

TEST_F(ServiciosDeclaraciones, ExistenciaSinArchivoDelAnioLlegaAlQueLlama)
{
    entorno.contexto.estado.periodo_actual = QStringLiteral("Del 01/01/2099 al 31/12/2099");
    // When the period's year has no file, the lookup throws ErrorBD instead of answering false.
    EXPECT_THROW(existe_actualizada(QStringLiteral("6K")), ErrorBD);
    EXPECT_THROW(existe_definitiva(QStringLiteral("6K")), ErrorBD);
}

TEST_F(ServiciosDeclaraciones, EliminaActualizadaConSusOtrosPatronosAYLaDefinitiva)
{
    actualizada(QStringLiteral("6K"), QStringLiteral("124"));
    actualizada(QStringLiteral("6K"), QStringLiteral("19"));
    definitiva(QStringLiteral("6K"), QStringLiteral("124"));
    definitiva(QStringLiteral("6K"), QStringLiteral("19"));
    for (const QString& s : {QStringLiteral("P"), QStringLiteral("A"), QStringLiteral("D")})
        otro_patrono(QStringLiteral("6K"), QStringLiteral("124"), s);
    otro_patrono(QStringLiteral("6K"), QStringLiteral("19"), QStringLiteral("A"));
    // Deletes the current agent's update and final rows together with its other-employer rows of
    // status A and D. The P row and agent 19's rows stay, as the list 124P, 19A and the counts of
    // 1 show, and no box is shown.
    EXPECT_EQ(elimina_actualizada_y_definitiva(QStringLiteral("6K")), FallaEliminacion::Ninguna);
    EXPECT_FALSE(existe_actualizada(QStringLiteral("6K")));
    EXPECT_EQ(estados_otros(QStringLiteral("6K")), (QStringList{"124P", "19A"}));
    EXPECT_EQ(entorno.cuenta_anio(kAnio, QStringLiteral("actualizada")), 1);
    EXPECT_EQ(entorno.cuenta_anio(kAnio, QStringLiteral("definitiva")), 1);  // another agent's
    EXPECT_TRUE(entorno.mensajes.cajas().isEmpty());
}

TEST_F(ServiciosDeclaraciones, EliminaDefinitivaAunqueTengaConstancia)
{
    definitiva(QStringLiteral("6K"), QStringLiteral("124"), QStringLiteral("G"));
    otro_patrono(QStringLiteral("6K"), QStringLiteral("124"), QStringLiteral("D"));
    otro_patrono(QStringLiteral("6K"), QStringLiteral("124"), QStringLiteral("A"));
    // The final declaration is deleted even with status G. Its D row goes while the A row stays,
    // and the call returns 1.
    EXPECT_EQ(elimina_definitiva(QStringLiteral("6K")), 1);
    EXPECT_FALSE(existe_definitiva(QStringLiteral("6K")));
    EXPECT_EQ(estados_otros(QStringLiteral("6K")), QStringList{"124A"});
}

TEST_F(ServiciosDeclaraciones, UnFalloAlEliminarDeshaceYDevuelveCero)
{
    actualizada(QStringLiteral("6K"), QStringLiteral("124"));
    definitiva(QStringLiteral("6K"), QStringLiteral("124"));
    // A file without the other-employer table: the second statement fails after the first ran.
    entorno.sql_anio(kAnio, QStringLiteral("DROP TABLE otro_patrono_proye"));
    // Each deletion leaves its box to wait for the window's own text about the failure (shown at
    // the event's end).
    int paso = 0;
    // Both deletions run against the same broken file: the final deletion returns 0 and the
    // combined one reports the update as failing.
    for (const std::function<bool()>& elimina : std::initializer_list<std::function<bool()>>{
             [] { return elimina_definitiva(QStringLiteral("6K")) == 0; },
             [] { return elimina_actualizada_y_definitiva(QStringLiteral("6K")) == FallaEliminacion::Actualizada; }}) {
        SCOPED_TRACE(++paso);
        EXPECT_TRUE(elimina());
        EXPECT_TRUE(entorno.mensajes.cajas().isEmpty());
        // Only this call shows the held failure, as one box with the missing-table text, the
        // shared title and no icon.
        muestra_falla_debida();
        ASSERT_EQ(entorno.mensajes.cajas().size(), 1);
        EXPECT_EQ(entorno.mensajes.cajas().first().texto, falta_tabla(entorno.archivo_anio(kAnio)));
        EXPECT_EQ(entorno.mensajes.cajas().first().titulo, QStringLiteral("PlurexISR"));
        EXPECT_EQ(entorno.mensajes.cajas().first().icono, Icono::Ninguno);
        entorno.mensajes.olvida();
    }
    // Both rows are still there, so each failed deletion undid the statement that had already run.
    EXPECT_TRUE(existe_actualizada(QStringLiteral("6K")));
    EXPECT_TRUE(existe_definitiva(QStringLiteral("6K")));
}

TEST_F(ServiciosDeclaraciones, SinPeriodoEliminarDevuelveCero)
{
    // With no period, the deletions return their failure values instead of throwing.
    entorno.contexto.estado.periodo_actual.clear();
    EXPECT_EQ(elimina_definitiva(QStringLiteral("6K")), 0);
    EXPECT_EQ(elimina_actualizada_y_definitiva(QStringLiteral("6K")), FallaEliminacion::Actualizada);
}

struct CasoAnio {
    QDate inicio;
    const char* fin;
    bool completo;
};

class AnioCompleto : public ::testing::TestWithParam<CasoAnio> {};

TEST_P(AnioCompleto, SegunInicioYFin)
{
    // The working period is the year 2010.
    EXPECT_EQ(es_anio_completo(GetParam().inicio, QString::fromUtf8(GetParam().fin), QDate(2010, 12, 31)), GetParam().completo)
        << GetParam().inicio.toString().toStdString() << " " << GetParam().fin;
}

// The table shows the rule. A start on 1 January 2010 is complete whatever the end. An earlier
// start is complete with no end, or with an end on or after 31 December 2010. A later start in
// 2010 needs such an end. A start in 2011, or an end that is not a date, gives false here.
INSTANTIATE_TEST_SUITE_P(Casos, AnioCompleto, ::testing::Values(
    CasoAnio{QDate(2010, 1, 1), "", true},            // starts on 1 January of the period year
    CasoAnio{QDate(2010, 1, 1), "30/06/2010", true},  // whatever the end
    CasoAnio{QDate(2010, 1, 2), "", false},
    CasoAnio{QDate(2009, 5, 3), "", true},            // earlier year, no end date
    CasoAnio{QDate(2009, 5, 3), "30/06/2010", false},
    CasoAnio{QDate(2009, 5, 3), "31/12/2010", true},  // leaves on the period's last day
    CasoAnio{QDate(2010, 3, 1), "31/12/2010", true},
    CasoAnio{QDate(2010, 3, 1), "15/01/2011", true},  // a later end counts as the period's last day
    CasoAnio{QDate(2009, 5, 3), "15/01/2011", true},
    CasoAnio{QDate(2010, 3, 1), "no es fecha", false},
    CasoAnio{QDate(2011, 1, 1), "", false},
    CasoAnio{QDate(2009, 1, 1), "", true}));

TEST_F(ServiciosDeclaraciones, MesDeBajaEnElAnioDelPeriodo)
{
    entorno.agrega_sujeto(QStringLiteral("1"), QStringLiteral("124"), QStringLiteral("Baja en mayo"), QStringLiteral("2009-01-01"), QStringLiteral("2010-05-20"));
    entorno.agrega_sujeto(QStringLiteral("2"), QStringLiteral("124"), QStringLiteral("Baja antes"), QStringLiteral("2008-01-01"), QStringLiteral("2009-12-31"));
    entorno.agrega_sujeto(QStringLiteral("3"), QStringLiteral("124"), QStringLiteral("Activo"), QStringLiteral("2008-01-01"));
    entorno.agrega_sujeto(QStringLiteral("4"), QStringLiteral("19"), QStringLiteral("Otro agente"), QStringLiteral("2008-01-01"), QStringLiteral("2010-03-01"));
    // Employee 1 left in May 2010, which gives 5. Employee 2 left before the period, 3 is still
    // working, 4 belongs to agent 19 and 99 is unknown, and all of these give 0.
    EXPECT_EQ(mes_baja_sujeto(QStringLiteral("1")), 5);
    EXPECT_EQ(mes_baja_sujeto(QStringLiteral("2")), 0);
    EXPECT_EQ(mes_baja_sujeto(QStringLiteral("3")), 0);
    EXPECT_EQ(mes_baja_sujeto(QStringLiteral("4")), 0);  // another agent's employee
    EXPECT_EQ(mes_baja_sujeto(QStringLiteral("99")), 0);
    // An end date that cannot be read never makes a working employee.
    entorno.contexto.estado.carpeta_bd = entorno.carpeta() + QStringLiteral("/no/");
    // A folder that does not exist leaves the catalogue unreadable: the call throws ErrorBD and
    // shows no box.
    EXPECT_THROW(mes_baja_sujeto(QStringLiteral("1")), ErrorBD);
    EXPECT_TRUE(entorno.mensajes.cajas().isEmpty());
}

} // namespace
