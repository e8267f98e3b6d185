/*
 * Qt Test suite that drives the reconciliation reprint window through a simulated world. Mundo
 * seeds an agent, a stored master row and one detail row in the 2009 year file, picks an annual or
 * monthly 2010 period, copies two report templates into the world's folder, and only then opens
 * the window. Tests choose values in the two combo boxes with elige and press print. They then
 * check the recorded message boxes and report runs. The cases cover a window refused for a
 * non-annual period, the formulas, title, data file and HTML of a reprint, and a table of
 * rejections that end with no report run.
 */
#include "tests/printing/Plantillas.h"
#include "tests/support/ui/MundoVentana.h"
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QtTest>

namespace {

// The same NIT keys the agent, both stored rows and the period, and it reappears verbatim in the
// expected NITCONTRIBUYENTE formula.
const QString kAgente = QStringLiteral("1234560");

// The reprint window opened from the menu; the agent's form 108 is stored in 2009's file.
class Mundo : public MundoVentana {
public:
    // Passing false selects the monthly period June 2010 instead, which sin_periodo_anual uses to
    // get the window refused at opening.
    explicit Mundo(bool anual = true) : MundoVentana(QStringLiteral("FrmImprimeConcilia"))
    {
        e.agrega_agente(kAgente, QStringLiteral("Patrono de Prueba"));
        // Rows go into the "09" year file, so the reprint's data file must end in corvalin09.mdb.
        // suma_constancias keeps three decimals (999.754) while valor_constancias has two, so the
        // test can tell which value reaches a formula and which reaches the printed page.
        // no_formulario 4321 becomes the CORRE formula.
        e.inserta(QStringLiteral("09"),
                  filas::conciliacion(kAgente, 4).con({{"fecha_fin_periodo", QStringLiteral("2009-12-31")}, {"suma_renta_neta", 90000},
                                                       {"suma_renta_imp", 40000}, {"suma_impuesto_det", 3500}, {"suma_credito_iva", 400},
                                                       {"suma_impuesto_suj", 3100}, {"suma_por_patrono", 2700}, {"suma_por_otros", 50},
                                                       {"suma_retenido_per", 2750}, {"suma_no_retenido", 350}, {"cantidad_constancias", 2},
                                                       {"valor_constancias", 999.75}, {"suma_constancias", 999.754},
                                                       {"total_por_patrono", 3699.75}, {"total_retenido_per", 3749.75}, {"no_formulario", 4321}}));
        // The detail's RENTA_NETA of 60000 is what the reprint shows as Q60,000.00, and its
        // CORRELATIVO matches the master's no_formulario.
        e.inserta(QStringLiteral("09"), filas::detalle_conciliacion(kAgente, 4, QStringLiteral("11"))
                                            .con({{"RENTA_NETA", 60000}, {"RENTA_IMP", 20000}, {"IMPUESTO_DET", 1500}, {"CREDITO_IVA", 300},
                                                  {"IMPUESTO_SUJ", 1200}, {"POR_PATRONO", 1000}, {"RETENIDO_PER", 1000}, {"NO_RETENIDO", 200},
                                                  {"CORRELATIVO", 4321}}));
        // With a 2010 period, 2009 is an earlier year the list can offer, and 2011 counts as later
        // than the current one.
        if (anual)
            e.periodo_anual(2010, kAgente);
        else
            e.periodo_mensual(2010, 6, kAgente);
        // Both templates must be in the folder before the window opens, since printing reads them
        // from there.
        copia_plantilla(e.carpeta(), QStringLiteral("f1088.rpt"));
        copia_plantilla(e.carpeta(), QStringLiteral("f1079.rpt"));
        // Opening comes last because the window checks the period and fills its lists as it opens;
        // the monthly case's message is already recorded when the constructor returns.
        abre(QStringLiteral("Imprimeconcilia"));
    }
    QComboBox* lista(const char* n) { return c<QComboBox>(n); }
    // Tab leaves the combo so its exit validation runs, and processing events afterwards lets any
    // box it raises be recorded before the caller checks. A text that is not in the list is
    // rejected at this point with "Debe seleccionar un valor de la lista".
    void elige(const char* n, const QString& texto)
    {
        // Typed at once: the kinds hold letters the key simulator cannot type.
        da_foco(lista(n));
        lista(n)->setEditText(texto);
        QTest::keyClick(lista(n), Qt::Key_Tab);
        atiende_eventos();
    }
    void imprime() { pulsa("cmd_Imprimir"); }
};

// Builds the exact text of an annual period entry, e.g. 2009 gives "Del 01/01/2009 al 31/12/2009".
QString periodo(int anio) { return QStringLiteral("Del 01/01/%1 al 31/12/%1").arg(anio); }

} // namespace

class PruebaFrmImprimeConcilia : public QObject {
    Q_OBJECT
private slots:
    void sin_periodo_anual();
    void reimprime_el_108_guardado();
    void rechazos_data();
    void rechazos();
};

void PruebaFrmImprimeConcilia::sin_periodo_anual()
{
    Mundo m(false);
    QVERIFY(m.w);
    QCOMPARE(m.e.mensajes.textos(), QStringList{"Para ingresar a esta opción debe seleccionar un periodo anual!"});
    // The frame and the print button are disabled, but the kind combo stays enabled because it
    // sits over the frame, not inside it.
    QVERIFY(!control_de<QGroupBox>(m.w, "Marco")->isEnabled());
    QVERIFY(!control_de<QPushButton>(m.w, "cmd_Imprimir")->isEnabled());
    QVERIFY(m.lista("cmb_tipodecl")->isEnabled());  // over the frame, not in it
    QCOMPARE(m.lista("Cmb_periodo")->count(), 0);
}

void PruebaFrmImprimeConcilia::reimprime_el_108_guardado()
{
    Mundo m;
    QCOMPARE(elementos(m.lista("cmb_tipodecl")),
             (QStringList{"Conciliación de ISR Asalariados", "Declaración de la Conciliación de ISR"}));
    // With a 2010 period, the 2009 entry is the fourth item of the period list.
    QCOMPARE(m.lista("Cmb_periodo")->itemText(3), periodo(2009));
    guarda_captura(m.w, QStringLiteral("FrmImprimeConcilia"));
    m.elige("cmb_tipodecl", QStringLiteral("Conciliación de ISR Asalariados"));
    m.elige("Cmb_periodo", periodo(2009));
    m.imprime();
    QVERIFY(m.e.mensajes.cajas().isEmpty());
    QCOMPARE(m.e.reportes.corridas.size(), 1);
    const TrabajoReporte& t = m.e.reportes.corridas.last().trabajo;
    // FECHADEL and FECHAAL come from the stored end date 2009-12-31, CANTIDAD and VALORCONSTANCIAS
    // from the master row, and CASILLA32 keeps all three decimals.
    QCOMPARE(t.formulas().values(),
             (QStringList{"NITCONTRIBUYENTE = '1234560'", "NOMBRECONTRIBUYENTE = 'Patrono de Prueba'", "FECHADEL='31'",
                          "FECHAAL='Diciembre del 2009'", "ANIO= '2009'", "CANTIDAD=2", "VALORCONSTANCIAS = 999.75",
                          "CASILLA32 = 999.754", "CORRE= '4321'"}));
    QCOMPARE(t.titulo(), QStringLiteral("Vista de Impresión - Formulario 108 -"));
    // The data file is the year file named by the chosen year's last two digits.
    QVERIFY(t.archivos_datos().value(0).endsWith(QStringLiteral("corvalin09.mdb")));
    // Every stored master total prints, each amount in the one printed form.
    for (const char* visto : {"Q60,000.00", "Q90,000.00", "Q3,699.75", "Q3,749.75", "Q999.75"})
        QVERIFY2(m.e.reportes.corridas.last().html.contains(QString::fromLatin1(visto)), visto);
    // The three-decimal value reaches only the CASILLA32 formula; the page prints it rounded as
    // Q999.75.
    QVERIFY(!m.e.reportes.corridas.last().html.contains(QStringLiteral("999.754")));

    // The same window, form 107 of that year: none stored.
    m.elige("cmb_tipodecl", QStringLiteral("Declaración de la Conciliación de ISR"));
    m.imprime();
    // Only this one message is recorded, which also shows that the first reprint raised no box.
    QCOMPARE(m.e.mensajes.textos(), QStringList{"No existen datos para el período seleccionado"});
}

// An empty anio means no period is chosen; mensajes is the full list of texts expected.
void PruebaFrmImprimeConcilia::rechazos_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("anio");
    QTest::addColumn<QStringList>("mensajes");
    QTest::newRow("periodo posterior") << "Conciliación de ISR Asalariados" << "2011"
                                       << QStringList{"Seleccione un periodo actual o anterior"};
    // This kind is not in the list, so the Tab in elige rejects it and print is never pressed.
    QTest::newRow("tipo fuera de la lista") << "Conciliacion" << "" << QStringList{"Debe seleccionar un valor de la lista"};
    QTest::newRow("sin datos") << "Conciliación de ISR Asalariados" << "2010"
                               << QStringList{"No existen datos para el período seleccionado"};
    QTest::newRow("sin periodo") << "Conciliación de ISR Asalariados" << "" << QStringList{"Seleccione el periodo"};
}

void PruebaFrmImprimeConcilia::rechazos()
{
    QFETCH(QString, tipo);
    QFETCH(QString, anio);
    QFETCH(QStringList, mensajes);
    Mundo m;
    m.elige("cmb_tipodecl", tipo);
    if (!anio.isEmpty())
        m.elige("Cmb_periodo", periodo(anio.toInt()));
    // Printing happens only if choosing raised no box, so each row ends with exactly the one
    // message it expects, whether from validation or from printing.
    if (m.e.mensajes.cajas().isEmpty())
        m.imprime();
    QCOMPARE(m.e.mensajes.textos(), mensajes);
    QVERIFY(m.e.reportes.corridas.isEmpty());
}

QTEST_MAIN(PruebaFrmImprimeConcilia)
#include "test_frm_imprime_concilia.moc"
