/*
 * GoogleTest suite for saving, loading and printing the annual declaration (form 107), built from
 * twelve monthly records and the agent's stored form 108. The fixture sets an annual 2010 period
 * for agent 1234 and copies the f1079 report template. Its helpers store a form 108 row in year
 * file "10", fill every month, and read the master and detail tables back as '|'-joined rows.
 * Tests fill the records from meses_declaracion(), call graba_declaracion or a print function, and
 * compare stored rows, recorded messages and report formulas.
 */
#include "reconciliation/CGenera107.h"
#include "reconciliation/CImprimeConcilia.h"
#include "tests/printing/Plantillas.h"
#include "tests/support/EntornoPrueba.h"
#include <gtest/gtest.h>

// PrintTo sits in Qt's namespace, the one QString belongs to. GoogleTest finds it there by
// argument-dependent lookup and shows failing QString values as quoted text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

const QString kAgente = QStringLiteral("1234");
// Two-digit year naming the year file that every query and insert here uses.
const QString kYY = QStringLiteral("10");

// Builds one month's record with form number n and column A a. The next four columns are fixed at
// 100, 50, 25 and 10, and the last field is left empty. The expected rows below hold COL_F equal
// to A minus 165, so 1000 gives 835 and 2000 gives 1835.
DetalleMes mes(const QString& n, const QString& a = QStringLiteral("1000"))
{
    return {n, a, QStringLiteral("100"), QStringLiteral("50"), QStringLiteral("25"), QStringLiteral("10"), QString()};
}

class Genera107 : public ::testing::Test {
protected:
    EntornoPrueba entorno;
    Genera107()
    {
        // The period is set first, since the month records and the year queries follow the current
        // agent and year.
        entorno.periodo_anual(2010, kAgente);
        entorno.agrega_agente(kAgente, QStringLiteral("Patrono S.A."));
        copia_plantilla(entorno.carpeta(), QStringLiteral("f1079.rpt"));
    }
    // The agent's stored form 108 (the columns form 107 reads).
    void form108(const QString& agente = kAgente, const QString& yy = kYY, double impuesto_suj = 3100, double exceso = -15.2)
    {
        // Stores one form 108 row for period 5 and number 5001 with fixed sums. Only the agent,
        // suma_impuesto_suj and suma_retenido_exceso are bound, so callers can vary the amounts
        // that form 107 reads back.
        entorno.sql_anio(yy,
                         QStringLiteral("INSERT INTO conciliacion_anual (nit_agente, periodo, fecha_fin_periodo, suma_renta_neta, "
                                        "suma_renta_imp, suma_impuesto_det, suma_credito_iva, suma_impuesto_suj, suma_por_patrono, "
                                        "suma_por_otros, suma_retenido_per, suma_no_retenido, suma_retenido_exceso, cantidad_constancias, "
                                        "valor_constancias, suma_constancias, total_por_patrono, total_retenido_per, no_formulario) "
                                        "VALUES (?, 5, '2010-12-31', 90000, 40000, 3500, 400, ?, 2700, 50, "
                                        "2750, 350.125, ?, 2, 999.75, 999.75, 3699.75, 3749.75, 5001)"),
                         {agente, impuesto_suj, exceso});
    }
    // Fills all twelve records as "105-1" to "105-12" with column A 1000. That gives total A
    // 12000, totals of 1200, 600, 300 and 120 for B to E, and 12 × 835 = 10020 for F.
    void teclea_anio(TablaMeses& t)
    {
        for (int i = 0; i < 12; ++i)
            t[i] = mes(QStringLiteral("105-%1").arg(i + 1));
    }
    // Reads every row of a year-10 query and joins its columns in result order with '|'. A null
    // converts to an empty string, which is why unset master columns show as empty fields.
    QStringList filas(const QString& sql)
    {
        Recordset rs = entorno.consulta_anio(kYY, sql);
        QStringList r;
        for (; !rs.eof(); rs.siguiente()) {
            QStringList celdas;
            for (const QString& columna : rs.nombres())
                celdas << rs.campo(columna).toString();
            r << celdas.join(QLatin1Char('|'));
        }
        return r;
    }
    QStringList maestro() { return filas(QStringLiteral("SELECT nit_agente, no_formulario, periodo, total_a, total_b, total_c, total_d, total_e, total_f, impuesto_retencion, retencion_del_periodo, retenciones_practicadas, retenido_no_concluyeron, retenido_empleados, devoluciones, no_retenido, suma_impuesto_sujeto, no_declaracion, multa, total_pagar FROM declaracion_anual")); }
    QStringList detalle()
    {
        return filas(QStringLiteral("SELECT nit_agente, no_formulario, mes, numero_form105, COL_A, COL_F FROM DETALLE_DECLARACION_ANUAL ORDER BY rowid"));
    }
    // Expected detail rows for months 1 to 12 in order. Each carries the form number, the month
    // name, and the month's own number in the form 105 text.
    QStringList detalle_esperado(const QString& numero, const QString& a = QStringLiteral("1000"), const QString& f = QStringLiteral("835"))
    {
        QStringList r;
        for (int i = 1; i <= 12; ++i)
            r << QStringLiteral("1234|%1|%2|105-%3|%4|%5").arg(numero, nombre_mes_prueba(i)).arg(i).arg(a, f);
        return r;
    }
    static QString nombre_mes_prueba(int i)
    {
        static const char* n[] = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre"};
        return QString::fromLatin1(n[i - 1]);
    }
    QStringList textos() { return entorno.mensajes.textos(); }
};

// With both arguments empty, no_declaracion, multa and total_pagar stay null; they are the three
// empty fields at the end of the master row.
TEST_F(Genera107, PrimeraGrabacionTreceFilasYColumnaF)
{
    form108();
    MesesDeclaracion& m = meses_declaracion();
    teclea_anio(m.meses_nuevos);
    m.numero_formulario_107 = QStringLiteral("7001");
    ASSERT_TRUE(graba_declaracion(QString(), QString()));
    EXPECT_EQ(textos(), QStringList{"La información fue guardada con éxito"});
    // 50 + 10020 + 350.125 - 90000 + 2750 - 999.75 + 2 = -77827.625
    EXPECT_EQ(maestro(), QStringList{"1234|7001|5|12000|1200|600|300|120|10020|50|10020|350.125|90000|2750|999.75|2|-77828|||"});
    EXPECT_EQ(detalle(), detalle_esperado(QStringLiteral("7001")));
    // Saving also writes the computed COL_F back into the month record in memory.
    EXPECT_EQ(m.meses_nuevos[0].COL_F, QStringLiteral("835"));
    EXPECT_TRUE(existe_declaracion());
    EXPECT_TRUE(existe_detalle_declaracion());
}

// January's and December's column A texts and the expected total_a. The other ten months hold 1.
struct CasoTotales {
    const char* nombre;
    const char* enero;
    const char* diciembre;
    int total_a;
};

class Totales107 : public Genera107, public ::testing::WithParamInterface<CasoTotales> {};

// total_a adds the twelve column A values and rounds half to even. 10 + 0.5 + 1 = 11.5 gives 12,
// 10 + 0.5 + 0 = 10.5 gives 10, and 10 − 25.5 + 1 = −14.5 gives −14.
TEST_P(Totales107, TotalAnualRedondeadoAlPar)
{
    form108();
    MesesDeclaracion& m = meses_declaracion();
    teclea_anio(m.meses_nuevos);
    for (DetalleMes& d : m.meses_nuevos)
        d.COL_A = QStringLiteral("1");
    m.meses_nuevos[0].COL_A = QString::fromLatin1(GetParam().enero);
    m.meses_nuevos[11].COL_A = QString::fromLatin1(GetParam().diciembre);
    m.numero_formulario_107 = QStringLiteral("7001");
    // A non-empty second argument, 250.75, is stored as both multa and total_pagar, while
    // no_declaracion stays null.
    ASSERT_TRUE(graba_declaracion(QString(), QStringLiteral("250.75")));
    EXPECT_EQ(filas(QStringLiteral("SELECT total_a, multa, total_pagar, no_declaracion IS NULL FROM declaracion_anual")),
              QStringList{QStringLiteral("%1|250.75|250.75|1").arg(GetParam().total_a)});
}

INSTANTIATE_TEST_SUITE_P(Casos, Totales107,
                         ::testing::Values(CasoTotales{"OnceYMedioASubeAlPar", "0.5", "1", 12},
                                           CasoTotales{"DiezYMedioBajaAlPar", "0.5", "0", 10},
                                           CasoTotales{"NegativoAlPar", "-25.5", "1", -14}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Genera107, ReemplazoCatorceSentenciasYMesFaltanteSeInserta)
{
    form108();
    MesesDeclaracion& m = meses_declaracion();
    teclea_anio(m.meses_nuevos);
    m.numero_formulario_107 = QStringLiteral("7001");
    ASSERT_TRUE(graba_declaracion(QString(), QString()));
    entorno.mensajes.olvida();
    entorno.sql_anio(kYY, QStringLiteral("DELETE FROM DETALLE_DECLARACION_ANUAL WHERE mes = 'Julio'"));

    // From now on the stored months are in use: loaded into the empty records, one typed again.
    EXPECT_TRUE(existe_detalle_declaracion());
    // Loading fills the stored-month records from the eleven rows left after July's deletion.
    // July's record stays empty and is then typed with column A 2000.
    carga_detalle_declaracion();
    EXPECT_EQ(m.meses_grabados[6].numero_form105, QString());
    m.meses_grabados[6] = mes(QStringLiteral("105-7"), QStringLiteral("2000"));
    m.numero_formulario_107 = QStringLiteral("7002");
    // Accepts the next confirmation box, the one asking whether to replace the existing
    // declaration.
    entorno.mensajes.responde(Respuesta::Aceptar);
    ASSERT_TRUE(graba_declaracion(QStringLiteral("1234"), QString()));
    EXPECT_EQ(textos(), (QStringList{"La declaración ya existe, desea reemplazar los datos?", "La información fue actualizada con éxito"}));
    EXPECT_EQ(entorno.mensajes.cajas().first().botones, Botones::AceptarCancelar);
    // Eleven months of 1000 plus July's 2000 make total_a 13000. The declaration number 1234 is
    // now stored, and multa stays null.
    EXPECT_EQ(filas(QStringLiteral("SELECT no_formulario, total_a, no_declaracion, multa IS NULL FROM declaracion_anual")),
              QStringList{"7002|13000|1234|1"});
    // Every stored row takes the new number 7002. July, inserted anew, comes last in rowid order,
    // so its expected row moves to the end with F = 2000 − 165 = 1835.
    QStringList esperado = detalle_esperado(QStringLiteral("7002"));
    esperado.removeAt(6);
    esperado << QStringLiteral("1234|7002|Julio|105-7|2000|1835");
    EXPECT_EQ(detalle(), esperado);
}

TEST_F(Genera107, CancelarNoEscribe)
{
    form108();
    MesesDeclaracion& m = meses_declaracion();
    teclea_anio(m.meses_nuevos);
    m.numero_formulario_107 = QStringLiteral("7001");
    ASSERT_TRUE(graba_declaracion(QString(), QString()));
    const QStringList antes = maestro() + detalle();
    entorno.mensajes.olvida();
    carga_detalle_declaracion();
    m.numero_formulario_107 = QStringLiteral("7002");
    // Cancelling the replacement makes graba_declaracion return false. Master and detail stay
    // exactly as before, and the number 7002 is not written.
    entorno.mensajes.responde(Respuesta::Cancelar);
    EXPECT_FALSE(graba_declaracion(QString(), QString()));
    EXPECT_EQ(textos(), (QStringList{"La declaración ya existe, desea reemplazar los datos?", "Usted canceló la operación"}));
    EXPECT_EQ(maestro() + detalle(), antes);
}

// One failed save. The fields give whether a form 108 is stored, June's column A text, and whether
// July's detail insert is made to abort. The last field holds the messages expected once any
// appended error text is cut off.
struct CasoFalla107 {
    const char* nombre;
    bool con_form108;
    const char* col_a_junio;
    bool disparador;
    QStringList mensajes;  // each followed in its box by the error's own words, when there are some
};

class Falla107 : public Genera107, public ::testing::WithParamInterface<CasoFalla107> {};

TEST_P(Falla107, NadaEscritoYColumnaFCalculada)
{
    const CasoFalla107& c = GetParam();
    if (c.con_form108)
        form108();
    // July is the seventh detail insert. The empty tables afterwards show that the master and the
    // six earlier detail rows were not kept either.
    if (c.disparador)
        entorno.sql_anio(kYY, QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON DETALLE_DECLARACION_ANUAL "
                                             "WHEN NEW.mes = 'Julio' BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    MesesDeclaracion& m = meses_declaracion();
    teclea_anio(m.meses_nuevos);
    m.meses_nuevos[5].COL_A = QString::fromLatin1(c.col_a_junio);
    m.numero_formulario_107 = QStringLiteral("7001");
    EXPECT_FALSE(graba_declaracion(QString(), QString()));
    QStringList vistos = textos();
    // An error's own words follow the message after a blank line. section keeps only the text
    // before the first blank line.
    for (QString& t : vistos)
        t = t.section(QStringLiteral("\n\n"), 0, 0);
    EXPECT_EQ(vistos, c.mensajes);
    // With the trigger, the full text is the message, a blank line, and what rechazo_al_guardar
    // gives for the year-10 file.
    if (c.disparador)
        EXPECT_EQ(textos(), QStringList{c.mensajes.first() + QStringLiteral("\n\n") + rechazo_al_guardar(entorno.archivo_anio(kYY))});
    EXPECT_TRUE(maestro().isEmpty());
    EXPECT_TRUE(detalle().isEmpty());
    // January's COL_F is still computed as 835 although nothing was saved.
    EXPECT_EQ(m.meses_nuevos[0].COL_F, QStringLiteral("835"));
}

// 3000000000 is above the largest 32-bit signed value, 2147483647, and "-" is not a number. Both
// end in the general save error with nothing written.
INSTANTIATE_TEST_SUITE_P(
    Casos, Falla107,
    ::testing::Values(CasoFalla107{"SinForm108", false, "1000", false, {"Antes debe grabar una conciliación Anual Formulario 108"}},
                      CasoFalla107{"SentenciaFallida", true, "1000", true, {"Ocurrio algún error al guardar la información"}},
                      CasoFalla107{"TotalFueraDe32Bits", true, "3000000000", false, {"Ocurrio algún error al guardar la información"}},
                      CasoFalla107{"TextoQueNoEsNumero", true, "-", false, {"Ocurrio algún error al guardar la información"}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The records from meses_declaracion belong to one agent and year. Changing the agent to 999
// empties them and the form 107 number, and changing only the year empties them again.
TEST_F(Genera107, LosMesesSonDeUnAgenteYUnAnio)
{
    MesesDeclaracion& m = meses_declaracion();
    m.meses_nuevos[2] = mes(QStringLiteral("105-3"));
    m.numero_formulario_107 = QStringLiteral("7001");
    EXPECT_EQ(meses_declaracion().meses_nuevos[2].numero_form105, QStringLiteral("105-3"));
    entorno.periodo_anual(2010, QStringLiteral("999"));
    EXPECT_TRUE(meses_declaracion().meses_nuevos[2].vacio());
    EXPECT_TRUE(meses_declaracion().numero_formulario_107.isEmpty());
    meses_declaracion().meses_nuevos[4] = mes(QStringLiteral("105-5"));
    entorno.periodo_anual(2011, QStringLiteral("999"));
    EXPECT_TRUE(meses_declaracion().meses_nuevos[4].vacio());
}

TEST_F(Genera107, CargaSoloRegistrosVaciosYConMasDeUnaFila)
{
    // Inserts one stored detail month for agent 1234, form 7001 and period 5, with B to E set to
    // 1, 2, 3 and 4.
    auto guarda_mes = [&](const char* nombre, double a) {
        entorno.sql_anio(kYY, QStringLiteral("INSERT INTO DETALLE_DECLARACION_ANUAL (nit_agente, no_formulario, periodo, mes, "
                                             "numero_form105, COL_A, COL_B, COL_C, COL_D, COL_E, COL_F) "
                                             "VALUES (?, 7001, 5, ?, '105', ?, 1, 2, 3, 4, 0)"),
                         {kAgente, QString::fromLatin1(nombre), a});
    };
    guarda_mes("Enero", 1500.50);
    carga_detalle_declaracion();  // one row: the new declaration's table stays in use
    EXPECT_TRUE(meses_declaracion().meses_grabados[0].vacio());
    guarda_mes("Febrero", 20);
    meses_declaracion().meses_grabados[1] = mes(QStringLiteral("tecleado"));
    // After a second stored row, loading fills only the empty stored-month records. January takes
    // the stored values and reads 1500.50 back as "1500.5", while the typed February keeps its
    // text.
    carga_detalle_declaracion();
    EXPECT_EQ(meses_declaracion().meses_grabados[0].COL_A, QStringLiteral("1500.5"));
    EXPECT_EQ(meses_declaracion().meses_grabados[0].COL_E, QStringLiteral("4"));
    EXPECT_EQ(meses_declaracion().meses_grabados[1].numero_form105, QStringLiteral("tecleado"));
}

TEST_F(Genera107, ReporteConLosValoresDeLaConciliacion)
{
    // The stored form 108 has suma_impuesto_suj 2.125 and excess −15.2. No form 107 number is set,
    // so CORRELATIVO comes out empty.
    form108(kAgente, kYY, 2.125, -15.2);
    MesesDeclaracion& m = meses_declaracion();
    teclea_anio(m.meses_nuevos);
    m.meses_nuevos[0].COL_A = QStringLiteral("1500.5");
    TrabajoReporte reporte;
    ASSERT_TRUE(muestra_formulario_107(reporte, kAgente, QStringLiteral("Patrono S.A."), QString(), QString()));
    ASSERT_EQ(entorno.reportes.corridas.size(), 1);
    const TrabajoReporte& t = entorno.reportes.corridas.first().trabajo;
    EXPECT_EQ(t.formula(0), QStringLiteral("CORRELATIVO = ''"));
    EXPECT_EQ(t.formula(3), QStringLiteral("ANIO = '2010'"));
    // Each month has seven slots starting at index 4, with January's number at 4 and its column A
    // at 5. December therefore starts at 4 + 11 × 7 = 81, written as 87 − 7 + 1, and the seventh
    // slot of each month, 10 to 87, is empty.
    EXPECT_EQ(t.formula(4), QStringLiteral("ENE0 = '105-1'"));
    EXPECT_EQ(t.formula(5), QStringLiteral("ENE1 = 1500.5"));
    EXPECT_EQ(t.formula(87 - 7 + 1), QStringLiteral("DIC0 = '105-12'"));
    EXPECT_EQ(t.formula(88), QStringLiteral("CASILLA30 = ''"));
    EXPECT_EQ(t.formula(89), QStringLiteral("CASILLA31 = "));
    // Stored 2.125 and 350.125 are exact in binary and round half to even to 2.12 and 350.12. The
    // excess −15.2 appears as 15.2.
    EXPECT_EQ(t.formula(90), QStringLiteral("CASILLA22 = 2.12"));
    EXPECT_EQ(t.formula(94), QStringLiteral("CASILLA27 = 15.2"));
    EXPECT_EQ(t.formula(95), QStringLiteral("CASILLA28 = 350.12"));
    for (int f : {10, 17, 24, 31, 38, 45, 52, 59, 66, 73, 80, 87})
        EXPECT_TRUE(t.formula(f).isEmpty()) << f;
    // The page shows every amount rounded to cents in one format.
    const QString& html = entorno.reportes.corridas.first().html;
    for (const char* visto : {"Q1,500.50", "Q2.12", "Q15.20", "Q350.12"})
        EXPECT_TRUE(html.contains(QString::fromLatin1(visto))) << visto;
}

// Printing year 09 and then year 10 through the same TrabajoReporte checks that the second run
// keeps none of the first run's months.
TEST_F(Genera107, ReimpresionLimpiaLosMesesQueFaltan)
{
    // Year 09 holds every month; year 10 lacks July.
    for (const QString& yy : {QStringLiteral("09"), kYY}) {
        form108(kAgente, yy, 1234.567);
        // A master with form number 70 and a null multa, which makes CORRELATIVO read '70'.
        entorno.sql_anio(yy, QStringLiteral("INSERT INTO declaracion_anual (nit_agente, no_formulario, multa) VALUES (?, 70, NULL)"), {kAgente});
        for (int i = 1; i <= 12; ++i)
            if (!(yy == kYY && i == 7))
                entorno.sql_anio(yy, QStringLiteral("INSERT INTO DETALLE_DECLARACION_ANUAL (nit_agente, no_formulario, periodo, "
                                                    "mes, numero_form105, COL_A, COL_B, COL_C, COL_D, COL_E, COL_F) "
                                                    "VALUES (?, 70, 5, ?, ?, 100, 1, 2, 3, 4, 0)"),
                                 {kAgente, nombre_mes_prueba(i), yy + QStringLiteral("-105-%1").arg(i)});
    }
    TrabajoReporte reporte;
    imprime_formulario_107(kAgente, QStringLiteral("09"), reporte);
    imprime_formulario_107(kAgente, kYY, reporte);
    ASSERT_EQ(entorno.reportes.corridas.size(), 2);
    const TrabajoReporte& t = entorno.reportes.corridas.last().trabajo;
    const QMap<QString, QString> v = t.valores();
    EXPECT_EQ(v.value(QStringLiteral("JUN0")), QStringLiteral("10-105-6"));
    // July is missing from year 10, and its entries from year 09 are gone.
    EXPECT_FALSE(v.contains(QStringLiteral("JUL0")));
    EXPECT_FALSE(v.contains(QStringLiteral("JUL1")));
    EXPECT_EQ(t.formula(0), QStringLiteral("CORRELATIVO = '70'"));
    EXPECT_EQ(t.formula(3), QStringLiteral("ANIO = '2010'"));
    // The reprint passes the stored 1234.567 unrounded. Its CASILLA31 sits at slot 96 and slot 89
    // is empty, unlike in muestra_formulario_107, so slot indexes hold only within one function.
    EXPECT_EQ(t.formula(90), QStringLiteral("CASILLA22 = 1234.567"));
    EXPECT_EQ(t.formula(96), QStringLiteral("CASILLA31 = "));
    // The entry keeps the stored figure; the page prints it as every print does.
    EXPECT_TRUE(entorno.reportes.corridas.last().html.contains(QStringLiteral("Q1,234.57")));
    EXPECT_TRUE(t.formula(89).isEmpty());
}

} // namespace
