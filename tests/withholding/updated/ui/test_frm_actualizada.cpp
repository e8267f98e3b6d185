/*
 * Drives the update window of the withholding module through the main menu against seeded main and
 * year database files, checking the boxes it fills, what it stores and the messages it shows. Each
 * test starts from `init`, which seeds agent 124 with two employees: 6K has a projection and
 * twelve monthly withholdings of 250, and 35 has no projection. The private helpers pick a NIT the
 * way a user does and read back the stored rows. Failures are injected as SQL triggers or dropped
 * tables in the year file. After each failure the test checks that nothing was half stored and
 * that the typed values stay.
 */
#include "app/MDICorvalin.h"
#include "bd/CreaBaseDatos.h"
#include "tests/support/Filas.h"
#include "tests/support/ui/MundoVentana.h"
#include "withholding/updated/CActualizada.h"
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

// The update window driven through the main menu, on a 2010 period of agent 124; today is
// 15 June 2010.
class PruebaFrmActualizada : public QObject {
    Q_OBJECT

    std::unique_ptr<MundoVentana> m;
    // Key of the year file that the 2010 period works on; the period test below uses "11" for the
    // 2011 one.
    const QString kAnio = QStringLiteral("10");

    // Texts of every message box shown since the last `olvida`, in the order they appeared.
    QStringList textos() const { return m->e.mensajes.textos(); }

    // Types a NIT into the editable list as a user would, so the window's own leave-the-box checks
    // run instead of a programmatic selection.
    void elige_nit(const QString& nit)
    {
        QWidget* edicion = m->lista("Casilla3")->lineEdit();
        da_foco(edicion);
        // Empties the edit first, so the typed keys are not appended to a NIT left there by an
        // earlier choice.
        m->lista("Casilla3")->clearEditText();
        QTest::keyClicks(edicion, nit);
        // Tab moves focus out of the list, which is what makes the window look the NIT up; the
        // events are then processed so its answers have arrived.
        QTest::keyClick(edicion, Qt::Key_Tab);
        atiende_eventos();
    }
    // Rows in the year file's `actualizada` table; a refused save must leave this at zero.
    long long actualizadas() { return m->e.cuenta_anio(kAnio, QStringLiteral("actualizada")); }
    // Chooses 6K and computes; Grabar is then enabled.
    void calcula_6k()
    {
        elige_nit(QStringLiteral("6K"));
        QTRY_COMPARE(m->caja("casilla21")->text(), QStringLiteral("100000"));
        m->pulsa("Calcular");
        QVERIFY(m->boton("Grabar")->isEnabled());
        m->e.mensajes.olvida();
    }
    // The stored monthly plan of 6K, one text per month from January to December.
    QStringList plan()
    {
        QStringList r;
        // Ordering by month makes the list index match the month, so index 3 is April.
        Recordset rs = m->e.consulta_anio(kAnio, QStringLiteral("SELECT retencion_mensual FROM retenciones WHERE nit_retenido = '6K' ORDER BY mes"));
        for (; !rs.eof(); rs.siguiente())
            r << rs.campo(QStringLiteral("retencion_mensual")).toString();
        return r;
    }

private slots:
    // Runs before each test with a fresh world, so no stored update or message carries over from
    // the test before.
    void init()
    {
        m = std::make_unique<MundoVentana>(QStringLiteral("FrmActualizada"));
        m->e.agrega_agente(QStringLiteral("124"), QStringLiteral("Patrono Uno"));
        m->e.agrega_sujeto(QStringLiteral("6K"), QStringLiteral("124"), QStringLiteral("Ana"), QStringLiteral("2009-05-01"));
        m->e.agrega_sujeto(QStringLiteral("35"), QStringLiteral("124"), QStringLiteral("Sin proyectada"), QStringLiteral("2009-05-01"));
        // Only 6K gets a calculated projection; 35 exists in the catalogue without one, which the
        // refusal tests rely on.
        m->e.inserta(kAnio, filas::proyectada_calculada(QStringLiteral("6K"), QStringLiteral("124")));
        // Twelve monthly rows of 250 form the plan that every failed or refused change must leave
        // untouched.
        for (int mes = 1; mes <= 12; ++mes)
            m->e.inserta(kAnio, filas::retencion_mes(QStringLiteral("124"), QStringLiteral("6K"), mes, 250));
        m->e.arranca();
        // The 2010 annual period for agent 124 must be chosen before the window opens, because the
        // window reads its header dates from it.
        m->e.periodo_anual(2010, QStringLiteral("124"));
        QVERIFY(m->abre(QStringLiteral("Actualizaciones")));
    }
    // Dropping the world closes the window and its files before the next test seeds new ones.
    void cleanup() { m.reset(); }

    void abreConElPeriodoElAgenteYLosMeses()
    {
        QCOMPARE(m->w->windowTitle(), QStringLiteral("Actualizaciones"));
        QCOMPARE(m->caja("TxtDel")->text(), QStringLiteral("01/01/2010"));
        QCOMPARE(m->caja("TxtAl")->text(), QStringLiteral("31/12/2010"));
        QCOMPARE(m->caja("Casilla19")->text(), QStringLiteral("124"));
        QCOMPARE(m->caja("Casilla20")->text(), QStringLiteral("Patrono Uno"));
        QCOMPARE(m->caja("Casilla32")->text(), QStringLiteral("36000"));
        QCOMPARE(elementos(m->lista("Casilla3")), (QStringList{"6K", "35"}));
        QCOMPARE(m->lista("cmb_meses")->count(), 12);
        // Today being June, the month list opens on the current month.
        QCOMPARE(m->lista("cmb_meses")->currentText(), QStringLiteral("Junio"));
        // Eliminar has nothing to delete until a NIT with a stored projection or update is chosen.
        QVERIFY(!m->boton("Eliminar")->isEnabled());
        QVERIFY(textos().isEmpty());
        guarda_captura(m->w, QStringLiteral("FrmActualizada"));
    }

    void desdeLaProyectadaCalculaGrabaCargaYElimina()
    {
        // A leading space and a lower-case letter still find 6K; the list then shows the
        // catalogue's spelling.
        elige_nit(QStringLiteral(" 6k"));
        QTRY_COMPARE(m->caja("casilla21")->text(), QStringLiteral("100000"));
        QCOMPARE(m->lista("Casilla3")->currentText(), QStringLiteral("6K"));
        QCOMPARE(m->caja("Casilla4")->text(), QStringLiteral("Ana"));
        QVERIFY(m->boton("Eliminar")->isEnabled());
        // Grabar waits for Calcular even after the projection has loaded.
        QVERIFY(!m->boton("Grabar")->isEnabled());
        // Whole year: 60000 taxed at 15 %, less 6 % of the income; from June, five months planned.
        QCOMPARE(m->caja("Casilla40")->text(), QStringLiteral(" 60000"));
        QCOMPARE(m->caja("Casilla42")->text(), QStringLiteral(" 9000"));
        QCOMPARE(m->caja("Casilla44")->text(), QStringLiteral(" 3000"));
        // 1250 is the five months January to May already withheld at 250 each.
        QCOMPARE(m->caja("txt_retenacum")->text(), QStringLiteral("1250"));
        QCOMPARE(m->caja("Casilla45")->text(), QStringLiteral(" 250"));

        // Choosing April means only January to March count as already withheld.
        m->lista("cmb_meses")->setCurrentIndex(3);  // Abril
        m->pulsa("Calcular");
        QVERIFY(m->boton("Grabar")->isEnabled());
        // 750 = 3 × 250; with the 3000 tax still owed, (3000 − 750) / 9 months left keeps 250 a
        // month.
        QCOMPARE(m->caja("txt_retenacum")->text(), QStringLiteral("750"));
        QCOMPARE(m->caja("Casilla45")->text(), QStringLiteral(" 250"));
        m->teclea("Casilla34", QStringLiteral("9000"));
        // Typing a deduction after Calcular disables Grabar again until the next Calcular.
        QVERIFY(!m->boton("Grabar")->isEnabled());
        m->pulsa("Calcular");
        QCOMPARE(m->caja("Casilla44")->text(), QStringLiteral(" 1650"));
        // With the 9000 deduction the tax falls to 1650, and (1650 − 750) / 9 = 100 a month from
        // April on.
        QCOMPARE(m->caja("Casilla45")->text(), QStringLiteral(" 100"));
        m->pulsa("Grabar");
        QCOMPARE(textos(), QStringList{QStringLiteral("La información fue guardada con éxito")});
        // After a save the window clears the NIT and puts the month list back on the current
        // month, ready for the next employee.
        QVERIFY(m->lista("Casilla3")->currentText().isEmpty());
        QCOMPARE(m->lista("cmb_meses")->currentText(), QStringLiteral("Junio"));
        QCOMPARE(m->e.consulta_anio(kAnio, QStringLiteral("SELECT Mes_Act, primas_seguros FROM actualizada")).campo(QStringLiteral("Mes_Act")).toInt(), 4);
        // The stored plan keeps the three months before April at 250 and puts the 100 from April
        // to December.
        QCOMPARE(plan(), (QStringList{"250", "250", "250", "100", "100", "100", "100", "100", "100", "100", "100", "100"}));

        // Chosen again, the stored update comes back with its month.
        m->e.mensajes.olvida();
        elige_nit(QStringLiteral("6K"));
        // Choosing the NIT again loads the stored update instead of the projection, so its
        // deduction comes back.
        QTRY_COMPARE(m->caja("Casilla34")->text(), QStringLiteral("9000"));
        QCOMPARE(m->lista("cmb_meses")->currentText(), QStringLiteral("Abril"));

        // Deleted with its final declaration; the plan goes back to the projection.
        m->e.inserta(kAnio, filas::definitiva(QStringLiteral("6K"), QStringLiteral("124")).con("periodo", 5));
        // The next question box is answered with Aceptar, so the delete goes ahead.
        m->e.mensajes.responde(Respuesta::Aceptar);
        m->pulsa("Eliminar");
        QCOMPARE(textos(), (QStringList{"Desea eliminar la actualizada?, de ser así \ntambién se eliminará su declaración definitiva si tuviera",
                                        "La información fue eliminada con éxito"}));
        QCOMPARE(m->e.cuenta_anio(kAnio, QStringLiteral("actualizada")), 0);
        QCOMPARE(m->e.cuenta_anio(kAnio, QStringLiteral("definitiva")), 0);
        // With the update gone the plan is rebuilt from the projection: twelve months at 250.
        QCOMPARE(plan(), QStringList(12, QStringLiteral("250")));
        QVERIFY(!m->boton("Eliminar")->isEnabled());
    }

    void sinProyectadaSeRechaza()
    {
        elige_nit(QStringLiteral("35"));
        // A NIT without a projection is refused with a critical box, and the list is emptied so
        // the refused NIT cannot be calculated.
        QTRY_COMPARE(textos(), QStringList{QStringLiteral("Debe existir una proyectada para crear una actualización")});
        QCOMPARE(m->e.mensajes.cajas().first().icono, Icono::Critico);
        QVERIFY(!m->boton("Calcular")->isEnabled());
        QVERIFY(m->lista("Casilla3")->currentText().isEmpty());
    }

    void rechazosDeLasCasillas_data()
    {
        // The box to type into, the text typed, the messages expected and what the box must hold
        // afterwards.
        QTest::addColumn<QString>("casilla");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<QString>("queda");
        // Some refusals empty the box (renta cero) and others keep the text for correction (renta
        // no numero); `queda` records which.
        QTest::newRow("renta cero") << "casilla21" << "0" << QStringList{"El valor de la Renta Neta no puede ser menor o igual a cero"} << "";
        QTest::newRow("renta no numero") << "casilla21" << "12a" << QStringList{"Solo debes de ingresar números"} << "12a";
        // 100001 is one more than the 100000 net income reported for 6K, the most another
        // employer's income may be.
        QTest::newRow("otro patrono mayor") << "casilla24" << "100001"
                                            << QStringList{"Esta Renta no puede ser mayor a la reportada por el declarante\nRefierase al Artículo 33 del Reglamento del ISR"}
                                            << "";
        QTest::newRow("deduccion no numero") << "Casilla36" << "1-2" << QStringList{"Solo se deben ingresar valores númericos"} << "1-2";
        QTest::newRow("nit otro patrono") << "Casilla22" << "46" << QStringList{"El NIT  es inválido"} << "";
        QTest::newRow("nombre otro patrono") << "Casilla23" << "A&B" << QStringList{"El campo contiene caracteres inválidos !#$%&/()=?¡¿¡[]"} << "";
        // 12 % of the 100000 net income is 12000, so one cent more is refused but kept in the box.
        QTest::newRow("credito sobre el limite") << "Casilla43" << "12000.01"
                                                 << QStringList{"El valor del Credito por IVA no puede ser mayor\nal 12% del total de su renta neta"} << "12000.01";
        // Zero is refused as a credit even though it is a number, with the same text as for
        // letters.
        QTest::newRow("credito cero") << "Casilla43" << "0" << QStringList{"Solo se deben ingresar valores númericos"} << "0";
    }
    void rechazosDeLasCasillas()
    {
        QFETCH(QString, casilla);
        QFETCH(QString, texto);
        QFETCH(QStringList, mensajes);
        QFETCH(QString, queda);
        elige_nit(QStringLiteral("6K"));
        QTRY_COMPARE(m->caja("casilla21")->text(), QStringLiteral("100000"));
        m->e.mensajes.olvida();
        // The row names the box by object name; the window is expected to have one of that name.
        QLineEdit* c = m->caja(casilla.toLatin1().constData());
        // Replaces the box's text and moves focus out of it, which is when the window validates.
        sustituye_y_sale(c, texto);
        QTRY_COMPARE(textos(), mensajes);
        QCOMPARE(c->text(), queda);
        // After a refusal the window puts focus back on the refused box.
        QTRY_COMPARE(QApplication::focusWidget(), c);
        // Out of the refused box, with what the user can do next.
        c->setText(casilla == QStringLiteral("Casilla43") ? QStringLiteral("6000") : QString());
    }

    void creditoDocumentadoCalculaYHabilitaGrabar()
    {
        elige_nit(QStringLiteral("6K"));
        QTRY_COMPARE(m->caja("casilla21")->text(), QStringLiteral("100000"));
        m->e.mensajes.olvida();
        // 12000 is exactly 12 % of the net income, so it is accepted, with a warning that a
        // supporting document is needed.
        m->teclea("Casilla43", QStringLiteral("12000"));
        QTRY_COMPARE(textos(), QStringList{QStringLiteral("Debe tener un documento de soporte para grabar este cambio...\n"
                                                          "Refiérase al Art. 35 inciso 5 del Reglamento del ISR...")});
        QVERIFY(m->boton("Grabar")->isEnabled());
        QCOMPARE(m->caja("Casilla43")->text(), QStringLiteral("12000"));
        // The tax box shows 0 before Calcular, with a 12000 credit against the 9000 computed for
        // the whole year.
        QCOMPARE(m->caja("Casilla44")->text(), QStringLiteral("0"));
        m->pulsa("Calcular");
        // Calcular keeps the credit as typed instead of cutting it down.
        QCOMPARE(m->caja("Casilla43")->text(), QStringLiteral("12000"));
    }

    void grabarRechazaUnMesQueNoEsMes()
    {
        elige_nit(QStringLiteral("6K"));
        QTRY_COMPARE(m->caja("casilla21")->text(), QStringLiteral("100000"));
        // "Juni" is text typed into the editable month list that matches no month, so no month
        // index is chosen.
        m->lista("cmb_meses")->setEditText(QStringLiteral("Juni"));
        m->pulsa("Calcular");
        m->e.mensajes.olvida();
        // A real mouse click is used, so the button's own click handling runs the check.
        QTest::mouseClick(m->boton("Grabar"), Qt::LeftButton);
        // Only the last text is compared, since the save may show more than one box.
        QTRY_COMPARE(textos().last(), QStringLiteral("Debe seleccionar el mes a partir de cual se actulizarán los datos..."));
        QCOMPARE(m->e.cuenta_anio(kAnio, QStringLiteral("actualizada")), 0);
        QCOMPARE(plan(), QStringList(12, QStringLiteral("250")));
    }

    // Whatever changes after Calcular holds the save back until Calcular runs again.
    void unCambioTrasCalcularNoSeGraba_data()
    {
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<QStringList>("mensajes");
        QTest::newRow("renta tecleada") << "renta" << QStringList{};
        // The month decides the withholding of the months before it.
        QTest::newRow("mes cambiado") << "mes" << QStringList{};
        // An employee of the period year, whose former employers stored meanwhile no count holds.
        QTest::newRow("calculo rechazado") << "rechazado"
                                           << QStringList{"No se puede calcular la declaración: las fechas del empleado o de sus expatronos "
                                                          "quedan fuera del intervalo que admite el cálculo."};
        QTest::newRow("expatrono agregado") << "expatrono" << QStringList{"Desea agregar información de expatronos para este colaborador?"};
    }
    void unCambioTrasCalcularNoSeGraba()
    {
        QFETCH(QString, cambio);
        QFETCH(QStringList, mensajes);
        // This case has to move the employee's start date to March 2010 before calculating, so
        // that the former employers added later give a count the computation refuses.
        if (cambio == QLatin1String("rechazado"))
            m->e.sql_principal(QStringLiteral("UPDATE sujeto_retencion SET finicio_sujeto = '2010-03-16' WHERE nit_sujeto = '6K'"));
        calcula_6k();
        // Typing a new income after Calcular, with no new Calcular, must hold the save back.
        if (cambio == QLatin1String("renta")) {
            m->caja("casilla21")->setFocus(Qt::MouseFocusReason);
            m->caja("casilla21")->selectAll();
            QTest::keyClicks(m->caja("casilla21"), QStringLiteral("90000"));
        } else if (cambio == QLatin1String("mes")) {
            m->lista("cmb_meses")->setCurrentIndex(3);
        } else if (cambio == QLatin1String("rechazado")) {
            // Two former employers from 0001-01-01 to 2009-12-31 are stored after the first
            // Calcular, so only the recalculation that typing 4500 triggers sees them and refuses.
            for (const char* nit : {"19", "27"})
                m->e.inserta(kAnio, filas::expatrono(QStringLiteral("124"), QStringLiteral("6K"), QString::fromLatin1(nit))
                                            .con({{"nombreexpatrono", QStringLiteral("Antiguo")}, {"rentaneta", 10}, {"retencion", 1},
                                                  {"fechadesde", QStringLiteral("0001-01-01")}, {"fechahasta", QStringLiteral("2009-12-31")}}));
            m->teclea("Casilla34", QStringLiteral("4500"));
        } else {
            // Aceptar answers the question about adding former employers; the dialog it opens
            // stores one former employer (50000 income, 100 withheld) as soon as it is shown.
            m->e.mensajes.responde(Respuesta::Aceptar);
            m->e.dialogos.al_mostrar_ventana([this](QWidget&) {
                m->e.inserta(kAnio, filas::expatrono(QStringLiteral("124"), QStringLiteral("6K"), QStringLiteral("19"))
                                            .con({{"nombreexpatrono", QStringLiteral("Viejo S.A.")}, {"rentaneta", 50000}, {"retencion", 100},
                                                  {"fechadesde", QStringLiteral("2009-01-01")}, {"fechahasta", QStringLiteral("2009-04-30")}}));
            });
            m->teclea("txt_nitex1", QStringLiteral("19"));
            // The window reads back the former employer just stored and fills its income box.
            QCOMPARE(m->caja("txt_renex1")->text(), QStringLiteral("50000"));
        }
        m->pulsa("Grabar");
        QTRY_COMPARE(textos(), mensajes);
        // Whatever the change, Grabar stays disabled and nothing reaches the update table or the
        // plan.
        QVERIFY(!m->boton("Grabar")->isEnabled());
        QCOMPARE(actualizadas(), 0LL);
        QCOMPARE(plan(), QStringList(12, QStringLiteral("250")));
    }

    // A NIT without a catalogue row but with a projection: Calcular says so instead of nothing.
    void calcularConUnNitFueraDelCatalogo()
    {
        // 94 has a projection in the year file but is not in the catalogue.
        m->e.inserta(kAnio, filas::proyectada_calculada(QStringLiteral("94"), QStringLiteral("124")));
        // Cancelar turns down the offer to add 94 to the catalogue; the projection still loads.
        m->e.mensajes.responde(Respuesta::Cancelar);
        elige_nit(QStringLiteral("94"));
        QTRY_COMPARE(m->caja("casilla21")->text(), QStringLiteral("100000"));
        QCOMPARE(textos(), (QStringList{"El NIT ingresado no existe, desea agregarlo al catalogo?", "Usted canceló la operación"}));
        m->e.mensajes.olvida();
        m->pulsa("Calcular");
        // Calcular checks the catalogue itself and refuses with a critical box instead of
        // computing.
        QCOMPARE(textos(), QStringList{"El NIT que ingreso no existe en el catalogo"});
        QCOMPARE(m->e.mensajes.cajas().first().icono, Icono::Critico);
        QVERIFY(!m->boton("Grabar")->isEnabled());
        // Focus returns to the NIT list so that a valid NIT can be chosen.
        QTRY_VERIFY(m->lista("Casilla3")->hasFocus());
    }

    // Enter in the empty list does nothing; leaving it empty makes Calcular usable again.
    void laListaVacia()
    {
        elige_nit(QStringLiteral("35"));
        QTRY_COMPARE(textos(), QStringList{QStringLiteral("Debe existir una proyectada para crear una actualización")});
        QVERIFY(!m->boton("Calcular")->isEnabled());
        m->e.mensajes.olvida();
        // The list has already been emptied by the refusal of 35, and Calcular is disabled.
        QWidget* edicion = m->lista("Casilla3")->lineEdit();
        edicion->setFocus();
        QTRY_VERIFY(edicion->hasFocus());
        // Return in the empty edit neither shows a message nor moves focus.
        QTest::keyClick(edicion, Qt::Key_Return);
        atiende_eventos();
        QVERIFY(textos().isEmpty());
        QVERIFY(m->lista("Casilla3")->hasFocus());
        // Leaving the empty list is what enables Calcular again.
        QTest::keyClick(edicion, Qt::Key_Tab);
        atiende_eventos();
        QVERIFY(textos().isEmpty());
        QVERIFY(m->boton("Calcular")->isEnabled());
    }

    // The store fails: told, and every box and the month chosen stay for another try.
    void unaFallaAlGrabarConservaLoTecleado()
    {
        // Calcula first so that Grabar is enabled; the boxes typed next are what must survive the
        // failure.
        calcula_6k();
        m->lista("cmb_meses")->setCurrentIndex(3);
        m->teclea("Casilla35", QStringLiteral("1500"));
        m->teclea("Casilla23", QStringLiteral("Otra S.A."));
        m->teclea("Casilla22", QStringLiteral("19"));
        m->teclea("casilla24", QStringLiteral("5000"));
        m->pulsa("Calcular");
        QVERIFY(m->boton("Grabar")->isEnabled());
        m->e.mensajes.olvida();
        // The trigger aborts any insert into `actualizada`, so the save fails partway after the
        // update window has committed to it.
        m->e.sql_anio(kAnio, QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON actualizada BEGIN SELECT RAISE(ABORT, 'falla inyectada'); END"));
        m->pulsa("Grabar");
        // The expected text ends with the failure reported by the main and year files, as
        // `rechazo_al_guardar` builds it from both paths.
        QCOMPARE(textos(), QStringList{QStringLiteral("Ocurrio algún error al guardar la información\n\nError:") +
                                       rechazo_al_guardar(m->e.archivo_principal(), m->e.archivo_anio(kAnio))});
        QCOMPARE(m->lista("Casilla3")->currentText(), QStringLiteral("6K"));
        QCOMPARE(m->lista("cmb_meses")->currentText(), QStringLiteral("Abril"));
        QCOMPARE(m->caja("casilla21")->text(), QStringLiteral("100000"));
        QCOMPARE(m->caja("Casilla35")->text(), QStringLiteral("1500"));
        QCOMPARE(m->caja("Casilla23")->text(), QStringLiteral("Otra S.A."));
        QCOMPARE(m->caja("casilla24")->text(), QStringLiteral("5000"));
        QCOMPARE(actualizadas(), 0LL);
        // The aborted save leaves no update and the plan as it was.
        QCOMPARE(plan(), QStringList(12, QStringLiteral("250")));
    }

    // Eliminar takes the update, the final declaration, their rows and the plan back to the
    // projection, all of it or nothing: a step the file refuses leaves every stored row as it
    // was, the boxes say what failed (the failure's own words following the window's first text
    // about it) and none says the information was deleted.
    void unaFallaAlEliminarNoBorraNada_data()
    {
        QTest::addColumn<QString>("falla");
        QTest::addColumn<QStringList>("dicho");  // after the question; %1 the failure's own words
        QTest::newRow("definitiva") << "CREATE TRIGGER falla BEFORE DELETE ON definitiva BEGIN SELECT RAISE(ABORT, 'x'); END"
                                    << QStringList{"No se pudo eliminar la definitiva\n\n%1", "Ocurrio algún error al eliminar la información"};
        QTest::newRow("actualizada") << "CREATE TRIGGER falla BEFORE DELETE ON actualizada BEGIN SELECT RAISE(ABORT, 'x'); END"
                                     << QStringList{"Ocurrio algún error al eliminar la información\n\n%1"};
        QTest::newRow("filas de la definitiva") << "CREATE TRIGGER falla BEFORE DELETE ON otro_patrono_proye WHEN OLD.status = 'D' "
                                                   "BEGIN SELECT RAISE(ABORT, 'x'); END"
                                                << QStringList{"No se pudo eliminar la definitiva\n\n%1",
                                                               "Ocurrio algún error al eliminar la información"};
        QTest::newRow("plan") << "CREATE TRIGGER falla BEFORE INSERT ON retenciones WHEN NEW.mes = 7 BEGIN SELECT RAISE(ABORT, 'x'); END"
                              << QStringList{"Ocurrio algún error al eliminar la información\n\n%1"};
    }
    void unaFallaAlEliminarNoBorraNada()
    {
        QFETCH(QString, falla);
        QFETCH(QStringList, dicho);
        // Stores an update from April through the window, so there is something for Eliminar to
        // remove.
        calcula_6k();
        m->lista("cmb_meses")->setCurrentIndex(3);
        m->pulsa("Calcular");
        m->pulsa("Grabar");
        QCOMPARE(actualizadas(), 1LL);
        m->e.inserta(kAnio, filas::definitiva(QStringLiteral("6K"), QStringLiteral("124")).con("periodo", 5));
        // One row of each status; only the 'D' row belongs to the final declaration, which the
        // third trigger case relies on.
        for (const char* status : {"A", "D"})
            m->e.inserta(kAnio, filas::otro_patrono_proye(QStringLiteral("6K"), QStringLiteral("124"), QString::fromLatin1(status)));
        elige_nit(QStringLiteral("6K"));
        // Choosing 6K again loads the stored update; waiting for April shows it has arrived.
        QTRY_COMPARE(m->lista("cmb_meses")->currentText(), QStringLiteral("Abril"));
        // A snapshot of every declaration table taken before the trigger exists, compared at the
        // end to show that no row changed.
        const std::string antes = m->e.foto_declaraciones(kAnio);
        // Each row's trigger makes one step of the delete fail: the final declaration, the update,
        // the declaration's rows, or rebuilding the plan from July.
        m->e.sql_anio(kAnio, falla);
        m->e.mensajes.olvida();
        m->e.mensajes.responde(Respuesta::Aceptar);
        m->pulsa("Eliminar");
        QStringList esperado{"Desea eliminar la actualizada?, de ser así \ntambién se eliminará su declaración definitiva si tuviera"};
        for (const QString& texto : dicho)
            esperado << QString(texto).replace(QStringLiteral("%1"), rechazo_al_guardar(m->e.archivo_anio(kAnio)));
        QCOMPARE(textos(), esperado);
        // The last box shown for a failure is critical.
        QCOMPARE(m->e.mensajes.cajas().last().icono, Icono::Critico);
        QCOMPARE(m->e.foto_declaraciones(kAnio), antes);
    }

    // The computation cannot read the year file: told, and every typed box stays.
    void unaFallaAlCalcularConservaLoTecleado()
    {
        calcula_6k();
        // With `expatrono` gone, any computation that reads former employers fails on the year
        // file.
        m->e.sql_anio(kAnio, QStringLiteral("DROP TABLE expatrono"));
        m->teclea("Casilla34", QStringLiteral("2500"));
        // Typing the deduction runs a computation that fails; one message arrives for it.
        QTRY_COMPARE(textos().size(), 1);
        QCOMPARE(textos().first(), falta_tabla(m->e.archivo_anio(kAnio)));
        m->pulsa("Calcular");
        // Calcular adds a second failure message rather than computing.
        QCOMPARE(textos().size(), 2);
        QVERIFY(!m->boton("Grabar")->isEnabled());
        QCOMPARE(m->lista("Casilla3")->currentText(), QStringLiteral("6K"));
        QCOMPARE(m->caja("casilla21")->text(), QStringLiteral("100000"));
        QCOMPARE(m->caja("Casilla34")->text(), QStringLiteral("2500"));
        QCOMPARE(actualizadas(), 0LL);
        // Messages are cleared after the checks.
        m->e.mensajes.olvida();
    }

    // Another copy of the program chooses another period: the header stays, the save is refused.
    void otroPeriodoElegidoPorOtraCopiaNoSeGraba()
    {
        calcula_6k();
        // Another copy switches the agent's working period to 2011, which changes the shared state
        // this window sees.
        QVERIFY(m->e.otra_copia_elige_periodo_anual(QStringLiteral("124"), 2011, m->w));
        QCOMPARE(m->e.contexto.estado.periodo_actual, texto_periodo_anual(2011));
        // The header keeps the 2010 dates the window opened with.
        QCOMPARE(m->caja("TxtDel")->text(), QStringLiteral("01/01/2010"));
        QCOMPARE(m->caja("TxtAl")->text(), QStringLiteral("31/12/2010"));
        m->pulsa("Grabar");
        QCOMPARE(textos(), QStringList{"El periodo de trabajo cambió desde que abrió esta ventana. "
                                       "Ciérrela y vuelva a abrirla para trabajar en el periodo elegido."});
        QCOMPARE(actualizadas(), 0LL);
        // The refused save writes to neither the 2010 nor the 2011 year file, and the typed income
        // stays.
        QCOMPARE(m->e.cuenta_anio(QStringLiteral("11"), QStringLiteral("actualizada")), 0LL);
        QCOMPARE(m->caja("casilla21")->text(), QStringLiteral("100000"));
    }
};

QTEST_MAIN(PruebaFrmActualizada)
#include "test_frm_actualizada.moc"
