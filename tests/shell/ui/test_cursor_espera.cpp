#include "shell/ui/CursorEspera.h"
#include "tests/support/ui/VigiaAvisosQt.h"
#include <QApplication>
#include <QTest>
#include <memory>
#include <stdexcept>
#include <optional>

// The wait cursor comes back to the user's cursor whichever way the work ends, and a window's
// own wait cursor leaves the rest of the program alone.
class PruebaCursorEspera : public QObject {
    Q_OBJECT

    std::optional<VigiaAvisosQt> avisos;  // a warning from Qt fails the test

    static bool en_espera() { return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor; }

private slots:
    void initTestCase() { avisos.emplace(); }
    void cleanupTestCase() { avisos.reset(); }
    void cleanup()
    {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }

    void sobreElProgramaHastaQueTerminaElTrabajo()
    {
        {
            CursorEspera espera;
            QVERIFY(en_espera());
            {
                CursorEspera otra;  // nested work gives back only its own
            }
            QVERIFY(en_espera());
        }
        QVERIFY(!QApplication::overrideCursor());

        try {
            CursorEspera espera;
            throw std::runtime_error("falla");
        } catch (const std::runtime_error&) {
        }
        QVERIFY(!QApplication::overrideCursor());
    }

    void sobreUnaVentanaSola()
    {
        auto ventana = std::make_unique<QWidget>();
        {
            CursorEspera espera(ventana.get());
            QCOMPARE(ventana->cursor().shape(), Qt::WaitCursor);
            QVERIFY(!QApplication::overrideCursor());  // boxes over the window keep the arrow
        }
        QCOMPARE(ventana->cursor().shape(), Qt::ArrowCursor);

        // A window closed during the work is no trouble at the end of it.
        auto* cerrada = new QWidget;
        {
            CursorEspera espera(cerrada);
            delete cerrada;
        }
        QVERIFY(!QApplication::overrideCursor());
    }
};

QTEST_MAIN(PruebaCursorEspera)
#include "test_cursor_espera.moc"
