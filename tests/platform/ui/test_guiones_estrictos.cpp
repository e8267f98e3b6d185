#include "tests/support/ui/EntornoPrincipal.h"
#include "tests/support/ui/EntornoVentanas.h"
#include <QDialog>
#include <QPointer>
#include <QtTest>
#include <memory>

// The scripted dialogs and the window fixtures fail the test on what it did not script: a
// dialog or chooser with no answer, an answer no box asked for, a window left shown.
class PruebaGuionesEstrictos : public QObject {
    Q_OBJECT

private slots:
    void un_dialogo_sin_accion_hace_fallar_la_prueba()
    {
        EntornoVentanas e;
        QDialog dialogo;
        dialogo.setObjectName(QStringLiteral("FrmPregunta"));
        QEXPECT_FAIL("", "un diálogo sin acción en el guion", Continue);
        QCOMPARE(e.dialogos.ejecuta(dialogo), int(QDialog::Rejected));
        QCOMPARE(e.dialogos.inesperados, QStringList{"FrmPregunta"});
    }

    void un_selector_sin_respuesta_hace_fallar_la_prueba_data()
    {
        QTest::addColumn<int>("selector");
        QTest::newRow("carpeta") << 0;
        QTest::newRow("archivo") << 1;
        QTest::newRow("destino") << 2;
    }
    void un_selector_sin_respuesta_hace_fallar_la_prueba()
    {
        QFETCH(int, selector);
        EntornoVentanas e;
        const QString titulo = QStringLiteral("Elija");
        QString elegido = QStringLiteral("sin tocar");
        QEXPECT_FAIL("", "un selector sin respuesta en el guion", Continue);
        elegido = selector == 0 ? e.dialogos.elige_carpeta(titulo, QString())
                  : selector == 1 ? e.dialogos.elige_archivo(titulo, QString(), QString())
                                  : e.dialogos.elige_destino(titulo, QString(), QString());
        QVERIFY(true);  // reached with the expectation unspent only when nothing failed
        QVERIFY(elegido.isEmpty());
        // A cancel the test means is scripted as an empty answer.
        e.dialogos.responde_carpeta(QString());
        QVERIFY(e.dialogos.elige_carpeta(titulo, QString()).isEmpty());
    }

    void una_ventana_que_queda_abierta_hace_fallar_la_prueba_y_se_descarta()
    {
        auto e = std::make_unique<EntornoVentanas>();
        QPointer<QWidget> suelta = new QWidget;
        suelta->setObjectName(QStringLiteral("FrmSuelta"));
        suelta->show();
        QPointer<QWidget> cerrada = new QWidget;
        cerrada->setAttribute(Qt::WA_DeleteOnClose);
        cerrada->show();
        cerrada->close();
        QEXPECT_FAIL("", "la prueba dejó abierta FrmSuelta", Continue);
        e.reset();
        QVERIFY(true);  // reached with the expectation unspent only when nothing failed
        QVERIFY(!suelta);
        QVERIFY(!cerrada);
    }

    void una_respuesta_que_ninguna_caja_pidio_hace_fallar_la_prueba()
    {
        auto e = std::make_unique<EntornoVentanas>();
        e->mensajes.responde(Respuesta::Si);
        QEXPECT_FAIL("", "una respuesta del guion sin usar", Continue);
        e.reset();
        QVERIFY(true);  // reached with the expectation unspent only when nothing failed
    }

    // What a test opens from the menu the fixture closes at the end, as the user's close box
    // does: no window is left shown, so the test passes.
    void lo_abierto_del_menu_se_cierra_al_final()
    {
        auto e = std::make_unique<EntornoPrincipal>();
        QPointer<QWidget> agente = e->abre(QStringLiteral("AgenteRetenedor"), QStringLiteral("FrmAgente"));
        QVERIFY(agente);
        QVERIFY(agente->isActiveWindow());
        e.reset();
        QVERIFY(!agente || !agente->isVisible());
    }
};

QTEST_MAIN(PruebaGuionesEstrictos)
#include "test_guiones_estrictos.moc"
