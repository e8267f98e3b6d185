/*
 * Tests for the About box and the licence it opens. abre_about starts the program with PERACT set
 * to "1" and picks "acercade". pulsa_licencia then scripts the modal licence dialog: through
 * e.dialogos.al_mostrar it records what showed at that moment and accepts the dialog. The tests
 * check that About disables the main window until it closes and opens only once. They also check
 * that the licence file is shown one line per row, and what happens when the file is missing or
 * only partly readable. DispositivoQueFalla feeds reporte::carga a read that fails partway.
 */
#include "app/MDICorvalin.h"
#include "shell/ui/reporte.h"
#include "tests/support/ui/VentanaPrueba.h"
#include "tests/support/ui/EntornoPrincipal.h"
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWindow>
#include <QtTest>

namespace {

// A device that hands out its text and then fails every read, as a failing disk would.
class DispositivoQueFalla : public QIODevice {
public:
    // Opens itself read-only, so a reader can read from it straight away without calling open.
    explicit DispositivoQueFalla(QByteArray antes) : antes_(std::move(antes)) { open(QIODevice::ReadOnly); }

protected:
    // Each read hands out up to maximo bytes from the front and drops them. Once the bytes run out
    // it returns -1, which Qt reports as an error rather than end of data. For example,
    // "uno\ndos\ntr" (11 bytes) read with a large maximo returns 11 and then -1.
    qint64 readData(char* datos, qint64 maximo) override
    {
        if (antes_.isEmpty())
            return -1;
        const qint64 n = qMin<qint64>(maximo, antes_.size());
        memcpy(datos, antes_.constData(), n);
        antes_.remove(0, n);
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }
    // Sequential, so readers consume the bytes in order and get no size or seek position from it.
    bool isSequential() const override { return true; }

private:
    QByteArray antes_;
};

// The row texts from top to bottom; an empty list gives an empty QStringList.
QStringList entradas(const QListWidget* lista)
{
    QStringList e;
    for (int i = 0; i < lista->count(); ++i)
        e << lista->item(i)->text();
    return e;
}

// A failed open fails the running test but returns only from this helper. The file closes when
// archivo leaves scope, so its bytes are on disk before the program reads them.
void escribe(const QString& ruta, const QByteArray& texto)
{
    QFile archivo(ruta);
    QVERIFY(archivo.open(QIODevice::WriteOnly));
    archivo.write(texto);
}

// What the licence window showed, seen from the scripted modal run.
struct Licencia {
    QString titulo;
    QStringList lineas;
    // These defaults fail both checks in licencia, so a licence dialog that never shows cannot
    // pass.
    bool about_abierto = true;
    bool principal_habilitada = false;
};

} // namespace

class PruebaAbout : public QObject {
    Q_OBJECT
private slots:
    void deshabilita_la_principal_mientras_esta_abierto_data();
    void deshabilita_la_principal_mientras_esta_abierto();
    void una_sola_instancia();
    void la_ventana_de_trabajo_sigue_en_uso();
    void licencia_data();
    void licencia();
    void licencia_dos_veces_en_ventanas_nuevas();
    void licencia_ausente();
    void licencia_ilegible_termina_y_muestra_lo_leido();
    void lectura_que_falla_a_medias();
    void enlace_alterna_rojo_y_azul();

private:
    QWidget* abre_about(EntornoPrincipal& e);
    Licencia pulsa_licencia(EntornoPrincipal& e, QWidget* about);
};

QWidget* PruebaAbout::abre_about(EntornoPrincipal& e)
{
    e.configura(QStringLiteral("PERACT"), QStringLiteral("1"));
    e.arranca();
    return e.elige(QStringLiteral("acercade"), QStringLiteral("About"));
}

// The handler runs while the dialog is shown and returns Accepted, which ends the modal run
// without a user. QPointer makes the About check false rather than dangling if About has already
// been deleted. If no dialog shows, the defaults are returned.
Licencia PruebaAbout::pulsa_licencia(EntornoPrincipal& e, QWidget* about)
{
    Licencia vista;
    QPointer<QWidget> abierto(about);
    e.dialogos.al_mostrar([&](QDialog& ventana) {
        vista.titulo = ventana.windowTitle();
        vista.lineas = entradas(control_de<QListWidget>(&ventana, "Lista"));
        vista.about_abierto = abierto && abierto->isVisible();
        vista.principal_habilitada = e.principal().isEnabled();
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(control_de<QLabel>(about, "lblLicense"), Qt::LeftButton);
    return vista;
}

// Closing by the Command4 button and by the window's own close must both end in the same state.
void PruebaAbout::deshabilita_la_principal_mientras_esta_abierto_data()
{
    QTest::addColumn<bool>("con_boton");
    QTest::newRow("Command4") << true;
    QTest::newRow("cuadro de cierre") << false;
}

void PruebaAbout::deshabilita_la_principal_mientras_esta_abierto()
{
    QFETCH(bool, con_boton);
    EntornoPrincipal e;
    QWidget* about = abre_about(e);
    QVERIFY(about);
    QCOMPARE(about->windowTitle(), QStringLiteral("Acerca de Corvalin"));
    // No parent widget: About is a top-level window of its own.
    QVERIFY(!about->parentWidget());
    QVERIFY(!e.principal().isEnabled());
    QCOMPARE(control_de<QLabel>(about, "Label8")->text(), QStringLiteral("Versión"));
    QCOMPARE(control_de<QPushButton>(about, "Command4")->toolTip(), QStringLiteral("Salir..."));
    for (const char* nombre : {"Label3", "Label1", "Label2", "Label4"})
        QVERIFY2(!control_de<QLabel>(about, nombre)->text().isEmpty(), nombre);
    if (con_boton)
        QTest::mouseClick(control_de<QPushButton>(about, "Command4"), Qt::LeftButton);
    else
        about->close();
    // The QTRY macros wait, because About vanishing and the main window becoming active happen
    // through the event loop.
    QTRY_VERIFY(!EntornoPrincipal::ventana(QStringLiteral("About")));
    QVERIFY(e.principal().isEnabled());
    QTRY_VERIFY(e.principal().isActiveWindow());
}

void PruebaAbout::una_sola_instancia()
{
    EntornoPrincipal e;
    e.arranca();
    QWidget* agente = e.elige(QStringLiteral("AgenteRetenedor"), QStringLiteral("FrmAgente"));
    QWidget* about = e.elige(QStringLiteral("acercade"), QStringLiteral("About"));
    QVERIFY(agente && about);
    // A working window stays usable: it is no child of the main window.
    QVERIFY(agente->isEnabled());
    // Triggering "acercade" while About is open hands back the same window.
    e.item(QStringLiteral("acercade"))->trigger();
    QCOMPARE(EntornoPrincipal::ventana(QStringLiteral("About")), about);
    // Counts every top-level widget named About, hidden ones included.
    int abiertos = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        abiertos += w->objectName() == QLatin1String("About");
    QCOMPARE(abiertos, 1);
    cierra_ventana(QStringLiteral("About"));
    cierra_ventana(QStringLiteral("FrmAgente"));
}

// A working window is owned by the main window for the window system, so that it stays above
// it, yet it still takes the user's typing while the about box keeps the main window disabled.
void PruebaAbout::la_ventana_de_trabajo_sigue_en_uso()
{
    EntornoPrincipal e;
    QWidget* agente = e.abre(QStringLiteral("AgenteRetenedor"), QStringLiteral("FrmAgente"));
    QVERIFY(agente);
    QWidget* about = e.elige(QStringLiteral("acercade"), QStringLiteral("About"));
    QVERIFY(about);
    QVERIFY(!e.principal().isEnabled());
    QCOMPARE(agente->windowHandle()->transientParent(), e.principal().windowHandle());
    QVERIFY(muestra_activa(agente));
    auto* calle = control_de<QLineEdit>(agente, "TxtCalle");
    calle->setFocus();
    // Typing reaches the working window even though the main window is disabled.
    QTest::keyClicks(calle, QStringLiteral("Sexta avenida"));
    QCOMPARE(calle->text(), QStringLiteral("Sexta avenida"));
    cierra_ventana(QStringLiteral("About"));
    QVERIFY(e.principal().isEnabled());
}

void PruebaAbout::licencia_data()
{
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<QStringList>("lineas");
    // A trailing newline adds no empty row, but an inner blank line stays as "": these 4 lines
    // give 4 rows.
    QTest::newRow("lineas") << QByteArray("CONTRATO\n\nUno: términos\nDos\n") << QStringList{"CONTRATO", "", "Uno: términos", "Dos"};
    QTest::newRow("fin de linea dos caracteres") << QByteArray("A\r\nB\r\n") << QStringList{"A", "B"};
    QTest::newRow("sin salto final") << QByteArray("A\nB") << QStringList{"A", "B"};
    // An empty file gives no rows at all, not one empty row.
    QTest::newRow("vacio") << QByteArray() << QStringList();
}

void PruebaAbout::licencia()
{
    QFETCH(QByteArray, contenido);
    EntornoPrincipal e;
    escribe(e.carpeta() + QStringLiteral("/LicenciaISR.txt"), contenido);
    QWidget* about = abre_about(e);
    const Licencia vista = pulsa_licencia(e, about);
    // Exactly one modal dialog is shown, and it is the one named "reporte".
    QCOMPARE(e.dialogos.modales, QStringList{QStringLiteral("reporte")});
    QCOMPARE(vista.titulo, QStringLiteral(" Licencia(EULA) Corvalin..."));
    QTEST(vista.lineas, "lineas");
    // The about box is gone before the licence shows, and the main window is back.
    QVERIFY(!vista.about_abierto);
    QVERIFY(vista.principal_habilitada);
    QVERIFY(e.mensajes.cajas().isEmpty());
    QTRY_VERIFY(e.principal().isActiveWindow());
}

void PruebaAbout::licencia_dos_veces_en_ventanas_nuevas()
{
    EntornoPrincipal e;
    escribe(e.carpeta() + QStringLiteral("/LicenciaISR.txt"), "uno\ndos\n");
    for (int vez = 0; vez < 2; ++vez) {
        QWidget* about = vez == 0 ? abre_about(e) : e.elige(QStringLiteral("acercade"), QStringLiteral("About"));
        QVERIFY(about);
        // Opening the licence a second time, from a reopened About, lists the same two lines, not
        // four.
        QCOMPARE(pulsa_licencia(e, about).lineas, QStringList({"uno", "dos"}));
    }
}

void PruebaAbout::licencia_ausente()
{
    EntornoPrincipal e;
    QWidget* about = abre_about(e);
    // No licence file was written, so the click gets the "not found" box instead of a dialog.
    QTest::mouseClick(control_de<QLabel>(about, "lblLicense"), Qt::LeftButton);
    QCOMPARE(e.mensajes.textos(), QStringList{QStringLiteral(" Archivo de licencia no encontrado...")});
    QCOMPARE(e.mensajes.cajas().first().icono, Icono::Critico);
    QCOMPARE(e.mensajes.cajas().first().titulo, QStringLiteral("Corvalin"));
    QVERIFY(e.dialogos.modales.isEmpty());
    // On that failure About stays open and the main window stays disabled.
    QVERIFY(about->isVisible());
    QVERIFY(!e.principal().isEnabled());
    cierra_ventana(QStringLiteral("About"));
}

void PruebaAbout::licencia_ilegible_termina_y_muestra_lo_leido()
{
    EntornoPrincipal e;
    const QString ruta = e.carpeta() + QStringLiteral("/LicenciaISR.txt");
    // A file that opens but cannot be read: the process's own memory at address 0.
    if (!QFile::link(QStringLiteral("/proc/self/mem"), ruta))
        QSKIP("no se pudo preparar un archivo ilegible");
    QWidget* about = abre_about(e);
    const Licencia vista = pulsa_licencia(e, about);
    // The error box names the full path, and the dialog still shows, with no rows.
    QCOMPARE(e.mensajes.textos(), QStringList{QStringLiteral("No se pudo leer completo el archivo de licencia:\n") + ruta});
    QCOMPARE(e.mensajes.cajas().first().icono, Icono::Critico);
    QCOMPARE(e.dialogos.modales, QStringList{QStringLiteral("reporte")});
    QVERIFY(vista.lineas.isEmpty());
}

void PruebaAbout::lectura_que_falla_a_medias()
{
    EntornoPrincipal e;
    reporte ventana;
    DispositivoQueFalla origen("uno\ndos\ntr");
    // carga returns false, yet it keeps the rows read before the failure, including the unfinished
    // last line "tr".
    QVERIFY(!ventana.carga(origen));
    QCOMPARE(entradas(control_de<QListWidget>(&ventana, "Lista")), QStringList({"uno", "dos", "tr"}));
}

void PruebaAbout::enlace_alterna_rojo_y_azul()
{
    EntornoPrincipal e;
    QWidget* about = abre_about(e);
    // Waits for activation, because the colour sequence counts from the first move after it.
    QVERIFY(QTest::qWaitForWindowActive(about));
    QLabel* enlace = control_de<QLabel>(about, "lblLicense");
    // Sends one synchronous mouse move inside the label, at a matching global position, and
    // returns the colour the label then draws its text in.
    auto mueve = [&] {
        QMouseEvent movimiento(QEvent::MouseMove, QPointF(5, 5), enlace->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                               Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(enlace, &movimiento);
        return enlace->palette().color(QPalette::WindowText);
    };
    // The colour alternates on every move: red, blue, red.
    QCOMPARE(mueve(), QColor(Qt::red));  // the first move after the activation
    QCOMPARE(mueve(), QColor(Qt::blue));
    QCOMPARE(mueve(), QColor(Qt::red));
    cierra_ventana(QStringLiteral("About"));
}

// QTEST_MAIN runs every private slot in order; the moc include is needed because PruebaAbout is
// declared in this .cpp.
QTEST_MAIN(PruebaAbout)
#include "test_about.moc"
