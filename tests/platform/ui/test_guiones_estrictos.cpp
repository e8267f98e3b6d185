#include "tests/support/ui/EntornoPrincipal.h"
#include "tests/support/ui/EntornoVentanas.h"
#include "tests/support/ui/VentanaPrueba.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QVBoxLayout>
#include <QtTest>
#include <algorithm>
#include <memory>

// The scripted dialogs and the window fixtures fail the test on what it did not script: a
// dialog or chooser with no answer, an answer no box asked for, a window left shown, a warning
// from Qt; a control the test asks for that the window does not have stops it, named.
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

    void un_aviso_de_qt_hace_fallar_la_prueba_data()
    {
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("tipo");
        QTest::newRow("aviso") << QStringLiteral("QWidget::setMinimumSize: (/QWidget) Negative sizes (-1,-1) are not possible") << int(QtWarningMsg);
        QTest::newRow("critico") << QStringLiteral("QObject::connect: invalid nullptr parameter") << int(QtCriticalMsg);
    }
    void un_aviso_de_qt_hace_fallar_la_prueba()
    {
        QFETCH(QString, mensaje);
        QFETCH(int, tipo);
        EntornoVentanas e;
        QEXPECT_FAIL("", "un aviso de Qt", Continue);
        if (tipo == QtWarningMsg)
            qWarning("%s", qPrintable(mensaje));
        else
            qCritical("%s", qPrintable(mensaje));
        QVERIFY(true);  // reached with the expectation unspent only when nothing failed
    }

    // As Qt itself warns: a second layout on a window that has one.
    void un_aviso_del_propio_qt_hace_fallar_la_prueba()
    {
        EntornoVentanas e;
        QWidget ventana;
        new QVBoxLayout(&ventana);
        QEXPECT_FAIL("", "un segundo layout", Continue);
        // Refused by the window, so nothing else owns it: it lives on the stack.
        QVBoxLayout segundo(&ventana);
        QVERIFY(true);  // reached with the expectation unspent only when nothing failed
    }

    // What the offscreen platform says of what it cannot do is no fault of the window.
    void lo_que_dice_la_plataforma_sin_pantalla_no_falla()
    {
        EntornoVentanas e;
        qWarning("This plugin does not support propagateSizeHints()");
        QVERIFY(!QTest::currentTestFailed());
    }

    // A right window that takes the keyboard (a list opened) or the mouse (a window inside
    // another moved from its system menu with the keys) makes the offscreen platform say it
    // cannot: the notice comes, and it is no fault of the window.
    void tomar_el_teclado_o_el_raton_no_falla_data()
    {
        QTest::addColumn<bool>("raton");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("lista_abierta") << false << QStringLiteral("This plugin does not support grabbing the keyboard");
        QTest::newRow("ventana_movida_con_las_teclas") << true << QStringLiteral("This plugin does not support grabbing the mouse");
    }
    void tomar_el_teclado_o_el_raton_no_falla()
    {
        QFETCH(bool, raton);
        QFETCH(QString, aviso);
        // Read beneath the watch, which hands every message on to the handler it found.
        static QStringList dichos;
        static QtMessageHandler siguiente = nullptr;
        dichos.clear();
        siguiente = qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext& contexto, const QString& mensaje) {
            dichos << mensaje;
            if (siguiente)
                siguiente(tipo, contexto, mensaje);
        });
        struct Devuelve {
            ~Devuelve() { qInstallMessageHandler(siguiente); }
        } devuelve;
        {
            EntornoVentanas e;
            if (raton) {
                QMdiArea area;
                QMdiSubWindow* marco = area.addSubWindow(new QWidget);
                QVERIFY(muestra_activa(&area));
                const QList<QAction*> acciones = marco->systemMenu()->actions();
                const auto mover = std::find_if(acciones.begin(), acciones.end(), [](QAction* a) { return a->text() == "&Move"; });
                QVERIFY(mover != acciones.end());
                (*mover)->trigger();
                QTest::keyClick(marco, Qt::Key_Right);
                QTest::keyClick(marco, Qt::Key_Return);
            } else {
                QComboBox lista;
                lista.addItems({QStringLiteral("uno"), QStringLiteral("dos")});
                QVERIFY(muestra_activa(&lista));
                QTest::keyClick(&lista, Qt::Key_Down, Qt::AltModifier);
                QVERIFY(lista.view()->isVisible());
                lista.hidePopup();
            }
        }
        QVERIFY(dichos.contains(aviso));
        QVERIFY(!QTest::currentTestFailed());
    }

    // A misspelt or renamed control stops the test with the window's and the control's names,
    // never a null to crash on later. The stop ends the program, so the test runs a copy of the
    // program for this function alone, in which the first branch asks for the misspelt control.
    void un_control_que_falta_detiene_la_prueba_nombrandolo()
    {
        if (qEnvironmentVariableIsSet("CORVALIN_CONTROL_QUE_FALTA")) {
            QWidget ventana;
            ventana.setObjectName(QStringLiteral("FrmPrueba"));
            (new QLineEdit(&ventana))->setObjectName(QStringLiteral("Casilla21"));
            control_de<QLineEdit>(&ventana, "Casila21");
            QFAIL("la prueba siguió sin el control");
        }
        QProcess copia;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("CORVALIN_CONTROL_QUE_FALTA"), QStringLiteral("1"));
        copia.setProcessEnvironment(entorno);
        copia.setProcessChannelMode(QProcess::MergedChannels);
        copia.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(QTest::currentTestFunction())});
        QVERIFY(copia.waitForFinished(60000));
        const QString salida = QString::fromLocal8Bit(copia.readAll());
        QVERIFY2(copia.exitStatus() == QProcess::CrashExit || copia.exitCode() != 0, qPrintable(salida));
        QVERIFY2(salida.contains(QStringLiteral("La ventana FrmPrueba no tiene el control Casila21")), qPrintable(salida));
        QVERIFY2(!salida.contains(QStringLiteral("la prueba siguió")), qPrintable(salida));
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
