/*
 * Drives the declaration print window through the main menu and checks its lists, focus moves,
 * status-bar hints, checks on leaving a field, the order in which printing asks for missing data,
 * and the report entries it produces. Every slot gets a fresh MundoVentana in init: agents 124 and
 * 27, employees 6K (with a full address) and 35 of agent 124, 19 of agent 27, the f1109 template
 * and a 2010 annual period for 124; cleanup drops it. Tests open the window with abre, type or
 * pick values through the helpers, press buttons, and read back the message boxes and the recorded
 * report runs.
 */
#include "app/MDICorvalin.h"
#include "platform/ui/DocumentoReporte.h"
#include "tests/printing/Plantillas.h"
#include "tests/printing/ui/PaginaReporte.h"
#include "tests/support/Filas.h"
#include "tests/support/ui/MundoVentana.h"
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QtTest>
#include <memory>

namespace {
const QString kPeriodo2010 = QStringLiteral("Del 01/01/2010 al 31/12/2010");
const QString kPeriodo2009 = QStringLiteral("Del 01/01/2009 al 31/12/2009");
// Message shown when a period or type typed into its box matches no item of the list.
const QString kDeLaLista = QStringLiteral("Debe seleccionar un valor de la lista");
}

// The declaration print window driven through the main menu, on a 2010 period of agent 124.
class PruebaFrmImprimeDeclaracion : public QObject {
    Q_OBJECT

    std::unique_ptr<MundoVentana> m;

    QComboBox* nit() const { return m->lista("txt_nit"); }
    QComboBox* periodo() const { return m->lista("Cmb_periodo"); }
    QComboBox* tipo() const { return m->lista("cmb_tipodecl"); }
    QStringList textos() const { return m->e.mensajes.textos(); }
    // Hints are read from panel 3 of the window's status bar.
    QLabel* panel_pistas() const { return panel_estado(m->w, QStringLiteral("StatusBar"), 3); }

    // Focuses the list first, as a user picking from it would, then selects the item with exactly
    // that text; a text not in the list gives index -1 and leaves no selection.
    void elige(QComboBox* l, const QString& texto)
    {
        da_foco(l);
        l->setCurrentIndex(l->findText(texto));
    }
    // Writes a computed projected declaration for agent 124 into year file yy, with net and total
    // income equal.
    void proyectada(const QString& yy, const QString& sujeto, double renta)
    {
        m->e.inserta(yy, filas::proyectada_calculada(sujeto, QStringLiteral("124")).con({{"renta_neta", renta}, {"total_renta_neta", renta}}));
    }
    void abre()
    {
        QVERIFY(m->abre(QStringLiteral("declaracionpatrono")));
    }
    // Entries of the most recent report run; callers must have at least one run recorded.
    QMap<int, QString> ultima() const { return m->e.reportes.corridas.last().trabajo.formulas(); }

private slots:
    void init()
    {
        m = std::make_unique<MundoVentana>(QStringLiteral("FrmImprimeDeclaracion"));
        QVERIFY(copia_plantilla(m->e.carpeta(), QStringLiteral("f1109.rpt")));
        m->e.agrega_agente(QStringLiteral("124"), QStringLiteral("Patrono Uno"));
        m->e.agrega_agente(QStringLiteral("27"), QStringLiteral("Patrono Dos"));
        // Municipality 2 of department 1 is shown by name as Santa Catarina Pinula, Guatemala once
        // 6K is taken.
        m->e.inserta(filas::sujeto(QStringLiteral("6K"), QStringLiteral("124"), QStringLiteral("Ana Pérez"))
                             .con({{"calle_sujeto", QStringLiteral("5a. avenida")}, {"casa_sujeto", QStringLiteral("12-30")},
                                   {"apto_sujeto", QStringLiteral("B")}, {"zona_sujeto", 10}, {"colonia_sujeto", QStringLiteral("Centro")},
                                   {"municipio_sujeto", 2}, {"depto_sujeto", 1}, {"telefonos_sujeto", QStringLiteral("2222-3333")},
                                   {"fax_sujeto", QVariant()}, {"postal_sujeto", QVariant()}, {"email_sujeto", QStringLiteral("ana@correo.gt")},
                                   {"finicio_sujeto", QStringLiteral("2009-01-01")}}));
        m->e.agrega_sujeto(QStringLiteral("35"), QStringLiteral("124"), QStringLiteral("Bruno Díaz"), QStringLiteral("2009-01-01"));
        m->e.agrega_sujeto(QStringLiteral("19"), QStringLiteral("27"), QStringLiteral("De otro agente"), QStringLiteral("2009-01-01"));
        m->e.arranca();
        m->e.periodo_anual(2010, QStringLiteral("124"));
    }
    void cleanup() { m.reset(); }

    // On opening, the period list starts at 2006 and holds 2010 further on, the type list has its
    // three kinds, and the hidden Patrono1 box already holds the agent's name.
    void abreConSusListas()
    {
        abre();
        QCOMPARE(m->w->windowTitle(), QStringLiteral("Impresión de declaraciones ante el patrono"));
        auto* marco = m->c<QGroupBox>("Marco");
        QCOMPARE(marco->title(), QStringLiteral("Impresión de Declaraciones"));
        QCOMPARE(etiquetas(marco), (QStringList{" Seleccione NIT del sujeto de retención:", " Seleccione periodo de presentación:",
                                                 " Seleccione la declación a imprimir:"}));
        QCOMPARE(m->boton("cmd_Imprimir")->toolTip(), QStringLiteral("Imprimir..."));
        QCOMPARE(m->boton("cmd_Limpiar")->toolTip(), QStringLiteral("Limpiar..."));
        QCOMPARE(m->boton("cmd_Salir")->toolTip(), QStringLiteral("Salir..."));
        QCOMPARE(periodo()->itemText(0), QStringLiteral("Del 01/01/2006 al 31/12/2006"));
        QVERIFY(periodo()->findText(kPeriodo2010) > 0);
        QCOMPARE(elementos(tipo()), (QStringList{"Proyectada", "Actualizada", "Definitiva"}));
        QCOMPARE(m->caja("Patrono1")->text(), QStringLiteral("Patrono Uno"));
        QVERIFY(!m->caja("Patrono1")->isVisible());
        QVERIFY(!m->c<QGroupBox>("FraInfoGeneral")->isVisible());
        // The NIT box has the focus, so it holds the agent's employees.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(nit()));
        // Only agent 124's employees, in order; 19 of agent 27 is absent.
        QCOMPARE(elementos(nit()), (QStringList{"35", "6K"}));
        QCOMPARE(panel_pistas()->text(), QStringLiteral("Ingresar o seleccionar el NIT del contribuyente sin guiones o espacios en blanco..."));
        for (QComboBox* l : {nit(), periodo(), tipo()})
            QCOMPARE(l->currentText(), QString());
        QVERIFY(textos().isEmpty());
        guarda_captura(m->w, QStringLiteral("FrmImprimeDeclaracion"));
    }

    // A monthly period leaves only Salir usable: one exclamation message, the frame and the other
    // two buttons disabled, and the period and type lists never filled.
    void sinPeriodoAnualSoloSeSale()
    {
        m->e.periodo_mensual(2010, 3, QStringLiteral("124"));
        abre();
        QCOMPARE(textos(), QStringList{QStringLiteral("Para ingresar a esta opción debe seleccionar un periodo anual!")});
        QCOMPARE(m->e.mensajes.cajas()[0].icono, Icono::Exclamacion);
        QVERIFY(!m->c<QGroupBox>("Marco")->isEnabled());
        QVERIFY(!m->boton("cmd_Imprimir")->isEnabled());
        QVERIFY(!m->boton("cmd_Limpiar")->isEnabled());
        QVERIFY(m->boton("cmd_Salir")->isEnabled());
        QCOMPARE(periodo()->count(), 0);
        QCOMPARE(tipo()->count(), 0);
        const QPointer<QWidget> ventana = m->w;  // the window goes when it closes
        m->pulsa("cmd_Salir");
        QTRY_VERIFY(!ventana);
    }

    // Return and Enter both move the focus one step along NIT, period, type and Imprimir, each
    // step showing its hint; Tab then walks Limpiar and Salir with theirs.
    void enterYPistas()
    {
        abre();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(nit()));
        QTest::keyClick(nit(), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(periodo()));
        QCOMPARE(panel_pistas()->text(), QStringLiteral("Seleccione periodo..."));
        QTest::keyClick(periodo(), Qt::Key_Enter);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(tipo()));
        QCOMPARE(panel_pistas()->text(), QStringLiteral("Seleccione declaración..."));
        QTest::keyClick(tipo(), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(m->boton("cmd_Imprimir")));
        QCOMPARE(panel_pistas()->text(), QStringLiteral("Presione para imprimir la declaración..."));
        QTest::keyClick(m->boton("cmd_Imprimir"), Qt::Key_Tab);
        QCOMPARE(panel_pistas()->text(), QStringLiteral("Presione para limpiar pantalla..."));
        QTest::keyClick(m->boton("cmd_Limpiar"), Qt::Key_Tab);
        QCOMPARE(panel_pistas()->text(), QStringLiteral("Presione para salir..."));
        QVERIFY(textos().isEmpty());
    }

    // Icon 0 with an empty message means the NIT is taken; nombre is the name box after leaving. A
    // wrong check digit and blanks are rejected as invalid; 19 is valid but belongs to agent 27,
    // so it is reported missing from the catalog with a critical icon.
    void nitAlSalir_data()
    {
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("icono");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("del agente") << "6K" << QString() << 0 << "Ana Pérez";
        QTest::newRow("digito errado") << "36" << "El NIT ingresado no es válido, favor verifique" << int(Icono::Exclamacion) << "";
        QTest::newRow("solo blancos") << "   " << "El NIT ingresado no es válido, favor verifique" << int(Icono::Exclamacion) << "";
        QTest::newRow("de otro agente") << "19" << "El NIT que ingreso no existe en el catalogo" << int(Icono::Critico) << "";
    }
    void nitAlSalir()
    {
        QFETCH(QString, tecleado);
        QFETCH(QString, mensaje);
        QFETCH(int, icono);
        QFETCH(QString, nombre);
        abre();
        sustituye_y_sale(nit(), tecleado);
        QCOMPARE(m->caja("txt_nombre")->text(), nombre);
        // A taken NIT stays typed and fills the address boxes, with department and municipality
        // shown by name.
        if (mensaje.isEmpty()) {
            QVERIFY(textos().isEmpty());
            QCOMPARE(nit()->currentText(), tecleado);
            QCOMPARE(m->caja("txt_calle")->text(), QStringLiteral("5a. avenida"));
            QCOMPARE(m->caja("txt_zona")->text(), QStringLiteral("10"));
            QCOMPARE(m->lista("cmb_depto")->currentText(), QStringLiteral("Guatemala"));
            QCOMPARE(m->lista("cmb_muni")->currentText(), QStringLiteral("Santa Catarina Pinula"));
            QCOMPARE(m->caja("txt_mail")->text(), QStringLiteral("ana@correo.gt"));
        } else {
            QTRY_COMPARE(textos(), QStringList{mensaje});
            QCOMPARE(int(m->e.mensajes.cajas()[0].icono), icono);
            QCOMPARE(m->e.mensajes.cajas()[0].titulo, QStringLiteral("Corvalin"));
            QCOMPARE(nit()->currentText(), QString());
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(nit()));
        }
    }

    // Period and type must match a list item exactly, case included: "proyectada" is rejected
    // while "Definitiva" and the full 2009 period text pass.
    void periodoYTipoAlSalir_data()
    {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<bool>("rechaza");
        QTest::newRow("periodo escrito como se guarda") << "Cmb_periodo" << kPeriodo2009 << false;
        QTest::newRow("periodo que no existe") << "Cmb_periodo" << "Del 01/01/2010" << true;
        QTest::newRow("tipo exacto") << "cmb_tipodecl" << "Definitiva" << false;
        QTest::newRow("tipo en minusculas") << "cmb_tipodecl" << "proyectada" << true;
    }
    void periodoYTipoAlSalir()
    {
        QFETCH(QString, lista);
        QFETCH(QString, tecleado);
        QFETCH(bool, rechaza);
        abre();
        QComboBox* l = m->lista(qPrintable(lista));
        sustituye_y_sale(l, tecleado);
        if (rechaza) {
            QTRY_COMPARE(textos(), QStringList{kDeLaLista});
            QCOMPARE(m->e.mensajes.cajas()[0].icono, Icono::Critico);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(l));
        } else {
            // Waits for the focus to leave before checking that no message came.
            QTRY_VERIFY(!l->hasFocus());
            atiende_eventos();  // the check on leaving, queued, has run
            QVERIFY(textos().isEmpty());
        }
        // Even a rejected text stays in the box; only the focus is sent back.
        QCOMPARE(l->currentText(), tecleado);
    }

    // Printing checks NIT, then period, then type, stopping at the first one missing with its
    // message and the focus on that box; messages are forgotten between presses so each step sees
    // only its own.
    void imprimirPideCadaDato()
    {
        abre();
        m->pulsa("cmd_Imprimir");
        QCOMPARE(textos(), QStringList{QStringLiteral("Ingrese NIT del contribuyente")});
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(nit()));
        m->e.mensajes.olvida();
        sustituye_y_sale(nit(), QStringLiteral("6K"));
        m->pulsa("cmd_Imprimir");
        QCOMPARE(textos(), QStringList{QStringLiteral("Seleccione periodo")});
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(periodo()));
        m->e.mensajes.olvida();
        elige(periodo(), kPeriodo2010);
        m->pulsa("cmd_Imprimir");
        QCOMPARE(textos(), QStringList{QStringLiteral("Seleccione tipo declaración")});
        QCOMPARE(m->e.mensajes.cajas()[0].icono, Icono::Critico);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(tipo()));
        QVERIFY(m->e.reportes.corridas.isEmpty());
    }

    void imprimeYReusaElNumero()
    {
        // Year file 10 holds 6K's projected declaration for 2010, with income 100000.
        proyectada(QStringLiteral("10"), QStringLiteral("6K"), 100000);
        abre();
        sustituye_y_sale(nit(), QStringLiteral("6K"));
        elige(periodo(), kPeriodo2010);
        elige(tipo(), QStringLiteral("Proyectada"));
        m->pulsa("cmd_Imprimir");
        QVERIFY(textos().isEmpty());
        QCOMPARE(m->e.reportes.corridas.size(), 1);
        // Entries are keyed by slot: 0 NIT, 1 name, 6 apartment, 9 municipality by name, 16 the
        // agent's name, 17 the income, 90 the form number.
        QMap<int, QString> f = ultima();
        QCOMPARE(f.value(0), QStringLiteral("NIT = '6K'"));
        QCOMPARE(f.value(1), QStringLiteral("Nombre = 'Ana Pérez'"));
        QCOMPARE(f.value(6), QStringLiteral("Apto = 'B'"));
        QCOMPARE(f.value(9), QStringLiteral("Muni = 'Santa Catarina Pinula'"));
        QCOMPARE(f.value(16), QStringLiteral("Casilla20 = 'Patrono Uno'"));
        QCOMPARE(f.value(17), QStringLiteral("Casilla21 = 100000"));
        QCOMPARE(f.value(90), QStringLiteral("Correlativo = '1'"));
        // A second print still carries Correlativo '1', so the number given to this declaration is
        // reused rather than drawn anew.
        m->pulsa("cmd_Imprimir");
        QCOMPARE(m->e.reportes.corridas.size(), 2);
        QCOMPARE(ultima().value(90), QStringLiteral("Correlativo = '1'"));

        // The page as it prints, in PDF, with its values.
        const QString falta = revisa_pdf(m->e.reportes.corridas.last().html, m->e.carpeta(), QStringLiteral("f1109"),
                                         QStringList{"Ana Pérez", "Patrono Uno", "Q100,000.00", "Formulario No. 1"});
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
    }

    // The agent's name the window could not read when it opened is told then, never taken as an
    // agent without a name, and the window opens with its lists all the same. It is never printed
    // empty: the print reads it, tells a failure and prints nothing, and prints it once it can be read.
    void elNombreDelAgenteQueNoSeLeyoAlAbrirSeImprime()
    {
        proyectada(QStringLiteral("10"), QStringLiteral("6K"), 100000);
        // Renaming the agent table makes the agent's name unreadable until the test renames it
        // back.
        m->e.sql_principal(QStringLiteral("ALTER TABLE agente_retenedor RENAME TO agente_apartado"));
        abre();
        QCOMPARE(textos(), QStringList{falta_tabla(m->e.archivo_principal())});
        QCOMPARE(elementos(tipo()), (QStringList{"Proyectada", "Actualizada", "Definitiva"}));
        QVERIFY(periodo()->findText(kPeriodo2010) > 0);
        QCOMPARE(m->caja("Patrono1")->text(), QString());
        m->e.mensajes.olvida();
        sustituye_y_sale(nit(), QStringLiteral("6K"));
        elige(periodo(), kPeriodo2010);
        elige(tipo(), QStringLiteral("Proyectada"));
        m->e.mensajes.olvida();
        m->pulsa("cmd_Imprimir");
        // The print reads the name again, tells the same failure and records no run.
        QCOMPARE(textos(), QStringList{falta_tabla(m->e.archivo_principal())});
        QVERIFY(m->e.reportes.corridas.isEmpty());
        m->e.mensajes.olvida();
        m->e.sql_principal(QStringLiteral("ALTER TABLE agente_apartado RENAME TO agente_retenedor"));
        m->pulsa("cmd_Imprimir");
        QVERIFY(textos().isEmpty());
        QCOMPARE(m->e.reportes.corridas.size(), 1);
        // Once the table is back, the print carries the agent's name in slot 16.
        QCOMPARE(ultima().value(16), QStringLiteral("Casilla20 = 'Patrono Uno'"));
    }

    // Only the 2010 file has a declaration; asking for 2009 gives an information message, no run,
    // and leaves the 2010 row's NoFormulario null.
    void otroPeriodoSinDeclaracion()
    {
        proyectada(QStringLiteral("10"), QStringLiteral("6K"), 100000);
        abre();
        sustituye_y_sale(nit(), QStringLiteral("6K"));
        elige(periodo(), kPeriodo2009);
        elige(tipo(), QStringLiteral("Proyectada"));
        m->pulsa("cmd_Imprimir");
        QCOMPARE(textos(), QStringList{QStringLiteral("No existe declaración para ese periodo")});
        QCOMPARE(m->e.mensajes.cajas()[0].icono, Icono::Informacion);
        QVERIFY(m->e.reportes.corridas.isEmpty());
        QVERIFY(m->e.consulta_anio(QStringLiteral("10"), QStringLiteral("SELECT NoFormulario FROM proyectada")).campo(QStringLiteral("NoFormulario")).isNull());
    }

    // The NIT box changed without leaving it (as a pick from its list may do): the print
    // reloads the employee, so no declaration goes out under another employee's name.
    void alImprimirRecargaElEmpleadoDelNit()
    {
        proyectada(QStringLiteral("10"), QStringLiteral("35"), 50000);
        abre();
        sustituye_y_sale(nit(), QStringLiteral("6K"));
        QCOMPARE(m->caja("txt_nombre")->text(), QStringLiteral("Ana Pérez"));
        elige(periodo(), kPeriodo2010);
        elige(tipo(), QStringLiteral("Proyectada"));
        // setEditText changes the box without leaving it, so no check on leaving reloads the
        // employee before Imprimir.
        nit()->setEditText(QStringLiteral("35"));
        m->pulsa("cmd_Imprimir");
        QVERIFY(textos().isEmpty());
        QCOMPARE(m->e.reportes.corridas.size(), 1);
        QCOMPARE(ultima().value(0), QStringLiteral("NIT = '35'"));
        QCOMPARE(ultima().value(1), QStringLiteral("Nombre = 'Bruno Díaz'"));
        // The street comes from employee 35's row, not 6K's 5a. avenida.
        QCOMPARE(ultima().value(3), QStringLiteral("Calle = 'Calle'"));
        QCOMPARE(m->caja("txt_nombre")->text(), QStringLiteral("Bruno Díaz"));
    }

    void limpiarDejaLasListasYElPatrono()
    {
        abre();
        sustituye_y_sale(nit(), QStringLiteral("6K"));
        elige(periodo(), kPeriodo2010);
        elige(tipo(), QStringLiteral("Definitiva"));
        // Employee 0 is added after the window opened, to show that clearing rebuilds the NIT
        // list.
        m->e.agrega_sujeto(QStringLiteral("0"), QStringLiteral("124"), QStringLiteral("Nuevo"), QStringLiteral("2010-01-01"));
        m->pulsa("cmd_Limpiar");
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(nit()));
        for (QComboBox* l : {nit(), periodo(), tipo()})
            QCOMPARE(l->currentText(), QString());
        for (const char* c : {"txt_nombre", "txt_calle", "txt_mail"})
            QCOMPARE(m->caja(c)->text(), QString());
        QCOMPARE(m->lista("cmb_depto")->currentText(), QString());
        // Clearing empties the selections and the employee boxes but keeps the type and period
        // items and the agent's name.
        QCOMPARE(tipo()->count(), 3);
        QVERIFY(periodo()->count() > 1);
        QCOMPARE(elementos(nit()), (QStringList{"0", "35", "6K"}));  // rebuilt on arrival
        QCOMPARE(m->caja("Patrono1")->text(), QStringLiteral("Patrono Uno"));
        QVERIFY(textos().isEmpty());
    }
};

QTEST_MAIN(PruebaFrmImprimeDeclaracion)
#include "test_frm_imprime_declaracion.moc"
