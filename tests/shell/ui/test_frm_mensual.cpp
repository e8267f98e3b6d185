/*
 * Exercises the monthly-period form FrmMensual in a fake window environment. Each test gets a
 * fresh EntornoVentanas with three agents and stored NIT, ANIO and MES values, then opens the
 * form. It drives the form by keyboard, mouse and wheel and checks the lists, the status-bar
 * hints, the recorded message boxes and the stored configuration. prepara can run again inside a
 * test to rebuild everything for another "today". textos() reads the recorded messages, and
 * mensajes.olvida() clears them between steps so later comparisons see only new boxes.
 */
#include "shell/ui/FrmMensual.h"
#include "tests/support/ui/EntornoVentanas.h"
#include "tests/support/ui/RuedaDelSistema.h"
#include "tests/support/ui/VentanaPrueba.h"
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <memory>

namespace {
// Expected when a key is typed into the month or year list; the text holds an embedded newline, so
// comparisons must match it exactly.
const QString kNoAlterar = QStringLiteral("No puede alterar los valores \ndebe seleccionar los predeterminados");
// Expected when a year later than the current one leaves the year list, or is saved.
const QString kAnioFuturo = QStringLiteral("El año a predeterminar no puede ser \nmayor al año fiscal en curso");
}

// Every slot runs between init and cleanup, so each test starts from a 2010-06-15 environment and
// a newly shown form.
class PruebaFrmMensual : public QObject {
    Q_OBJECT

    std::unique_ptr<EntornoVentanas> entorno;
    // Main window whose title the save tests check: it stays "Corvalin" on a failed save and gains
    // the period and NIT on a successful one.
    std::unique_ptr<QWidget> principal;
    // A QPointer, so salirCierra can see the form destroy itself, and delete on the held pointer
    // does nothing once it is null.
    QPointer<FrmMensual> ventana;

    QComboBox* lista(const QString& nombre) const { return control_de<QComboBox>(ventana, nombre); }
    QComboBox* nits() const { return lista(QStringLiteral("CmbNit")); }
    QComboBox* meses() const { return lista(QStringLiteral("CmbMes")); }
    QComboBox* anios() const { return lista(QStringLiteral("CmbAno")); }
    QPushButton* boton(const char* nombre) const { return control_de<QPushButton>(ventana, nombre); }
    // Panel 3 of the status bar is the one that carries the per-control hints.
    QLabel* panel_pistas() const { return panel_estado(ventana, QStringLiteral("StatusBar"), 3); }
    QString configuracion(const QString& nombre) const { return entorno->ajustes.lee(QStringLiteral("Configuracion"), nombre); }
    QStringList textos() const { return entorno->mensajes.textos(); }
    // findText gives -1 for text no item has, such as the empty string, and setCurrentIndex(-1)
    // clears the selection; grabarIncompleto leaves lists empty this way.
    static void elige(QComboBox* l, const QString& texto) { l->setCurrentIndex(l->findText(texto)); }

    void prepara(QDate hoy)
    {
        // The form goes first, before the environment it was built against is torn down. The new
        // environment is then installed before the next form is constructed, so that form loads
        // from it.
        delete ventana.data();
        entorno.reset();  // the old one uninstalls itself as the context
        entorno = std::make_unique<EntornoVentanas>(hoy);
        // Added in this order; the NIT list is expected to keep it, which is not sorted order.
        for (const char* nit : {"6K", "35", "124"})
            entorno->agrega_agente(QString::fromUtf8(nit));
        // Stored defaults NIT 35, year 2009 and month 4. cargaLasListasSinElegirNada shows the
        // form does not preselect them, and grabarIncompleto shows a failed save leaves ANIO at
        // 2009.
        entorno->ajustes.escribe(QStringLiteral("Configuracion"), QStringLiteral("NIT"), QStringLiteral("35"));
        entorno->ajustes.escribe(QStringLiteral("Configuracion"), QStringLiteral("ANIO"), QStringLiteral("2009"));
        entorno->ajustes.escribe(QStringLiteral("Configuracion"), QStringLiteral("MES"), QStringLiteral("4"));
        ventana = new FrmMensual;
        QVERIFY(muestra_activa(ventana));
    }

private slots:
    void init()
    {
        principal = principal_de_prueba();
        // With today in 2010, the year list runs from 2006 to 2011, one year past the current one.
        prepara(QDate(2010, 6, 15));
    }
    void cleanup()
    {
        delete ventana.data();
        principal.reset();
        entorno.reset();
    }

    void cargaLasListasSinElegirNada()
    {
        QCOMPARE(ventana->objectName(), QStringLiteral("FrmMensual"));
        QCOMPARE(ventana->windowTitle(), QStringLiteral("Predeterminar periodo mensual"));
        QVERIFY(ventana->parent() == nullptr);
        auto* marco = control_de<QGroupBox>(ventana, "Frame1");
        QCOMPARE(marco->title(), QStringLiteral("Seleccione NIT y periodo a trabajar"));
        QVERIFY(control_de<QGroupBox>(ventana, "Frame2"));
        QCOMPARE(etiquetas(marco), (QStringList{" Seleccione NIT:", " Seleccione periodo:", "Mes:", "Año:"}));
        QCOMPARE(boton("Command1")->toolTip(), QStringLiteral("Grabar..."));
        QCOMPARE(boton("Command2")->toolTip(), QStringLiteral("Salir..."));

        QCOMPARE(elementos(nits()), (QStringList{"6K", "35", "124"}));
        QCOMPARE(elementos(meses()), (QStringList{"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto",
                                              "Septiembre", "Octubre", "Noviembre", "Diciembre"}));
        // Year items carry a leading space; that space reaches the window title after a save but
        // not the stored ANIO.
        QCOMPARE(elementos(anios()), (QStringList{" 2006", " 2007", " 2008", " 2009", " 2010", " 2011"}));
        for (const QComboBox* l : {nits(), meses(), anios()})
            QCOMPARE(l->currentText(), QString());
        // Opening with a working database raises no message box.
        QVERIFY(textos().isEmpty());
        guarda_captura(ventana, QStringLiteral("FrmMensual"));
    }

    // Years run with the clock: the current year is always offered, and usable.
    void losAniosSiguenAlReloj()
    {
        // Moving the clock to 2025 stretches the list to 2026 while it still starts at 2006.
        prepara(QDate(2025, 3, 1));
        QCOMPARE(anios()->itemText(0), QStringLiteral(" 2006"));
        QCOMPARE(anios()->itemText(anios()->count() - 1), QStringLiteral(" 2026"));
        elige(anios(), QStringLiteral(" 2025"));
        elige(meses(), QStringLiteral("Marzo"));
        elige(nits(), QStringLiteral("124"));
        anios()->setFocus();
        // The single box is the save confirmation, and ANIO is stored as 2025, so the current year
        // is accepted.
        QTest::mouseClick(boton("Command1"), Qt::LeftButton);
        QCOMPARE(textos().size(), 1);
        QCOMPARE(configuracion(QStringLiteral("ANIO")), QStringLiteral("2025"));
        // Clears the confirmation so the next comparison sees only the rejection of 2026.
        entorno->mensajes.olvida();
        elige(anios(), QStringLiteral(" 2026"));
        anios()->setFocus();
        QTest::keyClick(anios(), Qt::Key_Tab);
        // Polls until the rejection triggered by the Tab shows up, instead of checking at once.
        QTRY_COMPARE(textos(), QStringList{kAnioFuturo});
    }

    void enterPistasYTabulador()
    {
        // Focus starts on the NIT list, whose hint is already shown.
        QCOMPARE(QApplication::focusWidget(), nits());
        QCOMPARE(panel_pistas()->text(), QStringLiteral("Seleccione NIT del Agente..."));
        // Return and Enter both move focus on, like Tab, through NIT, month, year and the save
        // button.
        QTest::keyClick(nits(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), meses());
        QCOMPARE(panel_pistas()->text(), QStringLiteral("Seleccione mes..."));
        QTest::keyClick(meses(), Qt::Key_Enter);
        QCOMPARE(QApplication::focusWidget(), anios());
        QCOMPARE(panel_pistas()->text(), QStringLiteral("Seleccione año..."));
        QTest::keyClick(anios(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), boton("Command1"));
        QCOMPARE(panel_pistas()->text(), QStringLiteral("Presione para predeterminar la información seleccionada..."));
        guarda_captura(ventana, QStringLiteral("FrmMensual-pista"));
        QTest::keyClick(boton("Command1"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), boton("Command2"));
        QCOMPARE(panel_pistas()->text(), QStringLiteral("Presione para salir..."));
        QTest::keyClick(boton("Command2"), Qt::Key_Tab);
        // Tab from the exit button wraps back to the NIT list.
        QCOMPARE(QApplication::focusWidget(), nits());
        auto* marco = control_de<QGroupBox>(ventana, "Frame1");
        // The frame's lower-left corner lies outside every control, so hovering there clears the
        // hint.
        QTest::mouseMove(marco, QPoint(4, marco->height() - 4));
        QTRY_COMPARE(panel_pistas()->text(), QString());
        atiende_eventos();
        QVERIFY(textos().isEmpty());  // an empty year passes
    }

    void teclearEnUnaLista_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("icono");
        QTest::addColumn<bool>("conserva_mes_y_anio");
        // Typing into the NIT list keeps month and year and uses an exclamation icon. Typing into
        // the month or year list clears all three lists and uses an information icon.
        QTest::newRow("NIT") << "CmbNit" << QStringLiteral("Debe seleccionar un valor de la lista...") << int(Icono::Exclamacion) << true;
        QTest::newRow("mes") << "CmbMes" << kNoAlterar << int(Icono::Informacion) << false;
        QTest::newRow("anio") << "CmbAno" << kNoAlterar << int(Icono::Informacion) << false;
    }
    void teclearEnUnaLista()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, mensaje);
        QFETCH(int, icono);
        QFETCH(bool, conserva_mes_y_anio);
        elige(nits(), QStringLiteral("35"));
        elige(meses(), QStringLiteral("Marzo"));
        elige(anios(), QStringLiteral(" 2010"));
        // Added after the form opened, so finding 99 in the list proves the refusal reloads the
        // NIT list.
        entorno->agrega_agente(QStringLiteral("99"));  // the refilled NIT list shows it
        QComboBox* l = lista(nombre);
        l->setFocus();
        // Any printable key counts as typing; M is just one of them.
        QTest::keyClick(l, Qt::Key_M);
        QCOMPARE(textos(), QStringList{mensaje});
        QCOMPARE(int(entorno->mensajes.cajas().first().icono), icono);
        QCOMPARE(entorno->mensajes.cajas().first().titulo, QStringLiteral("Corvalin"));
        // The NIT selection is cleared in every row.
        QCOMPARE(nits()->currentText(), QString());
        QCOMPARE(elementos(nits()), (QStringList{"6K", "35", "124", "99"}));
        QCOMPARE(meses()->currentText(), conserva_mes_y_anio ? QStringLiteral("Marzo") : QString());
        QCOMPARE(anios()->currentText(), conserva_mes_y_anio ? QStringLiteral(" 2010") : QString());
        // The reload leaves exactly 12 months and 6 years, with no duplicates.
        QCOMPARE(meses()->count(), 12);
        QCOMPARE(anios()->count(), 6);
    }

    void moverseEnLasListasNoEsTeclear()
    {
        // Arrow keys and Shift only move within the lists, so no refusal message may appear.
        for (QComboBox* l : {nits(), meses(), anios()}) {
            l->setFocus();
            for (Qt::Key k : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Left, Qt::Key_Right, Qt::Key_Shift})
                QTest::keyClick(l, k);
        }
        // Shift+Tab leaves the year list with nothing chosen, which must raise no rejection.
        QTest::keyClick(anios(), Qt::Key_Backtab, Qt::ShiftModifier);
        atiende_eventos();
        QVERIFY(textos().isEmpty());
        // The month arrows, starting from no selection, end on the first month.
        QCOMPARE(meses()->currentText(), QStringLiteral("Enero"));
    }

    // The window fits the screen: nothing of it scrolls. The wheel, delivered as the window
    // system delivers it, over a list the cursor is not in neither changes it nor takes the
    // cursor; over the list with the cursor it moves along the list.
    void laRuedaSoloMueveLaListaConElCursor()
    {
        // The form has no scroll area with this name, so the window fits the screen.
        QVERIFY(!ventana->findChild<QScrollArea*>(QStringLiteral("PartePorDesplazar")));
        elige(meses(), QStringLiteral("Abril"));
        elige(anios(), QStringLiteral(" 2009"));
        // The cursor sits in the NIT list, so wheel turns over the month and year lists come from
        // outside them.
        da_foco(nits());
        for (QComboBox* l : {meses(), anios()}) {
            const QString antes = l->currentText();
            for (int muescas : {1, -1}) {
                // Returns the widget that received the wheel event; it may be a child of the list
                // rather than the list itself.
                QWidget* receptor = gira_rueda_sobre(l, muescas);
                QVERIFY2(receptor && (receptor == l || l->isAncestorOf(receptor)), qPrintable(l->objectName()));
                QCOMPARE(l->currentText(), antes);
                QVERIFY(nits()->hasFocus());
            }
        }
        da_foco(meses());
        // One notch down moves the month from Abril to Mayo.
        gira_rueda_sobre(meses(), -1);
        QCOMPARE(meses()->currentText(), QStringLiteral("Mayo"));
        QVERIFY(meses()->hasFocus());
        atiende_eventos();
        QVERIFY(textos().isEmpty());
    }

    void anioAlSalir_data()
    {
        QTest::addColumn<QString>("anio");
        QTest::addColumn<bool>("rechaza");
        // The current year is accepted and focus moves to Command1. The next year is rejected,
        // focus stays on the year list, and in both cases the chosen text is kept.
        QTest::newRow("en curso") << " 2010" << false;
        QTest::newRow("siguiente") << " 2011" << true;
    }
    void anioAlSalir()
    {
        QFETCH(QString, anio);
        QFETCH(bool, rechaza);
        elige(anios(), anio);
        anios()->setFocus();
        QTest::keyClick(anios(), Qt::Key_Tab);
        if (rechaza) {
            QTRY_COMPARE(textos(), QStringList{kAnioFuturo});
            QCOMPARE(entorno->mensajes.cajas().first().icono, Icono::Exclamacion);
            QCOMPARE(QApplication::focusWidget(), anios());
        } else {
            atiende_eventos();
            QVERIFY(textos().isEmpty());
            QCOMPARE(QApplication::focusWidget(), boton("Command1"));
        }
        QCOMPARE(anios()->currentText(), anio);
    }

    void grabarIncompleto_data()
    {
        QTest::addColumn<QString>("anio");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("nit");
        QTest::addColumn<QString>("mensaje");
        // Checks run year first, then month, then NIT; each row fills one more list, so the
        // message names the first empty one.
        QTest::newRow("nada: solo el anio") << "" << "" << "" << QStringLiteral("Debe seleccionar un año válido");
        QTest::newRow("anio sin mes") << " 2010" << "" << "" << QStringLiteral("Debe seleccionar un mes válido");
        QTest::newRow("sin NIT") << " 2010" << "Marzo" << "" << QStringLiteral("Debe seleccionar un NIT válido");
    }
    void grabarIncompleto()
    {
        QFETCH(QString, anio);
        QFETCH(QString, mes);
        QFETCH(QString, nit);
        QFETCH(QString, mensaje);
        elige(anios(), anio);
        elige(meses(), mes);
        elige(nits(), nit);
        QTest::mouseClick(boton("Command1"), Qt::LeftButton);
        QCOMPARE(textos(), QStringList{mensaje});
        QCOMPARE(entorno->mensajes.cajas().first().icono, Icono::Exclamacion);
        // A failed save stores nothing: PERACT stays empty, ANIO keeps 2009, and the main title is
        // unchanged.
        QCOMPARE(configuracion(QStringLiteral("PERACT")), QString());
        QCOMPARE(configuracion(QStringLiteral("ANIO")), QStringLiteral("2009"));
        QCOMPARE(principal->windowTitle(), QStringLiteral("Corvalin"));
    }

    // The whole choice by keyboard: Enter from the year list to the button, Enter on it.
    void grabarConElTecladoGuardaYRetitula()
    {
        // Stored PER and an annual period for agent 6K are set up first; the assertions below show
        // PER is left as written and PERACT becomes 2.
        entorno->ajustes.escribe(QStringLiteral("Configuracion"), QStringLiteral("PER"), QStringLiteral("Del 01/01/2009 al 31/12/2009"));
        entorno->periodo_anual(2009, QStringLiteral("6K"));
        elige(nits(), QStringLiteral("124"));
        elige(meses(), QStringLiteral("Marzo"));
        elige(anios(), QStringLiteral(" 2010"));
        anios()->setFocus();
        // Return on the year list moves focus to Command1, and the second Return presses whatever
        // now has focus.
        QTest::keyClick(anios(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

        // The confirmation ends with a trailing space and contains an embedded newline.
        QCOMPARE(textos(), QStringList{QStringLiteral("Se ha establecido el mes de Marzo del año 2010 y NIT '124' \ncomo predeterminados para trabajar ")});
        QCOMPARE(entorno->mensajes.cajas().first().icono, Icono::Informacion);
        // Two spaces precede 2010 because the title uses the year item's text, leading space
        // included.
        QCOMPARE(principal->windowTitle(), QStringLiteral("Corvalin - Mes de Marzo - Año  2010 - NIT '124'"));
        // Stored values drop the leading space, and the month is stored as its number, 3 for
        // Marzo.
        QCOMPARE(configuracion(QStringLiteral("ANIO")), QStringLiteral("2010"));
        QCOMPARE(configuracion(QStringLiteral("MES")), QStringLiteral("3"));
        QCOMPARE(configuracion(QStringLiteral("NIT")), QStringLiteral("124"));
        QCOMPARE(configuracion(QStringLiteral("PERACT")), QStringLiteral("2"));
        QCOMPARE(configuracion(QStringLiteral("PER")), QStringLiteral("Del 01/01/2009 al 31/12/2009"));
        const EstadoTrabajo& e = entorno->contexto.estado;
        QCOMPARE(e.anio_actual, qint16(2010));
        QCOMPARE(e.mes_actual, qint16(3));
        QCOMPARE(e.nit_agente_actual, QStringLiteral("124"));
        // The shared state takes year, month and NIT, but periodo_actual stays empty.
        QCOMPARE(e.periodo_actual, QString());
        // Saving keeps the form open with its choice still shown.
        QVERIFY(ventana && ventana->isVisible());
        QCOMPARE(meses()->currentText(), QStringLiteral("Marzo"));
        guarda_captura(ventana, QStringLiteral("FrmMensual-grabado"));
    }

    void salirCierra()
    {
        QTest::mouseClick(boton("Command2"), Qt::LeftButton);
        // Polls until the form has destroyed itself after Command2.
        QTRY_VERIFY(ventana.isNull());
        QVERIFY(textos().isEmpty());
    }

    void sinBaseDeDatosAvisaYDejaMesesYAnios()
    {
        // Rebuilds the form against a database folder that does not exist, after forgetting the
        // messages from the first opening.
        delete ventana.data();
        entorno->mensajes.olvida();
        entorno->contexto.estado.carpeta_bd = entorno->carpeta() + QStringLiteral("/no_existe/");
        ventana = new FrmMensual;
        QVERIFY(muestra_activa(ventana));
        QCOMPARE(entorno->mensajes.cajas().size(), 1);
        // Exactly one box reports the failure, with no icon and the application title.
        QCOMPARE(entorno->mensajes.cajas().first().icono, Icono::Ninguno);
        QCOMPARE(entorno->mensajes.cajas().first().titulo, titulo_aplicacion());
        // The NIT list stays empty, while months and years are still filled because they do not
        // come from the database.
        QCOMPARE(nits()->count(), 0);
        QCOMPARE(meses()->count(), 12);
        QCOMPARE(anios()->count(), 6);
        // A refusal that reloads the lists reports the failure again and leaves the window usable.
        entorno->mensajes.olvida();
        meses()->setFocus();
        // The refusal reloads the lists, so its own message is followed by a second failure box.
        QTest::keyClick(meses(), Qt::Key_X);
        QCOMPARE(entorno->mensajes.cajas().size(), 2);
        QCOMPARE(entorno->mensajes.cajas()[0].texto, kNoAlterar);
        QCOMPARE(entorno->mensajes.cajas()[1].icono, Icono::Ninguno);
        QCOMPARE(meses()->count(), 12);
    }
};

QTEST_MAIN(PruebaFrmMensual)
#include "test_frm_mensual.moc"
