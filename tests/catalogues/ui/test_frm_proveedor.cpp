/*
 * Drives the supplier catalogue window through a MundoVentana harness and checks what a user sees:
 * the layout on opening, saving and renaming by NIT, refusals with their message boxes, deletion
 * after a question, loading a row from the NIT list or the grid, and the modal road from a calling
 * window. Each test slot gets a fresh harness from init, which starts the environment and sets a
 * monthly period whose agent, 124, the saved rows then show as their nit_agente; cleanup destroys
 * it. The accessors look up the form's widgets by object name on every call. guardados reads the
 * proveedor table back as "nit|name|agent" strings so tests compare stored rows directly.
 */
#include "catalogues/CProveedor.h"
#include "catalogues/ui/FrmProveedor.h"
#include "platform/Mensajes.h"
#include "tests/support/Filas.h"
#include "tests/support/ui/MundoVentana.h"
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <memory>

class PruebaFrmProveedor : public QObject {
    Q_OBJECT

    std::unique_ptr<MundoVentana> m;

    QComboBox* nit() const { return m->lista("Nit"); }
    QLineEdit* nombre() const { return m->caja("txtnombre"); }
    QTableWidget* grid() const { return m->c<QTableWidget>("Consulta"); }
    QStringList textos() const { return m->e.mensajes.textos(); }
    QWidget* foco() const { return QApplication::focusWidget(); }
    // Reads panel index 3 of the status bar, where the tests expect the hint for the control that
    // has focus.
    QString pista() const { return panel_estado(m->w, QStringLiteral("StatusBar"), 3)->text(); }

    void abre()
    {
        QVERIFY(m->abre(QStringLiteral("Proveedores")));
        // Focus starts on the NIT list so the first keystrokes and Return go there, as the Enter
        // test relies on.
        nit()->setFocus(Qt::OtherFocusReason);
    }
    void graba(const QString& n, const QString& nom)
    {
        // The NIT goes in before the name: editing the NIT empties the name (see
        // teclearEnElNitVaciaElNombre), so the reverse order would lose it.
        teclea_y_sale(nit(), n);
        teclea_y_sale(nombre(), nom);
        m->pulsa("Grabar");
    }
    QStringList guardados()
    {
        QStringList r;
        // ORDER BY rowid gives rows in table order, so the list comparisons in the tests are
        // stable.
        for (Recordset rs = m->e.consulta_principal(QStringLiteral("SELECT nit_proveedor, nombre_proveedor, nit_agente FROM proveedor ORDER BY rowid")); !rs.eof(); rs.siguiente())
            r << rs.campo(QStringLiteral("nit_proveedor")).toString() + "|" + rs.campo(QStringLiteral("nombre_proveedor")).toString() + "|" + rs.campo(QStringLiteral("nit_agente")).toString();
        return r;
    }

private slots:
    void init()
    {
        m = std::make_unique<MundoVentana>(QStringLiteral("FrmProveedor"));
        m->e.arranca();
        // March 2010 under agent 124; every expected stored row below ends in "|124", the agent
        // taken from this period.
        m->e.periodo_mensual(2010, 3, QStringLiteral("124"));
    }
    void cleanup() { m.reset(); }

    void abreConSusControlesYLaListaDelAgente()
    {
        // One supplier saved under the period's agent and one inserted directly under agent 35;
        // only 6K is expected in the grid and the NIT list, so both list the period agent's
        // suppliers alone.
        QCOMPARE(graba_proveedor(QStringLiteral("6K"), QStringLiteral("Seis")), 1);
        m->e.inserta(filas::proveedor(QStringLiteral("19"), QStringLiteral("35"), QStringLiteral("De otro")));
        abre();
        QCOMPARE(m->w->windowTitle(), QStringLiteral("Catalogo Régimen General"));
        auto* tabs = m->c<QTabWidget>("Generales");
        QCOMPARE(tabs->tabText(0), QStringLiteral("Datos Generales"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Consulta"));
        QCOMPARE(etiquetas(m->c("Frame1")),
                 (QStringList{"* = Datos Obligatorios", "NIT*", "Apellidos y nombres o razón social*"}));
        QCOMPARE(nombre()->maxLength(), 80);
        QVERIFY(!m->boton("Eliminar")->isEnabled());
        QCOMPARE(grid()->rowCount(), 1);
        QCOMPARE(grid()->horizontalHeaderItem(1)->text(), QStringLiteral("PROVEEDOR"));
        QCOMPARE(elementos(nit()), QStringList{QStringLiteral("6K")});
        QCOMPARE(pista(), QStringLiteral("Ingresar o seleccionar el NIT del contribuyente sin guiones o espacios en blanco..."));
        QVERIFY(textos().isEmpty());
        guarda_captura(m->w, QStringLiteral("FrmProveedor"));
    }

    void grabarDosVecesRenombraSinDuplicar()
    {
        abre();
        // Lower-case NIT and a name padded with spaces: the later checks see the stored NIT as 6K
        // and the name trimmed.
        graba(QStringLiteral("6k"), QStringLiteral("  Juan Perez "));
        QCOMPARE(textos(), QStringList{QStringLiteral("La información fue ingresada satisfactoriamente")});
        QCOMPARE(m->e.mensajes.cajas().first().icono, Icono::Exclamacion);
        QCOMPARE(m->e.mensajes.cajas().first().titulo, QStringLiteral("Corvalin"));
        // After a successful save the form clears the NIT and gives it focus again, ready for the
        // next entry.
        QCOMPARE(nit()->currentText(), QString());
        QCOMPARE(foco(), static_cast<QWidget*>(nit()));
        QCOMPARE(grid()->rowCount(), 1);
        // The same NIT again: the stored one appears, the name is replaced.
        teclea_y_sale(nit(), QStringLiteral("6K"));
        QCOMPARE(nombre()->text(), QStringLiteral("Juan Perez"));
        QVERIFY(m->boton("Eliminar")->isEnabled());
        nombre()->clear();
        teclea_y_sale(nombre(), QStringLiteral("Juan Perez Lopez"));
        QTest::mouseClick(m->boton("Grabar"), Qt::LeftButton);
        // One success message from each save; the table still holds a single 6K row, now with the
        // new name.
        QCOMPARE(textos().size(), 2);
        QCOMPARE(guardados(), QStringList{QStringLiteral("6K|Juan Perez Lopez|124")});
        QCOMPARE(grid()->item(0, 1)->text(), QStringLiteral("Juan Perez Lopez"));
    }

    void teclearEnElNitVaciaElNombre()
    {
        QCOMPARE(graba_proveedor(QStringLiteral("6K"), QStringLiteral("Seis")), 1);
        abre();
        teclea_y_sale(nit(), QStringLiteral("6K"));
        QCOMPARE(nombre()->text(), QStringLiteral("Seis"));
        nit()->setFocus();
        // A single Backspace is enough: any edit of the NIT text empties the name that the stored
        // NIT had loaded.
        QTest::keyClick(nit(), Qt::Key_Backspace);
        QCOMPARE(nombre()->text(), QString());
    }

    void enterPasaDelNitAlNombreYDelNombreAGrabar()
    {
        abre();
        QTest::keyClicks(nit(), QStringLiteral("124"));
        QTest::keyClick(nit(), Qt::Key_Return);
        QCOMPARE(foco(), static_cast<QWidget*>(nombre()));
        QCOMPARE(pista(), QStringLiteral("Ingrese el nombre..."));
        QTest::keyClick(nombre(), Qt::Key_Return);
        // QTRY waits for the focus move to Grabar, which may arrive through the event loop after
        // keyClick returns.
        QTRY_COMPARE(foco(), static_cast<QWidget*>(m->boton("Grabar")));
        QCOMPARE(pista(), QStringLiteral("Presione para grabar la información..."));
        // Return only moves focus along; it neither saves nor shows a message.
        QVERIFY(textos().isEmpty());
    }

    // Each row names the control to type into, the text, the one expected message and the expected
    // icon as an int; a NIT refusal uses an exclamation icon, a name refusal an information icon.
    void rechazos_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("icono");
        const QString nit_malo = QStringLiteral("El NIT ingresado no es válido, favor verifique");
        // 125 fails the check digit, while 124, used throughout these tests, passes.
        QTest::newRow("digito verificador") << "Nit" << "125" << nit_malo << int(Icono::Exclamacion);
        QTest::newRow("empieza con letra") << "Nit" << "A0" << nit_malo << int(Icono::Exclamacion);
        QTest::newRow("nombre con comilla") << "txtnombre" << "O'Hara" << "No debe ingresar estos caracteres !#$%&/()[]?'¡¿"
                                            << int(Icono::Informacion);
        QTest::newRow("nombre con corchete") << "txtnombre" << "A [b]" << "No debe ingresar estos caracteres !#$%&/()[]?'¡¿"
                                             << int(Icono::Informacion);
    }
    void rechazos()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        QFETCH(int, icono);
        abre();
        // The same test body serves the NIT list and the name box; qPrintable turns the column's
        // name into the lookup key.
        QWidget* c = m->c(qPrintable(campo));
        teclea_y_sale(c, texto);
        QCOMPARE(textos(), QStringList{mensaje});
        QCOMPARE(int(m->e.mensajes.cajas().first().icono), icono);
        // After a refusal focus stays on the refused control and its text is emptied, so the user
        // retypes in place.
        QCOMPARE(foco(), c);
        QCOMPARE(campo == QLatin1String("Nit") ? nit()->currentText() : nombre()->text(), QString());
    }

    // A name pasted from elsewhere may bring a C1 control character (NEL breaks a line where it
    // prints): the box refuses it as it refuses the other control characters, and nothing is
    // stored.
    void unControlC1PegadoEnElNombreSeRechaza_data()
    {
        QTest::addColumn<QString>("pegado");
        QTest::newRow("NEL") << QStringLiteral("Juan") + QChar(0x85) + QStringLiteral("Perez");
        QTest::newRow("U+0080") << QString(QChar(0x80)) + QStringLiteral("Juan Perez");
        QTest::newRow("U+009D") << QStringLiteral("Juan Perez") + QChar(0x9D);
    }
    void unControlC1PegadoEnElNombreSeRechaza()
    {
        QFETCH(QString, pegado);
        abre();
        teclea_y_sale(nit(), QStringLiteral("124"));
        da_foco(nombre());
        QGuiApplication::clipboard()->setText(pegado);
        QTest::keySequence(nombre(), QKeySequence::Paste);
        // The paste is checked to land whole, so the refusal below comes from leaving the box, not
        // from the paste itself.
        QCOMPARE(nombre()->text(), pegado);
        QTest::keyClick(nombre(), Qt::Key_Tab);
        // QTRY because the refusal is raised after Tab, once focus leaves the name box.
        QTRY_COMPARE(textos(), QStringList{QStringLiteral("No debe ingresar estos caracteres !#$%&/()[]?'¡¿")});
        QCOMPARE(m->e.mensajes.cajas().first().icono, Icono::Informacion);
        QCOMPARE(nombre()->text(), QString());
        QCOMPARE(foco(), static_cast<QWidget*>(nombre()));
        // Clears the recorded messages so the next comparison sees only what the save attempt
        // says.
        m->e.mensajes.olvida();
        QTest::mouseClick(m->boton("Grabar"), Qt::LeftButton);
        // The refusal left the name empty, so Grabar asks for a name and nothing reaches the
        // table.
        QCOMPARE(textos(), QStringList{QStringLiteral("Debe de ingresar un Nombre")});
        QVERIFY(guardados().isEmpty());
    }

    void grabarSinNitOSinNombre()
    {
        abre();
        QTest::mouseClick(m->boton("Grabar"), Qt::LeftButton);
        QCOMPARE(textos(), QStringList{QStringLiteral("Debe de ingresar un NIT")});
        // A missing NIT is reported with the critical icon and focus goes back to the NIT list.
        QCOMPARE(m->e.mensajes.cajas().first().icono, Icono::Critico);
        QCOMPARE(foco(), static_cast<QWidget*>(nit()));
        m->e.mensajes.olvida();
        teclea_y_sale(nit(), QStringLiteral("124"));
        QTest::mouseClick(m->boton("Grabar"), Qt::LeftButton);
        QCOMPARE(textos(), QStringList{QStringLiteral("Debe de ingresar un Nombre")});
        QCOMPARE(foco(), static_cast<QWidget*>(nombre()));
        QVERIFY(guardados().isEmpty());
    }

    void unaGrabacionQueFallaLoDice()
    {
        abre();
        // A trigger that aborts every insert into proveedor makes the save fail inside the
        // database.
        m->e.sql_principal(QStringLiteral("CREATE TRIGGER bloquea BEFORE INSERT ON proveedor BEGIN SELECT RAISE(ABORT, 'no'); END"));
        graba(QStringLiteral("124"), QStringLiteral("Nombre"));
        QCOMPARE(textos(), QStringList{QStringLiteral("Ocurrio algún problema al guardar la información")});
        QCOMPARE(m->e.mensajes.cajas().first().icono, Icono::Critico);
        QVERIFY(guardados().isEmpty());
        // The entry is kept for another try.
        QCOMPARE(nit()->currentText(), QStringLiteral("124"));
        QCOMPARE(nombre()->text(), QStringLiteral("Nombre"));
    }

    void eliminarPreguntaYBorraSoloLaFila()
    {
        QCOMPARE(graba_proveedor(QStringLiteral("6K"), QStringLiteral("Seis")), 1);
        // Same NIT 6K but under agent 35: deleting must remove only the period agent's row and
        // leave this one.
        m->e.inserta(filas::proveedor(QStringLiteral("6K"), QStringLiteral("35"), QStringLiteral("De otro")));
        abre();
        teclea_y_sale(nit(), QStringLiteral("6K"));
        // Sets the answer the next question box gets; with Cancelar both rows must survive.
        m->e.mensajes.responde(Respuesta::Cancelar);
        QTest::mouseClick(m->boton("Eliminar"), Qt::LeftButton);
        QCOMPARE(textos(), QStringList{QStringLiteral("Desea eliminar la información?")});
        QCOMPARE(m->e.mensajes.cajas().first().icono, Icono::Ninguno);
        QCOMPARE(m->e.mensajes.cajas().first().titulo, QStringLiteral("Corvalin"));
        QCOMPARE(guardados().size(), 2);
        m->e.mensajes.olvida();
        m->e.mensajes.responde(Respuesta::Aceptar);
        QTest::mouseClick(m->boton("Eliminar"), Qt::LeftButton);
        QCOMPARE(textos(), (QStringList{QStringLiteral("Desea eliminar la información?"), QStringLiteral("La información fue eliminada")}));
        QCOMPARE(guardados(), QStringList{QStringLiteral("6K|De otro|35")});
        // The grid is empty because the remaining row belongs to agent 35, which the grid does not
        // list.
        QCOMPARE(grid()->rowCount(), 0);
        QCOMPARE(nit()->currentText(), QString());
        QVERIFY(!m->boton("Eliminar")->isEnabled());
    }

    void eliminarLoQueYaNoExiste()
    {
        QCOMPARE(graba_proveedor(QStringLiteral("6K"), QStringLiteral("Seis")), 1);
        abre();
        teclea_y_sale(nit(), QStringLiteral("6K"));
        // The row vanishes after the form loaded it, so the confirmed delete finds nothing and
        // ends with an information box.
        m->e.sql_principal(QStringLiteral("DELETE FROM proveedor"));
        m->e.mensajes.responde(Respuesta::Aceptar);
        QTest::mouseClick(m->boton("Eliminar"), Qt::LeftButton);
        QCOMPARE(textos(), (QStringList{QStringLiteral("Desea eliminar la información?"), QStringLiteral("La información ya no existe")}));
        QCOMPARE(m->e.mensajes.cajas().last().icono, Icono::Informacion);
    }

    void elegirDeLaListaODelGridCarga()
    {
        QCOMPARE(graba_proveedor(QStringLiteral("6K"), QStringLiteral("Seis")), 1);
        QCOMPARE(graba_proveedor(QStringLiteral("124"), QStringLiteral("Ciento")), 1);
        abre();
        QVERIFY(elige_de_lista(nit(), QStringLiteral("6K")));
        QCOMPARE(nombre()->text(), QStringLiteral("Seis"));
        QVERIFY(m->boton("Eliminar")->isEnabled());
        // Limpiar empties the loaded row and disables Eliminar again.
        QTest::mouseClick(m->boton("Limpiar"), Qt::LeftButton);
        QCOMPARE(nombre()->text(), QString());
        QVERIFY(!m->boton("Eliminar")->isEnabled());

        auto* tabs = m->c<QTabWidget>("Generales");
        tabs->setCurrentIndex(1);
        // The grid must be shown on its tab before visualItemRect gives a usable position.
        QTRY_VERIFY(grid()->isVisible());
        // Column 1 holds the name; the values checked below show that the first row is 124.
        const QRect celda = grid()->visualItemRect(grid()->item(0, 1));
        QTest::mousePress(grid()->viewport(), Qt::LeftButton, {}, celda.center());
        // The double-click on a cell loads that row into the first tab and switches back to it.
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, celda.center());
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(nit()->currentText(), QStringLiteral("124"));
        QCOMPARE(nombre()->text(), QStringLiteral("Ciento"));
        QVERIFY(m->boton("Eliminar")->isEnabled());
    }

    // The certificate window's road: the form with the NIT, modal over the caller, and back.
    void abreModalConElNitYVuelveAlCerrar()
    {
        // Plays the calling window; its object name is what the harness records as the modal
        // form's owner.
        QWidget llamador;
        llamador.setObjectName(QStringLiteral("FrmRetencionIPF"));
        bool visto = false;
        // The callback runs when the modal form is shown, so the whole dialogue is driven from
        // inside it before abre_modal returns; visto proves it ran.
        m->e.dialogos.al_mostrar_ventana([&](QWidget& w) {
            // Points the harness at the modal form so the accessors find its widgets.
            m->w = &w;
            visto = true;
            QCOMPARE(w.objectName(), QStringLiteral("FrmProveedor"));
            QVERIFY(w.isModal());
            // The form opens with the caller's NIT already chosen and the name empty.
            QCOMPARE(nit()->currentText(), QStringLiteral("6K"));
            QCOMPARE(nombre()->text(), QString());
            QTRY_COMPARE(foco(), static_cast<QWidget*>(nit()));
            QTest::keyClick(nit(), Qt::Key_Return);
            QTRY_COMPARE(foco(), static_cast<QWidget*>(nombre()));
            atiende_eventos();  // the NIT's check on leaving
            teclea_y_sale(nombre(), QStringLiteral("Nuevo"));
            QTest::mouseClick(m->boton("Grabar"), Qt::LeftButton);
            // Command4 closes the form, which ends the modal call.
            QTest::mouseClick(m->boton("Command4"), Qt::LeftButton);
        });
        FrmProveedor::abre_modal(QStringLiteral("6K"), &llamador);
        QVERIFY(visto);
        // One modal was shown, the supplier form, owned by the caller.
        QCOMPARE(m->e.dialogos.modales, QStringList{QStringLiteral("FrmProveedor")});
        QCOMPARE(m->e.dialogos.duenios, QStringList{QStringLiteral("FrmRetencionIPF")});
        QCOMPARE(textos(), QStringList{QStringLiteral("La información fue ingresada satisfactoriamente")});
        QCOMPARE(guardados(), QStringList{QStringLiteral("6K|Nuevo|124")});
        // QTRY waits until the closed form is gone from the harness's windows.
        QTRY_VERIFY(!m->e.ventana(QStringLiteral("FrmProveedor")));
    }
};

QTEST_MAIN(PruebaFrmProveedor)
#include "test_frm_proveedor.moc"
