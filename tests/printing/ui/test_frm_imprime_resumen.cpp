/*
 * Qt Test suite that drives the monthly ISR summary print window, opened from the main window,
 * under several working periods. init builds a fresh MundoVentana for each test. It copies the
 * ResumenISR report template into its folder and stores agent 124 with one subject and three rows
 * in year file "10". Only then does it start the environment, and cleanup destroys it. Each test
 * sets the period before abre, then checks control texts, recorded message boxes, where focus
 * lands, and the report run with its formulas and rendered page.
 */
#include "app/MDICorvalin.h"
#include "platform/ui/DocumentoReporte.h"
#include "tests/printing/Plantillas.h"
#include "tests/printing/ui/PaginaReporte.h"
#include "tests/support/Filas.h"
#include "tests/support/ui/MundoVentana.h"
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTextDocument>
#include <QtTest>
#include <memory>

namespace {
// Expected information message when a key is typed into the month list. The CR LF pair inside it
// is part of the compared text, so QCOMPARE needs it exactly.
const QString kNoAlterar = QStringLiteral("No puede alterar los valores \r\ndebe seleccionar los predeterminados");
// Month names in the order the month list must hold them. Index 0 is Enero, which
// imprimirRevisaMesYAnio selects with setCurrentIndex(0).
const QStringList kMeses{"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre"};
}

// The monthly summary window driven through the main menu; today is 15 June 2010.
class PruebaFrmImprimeResumen : public QObject {
    Q_OBJECT

    std::unique_ptr<MundoVentana> m;

    QComboBox* meses() const { return m->lista("CmbMes"); }
    QComboBox* anios() const { return m->lista("CmbAno"); }
    QLabel* etiqueta(const char* n) const { return m->c<QLabel>(n); }
    // Texts of the recorded message boxes. Tests call olvida before a step whose messages must be
    // seen apart from earlier ones.
    QStringList textos() const { return m->e.mensajes.textos(); }

    // QVERIFY inside a helper returns only from the helper. The calling test keeps running after a
    // failed open, and its later checks fail too.
    void abre() { QVERIFY(m->abre(QStringLiteral("ResumenISR"))); }
    // Focus comes first so the change happens on a focused list. findText gives -1 for a text the
    // list lacks, and setCurrentIndex(-1) leaves nothing selected. Year items start with a space,
    // so callers pass " 2010", not "2010".
    void elige(QComboBox* l, const QString& texto)
    {
        da_foco(l);
        l->setCurrentIndex(l->findText(texto));
    }
    // Leaves the list with Tab and serves its check on leaving, queued.
    void sal_con_tab(QComboBox* l)
    {
        // QTRY_VERIFY waits until focus has really left. atiende_eventos then runs the queued
        // leave check, so any message it raises is already recorded when the caller reads
        // textos().
        da_foco(l);
        QTest::keyClick(l, Qt::Key_Tab);
        QTRY_VERIFY(!l->hasFocus());
        atiende_eventos();
    }

private slots:
    void init()
    {
        // Everything below goes into the environment before arranca, so the window finds the
        // agent, the subject and the year-10 rows on opening.
        m = std::make_unique<MundoVentana>(QStringLiteral("FrmImprimeResumen"));
        QVERIFY(copia_plantilla(m->e.carpeta(), QStringLiteral("ResumenISR.rpt")));
        m->e.agrega_agente(QStringLiteral("124"), QStringLiteral("Patrono Uno"));
        m->e.agrega_sujeto(QStringLiteral("6K"), QStringLiteral("124"), QStringLiteral("Ana"), QStringLiteral("2009-01-01"));
        const QString yy = QStringLiteral("10");
        m->e.inserta(yy, filas::proyectada(QStringLiteral("6K"), QStringLiteral("124")).con("renta_neta", 90000));
        // March retention of 5390/12 = 449.1666…. The print test expects it as the formula A3 =
        // 449.166666666667 and on the page as Q449.17.
        m->e.inserta(yy, filas::retencion_mes(QStringLiteral("124"), QStringLiteral("6K"), 3, 5390.0 / 12));
        // A March mercantile retention of 4000 with 200 tax. In the March report these come out as
        // N2B = 4000 and N2I = 200.
        m->e.inserta(yy, filas::retencion_mercantil(QStringLiteral("124"), QStringLiteral("35"))
                                 .con({{"mes", 3}, {"correlativo_utilizado", 7}, {"actividad", 2}, {"concepto", 5}, {"tarifa", 5},
                                       {"monto", 4000}, {"impuesto", 200}, {"fecha_constancia", QStringLiteral("10/03/2010")}}));
        m->e.arranca();
    }
    // Dropping the world after each test makes init build the window, the data and the messages
    // from scratch for the next test.
    void cleanup() { m.reset(); }

    // An annual 2010 period fills the fixed Del/Al range with the whole year and disables the
    // default-information frame. It also shows the agent's NIT and name and raises no message on
    // opening.
    void modoAnual()
    {
        m->e.periodo_anual(2010, QStringLiteral("124"));
        abre();
        QCOMPARE(m->w->windowTitle(), QStringLiteral("Reporte Resumen del ISR Mensual"));
        QCOMPARE(m->c<QGroupBox>("Marco")->title(), QStringLiteral("Impresión Resumen del ISR"));
        auto* frame2 = m->c<QGroupBox>("Frame2");
        QCOMPARE(frame2->title(), QStringLiteral("Información predeterminada"));
        QVERIFY(!frame2->isEnabled());
        QCOMPARE(m->caja("TxtDel")->text(), QStringLiteral("01/01/2010"));
        QCOMPARE(m->caja("TxtAl")->text(), QStringLiteral("31/12/2010"));
        QCOMPARE(etiqueta("del")->text(), QStringLiteral("Del:"));
        QCOMPARE(etiqueta("al")->text(), QStringLiteral("Al:"));
        QCOMPARE(m->caja("txt_Nit")->text(), QStringLiteral("124"));
        QCOMPARE(m->caja("txt_Nombre")->text(), QStringLiteral("Patrono Uno"));
        QCOMPARE(elementos(meses()), kMeses);
        // Years run 2006 to 2011, one past the working year. Each has a leading space that later
        // comparisons and the ANIO formula keep.
        QCOMPARE(elementos(anios()), (QStringList{" 2006", " 2007", " 2008", " 2009", " 2010", " 2011"}));
        QCOMPARE(meses()->toolTip(), QStringLiteral("Seleccione el mes que desea imprimir..."));
        QCOMPARE(anios()->toolTip(), QStringLiteral("Seleccione el año..."));
        QCOMPARE(m->boton("Imprimir")->toolTip(), QStringLiteral("Imprimir..."));
        QCOMPARE(m->boton("Salir")->toolTip(), QStringLiteral("Salir..."));
        QVERIFY(textos().isEmpty());
        guarda_captura(m->w, QStringLiteral("FrmImprimeResumen"));

        // A year after the working period's is refused on leaving the list.
        elige(anios(), QStringLiteral(" 2011"));
        sal_con_tab(anios());
        // Leaving the list with 2011 gives an exclamation warning. Focus is put back on the year
        // list, and the refused year stays chosen rather than being reset.
        QTRY_COMPARE(textos(), QStringList{QStringLiteral("Seleccione un periodo actual o anterior")});
        QCOMPARE(m->e.mensajes.cajas()[0].icono, Icono::Exclamacion);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(anios()));
        QCOMPARE(anios()->currentText(), QStringLiteral(" 2011"));
        // Clearing the recorded messages lets the next check prove that leaving with the working
        // year itself, 2010, raises nothing.
        m->e.mensajes.olvida();
        elige(anios(), QStringLiteral(" 2010"));
        sal_con_tab(anios());
        QVERIFY(textos().isEmpty());
    }

    void modoMensualImprime()
    {
        // A monthly period of June 2010 switches the labels to month and year. The two boxes show
        // the working month by name and its year.
        m->e.periodo_mensual(2010, 6, QStringLiteral("124"));
        abre();
        QCOMPARE(etiqueta("del")->text(), QStringLiteral("Mes"));
        QCOMPARE(etiqueta("al")->text(), QStringLiteral("Año"));
        QCOMPARE(m->caja("TxtDel")->text(), QStringLiteral("Junio"));
        QCOMPARE(m->caja("TxtAl")->text(), QStringLiteral("2010"));
        elige(meses(), QStringLiteral("Marzo"));
        QTest::keyClick(meses(), Qt::Key_Return);  // Enter moves to the year list
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(anios()));
        // Focus is already on the year list after Enter, so the year is set directly without elige
        // moving focus again.
        anios()->setCurrentIndex(anios()->findText(QStringLiteral(" 2010")));
        m->pulsa("Imprimir");
        QVERIFY(textos().isEmpty());
        QCOMPARE(m->e.reportes.corridas.size(), 1);
        const TrabajoReporte& t = m->e.reportes.corridas[0].trabajo;
        QCOMPARE(t.titulo(), QStringLiteral("Resumen Mensual del ISR"));
        QCOMPARE(t.formula(0), QStringLiteral("NIT= '124'"));
        QCOMPARE(t.formula(1), QStringLiteral("NOMBRE= 'Patrono Uno'"));
        QCOMPARE(t.formula(2), QStringLiteral("MES= 'Marzo'"));
        // Formula slots are positional and slot 3 is expected empty. Adding a formula earlier
        // would move every later index these checks use.
        QCOMPARE(t.formula(3), QString());
        // ANIO keeps the leading space of the year list's item text.
        QCOMPARE(t.formula(4), QStringLiteral("ANIO= ' 2010'"));
        QCOMPARE(t.formula(5), QStringLiteral("A1= '1'"));
        // 5390/12 = 449.1666…, written with 15 significant digits.
        QCOMPARE(t.formula(6), QStringLiteral("A3= 449.166666666667"));
        QCOMPARE(t.formula(15), QStringLiteral("N2B= 4000"));
        QCOMPARE(t.formula(16), QStringLiteral("N2I= 200"));
        QCOMPARE(t.formula(27), QStringLiteral("CANT1= 1"));
        QCOMPARE(t.formula(28), QStringLiteral("CANT2= 0"));
        // The working month stays.
        QCOMPARE(m->e.contexto.estado.mes_actual, qint16(6));
        QCOMPARE(m->e.contexto.estado.anio_actual, qint16(2010));

        // revisa_pdf returns a text naming whatever it did not find, and an empty text when all is
        // there. The page rounds amounts to cents with a thousands separator, so 449.1666… appears
        // as Q449.17 and 4000 as Q4,000.00.
        const QString falta = revisa_pdf(m->e.reportes.corridas.last().html, m->e.carpeta(), QStringLiteral("ResumenISR"),
                                         QStringList{"Patrono Uno", "Marzo", "Q449.17", "Q4,000.00"});
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
    }

    void sinPeriodoSoloSeSale()
    {
        // A fresh EstadoTrabajo holding only the database folder leaves no period or NIT chosen.
        m->e.contexto.estado = EstadoTrabajo{m->e.carpeta_bd()};
        abre();
        // Opening then warns once, disables the frame and the print button, and leaves only Salir
        // usable. The month list is still filled.
        QCOMPARE(textos(), QStringList{QStringLiteral("Para ingresar a esta opción debe seleccionar un periodo y NIT!")});
        QCOMPARE(m->e.mensajes.cajas()[0].icono, Icono::Exclamacion);
        QVERIFY(!m->c<QGroupBox>("Marco")->isEnabled());
        QVERIFY(!m->boton("Imprimir")->isEnabled());
        QVERIFY(m->boton("Salir")->isEnabled());
        QCOMPARE(meses()->count(), 12);
    }

    // Choosing items and leaving with Tab is accepted. Only a key typed into the month list raises
    // the information message and clears the current text of both lists, while their 12 and 6
    // items stay.
    void teclearEnElMesVaciaAmbos()
    {
        m->e.periodo_anual(2010, QStringLiteral("124"));
        abre();
        elige(anios(), QStringLiteral(" 2009"));
        elige(meses(), QStringLiteral("Marzo"));
        // Moving on is not typing.
        QTest::keyClick(meses(), Qt::Key_Tab);
        QTRY_VERIFY(!meses()->hasFocus());
        atiende_eventos();  // the check on leaving, queued, has run
        QVERIFY(textos().isEmpty());
        QCOMPARE(meses()->currentText(), QStringLiteral("Marzo"));
        // Tab moved focus away, so focus is brought back before typing, or the key would go to
        // another widget.
        meses()->setFocus();
        QTRY_VERIFY(meses()->hasFocus());
        QTest::keyClick(meses(), Qt::Key_A);
        QCOMPARE(textos(), QStringList{kNoAlterar});
        QCOMPARE(m->e.mensajes.cajas()[0].icono, Icono::Informacion);
        QCOMPARE(meses()->currentText(), QString());
        QCOMPARE(anios()->currentText(), QString());
        QCOMPARE(meses()->count(), 12);
        QCOMPARE(anios()->count(), 6);
    }

    // Print checks three things in order: a month chosen, a year chosen, and a year that is one of
    // the list's items. Each refusal moves focus to the list at fault, and no report run is
    // recorded.
    void imprimirRevisaMesYAnio()
    {
        m->e.periodo_anual(2010, QStringLiteral("124"));
        abre();
        m->pulsa("Imprimir");
        QCOMPARE(textos(), QStringList{QStringLiteral("Debe seleccionar un Mes")});
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(meses()));
        m->e.mensajes.olvida();
        // Index 0 is Enero, so now only the year is missing.
        meses()->setCurrentIndex(0);
        m->pulsa("Imprimir");
        QCOMPARE(textos(), QStringList{QStringLiteral("Debe seleccionar un Año")});
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(anios()));
        m->e.mensajes.olvida();
        // A typed year that is not offered names no year file.
        anios()->setFocus();
        QTRY_VERIFY(anios()->hasFocus());
        // The year list takes typed text, and "19" matches no offered year.
        QTest::keyClicks(anios(), QStringLiteral("19"));
        m->pulsa("Imprimir");
        QCOMPARE(textos(), QStringList{QStringLiteral("Debe seleccionar un Año de la lista")});
        QCOMPARE(m->e.mensajes.cajas()[0].icono, Icono::Exclamacion);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(anios()));
        QVERIFY(m->e.reportes.corridas.isEmpty());
    }
};

// QTEST_MAIN supplies main and the application object, and runs each private slot as a test with
// init before and cleanup after. The moc include is needed because the Q_OBJECT class lives in
// this .cpp.
QTEST_MAIN(PruebaFrmImprimeResumen)
#include "test_frm_imprime_resumen.moc"
