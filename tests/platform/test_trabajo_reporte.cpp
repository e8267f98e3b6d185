/*
 * Tests report jobs in three parts. analiza_formula splits a formula written as NAME= value into
 * its name and value. limpia_formulas clears a job's formulas and texts up to an index.
 * TrabajoReporte::ejecuta fills a template found in the Reportes folder. The fixture writes
 * templates into the EntornoPrueba folder. Each successful run is recorded in
 * entorno.reportes.corridas, and each refusal shows a single warning box with no run recorded.
 */
#include "platform/TrabajoReporte.h"
#include "tests/support/EntornoPrueba.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// One formula text, whether analiza_formula accepts it, and the name and value expected when it
// does.
struct CasoFormula {
    const char* texto;
    bool valida;
    const char* nombre;
    const char* valor;
};

class AnalisisFormula : public ::testing::TestWithParam<CasoFormula> {};

TEST_P(AnalisisFormula, SeparaNombreYValor)
{
    const CasoFormula& c = GetParam();
    QString nombre, valor;
    ASSERT_EQ(analiza_formula(QString::fromUtf8(c.texto), nombre, valor), c.valida);
    // The name and value are checked only for accepted texts.
    if (c.valida) {
        EXPECT_EQ(nombre, QString::fromUtf8(c.nombre));
        EXPECT_EQ(valor, QString::fromUtf8(c.valor));
    }
}

// Spaces around '=' are dropped and one pair of enclosing apostrophes is removed. Unquoted values
// are kept as written, sign and decimals included. The split happens at the first '=', so 'a = b'
// keeps its inner '='. A text with no '=' or an empty name is rejected.
INSTANTIATE_TEST_SUITE_P(
    Casos, AnalisisFormula,
    ::testing::Values(CasoFormula{"CORRELATIVO = '1234'", true, "CORRELATIVO", "1234"},
                      CasoFormula{"NITAGENTE= '35'", true, "NITAGENTE", "35"},
                      CasoFormula{"NIT_AGENTE='6K'", true, "NIT_AGENTE", "6K"},
                      CasoFormula{"BASE12= 1500.5", true, "BASE12", "1500.5"},
                      CasoFormula{"FANIO=2010", true, "FANIO", "2010"},
                      CasoFormula{"A3= -2500", true, "A3", "-2500"},
                      CasoFormula{"NOMBRE= 'O'Brien, Juan'", true, "NOMBRE", "O'Brien, Juan"},  // inner apostrophes not doubled
                      CasoFormula{"NOMBRE= ''", true, "NOMBRE", ""},
                      CasoFormula{"NOMBRE= 'sin cerrar", true, "NOMBRE", "sin cerrar"},
                      CasoFormula{"MES= 'a = b'", true, "MES", "a = b"},
                      CasoFormula{"SIN IGUAL", false, "", ""},
                      CasoFormula{"= 'x'", false, "", ""},
                      CasoFormula{"", false, "", ""}));

class Reporte : public ::testing::Test {
protected:
    EntornoPrueba entorno;

    // Writes a template into the Reportes folder, creating the folder first. An ASSERT failure
    // here only leaves this helper.
    void plantilla(const QString& nombre, const QByteArray& contenido)
    {
        QDir().mkpath(entorno.carpeta() + QStringLiteral("/Reportes"));
        QFile f(entorno.carpeta() + QStringLiteral("/Reportes/") + nombre);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
    }
};

TEST_F(Reporte, LimpiaFormulasVaciaHastaElIndiceYLaSegundaLista)
{
    TrabajoReporte r;
    // Formulas 0 to 21 and texts 0 to 11 are filled, so that clearing up to 20 leaves something on
    // each side.
    for (int i = 0; i <= 21; ++i)
        r.formula(i, QStringLiteral("F%1= %1").arg(i));
    for (int i = 0; i <= 11; ++i)
        r.texto(i, QStringLiteral("t"));
    limpia_formulas(r, 20);
    // Only formula 21 survives, so the index given to limpia_formulas is included in what it
    // clears.
    EXPECT_EQ(r.formulas().keys(), QList<int>{21});
    EXPECT_TRUE(r.texto(10).isEmpty());
    EXPECT_EQ(r.texto(11), QStringLiteral("t"));  // the list has entries 0 to 10 only
}

TEST_F(Reporte, LlenaLaPlantillaYGuardaLosValoresEntreCorridas)
{
    // Names in braces take their values from the formulas. The {{#filas}} section repeats once for
    // each row given to filas(), and texto3 comes from text 3. BASE15 has no formula and renders
    // empty, as the expected "Base 1500.5" shows.
    plantilla(QStringLiteral("prueba.rpt"),
              "<p>No. {{CORRELATIVO}} de {{NOMBRE}}</p><p>Base {{BASE12}}{{BASE15}}</p>"
              "{{#filas}}<tr><td>{{nit}}</td><td>{{monto}}</td></tr>{{/filas}}<i>{{texto3}}</i>");
    TrabajoReporte r;
    r.plantilla(QStringLiteral("prueba.rpt"));
    r.formula(0, QStringLiteral("CORRELATIVO = '77'"));
    // The characters & < > in this value must come out escaped in the HTML.
    r.formula(2, QStringLiteral("NOMBRE= 'Pérez & <Hijos>'"));
    r.formula(6, QStringLiteral("BASE12= 1500.5"));
    r.texto(3, QStringLiteral("nota"));
    r.filas(QStringLiteral("filas"), {QVariantMap{{QStringLiteral("nit"), QStringLiteral("35")}, {QStringLiteral("monto"), 10.5}},
                                      QVariantMap{{QStringLiteral("nit"), QStringLiteral("6K")}, {QStringLiteral("monto"), 2}}});
    r.titulo(QStringLiteral("Constancia de Retención de ISR e IPF"));
    // Only Imprimir is switched off. Exportar, never set here, is expected to be on.
    r.interruptor(TrabajoReporte::Interruptor::Imprimir, false);
    ASSERT_TRUE(r.ejecuta());

    // A second run with only the number changed keeps everything else.
    r.formula(0, QStringLiteral("CORRELATIVO = '78'"));
    // The second run changes only formula 0; formula 6 and the rest must carry over, as the later
    // checks show.
    ASSERT_TRUE(r.ejecuta());

    EXPECT_TRUE(entorno.mensajes.cajas().isEmpty());
    ASSERT_EQ(entorno.reportes.corridas.size(), 2);
    const auto& primera = entorno.reportes.corridas[0];
    EXPECT_EQ(primera.html, QStringLiteral("<p>No. 77 de Pérez &amp; &lt;Hijos&gt;</p><p>Base 1500.5</p>"
                                           "<tr><td>35</td><td>10.5</td></tr><tr><td>6K</td><td>2</td></tr><i>nota</i>"));
    EXPECT_EQ(primera.trabajo.titulo(), QStringLiteral("Constancia de Retención de ISR e IPF"));
    EXPECT_FALSE(primera.trabajo.interruptor(TrabajoReporte::Interruptor::Imprimir));
    EXPECT_TRUE(primera.trabajo.interruptor(TrabajoReporte::Interruptor::Exportar));
    EXPECT_TRUE(entorno.reportes.corridas[1].html.startsWith(QStringLiteral("<p>No. 78 de Pérez &amp;")));
    EXPECT_EQ(entorno.reportes.corridas[1].trabajo.formula(6), QStringLiteral("BASE12= 1500.5"));
}

TEST_F(Reporte, UnaFaltaSeDiceYNoSeCorre)
{
    plantilla(QStringLiteral("mala.rpt"), "{{#abierta}} sin cerrar");
    plantilla(QStringLiteral("buena.rpt"), "{{NIT}}");
    // Each case pairs a template, an optional data file name and the start of the one box it must
    // show.
    struct Caso {
        QString plantilla;
        QString datos;
        QString comienzo;
    } casos[] = {
        {QStringLiteral("f1068.rpt"), QString(), QStringLiteral("No se encuentra la plantilla del reporte:\n")},
        {QString(), QString(), QStringLiteral("No se encuentra la plantilla del reporte:\n")},
        {QStringLiteral("buena.rpt"), QStringLiteral("corvalin99.mdb"), QStringLiteral("No se encuentra el archivo de datos del reporte:\n")},
        {QStringLiteral("mala.rpt"), QString(), QStringLiteral("La plantilla del reporte no es válida:\n")},
    };
    for (const Caso& c : casos) {
        entorno.mensajes.olvida();
        TrabajoReporte r;
        r.plantilla(c.plantilla);
        if (!c.datos.isEmpty()) {
            // Data file 0 names corvalin99.mdb, which is not in the folder, so the complaint is
            // about data even though buena.rpt is valid.
            r.archivo_datos(1, entorno.carpeta_bd() + QStringLiteral("Corvalin.mdb"));  // there, with another case
            r.archivo_datos(0, entorno.carpeta_bd() + c.datos);
        }
        EXPECT_FALSE(r.ejecuta()) << qPrintable(c.plantilla);
        ASSERT_EQ(entorno.mensajes.cajas().size(), 1);
        const auto& caja = entorno.mensajes.cajas().first();
        EXPECT_TRUE(caja.texto.startsWith(c.comienzo)) << qPrintable(caja.texto);
        EXPECT_EQ(caja.titulo, QStringLiteral("Corvalin"));
        EXPECT_EQ(caja.icono, Icono::Exclamacion);
    }
    // None of the refused jobs produced a run.
    EXPECT_TRUE(entorno.reportes.corridas.isEmpty());

    // The data files are found without regard to case, as the database files are.
    TrabajoReporte r;
    r.plantilla(QStringLiteral("buena.rpt"));
    // Both names differ in letter case from the files on disk, and the job must still run.
    r.archivo_datos(0, entorno.carpeta_bd() + QStringLiteral("Corvalin10.mdb"));
    r.archivo_datos(1, entorno.carpeta_bd() + QStringLiteral("CORVALIN.MDB"));
    EXPECT_TRUE(r.ejecuta());
}

} // namespace
