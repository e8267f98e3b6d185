/*
 * Tests how the update declaration is stored: saved with its other-employer rows and monthly
 * retention plan, loaded back or from the projection, and deleted with the projection's plan
 * restored. Also tests the lookups and sums its computation reads. The fixture sets a 2010 period
 * for agent 124 and catalogues that agent and employee 6K, started 15 March 2010. Its helpers
 * insert a projection or a plan and read back rows as strings, so each save is judged by what it
 * left in the files. Triggers on the retention table force a late failure to show a save is undone
 * whole.
 */
#include "platform/ErrorBD.h"
#include "tests/support/CasillasDeclaracion.h"
#include "tests/support/EntornoPrueba.h"
#include "withholding/updated/CActualizada.h"
#include <gtest/gtest.h>

namespace {

const QString kAnio = QStringLiteral("10");
const QString kAgente = QStringLiteral("124");
const QString kSujeto = QStringLiteral("6K");

QString q(const char* t) { return QString::fromUtf8(t); }

class AlmacenActualizada : public ::testing::Test {
protected:
    AlmacenActualizada()
    {
        entorno.periodo_anual(2010, kAgente);
        entorno.agrega_agente(kAgente, QStringLiteral("Patrono Uno"));
        entorno.agrega_sujeto(kSujeto, kAgente, QStringLiteral("Ana"), QStringLiteral("2010-03-15"));
    }

    // Inserts the employee's projection with every amount set. The monthly retention `mensual` is
    // what loading from the projection puts in box 45 and what deleting the update writes back to
    // all twelve months.
    void proyectada(double mensual = 450.5)
    {
        entorno.inserta(kAnio, filas::proyectada(kSujeto, kAgente)
                                   .con({{"renta_neta", 100000}, {"total_renta_neta", 110000}, {"deduccion_personal", 36000},
                                         {"deduccion_cuotas", 4000}, {"primas_seguros", 1000}, {"cuotas_pensiones", 200},
                                         {"otras_deducciones", QVariant()}, {"otros_gastos", 300}, {"total_deducciones", 41500},
                                         {"renta_imponible", 68500}, {"impuesto_anual_pagar", 10450}, {"credito_estimado_iva", 6600},
                                         {"impuesto_anual_retencion", 3850}, {"retencion_mensaul", mensual}, {"NoFormulario", 77}}));
    }
    // The plan from `desde` to December, each month `valor`.
    void plan(int desde, double valor)
    {
        // Writes one plan row per month from desde through 12 inclusive, so plan(4, ...) gives
        // nine rows.
        for (int mes = desde; mes <= 12; ++mes)
            entorno.inserta(kAnio, filas::retencion_mes(kAgente, kSujeto, mes, valor));
    }
    QStringList plan_actual()
    {
        // Each month as mes:valor in month order. The stored real prints as 500.0, and the
        // expected lists must match that form.
        return entorno.lista_anio(kAnio,
                                  QStringLiteral("SELECT mes || ':' || retencion_mensual AS fila FROM retenciones "
                                                 "WHERE nit_retenido = ? AND nit_agente = ? ORDER BY mes"),
                                  {kSujeto, kAgente});
    }
    QStringList filas_otros(const QString& status)
    {
        // Each other-employer row of the given status as nit=renta/periodo, in insertion order, as
        // in 35=5000.0/5.
        return entorno.lista_anio(kAnio,
                                  QStringLiteral("SELECT nit_otro_patrono || '=' || renta_neta || '/' || periodo AS fila FROM otro_patrono_proye "
                                                 "WHERE nit_sujeto = ? AND status = ? ORDER BY rowid"),
                                  {kSujeto, status});
    }
    // Another employer's row of the employee's declaration, in period 1.
    static Fila otro(const QString& nit, double renta, const char* status)
    {
        // Starts from the default other-employer row for this employee and agent and changes only
        // its NIT and income.
        return filas::otro_patrono_proye(kSujeto, kAgente, q(status)).con({{"nit_otro_patrono", nit}, {"renta_neta", renta}});
    }
    QStringList fila_actualizada()
    {
        // Every column, in this order.
        Recordset rs = entorno.consulta_anio(
            kAnio, QStringLiteral("SELECT nit_sujeto, nit_agente, periodo, renta_neta, total_renta_neta, deduccion_personal, deduccion_cuotas, "
                                  "primas_seguros, gastos_medicos, cuotas_pensiones, otras_deducciones, otros_gastos, total_deducciones, "
                                  "renta_imponible, impuesto_anual_pagar, credito_estimado_iva, impuesto_anual_retencion, "
                                  "retencion_mensual, "
                                  "Mes_Act, NoFormulario FROM actualizada"));
        QStringList r;
        // With no update row the list is empty, which the tests use to check that nothing was
        // stored.
        if (rs.eof())
            return r;
        for (const QString& columna : rs.nombres())
            r << (rs.campo(columna).isNull() ? QStringLiteral("null") : rs.campo(columna).toString());
        return r;
    }
    // A model that saves: a net income of 120000 plus 5000 from other employer 35, whose NIT has
    // blanks around it. October is the month, and box 45 holds 800.25, which the plan takes from
    // October on.
    static ModeloActualizada modelo()
    {
        using M = ModeloActualizada;
        // Other employer 2 has no income: stored nowhere.
        return con_casillas<M>({.nit = kSujeto, .renta = "120000", .otro_nit = " 35 ", .otro_nombre = "Otro SA", .otra_renta = "5000",
                                .total_renta = " 125000", .deducciones = " 36750", .imponible = " 88250", .impuesto = " 14400"},
                               {{&M::Casilla4, "Ana"}, {&M::cmb_meses, "Octubre"}, {&M::Casilla25, "46"}, {&M::Casilla26, "Sin renta"},
                                {&M::Casilla35, "750"}, {&M::Casilla43, " 7500"}, {&M::Casilla44, " 6900"}, {&M::Casilla45, " 800.25"}});
    }

    EntornoPrueba entorno;
};

TEST_F(AlmacenActualizada, GuardaYLuegoActualizaConElPlanDesdeElMes)
{
    proyectada();
    plan(1, 500);
    ModeloActualizada m = modelo();
    EXPECT_EQ(graba_actualizada(m), ResultadoGrabacion::Guardada);
    EXPECT_EQ(entorno.mensajes.textos(), QStringList{QStringLiteral("La información fue guardada con éxito")});
    EXPECT_EQ(entorno.mensajes.cajas().first().icono, Icono::Informacion);
    EXPECT_TRUE(m.Casilla3.isEmpty());  // cleared after the save
    EXPECT_TRUE(m.casilla21.isEmpty());
    EXPECT_EQ(m.Casilla32, QStringLiteral("36000"));
    // The row holds period 5, Mes_Act 10 for October and a null NoFormulario, even though the
    // projection had 77.
    EXPECT_EQ(fila_actualizada(), (QStringList{"6K", "124", "5", "120000", "125000", "36000", "0", "0", "750", "0", "0", "0",
                                               "36750", "88250", "14400", "7500", "6900", "800.25", "10", "null"}));
    // Only employer 35 is stored, with the blanks around its NIT removed.
    EXPECT_EQ(filas_otros(QStringLiteral("A")), QStringList{QStringLiteral("35=5000.0/5")});
    EXPECT_EQ(nombre_otro_patrono(QStringLiteral("35")), QStringLiteral("Otro SA"));
    EXPECT_TRUE(nombre_otro_patrono(QStringLiteral("46")).isEmpty());
    // Months 1 to 9 keep the 500 already planned; from October on each month takes box 45's
    // 800.25.
    EXPECT_EQ(plan_actual(), (QStringList{"1:500.0", "2:500.0", "3:500.0", "4:500.0", "5:500.0", "6:500.0", "7:500.0", "8:500.0", "9:500.0",
                                          "10:800.25", "11:800.25", "12:800.25"}));

    // Again from December, other employer under a name the catalogue does not keep, form number reset.
    entorno.sql_anio(kAnio, QStringLiteral("UPDATE actualizada SET NoFormulario = 99"));
    entorno.mensajes.olvida();
    m = modelo();
    m.cmb_meses = QStringLiteral("Diciembre");
    m.Casilla23 = QStringLiteral("Nombre nuevo");
    m.casilla24 = QStringLiteral("7000");
    m.Casilla28 = QStringLiteral("57");
    m.Casilla29 = QStringLiteral("Tercero");
    m.casilla30 = QStringLiteral("100");
    m.Casilla45 = QStringLiteral(" 700");
    // A second save for the same employee replaces the row and reports Actualizada.
    EXPECT_EQ(graba_actualizada(m), ResultadoGrabacion::Actualizada);
    EXPECT_EQ(entorno.mensajes.textos(), QStringList{QStringLiteral("La información fue actualizada con éxito")});
    EXPECT_EQ(entorno.cuenta_anio(kAnio, QStringLiteral("actualizada")), 1);
    // Mes_Act is now 12, and NoFormulario is null again even though it had been set to 99.
    EXPECT_EQ(fila_actualizada().mid(18), (QStringList{"12", "null"}));
    // The other-employer rows are replaced, not added to: 35 now with 7000, and the new 57 with
    // 100.
    EXPECT_EQ(filas_otros(QStringLiteral("A")), (QStringList{"35=7000.0/5", "57=100.0/5"}));
    // The catalogue keeps the name it had for 35; the new name typed in Casilla23 is not written
    // to it.
    EXPECT_EQ(nombre_otro_patrono(QStringLiteral("35")), QStringLiteral("Otro SA"));
    // Only December, the chosen month, takes 700; October and November keep 800.25 from the first
    // save.
    EXPECT_EQ(plan_actual().mid(9), (QStringList{"10:800.25", "11:800.25", "12:700.0"}));
}

TEST_F(AlmacenActualizada, UnFalloDejaLaActualizadaSusFilasYElPlanComoEstaban)
{
    proyectada();
    plan(1, 500);
    ModeloActualizada m = modelo();
    ASSERT_EQ(graba_actualizada(m), ResultadoGrabacion::Guardada);
    const QStringList antes = fila_actualizada();
    const QStringList plan_antes = plan_actual();
    entorno.mensajes.olvida();

    // The plan refuses to change, after the declaration and its rows were written.
    entorno.sql_anio(kAnio, QStringLiteral("CREATE TRIGGER falla AFTER UPDATE ON retenciones BEGIN SELECT RAISE(ABORT, 'plan bloqueado'); END"));
    m = modelo();
    m.casilla21 = QStringLiteral("99999");
    m.Casilla22 = QStringLiteral("88");
    m.cmb_meses = QStringLiteral("Marzo");
    m.Casilla45 = QStringLiteral(" 1");
    EXPECT_EQ(graba_actualizada(m), ResultadoGrabacion::Fallida);
    // The failure's own words follow the text that says what failed, in its box.
    ASSERT_EQ(entorno.mensajes.cajas().size(), 1);
    EXPECT_EQ(entorno.mensajes.cajas()[0].texto, QStringLiteral("Ocurrio algún error al actualizar la información\n\nError:") +
                                                     rechazo_al_guardar(entorno.archivo_principal(), entorno.archivo_anio(kAnio)));
    // The failure uses the critical icon, where the successful saves used the information icon.
    EXPECT_EQ(entorno.mensajes.cajas()[0].icono, Icono::Critico);
    EXPECT_EQ(m.casilla21, QStringLiteral("99999"));  // kept for another try
    // The row, the other-employer rows and the plan all match their earlier state, so the writes
    // made before the plan failed were undone.
    EXPECT_EQ(fila_actualizada(), antes);
    EXPECT_EQ(filas_otros(QStringLiteral("A")), QStringList{QStringLiteral("35=5000.0/5")});
    EXPECT_EQ(plan_actual(), plan_antes);
}

TEST_F(AlmacenActualizada, UnFalloAlGuardarLaPrimeraVezNoDejaNada)
{
    // An update is stored only with the projection it updates.
    entorno.inserta(kAnio, filas::proyectada(kSujeto, kAgente));
    plan(1, 500);
    entorno.sql_anio(kAnio, QStringLiteral("CREATE TRIGGER falla AFTER UPDATE ON retenciones BEGIN SELECT RAISE(ABORT, 'no'); END"));
    ModeloActualizada m = modelo();
    // The first save fails as well, with the guardar lead-in instead of actualizar.
    EXPECT_EQ(graba_actualizada(m), ResultadoGrabacion::Fallida);
    EXPECT_EQ(entorno.mensajes.textos().last(),
              QStringLiteral("Ocurrio algún error al guardar la información\n\nError:") + rechazo_al_guardar(entorno.archivo_principal(), entorno.archivo_anio(kAnio)));
    // No update or other-employer row remains, and the plan keeps its 500 from January to
    // December.
    EXPECT_TRUE(fila_actualizada().isEmpty());
    EXPECT_TRUE(filas_otros(QStringLiteral("A")).isEmpty());
    EXPECT_EQ(plan_actual().first(), QStringLiteral("1:500.0"));
    EXPECT_EQ(plan_actual().last(), QStringLiteral("12:500.0"));
}

TEST_F(AlmacenActualizada, ElPlanSoloCambiaLosMesesQueTiene)
{
    entorno.inserta(kAnio, filas::proyectada(kSujeto, kAgente));
    plan(4, 500);  // the projection planned April to December
    ModeloActualizada m = modelo();
    // March comes before the planned months, so nothing is written for March and only the nine
    // rows from April change.
    m.cmb_meses = QStringLiteral("Marzo");
    ASSERT_EQ(graba_actualizada(m), ResultadoGrabacion::Guardada);
    const QStringList p = plan_actual();
    ASSERT_EQ(p.size(), 9);
    EXPECT_EQ(p.first(), QStringLiteral("4:800.25"));
}

TEST_F(AlmacenActualizada, CargaLaGuardadaConTresFilasAYSinCasilla32)
{
    entorno.inserta(kAnio, filas::proyectada(kSujeto, kAgente));
    ModeloActualizada m = modelo();
    // An empty Casilla33 is stored as 0, which is what loading shows.
    m.Casilla33.clear();
    ASSERT_EQ(graba_actualizada(m), ResultadoGrabacion::Guardada);
    // Adds three more A rows, with names in the catalogue, after employer 35 from the save.
    for (const auto& [nit, nombre] : {std::pair{"61", "Sexto"}, std::pair{"72", "Septimo"}, std::pair{"83", "Octavo"}}) {
        entorno.inserta(filas::otro_patrono(q(nit), q(nombre)));
        entorno.inserta(kAnio, otro(q(nit), 10.5, "A"));
    }
    // A P row, which loading the update does not read.
    entorno.inserta(kAnio, otro(QStringLiteral("99"), 1, "P"));

    ModeloActualizada cargado;
    cargado.Casilla32 = QStringLiteral("32 queda");
    ASSERT_TRUE(estado_actualizada().credito_iva_automatico);
    // Returns 1 when the update is found, and turns the credit flag off.
    EXPECT_EQ(carga_actualizada(kSujeto, cargado), 1);
    EXPECT_FALSE(estado_actualizada().credito_iva_automatico);
    // Casilla32 keeps the value the model had. The A rows fill the three other-employer slots in
    // insertion order: 35, then 61 and 72, with names from the catalogue. Row 83 gets no slot.
    const std::vector<std::pair<QString, const char*>> cajas = {
        {cargado.casilla21, "120000"}, {cargado.Casilla31, "125000"}, {cargado.Casilla32, "32 queda"}, {cargado.Casilla33, "0"},
        {cargado.Casilla35, "750"}, {cargado.Casilla39, "36750"}, {cargado.Casilla40, "88250"}, {cargado.Casilla42, "14400"},
        {cargado.Casilla43, "7500"}, {cargado.Casilla44, "6900"}, {cargado.Casilla45, "800.25"},
        {cargado.Casilla22, "35"}, {cargado.Casilla23, "Otro SA"}, {cargado.casilla24, "5000"},
        {cargado.Casilla25, "61"}, {cargado.Casilla26, "Sexto"}, {cargado.casilla27, "10.5"},
        {cargado.Casilla28, "72"}, {cargado.Casilla29, "Septimo"}, {cargado.casilla30, "10.5"}};
    for (const auto& [caja, esperado] : cajas)
        EXPECT_EQ(caja.toStdString(), esperado);
    // The month stored as Mes_Act, which is October.
    EXPECT_EQ(mes_actualizacion(kSujeto), 10);

    ModeloActualizada vacio;
    // An employee with no update gives 2 and leaves the model empty, and its month is 0.
    EXPECT_EQ(carga_actualizada(QStringLiteral("77"), vacio), 2);
    EXPECT_TRUE(vacio.casilla21.isEmpty());
    EXPECT_EQ(mes_actualizacion(QStringLiteral("77")), 0);
}

TEST_F(AlmacenActualizada, EliminaYRestauraDoceMesesDeLaProyectada)
{
    proyectada(450.5);
    plan(4, 500);
    ModeloActualizada m = modelo();
    ASSERT_EQ(graba_actualizada(m), ResultadoGrabacion::Guardada);
    entorno.inserta(kAnio, otro(QStringLiteral("99"), 1, "P"));
    entorno.inserta(kAnio, otro(QStringLiteral("98"), 2, "D"));
    // Deleting removes the A and D rows, keeps the P row and rewrites the plan: all twelve months
    // take the projection's 450.5, not just the nine April-to-December rows that existed.
    EXPECT_EQ(elimina_actualizada_y_definitiva(kSujeto), FallaEliminacion::Ninguna);
    EXPECT_FALSE(existe_actualizada(kSujeto));
    EXPECT_TRUE(filas_otros(QStringLiteral("A")).isEmpty());
    EXPECT_EQ(filas_otros(QStringLiteral("P")).size(), 1);
    EXPECT_TRUE(filas_otros(QStringLiteral("D")).isEmpty());
    QStringList doce;
    for (int mes = 1; mes <= 12; ++mes)
        doce << QStringLiteral("%1:450.5").arg(mes);
    EXPECT_EQ(plan_actual(), doce);
}

TEST_F(AlmacenActualizada, SinProyectadaRestaurarNoTocaElPlan)
{
    plan(4, 500);
    entorno.inserta(kAnio, filas::actualizada(kSujeto, kAgente));
    // With no projection, the deletion still succeeds and the nine plan rows stay as they were.
    EXPECT_EQ(elimina_actualizada_y_definitiva(kSujeto), FallaEliminacion::Ninguna);
    EXPECT_EQ(plan_actual().size(), 9);
}

// The employee as typed, with blanks or in lower case: every row the save and the delete touch
// names the one NIT, and each statement finds the rows the others wrote.
class NitTecleado : public AlmacenActualizada, public ::testing::WithParamInterface<const char*> {
protected:
    QStringList nits(const char* tabla, const char* columna)
    {
        // The distinct values of one column of one table, used to check that every row names a
        // single NIT.
        return entorno.lista_anio(kAnio, QStringLiteral("SELECT DISTINCT %1 AS fila FROM %2").arg(QLatin1String(columna), QLatin1String(tabla)));
    }
};

TEST_P(NitTecleado, CadaFilaNombraElMismoNit)
{
    const QString tecleado = QString::fromLatin1(GetParam());
    proyectada();
    plan(1, 500);
    ModeloActualizada m = modelo();
    m.Casilla3 = tecleado;
    ASSERT_EQ(graba_actualizada(m), ResultadoGrabacion::Guardada);
    // Each typed form, whether with blanks or in lower case, is stored as 6K in the update,
    // other-employer and plan rows.
    EXPECT_EQ(nits("actualizada", "nit_sujeto"), QStringList{kSujeto});
    EXPECT_EQ(nits("otro_patrono_proye", "nit_sujeto"), QStringList{kSujeto});
    EXPECT_EQ(nits("retenciones", "nit_retenido"), QStringList{kSujeto});
    EXPECT_EQ(plan_actual().mid(9), (QStringList{"10:800.25", "11:800.25", "12:800.25"}));

    // Saved again as typed: the same update replaced.
    m = modelo();
    m.Casilla3 = tecleado;
    m.Casilla45 = QStringLiteral(" 700");
    // Saving again with the typed form finds the stored row and replaces it, so there is still one
    // row, and the plan months from October take 700.
    ASSERT_EQ(graba_actualizada(m), ResultadoGrabacion::Actualizada);
    EXPECT_EQ(entorno.cuenta_anio(kAnio, QStringLiteral("actualizada")), 1);
    EXPECT_EQ(filas_otros(QStringLiteral("A")), QStringList{QStringLiteral("35=5000.0/5")});
    EXPECT_EQ(plan_actual().mid(9), (QStringList{"10:700.0", "11:700.0", "12:700.0"}));

    // Deleted as typed, with the final declaration: every row goes and the plan is the projection's.
    entorno.inserta(kAnio, filas::definitiva(kSujeto, kAgente));
    entorno.inserta(kAnio, otro(QStringLiteral("98"), 2, "D"));
    // Deleting with the typed form finds the update, final and other-employer rows, and writes
    // back the projection's 450.5 for twelve months under 6K.
    EXPECT_EQ(elimina_actualizada_y_definitiva(tecleado), FallaEliminacion::Ninguna);
    EXPECT_EQ(entorno.cuenta_anio(kAnio, QStringLiteral("actualizada")), 0);
    EXPECT_EQ(entorno.cuenta_anio(kAnio, QStringLiteral("definitiva")), 0);
    EXPECT_EQ(entorno.cuenta_anio(kAnio, QStringLiteral("otro_patrono_proye")), 0);
    QStringList doce;
    for (int mes = 1; mes <= 12; ++mes)
        doce << QStringLiteral("%1:450.5").arg(mes);
    EXPECT_EQ(plan_actual(), doce);
    EXPECT_EQ(nits("retenciones", "nit_retenido"), QStringList{kSujeto});
}

INSTANTIATE_TEST_SUITE_P(Formas, NitTecleado, ::testing::Values(" 6k ", "6k", "6K  "));

TEST_F(AlmacenActualizada, DesdeLaProyectadaSinCasilla35YConSusFilasP)
{
    proyectada();
    entorno.inserta(filas::otro_patrono(QStringLiteral("99"), QStringLiteral("Proyectado")));
    entorno.inserta(kAnio, otro(QStringLiteral("99"), 1234.5, "P"));
    entorno.inserta(kAnio, otro(QStringLiteral("98"), 2, "A"));
    EXPECT_TRUE(hay_proyectada(kSujeto));
    EXPECT_FALSE(hay_proyectada(QStringLiteral("77")));
    ModeloActualizada m;
    m.Casilla35 = QStringLiteral("de otro");
    limpia_montos(m);
    estado_actualizada().credito_iva_automatico = false;
    // Loading from the projection returns 1 and leaves the credit flag false as it was set. It
    // fills the amounts from the projection row and puts only P rows in the other-employer slots,
    // with the catalogue's name, so the A row for 98 is not loaded.
    EXPECT_EQ(carga_desde_proyectada(kSujeto, m), 1);
    EXPECT_FALSE(estado_actualizada().credito_iva_automatico);
    EXPECT_EQ(m.casilla21, QStringLiteral("100000"));
    EXPECT_EQ(m.Casilla37, QString());  // null
    EXPECT_EQ(m.Casilla38, QStringLiteral("300"));
    // Box 35 is left empty rather than filled from the projection.
    EXPECT_TRUE(m.Casilla35.isEmpty());
    EXPECT_EQ(m.Casilla45, QStringLiteral("450.5"));
    EXPECT_EQ(m.Casilla22, QStringLiteral("99"));
    EXPECT_EQ(m.Casilla23, QStringLiteral("Proyectado"));
    EXPECT_EQ(m.casilla24, QStringLiteral("1234.5"));
    EXPECT_TRUE(m.Casilla25.isEmpty());
    ModeloActualizada nada;
    // An employee with no projection gives 2.
    EXPECT_EQ(carga_desde_proyectada(QStringLiteral("77"), nada), 2);
}

TEST_F(AlmacenActualizada, ExpatronosTresFilasYSumasDeTodas)
{
    // Four former employers, with incomes of 1000 to 4000 and retentions of 10 to 40.
    for (int i = 1; i <= 4; ++i)
        entorno.inserta(kAnio, filas::expatrono(kAgente, kSujeto, QString::number(i))
                                   .con({{"nombreexpatrono", QStringLiteral("Ex %1").arg(i)}, {"rentaneta", i * 1000}, {"retencion", i * 10}}));
    ModeloActualizada m;
    m.Casilla3 = kSujeto;
    carga_expatronos_actualizada(m);
    // The model has three rows, filled with the first three former employers in order.
    EXPECT_EQ((QStringList{m.txt_nitex1, m.txt_nomex1, m.txt_renex1, m.txt_nitex3, m.txt_renex3}),
              (QStringList{"1", "Ex 1", "1000", "3", "3000"}));
    // The sum covers all four rows: 10 + 20 + 30 + 40 = 100.
    EXPECT_EQ(suma_retencion_expatronos(kSujeto), 100.0);
    EXPECT_EQ(nombre_expatrono(QStringLiteral("4")), QStringLiteral("Ex 4"));
    EXPECT_TRUE(nombre_expatrono(QStringLiteral("5")).isEmpty());
    EXPECT_TRUE(entorno.mensajes.cajas().isEmpty());
}

TEST_F(AlmacenActualizada, SumaDeRetencionesAntesDelMes)
{
    plan(1, 100);
    // The sum covers the months before the one given. Month 4 adds January to March, 3 × 100 =
    // 300; month 13 adds all twelve, 1200; months 0 and 1 have nothing before them.
    EXPECT_EQ(suma_retenciones(kSujeto, 0), 0.0);
    EXPECT_EQ(suma_retenciones(kSujeto, 1), 0.0);
    EXPECT_EQ(suma_retenciones(kSujeto, 4), 300.0);
    EXPECT_EQ(suma_retenciones(kSujeto, 13), 1200.0);
    // A plan that cannot be read is no plan of 0: the caller hears of it.
    entorno.contexto.estado.periodo_actual = QStringLiteral("Del 01/01/2099 al 31/12/2099");
    // When the period's year has no file, the sum throws ErrorBD and shows no box.
    EXPECT_THROW(suma_retenciones(kSujeto, 4), ErrorBD);
    EXPECT_TRUE(entorno.mensajes.cajas().isEmpty());
}

TEST_F(AlmacenActualizada, SumaDeExpatronosNulaAvisaYDaCero)
{
    entorno.inserta(kAnio, filas::expatrono(kAgente, kSujeto, QStringLiteral("1"))
                               .con({{"nombreexpatrono", "Ex"}, {"rentaneta", 1}, {"retencion", QVariant()}}));
    // A NULL retention makes the sum 0 and shows one box with no icon.
    EXPECT_EQ(suma_retencion_expatronos(kSujeto), 0.0);
    ASSERT_EQ(entorno.mensajes.cajas().size(), 1);
    EXPECT_EQ(entorno.mensajes.cajas().first().titulo, QStringLiteral("PlurexISR"));
    EXPECT_EQ(entorno.mensajes.cajas().first().icono, Icono::Ninguno);
}

TEST_F(AlmacenActualizada, CalculoSinEmpleadoDelAgenteNoHaceNada)
{
    entorno.agrega_sujeto(QStringLiteral("19"), QStringLiteral("999"), QStringLiteral("De otro agente"), QStringLiteral("2010-01-01"));
    for (const char* nit : {"", "  ", "19", "77"}) {
        ModeloActualizada m;
        m.Casilla3 = q(nit);
        m.casilla21 = QStringLiteral("1000");
        m.Casilla31 = QStringLiteral("antes");
        // Empty, blank, another agent's and unknown NITs all return SinSujeto and leave Casilla31
        // as it was, with no message.
        EXPECT_EQ(calcula_actualizada(m).resultado, ResultadoActualizada::SinSujeto) << nit;
        EXPECT_EQ(m.Casilla31, QStringLiteral("antes"));
    }
    EXPECT_TRUE(entorno.mensajes.cajas().isEmpty());
}

TEST_F(AlmacenActualizada, CalculoConLasFechasDelCatalogoYElPlan)
{
    plan(1, 100);
    ModeloActualizada m;
    m.Casilla3 = kSujeto;
    m.casilla21 = QStringLiteral("120000");
    m.Casilla33 = QStringLiteral("4800");
    m.cmb_meses = QStringLiteral("Julio");
    ASSERT_EQ(calcula_actualizada(m).resultado, ResultadoActualizada::Calculado);
    // Started 15 March 2010 (doy 74): 292 days.
    EXPECT_EQ(m.txt_retenacum, QStringLiteral("600"));
    EXPECT_EQ(m.Casilla42, QStringLiteral(" 13240"));

    // A catalogue end date that is no date: refused with a message, tax boxes untouched.
    entorno.sql_principal(QStringLiteral("UPDATE sujeto_retencion SET ffin_sujeto = '2010-02-31'"));
    m.Casilla42 = QStringLiteral("antes");
    // An end date that is not a real date refuses the computation, leaves Casilla42 unchanged and
    // shows one box with its own title.
    EXPECT_EQ(calcula_actualizada(m).resultado, ResultadoActualizada::Rechazado);
    EXPECT_EQ(m.Casilla42, QStringLiteral("antes"));
    ASSERT_EQ(entorno.mensajes.cajas().size(), 1);
    EXPECT_EQ(entorno.mensajes.cajas().first().titulo, QStringLiteral("Corvalin"));
}

struct CasoMes {
    const char* mes;
    QDate inicio;
    bool valido;
};
class MesInicio : public AlmacenActualizada, public ::testing::WithParamInterface<CasoMes> {};

TEST_P(MesInicio, ContraElMesDeInicioDelAnio)
{
    EXPECT_EQ(valida_mes_inicio(q(GetParam().mes), GetParam().inicio), GetParam().valido) << GetParam().mes;
}

// A month is valid when it is not before the start's month. March and December pass for a 15 March
// 2010 start, but February does not. A start in an earlier year, or an invalid date, accepts
// January.
INSTANTIATE_TEST_SUITE_P(Casos, MesInicio, ::testing::Values(
    CasoMes{"Marzo", QDate(2010, 3, 15), true}, CasoMes{"Diciembre", QDate(2010, 3, 15), true},
    CasoMes{"Febrero", QDate(2010, 3, 15), false}, CasoMes{"Enero", QDate(2009, 11, 1), true},
    CasoMes{"Enero", QDate(), true}));

TEST_F(AlmacenActualizada, InicioLeidoDelCatalogo)
{
    // The NIT is trimmed and matched in either case.
    EXPECT_EQ(inicio_sujeto_catalogo(QStringLiteral(" 6k ")), QDate(2010, 3, 15));
    EXPECT_FALSE(inicio_sujeto_catalogo(QStringLiteral("77")).isValid());
}

TEST_F(AlmacenActualizada, LimpiarGuardaCasilla32YElMes)
{
    ModeloActualizada m = modelo();
    m.Renta_Imponible.fondo = kRojoClaro;
    m.IMPUESTO2.fondo = kRojoClaro;
    m.txt_nitex1 = QStringLiteral("1");
    // Clearing the amounts keeps the NIT and name, empties the amounts and the other and former
    // employers, and sets both labels back to the blue background.
    limpia_montos(m);
    EXPECT_EQ(m.Casilla3, kSujeto);
    EXPECT_EQ(m.Casilla4, QStringLiteral("Ana"));
    EXPECT_TRUE(m.casilla21.isEmpty() && m.Casilla22.isEmpty() && m.txt_nitex1.isEmpty() && m.Casilla35.isEmpty() && m.Casilla45.isEmpty());
    EXPECT_EQ(m.Renta_Imponible.fondo, kAzulEtiqueta);
    EXPECT_EQ(m.IMPUESTO2.fondo, kAzulEtiqueta);
    // The full clear then empties the employee too, but keeps Casilla32 and the chosen month.
    limpia_actualizada(m);
    EXPECT_TRUE(m.Casilla3.isEmpty() && m.Casilla4.isEmpty());
    EXPECT_EQ(m.Casilla32, QStringLiteral("36000"));
    EXPECT_EQ(m.cmb_meses, QStringLiteral("Octubre"));
}

TEST_F(AlmacenActualizada, NombresPorNit)
{
    entorno.inserta(filas::otro_patrono(QStringLiteral("35"), QStringLiteral("Otro SA")));
    EXPECT_EQ(nombre_otro_patrono(QStringLiteral("35")), QStringLiteral("Otro SA"));
    EXPECT_TRUE(nombre_otro_patrono(QStringLiteral("36")).isEmpty());
    // Names are read from the catalogue by NIT; an unknown NIT gives an empty string.
    EXPECT_EQ(obtiene_nombre_agente(kAgente), QStringLiteral("Patrono Uno"));
    EXPECT_TRUE(obtiene_nombre_agente(QStringLiteral("0")).isEmpty());
}

} // namespace

// A failing comparison of lists shows them as text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << l.join(QStringLiteral(" | ")).toStdString(); }
QT_END_NAMESPACE
