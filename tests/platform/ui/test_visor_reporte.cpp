#include "platform/TrabajoReporte.h"
#include "platform/ui/DocumentoReporte.h"
#include "platform/ui/ReportesQt.h"
#include "tests/support/FallasDisco.h"
#include "tests/support/ui/EntornoVentanas.h"
#include "tests/support/ui/VentanaPrueba.h"
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <memory>

// A real template, filled and laid out offscreen, as a user prints or exports it.
class PruebaVisorReporte : public QObject {
    Q_OBJECT

    std::unique_ptr<EntornoVentanas> entorno;
    ReportesQt reportes;

    // The text of a PDF file, as a reader extracts it.
    static QString texto_pdf(const QString& ruta)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return QStringLiteral("(pdftotext falló: %1)").arg(QString::fromUtf8(p.readAllStandardError()));
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    TrabajoReporte constancia()
    {
        QDir().mkpath(entorno->carpeta() + QStringLiteral("/Reportes"));
        QFile f(entorno->carpeta() + QStringLiteral("/Reportes/f1068.rpt"));
        f.open(QIODevice::WriteOnly);
        f.write("<html><body><h2>Constancia No. {{CORRELATIVO}}</h2>"
                "<p>Retenido: {{NITCONTRIBUYENTE}} {{NOMBRECONTRIBUYENTE}}</p>"
                "<p>Base: {{BASE12}}</p><p>Fecha: {{DIA}} de {{MES}} de {{ANIO}}</p></body></html>");
        f.close();
        TrabajoReporte r;
        r.plantilla(QStringLiteral("f1068.rpt"));
        r.formula(0, QStringLiteral("CORRELATIVO = '4711'"));
        r.formula(1, QStringLiteral("NITCONTRIBUYENTE= '1234567K'"));
        r.formula(2, QStringLiteral("NOMBRECONTRIBUYENTE= 'Ferretería O'Higgins'"));
        r.formula(6, QStringLiteral("BASE12= 1500.25"));
        r.formula(7, QStringLiteral("DIA= '5'"));
        r.formula(8, QStringLiteral("MES= 'marzo'"));
        r.formula(9, QStringLiteral("ANIO= '2010'"));
        r.titulo(QStringLiteral("Constancia de Retención de ISR e IPF"));
        return r;
    }

    // Runs the certificate into the preview window, with exporting allowed.
    void abre_visor(QWidget*& visor)
    {
        TrabajoReporte r = constancia();
        r.interruptor(TrabajoReporte::Interruptor::Imprimir, false);
        QVERIFY(r.ejecuta());
        QTRY_VERIFY((visor = [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("VisorReporte") && w->isVisible())
                    return w;
            return static_cast<QWidget*>(nullptr);
        }()));
    }

public:
    // A desktop screen with room for a preview at the size it asks for.
    static void initMain()
    {
        if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" CORVALIN_PANTALLA_GRANDE);
    }

private slots:
    void init()
    {
        entorno = std::make_unique<EntornoVentanas>();
        entorno->contexto.reportes = &reportes;  // the real preview window
    }
    void cleanup()
    {
        // The preview discards itself when closed.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("VisorReporte"))
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        entorno.reset();
    }

    // A screen with room for the whole page: the preview opens at the size it asks for, inside
    // the free area (the room on a smaller screen is tested with the program's windows).
    void en_una_pantalla_grande_abre_a_su_tamano()
    {
        QWidget* visor = nullptr;
        abre_visor(visor);
        QVERIFY(visor);
        QVERIFY(QTest::qWaitForWindowExposed(visor));
        QCOMPARE(visor->size(), QSize(900, 1000));
        const QRect libre = visor->screen()->availableGeometry();
        QVERIFY(libre.contains(visor->frameGeometry()));
    }

    void el_pdf_lleva_los_valores_de_las_formulas()
    {
        QString error;
        const QString html = constancia().html(&error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QString ruta = entorno->carpeta() + QStringLiteral("/constancia.pdf");
        // What an export killed midway left there goes with the next one.
        const QString resto = entorno->carpeta() + QStringLiteral("/.corvalin~%1~constancia.pdf.Ab12Cd").arg(proceso_muerto());
        QFile(resto).open(QIODevice::WriteOnly);
        QVERIFY(QFile::exists(resto));
        QVERIFY(exporta_pdf(html, ruta));
        QVERIFY(!QFile::exists(resto));
        const QString texto = texto_pdf(ruta);
        for (const char* esperado : {"Constancia No. 4711", "1234567K Ferretería O'Higgins", "Base: 1500.25", "5 de marzo de 2010"})
            QVERIFY2(texto.contains(QString::fromUtf8(esperado)), qPrintable(texto));
        // A folder that does not exist: nothing written, and it says so.
        QVERIFY(!exporta_pdf(html, entorno->carpeta() + QStringLiteral("/no/hay/x.pdf")));
    }

    void la_vista_previa_se_titula_y_exporta()
    {
        QWidget* visor = nullptr;
        abre_visor(visor);
        QVERIFY(visor);
        QCOMPARE(visor->windowTitle(), QStringLiteral("Constancia de Retención de ISR e IPF"));
        guarda_captura(visor, QStringLiteral("VisorReporte"));
        QCOMPARE(visor->isModal(), false);
        auto accion = [&](const char* nombre) { return control_de<QAction>(visor, nombre); };
        QVERIFY(!accion("Imprimir")->isVisible());
        QVERIFY(accion("Exportar")->isVisible());
        QVERIFY(accion("Pagina")->isVisible());

        const QString ruta = entorno->carpeta() + QStringLiteral("/exportada.pdf");
        entorno->dialogos.responde_destino(ruta);
        accion("Exportar")->trigger();
        QVERIFY(texto_pdf(ruta).contains(QStringLiteral("Constancia No. 4711")));
        QCOMPARE(entorno->dialogos.pedidos, QStringList{QStringLiteral("Exportar a PDF")});

        // Cancelling the save-as writes nothing and says nothing.
        entorno->dialogos.responde_destino(QString());
        accion("Exportar")->trigger();
        QVERIFY(entorno->mensajes.cajas().isEmpty());
    }

    // A folder the user cannot write: the box names the file and why, and nothing is left there,
    // neither the PDF nor a piece of it.
    void una_exportacion_a_una_carpeta_sin_permiso_lo_dice_data()
    {
        QTest::addColumn<bool>("habia");  // an earlier PDF of that name was there
        QTest::newRow("pdf nuevo") << false;
        QTest::newRow("sobre un pdf anterior") << true;
    }
    void una_exportacion_a_una_carpeta_sin_permiso_lo_dice()
    {
        QFETCH(bool, habia);
        QWidget* visor = nullptr;
        abre_visor(visor);
        QVERIFY(visor);
        const QString carpeta = entorno->carpeta() + QStringLiteral("/ajena");
        QVERIFY(QDir().mkpath(carpeta));
        const QString ruta = carpeta + QStringLiteral("/exportada.pdf");
        if (habia) {
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("%PDF anterior");
        }
        {
            SoloLectura solo_lectura(carpeta);
            if (!solo_lectura.vigente())
                QSKIP("este sistema de archivos no deja la carpeta de solo lectura");
            entorno->dialogos.responde_destino(ruta);
            visor->findChild<QAction*>(QStringLiteral("Exportar"))->trigger();
        }
        QCOMPARE(entorno->mensajes.textos(), QStringList{QStringLiteral("No se pudo escribir el archivo ") + ruta +
                                                         QStringLiteral("\nMotivo: no hay permiso para escribir en esa carpeta o archivo.")});
        QCOMPARE(entorno->mensajes.cajas().first().titulo, QStringLiteral("Corvalin"));
        QCOMPARE(entorno->mensajes.cajas().first().icono, Icono::Exclamacion);
        const QStringList esperado = habia ? QStringList{QStringLiteral("exportada.pdf")} : QStringList();
        QCOMPARE(QDir(carpeta).entryList(QDir::Files | QDir::Hidden), esperado);
        if (habia) {
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("%PDF anterior"));
        }
    }

    // A disk that fills up at the first write, in the middle or at the last byte of the PDF: the
    // box names the file and why, and the earlier PDF of that name stays as it was.
    void una_exportacion_que_no_cabe_deja_el_pdf_anterior_data()
    {
        QTest::addColumn<int>("punto");  // 0 first write, 1 middle, 2 last byte
        QTest::newRow("primera escritura") << 0;
        QTest::newRow("medio") << 1;
        QTest::newRow("ultimo byte") << 2;
    }
    void una_exportacion_que_no_cabe_deja_el_pdf_anterior()
    {
        QFETCH(int, punto);
        QWidget* visor = nullptr;
        abre_visor(visor);
        QVERIFY(visor);
        QAction* exportar = control_de<QAction>(visor, "Exportar");
        const QString ruta = entorno->carpeta() + QStringLiteral("/exportada.pdf");
        entorno->dialogos.responde_destino(ruta);
        exportar->trigger();
        QFile hecho(ruta);
        QVERIFY(hecho.open(QIODevice::ReadOnly));
        const QByteArray anterior = hecho.readAll();
        hecho.close();
        QVERIFY(anterior.size() > 1000);
        QVERIFY(entorno->mensajes.cajas().isEmpty());
        {
            // The same pages again: the same size.
            LimiteTamano limite(punto == 0 ? 0 : punto == 1 ? anterior.size() / 2 : anterior.size() - 1);
            entorno->dialogos.responde_destino(ruta);
            exportar->trigger();
        }
        QCOMPARE(entorno->mensajes.textos(), QStringList{QStringLiteral("No se pudo escribir el archivo ") + ruta +
                                                         QStringLiteral("\nMotivo: el archivo sobrepasa el tamaño permitido.")});
        QCOMPARE(entorno->mensajes.cajas().first().titulo, QStringLiteral("Corvalin"));
        QCOMPARE(entorno->mensajes.cajas().first().icono, Icono::Exclamacion);
        QVERIFY(hecho.open(QIODevice::ReadOnly));
        QCOMPARE(hecho.readAll(), anterior);
        QCOMPARE(QDir(entorno->carpeta()).entryList({QStringLiteral(".exportada*")}, QDir::Files | QDir::Hidden), QStringList());
    }
};

QTEST_MAIN(PruebaVisorReporte)
#include "test_visor_reporte.moc"
