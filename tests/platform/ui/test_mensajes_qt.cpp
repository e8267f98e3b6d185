#include "platform/ui/MensajesQt.h"
#include "tests/support/ui/RespondeCajas.h"
#include <QDialog>
#include "tests/support/ui/VigiaAvisosQt.h"
#include <QtTest>
#include <optional>

Q_DECLARE_METATYPE(Botones)
Q_DECLARE_METATYPE(Respuesta)
Q_DECLARE_METATYPE(RespondeCajas::Gesto)

// The real message boxes, shown offscreen: what Escape and the window's close button answer.
class PruebaMensajesQt : public QObject {
    Q_OBJECT

    std::optional<VigiaAvisosQt> avisos;  // a warning from Qt fails the test

private slots:
    void initTestCase() { avisos.emplace(); }
    void cleanupTestCase() { avisos.reset(); }
    void escape_y_cierre_segun_los_botones_data()
    {
        QTest::addColumn<Botones>("botones");
        QTest::addColumn<RespondeCajas::Gesto>("gesto");
        QTest::addColumn<bool>("resiste");        // the box stays up until a button is pressed
        QTest::addColumn<Respuesta>("respuesta");  // what the caller gets in the end
        const auto escape = RespondeCajas::Gesto::Escape;
        const auto cierre = RespondeCajas::Gesto::Cierre;
        QTest::newRow("aviso, Escape") << Botones::Aceptar << escape << false << Respuesta::Aceptar;
        QTest::newRow("aviso, cierre") << Botones::Aceptar << cierre << false << Respuesta::Aceptar;
        QTest::newRow("aceptar o cancelar, Escape") << Botones::AceptarCancelar << escape << false << Respuesta::Cancelar;
        QTest::newRow("aceptar o cancelar, cierre") << Botones::AceptarCancelar << cierre << false << Respuesta::Cancelar;
        QTest::newRow("si o no, Escape") << Botones::SiNo << escape << true << Respuesta::Si;
        QTest::newRow("si o no, cierre") << Botones::SiNo << cierre << true << Respuesta::Si;
        QTest::newRow("si, no o cancelar, Escape") << Botones::SiNoCancelar << escape << false << Respuesta::Cancelar;
        QTest::newRow("si, no o cancelar, cierre") << Botones::SiNoCancelar << cierre << false << Respuesta::Cancelar;
    }
    void escape_y_cierre_segun_los_botones()
    {
        QFETCH(Botones, botones);
        QFETCH(RespondeCajas::Gesto, gesto);
        QFETCH(bool, resiste);
        QFETCH(Respuesta, respuesta);
        // A box the gesture leaves up is then answered with its first button.
        const bool con_si = botones == Botones::SiNo || botones == Botones::SiNoCancelar;
        RespondeCajas usuario(con_si ? QMessageBox::Yes : QMessageBox::Ok, {gesto});
        MensajesQt mensajes;
        QCOMPARE(mensajes.muestra(QStringLiteral("¿Seguro?"), QStringLiteral("Corvalin"), Icono::Pregunta, botones), respuesta);
        QCOMPARE(usuario.textos, QStringList{QStringLiteral("¿Seguro?")});
        QCOMPARE(usuario.resistieron, resiste ? QStringList{QStringLiteral("¿Seguro?")} : QStringList{});
    }

    // The question that resisted Escape and the close button still takes each of its answers.
    void si_o_no_tras_escape_y_cierre_responde_lo_pulsado_data()
    {
        QTest::addColumn<int>("boton");
        QTest::addColumn<Respuesta>("respuesta");
        QTest::newRow("si") << int(QMessageBox::Yes) << Respuesta::Si;
        QTest::newRow("no") << int(QMessageBox::No) << Respuesta::No;
    }
    void si_o_no_tras_escape_y_cierre_responde_lo_pulsado()
    {
        QFETCH(int, boton);
        QFETCH(Respuesta, respuesta);
        RespondeCajas usuario(QMessageBox::StandardButton(boton), {RespondeCajas::Gesto::Escape, RespondeCajas::Gesto::Cierre});
        MensajesQt mensajes;
        QCOMPARE(mensajes.muestra(QStringLiteral("¿Grabar?"), QStringLiteral("Corvalin"), Icono::Pregunta, Botones::SiNo), respuesta);
        QCOMPARE(usuario.resistieron, QStringList{QStringLiteral("¿Grabar?")});
    }

    // A box opens over the window the user works in, also in the moment after a dialog over it
    // closed, before the window system has given that window the activation back: a box over no
    // window may open behind the others. A dialog, gone by then, never becomes the box's owner.
    void la_caja_se_abre_sobre_la_ventana_de_trabajo_data()
    {
        QTest::addColumn<bool>("activa");  // the window is active again when the box comes
        QTest::newRow("ventana activa") << true;
        QTest::newRow("ninguna activa tras un dialogo") << false;
    }
    void la_caja_se_abre_sobre_la_ventana_de_trabajo()
    {
        QFETCH(bool, activa);
        MensajesQt mensajes;
        QWidget trabajo;
        trabajo.setObjectName(QStringLiteral("Trabajo"));
        trabajo.show();
        trabajo.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&trabajo));
        {
            QDialog dialogo(&trabajo);
            dialogo.setObjectName(QStringLiteral("Dialogo"));
            dialogo.show();
            dialogo.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&dialogo));
        }
        if (activa) {
            trabajo.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&trabajo));
        } else {
            QApplication::setActiveWindow(nullptr);
            QVERIFY(!QApplication::activeWindow());
        }
        RespondeCajas usuario;
        QCOMPARE(mensajes.muestra(QStringLiteral("No se pudo escribir el archivo"), QStringLiteral("Corvalin"), Icono::Exclamacion,
                                  Botones::Aceptar),
                 Respuesta::Aceptar);
        QCOMPARE(usuario.duenos, QStringList{QStringLiteral("Trabajo")});
    }
};

QTEST_MAIN(PruebaMensajesQt)
#include "test_mensajes_qt.moc"
