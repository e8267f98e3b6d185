/*
 * Tests the window that sets the working NIT and annual period, against a scripted environment
 * with a fixed date, three agents and an earlier stored NIT and period. A test main window stands
 * in for the program's own; a successful save rewrites its title. The window is opened afresh in
 * init only after the environment is filled, since its lists load from it on opening. The tests
 * cover its layout and lists, focus order and status hints, typing a NIT, the year check on
 * leaving the period list, refused and accepted saves, and database errors.
 */
#include "bd/CreaBaseDatos.h"
#include "shell/ui/FrmAnual.h"
#include "tests/support/ui/EntornoVentanas.h"
#include "tests/support/ui/VentanaPrueba.h"
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

class PruebaFrmAnual : public QObject {
    Q_OBJECT

    std::unique_ptr<EntornoVentanas> entorno;
    std::unique_ptr<QWidget> principal;
    // QPointer turns null when Salir makes the window delete itself, which salirCierraSinGuardar
    // waits for.
    QPointer<FrmAnual> ventana;

    // Finds a child of the window by type and object name; the two helpers below name the NIT and
    // period combos.
    QComboBox* lista(const char* nombre) const { return control_de<QComboBox>(ventana, nombre); }
    QComboBox* nits() const { return lista("CmbNIT"); }
    QComboBox* periodos() const { return lista("ListPerAnual"); }
    QPushButton* boton(const char* nombre) const { return control_de<QPushButton>(ventana, nombre); }
    // The status bar panel where the tests read each control's hint.
    QLabel* panel_pistas() const { return panel_estado(ventana, QStringLiteral("StatusBar"), 3); }
    QString configuracion(const QString& nombre) const { return entorno->ajustes.lee(QStringLiteral("Configuracion"), nombre); }
    QStringList textos() const { return entorno->mensajes.textos(); }
    // Picks a period by its shown text; a year not listed gives findText -1, which clears the
    // choice.
    void elige_periodo(int anio) { periodos()->setCurrentIndex(periodos()->findText(texto_periodo_anual(anio))); }

    void abre()
    {
        // Made with no parent, so it is a top-level window of its own.
        ventana = new FrmAnual;
        QVERIFY(muestra_activa(ventana));
    }

private slots:
    void init()
    {
        entorno = std::make_unique<EntornoVentanas>();  // today is 15/06/2010
        // Added out of order; the NIT list shows them sorted as text, 124, 35, 6K.
        for (const char* nit : {"6K", "35", "124"})
            entorno->agrega_agente(QString::fromUtf8(nit));
        // A choice stored earlier is not shown beforehand.
        entorno->ajustes.escribe(QStringLiteral("Configuracion"), QStringLiteral("NIT"), QStringLiteral("35"));
        entorno->ajustes.escribe(QStringLiteral("Configuracion"), QStringLiteral("PER"), texto_periodo_anual(2009));
        principal = principal_de_prueba();
        abre();
    }
    void cleanup()
    {
        // Deleting through data() does nothing when Salir has already deleted the window.
        delete ventana.data();
        principal.reset();
        entorno.reset();
    }

    void cargaLasListasSinElegirNada()
    {
        QCOMPARE(ventana->objectName(), QStringLiteral("FrmAnual"));
        QCOMPARE(ventana->windowTitle(), QStringLiteral("Predeterminar periodo anual"));
        QVERIFY(ventana->parent() == nullptr);
        QVERIFY(!(ventana->windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint)));
        QCOMPARE(control_de<QGroupBox>(ventana, "Frame1")->title(), QStringLiteral("Seleccione NIT y Periodo a trabajar"));
        QVERIFY(control_de<QGroupBox>(ventana, "Frame2"));
        QCOMPARE(etiquetas(control_de<QGroupBox>(ventana, "Frame1")),
                 (QStringList{" Seleccione NIT:", " Seleccione Periodo:"}));
        QCOMPARE(boton("Grabar")->toolTip(), QStringLiteral("Grabar..."));
        QCOMPARE(boton("Command2")->toolTip(), QStringLiteral("Salir..."));

        QCOMPARE(elementos(nits()), (QStringList{"124", "35", "6K"}));
        // Thirty years, 2006 through 2035, at items 0 to 29.
        QCOMPARE(periodos()->count(), 30);
        QCOMPARE(periodos()->itemText(0), texto_periodo_anual(2006));
        QCOMPARE(periodos()->itemText(29), texto_periodo_anual(2035));
        // Nothing is chosen on opening, despite the stored NIT 35 and period 2009.
        QCOMPARE(nits()->currentText(), QString());
        QCOMPARE(periodos()->currentText(), QString());
        QVERIFY(textos().isEmpty());
        guarda_captura(ventana, QStringLiteral("FrmAnual"));
    }

    void tabuladorEnterYPistas()
    {
        // The NIT list opens with the focus, and its hint shows in the panel.
        QCOMPARE(QApplication::focusWidget(), nits());
        QCOMPARE(panel_pistas()->text(), QStringLiteral("Seleccione NIT..."));
        // Return moves on from the NIT list just as Tab does.
        QTest::keyClick(nits(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), periodos());
        QCOMPARE(panel_pistas()->text(), QStringLiteral("Seleccione Periodo..."));
        QTest::keyClick(periodos(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), boton("Grabar"));
        QCOMPARE(panel_pistas()->text(), QStringLiteral("Presione para predeterminar NIT y Periodo..."));
        QTest::keyClick(boton("Grabar"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), boton("Command2"));
        QCOMPARE(panel_pistas()->text(), QStringLiteral("Presione para salir..."));
        guarda_captura(ventana, QStringLiteral("FrmAnual-pista"));
        QTest::keyClick(boton("Command2"), Qt::Key_Tab);
        // The tab order wraps from Command2 back to the NIT list.
        QCOMPARE(QApplication::focusWidget(), nits());

        auto* marco = control_de<QGroupBox>(ventana, "Frame1");
        // Hovering the frame's lower-left corner, clear of its controls, empties the hint; the
        // wait covers the hover event arriving late.
        QTest::mouseMove(marco, QPoint(4, marco->height() - 4));
        QTRY_COMPARE(panel_pistas()->text(), QString());
        atiende_eventos();
        QVERIFY(textos().isEmpty());  // leaving the period list empty passes
    }

    void unNitTecleadoAMano()
    {
        nits()->setFocus();
        QTest::keyClicks(nits(), QStringLiteral("12"));
        QTest::keyClick(nits(), Qt::Key_9);      // no listed NIT goes on so
        QTest::keyClick(nits(), Qt::Key_Apostrophe);
        QTest::keyClick(nits(), Qt::Key_4);
        // The 9 and the apostrophe never enter, so the typed 12 only becomes 124 with the 4.
        QCOMPARE(nits()->currentText(), QStringLiteral("124"));
        QCOMPARE(textos(), QStringList(5, QStringLiteral("No es un NIT válido")));
        QCOMPARE(entorno->mensajes.cajas().first().icono, Icono::Critico);
        QCOMPARE(entorno->mensajes.cajas().first().titulo, QStringLiteral("Corvalin"));
        // Arrow keys raise no further warning: the count stays at five.
        for (Qt::Key k : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Down, Qt::Key_Up})
            QTest::keyClick(nits(), k);
        QCOMPARE(textos().size(), 5);

        // With the warnings forgotten, a valid NIT and period are saved by a click.
        entorno->mensajes.olvida();
        nits()->setEditText(QStringLiteral("124"));
        elige_periodo(2010);
        QTest::mouseClick(boton("Grabar"), Qt::LeftButton);
        // The NIT lands both in the stored settings and in the working state.
        QCOMPARE(configuracion(QStringLiteral("NIT")), QStringLiteral("124"));
        QCOMPARE(entorno->contexto.estado.nit_agente_actual, QStringLiteral("124"));
    }

    void anioDelPeriodoAlSalir_data()
    {
        // The year is checked against the current fiscal year, 2010 under the scripted date:
        // earlier years and no choice pass, and 2011 is refused.
        QTest::addColumn<int>("anio");
        QTest::addColumn<bool>("rechaza");
        QTest::newRow("anio en curso") << 2010 << false;
        QTest::newRow("anio pasado") << 2006 << false;
        QTest::newRow("anio siguiente") << 2011 << true;
        QTest::newRow("nada elegido") << 0 << false;
    }
    void anioDelPeriodoAlSalir()
    {
        QFETCH(int, anio);
        QFETCH(bool, rechaza);
        periodos()->setFocus();
        if (anio)
            elige_periodo(anio);
        // Leaving the list by Tab runs the year check.
        QTest::keyClick(periodos(), Qt::Key_Tab);
        // On refusal the warning may come through the event loop, hence the wait; the focus goes
        // back to the list and the choice is kept.
        if (rechaza) {
            QTRY_COMPARE(textos(), QStringList{QStringLiteral("El periodo a predeterminar no puede ser \nmayor al año fiscal en curso")});
            QCOMPARE(entorno->mensajes.cajas().first().icono, Icono::Exclamacion);
            QCOMPARE(QApplication::focusWidget(), periodos());
            QCOMPARE(periodos()->currentText(), texto_periodo_anual(anio));  // nothing cleared
        } else {
            // Runs pending events so a late message would show before checking that none came.
            atiende_eventos();
            QVERIFY(textos().isEmpty());
            QCOMPARE(QApplication::focusWidget(), boton("Grabar"));
        }
    }

    // Clicking the button leaves the list: the check runs first and the click goes no further.
    void grabarDesdeUnPeriodoFuturoSoloAvisaDelAnio()
    {
        nits()->setCurrentIndex(0);
        elige_periodo(2011);
        periodos()->setFocus();
        // The click takes the focus from the list, so the year check fires and the save never
        // runs: no PERACT and no current period.
        QTest::mouseClick(boton("Grabar"), Qt::LeftButton);
        QCOMPARE(textos(), QStringList{QStringLiteral("El periodo a predeterminar no puede ser \nmayor al año fiscal en curso")});
        QCOMPARE(QApplication::focusWidget(), periodos());
        QCOMPARE(configuracion(QStringLiteral("PERACT")), QString());
        QCOMPARE(entorno->contexto.estado.periodo_actual, QString());
    }

    void grabarRechazado_data()
    {
        // When both are missing the period is checked first, so only its message shows; a partial
        // NIT such as 12 counts as invalid.
        QTest::addColumn<QString>("nit");
        QTest::addColumn<int>("anio");
        QTest::addColumn<QString>("mensaje");
        const QString sin_periodo = QStringLiteral("Debe seleccionar un período");
        const QString nit_invalido = QStringLiteral("El NIT que selecciono no es válido o no esta registrado");
        QTest::newRow("nada elegido: solo el periodo") << QString() << 0 << sin_periodo;
        QTest::newRow("NIT sin periodo") << QStringLiteral("124") << 0 << sin_periodo;
        QTest::newRow("periodo sin NIT") << QString() << 2010 << nit_invalido;
        QTest::newRow("NIT a medias") << QStringLiteral("12") << 2010 << nit_invalido;
    }
    void grabarRechazado()
    {
        QFETCH(QString, nit);
        QFETCH(int, anio);
        QFETCH(QString, mensaje);
        // setEditText puts the NIT in without keys, so no per-key check runs.
        nits()->setEditText(nit);
        if (anio)
            elige_periodo(anio);
        QTest::mouseClick(boton("Grabar"), Qt::LeftButton);
        QCOMPARE(textos(), QStringList{mensaje});
        QCOMPARE(configuracion(QStringLiteral("PERACT")), QString());
        // A refused save leaves the stored NIT at the earlier 35 and the main window's plain
        // title.
        QCOMPARE(configuracion(QStringLiteral("NIT")), QStringLiteral("35"));
        QCOMPARE(entorno->contexto.estado.nit_agente_actual, QString());
        QCOMPARE(principal->windowTitle(), QStringLiteral("Corvalin"));
    }

    void grabarGuardaYRetitulaLaVentanaPrincipal()
    {
        // A stored month and year plus a monthly period for 6K, which an annual save must leave in
        // the settings.
        entorno->ajustes.escribe(QStringLiteral("Configuracion"), QStringLiteral("ANIO"), QStringLiteral("2009"));
        entorno->ajustes.escribe(QStringLiteral("Configuracion"), QStringLiteral("MES"), QStringLiteral("4"));
        entorno->periodo_mensual(2009, 4, QStringLiteral("6K"));
        nits()->setCurrentIndex(nits()->findText(QStringLiteral("124")));
        elige_periodo(2010);
        QTest::mouseClick(boton("Grabar"), Qt::LeftButton);

        // The message gives the period as 01/01 to 31/12 of the chosen year, then the NIT.
        QCOMPARE(textos(), QStringList{QStringLiteral("Se ha establecido el período Del 01/01/2010 al 31/12/2010\ny el NIT 124 como predeterminados para trabajar ")});
        QCOMPARE(entorno->mensajes.cajas().first().icono, Icono::Informacion);
        QCOMPARE(principal->windowTitle(), QStringLiteral("Corvalin - Periodo Anual Del 01/01/2010 al 31/12/2010 - NIT 124"));
        // PERACT becomes 1 after an annual save, and PER takes the chosen period's text.
        QCOMPARE(configuracion(QStringLiteral("PERACT")), QStringLiteral("1"));
        QCOMPARE(configuracion(QStringLiteral("PER")), texto_periodo_anual(2010));
        QCOMPARE(configuracion(QStringLiteral("NIT")), QStringLiteral("124"));
        QCOMPARE(configuracion(QStringLiteral("ANIO")), QStringLiteral("2009"));
        QCOMPARE(configuracion(QStringLiteral("MES")), QStringLiteral("4"));
        const EstadoTrabajo& e = entorno->contexto.estado;
        QCOMPARE(e.nit_agente_actual, QStringLiteral("124"));
        QCOMPARE(e.periodo_actual, texto_periodo_anual(2010));
        // The working state's year and month drop to 0 even though the settings keep 2009 and 4.
        QCOMPARE(e.anio_actual, qint16(0));
        QCOMPARE(e.mes_actual, qint16(0));
        // The window stays, showing the choice.
        QVERIFY(ventana && ventana->isVisible());
        QCOMPARE(nits()->currentText(), QStringLiteral("124"));
        QCOMPARE(periodos()->currentText(), texto_periodo_anual(2010));
        guarda_captura(ventana, QStringLiteral("FrmAnual-grabado"));
    }

    void salirCierraSinGuardar()
    {
        nits()->setCurrentIndex(0);
        elige_periodo(2010);
        QTest::mouseClick(boton("Command2"), Qt::LeftButton);
        // Salir deletes the window; the wait lasts until the QPointer goes null.
        QTRY_VERIFY(ventana.isNull());
        QVERIFY(textos().isEmpty());
        QCOMPARE(configuracion(QStringLiteral("PERACT")), QString());
    }

    void unErrorDeLaBaseAlGrabarSeMuestraYNoGuardaNada()
    {
        nits()->setCurrentIndex(0);
        elige_periodo(2010);
        // Points the database folder at a path that does not exist, so the save fails, showing one
        // box that names the database file, without an icon.
        entorno->contexto.estado.carpeta_bd = entorno->carpeta() + QStringLiteral("/no_existe/");
        QTest::mouseClick(boton("Grabar"), Qt::LeftButton);
        QCOMPARE(entorno->mensajes.cajas().size(), 1);
        QVERIFY(entorno->mensajes.cajas().first().texto.contains(QStringLiteral("Corvalin.mdb")));
        QCOMPARE(entorno->mensajes.cajas().first().icono, Icono::Ninguno);
        QCOMPARE(configuracion(QStringLiteral("PERACT")), QString());
        QCOMPARE(entorno->contexto.estado.periodo_actual, QString());
        // The failed save leaves the window open.
        QVERIFY(ventana && ventana->isVisible());
    }

    void sinBaseDeDatosAbreVaciaYAvisa()
    {
        delete ventana.data();
        entorno->mensajes.olvida();
        entorno->contexto.estado.carpeta_bd = entorno->carpeta() + QStringLiteral("/no_existe/");
        // Reopened over the missing folder, the window reports the database once, under the
        // program's title, and loads empty lists.
        abre();
        QCOMPARE(entorno->mensajes.cajas().size(), 1);
        const MensajesGuion::Caja caja = entorno->mensajes.cajas().first();
        QVERIFY(caja.texto.contains(QStringLiteral("Corvalin.mdb")));
        QCOMPARE(caja.icono, Icono::Ninguno);
        QCOMPARE(caja.titulo, titulo_aplicacion());
        // Both lists load empty, so a save can only ask for a period.
        QCOMPARE(nits()->count(), 0);
        QCOMPARE(periodos()->count(), 0);
        // Still usable: the save says what is missing.
        entorno->mensajes.olvida();
        QTest::mouseClick(boton("Grabar"), Qt::LeftButton);
        QCOMPARE(textos(), QStringList{QStringLiteral("Debe seleccionar un período")});
    }
};

QTEST_MAIN(PruebaFrmAnual)
#include "test_frm_anual.moc"
