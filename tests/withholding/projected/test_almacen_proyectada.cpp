/*
 * Tests saving, replacing, deleting and loading a projected withholding declaration against a test
 * environment's main and year databases. Each test gets a fresh fixture with the 2010 period, one
 * agent and one employee. Helpers build a computed window model, store a full projection with its
 * update, final declaration and other-employer rows, and add SQLite triggers that abort a chosen
 * statement or log every change. Tests then check return values, the messages shown, the order of
 * logged statements, and year-table snapshots, including that an injected failure leaves every
 * table as it was.
 */
#include "tests/support/CasillasDeclaracion.h"
#include "tests/support/EntornoPrueba.h"
#include "withholding/projected/AlmacenProyectada.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Key of the year store that every *_anio call of the environment reads and writes.
const QString kAnio = QStringLiteral("10");
const QString kAgente = QStringLiteral("124");
const QString kSujeto = QStringLiteral("1K");

class AlmacenProyectada : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so each one starts from this state.
    AlmacenProyectada()
    {
        entorno.periodo_anual(2010, kAgente);
        // The employee's catalogue start, 2009-05-10, is before 2010, so the fixture employee's
        // plan runs from January (the AnioAnterior case below).
        entorno.agrega_sujeto(kSujeto, kAgente, QStringLiteral("Ana"), QStringLiteral("2009-05-10"));
    }

    // A computed projection as the window shows it, with one complete other-employer row.
    static ModeloProyectada modelo(const QString& nit = kSujeto)
    {
        using M = ModeloProyectada;
        // The amounts agree with each other: 100000 + 20000 = 120000, 120000 − 37500 = 82500,
        // 13250 − 7200 = 6050 and 6050 / 12 = 504.1666…, the monthly figure meses_del_plan
        // expects. Leading spaces in some boxes check that the stored amounts are read despite
        // them (total_renta_neta comes back as 120000).
        auto m = con_casillas<M>({.nit = nit, .renta = "100000", .otro_nit = "5-5", .otro_nombre = "Otra S.A.", .otra_renta = "20000",
                                  .total_renta = " 120000", .deducciones = " 37500", .imponible = " 82500", .impuesto = " 13250"},
                                 {{&M::Casilla33, "1500"}, {&M::Casilla43, " 7200"}, {&M::Casilla44, " 6050"}, {&M::Casilla45, "504.166666666667"}});
        // Stored rows are keyed by this agent box, and the lookups below use kAgente.
        m.Casilla19 = kAgente;
        return m;
    }

    // Adds what a replacement must remove: an update, a final declaration, and rows for employer
    // 9-9 in status A and D.
    void declaraciones_guardadas()
    {
        entorno.inserta(kAnio, filas::actualizada(kSujeto, kAgente));
        entorno.inserta(kAnio, filas::definitiva(kSujeto, kAgente));
        for (const char* status : {"A", "D"})
            entorno.inserta(kAnio, fila_otro(QStringLiteral("9-9"), 10, status));
    }

    // Another employer's row of the employee in period 5.
    static Fila fila_otro(const QString& nit, double renta, const char* status)
    {
        // Period 5 is the projection's own period for 2010, so these rows belong to the stored
        // declaration.
        return filas::otro_patrono_proye(kSujeto, kAgente, QString::fromLatin1(status))
            .con({{"periodo", 5}, {"nit_otro_patrono", nit}, {"renta_neta", renta}});
    }

    // A stored projection with its plan and "P" row, plus an update and a final declaration.
    void proyectada_completa()
    {
        // ASSERT_EQ in a void helper only leaves the helper; the calling test goes on.
        ModeloProyectada m = modelo();
        ASSERT_EQ(graba_proyectada(m), ResultadoGrabacion::Guardada);
        declaraciones_guardadas();
        // Drops the save's success message so tests see only the messages of their own step.
        entorno.mensajes.olvida();
    }

    // A trigger that aborts the statement `evento` on `tabla` (optionally only for some rows).
    void falla_en(const char* evento, const char* tabla, const char* condicion = "1")
    {
        // A BEFORE trigger that raises ABORT makes SQLite reject the statement; the default
        // condition "1" fires on every row. It is always named falla, so a test can add only one.
        entorno.sql_anio(kAnio, QStringLiteral("CREATE TRIGGER falla BEFORE %1 ON %2 WHEN %3 BEGIN SELECT RAISE(ABORT, 'falla inyectada'); END")
                                    .arg(QLatin1String(evento), QLatin1String(tabla), QLatin1String(condicion)));
    }

    // Every change to the tables, in the order it happened (one line per statement and table).
    void registra_orden()
    {
        // The AUTOINCREMENT key keeps the order in which the logging triggers fired.
        entorno.sql_anio(kAnio, QStringLiteral("CREATE TABLE bitacora (n INTEGER PRIMARY KEY AUTOINCREMENT, paso TEXT)"));
        for (const char* t : {"proyectada", "otro_patrono_proye", "retenciones", "actualizada", "definitiva"})
            for (const char* ev : {"INSERT", "UPDATE", "DELETE"}) {
                // Inserted rows are reached through NEW, updated and deleted ones through OLD.
                const QString fila = QString::fromLatin1(ev) == QLatin1String("INSERT") ? QStringLiteral("NEW") : QStringLiteral("OLD");
                // Only other-employer rows record their status, so the log tells P rows from A and
                // D rows.
                const QString estado = QLatin1String(t) == QLatin1String("otro_patrono_proye")
                                           ? QStringLiteral(" || ' ' || %1.status").arg(fila)
                                           : QString();
                // Fifteen AFTER triggers, one per table and event, each adding a line such as
                // "DELETE actualizada".
                entorno.sql_anio(kAnio, QStringLiteral("CREATE TRIGGER r_%1_%2 AFTER %2 ON %1 BEGIN "
                                                       "INSERT INTO bitacora (paso) VALUES ('%2 %1'%3); END")
                                            .arg(QLatin1String(t), QLatin1String(ev), estado));
            }
    }
    // Statement order with consecutive repeats merged: the twelve plan inserts of one save show as
    // a single "INSERT retenciones". Repeats that are not adjacent stay.
    QStringList orden()
    {
        QStringList pasos;
        for (const QString& paso : entorno.lista_anio(kAnio, QStringLiteral("SELECT paso AS fila FROM bitacora ORDER BY n")))
            if (pasos.isEmpty() || pasos.last() != paso)
                pasos << paso;
        return pasos;
    }

    // Months are ordered but not deduplicated, so comparing with meses(1) also proves one row per
    // month.
    QList<int> meses_del_plan()
    {
        QList<int> meses;
        for (Recordset rs = entorno.consulta_anio(
                 kAnio, QStringLiteral("SELECT mes, retencion_mensual FROM retenciones WHERE nit_retenido = ? ORDER BY mes"), {kSujeto});
             !rs.eof(); rs.siguiente()) {
            meses << rs.campo("mes").toInt();
            // Each month withholds the same Casilla45 amount.
            EXPECT_DOUBLE_EQ(rs.campo("retencion_mensual").toDouble(), 504.166666666667);
        }
        return meses;
    }

    EntornoPrueba entorno;
};

// Months desde to 12; desde 13 gives an empty list, used for a plan with no month.
QList<int> meses(int desde)
{
    QList<int> m;
    for (int i = desde; i <= 12; ++i)
        m << i;
    return m;
}

TEST_F(AlmacenProyectada, UnaProyectadaNuevaSeGrabaConSusFilasYSuPlanEnEseOrden)
{
    registra_orden();
    ModeloProyectada m = modelo();
    // Only the NIT of the second other-employer row is filled, and the logged order shows a single
    // P insert.
    m.Casilla25 = QStringLiteral("7-7");  // row 2 filled in part: not stored
    EXPECT_EQ(graba_proyectada(m), ResultadoGrabacion::Guardada);
    EXPECT_EQ(entorno.mensajes.textos(), QStringList{"La información fue grabada con éxito"});
    EXPECT_EQ(entorno.mensajes.cajas().first().icono, Icono::Informacion);
    // The declaration row comes first, then its P row, then the plan.
    EXPECT_EQ(orden(), (QStringList{"INSERT proyectada", "INSERT otro_patrono_proye P", "INSERT retenciones"}));

    const Recordset p = entorno.consulta_anio(kAnio, QStringLiteral("SELECT periodo, total_renta_neta, deduccion_cuotas, primas_seguros, NoFormulario FROM proyectada"));
    ASSERT_EQ(p.cuenta(), 1);
    EXPECT_EQ(p.campo("periodo").toInt(), 5);  // 2010 is the fifth period, from 2006
    EXPECT_DOUBLE_EQ(p.campo("total_renta_neta").toDouble(), 120000);
    EXPECT_DOUBLE_EQ(p.campo("deduccion_cuotas").toDouble(), 1500);
    EXPECT_DOUBLE_EQ(p.campo("primas_seguros").toDouble(), 0);  // blank optional deductions are 0
    // A new projection has no form number.
    EXPECT_TRUE(p.campo("NoFormulario").isNull());
    const Recordset o = entorno.consulta_anio(kAnio, QStringLiteral("SELECT nit_otro_patrono, renta_neta, status FROM otro_patrono_proye"));
    ASSERT_EQ(o.cuenta(), 1);
    EXPECT_EQ(o.campo("nit_otro_patrono").toString(), QStringLiteral("5-5"));
    EXPECT_EQ(o.campo("status").toString(), QStringLiteral("P"));
    // The other employer's name is written to the main file's catalogue, not the year file.
    EXPECT_EQ(entorno.consulta_principal(QStringLiteral("SELECT nombre_patrono FROM otro_patrono WHERE nit_otro_patrono = '5-5'"))
                  .campo("nombre_patrono").toString(),
              QStringLiteral("Otra S.A."));
    EXPECT_EQ(meses_del_plan(), meses(1));
}

TEST_F(AlmacenProyectada, ElReemplazoQuitaPlanActualizadaYDefinitivaAntesDeReescribir)
{
    proyectada_completa();
    // A form number that the replacement must clear (checked below).
    entorno.sql_anio(kAnio, QStringLiteral("UPDATE proyectada SET NoFormulario = 77"));
    registra_orden();
    // Confirms the replacement question that an existing projection triggers.
    entorno.mensajes.responde(Respuesta::Si);
    ModeloProyectada m = modelo();
    m.Casilla23 = QStringLiteral("Otro nombre");  // the stored name of 5-5 stays
    m.Casilla45 = QStringLiteral("504.166666666667");
    // A blank optional deduction is stored as 0 (checked below).
    m.Casilla33.clear();
    EXPECT_EQ(graba_proyectada(m), ResultadoGrabacion::Actualizada);

    EXPECT_EQ(entorno.mensajes.textos(),
              (QStringList{"La declaración ya existe! Desea modificarla?\nesto eliminará su actualización y definitiva si tuviera...",
                           "La información fue actualizada con éxito"}));
    EXPECT_EQ(entorno.mensajes.cajas().first().botones, Botones::SiNo);
    // The plan goes first, then the update with its A rows, then the final declaration with its D
    // rows. The projection row is updated in place, not deleted, and its P rows and plan are
    // rewritten.
    EXPECT_EQ(orden(), (QStringList{"DELETE retenciones", "DELETE actualizada", "DELETE otro_patrono_proye A", "DELETE definitiva",
                                    "DELETE otro_patrono_proye D", "UPDATE proyectada", "DELETE otro_patrono_proye P",
                                    "INSERT otro_patrono_proye P", "INSERT retenciones"}));
    const Recordset p = entorno.consulta_anio(kAnio, QStringLiteral("SELECT NoFormulario, deduccion_cuotas FROM proyectada"));
    EXPECT_TRUE(p.campo("NoFormulario").isNull());
    EXPECT_DOUBLE_EQ(p.campo("deduccion_cuotas").toDouble(), 0);
    EXPECT_EQ(entorno.cuenta_anio(kAnio, QStringLiteral("actualizada")), 0);
    EXPECT_EQ(entorno.cuenta_anio(kAnio, QStringLiteral("definitiva")), 0);
    // Only the new P row is left; the A and D rows of 9-9 went with the update and final
    // declaration.
    EXPECT_EQ(entorno.cuenta_anio(kAnio, QStringLiteral("otro_patrono_proye")), 1);
    EXPECT_EQ(meses_del_plan(), meses(1));  // exactly one row per month
    EXPECT_EQ(entorno.consulta_principal(QStringLiteral("SELECT nombre_patrono FROM otro_patrono")).campo("nombre_patrono").toString(),
              QStringLiteral("Otra S.A."));
}

// Declining the replacement returns NoModifica, empties the employee box in the model and changes
// no table.
TEST_F(AlmacenProyectada, ContestarNoVaciaLaCasilla3YNoGrabaNada)
{
    proyectada_completa();
    const std::string antes = entorno.foto_declaraciones(kAnio);
    entorno.mensajes.responde(Respuesta::No);
    ModeloProyectada m = modelo();
    m.Casilla26 = QStringLiteral("Nueva");
    m.Casilla25 = QStringLiteral("6-6");
    m.casilla27 = QStringLiteral("10");
    EXPECT_EQ(graba_proyectada(m), ResultadoGrabacion::NoModifica);
    EXPECT_EQ(m.Casilla3, QString());
    EXPECT_EQ(entorno.foto_declaraciones(kAnio), antes);
    // Nor the new other employer in the main file's catalogue.
    EXPECT_EQ(entorno.consulta_principal(QStringLiteral("SELECT count(*) AS n FROM otro_patrono")).campo("n").toInt(), 1);
}

// One case of the first planned month, set by the employee's catalogue start.
struct CasoPlan {
    const char* nombre;
    QVariant inicio;  // null: the employee is not in the catalogue
    int primer_mes;   // 13: no month
};

// Derives from the fixture, so each case also gets the 2010 period and agent.
class PlanDeRetenciones : public AlmacenProyectada, public ::testing::WithParamInterface<CasoPlan> {};

TEST_P(PlanDeRetenciones, MesesDesdeElInicioHastaDiciembre)
{
    const CasoPlan& c = GetParam();
    // A second employee, so the fixture employee's catalogue date plays no part; with a null start
    // it is never added to the catalogue.
    const QString nit = QStringLiteral("2P");
    if (!c.inicio.isNull())
        entorno.agrega_sujeto(nit, kAgente, QStringLiteral("Beto"), c.inicio.toString());
    ModeloProyectada m = modelo(nit);
    ASSERT_EQ(graba_proyectada(m), ResultadoGrabacion::Guardada);
    QList<int> hay;
    // Ordering by rowid checks that the months were inserted in ascending order too.
    for (const QString& mes : entorno.lista_anio(kAnio, QStringLiteral("SELECT mes AS fila FROM retenciones WHERE nit_retenido = ? ORDER BY rowid"), {nit}))
        hay << mes.toInt();
    EXPECT_EQ(hay, meses(c.primer_mes));
}

// A start on the first of a month plans from that month, a later day from the next one (15 March →
// April, 2 December → none). A start in an earlier year or no catalogue entry plans from January.
INSTANTIATE_TEST_SUITE_P(
    Inicios, PlanDeRetenciones,
    ::testing::Values(CasoPlan{"UnoDeEnero", QStringLiteral("2010-01-01"), 1}, CasoPlan{"AnioAnterior", QStringLiteral("2008-11-20"), 1},
                      CasoPlan{"UnoDeMarzo", QStringLiteral("2010-03-01"), 3}, CasoPlan{"QuinceDeMarzo", QStringLiteral("2010-03-15"), 4},
                      CasoPlan{"UnoDeDiciembre", QStringLiteral("2010-12-01"), 12},
                      CasoPlan{"DosDeDiciembre", QStringLiteral("2010-12-02"), 13}, CasoPlan{"SinInicio", QVariant(), 1}),
    [](const auto& i) { return std::string(i.param.nombre); });

// A failure injected at each step leaves every table as it was.
struct CasoFalla {
    // Test name suffix.
    const char* nombre;
    // Statement the trigger aborts: INSERT, UPDATE or DELETE.
    const char* evento;
    const char* tabla;
    // SQL WHEN condition of the trigger, so a failure can hit a later row after earlier ones
    // succeeded.
    const char* condicion;
    const char* mensaje_paso;   // the step's own message, when it has one
    // Step elimina_proyectada is expected to report as failed.
    FallaEliminacion paso;
};

class FallaInyectada : public AlmacenProyectada, public ::testing::WithParamInterface<CasoFalla> {};

// One failure per statement of the replacement order. BorrarFilasP lets the A and D deletions
// through, and InsertarPlan lets months 1 to 6 in before failing at month 7, so the rollback must
// undo work already done.
const CasoFalla kFallasReemplazo[] = {
    {"BorrarPlan", "DELETE", "retenciones", "1", nullptr, FallaEliminacion::Proyectada},
    {"BorrarActualizada", "DELETE", "actualizada", "1", "No se pudo eliminar la actualizada", FallaEliminacion::Actualizada},
    {"BorrarDefinitiva", "DELETE", "definitiva", "1", "No se pudo eliminar la definitiva", FallaEliminacion::Definitiva},
    {"ActualizarProyectada", "UPDATE", "proyectada", "1", nullptr, FallaEliminacion::Proyectada},
    {"BorrarFilasP", "DELETE", "otro_patrono_proye", "OLD.status = 'P'", nullptr, FallaEliminacion::Proyectada},
    {"InsertarFilaP", "INSERT", "otro_patrono_proye", "1", nullptr, FallaEliminacion::Proyectada},
    {"InsertarPlan", "INSERT", "retenciones", "NEW.mes = 7", nullptr, FallaEliminacion::Proyectada},
};

TEST_P(FallaInyectada, UnReemplazoFallidoDejaTodoComoEstaba)
{
    const CasoFalla& c = GetParam();
    proyectada_completa();
    const std::string antes = entorno.foto_declaraciones(kAnio);
    falla_en(c.evento, c.tabla, c.condicion);
    entorno.mensajes.responde(Respuesta::Si);
    ModeloProyectada m = modelo();
    // A changed amount, so the attempted replacement differs from the stored projection.
    m.casilla21 = QStringLiteral("90000");
    EXPECT_EQ(graba_proyectada(m), ResultadoGrabacion::Fallida);
    // Identical snapshots show the whole replacement was rolled back.
    EXPECT_EQ(entorno.foto_declaraciones(kAnio), antes);
    // The failure's own words follow the window's first text about it, in its box.
    const QString falla = QStringLiteral("\n\nError:") + rechazo_al_guardar(entorno.archivo_principal(), entorno.archivo_anio(kAnio));
    QStringList esperado{"La declaración ya existe! Desea modificarla?\nesto eliminará su actualización y definitiva si tuviera..."};
    // A step with its own message carries the error detail, and the general failure message
    // follows alone; otherwise the detail goes on the general message.
    if (c.mensaje_paso)
        esperado << QString::fromUtf8(c.mensaje_paso) + falla << QStringLiteral("Ocurrio algún error al actualizar la información");
    else
        esperado << QStringLiteral("Ocurrio algún error al actualizar la información") + falla;
    EXPECT_EQ(entorno.mensajes.textos(), esperado);
    // The last box shown is critical.
    EXPECT_EQ(entorno.mensajes.cajas().last().icono, Icono::Critico);
}

INSTANTIATE_TEST_SUITE_P(Pasos, FallaInyectada, ::testing::ValuesIn(kFallasReemplazo),
                         [](const auto& i) { return std::string(i.param.nombre); });

class FallaAlEliminar : public AlmacenProyectada, public ::testing::WithParamInterface<CasoFalla> {};

// Deleting reports the failed step through its return value and shows no message.
TEST_P(FallaAlEliminar, NadaSeBorraYSeNombraElPaso)
{
    const CasoFalla& c = GetParam();
    proyectada_completa();
    const std::string antes = entorno.foto_declaraciones(kAnio);
    falla_en(c.evento, c.tabla, c.condicion);
    EXPECT_EQ(elimina_proyectada(modelo()), c.paso);
    EXPECT_EQ(entorno.foto_declaraciones(kAnio), antes);
    EXPECT_TRUE(entorno.mensajes.textos().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Pasos, FallaAlEliminar,
    ::testing::Values(CasoFalla{"BorrarPlan", "DELETE", "retenciones", "1", nullptr, FallaEliminacion::Proyectada},
                      CasoFalla{"BorrarActualizada", "DELETE", "actualizada", "1", nullptr, FallaEliminacion::Actualizada},
                      CasoFalla{"BorrarDefinitiva", "DELETE", "definitiva", "1", nullptr, FallaEliminacion::Definitiva},
                      CasoFalla{"BorrarProyectada", "DELETE", "proyectada", "1", nullptr, FallaEliminacion::Proyectada},
                      CasoFalla{"BorrarFilasP", "DELETE", "otro_patrono_proye", "OLD.status = 'P'", nullptr,
                                FallaEliminacion::Proyectada}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(AlmacenProyectada, EliminarQuitaLaProyectadaConPlanActualizadaYDefinitiva)
{
    proyectada_completa();
    // A plan row for another employee, which deleting the fixture employee's projection must keep.
    entorno.inserta(kAnio, filas::retencion_mes(kAgente, QStringLiteral("OTRO"), 1, 5));
    EXPECT_EQ(elimina_proyectada(modelo()), FallaEliminacion::Ninguna);
    for (const char* t : {"proyectada", "otro_patrono_proye", "actualizada", "definitiva"})
        EXPECT_EQ(entorno.cuenta_anio(kAnio, QString::fromLatin1(t)), 0) << t;
    EXPECT_EQ(entorno.cuenta_anio(kAnio, QStringLiteral("retenciones")), 1);  // another employee's plan stays
}

// The trigger fires on the first P row, after the projection row went in, so nothing may remain of
// the new save.
TEST_F(AlmacenProyectada, UnaGrabacionNuevaFallidaNoDejaPlanNiFilas)
{
    falla_en("INSERT", "otro_patrono_proye");
    ModeloProyectada m = modelo();
    EXPECT_EQ(graba_proyectada(m), ResultadoGrabacion::Fallida);
    // A new save reports "grabar" where a replacement says "actualizar", and asks nothing since no
    // projection exists.
    EXPECT_EQ(entorno.mensajes.textos(), QStringList{QStringLiteral("Ocurrio algún error al grabar la información\n\nError:") +
                                                     rechazo_al_guardar(entorno.archivo_principal(), entorno.archivo_anio(kAnio))});
    for (const char* t : {"proyectada", "otro_patrono_proye", "retenciones"})
        EXPECT_EQ(entorno.cuenta_anio(kAnio, QString::fromLatin1(t)), 0) << t;
}

TEST_F(AlmacenProyectada, UnPlanSueltoNoImpideGrabarDeNuevo)
{
    // Left by an older program when a save failed: the new save replaces it.
    entorno.inserta(kAnio, filas::retencion_mes(kAgente, kSujeto, 3, 1));
    ModeloProyectada m = modelo();
    EXPECT_EQ(graba_proyectada(m), ResultadoGrabacion::Guardada);
    // The leftover row is replaced, not added to: exactly one row per month.
    EXPECT_EQ(meses_del_plan(), meses(1));
}

// One box of the model set to a text and the check's expected answer.
struct CasoRechazo {
    const char* nombre;
    // Pointer to the model member the case overwrites.
    QString ModeloProyectada::*casilla;
    const char* texto;
    const char* mensaje;  // empty: accepted
};

class RechazoGrabar : public AlmacenProyectada, public ::testing::WithParamInterface<CasoRechazo> {};

TEST_P(RechazoGrabar, LasCasillasCalculadasDebenSerMontos)
{
    const CasoRechazo& c = GetParam();
    ModeloProyectada m = modelo();
    m.*c.casilla = QString::fromUtf8(c.texto);
    EXPECT_EQ(rechazo_grabar(m), QString::fromUtf8(c.mensaje));
    // Only rejected cases, those whose message is not empty, attempt the save.
    if (*c.mensaje) {
        EXPECT_EQ(graba_proyectada(m), ResultadoGrabacion::Fallida);
        EXPECT_EQ(entorno.mensajes.textos(), QStringList{QString::fromUtf8(c.mensaje)});
        // The rejected save stored no projection.
        EXPECT_EQ(entorno.cuenta_anio(kAnio, QStringLiteral("proyectada")), 0);
    }
}

// Empty, letters and a thousands separator are refused; a negative amount and a blank optional
// deduction pass.
INSTANTIATE_TEST_SUITE_P(
    Casillas, RechazoGrabar,
    ::testing::Values(
        CasoRechazo{"Casilla45Vacia", &ModeloProyectada::Casilla45, "", "La casilla 45 no contiene un monto válido. Presione Calcular antes de grabar."},
        CasoRechazo{"Casilla39Texto", &ModeloProyectada::Casilla39, "abc", "La casilla 39 no contiene un monto válido. Presione Calcular antes de grabar."},
        CasoRechazo{"Casilla33Texto", &ModeloProyectada::Casilla33, "1,000", "La casilla 33 no contiene un monto válido. Presione Calcular antes de grabar."},
        CasoRechazo{"Casilla40Perdida", &ModeloProyectada::Casilla40, "-5000", ""},
        CasoRechazo{"Casilla34Vacia", &ModeloProyectada::Casilla34, "  ", ""}),
    [](const auto& i) { return std::string(i.param.nombre); });

// Several boxes that hold no amount: the check names the lowest-numbered of them, whichever was
// spoilt first, and gives it the focus; the save refuses with the same words and stores nothing.
TEST_F(AlmacenProyectada, LaRevisionNombraLaCasillaInvalidaDeNumeroMasBajo)
{
    using M = ModeloProyectada;
    const struct {
        // Pointers to the boxes set to "x", listed out of numeric order.
        std::vector<QString M::*> invalidas;  // spoilt in this order
        int menor;
    } casos[] = {
        {{&M::Casilla45, &M::Casilla39}, 39},
        {{&M::Casilla43, &M::Casilla42}, 42},
        {{&M::Casilla44, &M::Casilla40, &M::Casilla45, &M::Casilla31}, 31},
        {{&M::Casilla39, &M::Casilla33, &M::casilla21}, 21},
        {{&M::Casilla45, &M::Casilla44, &M::Casilla43}, 43},
    };
    for (const auto& c : casos) {
        ModeloProyectada m = modelo();
        for (QString M::*casilla : c.invalidas)
            m.*casilla = QStringLiteral("x");
        const QString texto = QStringLiteral("La casilla %1 no contiene un monto válido. Presione Calcular antes de grabar.").arg(c.menor);
        // The check returns the text, the icon and the control to focus, which is the lowest
        // invalid box.
        const auto r = comprueba_grabar_proyectada(m);
        EXPECT_EQ(r.texto, texto);
        EXPECT_EQ(r.icono, Icono::Exclamacion);
        EXPECT_EQ(r.control, nombre_casilla(c.menor));
        EXPECT_EQ(rechazo_grabar(m), texto);
        // Clears the earlier pass's messages so the list holds only this save's.
        entorno.mensajes.olvida();
        EXPECT_EQ(graba_proyectada(m), ResultadoGrabacion::Fallida);
        EXPECT_EQ(entorno.mensajes.textos(), QStringList{texto});
    }
    // None of the five refused saves stored a projection or a plan.
    EXPECT_EQ(entorno.cuenta_anio(kAnio, QStringLiteral("proyectada")), 0);
    EXPECT_EQ(entorno.cuenta_anio(kAnio, QStringLiteral("retenciones")), 0);
}

TEST_F(AlmacenProyectada, CargarDevuelveLasCasillasYLasTresPrimerasFilasP)
{
    proyectada_completa();
    // A null optional deduction must load as an empty Casilla34.
    entorno.sql_anio(kAnio, QStringLiteral("UPDATE proyectada SET primas_seguros = NULL"));
    // With the stored 5-5, there are four P rows; 5-5, 6-6 and 7-7 fill the three window rows, and
    // 8-8 and the A and D rows of 9-9 are not loaded.
    for (const char* nit : {"6-6", "7-7", "8-8"})
        entorno.inserta(kAnio, fila_otro(QString::fromLatin1(nit), 1.5, "P"));
    ModeloProyectada m;
    m.Casilla3 = kSujeto;
    m.Casilla19 = kAgente;
    // 1 when the employee has a projection for the agent.
    EXPECT_EQ(carga_proyectada(m), 1);
    EXPECT_EQ(m.casilla21, QStringLiteral("100000"));
    // Stored as 120000, so the leading space of the saved box is gone on load.
    EXPECT_EQ(m.Casilla31, QStringLiteral("120000"));
    EXPECT_EQ(m.Casilla33, QStringLiteral("1500"));
    EXPECT_EQ(m.Casilla34, QString());  // a null deduction shows as an empty box
    EXPECT_EQ(m.Casilla45, QStringLiteral("504.166666666667"));
    EXPECT_EQ(m.Casilla22, QStringLiteral("5-5"));
    EXPECT_EQ(m.Casilla23, QStringLiteral("Otra S.A."));
    EXPECT_EQ(m.casilla24, QStringLiteral("20000"));
    EXPECT_EQ(m.Casilla25, QStringLiteral("6-6"));
    EXPECT_EQ(m.Casilla26, QString());  // not in the catalogue of other employers
    EXPECT_EQ(m.casilla27, QStringLiteral("1.5"));
    EXPECT_EQ(m.Casilla28, QStringLiteral("7-7"));

    ModeloProyectada otro;
    otro.Casilla3 = QStringLiteral("9Z");
    otro.Casilla19 = kAgente;
    // An employee with no projection loads nothing and returns 0, and existe_proyectada agrees.
    EXPECT_EQ(carga_proyectada(otro), 0);
    EXPECT_EQ(existe_proyectada(otro), 0);
    EXPECT_EQ(existe_proyectada(m), 1);
}

TEST_F(AlmacenProyectada, LosExpatronosLlenanHastaTresFilas)
{
    // Four former employers, with net income 1000 × i, for three window rows.
    for (int i = 1; i <= 4; ++i)
        entorno.inserta(kAnio, filas::expatrono(kAgente, kSujeto, QStringLiteral("%1-E").arg(i))
                                   .con({{"nombreexpatrono", QStringLiteral("Ex %1").arg(i)}, {"rentaneta", 1000.0 * i}}));
    ModeloProyectada m;
    m.Casilla3 = kSujeto;
    carga_expatronos(m);
    EXPECT_EQ(m.txt_nitex1, QStringLiteral("1-E"));
    EXPECT_EQ(m.txt_nomex2, QStringLiteral("Ex 2"));
    // The third row's income is 1000 × 3.
    EXPECT_EQ(m.txt_renex3, QStringLiteral("3000"));
}

} // namespace
