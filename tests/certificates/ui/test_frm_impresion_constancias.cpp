/*
 * Tests the certificate printing, generation and annex windows, each through its menu item. Every
 * test builds its own Mundo, which copies the report templates and seeds an agent, a supplier and
 * an employee. The test then sets the period, seeds rows in the yearly store and presses buttons.
 * Checks cover three things: the recorded message texts, the report runs kept in
 * e.reportes.corridas (template path, title and formula values), and the stored rows. Mundo::texto
 * renders a run's HTML to plain text and writes it to PDF, recording the file size in tamanio_pdf.
 * One test swaps in the real MensajesQt, to watch actual QMessageBox windows while a generation
 * runs.
 */
#include "platform/ui/MensajesQt.h"
#include "tests/support/ui/MundoVentana.h"
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <algorithm>
#include <QPdfWriter>
#include <QPushButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QtTest>

namespace {

// The agent, a supplier and an employee (subject) NIT, used by every test's Mundo.
const QString kAgente = QStringLiteral("1234560");
const QString kProveedor = QStringLiteral("5550009");
const QString kSujeto = QStringLiteral("19");

// The program's templates copied beside the test's program, an agent with a supplier and an
// employee, and the menu.
class Mundo : public MundoVentana {
public:
    Mundo()
    {
        // The templates are copied into Reportes under the environment's folder, which is where
        // the runs' template paths are checked to end (for example /Reportes/f1068.rpt).
        QDir().mkpath(e.carpeta() + QStringLiteral("/Reportes"));
        for (const QString& f : QDir(QStringLiteral(CORVALIN_REPORTES)).entryList(QDir::Files))
            QFile::copy(QStringLiteral(CORVALIN_REPORTES "/") + f, e.carpeta() + QStringLiteral("/Reportes/") + f);
        e.agrega_agente(kAgente, QStringLiteral("Patrono de Prueba"));
        e.inserta(filas::proveedor(kProveedor, kAgente, QStringLiteral("Proveedor Uno")));
        // The employee gets two dates; the later one, 2010-06-15, matches the 15/06/2010 shown and
        // printed on the salaried certificate.
        e.agrega_sujeto(kSujeto, kAgente, QStringLiteral("Ana Pérez"), QStringLiteral("2010-01-01"), QStringLiteral("2010-06-15"));
    }
    // The annual period 2010, the agent's range with `actual` as its next number, and the
    // employee's final declaration still without certificate.
    void por_certificar(int actual)
    {
        // The declaration has taxable income 60000.125, a NULL IVA credit and a certificate value
        // of 1234.5. Being agent-owned and uncertified, it is the one the generation turns into a
        // certificate numbered from `actual`. With 99 as `actual`, the generation test sees the
        // "only 1 correlative left" warning.
        e.periodo_anual(2010, kAgente);
        e.inserta(filas::rango(1, 100, kAgente).con("actual", actual));
        e.sql_anio(QStringLiteral("10"), QStringLiteral("INSERT INTO definitiva (nit_sujeto, nit_agente, renta_imponible, credito_por_iva, "
                                                        "VALOR_CONSTANCIA) VALUES (?, ?, 60000.125, NULL, 1234.5)"),
                   {kSujeto, kAgente});
    }
    // Converts the C strings to QLatin1String for the base class's abre, which takes a menu item
    // and the expected window name.
    QWidget* abre(const char* item, const char* ventana) { return MundoVentana::abre(QLatin1String(item), QLatin1String(ventana)); }
    // Only the formula values are kept, in the order the run's formula map yields them, so a test
    // can compare them as one list.
    QStringList formulas(int corrida)
    {
        QStringList l;
        for (const QString& f : e.reportes.corridas[corrida].trabajo.formulas())
            l << f;
        return l;
    }
    // The page a run made, as plain text, and written to PDF (its size tells it has a page).
    QString texto(int corrida)
    {
        // Each call overwrites the same pagina.pdf. When CORVALIN_CAPTURAS is set, a copy is kept
        // there, named by the window's object name plus the run index.
        QTextDocument doc;
        doc.setHtml(e.reportes.corridas[corrida].html);
        const QString pdf = e.carpeta() + QStringLiteral("/pagina.pdf");
        QPdfWriter escritor(pdf);
        doc.print(&escritor);
        if (!qEnvironmentVariableIsEmpty("CORVALIN_CAPTURAS")) {
            QFile::copy(pdf, QString::fromLocal8Bit(qgetenv("CORVALIN_CAPTURAS")) + QStringLiteral("/") + w->objectName()
                                  + QString::number(corrida) + QStringLiteral(".pdf"));
        }
        tamanio_pdf = QFileInfo(pdf).size();
        return doc.toPlainText();
    }
    // Size in bytes of the last PDF written by texto(); stays 0 until texto() has been called.
    qint64 tamanio_pdf = 0;
};

} // namespace

// Has no init or cleanup: each slot builds and destroys its own Mundo.
class PruebaImpresionConstancias : public QObject {
    Q_OBJECT
private slots:
    void imprime_constancia_de_proveedor();
    void genera_lista_imprime_y_elimina_de_asalariados();
    void los_avisos_de_la_generacion_quedan_al_alcance();
    void genera_nombra_las_definitivas_sin_valor_data();
    void genera_nombra_las_definitivas_sin_valor();
    void anexo_previsualiza_graba_y_reemplaza();
    void anexo_de_un_periodo_que_cambio_no_se_graba_data();
    void anexo_de_un_periodo_que_cambio_no_se_graba();
    void anexo_con_el_archivo_principal_danado_dice_por_que();
};

void PruebaImpresionConstancias::imprime_constancia_de_proveedor()
{
    Mundo m;
    m.e.periodo_mensual(2010, 3, kAgente);
    // This month-3 certificate is the one printed: certificate 42, base 2500.5, dated 5 March
    // 2010.
    m.e.inserta(QStringLiteral("10"), filas::retencion_mercantil(kAgente, kProveedor)
                                          .con({{"mes", 3}, {"correlativo_utilizado", 42}, {"actividad", 3}, {"concepto", 10}, {"tarifa", 10},
                                                {"monto", 2500.5}, {"impuesto", 250.05}, {"fecha_constancia", QStringLiteral("2010-03-05")}}));
    m.e.inserta(QStringLiteral("10"), filas::retencion_mercantil(kAgente, kProveedor)  // another month: not listed
                                          .con({{"mes", 4}, {"correlativo_utilizado", 43}, {"monto", 10}, {"impuesto", 0.5},
                                                {"fecha_constancia", QStringLiteral("2010-04-30")}}));
    QVERIFY(m.abre("cu8p", "FrmImprimeConstancia"));
    QCOMPARE(m.c<QLineEdit>("txtnombre")->text(), QStringLiteral("Patrono de Prueba"));
    m.pulsa("Imprimir");
    // Printing before a supplier NIT is chosen is refused.
    QCOMPARE(m.e.mensajes.textos(), QStringList{QStringLiteral("Debe seleccionar un NIT")});
    auto* lista = m.c<QComboBox>("CmbNitProveedorConsulta");
    lista->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, so the signal is sent by hand, and
    // atiende_eventos() lets the window fill its grid in response.
    emit lista->activated(0);
    atiende_eventos();
    QCOMPARE(m.c<QTableWidget>("grid")->rowCount(), 1);
    m.pulsa("Imprimir");
    QCOMPARE(m.e.reportes.corridas.size(), 1);
    const auto& t = m.e.reportes.corridas[0].trabajo;
    QVERIFY(t.ruta_plantilla().endsWith(QStringLiteral("/Reportes/f1068.rpt")));
    QCOMPARE(t.titulo(), QStringLiteral("Constancia de Retención de ISR e IPF"));
    // Key 3 is absent from the formulas. The base goes unquoted (BASE45=2500.5) while the texts
    // are quoted, and the month name is written in lower case.
    QCOMPARE(t.formulas().keys(), (QList<int>{0, 1, 2, 4, 5, 6, 7, 8, 9}));
    QCOMPARE(m.formulas(0), (QStringList{QStringLiteral("CORRELATIVO = '42'"), QStringLiteral("NITCONTRIBUYENTE= '5550009'"),
                                         QStringLiteral("NOMBRECONTRIBUYENTE= 'Proveedor Uno'"), QStringLiteral("NITAGENTE= '1234560'"),
                                         QStringLiteral("NOMBREAGENTE= 'Patrono de Prueba'"), QStringLiteral("BASE45=2500.5"),
                                         QStringLiteral("DIA= '5'"), QStringLiteral("MES= 'marzo'"),
                                         QStringLiteral("ANIO= '2010'")}));
    const QString pagina = m.texto(0);
    QVERIFY(m.tamanio_pdf > 1000);
    // The rendered page formats the base as Q2,500.50, and the PDF size above 1000 bytes shows a
    // page was actually written.
    QVERIFY(pagina.contains(QStringLiteral("Q2,500.50")));
    QVERIFY(pagina.contains(QStringLiteral("Fecha de la constancia: día 5 de marzo de 2010")));
    QVERIFY(pagina.contains(QStringLiteral("Proveedor Uno")));
    QVERIFY(pagina.contains(QStringLiteral("42")));
    guarda_captura(m.w, QStringLiteral("FrmImprimeConstancia"));
}

void PruebaImpresionConstancias::genera_lista_imprime_y_elimina_de_asalariados()
{
    Mundo m;
    m.por_certificar(1);
    QVERIFY(m.abre("GeneraConstancias", "FrmGeneraCAsalariado"));
    QCOMPARE(m.c<QLineEdit>("Nombre")->text(), QStringLiteral("Patrono de Prueba"));
    auto* periodo = m.c<QComboBox>("Cmb_periodo");
    // Text typed into the combo that matches none of its items is refused, even though it looks
    // like a period.
    periodo->setEditText(QStringLiteral("Del 01/01/2010 al 31/12/20"));  // typed, not one of the list
    m.pulsa("Generar");
    QCOMPARE(m.e.mensajes.textos(), QStringList{QStringLiteral("Seleccione periodo")});
    m.e.mensajes.olvida();
    // The only accepted choice is the list item whose text equals the environment's current period
    // string.
    const int i = periodo->findText(m.e.contexto.estado.periodo_actual);
    QVERIFY(i >= 0);
    periodo->setCurrentIndex(i);
    m.pulsa("Generar");
    QCOMPARE(m.e.mensajes.textos(), QStringList{QStringLiteral("La información ha sido almacenada con éxito")});
    m.e.mensajes.olvida();
    // A second generation finds nothing, because the only declaration already got its certificate.
    m.pulsa("Generar");
    QCOMPARE(m.e.mensajes.textos(), QStringList{QStringLiteral("El periodo seleccionado no contiene información")});
    // Another agent chosen since the window opened: refused, and said why.
    m.e.mensajes.olvida();
    // Switching the working period to another agent after the window opened makes Generar refuse,
    // with the period-changed text that the annex test also expects.
    m.e.periodo_anual(2010, QStringLiteral("19"));
    m.pulsa("Generar");
    QCOMPARE(m.e.mensajes.textos(), QStringList{QStringLiteral("El periodo de trabajo cambió desde que abrió esta ventana. "
                                                               "Ciérrela y vuelva a abrirla para trabajar en el periodo elegido.")});
    m.e.periodo_anual(2010, kAgente);
    m.e.mensajes.olvida();
    guarda_captura(m.w, QStringLiteral("FrmGeneraCAsalariado"));
    m.w->close();

    m.e.mensajes.olvida();
    QVERIFY(m.abre("cu8a", "FrmImprimeConstAsalariado"));
    auto* grid = m.c<QTableWidget>("grid");
    QCOMPARE(grid->rowCount(), 1);
    // 60000.125 shows as 60000.12, and the RENTAI formula below carries the same value. The NULL
    // IVA credit is printed as CRIVA= 0.
    QCOMPARE(grid->item(0, 4)->text(), QStringLiteral("60000.12"));  // half to even
    QCOMPARE(grid->item(0, 7)->text(), QStringLiteral("15/06/2010"));
    m.pulsa("Imprimir");
    QCOMPARE(m.e.reportes.corridas.size(), 1);
    QCOMPARE(m.formulas(0),
             (QStringList{QStringLiteral("CORRELATIVO = '1'"), QStringLiteral("NITCONTRIBUYENTE= '19'"),
                          QStringLiteral("NOMBRECONTRIBUYENTE= 'Ana Pérez'"), QStringLiteral("NITAGENTE= '1234560'"),
                          QStringLiteral("NOMBREAGENTE= 'Patrono de Prueba'"), QStringLiteral("RENTAI= 60000.12"), QStringLiteral("CRIVA= 0"),
                          QStringLiteral("RETENCION= 1234.5"), QStringLiteral("DIA= '15'"),
                          QStringLiteral("MES= 'junio'"), QStringLiteral("ANIO= '2010'")}));
    QVERIFY(m.e.reportes.corridas[0].trabajo.ruta_plantilla().endsWith(QStringLiteral("/Reportes/f1068A.rpt")));
    const QString pagina = m.texto(0);
    QVERIFY(m.tamanio_pdf > 1000);
    QVERIFY(pagina.contains(QStringLiteral("Q1,234.50")));
    QVERIFY(pagina.contains(QStringLiteral("Fecha de la constancia: día 15 de junio de 2010")));
    QVERIFY(pagina.contains(QStringLiteral("Ana Pérez")));
    guarda_captura(m.w, QStringLiteral("FrmImprimeConstAsalariado"));

    // Yes is queued for the delete confirmation before Eliminar is pressed.
    m.e.mensajes.responde(Respuesta::Si);
    m.pulsa("Eliminar");
    QCOMPARE(m.e.mensajes.textos(), (QStringList{QStringLiteral("Esta seguro de eliminar la información seleccionada?"),
                                                 QStringLiteral("El registro ha sido eliminado con éxito")}));
    QCOMPARE(m.e.cuenta_anio(QStringLiteral("10"), QStringLiteral("retencion_asalariado")), 0);
    // The grid keeps one empty row after the only certificate is deleted. Printing and deleting
    // afterwards are both refused, one box each.
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(grid->item(0, 2)->text(), QString());
    m.e.mensajes.olvida();
    m.pulsa("Imprimir");
    m.pulsa("Eliminar");
    QCOMPARE(m.e.mensajes.textos(), (QStringList{QStringLiteral("No existen constancias que imprimir"),
                                                 QStringLiteral("Error, no existen constancias que eliminar")}));
    cierra_ventana(QStringLiteral("FrmImprimeConstAsalariado"));
}

// With the program's real boxes: the warnings of a range nearly used up come while the run holds
// the files, and each must be the box the user can answer, not one beneath the progress.
void PruebaImpresionConstancias::los_avisos_de_la_generacion_quedan_al_alcance()
{
    Mundo m;
    // Real message boxes replace the recorder, so each box runs modally. pulsa() only returns once
    // every box has been answered.
    MensajesQt reales;
    m.e.contexto.mensajes = &reales;
    m.por_certificar(99);
    QVERIFY(m.abre("GeneraConstancias", "FrmGeneraCAsalariado"));
    auto* periodo = m.c<QComboBox>("Cmb_periodo");
    periodo->setCurrentIndex(periodo->findText(m.e.contexto.estado.periodo_actual));

    // A box is out of reach when another modal window covers it, or when it came before the
    // progress, which then shows over it a moment later.
    QStringList vistas, tapadas;
    // Every 10 ms, while Generar runs, the timer checks all top-level windows: it records each
    // visible box and answers it with OK.
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        const QList<QWidget*> ventanas = QApplication::topLevelWidgets();
        const bool progreso_arriba = std::any_of(ventanas.begin(), ventanas.end(), [](QWidget* w) {
            return qobject_cast<QProgressDialog*>(w) && w->isVisible();
        });
        for (QWidget* w : ventanas) {
            auto* caja = qobject_cast<QMessageBox*>(w);
            if (!caja || !caja->isVisible())
                continue;
            vistas << caja->text();
            const bool aviso = caja->text().startsWith(QStringLiteral("Es necesario"));
            // A box counts as covered if it is not the active modal widget. A warning also counts
            // as covered if no progress dialog is visible while it shows, since the progress would
            // then open over it.
            if (QApplication::activeModalWidget() != caja || (aviso && !progreso_arriba))
                tapadas << caja->text();  // answered all the same, so the run ends
            caja->button(QMessageBox::Ok)->click();
        }
    });
    vigia.start(10);
    m.pulsa("Generar");
    // Runs only after pulsa() returns, which needs every box to have been clicked.
    vigia.stop();
    QCOMPARE(vistas, (QStringList{QStringLiteral("Es necesario que solicite una nueva resolución, ya que solo le quedan 1 correlativos "),
                                  QStringLiteral("La información ha sido almacenada con éxito")}));
    // Exactly the warning and the success box were seen, neither was covered, and the single
    // certificate was stored.
    QCOMPARE(tapadas, QStringList());
    QCOMPARE(m.e.cuenta_anio(QStringLiteral("10"), QStringLiteral("retencion_asalariado")), 1);
}

// Genera Constancias over final declarations without a certificate value (a load line whose field
// 36 was left empty stores 0): the run's box names each one it leaves without a certificate, by
// NIT and, when the catalogue has it, the employee's name, and says why; the others get theirs.
// A certified declaration and another agent's are not named.
void PruebaImpresionConstancias::genera_nombra_las_definitivas_sin_valor_data()
{
    QTest::addColumn<QStringList>("definitivas");  // "NIT:value" in stored order; an empty value is stored as NULL
    QTest::addColumn<QString>("caja");
    QTest::addColumn<int>("constancias");
    const QString exito = QStringLiteral("La información ha sido almacenada con éxito");
    const QString vacio = QStringLiteral("El periodo seleccionado no contiene información");
    // These endings follow the main text: one declaration gets the singular wording, several get
    // the plural with their count.
    const QString una = QStringLiteral("\n\nQuedó sin constancia esta declaración definitiva, porque su valor de constancia está "
                                       "vacío o no es mayor que 0:\n");
    const QString varias = QStringLiteral("\n\nQuedaron sin constancia estas %1 declaraciones definitivas, porque su valor de "
                                          "constancia está vacío o no es mayor que 0:\n");
    QTest::newRow("todas con valor") << QStringList{"19:1234.5", "5550017:10"} << exito << 2;
    // A catalogued employee is named as "NIT, name"; 5550017 was given the name Luis Gómez in the
    // test body.
    QTest::newRow("una cargada sin valor") << QStringList{"19:1234.5", "5550017:0"} << exito + una + "NIT 5550017, Luis Gómez" << 1;
    // No declaration gets a value, so the main text is the "no information" one. The empty value
    // (stored NULL), zero and -5 are all named; 88 has no catalogue name, so only its NIT is
    // shown.
    QTest::newRow("ninguna con valor") << QStringList{"19:", "5550017:0", "88:-5"}
                                       << vacio + varias.arg(3) + "NIT 19, Ana Pérez\nNIT 5550017, Luis Gómez\nNIT 88" << 0;
    QStringList muchas, nombradas;
    // Seventeen zero-valued declarations plus one valued one. Only the first 15 are named,
    // followed by "y 2 más." for the rest, and one certificate is made.
    for (int i = 1; i <= 17; ++i) {
        muchas << QStringLiteral("S%1:0").arg(i);
        if (i <= 15)
            nombradas << QStringLiteral("NIT S%1").arg(i);
    }
    QTest::newRow("mas de quince sin valor") << (muchas << "19:1234.5") << exito + varias.arg(17) + nombradas.join('\n') + "\ny 2 más." << 1;
}

void PruebaImpresionConstancias::genera_nombra_las_definitivas_sin_valor()
{
    QFETCH(QStringList, definitivas);
    QFETCH(QString, caja);
    QFETCH(int, constancias);
    Mundo m;
    m.e.periodo_anual(2010, kAgente);
    m.e.inserta(filas::rango(1, 100, kAgente));
    m.e.agrega_sujeto(QStringLiteral("5550017"), kAgente, QStringLiteral("Luis Gómez"), QStringLiteral("2010-01-01"));
    const QString yy = QStringLiteral("10");
    const QString sql = QStringLiteral("INSERT INTO definitiva (nit_sujeto, nit_agente, renta_imponible, VALOR_CONSTANCIA, status) "
                                       "VALUES (?, ?, 50000, ?, ?)");
    // A declaration already certified (status G) with value 0 must not be named.
    m.e.sql_anio(yy, sql, {QStringLiteral("77"), kAgente, 0, QStringLiteral("G")});  // certified when loaded
    for (const QString& d : definitivas) {
        const QString valor = d.section(':', 1);
        // An empty value after the colon is stored as NULL, and the status is always NULL for the
        // listed declarations.
        m.e.sql_anio(yy, sql, {d.section(':', 0, 0), kAgente, valor.isEmpty() ? QVariant() : QVariant(valor.toDouble()), QVariant()});
    }
    // Another agent's NULL-valued declaration must neither be named nor receive a certificate.
    m.e.sql_anio(yy, sql, {QStringLiteral("66"), QStringLiteral("999"), QVariant(), QVariant()});  // another agent's
    QVERIFY(m.abre("GeneraConstancias", "FrmGeneraCAsalariado"));
    auto* periodo = m.c<QComboBox>("Cmb_periodo");
    periodo->setCurrentIndex(periodo->findText(m.e.contexto.estado.periodo_actual));
    m.pulsa("Generar");
    QCOMPARE(m.e.mensajes.textos(), QStringList{caja});
    QCOMPARE(m.e.cuenta_anio(yy, QStringLiteral("retencion_asalariado")), constancias);
}

void PruebaImpresionConstancias::anexo_previsualiza_graba_y_reemplaza()
{
    Mundo m;
    m.e.periodo_mensual(2010, 3, kAgente);
    for (int n : {1, 2})
        m.e.inserta(QStringLiteral("10"), filas::retencion_mercantil(kAgente, kProveedor)
                                              .con({{"mes", 3}, {"correlativo_utilizado", n}, {"concepto", 2}, {"monto", 1000.0 * n},
                                                    {"impuesto", 50.0 * n}, {"fecha_constancia", QStringLiteral("2010-03-30")}}));
    QVERIFY(m.abre("anexoconstancia", "FrmAnexoConstancia"));
    // Saving and printing are disabled until a preview has been made.
    QVERIFY(!m.c("Grabar")->isEnabled());
    QVERIFY(!m.c("Imprimir")->isEnabled());
    m.pulsa("Previsualizar");
    // Previewing twice makes two runs, each with a new form number, which the check on the first
    // run confirms.
    m.pulsa("Previsualizar");
    QCOMPARE(m.e.reportes.corridas.size(), 2);
    QStringList esperadas{QStringLiteral("NIT_AGENTE='1234560'"), QStringLiteral("FANIO=2010"), QStringLiteral("FMES=3"),
                          QString(), QStringLiteral("NOMBREAGENTE= 'Patrono de Prueba'"), QStringLiteral("MES= 'Marzo'"),
                          QStringLiteral("ANIO= '2010'")};
    const QStringList segunda = m.formulas(1);
    QVERIFY(segunda[3].startsWith(QStringLiteral("NO_FORM='")));
    // Strips the 9-character prefix "NO_FORM='" and the closing quote, leaving the bare form
    // number that saving must store.
    const QString no_form = segunda[3].mid(9).chopped(1);
    esperadas[3] = segunda[3];
    QCOMPARE(segunda, esperadas);
    QVERIFY(m.formulas(0)[3] != segunda[3]);  // each preview takes a new number
    QCOMPARE(m.e.reportes.corridas[1].trabajo.titulo(), QStringLiteral("Vista Previa - Anexo a Constancias del ISR e IPF"));
    QVERIFY(m.c("Grabar")->isEnabled());
    const QString pagina = m.texto(1);
    QVERIFY(m.tamanio_pdf > 1000);
    // Totals of the two certificates: base 1000 + 2000 = 3000 and tax 50 + 100 = 150.
    QVERIFY(pagina.contains(QStringLiteral("Q3,000.00")));
    QVERIFY(pagina.contains(QStringLiteral("Q150.00")));

    m.pulsa("Grabar");
    QCOMPARE(m.e.mensajes.textos(), QStringList{QStringLiteral("Exito! La información ha sido almacenada con éxito!")});
    QCOMPARE(m.e.consulta_anio(QStringLiteral("10"), QStringLiteral("SELECT NO_FORMULARIO, TOTAL_BASE FROM maestro_anexo")).campo(QStringLiteral("NO_FORMULARIO")).toString(), no_form);
    QVERIFY(m.c("Imprimir")->isEnabled());
    m.pulsa("Imprimir");
    QCOMPARE(m.e.reportes.corridas.last().trabajo.titulo(), QStringLiteral("Impresión - Anexo a Constancias del ISR e IPF"));
    // Printing after saving reuses the saved form number, not a new one.
    QCOMPARE(m.formulas(2)[3], segunda[3]);

    // Saving again asks to replace: Cancel keeps it, OK replaces with the current certificates.
    m.e.mensajes.olvida();
    m.e.mensajes.responde(Respuesta::Cancelar);
    m.pulsa("Grabar");
    // With an annex already saved for the period, Cancel leaves it unchanged and says so.
    QCOMPARE(m.e.mensajes.textos(), (QStringList{QStringLiteral("Ya existe una Constancia para este período\nDesea sobreescribir la Constancia anterior"),
                                                 QStringLiteral("NO se realizaron cambios en el Anexo")}));
    // Removing certificate 1 before the accepted replacement shows that the new annex is built
    // from the certificates as they are now: one detail row and base 2000.
    m.e.sql_anio(QStringLiteral("10"), QStringLiteral("DELETE FROM retencion_mercantil WHERE correlativo_utilizado = 1"));
    m.e.mensajes.olvida();
    m.e.mensajes.responde(Respuesta::Aceptar);
    m.pulsa("Grabar");
    QCOMPARE(m.e.mensajes.textos().last(), QStringLiteral("Exito! La información ha sido almacenada con éxito!"));
    QCOMPARE(m.e.cuenta_anio(QStringLiteral("10"), QStringLiteral("detalle_anexo")), 1);
    QCOMPARE(m.e.consulta_anio(QStringLiteral("10"), QStringLiteral("SELECT TOTAL_BASE FROM maestro_anexo")).campo(QStringLiteral("TOTAL_BASE")).toDouble(), 2000.0);
    guarda_captura(m.w, QStringLiteral("FrmAnexoConstancia"));
}

void PruebaImpresionConstancias::anexo_de_un_periodo_que_cambio_no_se_graba_data()
{
    // A non-zero value picks another month of 2010; 0 picks the annual period.
    QTest::addColumn<int>("mes");  // 0: an annual period chosen instead
    QTest::newRow("otro mes") << 4;
    QTest::newRow("un periodo anual") << 0;
}

// Another period chosen since the window opened: the annex shown is not saved, and the user is
// told what the other windows tell.
void PruebaImpresionConstancias::anexo_de_un_periodo_que_cambio_no_se_graba()
{
    QFETCH(int, mes);
    Mundo m;
    m.e.periodo_mensual(2010, 3, kAgente);
    m.e.inserta(QStringLiteral("10"), filas::retencion_mercantil(kAgente, kProveedor)
                                          .con({{"mes", 3}, {"correlativo_utilizado", 1}, {"concepto", 2}, {"monto", 1000.0},
                                                {"impuesto", 50.0}, {"fecha_constancia", QStringLiteral("2010-03-30")}}));
    QVERIFY(m.abre("anexoconstancia", "FrmAnexoConstancia"));
    m.pulsa("Previsualizar");
    QVERIFY(m.c("Grabar")->isEnabled());
    // The period is changed after the preview, while Grabar is already enabled.
    if (mes)
        m.e.periodo_mensual(2010, mes, kAgente);
    else
        m.e.periodo_anual(2010, kAgente);
    m.e.mensajes.olvida();
    m.pulsa("Grabar");
    QCOMPARE(m.e.mensajes.textos(), QStringList{QStringLiteral("El periodo de trabajo cambió desde que abrió esta ventana. "
                                                               "Ciérrela y vuelva a abrirla para trabajar en el periodo elegido.")});
    QCOMPARE(m.e.mensajes.cajas().first().icono, Icono::Exclamacion);
    // Neither the annex master nor its details are written.
    QCOMPARE(m.e.cuenta_anio(QStringLiteral("10"), QStringLiteral("maestro_anexo")), 0);
    QCOMPARE(m.e.cuenta_anio(QStringLiteral("10"), QStringLiteral("detalle_anexo")), 0);
}

// Reading the agent's name is all the annex does on opening: a main file that cannot be read is
// told then, naming the file.
void PruebaImpresionConstancias::anexo_con_el_archivo_principal_danado_dice_por_que()
{
    Mundo m;
    m.e.periodo_mensual(2010, 3, kAgente);
    const QString principal = m.e.carpeta_bd() + QStringLiteral("Corvalin.mdb");
    // The connections are dropped before the main file is overwritten with 8192 bytes of 'x', so
    // the window must open it afresh and fail to read it.
    m.e.conexiones.vacia();
    QFile archivo(principal);
    QVERIFY(archivo.open(QIODevice::WriteOnly));
    archivo.write(QByteArray(8192, 'x'));
    archivo.close();
    m.e.mensajes.olvida();
    m.abre("anexoconstancia", "FrmAnexoConstancia");
    // Exactly one box, and its text names Corvalin.mdb.
    QCOMPARE(m.e.mensajes.cajas().size(), 1);
    QVERIFY2(m.e.mensajes.textos().first().contains(QStringLiteral("Corvalin.mdb")), qPrintable(m.e.mensajes.textos().first()));
}

// The .moc include supplies the meta-object code for the Q_OBJECT class declared in this .cpp, and
// QTEST_MAIN runs its private slots as tests.
QTEST_MAIN(PruebaImpresionConstancias)
#include "test_frm_impresion_constancias.moc"
