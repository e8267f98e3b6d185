#include "app/MDICorvalin.h"
#include "bd/CreaBaseDatos.h"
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
    void teclea(QWidget* w, const QString& texto) { sustituye_y_sale(w, texto); }
    void elige_nit(const QString& nit)
    {
        QWidget* edicion = lista("Casilla3")->lineEdit();
        da_foco(edicion);
        lista("Casilla3")->clearEditText();
        QTest::keyClicks(edicion, nit);
        QTest::keyClick(edicion, Qt::Key_Tab);
        QApplication::processEvents();
    }
    void pulsa(const char* nombre) { pulsa_boton(ventana, nombre); }
    long long actualizadas() { return entorno->cuenta_anio(kAnio, QStringLiteral("actualizada")); }
    // Chooses 6K and computes; Grabar is then enabled.
    void calcula_6k()
    {
        elige_nit(QStringLiteral("6K"));
        QTRY_COMPARE(caja("casilla21")->text(), QStringLiteral("100000"));
        pulsa("Calcular");
        QVERIFY(boton("Grabar")->isEnabled());
        entorno->mensajes.olvida();
    }
    QStringList plan()
    {
        QStringList r;
        Recordset rs = entorno->consulta_anio(kAnio, QStringLiteral("SELECT retencion_mensual FROM retenciones WHERE nit_retenido = '6K' ORDER BY mes"));
        for (; !rs.eof(); rs.siguiente())
            r << rs.campo(QStringLiteral("retencion_mensual")).toString();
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
        entorno->inserta(kAnio, filas::proyectada(QStringLiteral("6K"), QStringLiteral("124"))
                                    .con({{"periodo", 5}, {"renta_neta", 100000}, {"total_renta_neta", 100000}, {"deduccion_personal", 36000},
                                          {"deduccion_cuotas", 4000}, {"primas_seguros", QVariant()}, {"cuotas_pensiones", QVariant()},
                                          {"otras_deducciones", QVariant()}, {"otros_gastos", QVariant()}, {"total_deducciones", 40000},
                                          {"renta_imponible", 60000}, {"impuesto_anual_pagar", 9000}, {"credito_estimado_iva", 6000},
                                          {"impuesto_anual_retencion", 3000}, {"retencion_mensaul", 250}}));
        for (int mes = 1; mes <= 12; ++mes)
            entorno->inserta(kAnio, filas::retencion_mes(QStringLiteral("124"), QStringLiteral("6K"), mes, 250));
        entorno->arranca();
        entorno->periodo_anual(2010, QStringLiteral("124"));
        ventana = entorno->abre(QStringLiteral("Actualizaciones"), QStringLiteral("FrmActualizada"));
        QVERIFY(ventana);
    }
    void cleanup() { entorno.reset(); }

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
        QCOMPARE(entorno->consulta_anio(kAnio, QStringLiteral("SELECT Mes_Act, primas_seguros FROM actualizada")).campo(QStringLiteral("Mes_Act")).toInt(), 4);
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
    }

    void grabarRechazaUnMesQueNoEsMes()
    {
        elige_nit(QStringLiteral("6K"));
        QTRY_COMPARE(caja("casilla21")->text(), QStringLiteral("100000"));
        lista("cmb_meses")->setEditText(QStringLiteral("Juni"));
        pulsa("Calcular");
        entorno->mensajes.olvida();
        QTest::mouseClick(boton("Grabar"), Qt::LeftButton);
        QTRY_COMPARE(textos().last(), QStringLiteral("Debe seleccionar el mes a partir de cual se actulizarán los datos..."));
        QCOMPARE(entorno->cuenta_anio(kAnio, QStringLiteral("actualizada")), 0);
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
        if (cambio == QLatin1String("rechazado"))
            entorno->sql_principal(QStringLiteral("UPDATE sujeto_retencion SET finicio_sujeto = '2010-03-16' WHERE nit_sujeto = '6K'"));
        calcula_6k();
        if (cambio == QLatin1String("renta")) {
            caja("casilla21")->setFocus(Qt::MouseFocusReason);
            caja("casilla21")->selectAll();
            QTest::keyClicks(caja("casilla21"), QStringLiteral("90000"));
        } else if (cambio == QLatin1String("mes")) {
            lista("cmb_meses")->setCurrentIndex(3);
        } else if (cambio == QLatin1String("rechazado")) {
            for (const char* nit : {"19", "27"})
                entorno->sql_anio(kAnio, QStringLiteral("INSERT INTO expatrono (nitagente, nitsujeto, nitexpatrono, "
                                                        "nombreexpatrono, rentaneta, retencion, fechadesde, fechahasta) "
                                                        "VALUES ('124', '6K', ?, 'Antiguo', 10, 1, '0001-01-01', '2009-12-31')"),
                                  {QString::fromLatin1(nit)});
            teclea(caja("Casilla34"), QStringLiteral("4500"));
        } else {
            entorno->mensajes.responde(Respuesta::Aceptar);
            entorno->dialogos.al_mostrar_ventana([this](QWidget&) {
                entorno->sql_anio(kAnio, QStringLiteral("INSERT INTO expatrono (nitagente, nitsujeto, nitexpatrono, "
                                                        "nombreexpatrono, rentaneta, retencion, fechadesde, fechahasta) "
                                                        "VALUES ('124', '6K', '19', 'Viejo S.A.', 50000, 100, "
                                                        "'2009-01-01', '2009-04-30')"));
            });
            teclea(caja("txt_nitex1"), QStringLiteral("19"));
            QCOMPARE(caja("txt_renex1")->text(), QStringLiteral("50000"));
        }
        pulsa("Grabar");
        QTRY_COMPARE(textos(), mensajes);
        QVERIFY(!boton("Grabar")->isEnabled());
        QCOMPARE(actualizadas(), 0LL);
        QCOMPARE(plan(), QStringList(12, QStringLiteral("250")));
    }

    // A NIT without a catalogue row but with a projection: Calcular says so instead of nothing.
    void calcularConUnNitFueraDelCatalogo()
    {
        const QString columnas = QStringLiteral("periodo, renta_neta, total_renta_neta, deduccion_personal, deduccion_cuotas, primas_seguros, "
                                                "cuotas_pensiones, otras_deducciones, otros_gastos, total_deducciones, renta_imponible, "
                                                "impuesto_anual_pagar, credito_estimado_iva, impuesto_anual_retencion, retencion_mensaul, "
                                                "NoFormulario");
        entorno->sql_anio(kAnio, QStringLiteral("INSERT INTO proyectada (nit_sujeto, nit_agente, %1) SELECT '94', nit_agente, %1 FROM proyectada")
                                     .arg(columnas));
        entorno->mensajes.responde(Respuesta::Cancelar);
        elige_nit(QStringLiteral("94"));
        QTRY_COMPARE(caja("casilla21")->text(), QStringLiteral("100000"));
        QCOMPARE(textos(), (QStringList{"El NIT ingresado no existe, desea agregarlo al catalogo?", "Usted canceló la operación"}));
        entorno->mensajes.olvida();
        pulsa("Calcular");
        QCOMPARE(textos(), QStringList{"El NIT que ingreso no existe en el catalogo"});
        QCOMPARE(entorno->mensajes.cajas().first().icono, Icono::Critico);
        QVERIFY(!boton("Grabar")->isEnabled());
        QTRY_VERIFY(lista("Casilla3")->hasFocus());
    }

    // Enter in the empty list does nothing; leaving it empty makes Calcular usable again.
    void laListaVacia()
    {
        elige_nit(QStringLiteral("35"));
        QTRY_COMPARE(textos(), QStringList{QStringLiteral("Debe existir una proyectada para crear una actualización")});
        QVERIFY(!boton("Calcular")->isEnabled());
        entorno->mensajes.olvida();
        QWidget* edicion = lista("Casilla3")->lineEdit();
        edicion->setFocus();
        QTRY_VERIFY(edicion->hasFocus());
        QTest::keyClick(edicion, Qt::Key_Return);
        atiende_eventos();
        QVERIFY(textos().isEmpty());
        QVERIFY(lista("Casilla3")->hasFocus());
        QTest::keyClick(edicion, Qt::Key_Tab);
        atiende_eventos();
        QVERIFY(textos().isEmpty());
        QVERIFY(boton("Calcular")->isEnabled());
    }

    // The store fails: told, and every box and the month chosen stay for another try.
    void unaFallaAlGrabarConservaLoTecleado()
    {
        calcula_6k();
        lista("cmb_meses")->setCurrentIndex(3);
        teclea(caja("Casilla35"), QStringLiteral("1500"));
        teclea(caja("Casilla23"), QStringLiteral("Otra S.A."));
        teclea(caja("Casilla22"), QStringLiteral("19"));
        teclea(caja("casilla24"), QStringLiteral("5000"));
        pulsa("Calcular");
        QVERIFY(boton("Grabar")->isEnabled());
        entorno->mensajes.olvida();
        entorno->sql_anio(kAnio, QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON actualizada BEGIN SELECT RAISE(ABORT, 'falla inyectada'); END"));
        pulsa("Grabar");
        QCOMPARE(textos(), (QStringList{"Error:falla inyectada", "Ocurrio algún error al guardar la información"}));
        QCOMPARE(lista("Casilla3")->currentText(), QStringLiteral("6K"));
        QCOMPARE(lista("cmb_meses")->currentText(), QStringLiteral("Abril"));
        QCOMPARE(caja("casilla21")->text(), QStringLiteral("100000"));
        QCOMPARE(caja("Casilla35")->text(), QStringLiteral("1500"));
        QCOMPARE(caja("Casilla23")->text(), QStringLiteral("Otra S.A."));
        QCOMPARE(caja("casilla24")->text(), QStringLiteral("5000"));
        QCOMPARE(actualizadas(), 0LL);
        QCOMPARE(plan(), QStringList(12, QStringLiteral("250")));
    }

    // The computation cannot read the year file: told, and every typed box stays.
    void unaFallaAlCalcularConservaLoTecleado()
    {
        calcula_6k();
        entorno->sql_anio(kAnio, QStringLiteral("DROP TABLE expatrono"));
        teclea(caja("Casilla34"), QStringLiteral("2500"));
        QTRY_COMPARE(textos().size(), 1);
        QVERIFY2(textos().first().contains(QStringLiteral("expatrono")), qPrintable(textos().first()));
        pulsa("Calcular");
        QCOMPARE(textos().size(), 2);
        QVERIFY(!boton("Grabar")->isEnabled());
        QCOMPARE(lista("Casilla3")->currentText(), QStringLiteral("6K"));
        QCOMPARE(caja("casilla21")->text(), QStringLiteral("100000"));
        QCOMPARE(caja("Casilla34")->text(), QStringLiteral("2500"));
        QCOMPARE(actualizadas(), 0LL);
        entorno->mensajes.olvida();
    }

    // Another copy of the program chooses another period: the header stays, the save is refused.
    void otroPeriodoElegidoPorOtraCopiaNoSeGraba()
    {
        calcula_6k();
        QVERIFY(entorno->otra_copia_elige_periodo_anual(QStringLiteral("124"), 2011, ventana));
        QCOMPARE(entorno->contexto.estado.periodo_actual, texto_periodo_anual(2011));
        QCOMPARE(caja("TxtDel")->text(), QStringLiteral("01/01/2010"));
        QCOMPARE(caja("TxtAl")->text(), QStringLiteral("31/12/2010"));
        pulsa("Grabar");
        QCOMPARE(textos(), QStringList{"El periodo de trabajo cambió desde que abrió esta ventana. "
                                       "Ciérrela y vuelva a abrirla para trabajar en el periodo elegido."});
        QCOMPARE(actualizadas(), 0LL);
        QCOMPARE(entorno->cuenta_anio(QStringLiteral("11"), QStringLiteral("actualizada")), 0LL);
        QCOMPARE(caja("casilla21")->text(), QStringLiteral("100000"));
    }
};

QTEST_MAIN(PruebaFrmActualizada)
#include "test_frm_actualizada.moc"
