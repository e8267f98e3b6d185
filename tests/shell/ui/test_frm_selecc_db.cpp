#include "shell/Busquedas.h"
#include "shell/ui/FrmSeleccDB.h"
#include "tests/support/ui/EntornoVentanas.h"
#include "tests/support/ui/VentanaPrueba.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {
const QString kPregunta = QStringLiteral("Ubicación del subdirectorio donde se encuentra la Base de Datos...");
}

class PruebaFrmSeleccDB : public QObject {
    Q_OBJECT

    std::unique_ptr<EntornoVentanas> entorno;
    QPointer<FrmSeleccDB> ventana;

    QLineEdit* ruta(const char* nombre) const { return ventana->findChild<QLineEdit*>(QString::fromUtf8(nombre)); }
    QPushButton* boton(const char* nombre) const { return ventana->findChild<QPushButton*>(QString::fromUtf8(nombre)); }
    QLabel* panel(int n) const { return panel_estado(ventana, QStringLiteral("StatusBar1"), n); }
    QString ruta_guardada() const { return entorno->ajustes.lee(QStringLiteral("BD"), QStringLiteral("Path")); }
    QStringList textos() const { return entorno->mensajes.textos(); }
    void elige(const QString& carpeta)
    {
        entorno->dialogos.responde_carpeta(carpeta);
        QTest::mouseClick(boton("Command1"), Qt::LeftButton);
    }

private slots:
    void init()
    {
        entorno = std::make_unique<EntornoVentanas>();
        entorno->ajustes.escribe(QStringLiteral("BD"), QStringLiteral("Path"), entorno->carpeta_bd());
        ventana = new FrmSeleccDB;
        QVERIFY(muestra_activa(ventana));
    }
    void cleanup()
    {
        delete ventana.data();
        entorno.reset();
    }

    void muestraLaCarpetaEnUso()
    {
        QCOMPARE(ventana->objectName(), QStringLiteral("FrmSeleccDB"));
        QCOMPARE(ventana->windowTitle(), QStringLiteral("Ubicación de la Base de Datos"));
        QVERIFY(ventana->parent() == nullptr);
        auto* marco = ventana->findChild<QGroupBox*>(QStringLiteral("Frame1"));
        QCOMPARE(marco->title(), QStringLiteral("Ubicación de la Base de Datos"));
        QVERIFY(ventana->findChild<QGroupBox*>(QStringLiteral("Botones")));
        QCOMPARE(etiquetas(marco), (QStringList{"Ubicación Actual:", "Cambiar A:"}));
        QCOMPARE(boton("Grabar")->toolTip(), QStringLiteral("Grabar..."));
        QCOMPARE(boton("Limpiar")->toolTip(), QStringLiteral("Limpiar..."));
        QCOMPARE(boton("Command4")->toolTip(), QStringLiteral("Salir..."));
        QCOMPARE(panel(1)->text(), QStringLiteral("Seleccione el directorio en el cual se encuentra la Base de Datos"));

        QCOMPARE(ruta("Path_viejo")->text(), entorno->carpeta_bd());
        QVERIFY(!ruta("Path_viejo")->isEnabled());
        QVERIFY(ruta("Path_viejo")->isReadOnly());
        QVERIFY(ruta("Path_nuevo")->isReadOnly());
        QCOMPARE(ruta("Path_nuevo")->text(), QString());
        QTest::keyClicks(ruta("Path_nuevo"), QStringLiteral("/tmp"));
        QCOMPARE(ruta("Path_nuevo")->text(), QString());
        QVERIFY(textos().isEmpty());
        elige(QStringLiteral("/home/usuario/Corvalin/db"));
        guarda_captura(ventana, QStringLiteral("FrmSeleccDB"));
    }

    void abrirReleeLaCarpetaGuardada()
    {
        delete ventana.data();
        entorno->ajustes.escribe(QStringLiteral("BD"), QStringLiteral("Path"), QStringLiteral("/otra/carpeta/"));
        ventana = new FrmSeleccDB;
        QCOMPARE(ruta("Path_viejo")->text(), QStringLiteral("/otra/carpeta/"));
        QCOMPARE(entorno->contexto.estado.carpeta_bd, QStringLiteral("/otra/carpeta/"));
    }

    void laCarpetaElegidaTerminaEnBarra_data()
    {
        QTest::addColumn<QString>("elegida");
        QTest::addColumn<QString>("mostrada");
        QTest::newRow("carpeta") << "/datos/corvalin" << "/datos/corvalin/";
        QTest::newRow("con barra") << "/datos/corvalin/" << "/datos/corvalin/";
        QTest::newRow("raiz") << "/" << "/";
    }
    void laCarpetaElegidaTerminaEnBarra()
    {
        QFETCH(QString, elegida);
        QFETCH(QString, mostrada);
        elige(elegida);
        QCOMPARE(entorno->dialogos.pedidos, QStringList{kPregunta});
        QCOMPARE(ruta("Path_nuevo")->text(), mostrada);
        QCOMPARE(ruta_guardada(), entorno->carpeta_bd());  // not stored yet
        QVERIFY(textos().isEmpty());
    }

    void cancelarConservaLoElegido()
    {
        elige(QStringLiteral("/datos/a"));
        elige(QString());  // the browser answers nothing
        QCOMPARE(ruta("Path_nuevo")->text(), QStringLiteral("/datos/a/"));
        QVERIFY(textos().isEmpty());
    }

    void limpiarYGrabarNoGuarda()
    {
        elige(QStringLiteral("/datos/a"));
        QTest::mouseClick(boton("Limpiar"), Qt::LeftButton);
        QCOMPARE(ruta("Path_nuevo")->text(), QString());
        QTest::mouseClick(boton("Grabar"), Qt::LeftButton);
        QCOMPARE(textos(), QStringList{QStringLiteral("Debes de seleccionar la ubicación de la base de datos")});
        QCOMPARE(entorno->mensajes.cajas().first().icono, Icono::Critico);
        QCOMPARE(entorno->mensajes.cajas().first().titulo, QStringLiteral("Corvalin"));
        QCOMPARE(ruta_guardada(), entorno->carpeta_bd());
        QCOMPARE(entorno->contexto.estado.carpeta_bd, entorno->carpeta_bd());
    }

    // The files of the new folder are the ones the next operation opens, without a restart.
    void grabarUsaLaNuevaCarpetaDeInmediato()
    {
        const QString nueva = entorno->carpeta() + QStringLiteral("/otra");
        QDir().mkpath(nueva);
        for (const QString& archivo : QDir(entorno->carpeta_bd()).entryList(QDir::Files))
            QFile::copy(entorno->carpeta_bd() + archivo, nueva + QLatin1Char('/') + archivo);
        entorno->agrega_agente(QStringLiteral("124"));  // only in the old folder
        elige(nueva);
        QTest::mouseClick(boton("Grabar"), Qt::LeftButton);

        QCOMPARE(textos(), QStringList{QStringLiteral("La base de datos se ha predeterminado con éxito\n") + nueva + QLatin1Char('/')});
        QCOMPARE(entorno->mensajes.cajas().first().icono, Icono::Exclamacion);
        QCOMPARE(ruta_guardada(), nueva + QLatin1Char('/'));
        QCOMPARE(entorno->contexto.estado.carpeta_bd, nueva + QLatin1Char('/'));
        QCOMPARE(ruta("Path_viejo")->text(), nueva + QLatin1Char('/'));
        QCOMPARE(ruta("Path_nuevo")->text(), QString());
        QVERIFY(!existe_agente(QStringLiteral("124")));
        QVERIFY(ventana && ventana->isVisible());
    }

    void pistas()
    {
        QCOMPARE(QApplication::focusWidget(), boton("Command1"));
        QCOMPARE(panel(3)->text(), QStringLiteral("Seleccione el directorio donde se encuentra la Base de Datos..."));
        const QStringList esperadas = {QStringLiteral("Presione para grabar la ubicación actual..."),
                                       QStringLiteral("Presione para limpiar pantalla..."),
                                       QStringLiteral("Presione para salir...")};
        for (const QString& pista : esperadas) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(panel(3)->text(), pista);
        }
        guarda_captura(ventana, QStringLiteral("FrmSeleccDB-pista"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), boton("Command1"));
        auto* marco = ventana->findChild<QGroupBox*>(QStringLiteral("Frame1"));
        QTest::mouseMove(marco, QPoint(4, marco->height() - 4));
        QTRY_COMPARE(panel(3)->text(), QString());
        QCOMPARE(panel(1)->text(), QStringLiteral("Seleccione el directorio en el cual se encuentra la Base de Datos"));
    }

    void salirCierraSinGuardar()
    {
        elige(QStringLiteral("/datos/a"));
        QTest::mouseClick(boton("Command4"), Qt::LeftButton);
        QTRY_VERIFY(ventana.isNull());
        QCOMPARE(ruta_guardada(), entorno->carpeta_bd());
        QVERIFY(textos().isEmpty());
    }
};

QTEST_MAIN(PruebaFrmSeleccDB)
#include "test_frm_selecc_db.moc"
