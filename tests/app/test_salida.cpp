#include "app/MDICorvalin.h"
#include "tests/support/ui/VentanaPrueba.h"
#include "tests/support/ui/EntornoPrincipal.h"
#include <QtTest>

namespace {

// A window whose own closing step would ask and store, were it run.
class VentanaConCierre : public QWidget {
public:
    int cierres = 0;

protected:
    void closeEvent(QCloseEvent* evento) override
    {
        ++cierres;
        evento->ignore();
    }
};

} // namespace

// Its own program: closing the main window ends the event loop for good.
class PruebaSalida : public QObject {
    Q_OBJECT
private slots:
    void cerrar_la_principal_termina_sin_cerrar_las_demas();
};

void PruebaSalida::cerrar_la_principal_termina_sin_cerrar_las_demas()
{
    EntornoPrincipal e;
    e.configura(QStringLiteral("PERACT"), QStringLiteral("1"));
    MDICorvalin& v = e.arranca();
    QWidget* agente = e.elige(QStringLiteral("AgenteRetenedor"), QStringLiteral("FrmAgente"));
    VentanaConCierre otra;
    otra.show();

    // The loop is told to end with 99 before the close: only an end of every event loop there
    // is, at once, turns that into 0. So the test ends whatever the close does, without a timer.
    QEventLoop bucle;
    QTimer::singleShot(0, &v, [&] {
        bucle.exit(99);
        v.close();
    });
    QCOMPARE(bucle.exec(), 0);
    QCOMPARE(otra.cierres, 0);
    QVERIFY(otra.isVisible());
    QVERIFY(agente->isVisible());
    QVERIFY(e.mensajes.cajas().isEmpty());
    cierra_ventana(QStringLiteral("FrmAgente"));
}

QTEST_MAIN(PruebaSalida)
#include "test_salida.moc"
