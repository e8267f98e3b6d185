#include "app/MDICorvalin.h"
#include "tests/support/ui/EntornoPrincipal.h"
#include "tests/support/ui/VentanaPrueba.h"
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

    std::unique_ptr<EntornoPrincipal> entorno;
    QPointer<QWidget> ventana;
    const QString kAnio = QStringLiteral("10");

    QLineEdit* caja(const char* n) const { return ventana->findChild<QLineEdit*>(QString::fromLatin1(n)); }
    QComboBox* lista(const char* n) const { return ventana->findChild<QComboBox*>(QString::fromLatin1(n)); }
    QPushButton* boton(const char* n) const { return ventana->findChild<QPushButton*>(QString::fromLatin1(n)); }
    QStringList textos() const { return entorno->mensajes.textos(); }

    // Types into a box that has the focus and leaves it with Tab.
    void teclea(QWidget* w, const QString& texto)
    {
        w->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), w);
        QApplication::processEvents();  // the field left runs its check first
        if (auto* l = qobject_cast<QLineEdit*>(w))
            l->selectAll();
        QTest::keyClicks(w, texto);
        QTest::keyClick(w, Qt::Key_Tab);
        QApplication::processEvents();
    }
    void elige_nit(const QString& nit)
    {
        QWidget* edicion = lista("Casilla3")->lineEdit();
        edicion->setFocus();
        QTRY_VERIFY(edicion->hasFocus());
        lista("Casilla3")->clearEditText();
        QTest::keyClicks(edicion, nit);
        QTest::keyClick(edicion, Qt::Key_Tab);
        QApplication::processEvents();
    }
    void pulsa(const char* nombre)
    {
        QTest::mouseClick(boton(nombre), Qt::LeftButton);
        QApplication::processEvents();
    }
    QStringList plan()
    {
        QStringList r;
        Recordset rs = entorno->consulta_anio(kAnio, QStringLiteral("SELECT retencion_mensual FROM retenciones WHERE nit_retenido = '6K' ORDER BY mes"));
        for (; !rs.eof(); rs.siguiente())
            r << rs.campo(0).toString();
        return r;
    }

private slots:
    void init()
    {
        entorno = std::make_unique<EntornoPrincipal>();
        entorno->agrega_agente(QStringLiteral("124"), QStringLiteral("Patrono Uno"));
        entorno->agrega_sujeto(QStringLiteral("6K"), QStringLiteral("124"), QStringLiteral("Ana"), QStringLiteral("2009-05-01"));
        entorno->agrega_sujeto(QStringLiteral("35"), QStringLiteral("124"), QStringLiteral("Sin proyectada"), QStringLiteral("2009-05-01"));
        // The projection: 100000 of income, 4000 of social security, 500 a month all year.
        entorno->sql_anio(kAnio, QStringLiteral("INSERT INTO proyectada VALUES ('6K', '124', 5, 100000, 100000, 36000, 4000, NULL, NULL, NULL, NULL, "
                                                "40000, 60000, 9000, 6000, 3000, 250, NULL)"));
        for (int mes = 1; mes <= 12; ++mes)
            entorno->sql_anio(kAnio, QStringLiteral("INSERT INTO retenciones VALUES ('124', '6K', ?, 250)"), {mes});
        entorno->arranca();
        entorno->periodo_anual(2010, QStringLiteral("124"));
        ventana = entorno->elige(QStringLiteral("Actualizaciones"), QStringLiteral("FrmActualizada"));
        QVERIFY(ventana);
        QVERIFY(muestra_activa(ventana));
    }
    void cleanup()
    {
        cierra_ventana(QStringLiteral("FrmActualizada"));
        QVERIFY2(entorno->mensajes.inesperadas().isEmpty(), qPrintable(textos().join(" | ")));
        entorno.reset();
    }

    void abreConElPeriodoElAgenteYLosMeses()
    {
        QCOMPARE(ventana->windowTitle(), QStringLiteral("Actualizaciones"));
        QCOMPARE(caja("TxtDel")->text(), QStringLiteral("01/01/2010"));
        QCOMPARE(caja("TxtAl")->text(), QStringLiteral("31/12/2010"));
        QCOMPARE(caja("Casilla19")->text(), QStringLiteral("124"));
        QCOMPARE(caja("Casilla20")->text(), QStringLiteral("Patrono Uno"));
        QCOMPARE(caja("Casilla32")->text(), QStringLiteral("36000"));
        QCOMPARE(elementos(lista("Casilla3")), (QStringList{"6K", "35"}));
        QCOMPARE(lista("cmb_meses")->count(), 12);
        QCOMPARE(lista("cmb_meses")->currentText(), QStringLiteral("Junio"));
        QVERIFY(!boton("Eliminar")->isEnabled());
        QVERIFY(textos().isEmpty());
        guarda_captura(ventana, QStringLiteral("FrmActualizada"));
    }

    void desdeLaProyectadaCalculaGrabaCargaYElimina()
    {
        elige_nit(QStringLiteral(" 6k"));
        QTRY_COMPARE(caja("casilla21")->text(), QStringLiteral("100000"));
        QCOMPARE(lista("Casilla3")->currentText(), QStringLiteral("6K"));
        QCOMPARE(caja("Casilla4")->text(), QStringLiteral("Ana"));
        QVERIFY(boton("Eliminar")->isEnabled());
        QVERIFY(!boton("Grabar")->isEnabled());
        // Whole year: 60000 taxed at 15 %, less 6 % of the income; from June, five months planned.
        QCOMPARE(caja("Casilla40")->text(), QStringLiteral(" 60000"));
        QCOMPARE(caja("Casilla42")->text(), QStringLiteral(" 9000"));
        QCOMPARE(caja("Casilla44")->text(), QStringLiteral(" 3000"));
        QCOMPARE(caja("txt_retenacum")->text(), QStringLiteral("1250"));
        QCOMPARE(caja("Casilla45")->text(), QStringLiteral(" 250"));

        lista("cmb_meses")->setCurrentIndex(3);  // Abril
        pulsa("Calcular");
        QVERIFY(boton("Grabar")->isEnabled());
        QCOMPARE(caja("txt_retenacum")->text(), QStringLiteral("750"));
        QCOMPARE(caja("Casilla45")->text(), QStringLiteral(" 250"));
        teclea(caja("Casilla34"), QStringLiteral("9000"));
        QVERIFY(!boton("Grabar")->isEnabled());
        pulsa("Calcular");
        QCOMPARE(caja("Casilla44")->text(), QStringLiteral(" 1650"));
        QCOMPARE(caja("Casilla45")->text(), QStringLiteral(" 100"));
        pulsa("Grabar");
        QCOMPARE(textos(), QStringList{QStringLiteral("La información fue guardada con éxito")});
        QVERIFY(lista("Casilla3")->currentText().isEmpty());
        QCOMPARE(lista("cmb_meses")->currentText(), QStringLiteral("Junio"));
        QCOMPARE(entorno->consulta_anio(kAnio, QStringLiteral("SELECT Mes_Act, primas_seguros FROM actualizada")).campo(0).toInt(), 4);
        QCOMPARE(plan(), (QStringList{"250", "250", "250", "100", "100", "100", "100", "100", "100", "100", "100", "100"}));

        // Chosen again, the stored update comes back with its month.
        entorno->mensajes.olvida();
        elige_nit(QStringLiteral("6K"));
        QTRY_COMPARE(caja("Casilla34")->text(), QStringLiteral("9000"));
        QCOMPARE(lista("cmb_meses")->currentText(), QStringLiteral("Abril"));

        // Deleted with its final declaration; the plan goes back to the projection.
        entorno->sql_anio(kAnio, QStringLiteral("INSERT INTO definitiva (nit_sujeto, nit_agente, periodo) VALUES ('6K', '124', 5)"));
        entorno->mensajes.responde(Respuesta::Aceptar);
        pulsa("Eliminar");
        QCOMPARE(textos(), (QStringList{"Desea eliminar la actualizada?, de ser así \ntambién se eliminará su declaración definitiva si tuviera",
                                        "La información fue eliminada con éxito"}));
        QCOMPARE(entorno->cuenta_anio(kAnio, QStringLiteral("actualizada")), 0);
        QCOMPARE(entorno->cuenta_anio(kAnio, QStringLiteral("definitiva")), 0);
        QCOMPARE(plan(), QStringList(12, QStringLiteral("250")));
        QVERIFY(!boton("Eliminar")->isEnabled());
    }

    void sinProyectadaSeRechaza()
    {
        elige_nit(QStringLiteral("35"));
        QTRY_COMPARE(textos(), QStringList{QStringLiteral("Debe existir una proyectada para crear una actualización")});
        QCOMPARE(entorno->mensajes.cajas().first().icono, Icono::Critico);
        QVERIFY(!boton("Calcular")->isEnabled());
        QVERIFY(lista("Casilla3")->currentText().isEmpty());
    }

    void rechazosDeLasCasillas_data()
    {
        QTest::addColumn<QString>("casilla");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<QString>("queda");
        QTest::newRow("renta cero") << "casilla21" << "0" << QStringList{"El valor de la Renta Neta no puede ser menor o igual a cero"} << "";
        QTest::newRow("renta no numero") << "casilla21" << "12a" << QStringList{"Solo debes de ingresar números"} << "12a";
        QTest::newRow("otro patrono mayor") << "casilla24" << "100001"
                                            << QStringList{"Esta Renta no puede ser mayor a la reportada por el declarante\nRefierase al Artículo 33 del Reglamento del ISR"}
                                            << "";
        QTest::newRow("deduccion no numero") << "Casilla36" << "1-2" << QStringList{"Solo se deben ingresar valores númericos"} << "1-2";
        QTest::newRow("nit otro patrono") << "Casilla22" << "46" << QStringList{"El NIT  es inválido"} << "";
        QTest::newRow("nombre otro patrono") << "Casilla23" << "A&B" << QStringList{"El campo contiene caracteres inválidos !#$%&/()=?¡¿¡[]"} << "";
        QTest::newRow("credito sobre el limite") << "Casilla43" << "12000.01"
                                                 << QStringList{"El valor del Credito por IVA no puede ser mayor\nal 12% del total de su renta neta"} << "12000.01";
        QTest::newRow("credito cero") << "Casilla43" << "0" << QStringList{"Solo se deben ingresar valores númericos"} << "0";
    }
    void rechazosDeLasCasillas()
    {
        QFETCH(QString, casilla);
        QFETCH(QString, texto);
        QFETCH(QStringList, mensajes);
        QFETCH(QString, queda);
        elige_nit(QStringLiteral("6K"));
        QTRY_COMPARE(caja("casilla21")->text(), QStringLiteral("100000"));
        entorno->mensajes.olvida();
        QLineEdit* c = caja(casilla.toLatin1().constData());
        teclea(c, texto);
        QTRY_COMPARE(textos(), mensajes);
        QCOMPARE(c->text(), queda);
        QTRY_COMPARE(QApplication::focusWidget(), c);
        // Out of the refused box, with what the user can do next.
        c->setText(casilla == QStringLiteral("Casilla43") ? QStringLiteral("6000") : QString());
    }

    void creditoDocumentadoCalculaYHabilitaGrabar()
    {
        elige_nit(QStringLiteral("6K"));
        QTRY_COMPARE(caja("casilla21")->text(), QStringLiteral("100000"));
        entorno->mensajes.olvida();
        teclea(caja("Casilla43"), QStringLiteral("12000"));
        QTRY_COMPARE(textos(), QStringList{QStringLiteral("Debe tener un documento de soporte para grabar este cambio...\n"
                                                          "Refiérase al Art. 35 inciso 5 del Reglamento del ISR...")});
        QVERIFY(boton("Grabar")->isEnabled());
        QCOMPARE(caja("Casilla43")->text(), QStringLiteral("12000"));
        QCOMPARE(caja("Casilla44")->text(), QStringLiteral("0"));
        pulsa("Calcular");
        QCOMPARE(caja("Casilla43")->text(), QStringLiteral("12000"));
        estado_actualizada().credito_iva_automatico = true;
    }

    void grabarRechazaUnMesQueNoEsMes()
    {
        elige_nit(QStringLiteral("6K"));
        QTRY_COMPARE(caja("casilla21")->text(), QStringLiteral("100000"));
        pulsa("Calcular");
        lista("cmb_meses")->setEditText(QStringLiteral("Juni"));
        entorno->mensajes.olvida();
        QTest::mouseClick(boton("Grabar"), Qt::LeftButton);
        QTRY_COMPARE(textos().last(), QStringLiteral("Debe seleccionar el mes a partir de cual se actulizarán los datos..."));
        QCOMPARE(entorno->cuenta_anio(kAnio, QStringLiteral("actualizada")), 0);
        QCOMPARE(plan(), QStringList(12, QStringLiteral("250")));
    }
};

QTEST_MAIN(PruebaFrmActualizada)
#include "test_frm_actualizada.moc"
