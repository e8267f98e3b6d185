/*
 * Drives an amount box and a date box inside a shown, active window, with a plain line edit beside
 * them to take the focus away. Each test gets a fresh window from init and loses it in cleanup.
 * Cleanup also puts Qt's default locale back to the system's, so a row that sets a locale cannot
 * reach the next test. For the amount box the tests compare what it shows with its text: the
 * formatted form appears only while it lacks focus, and the text stays as typed. For the date box
 * they check the masked text, its emptiness and the parsed date after typing, filling and
 * clearing.
 */
#include "shell/ui/CajaFecha.h"
#include "shell/ui/CajaMonto.h"
#include "tests/support/ui/VentanaPrueba.h"
#include "tests/support/ui/VigiaAvisosQt.h"
#include <QApplication>
#include <QLocale>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <optional>

// The amount and date boxes, typed into and left as a user does.
class PruebaCajas : public QObject {
    Q_OBJECT

    std::optional<VigiaAvisosQt> avisos;  // a warning from Qt fails the test

    // Owns the window, and the three boxes below are its children, so resetting it frees them and
    // the pointers are stale until the next init.
    std::unique_ptr<QWidget> ventana;
    CajaMonto* monto = nullptr;
    CajaFecha* fecha = nullptr;
    QLineEdit* otra = nullptr;

private slots:
    // Lives from before the first test to after the last, so it also watches every init and
    // cleanup.
    void initTestCase() { avisos.emplace(); }
    void cleanupTestCase() { avisos.reset(); }
    void init()
    {
        ventana = std::make_unique<QWidget>();
        auto* columna = new QVBoxLayout(ventana.get());
        monto = new CajaMonto(ventana.get());
        fecha = new CajaFecha(ventana.get());
        otra = new QLineEdit(ventana.get());
        columna->addWidget(monto);
        columna->addWidget(fecha);
        columna->addWidget(otra);
        // Focus checks such as hasFocus need the window shown and active; the test stops here if
        // it cannot be made so.
        QVERIFY(muestra_activa(ventana.get()));
    }
    void cleanup()
    {
        ventana.reset();
        // Runs even after a failed row, so a locale set by one row never reaches later tests.
        QLocale::setDefault(QLocale::system());
    }

    // The amounts' own rules, whatever locale is Qt's default: the program's, or one that writes
    // a decimal comma.
    void montoMuestraElFormatoSoloSinFoco_data()
    {
        QTest::addColumn<QString>("idioma");  // Qt's default locale; "" the system's
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("mostrado");
        // Rows with an empty locale leave the default untouched; 1234567.125 rounds to two places
        // and groups by threes, giving Q1,234,567.13.
        QTest::newRow("miles y centavos") << "" << "1234.5" << "Q1,234.50";
        QTest::newRow("millones") << "" << "1234567.125" << "Q1,234,567.13";
        // The minus sign goes before the currency sign.
        QTest::newRow("negativo") << "" << "-3" << "-Q3.00";
        QTest::newRow("cero") << "" << "0" << "Q0.00";
        QTest::newRow("exponente") << "" << "1E+5" << "Q100,000.00";
        // Text that does not read as a number is shown just as typed, with no Q added.
        QTest::newRow("no es numero") << "" << "12abc" << "12abc";
        QTest::newRow("vacio") << "" << "" << "";
        // Under es_ES and de_DE, which write a decimal comma, the typed 1234.5 still reads with a
        // point and shows with comma grouping, so the box's format does not follow Qt's default
        // locale.
        QTest::newRow("miles y centavos, idioma del programa") << "es_GT" << "1234.5" << "Q1,234.50";
        QTest::newRow("miles y centavos, coma decimal") << "es_ES" << "1234.5" << "Q1,234.50";
        QTest::newRow("exponente, coma decimal") << "de_DE" << "1E+5" << "Q100,000.00";
    }
    void montoMuestraElFormatoSoloSinFoco()
    {
        QFETCH(QString, idioma);
        QFETCH(QString, tecleado);
        QFETCH(QString, mostrado);
        if (!idioma.isEmpty())
            QLocale::setDefault(QLocale(idioma));
        // Focus first, so the keys go into the box and it shows the plain form while typing.
        monto->setFocus();
        QTest::keyClicks(monto, tecleado);
        QCOMPARE(monto->texto_mostrado(), tecleado);
        // Tab moves the focus on to the date box; the wait is needed because the focus change can
        // come through the event loop.
        QTest::keyClick(monto, Qt::Key_Tab);
        QTRY_VERIFY(!monto->hasFocus());
        QCOMPARE(monto->texto_mostrado(), mostrado);
        QCOMPARE(monto->text(), tecleado);  // the value stays the plain number
        monto->grab();                      // paints the display form
        // A click gives the focus back, and the box shows the typed text again for editing.
        QTest::mouseClick(monto, Qt::LeftButton);
        QTRY_VERIFY(monto->hasFocus());
        QCOMPARE(monto->texto_mostrado(), tecleado);
    }

    void montoPuestoDesdeFueraSeMuestraFormateado()
    {
        otra->setFocus();
        // Set while the focus is elsewhere, the text shows formatted at once, with no focus-out in
        // between.
        monto->setText(QStringLiteral("50000"));
        QCOMPARE(monto->texto_mostrado(), QStringLiteral("Q50,000.00"));
        QCOMPARE(monto->text(), QStringLiteral("50000"));
    }

    void fechaVaciaLeeGuiones()
    {
        // A date box never filled shows its mask of underscores, reads as empty and gives an
        // invalid date.
        QCOMPARE(fecha->texto(), QStringLiteral("__/__/____"));
        QVERIFY(fecha->esta_vacia());
        QVERIFY(!fecha->fecha().isValid());
    }

    void fechaTecleada_data()
    {
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("iso");  // empty: no date
        QTest::newRow("completa") << "15062010" << "15/06/2010" << "2010-06-15";
        QTest::newRow("fin de febrero bisiesto") << "29022008" << "29/02/2008" << "2008-02-29";
        // Every place is filled but no such day exists, so the box is not empty, yet its date is
        // invalid.
        QTest::newRow("dia que no existe") << "30022010" << "30/02/2010" << "";
        // Only day and month typed: the year keeps its underscores.
        QTest::newRow("a medias") << "1506" << "15/06/____" << "";
        // The box refuses the letters, so only 15 lands, in the day.
        QTest::newRow("letras no entran") << "ab15" << "15/__/____" << "";
    }
    void fechaTecleada()
    {
        QFETCH(QString, teclas);
        QFETCH(QString, texto);
        QFETCH(QString, iso);
        fecha->setFocus();
        // Puts the cursor at the first place without selecting, so each row types from the start
        // of the mask.
        fecha->home(false);
        QTest::keyClicks(fecha, teclas);
        QCOMPARE(fecha->texto(), texto);
        QVERIFY(!fecha->esta_vacia());
        // An empty iso column means no valid date is expected; otherwise the parsed date must
        // equal it.
        QCOMPARE(fecha->fecha().isValid(), !iso.isEmpty());
        if (!iso.isEmpty())
            QCOMPARE(fecha->fecha(), QDate::fromString(iso, Qt::ISODate));
    }

    void fechaReiniciadaYVueltaDeLaBase()
    {
        // Written as dd/MM/yyyy with leading zeros, so 1 December 1999 shows below as 01/12/1999.
        fecha->muestra_fecha(QDate(2010, 1, 31));
        QCOMPARE(fecha->texto(), QStringLiteral("31/01/2010"));
        QCOMPARE(fecha->fecha(), QDate(2010, 1, 31));
        // Clearing brings the mask back.
        fecha->reinicia();
        QCOMPARE(fecha->texto(), QStringLiteral("__/__/____"));
        fecha->muestra_fecha(QDate(1999, 12, 1));
        QCOMPARE(fecha->texto(), QStringLiteral("01/12/1999"));
        fecha->muestra_fecha(QDate());  // an open end date
        // An invalid QDate leaves the box empty rather than showing any text.
        QVERIFY(fecha->esta_vacia());
    }
};

QTEST_MAIN(PruebaCajas)
#include "test_cajas.moc"
