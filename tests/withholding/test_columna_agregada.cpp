// A table that gains a column at its end (a newer file) still takes and gives back its rows
// through the routines that write it: they name their columns, so the new one keeps its default,
// and every value lands in its own column.
#include "catalogues/CAgente.h"
#include "catalogues/CAgregaExpatronos.h"
#include "catalogues/CAsalariado.h"
#include "catalogues/CProveedor.h"
#include "certificates/CAnexoConstancia.h"
#include "certificates/CCorrelativoConstancia.h"
#include "certificates/CGeneraCAsalariado.h"
#include "certificates/CRetencionIPF.h"
#include "exchange/CCargaDocumento.h"
#include "withholding/final/CDefinitiva.h"
#include "withholding/comun/RetencionesPlan.h"
#include "withholding/projected/AlmacenProyectada.h"
#include "withholding/projected/PlanRetenciones.h"
#include "withholding/updated/CActualizada.h"
#include "tests/support/CasillasDeclaracion.h"
#include "tests/support/EntornoPrueba.h"
#include "tests/support/LineasCarga.h"
#include <QFile>
#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace {

// kYY names the year file that consulta_anio, sql_anio and abre_conexion_anio work on, and every
// case's setup opens the annual period 2010 for kAgente and adds kSujeto under it, so the routines
// under test find an agent, a period and an employee already stored.
const QString kAgente = QStringLiteral("1234567");
const QString kSujeto = QStringLiteral("6K");
const QString kYY = QStringLiteral("10");

// Principal tables are altered and read through sql_principal and consulta_principal; Anio tables
// go through sql_anio and consulta_anio with kYY.
enum class Archivo { Principal, Anio };

// One table a case touches and the file it lies in; the test adds the column to it before the
// routine runs and counts its rows afterwards.
struct Tabla {
    Archivo archivo;
    const char* nombre;
};

// One routine under test; nombre becomes the generated test name, so it must be unique among the
// cases and hold only letters, digits or underscores, as gtest requires.
struct Caso {
    const char* nombre;
    std::vector<Tabla> tablas;                    // each gains the column "agregada" before the routine runs
    std::function<void(EntornoPrueba&)> prueba;  // writes through the routine and checks what it reads back
};

// Each column of the one row the query gives holds its value (a null one for QVariant()); values
// compare as the engine gives them back as text.
using Valores = std::vector<std::pair<const char*, QVariant>>;
// Columns not listed are not checked, so a case names only the columns it cares about; an expected
// 11 or 100000.0 matches because both sides are turned into text before comparing.
void comprueba_fila(const Recordset& rs, const Valores& esperados)
{
    // A failed ASSERT here returns only from this function, so the calling case goes on to its
    // next checks.
    ASSERT_EQ(rs.cuenta(), 1);
    for (const auto& [columna, valor] : esperados) {
        // Nullness is checked on its own because a null value and an empty text read the same once
        // turned into text.
        EXPECT_EQ(rs.campo(columna).isNull(), valor.isNull()) << columna;
        if (!valor.isNull()) {
            EXPECT_EQ(rs.campo(columna).toString().toStdString(), valor.toString().toStdString()) << columna;
        }
    }
}

// Reads the code of the context's current period from periodo_anual in the main file; cases expect
// that code in each stored row's periodo column.
int codigo_periodo(EntornoPrueba& e)
{
    return e.consulta_principal(QStringLiteral("SELECT codigo_periodo FROM periodo_anual WHERE periodo = ?"),
                                {e.contexto.estado.periodo_actual})
        .campo("codigo_periodo")
        .toInt();
}

// Writes the single line, ended by CR LF, to carga.isr in the environment's folder, overwriting
// any earlier file, and loads it; definitiva is true for final-declaration lines and false for the
// general-regime line.
ResultadoCarga carga(EntornoPrueba& e, const QString& linea, bool definitiva)
{
    const QString ruta = e.carpeta() + QStringLiteral("/carga.isr");
    QFile f(ruta);
    // A failed open is only reported, and the load still runs on whatever the path holds.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(linea.toUtf8() + "\r\n");
    f.close();
    return carga_archivo(ruta, definitiva);
}

// The agent's NIT is kAgente with a 9 appended, so it does not collide with the agent the setup
// already stored.
void agente_nuevo(EntornoPrueba&)
{
    Agente a{kAgente + QStringLiteral("9"), QStringLiteral("Otro Agente"), QStringLiteral("5a. Calle"), QStringLiteral("1-2"),
             QString(), QStringLiteral("4"), QStringLiteral("Centro"), QStringLiteral("Santa Catarina Pinula"),
             QStringLiteral("Guatemala"), QStringLiteral("2222"), QString(), QString(), QStringLiteral("a@b.com")};
    ASSERT_EQ(inserta_agente(a), AgenteGrabado);
    const std::optional<Agente> leido = lee_agente(a.nit);
    ASSERT_TRUE(leido);
    EXPECT_EQ(leido->nombre, a.nombre);
    // The municipality and department are given as names, and lee_agente gives back the codes 2
    // and 1.
    EXPECT_EQ(leido->zona, QStringLiteral("4"));
    EXPECT_EQ(leido->municipio, QStringLiteral("2"));
    EXPECT_EQ(leido->departamento, QStringLiteral("1"));
    EXPECT_EQ(leido->email, a.email);
}

// The reverse of agente_nuevo: no municipality name is given, graba_asalariado gets the codes 1
// and 2, and the read gives back the name.
void asalariado_nuevo(EntornoPrueba&)
{
    const Asalariado a{.nit = QStringLiteral("9"), .nombre = QStringLiteral("Luis"), .calle = QStringLiteral("4a. Calle"),
                       .casa = QStringLiteral("3-15"), .zona = QStringLiteral("1"), .colonia = QStringLiteral("Centro"),
                       .telefonos = QStringLiteral("5555"), .inicio = QDate(2010, 2, 1)};
    // NIT 9 is not among the stored employees, since the setup added only kSujeto.
    ASSERT_FALSE(graba_asalariado(a, 1, 2));  // false: a new row
    const std::optional<Asalariado> leido = lee_asalariado(a.nit);
    ASSERT_TRUE(leido);
    EXPECT_EQ(leido->nombre, a.nombre);
    EXPECT_EQ(leido->municipio, QStringLiteral("Santa Catarina Pinula"));
    EXPECT_EQ(leido->inicio, a.inicio);
    // The end date was never set, so it must come back invalid.
    EXPECT_FALSE(leido->fin.isValid());
}

// The employee window's change of a stored employee keeps the other columns apart too.
void asalariado_cambiado(EntornoPrueba& e)
{
    // Every field gets its own value, so a value written into a neighbour's column shows up as a
    // mismatch below.
    Asalariado a{.nit = kSujeto, .nombre = QStringLiteral("Ana María"), .calle = QStringLiteral("7a. Avenida"),
                 .casa = QStringLiteral("9-9"), .apto = QStringLiteral("B"), .zona = QStringLiteral("11"),
                 .colonia = QStringLiteral("Roosevelt"), .telefonos = QStringLiteral("2433"), .fax = QStringLiteral("2434"),
                 .postal = QStringLiteral("01011"), .email = QStringLiteral("ana@b.com"), .inicio = QDate(2009, 3, 4),
                 .fin = QDate(2010, 11, 30)};
    ASSERT_TRUE(graba_asalariado(a, 1, 2));  // true: a change
    // The codes 1 and 2 passed to graba_asalariado land in depto_sujeto and municipio_sujeto, and
    // the dates are stored as ISO text.
    comprueba_fila(e.consulta_principal(QStringLiteral("SELECT * FROM sujeto_retencion WHERE nit_sujeto = ?"), {kSujeto}),
                   {{"nit_agente", kAgente}, {"nombre_sujeto", a.nombre}, {"calle_sujeto", a.calle}, {"casa_sujeto", a.casa},
                    {"apto_sujeto", a.apto}, {"zona_sujeto", 11}, {"colonia_sujeto", a.colonia}, {"municipio_sujeto", 2},
                    {"depto_sujeto", 1}, {"telefonos_sujeto", a.telefonos}, {"fax_sujeto", a.fax}, {"postal_sujeto", a.postal},
                    {"email_sujeto", a.email}, {"finicio_sujeto", "2009-03-04"}, {"ffin_sujeto", "2010-11-30"}});
}

// The final declaration window's save, new and then replaced, with one other employer.
void definitiva_de_la_ventana(EntornoPrueba& e)
{
    using M = ModeloDefinitiva;
    // Every amount differs, so two swapped columns show.
    ModeloDefinitiva m = con_casillas<M>(
        {.nit = kSujeto, .renta = "100000", .otro_nit = "777", .otro_nombre = "Otro Patrono SA", .otra_renta = "36000",
         .total_renta = "136000", .deducciones = "36021", .imponible = "99979", .impuesto = "16750"},
        {{&M::Casilla32, "36000"}, {&M::Casilla33, "1"}, {&M::Casilla34, "2"}, {&M::Casilla35, "3"}, {&M::Casilla36, "4"},
         {&M::Casilla37, "5"}, {&M::Casilla38, "6"}, {&M::Casilla48, "7"}, {&M::Casilla49, "16743"}, {&M::Casilla50, "8"},
         {&M::Casilla51, "16735"}, {&M::Casilla52, "16000"}, {&M::Casilla53, "735"}, {&M::Casilla54, "9"}});
    // No final declaration exists yet for kSujeto, so this first save must report Guardada.
    ASSERT_EQ(graba_definitiva(m), ResultadoGrabacion::Guardada) << e.mensajes.textos().join(QLatin1Char('|')).toStdString();
    const QString columnas = QStringLiteral("SELECT * FROM definitiva WHERE nit_sujeto = ?");
    const int periodo = codigo_periodo(e);
    // Besides the amounts, the window's save leaves status and NoFormulario null; each box maps to
    // one column, for example Casilla48's 7 to credito_por_iva and Casilla54's 9 to
    // impuesto_retenido_exceso.
    comprueba_fila(e.consulta_anio(kYY, columnas, {kSujeto}),
                   {{"nit_agente", kAgente},
                    {"periodo", periodo},
                    {"renta_neta", 100000.0},
                    {"total_renta_neta", 136000.0},
                    {"deduccion_personal", 36000.0},
                    {"deduccion_cuotas", 1.0},
                    {"primas_seguros", 2.0},
                    {"gastos_medicos", 3.0},
                    {"cuotas_pensiones", 4.0},
                    {"otras_deducciones", 5.0},
                    {"otros_gastos", 6.0},
                    {"total_deducciones", 36021.0},
                    {"renta_imponible", 99979.0},
                    {"impuesto_anual_pagar", 16750.0},
                    {"credito_por_iva", 7.0},
                    {"impuesto_anual_definitivo", 16743.0},
                    {"menos_otros_creditos", 8.0},
                    {"subtotal", 16735.0},
                    {"menos_retenciones_practicadas", 16000.0},
                    {"impuesto_a_retener", 735.0},
                    {"impuesto_retenido_exceso", 9.0},
                    {"status", QVariant()},
                    {"NoFormulario", QVariant()}});
    // The other employer is stored in otro_patrono_proye with status D.
    const QString otros = QStringLiteral("SELECT * FROM otro_patrono_proye WHERE nit_sujeto = ?");
    comprueba_fila(e.consulta_anio(kYY, otros, {kSujeto}),
                   {{"nit_agente", kAgente}, {"periodo", periodo}, {"nit_otro_patrono", "777"}, {"renta_neta", 36000.0}, {"status", "D"}});

    // Replaced: the stored form number and status go, the new amounts come in.
    e.sql_anio(kYY, QStringLiteral("UPDATE definitiva SET NoFormulario = 5"));
    // The second model leaves boxes 34 to 38, 48 and 50 empty, and the check below expects
    // primas_seguros as 0, so an empty box is stored as zero.
    m = con_casillas<M>({.nit = kSujeto, .renta = "90000", .otro_nit = "778", .otro_nombre = "Tercero SA", .otra_renta = "1234",
                         .total_renta = "91234", .deducciones = "36000", .imponible = "55234", .impuesto = "8000"},
                        {{&M::Casilla32, "36000"}, {&M::Casilla33, "11"}, {&M::Casilla49, "7990"}, {&M::Casilla51, "7980"},
                         {&M::Casilla52, "7000"}, {&M::Casilla53, "980"}, {&M::Casilla54, "0"}});
    // Queues a Yes for the message the second save may show, and the save must then report
    // Actualizada.
    e.mensajes.responde(Respuesta::Si);
    ASSERT_EQ(graba_definitiva(m), ResultadoGrabacion::Actualizada) << e.mensajes.textos().join(QLatin1Char('|')).toStdString();
    // NoFormulario was set to 5 just before, and the replacing save must leave it null again.
    comprueba_fila(e.consulta_anio(kYY, columnas, {kSujeto}),
                   {{"nit_agente", kAgente}, {"renta_neta", 90000.0}, {"total_renta_neta", 91234.0}, {"deduccion_cuotas", 11.0},
                    {"primas_seguros", 0.0}, {"renta_imponible", 55234.0}, {"impuesto_anual_pagar", 8000.0},
                    {"impuesto_anual_definitivo", 7990.0}, {"subtotal", 7980.0}, {"menos_retenciones_practicadas", 7000.0},
                    {"impuesto_a_retener", 980.0}, {"impuesto_retenido_exceso", 0.0}, {"NoFormulario", QVariant()}});
    // comprueba_fila wants exactly one row, so the row for employer 777 must be gone, not kept
    // beside the one for 778.
    comprueba_fila(e.consulta_anio(kYY, otros, {kSujeto}), {{"nit_otro_patrono", "778"}, {"renta_neta", 1234.0}, {"status", "D"}});
}

// A final-declaration line of the bulk load: the employee, the declaration and an other employer.
void definitiva_de_la_carga(EntornoPrueba& e)
{
    // A new employee, not kSujeto, so the load has to create the sujeto_retencion row itself.
    const QString sujeto = nit(QStringLiteral("4321"));
    QStringList f = definitiva_valida(sujeto);  // department 1, municipality 2; fields 16 to 34 hold 160 to 340
    const QString otro = nit(QStringLiteral("777"));
    // The three fields appended after the declaration are the other employer's NIT, its name and
    // its income.
    f << otro << QStringLiteral("Otro Patrono SA") << QStringLiteral("500");
    ASSERT_EQ(carga(e, une(f), true).resultado, kCargaCompleta);

    // Employee columns come from the line's fields by position, for example f[2] into
    // nombre_sujeto and f[13] into email_sujeto; the zone reads back as the text 10.
    comprueba_fila(e.consulta_principal(QStringLiteral("SELECT * FROM sujeto_retencion WHERE nit_sujeto = ?"), {sujeto}),
                   {{"nit_agente", kAgente}, {"nombre_sujeto", f[2]}, {"calle_sujeto", f[3]}, {"casa_sujeto", f[4]},
                    {"zona_sujeto", 10.0}, {"colonia_sujeto", f[7]}, {"municipio_sujeto", 2}, {"depto_sujeto", 1},
                    {"telefonos_sujeto", f[10]}, {"postal_sujeto", f[12]},
                    {"email_sujeto", f[13]}, {"finicio_sujeto", "2009-02-01"}, {"ffin_sujeto", QVariant()}});
    // The nineteen amount columns in the order of the line's fields 16 to 34.
    const char* const importes[] = {"renta_neta", "total_renta_neta", "deduccion_personal", "deduccion_cuotas", "primas_seguros",
                                    "gastos_medicos", "cuotas_pensiones", "otras_deducciones", "otros_gastos", "total_deducciones",
                                    "renta_imponible", "impuesto_anual_pagar", "credito_por_iva", "impuesto_anual_definitivo",
                                    "menos_otros_creditos", "subtotal", "menos_retenciones_practicadas", "impuesto_a_retener",
                                    "impuesto_retenido_exceso"};
    const int periodo = codigo_periodo(e);
    // Besides the amounts, the load stores VALOR_CONSTANCIA as 0 and leaves status and
    // NoFormulario null.
    Valores esperados = {{"nit_agente", kAgente}, {"periodo", periodo}, {"VALOR_CONSTANCIA", 0.0}, {"status", QVariant()},
                         {"NoFormulario", QVariant()}};
    // Field 16 + i holds (16 + i) * 10: i = 0 gives renta_neta 160 and i = 18 gives
    // impuesto_retenido_exceso 340.
    for (int i = 0; i < 19; ++i)
        esperados.push_back({importes[i], (16 + i) * 10.0});
    comprueba_fila(e.consulta_anio(kYY, QStringLiteral("SELECT * FROM definitiva WHERE nit_sujeto = ?"), {sujeto}), esperados);
    comprueba_fila(e.consulta_anio(kYY, QStringLiteral("SELECT * FROM otro_patrono_proye WHERE nit_sujeto = ?"), {sujeto}),
                   {{"nit_agente", kAgente}, {"periodo", periodo}, {"nit_otro_patrono", otro}, {"renta_neta", 500.0}, {"status", "D"}});
}

// A general-regime line of the bulk load, with its certificate number given.
void retencion_de_la_carga(EntornoPrueba& e)
{
    // The line is stored under this monthly period, so the row must carry mes 6 and anio 2010.
    e.periodo_mensual(2010, 6, kAgente);
    const QString proveedor = nit(QStringLiteral("777"));
    // The fields are the certificate number 12, the provider's NIT and name, activity 1, concept
    // 2, the amount 1000 and the tax 50; the line holds no rate, yet the row must hold tarifa 5,
    // the rate of 50 on 1000.
    ASSERT_EQ(carga(e, QStringLiteral("12|%1|Transportes|1|2|1000|50").arg(proveedor), false).resultado, kCargaCompleta);
    // The query has no filter, so the one-row check also proves the load wrote a single retention.
    comprueba_fila(e.consulta_anio(kYY, QStringLiteral("SELECT * FROM retencion_mercantil")),
                   {{"nit_agente", kAgente}, {"mes", 6}, {"anio", 2010}, {"nit_proveedor", proveedor}, {"correlativo_utilizado", 12},
                    {"actividad", 1}, {"concepto", 2}, {"tarifa", 5}, {"monto", 1000.0}, {"impuesto", 50.0}});
}

// graba_proveedor reports 1 for the one row it wrote.
void proveedor_nuevo(EntornoPrueba&)
{
    ASSERT_EQ(graba_proveedor(QStringLiteral("5"), QStringLiteral("Transportes")), 1);
    const std::optional<Proveedor> leido = lee_proveedor(QStringLiteral("5"));
    ASSERT_TRUE(leido);
    EXPECT_EQ(leido->nombre, QStringLiteral("Transportes"));
}

void expatrono_nuevo(EntornoPrueba& e)
{
    // The income and retention carry fractions, and they are compared as doubles after the round
    // trip.
    const Expatrono x{kSujeto, QStringLiteral("8"), QStringLiteral("Empresa"), 5000.5, 100.25, QDate(2010, 1, 1), QDate(2010, 1, 31)};
    ASSERT_EQ(graba_expatrono(x), Grabacion::Guardada) << e.mensajes.textos().join(QLatin1Char('|')).toStdString();
    const std::optional<Expatrono> leido = lee_expatrono(kSujeto, x.nit_expatrono);
    ASSERT_TRUE(leido);
    EXPECT_EQ(leido->nombre, x.nombre);
    EXPECT_DOUBLE_EQ(leido->renta, x.renta);
    EXPECT_DOUBLE_EQ(leido->retencion, x.retencion);
    EXPECT_EQ(leido->hasta, x.hasta);
}

void constancia_y_anexo(EntornoPrueba&)
{
    // A new range 10 to 20 must read back with its current number at its lower end, 10.
    ASSERT_EQ(graba_rango(10, 20, QStringLiteral("R-1"), QDate(2010, 1, 5)), 1);
    const QList<FilaRango> rangos = carga_rangos();
    ASSERT_EQ(rangos.size(), 1);
    EXPECT_EQ(rangos[0].de, 10);
    EXPECT_EQ(rangos[0].a, 20);
    EXPECT_EQ(rangos[0].actual, 10);

    // Takes the first activity legend and that activity's first concept, which reads back as
    // concept 1.
    const QString actividad = leyendas_actividades().value(0);
    const ConstanciaIPF c{kAgente,           3, 2010, QStringLiteral("5"), actividad, leyendas_conceptos(actividad).value(0),
                          QStringLiteral("5"), QStringLiteral("1000"), QStringLiteral("50")};
    ASSERT_EQ(graba_constancia(c), 1);
    const QList<FilaConstanciaIPF> filas = lista_constancias(kYY, kAgente, QStringLiteral("5"));
    ASSERT_EQ(filas.size(), 1);
    // The certificate takes 10, the range's current number.
    EXPECT_EQ(filas[0].correlativo, 10);
    EXPECT_EQ(filas[0].concepto, 1);
    EXPECT_DOUBLE_EQ(filas[0].monto, 1000);
    EXPECT_DOUBLE_EQ(filas[0].impuesto, 50);

    // The annex is created with the same 3 and 2010 that the certificate carries, and must then be
    // found by them.
    ASSERT_EQ(crea_anexo(kYY, kAgente, 3, 2010, 77), 1);
    EXPECT_TRUE(existe_anexo(kYY, kAgente, 3, 2010));
}

void plan_de_retenciones(EntornoPrueba&)
{
    {
        auto anio = abre_conexion_anio(kYY);
        graba_retenciones(*anio, kSujeto, 10, 250.5);
    }
    // 751.5 is three payments of 250.5, the ones written for months 10, 11 and 12, all before 13.
    EXPECT_DOUBLE_EQ(suma_plan_antes_de(kSujeto, 13), 3 * 250.5);
}

// The projection window's save, new and then replaced, read back as the window loads it.
void proyectada_de_la_ventana(EntornoPrueba& e)
{
    using M = ModeloProyectada;
    // Builds the projection with a given income and Casilla33; Casilla19 carries the agent the
    // window saves under.
    auto modelo = [](const char* renta, const char* cuotas) {
        M m = con_casillas<M>({.nit = kSujeto, .renta = renta, .otro_nit = "777", .otro_nombre = "Otro Patrono SA", .otra_renta = "36000",
                               .total_renta = "136000", .deducciones = "37500", .imponible = "98500", .impuesto = "16750"},
                              {{&M::Casilla33, cuotas}, {&M::Casilla43, "7"}, {&M::Casilla44, "8"}, {&M::Casilla45, "9"}});
        m.Casilla19 = kAgente;
        return m;
    };
    M m = modelo("100000", "1500");
    ASSERT_EQ(graba_proyectada(m), ResultadoGrabacion::Guardada) << e.mensajes.textos().join(QLatin1Char('|')).toStdString();
    e.mensajes.responde(Respuesta::Si);
    // The replacement leaves Casilla33 empty, and it reads back as 0.
    m = modelo("90000", "");
    ASSERT_EQ(graba_proyectada(m), ResultadoGrabacion::Actualizada) << e.mensajes.textos().join(QLatin1Char('|')).toStdString();

    // carga_proyectada takes only the model, so the employee and agent it looks up are set in
    // Casilla3 and Casilla19 first.
    M leido;
    leido.Casilla3 = kSujeto;
    leido.Casilla19 = kAgente;
    ASSERT_EQ(carga_proyectada(leido), 1);
    // Each box read back holds the second save's value, not the first's.
    EXPECT_EQ(leido.casilla21, QStringLiteral("90000"));
    EXPECT_EQ(leido.Casilla33, QStringLiteral("0"));
    EXPECT_EQ(leido.Casilla40, QStringLiteral("98500"));
    EXPECT_EQ(leido.Casilla45, QStringLiteral("9"));
    EXPECT_EQ(leido.Casilla22, QStringLiteral("777"));
    EXPECT_EQ(leido.Casilla23, QStringLiteral("Otro Patrono SA"));
    EXPECT_EQ(leido.casilla24, QStringLiteral("36000"));
}

// The update window's save, new and then replaced, read back as the window loads it.
void actualizada_de_la_ventana(EntornoPrueba& e)
{
    using M = ModeloActualizada;
    // The month is given by name, as the window's month list holds it.
    auto modelo = [](const char* renta, const char* mes) {
        return con_casillas<M>({.nit = kSujeto, .renta = renta, .otro_nit = "777", .otro_nombre = "Otro Patrono SA", .otra_renta = "5000",
                                .total_renta = "125000", .deducciones = "36750", .imponible = "88250", .impuesto = "14400"},
                               {{&M::cmb_meses, mes}, {&M::Casilla35, "750"}, {&M::Casilla43, "7500"}, {&M::Casilla44, "6900"},
                                {&M::Casilla45, "800.25"}});
    };
    // An update is stored only with the projection it updates.
    e.inserta(QStringLiteral("10"), filas::proyectada(kSujeto, kAgente));
    M m = modelo("120000", "Octubre");
    ASSERT_EQ(graba_actualizada(m), ResultadoGrabacion::Guardada) << e.mensajes.textos().join(QLatin1Char('|')).toStdString();
    // The replacement changes the income and moves the month from October to November.
    m = modelo("110000", "Noviembre");
    ASSERT_EQ(graba_actualizada(m), ResultadoGrabacion::Actualizada) << e.mensajes.textos().join(QLatin1Char('|')).toStdString();

    M leido;
    ASSERT_EQ(carga_actualizada(kSujeto, leido), 1);
    EXPECT_EQ(leido.casilla21, QStringLiteral("110000"));
    EXPECT_EQ(leido.Casilla35, QStringLiteral("750"));
    // Casilla33 was never given, so it reads back as 0.
    EXPECT_EQ(leido.Casilla33, QStringLiteral("0"));
    EXPECT_EQ(leido.Casilla45, QStringLiteral("800.25"));
    EXPECT_EQ(leido.casilla24, QStringLiteral("5000"));
    // The month saved as Noviembre is stored as 11.
    EXPECT_EQ(mes_actualizacion(kSujeto), 11);
}

// Certificates generated from a final declaration.
void constancia_generada(EntornoPrueba& e)
{
    // The range lies in the main file and the final declaration in the year file, and the
    // generation reads both.
    e.inserta(filas::rango(10, 20, kAgente));
    e.inserta(kYY, filas::definitiva(kSujeto, kAgente)
                       .con({{"renta_imponible", 99979.0}, {"credito_por_iva", 7.0}, {"VALOR_CONSTANCIA", 735.0}}));
    // The generated certificate must take the range's first number, 10, and copy the declaration's
    // amounts into retencion_asalariado.
    ASSERT_EQ(genera_constancias_asalariados(kYY, kAgente), kGeneracionHecha) << e.mensajes.textos().join(QLatin1Char('|')).toStdString();
    comprueba_fila(e.consulta_anio(kYY, QStringLiteral("SELECT * FROM retencion_asalariado")),
                   {{"nit_agente", kAgente}, {"nit_sujeto", kSujeto}, {"correlativo_utilizado", 10}, {"renta_imponible", 99979.0},
                    {"credito_por_iva", 7.0}, {"VALOR_CONSTANCIA", 735.0}});
    // Generating certificates marks the declaration with status G.
    EXPECT_EQ(e.consulta_anio(kYY, QStringLiteral("SELECT status FROM definitiva")).campo("status").toString(), QStringLiteral("G"));
}

// Each parameter is a Caso; the test gives every one a fresh EntornoPrueba.
class ColumnaAgregada : public ::testing::TestWithParam<Caso> {};

TEST_P(ColumnaAgregada, LaRutinaEscribeYLeeSinTocarla)
{
    EntornoPrueba e;
    e.agrega_agente(kAgente);
    e.periodo_anual(2010, kAgente);
    e.agrega_sujeto(kSujeto, kAgente, QStringLiteral("Ana"), QStringLiteral("2010-06-01"));
    const Caso& c = GetParam();
    // The column is added last with a default, so rows already in the table also take 'sin tocar';
    // an insert that gives its values without naming columns no longer matches the table's column
    // count.
    const QString agrega = QStringLiteral("ALTER TABLE %1 ADD COLUMN agregada TEXT DEFAULT 'sin tocar'");
    for (const Tabla& t : c.tablas) {
        const QString sql = agrega.arg(QLatin1String(t.nombre));
        // The Archivo of each table picks which file the ALTER runs on.
        t.archivo == Archivo::Principal ? e.sql_principal(sql) : e.sql_anio(kYY, sql);
    }

    // The case's own expectations run here, before the column is checked.
    c.prueba(e);

    for (const Tabla& t : c.tablas) {
        // total() adds 1 for each row still holding the default and skips NULLs, so with 3 rows
        // and one overwritten, intactas is 2 against filas 3 and the check fails.
        const QString sql =
            QStringLiteral("SELECT count(*) AS filas, total(agregada = 'sin tocar') AS intactas FROM %1").arg(QLatin1String(t.nombre));
        const Recordset rs = t.archivo == Archivo::Principal ? e.consulta_principal(sql) : e.consulta_anio(kYY, sql);
        // At least one row is required, so a routine that writes nothing to a listed table cannot
        // pass.
        EXPECT_GT(rs.campo("filas").toLongLong(), 0) << t.nombre;
        EXPECT_EQ(rs.campo("intactas").toLongLong(), rs.campo("filas").toLongLong()) << t.nombre;
    }
}

// Besides the table a routine mainly writes, a case lists the others it writes along the way, for
// example proveedor for the general-regime line and otro_patrono for the projection and update
// windows.
INSTANTIATE_TEST_SUITE_P(
    Tablas, ColumnaAgregada,
    ::testing::Values(Caso{"Agente", {{Archivo::Principal, "agente_retenedor"}}, agente_nuevo},
                      Caso{"Asalariado", {{Archivo::Principal, "sujeto_retencion"}}, asalariado_nuevo},
                      Caso{"AsalariadoCambiado", {{Archivo::Principal, "sujeto_retencion"}}, asalariado_cambiado},
                      Caso{"DefinitivaDeLaVentana", {{Archivo::Anio, "definitiva"}, {Archivo::Anio, "otro_patrono_proye"}},
                           definitiva_de_la_ventana},
                      Caso{"DefinitivaDeLaCarga",
                           {{Archivo::Principal, "sujeto_retencion"},
                            {Archivo::Anio, "definitiva"},
                            {Archivo::Anio, "otro_patrono_proye"}},
                           definitiva_de_la_carga},
                      Caso{"RetencionDeLaCarga", {{Archivo::Anio, "retencion_mercantil"}, {Archivo::Principal, "proveedor"}},
                           retencion_de_la_carga},
                      Caso{"Proveedor", {{Archivo::Principal, "proveedor"}}, proveedor_nuevo},
                      Caso{"Expatrono", {{Archivo::Anio, "expatrono"}}, expatrono_nuevo},
                      Caso{"ConstanciaYAnexo",
                           {{Archivo::Principal, "rango_correlativo"},
                            {Archivo::Anio, "retencion_mercantil"},
                            {Archivo::Anio, "maestro_anexo"},
                            {Archivo::Anio, "detalle_anexo"}},
                           constancia_y_anexo},
                      Caso{"PlanDeRetenciones", {{Archivo::Anio, "retenciones"}}, plan_de_retenciones},
                      Caso{"ProyectadaDeLaVentana",
                           {{Archivo::Anio, "proyectada"},
                            {Archivo::Anio, "otro_patrono_proye"},
                            {Archivo::Anio, "retenciones"},
                            {Archivo::Principal, "otro_patrono"}},
                           proyectada_de_la_ventana},
                      Caso{"ActualizadaDeLaVentana",
                           {{Archivo::Anio, "actualizada"}, {Archivo::Anio, "otro_patrono_proye"}, {Archivo::Principal, "otro_patrono"}},
                           actualizada_de_la_ventana},
                      Caso{"ConstanciaGenerada", {{Archivo::Anio, "retencion_asalariado"}, {Archivo::Anio, "definitiva"}},
                           constancia_generada}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

} // namespace
