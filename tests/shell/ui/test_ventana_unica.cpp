/*
 * Each test builds a fresh window environment and a shown owner named FrmDeclaracion, then opens
 * child windows through muestra_modal_unica or muestra_sin_esperar_unica. It checks what the
 * scripted dialogs recorded (modal windows, their owners, unexpected windows) and whether the
 * child survives. Children are held in QPointer, so a test can see a closed window get deleted.
 * The last test swaps in the real dialogs to run a true nested loop.
 */
#include "platform/ui/DialogosQt.h"
#include "shell/ui/VentanaUnica.h"
#include "tests/support/ui/EntornoVentanas.h"
#include "tests/support/ui/VentanaPrueba.h"
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// Builds a bare window with no parent; its object name is what ventana_abierta looks windows up by
// and what the dialogs record.
QWidget* nueva(const QString& nombre)
{
    auto* w = new QWidget;
    w->setObjectName(nombre);
    return w;
}

} // namespace

// The road by which one window opens another modally, and the one-instance rule.
class PruebaVentanaUnica : public QObject {
    Q_OBJECT

    std::unique_ptr<EntornoVentanas> entorno;
    // The window modal children open over; the cleanup loop skips it so only this pointer deletes
    // it.
    std::unique_ptr<QWidget> duenio;

private slots:
    void init()
    {
        entorno = std::make_unique<EntornoVentanas>();
        duenio = principal_de_prueba();
        duenio->setObjectName(QStringLiteral("FrmDeclaracion"));
        QVERIFY(muestra_activa(duenio.get()));
    }
    void cleanup()
    {
        // Deletes every other top-level window a test left behind, so the next test starts with no
        // open instance of any name.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != duenio.get())
                delete w;
        duenio.reset();
        entorno.reset();
    }

    void modalVuelveCuandoLaVentanaSeCierra()
    {
        QPointer<QWidget> vista;
        bool modal = false;
        // The script runs as the window is shown: it records whether it is modal, visible and
        // active at that moment, then closes it so the modal call can return.
        entorno->dialogos.al_mostrar_ventana([&](QWidget& w) {
            vista = &w;
            modal = w.isModal() && w.isVisible() && QApplication::activeWindow() == &w;
            w.close();
        });
        QPointer<QWidget> ventana = nueva(QStringLiteral("FrmHija"));
        QVERIFY(muestra_modal_unica(ventana, duenio.get()));
        QVERIFY(modal);
        QCOMPARE(entorno->dialogos.modales, QStringList{"FrmHija"});
        QCOMPARE(entorno->dialogos.duenios, QStringList{"FrmDeclaracion"});
        QVERIFY(entorno->dialogos.inesperados.isEmpty());
        QTRY_VERIFY(!ventana);  // deleted once closed
    }

    void abiertaSinEsperarSeTraeAlFrenteEnVezDeMostrarOtra()
    {
        QPointer<QWidget> primera = nueva(QStringLiteral("FrmHija"));
        // Opened without waiting, it stays open and ventana_abierta finds it by its name.
        muestra_sin_esperar_unica(primera);
        QVERIFY(primera->isVisible());
        QCOMPARE(ventana_abierta(QStringLiteral("FrmHija")), primera.data());

        QPointer<QWidget> segunda = nueva(QStringLiteral("FrmHija"));
        // A second window of the same name is refused: the call returns false, the new window is
        // deleted and the first is raised instead, with no modal shown.
        QVERIFY(!muestra_modal_unica(segunda, duenio.get()));
        QVERIFY(!segunda);
        QVERIFY(entorno->dialogos.modales.isEmpty());
        QTRY_COMPARE(QApplication::activeWindow(), primera.data());
        QVERIFY(!primera->isModal());

        QPointer<QWidget> tercera = nueva(QStringLiteral("FrmHija"));
        muestra_sin_esperar_unica(tercera);
        // The road that does not wait drops a duplicate in the same way.
        QVERIFY(!tercera);
        primera->close();
        QVERIFY(!ventana_abierta(QStringLiteral("FrmHija")));
    }

    void ventanaNoGuionadaFallaLaPruebaYSeCierra()
    {
        QPointer<QWidget> ventana = nueva(QStringLiteral("FrmHija"));
        // No script is registered, so the dialogs count the window as unexpected and the check
        // below fails; that failure is marked expected and the test goes on to check the record.
        QEXPECT_FAIL("", "una ventana modal sin acción en el guion hace fallar la prueba", Continue);
        QVERIFY(muestra_modal_unica(ventana, nullptr));
        QCOMPARE(entorno->dialogos.inesperados, QStringList{"FrmHija"});
        QTRY_VERIFY(!ventana);
    }

    // The production road: a real nested loop that ends when the window closes.
    void produccionEsperaElCierre()
    {
        DialogosQt reales;
        entorno->contexto.dialogos = &reales;
        QPointer<QWidget> ventana = nueva(QStringLiteral("FrmHija"));
        bool visible_al_cerrar = false;
        // The timer fires inside the nested loop the real dialogs run, so it sees the window shown
        // and modal; closing it ends that loop.
        QTimer::singleShot(0, ventana, [&] {
            visible_al_cerrar = ventana->isVisible() && ventana->isModal();
            ventana->close();
        });
        QVERIFY(muestra_modal_unica(ventana, duenio.get()));
        QVERIFY(visible_al_cerrar);
        QTRY_VERIFY(!ventana);
    }
};

QTEST_MAIN(PruebaVentanaUnica)
#include "test_ventana_unica.moc"
