/*
 * Exercises saving, reloading, checking and filling the final withholding declaration against a
 * test environment with a main file and a per-year file. The fixture registers one agent, one
 * employee and the 2010 annual period, and keeps the period code the save should store. Its
 * helpers read back the stored declaration row, the "D" other-employer rows and the shared
 * other-employer catalogue. Each test drives graba_definitiva or a loader, then checks stored
 * rows, the message boxes the environment records, and the model's boxes; a question is answered
 * by queuing a reply with responde before the call.
 */
#include "platform/ErrorBD.h"
#include "tests/support/CasillasDeclaracion.h"
#include "tests/support/EntornoPrueba.h"
#include "withholding/final/CDefinitiva.h"
#include "withholding/final/CalculoDefinitiva.h"
#include "withholding/final/FuentesDefinitiva.h"
#include "withholding/comun/FechasSujeto.h"
#include <gtest/gtest.h>

namespace {

// The per-year file key passed to every consulta_anio, inserta and sql_anio call; kSujeto is the
// only employee registered, so queries on definitiva without a WHERE clause see just its row.
const QString kAnio = QStringLiteral("10");
const QString kAgente = QStringLiteral("1234567K");
const QString kSujeto = QStringLiteral("5550001");

class AlmacenDefinitiva : public ::testing::Test {
protected:
    // Order matters: the employee refers to the agent, and the period is opened after both. codigo
    // is then read for the period the environment marks current, so the first test can match it
    // against the stored "periodo" column.
    AlmacenDefinitiva()
    {
        entorno.agrega_agente(kAgente);
        entorno.agrega_sujeto(kSujeto, kAgente, QStringLiteral("Ana Pérez"), QStringLiteral("2010-01-01"));
        entorno.periodo_anual(2010, kAgente);
        codigo = entorno.consulta_principal(QStringLiteral("SELECT codigo_periodo FROM periodo_anual WHERE periodo = ?"),
                                            {entorno.contexto.estado.periodo_actual})
                     .campo(QStringLiteral("codigo_periodo"))
                     .toInt();
    }

    // A computed declaration as the window leaves it before saving.
    static ModeloDefinitiva declaracion()
    {
        using M = ModeloDefinitiva;
        // The amounts hang together: 100000 own income plus 36000 from employer 777 gives 136000,
        // less 36000 of deductions gives 100000 taxable and 16750 of tax; with 16000 withheld in
        // box 52, box 53 is 16750 - 16000 = 750 and box 54 is 0.
        return con_casillas<M>({.nit = kSujeto, .renta = "100000", .otro_nit = "777", .otro_nombre = "Otro Patrono SA", .otra_renta = "36000",
                                .total_renta = " 136000", .deducciones = " 36000", .imponible = " 100000", .impuesto = " 16750"},
                               {{&M::Casilla49, " 16750"}, {&M::Casilla51, " 16750"}, {&M::Casilla52, "16000"}, {&M::Casilla53, "750"},
                                {&M::Casilla54, "0"}});
    }

    // The one stored final declaration, read by column name.
    Recordset fila()
    {
        // Selects the 25 columns in the order the first test expects them; the EXPECT_EQ on the
        // count flags a duplicate row without stopping the test that called fila.
        Recordset rs = entorno.consulta_anio(
            kAnio, QStringLiteral("SELECT nit_sujeto, nit_agente, periodo, renta_neta, total_renta_neta, deduccion_personal, deduccion_cuotas, "
                                  "primas_seguros, gastos_medicos, cuotas_pensiones, otras_deducciones, otros_gastos, total_deducciones, "
                                  "renta_imponible, impuesto_anual_pagar, credito_por_iva, impuesto_anual_definitivo, "
                                  "menos_otros_creditos, "
                                  "subtotal, menos_retenciones_practicadas, impuesto_a_retener, impuesto_retenido_exceso, "
                                  "VALOR_CONSTANCIA, "
                                  "status, NoFormulario FROM definitiva"));
        EXPECT_EQ(rs.cuenta(), 1);
        return rs;
    }
    QStringList filas_d()
    {
        QStringList r;
        // Each row comes back as "nit:renta", and concatenating a real amount yields text such as
        // "36000.0", which the expectations use. ORDER BY rowid keeps insertion order, which the
        // load test relies on for its "first three" rows.
        Recordset rs = entorno.consulta_anio(
            kAnio, QStringLiteral("SELECT nit_otro_patrono || ':' || renta_neta AS fila FROM otro_patrono_proye WHERE status = 'D' ORDER BY rowid"));
        for (; !rs.eof(); rs.siguiente())
            r << rs.campo(QStringLiteral("fila")).toString();
        return r;
    }
    // Looks in the main file's catalogue, which is not split by year; "<ninguno>" separates a
    // missing row from a stored empty name.
    QString nombre_otro(const QString& nit)
    {
        const Recordset rs = entorno.consulta_principal(QStringLiteral("SELECT nombre_patrono FROM otro_patrono WHERE nit_otro_patrono = ?"), {nit});
        return rs.eof() ? QStringLiteral("<ninguno>") : rs.campo(QStringLiteral("nombre_patrono")).toString();
    }
    // Inserts one planned withholding row per month, so plan(100.0) totals 1200 for the year.
    void plan(double mensual)
    {
        for (int mes = 1; mes <= 12; ++mes)
            entorno.inserta(kAnio, filas::retencion_mes(kAgente, kSujeto, mes, mensual));
    }

    EntornoPrueba entorno;
    // Zero until the constructor reads the real code.
    int codigo = 0;
};

// A first save of a computed declaration stores one row, one "D" row per other employer with
// income and the new employer's name in the catalogue, then shows one information box and clears
// the model.
TEST_F(AlmacenDefinitiva, GrabaNuevaConVeinticincoValoresEnSuOrden)
{
    plan(100.0);
    ModeloDefinitiva m = declaracion();
    m.Casilla25 = QStringLiteral("888");  // NIT and name but no income: stored nowhere
    m.Casilla26 = QStringLiteral("Sin Renta");
    EXPECT_EQ(graba_definitiva(m), ResultadoGrabacion::Guardada);

    // A null QVariant demands a NULL column (deduccion_cuotas, status, NoFormulario), whereas
    // empty amount boxes such as 48 store 0.0. VALOR_CONSTANCIA traces as box 51 less box 53:
    // 16750 - 750 = 16000.
    const std::vector<std::pair<const char*, QVariant>> esperada = {
        {"nit_sujeto", kSujeto}, {"nit_agente", kAgente}, {"periodo", codigo}, {"renta_neta", 100000.0}, {"total_renta_neta", 136000.0},
        {"deduccion_personal", 36000.0}, {"deduccion_cuotas", QVariant()}, {"primas_seguros", 0.0}, {"gastos_medicos", 0.0},
        {"cuotas_pensiones", 0.0}, {"otras_deducciones", 0.0}, {"otros_gastos", 0.0}, {"total_deducciones", 36000.0},
        {"renta_imponible", 100000.0}, {"impuesto_anual_pagar", 16750.0}, {"credito_por_iva", 0.0}, {"impuesto_anual_definitivo", 16750.0},
        {"menos_otros_creditos", 0.0}, {"subtotal", 16750.0}, {"menos_retenciones_practicadas", 16000.0}, {"impuesto_a_retener", 750.0},
        {"impuesto_retenido_exceso", 0.0}, {"VALOR_CONSTANCIA", 16000.0 /* 51 - 53 */}, {"status", QVariant()}, {"NoFormulario", QVariant()}};
    const Recordset obtenida = fila();
    // Keeps this list in step with the 25 columns fila selects.
    ASSERT_EQ(esperada.size(), 25u);
    for (const auto& [columna, valor] : esperada) {
        // Nullness is compared first, so a NULL column cannot pass by converting to the same text
        // as an expected value.
        EXPECT_EQ(obtenida.campo(columna).isNull(), valor.isNull()) << columna;
        if (!valor.isNull()) {
            // Values compare as text, so the stored number must print exactly as the expected
            // double does.
            EXPECT_EQ(obtenida.campo(columna).toString(), valor.toString()) << columna;
        }
    }
    // Employer 888 has a NIT and a name but no income, so only 777 gets a row.
    EXPECT_EQ(filas_d(), QStringList{"777:36000.0"});
    EXPECT_EQ(nombre_otro(QStringLiteral("777")), QStringLiteral("Otro Patrono SA"));
    // Nor does 888 reach the catalogue.
    EXPECT_EQ(nombre_otro(QStringLiteral("888")), QStringLiteral("<ninguno>"));
    // Exactly one box: no question was asked, since no declaration existed yet.
    ASSERT_EQ(entorno.mensajes.cajas().size(), 1);
    EXPECT_EQ(entorno.mensajes.cajas()[0].texto, QStringLiteral("La información fue guardada con éxito"));
    EXPECT_EQ(entorno.mensajes.cajas()[0].icono, Icono::Informacion);
    EXPECT_EQ(entorno.mensajes.cajas()[0].titulo, QStringLiteral("Corvalin"));
    // Saved: the window empties but for box 32.
    EXPECT_TRUE(m.Casilla3.isEmpty());
    EXPECT_TRUE(m.casilla21.isEmpty());
    EXPECT_EQ(m.Casilla32, QStringLiteral("36000"));
}

// Re-saving an existing declaration asks a Yes/No question without an icon; Yes replaces the row,
// clears status and the form number, and swaps the old "D" rows for the new ones, here none.
TEST_F(AlmacenDefinitiva, VolverAGrabarPreguntaYSiReemplaza)
{
    ModeloDefinitiva m = declaracion();
    ASSERT_EQ(graba_definitiva(m), ResultadoGrabacion::Guardada);
    // Gives the stored row a form number so the test can see the re-save reset it.
    entorno.sql_anio(kAnio, QStringLiteral("UPDATE definitiva SET NoFormulario = 55"));
    // Drops the first save's boxes, so textos holds only this save's messages.
    entorno.mensajes.olvida();

    m = declaracion();
    m.casilla21 = QStringLiteral("90000");
    m.Casilla22.clear();  // fewer other employers than before
    m.Casilla23.clear();
    m.casilla24.clear();
    m.Casilla48 = QStringLiteral("");
    // The reply must be queued before the call, since the question is asked inside
    // graba_definitiva.
    entorno.mensajes.responde(Respuesta::Si);
    EXPECT_EQ(graba_definitiva(m), ResultadoGrabacion::Actualizada);

    EXPECT_EQ(entorno.mensajes.textos(),
              (QStringList{"La declaración ya existe!\nDesea modificarla?", "La información fue guardada con éxito"}));
    EXPECT_EQ(entorno.mensajes.cajas()[0].botones, Botones::SiNo);
    EXPECT_EQ(entorno.mensajes.cajas()[0].icono, Icono::Ninguno);
    const Recordset f = fila();
    EXPECT_EQ(f.campo(QStringLiteral("renta_neta")).toDouble(), 90000.0);
    EXPECT_EQ(f.campo(QStringLiteral("credito_por_iva")).toDouble(), 0.0);  // an empty box 48 stores 0 on a re-save too
    EXPECT_TRUE(f.campo(QStringLiteral("status")).isNull());
    EXPECT_TRUE(f.campo(QStringLiteral("NoFormulario")).isNull());  // the next print asks for a new form number
    EXPECT_TRUE(filas_d().isEmpty());
}

// Answering No leaves the stored row and its "D" rows as they were and returns NoModifica, yet the
// model is still emptied as after a save.
TEST_F(AlmacenDefinitiva, VolverAGrabarConNoNoCambiaNadaYLimpia)
{
    ModeloDefinitiva m = declaracion();
    ASSERT_EQ(graba_definitiva(m), ResultadoGrabacion::Guardada);
    entorno.mensajes.olvida();

    m = declaracion();
    m.casilla21 = QStringLiteral("90000");
    m.Casilla22 = QStringLiteral("999");
    entorno.mensajes.responde(Respuesta::No);
    EXPECT_EQ(graba_definitiva(m), ResultadoGrabacion::NoModifica);
    EXPECT_EQ(fila().campo(QStringLiteral("renta_neta")).toDouble(), 100000.0);
    EXPECT_EQ(filas_d(), QStringList{"777:36000.0"});
    EXPECT_TRUE(m.Casilla3.isEmpty());
    // Nor is the new other employer added to the shared catalogue.
    EXPECT_EQ(nombre_otro(QStringLiteral("999")), QStringLiteral("<ninguno>"));
}

// Status 'G' marks a generated certificate: the save is refused with one information box, the row
// and the model stay as they were, and deleting the declaration is what allows a fresh save.
TEST_F(AlmacenDefinitiva, ConConstanciaGeneradaNoSeModificaPeroSeElimina)
{
    ModeloDefinitiva m = declaracion();
    ASSERT_EQ(graba_definitiva(m), ResultadoGrabacion::Guardada);
    // Puts the row in the state a generated certificate leaves.
    entorno.sql_anio(kAnio, QStringLiteral("UPDATE definitiva SET status = 'G', NoFormulario = 7"));
    entorno.mensajes.olvida();
    EXPECT_TRUE(tiene_constancia_generada(kSujeto));

    m = declaracion();
    m.casilla21 = QStringLiteral("1");
    EXPECT_EQ(graba_definitiva(m), ResultadoGrabacion::Bloqueada);
    ASSERT_EQ(entorno.mensajes.cajas().size(), 1);
    EXPECT_EQ(entorno.mensajes.cajas()[0].texto,
              QStringLiteral("Ya fue generada una constancia de retención para esta definitiva, \nla información ya no puede "
                             "modificarse. \nPara poder modificar debe Eliminar la declaracion Definitiva y rehacerla."));
    EXPECT_EQ(entorno.mensajes.cajas()[0].icono, Icono::Informacion);
    EXPECT_EQ(fila().campo(QStringLiteral("renta_neta")).toDouble(), 100000.0);
    EXPECT_EQ(fila().campo(QStringLiteral("status")).toString(), QStringLiteral("G"));
    EXPECT_EQ(m.casilla21, QStringLiteral("1"));  // the user's boxes stay

    // Returns 1 here, and the delete removes the "D" rows along with the declaration.
    EXPECT_EQ(elimina_definitiva(kSujeto), 1);
    EXPECT_FALSE(existe_definitiva(kSujeto));
    EXPECT_TRUE(filas_d().isEmpty());
    // The model still holds the refused boxes, so this fresh row is stored from them.
    EXPECT_EQ(graba_definitiva(m), ResultadoGrabacion::Guardada);
    EXPECT_TRUE(fila().campo(QStringLiteral("status")).isNull());
    EXPECT_TRUE(fila().campo(QStringLiteral("NoFormulario")).isNull());
}

// A box that is not a number fails the whole save: one critical box, nothing stored in either
// file, and the model left as typed.
TEST_F(AlmacenDefinitiva, UnaCasillaQueNoEsNumeroDeshaceTodo)
{
    ModeloDefinitiva m = declaracion();
    // Box 42 feeds impuesto_anual_pagar, as the stored 16750 of the first test shows.
    m.Casilla42 = QStringLiteral("abc");
    EXPECT_EQ(graba_definitiva(m), ResultadoGrabacion::Fallida);
    // The failure's own words follow the text that says what failed, in its box.
    ASSERT_EQ(entorno.mensajes.cajas().size(), 1);
    EXPECT_TRUE(entorno.mensajes.cajas()[0].texto.startsWith(QStringLiteral("Ocurrio algún error al guardar la información\n\nError:")))
        << entorno.mensajes.cajas()[0].texto.toStdString();
    EXPECT_EQ(entorno.mensajes.cajas()[0].icono, Icono::Critico);
    EXPECT_EQ(entorno.cuenta_anio(kAnio, QStringLiteral("definitiva")), 0);
    EXPECT_TRUE(filas_d().isEmpty());
    EXPECT_EQ(m.Casilla42, QStringLiteral("abc"));
    // Nor its other employer in the main file's catalogue: both files go in one transaction.
    EXPECT_EQ(nombre_otro(QStringLiteral("777")), QStringLiteral("<ninguno>"));
}

// Loading returns 1 and fills the boxes from the stored row, takes other-employer names from the
// catalogue, and leaves alone boxes the row does not hold, such as 32 and 49.
TEST_F(AlmacenDefinitiva, CargaLoGuardadoConLosNombresDelCatalogo)
{
    // The catalogue already names 777 before the save, and the loaded name comes from this entry
    // rather than the one typed in box 23.
    entorno.inserta(filas::otro_patrono(QStringLiteral("777"), QStringLiteral("Nombre guardado")));
    ModeloDefinitiva m = declaracion();
    // Box 34 shows decimals survive; box 48 shows an entered credit is stored rather than zero.
    m.Casilla34 = QStringLiteral("250.5");
    m.Casilla48 = QStringLiteral("1200");
    ASSERT_EQ(graba_definitiva(m), ResultadoGrabacion::Guardada);
    // Adds three "D" rows after 777's, making four; rowid order puts 803 last, so it is the one
    // not returned.
    for (const char* nit : {"801", "802", "803"})
        entorno.inserta(kAnio, filas::otro_patrono_proye(kSujeto, kAgente, QStringLiteral("D")).con({{"nit_otro_patrono", nit}, {"renta_neta", 5}}));

    ModeloDefinitiva cargado;
    // A marker showing the load does not touch box 32.
    cargado.Casilla32 = QStringLiteral("sin tocar");
    EXPECT_EQ(carga_definitiva(kSujeto, cargado), 1);
    EXPECT_EQ(cargado.casilla21, QStringLiteral("100000"));
    EXPECT_EQ(cargado.Casilla31, QStringLiteral("136000"));
    EXPECT_EQ(cargado.Casilla32, QStringLiteral("sin tocar"));
    EXPECT_EQ(cargado.Casilla33, QString());  // null shows empty
    EXPECT_EQ(cargado.Casilla34, QStringLiteral("250.5"));
    // A zero column comes back as "0", unlike the NULL behind box 33.
    EXPECT_EQ(cargado.Casilla35, QStringLiteral("0"));
    EXPECT_EQ(cargado.Casilla42, QStringLiteral("16750"));
    EXPECT_EQ(cargado.Casilla48, QStringLiteral("1200"));
    EXPECT_EQ(cargado.Casilla50, QStringLiteral("0"));
    EXPECT_EQ(cargado.Casilla52, QStringLiteral("16000"));
    EXPECT_TRUE(cargado.Casilla49.isEmpty());  // recomputed by the window
    // Four "D" rows: the first three returned.
    EXPECT_EQ(cargado.Casilla22, QStringLiteral("777"));
    EXPECT_EQ(cargado.Casilla23, QStringLiteral("Nombre guardado"));
    EXPECT_EQ(cargado.casilla24, QStringLiteral("36000"));
    EXPECT_EQ(cargado.Casilla25, QStringLiteral("801"));
    EXPECT_EQ(cargado.Casilla28, QStringLiteral("802"));

    ModeloDefinitiva nada;
    // An employee with no stored declaration returns 2 and leaves the model empty.
    EXPECT_EQ(carga_definitiva(QStringLiteral("000"), nada), 2);
    EXPECT_TRUE(nada.casilla21.isEmpty());
}

// comprueba_grabar names the first missing item and the control to focus; each case starts from
// the complete declaration and spoils one thing.
TEST_F(AlmacenDefinitiva, LaRevisionDeGrabarPideLoQueFalta)
{
    struct Caso {
        std::function<void(ModeloDefinitiva&)> cambio;
        const char* texto;
        const char* control;
    };
    // A NIT of spaces counts as missing. Among the other-employer rows, a NIT without a name
    // points at that row's NIT box 22, and income with nothing else, or a name with income but no
    // NIT, points at that row's NIT box, 25 or 28. The unchanged declaration passes with empty
    // text and control.
    const std::vector<Caso> casos = {
        {[](ModeloDefinitiva& m) { m.casilla21.clear(); }, "Debe Ingresar una renta neta", "casilla21"},
        {[](ModeloDefinitiva& m) { m.Casilla3 = QStringLiteral("  "); }, "Debe seleccionar un NIT", "Casilla3"},
        {[](ModeloDefinitiva& m) { m.Casilla52.clear(); }, "Debe Ingresar Menos retenciones al impuesto practicadas", "Casilla52"},
        {[](ModeloDefinitiva& m) { m.Casilla23.clear(); }, "Debe ingresar los datos del patrono (NIT, Nombre)", "Casilla22"},
        {[](ModeloDefinitiva& m) { m.casilla27 = QStringLiteral("5"); }, "Debe ingresar los datos del patrono (NIT, Nombre)", "Casilla25"},
        {[](ModeloDefinitiva& m) { m.casilla30 = QStringLiteral("5"); m.Casilla29 = QStringLiteral("X"); },
         "Debe ingresar los datos del patrono (NIT, Nombre)", "Casilla28"},
        {[](ModeloDefinitiva&) {}, "", ""},
    };
    for (const Caso& c : casos) {
        ModeloDefinitiva m = declaracion();
        c.cambio(m);
        const RechazoGrabar r = comprueba_grabar(m);
        EXPECT_EQ(r.texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(r.control, QString::fromLatin1(c.control));
    }
}

// Box 50 may not go below what the employee's former employers withheld, as the catalogue holds
// it when Grabar runs; two of them withheld 1.10 and 2.20, whose sum lies a hair above 3.3.
TEST_F(AlmacenDefinitiva, LosOtrosCreditosNoBajanDeLoRetenidoPorLosExpatronos)
{
    // Stores two former employers of this employee in the per-year file; their withholdings set
    // the floor for box 50.
    for (const auto& [nit, retencion] : {std::pair{"19", 1.1}, {"27", 2.2}})
        entorno.inserta(kAnio, filas::expatrono(kAgente, kSujeto, QString::fromLatin1(nit)).con("retencion", retencion));
    const QString rechazo = QStringLiteral("El valor no puede ser menor al reportado en el catalogo de Expatronos....");
    struct Caso {
        const char* sujeto;
        const char* casilla50;
        bool rechaza;
    };
    // 3.3 passes though the double sum 1.1 + 2.2 lies above it, so the comparison allows for that
    // error. An empty box counts as 0 and text is rejected, a NIT with spaces still finds the
    // rows, and an employee with no former employers has no floor.
    const std::vector<Caso> casos = {
        {"5550001", "3.3", false},   // the window's own fill
        {"5550001", "10", false},    // more credits than the former employers' certificates
        {"5550001", "3.29", true},
        {"5550001", "", true},       // stored as 0
        {"5550001", "abc", true},
        {" 5550001 ", "3.29", true}, // the NIT as the list may hold it
        {"000", "", false},          // an employee without former employers: any amount
    };
    for (const Caso& c : casos) {
        ModeloDefinitiva m = declaracion();
        m.Casilla3 = QString::fromLatin1(c.sujeto);
        m.Casilla50 = QString::fromLatin1(c.casilla50);
        const RechazoGrabar r = rechaza_otros_creditos(m);
        EXPECT_EQ(r.texto, c.rechaza ? rechazo : QString()) << c.sujeto << " " << c.casilla50;
        EXPECT_EQ(r.icono, c.rechaza ? Icono::Exclamacion : Icono::Ninguno);
        EXPECT_EQ(r.control, c.rechaza ? QStringLiteral("Casilla50") : QString());
    }
    // Renaming the table makes the lookup fail, which must surface as ErrorBD rather than as a box
    // or a pass.
    entorno.sql_anio(kAnio, QStringLiteral("ALTER TABLE expatrono RENAME TO expatrono_fuera"));
    ModeloDefinitiva m = declaracion();
    EXPECT_THROW(rechaza_otros_creditos(m), ErrorBD);
}

// ---- Starting from the update or the projection ----

struct CasoFuente {
    // Names the case in failure messages.
    const char* nombre;
    // Chooses which source row is inserted and which loader runs.
    FuenteDefinitiva fuente;
    // The date the environment's clock is fixed to; it decides which planned months count.
    QDate hoy;
    double mensual;     // planned monthly withholding, 0: no plan
    const char* baja;   // the employee's end date, or nullptr
    // Expected text of box 52.
    const char* casilla52;
};

// Reuses the fixture, so each case starts with the agent, the employee and the 2010 period.
class FuentesDefinitiva : public AlmacenDefinitiva, public ::testing::WithParamInterface<CasoFuente> {};

// Each case inserts the same source amounts and checks how the loader maps them to boxes; only box
// 52 differs by case, between the planned withholdings and the source's impuesto_anual_retencion
// of 4321.
TEST_P(FuentesDefinitiva, CasillasYRetencionesPracticadas)
{
    const CasoFuente& c = GetParam();
    entorno.reloj.fija(c.hoy);
    // A set end date limits the months counted as practised.
    if (c.baja)
        entorno.sql_principal(QStringLiteral("UPDATE sujeto_retencion SET ffin_sujeto = ?"), {QString::fromLatin1(c.baja)});
    if (c.mensual > 0)
        plan(c.mensual);
    entorno.inserta(filas::otro_patrono(QStringLiteral("321"), QStringLiteral("Patrono Uno")));
    // The same amounts in either source; the update adds its box 35.
    const bool de_actualizada = c.fuente == FuenteDefinitiva::Actualizada;
    // The update row carries medical expenses for box 35, a monthly withholding and Mes_Act 6; the
    // projection row carries only its monthly withholding.
    Fila fuente = de_actualizada ? filas::actualizada(kSujeto, kAgente).con({{"gastos_medicos", 20}, {"retencion_mensual", 400}, {"Mes_Act", 6}})
                                 : filas::proyectada(kSujeto, kAgente).con("retencion_mensaul", 400);
    entorno.inserta(kAnio, fuente.con({{"renta_neta", 90000}, {"total_renta_neta", 120000}, {"deduccion_personal", 36000},
                                       {"deduccion_cuotas", QVariant()}, {"primas_seguros", 10}, {"cuotas_pensiones", 30},
                                       {"otras_deducciones", 40}, {"otros_gastos", 50}, {"total_deducciones", 36150},
                                       {"renta_imponible", 83850}, {"impuesto_anual_pagar", 13520}, {"credito_estimado_iva", 7200},
                                       {"impuesto_anual_retencion", 4321}}));
    // Other-employer rows are read by status: "A" for the update, "P" for the projection.
    entorno.inserta(kAnio, filas::otro_patrono_proye(kSujeto, kAgente, de_actualizada ? QStringLiteral("A") : QStringLiteral("P"))
                               .con({{"nit_otro_patrono", "321"}, {"renta_neta", 30000}}));
    ModeloDefinitiva m;
    // The projection leaves box 35 alone, so this marker must survive it.
    m.Casilla35 = QStringLiteral("previo");
    const int r = c.fuente == FuenteDefinitiva::Actualizada ? carga_desde_actualizada(kSujeto, m) : carga_desde_proyectada_definitiva(kSujeto, m);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(m.Casilla52, QString::fromLatin1(c.casilla52)) << c.nombre;
    EXPECT_EQ(m.casilla21, QStringLiteral("90000"));
    EXPECT_EQ(m.Casilla33, QString());
    EXPECT_EQ(m.Casilla34, QStringLiteral("10"));
    EXPECT_EQ(m.Casilla35, c.fuente == FuenteDefinitiva::Actualizada ? QStringLiteral("20") : QStringLiteral("previo"));
    EXPECT_EQ(m.Casilla36, QStringLiteral("30"));
    EXPECT_EQ(m.Casilla38, QStringLiteral("50"));
    EXPECT_EQ(m.Casilla39, QStringLiteral("36150"));
    EXPECT_EQ(m.Casilla42, QStringLiteral("13520"));
    EXPECT_EQ(m.Casilla32, QStringLiteral("36000"));
    // The source's credito_estimado_iva of 7200 is not copied into box 48.
    EXPECT_TRUE(m.Casilla48.isEmpty());
    EXPECT_EQ(m.Casilla22, QStringLiteral("321"));
    EXPECT_EQ(m.Casilla23, QStringLiteral("Patrono Uno"));
    EXPECT_EQ(m.casilla24, QStringLiteral("30000"));
}

// Box 52 traces: at 100.0625 a month, the five months before June give 500.3125, which the
// projection rounds to 500.31. January has no prior months and falls back to 4321, as does the
// projection without a plan. From December, 12 x 100.0625 = 1200.75, or 0 for the update without a
// plan while the projection still takes 4321. An end in May 2010 keeps five months; an end in 2011
// keeps the whole year.
INSTANTIATE_TEST_SUITE_P(
    Casos, FuentesDefinitiva,
    ::testing::Values(
        // June of the period's year: the five months before June.
        CasoFuente{"actualizada en junio", FuenteDefinitiva::Actualizada, QDate(2010, 6, 15), 100.0625, nullptr, "500.3125"},
        CasoFuente{"proyectada en junio", FuenteDefinitiva::Proyectada, QDate(2010, 6, 15), 100.0625, nullptr, "500.31"},
        CasoFuente{"actualizada en enero", FuenteDefinitiva::Actualizada, QDate(2010, 1, 20), 100.0625, nullptr, "4321"},
        CasoFuente{"proyectada sin plan", FuenteDefinitiva::Proyectada, QDate(2010, 6, 15), 0, nullptr, "4321"},
        // December, or a later year: the year's withholdings practised.
        CasoFuente{"actualizada en diciembre", FuenteDefinitiva::Actualizada, QDate(2010, 12, 3), 100.0625, nullptr, "1200.75"},
        CasoFuente{"actualizada en diciembre sin plan", FuenteDefinitiva::Actualizada, QDate(2010, 12, 3), 0, nullptr, "0"},
        CasoFuente{"proyectada en diciembre sin plan", FuenteDefinitiva::Proyectada, QDate(2010, 12, 3), 0, nullptr, "4321"},
        CasoFuente{"actualizada al año siguiente, baja en mayo", FuenteDefinitiva::Actualizada, QDate(2011, 2, 10), 100.0625, "2010-05-20",
                   "500.3125"},
        CasoFuente{"proyectada al año siguiente, baja en otro año", FuenteDefinitiva::Proyectada, QDate(2011, 2, 10), 100.0625, "2011-01-31",
                   "1200.75"}),
    [](const auto& info) { return "caso" + std::to_string(info.index); });

// Without a source row both loaders return 2 and leave the amount boxes empty, yet the "A"
// other-employer rows are still loaded.
TEST_F(AlmacenDefinitiva, SinFuenteNoCambiaCasillasPeroCargaSusFilas)
{
    entorno.inserta(filas::otro_patrono(QStringLiteral("321"), QStringLiteral("Patrono Uno")));
    entorno.inserta(kAnio, filas::otro_patrono_proye(kSujeto, kAgente, QStringLiteral("A")).con({{"nit_otro_patrono", "321"}, {"renta_neta", 30000}}));
    ModeloDefinitiva m;
    EXPECT_EQ(carga_desde_actualizada(kSujeto, m), 2);
    EXPECT_TRUE(m.casilla21.isEmpty());
    EXPECT_TRUE(m.Casilla52.isEmpty());
    EXPECT_EQ(m.Casilla22, QStringLiteral("321"));
    EXPECT_EQ(carga_desde_proyectada_definitiva(kSujeto, m), 2);
}

// Only the first three former employers fill the txt_ boxes, and a NIT with a leading space still
// finds them; a read failure reaches the caller as ErrorBD, with no box shown and the model
// unchanged.
TEST_F(AlmacenDefinitiva, ExpatronosTresPrimerosYErrorAlQueLlama)
{
    for (int i = 1; i <= 4; ++i)
        entorno.inserta(kAnio, filas::expatrono(kAgente, kSujeto, QStringLiteral("90%1").arg(i))
                                   .con({{"nombreexpatrono", QStringLiteral("Ex %1").arg(i)}, {"rentaneta", 1000.0 * i}, {"retencion", 10}}));
    ModeloDefinitiva m;
    // The leading space matches how the NIT box may hold the value.
    m.Casilla3 = QStringLiteral(" ") + kSujeto;
    carga_expatronos_definitiva(m);
    EXPECT_EQ((QStringList{m.txt_nitex1, m.txt_nomex1, m.txt_renex1, m.txt_nitex3, m.txt_renex3}),
              (QStringList{"901", "Ex 1", "1000", "903", "3000"}));

    // Rows that cannot be read reach the window's one way of telling a failed load, the model
    // as it was.
    entorno.sql_anio(kAnio, QStringLiteral("DROP TABLE expatrono"));
    const ModeloDefinitiva antes = m;
    EXPECT_THROW(carga_expatronos_definitiva(m), ErrorBD);
    EXPECT_TRUE(entorno.mensajes.cajas().isEmpty());
    EXPECT_EQ(m.txt_nitex1, antes.txt_nitex1);
    EXPECT_EQ(m.txt_renex3, antes.txt_renex3);
}

// ---- What the computation reads of the files ----

TEST_F(AlmacenDefinitiva, EntradasConFinPosteriorAlPeriodo)
{
    // An end after the period is cut to the period's last day in fin, as text, while fin_catalogo
    // keeps the catalogue date. Reading also updates the shared fechas_sujeto() state, which the
    // last two checks read.
    entorno.sql_principal(QStringLiteral("UPDATE sujeto_retencion SET finicio_sujeto = '2010-03-16', ffin_sujeto = '2011-02-01'"));
    const EntradasDefinitiva e = lee_entradas_definitiva(QStringLiteral(" ") + kSujeto);
    EXPECT_EQ(e.inicio, QDate(2010, 3, 16));
    EXPECT_EQ(e.fin, QStringLiteral("31/12/2010"));
    EXPECT_EQ(e.fin_catalogo, QDate(2011, 2, 1));
    EXPECT_TRUE(periodo_completo(e));  // it reaches the period's last day
    EXPECT_EQ(fechas_sujeto().fecha_inicio_sujeto, QDate(2010, 3, 16));
    EXPECT_TRUE(fechas_sujeto().tiene_fecha_fin);
}

// An employee missing from the catalogue makes the computation throw rather than reuse the start
// date another employee left in fechas_sujeto().
TEST_F(AlmacenDefinitiva, EmpleadoQueNoEstaNoSeCalculaConFechasDeOtro)
{
    // Seeds the shared state that a previous employee would leave.
    fechas_sujeto().fecha_inicio_sujeto = QDate(2010, 1, 1);
    ModeloDefinitiva m = declaracion();
    m.Casilla3 = QStringLiteral("4440001");
    m.Casilla42 = QStringLiteral("antes");
    EXPECT_THROW(calcula_definitiva(m), ErrorBD);
    EXPECT_EQ(m.Casilla42, QStringLiteral("antes"));
}

// The computation works out what the save stores besides the boxes, the certificate amount from
// the plan; a plan that cannot be read stops it with the boxes as they were.
TEST_F(AlmacenDefinitiva, CalculoConLosArchivosNoSeHaceSinPlanLegible)
{
    // The result's certificate amount must equal calcula_valor_constancia on the same boxes.
    // Without the retenciones table both the computation and the sum throw ErrorBD, no box is
    // shown, and box 42 keeps its value.
    plan(100.0);
    ModeloDefinitiva m = declaracion();
    // The one-argument call reads its inputs from the files.
    const ResultadoDefinitiva r = calcula_definitiva(m);
    ASSERT_EQ(r.rechazo, MotivoRechazo::Ninguno);
    EXPECT_DOUBLE_EQ(r.valor_constancia, calcula_valor_constancia(m));

    entorno.sql_anio(kAnio, QStringLiteral("DROP TABLE retenciones"));
    ModeloDefinitiva sin_plan = declaracion();
    sin_plan.Casilla42 = QStringLiteral("antes");
    EXPECT_THROW(calcula_definitiva(sin_plan), ErrorBD);
    EXPECT_EQ(sin_plan.Casilla42, QStringLiteral("antes"));
    EXPECT_THROW(suma_retenciones_practicadas(kSujeto), ErrorBD);
    EXPECT_TRUE(entorno.mensajes.cajas().isEmpty());
}

// Twelve months of 100 give 1200; an end on 31 May makes mes_baja_sujeto 5 and cuts the sum to 5 x
// 100 = 500; an unknown employee sums to 0.
TEST_F(AlmacenDefinitiva, RetencionesPracticadasHastaElMesDeBaja)
{
    plan(100.0);
    EXPECT_DOUBLE_EQ(suma_retenciones_practicadas(kSujeto), 1200.0);
    entorno.sql_principal(QStringLiteral("UPDATE sujeto_retencion SET ffin_sujeto = '2010-05-31'"));
    EXPECT_EQ(mes_baja_sujeto(kSujeto), 5);
    EXPECT_DOUBLE_EQ(suma_retenciones_practicadas(kSujeto), 500.0);
    EXPECT_DOUBLE_EQ(suma_retenciones_practicadas(QStringLiteral("000")), 0.0);
}

} // namespace
