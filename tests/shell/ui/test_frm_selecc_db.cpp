/*
 * Tests the database-folder chooser FrmSeleccDB, opened through a MundoVentana. Each test stores
 * BD/Path as the environment's database folder, then opens the window. elige queues the folder the
 * browser will answer and then clicks Command1, which asks the browser. The tests check the shown
 * paths, the trailing slash on chosen folders and the status hints. They also check that only
 * Grabar stores the path and updates the shared context, which the next database operation then
 * uses.
 */
#include "shell/Busquedas.h"
#include "tests/support/ui/MundoVentana.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <memory>

namespace {
// The question the folder browser is asked; dialogos.pedidos records it on each request.
const QString kPregunta = QStringLiteral("Ubicación del subdirectorio donde se encuentra la Base de Datos...");
}

class PruebaFrmSeleccDB : public QObject {
    Q_OBJECT

    std::unique_ptr<MundoVentana> m;

    QLabel* panel(int n) const { return panel_estado(m->w, QStringLiteral("StatusBar1"), n); }
    QString ruta_guardada() const { return m->e.ajustes.lee(QStringLiteral("BD"), QStringLiteral("Path")); }
    QStringList textos() const { return m->e.mensajes.textos(); }
    void abre() { QVERIFY(m->abre(QStringLiteral("DB"))); }
    // The answer must be queued before the click, because Command1 opens the browser.
    void elige(const QString& carpeta)
    {
        m->e.dialogos.responde_carpeta(carpeta);
        QTest::mouseClick(m->boton("Command1"), Qt::LeftButton);
    }

private slots:
    void init()
    {
        m = std::make_unique<MundoVentana>(QStringLiteral("FrmSeleccDB"));
        // Stored before opening, so Path_viejo shows this folder.
        m->e.ajustes.escribe(QStringLiteral("BD"), QStringLiteral("Path"), m->e.carpeta_bd());
        abre();
    }
    void cleanup() { m.reset(); }

    void muestraLaCarpetaEnUso()
    {
        QCOMPARE(m->w->objectName(), QStringLiteral("FrmSeleccDB"));
        QCOMPARE(m->w->windowTitle(), QStringLiteral("Ubicación de la Base de Datos"));
        QVERIFY(m->w->parent() == nullptr);
        auto* marco = m->c<QGroupBox>("Frame1");
        QCOMPARE(marco->title(), QStringLiteral("Ubicación de la Base de Datos"));
        QVERIFY(m->c<QGroupBox>("Botones"));
        QCOMPARE(etiquetas(marco), (QStringList{"Ubicación Actual:", "Cambiar A:"}));
        QCOMPARE(m->boton("Grabar")->toolTip(), QStringLiteral("Grabar..."));
        QCOMPARE(m->boton("Limpiar")->toolTip(), QStringLiteral("Limpiar..."));
        QCOMPARE(m->boton("Command4")->toolTip(), QStringLiteral("Salir..."));
        QCOMPARE(panel(1)->text(), QStringLiteral("Seleccione el directorio en el cual se encuentra la Base de Datos"));

        QCOMPARE(m->caja("Path_viejo")->text(), m->e.carpeta_bd());
        QVERIFY(!m->caja("Path_viejo")->isEnabled());
        QVERIFY(m->caja("Path_viejo")->isReadOnly());
        // Both boxes are read-only, so typed text never reaches Path_nuevo.
        QVERIFY(m->caja("Path_nuevo")->isReadOnly());
        QCOMPARE(m->caja("Path_nuevo")->text(), QString());
        QTest::keyClicks(m->caja("Path_nuevo"), QStringLiteral("/tmp"));
        QCOMPARE(m->caja("Path_nuevo")->text(), QString());
        QVERIFY(textos().isEmpty());
        // Chosen only so the screenshot shows a filled Path_nuevo.
        elige(QStringLiteral("/home/usuario/Corvalin/db"));
        guarda_captura(m->w, QStringLiteral("FrmSeleccDB"));
    }

    void abrirReleeLaCarpetaGuardada()
    {
        // The window is closed before the setting is rewritten, so reopening must read the stored
        // path again and push it into the context.
        cierra_ventana(QStringLiteral("FrmSeleccDB"));
        m->e.ajustes.escribe(QStringLiteral("BD"), QStringLiteral("Path"), QStringLiteral("/otra/carpeta/"));
        abre();
        QCOMPARE(m->caja("Path_viejo")->text(), QStringLiteral("/otra/carpeta/"));
        QCOMPARE(m->e.contexto.estado.carpeta_bd, QStringLiteral("/otra/carpeta/"));
    }

    void laCarpetaElegidaTerminaEnBarra_data()
    {
        QTest::addColumn<QString>("elegida");
        QTest::addColumn<QString>("mostrada");
        // A slash is appended only when missing, so "/" stays "/".
        QTest::newRow("carpeta") << "/datos/corvalin" << "/datos/corvalin/";
        QTest::newRow("con barra") << "/datos/corvalin/" << "/datos/corvalin/";
        QTest::newRow("raiz") << "/" << "/";
    }
    void laCarpetaElegidaTerminaEnBarra()
    {
        QFETCH(QString, elegida);
        QFETCH(QString, mostrada);
        elige(elegida);
        QCOMPARE(m->e.dialogos.pedidos, QStringList{kPregunta});
        QCOMPARE(m->caja("Path_nuevo")->text(), mostrada);
        QCOMPARE(ruta_guardada(), m->e.carpeta_bd());  // not stored yet
        QVERIFY(textos().isEmpty());
    }

    void cancelarConservaLoElegido()
    {
        elige(QStringLiteral("/datos/a"));
        // An empty answer stands for a cancelled browser and keeps the earlier choice.
        elige(QString());  // the browser answers nothing
        QCOMPARE(m->caja("Path_nuevo")->text(), QStringLiteral("/datos/a/"));
        QVERIFY(textos().isEmpty());
    }

    void limpiarYGrabarNoGuarda()
    {
        elige(QStringLiteral("/datos/a"));
        QTest::mouseClick(m->boton("Limpiar"), Qt::LeftButton);
        QCOMPARE(m->caja("Path_nuevo")->text(), QString());
        QTest::mouseClick(m->boton("Grabar"), Qt::LeftButton);
        // Saving with nothing chosen shows a critical box and leaves both the stored path and the
        // context unchanged.
        QCOMPARE(textos(), QStringList{QStringLiteral("Debes de seleccionar la ubicación de la base de datos")});
        QCOMPARE(m->e.mensajes.cajas().first().icono, Icono::Critico);
        QCOMPARE(m->e.mensajes.cajas().first().titulo, QStringLiteral("Corvalin"));
        QCOMPARE(ruta_guardada(), m->e.carpeta_bd());
        QCOMPARE(m->e.contexto.estado.carpeta_bd, m->e.carpeta_bd());
    }

    // The files of the new folder are the ones the next operation opens, without a restart.
    void grabarUsaLaNuevaCarpetaDeInmediato()
    {
        // carpeta_bd() ends with a slash, so file names are appended directly, while the new
        // folder needs one added.
        const QString nueva = m->e.carpeta() + QStringLiteral("/otra");
        QDir().mkpath(nueva);
        for (const QString& archivo : QDir(m->e.carpeta_bd()).entryList(QDir::Files))
            QFile::copy(m->e.carpeta_bd() + archivo, nueva + QLatin1Char('/') + archivo);
        // Added after the copy, so the agent exists only in the old folder; existe_agente failing
        // later proves the lookup opened the new folder.
        m->e.agrega_agente(QStringLiteral("124"));  // only in the old folder
        elige(nueva);
        QTest::mouseClick(m->boton("Grabar"), Qt::LeftButton);

        QCOMPARE(textos(), QStringList{QStringLiteral("La base de datos se ha predeterminado con éxito\n") + nueva + QLatin1Char('/')});
        // Success is reported with an exclamation icon, and the new path ends with the slash added
        // on choosing.
        QCOMPARE(m->e.mensajes.cajas().first().icono, Icono::Exclamacion);
        QCOMPARE(ruta_guardada(), nueva + QLatin1Char('/'));
        QCOMPARE(m->e.contexto.estado.carpeta_bd, nueva + QLatin1Char('/'));
        QCOMPARE(m->caja("Path_viejo")->text(), nueva + QLatin1Char('/'));
        QCOMPARE(m->caja("Path_nuevo")->text(), QString());
        QVERIFY(!existe_agente(QStringLiteral("124")));
        // Saving leaves the window registered and open, with Path_viejo now showing the new folder
        // and Path_nuevo emptied.
        QCOMPARE(EntornoPrincipal::ventana(QStringLiteral("FrmSeleccDB")), m->w);  // still shown
    }

    void pistas()
    {
        // Focus starts on Command1; each Tab moves through Grabar, Limpiar and Command4 with their
        // hints, then wraps back.
        QCOMPARE(QApplication::focusWidget(), m->boton("Command1"));
        QCOMPARE(panel(3)->text(), QStringLiteral("Seleccione el directorio donde se encuentra la Base de Datos..."));
        const QStringList esperadas = {QStringLiteral("Presione para grabar la ubicación actual..."),
                                       QStringLiteral("Presione para limpiar pantalla..."),
                                       QStringLiteral("Presione para salir...")};
        for (const QString& pista : esperadas) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(panel(3)->text(), pista);
        }
        guarda_captura(m->w, QStringLiteral("FrmSeleccDB-pista"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), m->boton("Command1"));
        auto* marco = m->c<QGroupBox>("Frame1");
        // Straight to this window: the offscreen cursor hands a move to the first window under it,
        // the main window behind this one included.
        QTest::mouseMove(m->w->windowHandle(), marco->mapTo(m->w, QPoint(4, marco->height() - 4)));
        // Hovering outside the controls clears panel 3, while panel 1 keeps its fixed text.
        QTRY_COMPARE(panel(3)->text(), QString());
        QCOMPARE(panel(1)->text(), QStringLiteral("Seleccione el directorio en el cual se encuentra la Base de Datos"));
    }

    void salirCierraSinGuardar()
    {
        elige(QStringLiteral("/datos/a"));
        // Taken before the click so the test can watch the window destroy itself without relying
        // on m->w.
        const QPointer<QWidget> ventana = m->w;
        QTest::mouseClick(m->boton("Command4"), Qt::LeftButton);
        QTRY_VERIFY(ventana.isNull());
        QCOMPARE(ruta_guardada(), m->e.carpeta_bd());
        QVERIFY(textos().isEmpty());
    }
};

QTEST_MAIN(PruebaFrmSeleccDB)
#include "test_frm_selecc_db.moc"
