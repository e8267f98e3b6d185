#include "catalogues/ui/FrmAgregaExpatronos.h"
#include "platform/ExplicaErrorBD.h"
#include "tests/support/FallasDisco.h"
#include "shell/ui/CajaFecha.h"
#include "shell/ui/CajaMonto.h"
#include "tests/support/ui/EntornoPrincipal.h"
#include "tests/support/ui/VentanaPrueba.h"
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <memory>
#include <optional>

namespace {
const QString kAgente = QStringLiteral("124");
const QString kSujeto = QStringLiteral("6K");
const QString kYY = QStringLiteral("10");
}

// The former-employer window, driven as a user does: from the menu or from a declaration window.
class PruebaFrmAgregaExpatronos : public QObject {
    Q_OBJECT

    std::unique_ptr<EntornoPrincipal> e;
    QPointer<QWidget> v;

    template <class T = QLineEdit>
    T* control(const char* nombre) const { return control_de<T>(v, nombre); }
    QPushButton* boton(const char* nombre) const { return control<QPushButton>(nombre); }
    QStringList textos() const { return e->mensajes.textos(); }

    void abre_del_menu()
    {
        e->arranca();
        e->periodo_anual(2010, kAgente);
        v = e->abre(QStringLiteral("Expatronos"), QStringLiteral("FrmAgregaExpatronos"));
        QVERIFY(v);
    }
    void teclea(QWidget* campo, const QString& texto) { teclea_y_sale(campo, texto); }
    void llena(const QString& nit, const QString& renta, const QString& desde, const QString& hasta)
    {
        teclea(control("txtSujeto"), kSujeto);
        teclea(control("txtNit"), nit);
        teclea(control("txtNombre"), QStringLiteral("Empresa, S.A."));
        teclea(control("txtRenta"), renta);
        teclea(control("txt_reten"), QStringLiteral("100"));
        teclea(control("FechaInicio"), desde);
        teclea(control("FechaFin"), hasta);
    }
    Recordset filas() { return e->consulta_anio(kYY, QStringLiteral("SELECT nitexpatrono, rentaneta, retencion, fechadesde, fechahasta FROM expatrono ORDER BY rowid")); }

private slots:
    void init()
    {
        e = std::make_unique<EntornoPrincipal>();  // today is 15/06/2010
        e->agrega_agente(kAgente, QStringLiteral("Agencia Uno"));
        e->agrega_sujeto(kSujeto, kAgente, QStringLiteral("Ana"), QStringLiteral("2010-06-01"));
    }
    void cleanup() { e.reset(); }

    void agregaCambiaListaYElimina()
    {
        abre_del_menu();
        QCOMPARE(v->windowTitle(), QStringLiteral("Agregar Expatronos..."));
        QCOMPARE(control("TxtDel")->text(), QStringLiteral("01/01/2010"));
        QCOMPARE(control("TxtAl")->text(), QStringLiteral("31/12/2010"));
        QCOMPARE(control("Nombre")->text(), QStringLiteral("Agencia Uno"));

        llena(QStringLiteral("19"), QStringLiteral("5000.5"), QStringLiteral("01012010"), QStringLiteral("31032010"));
        guarda_captura(v, QStringLiteral("FrmAgregaExpatronos"));
        QTest::mouseClick(boton("Grabar"), Qt::LeftButton);
        QCOMPARE(textos(), QStringList{"La información fue guardada con éxito"});
        QCOMPARE(control("txtSujeto")->text(), QString());  // cleared
        Recordset rs = filas();
        QCOMPARE(rs.cuenta(), 1);
        QCOMPARE(rs.campo(QStringLiteral("rentaneta")).toDouble(), 5000.5);
        QCOMPARE(rs.campo(QStringLiteral("fechadesde")).toString(), QStringLiteral("2010-01-01"));

        // The first again: leaving its NIT loads it; the save asks before changing.
        e->mensajes.olvida();
        teclea(control("txtSujeto"), kSujeto);
        teclea(control("txtNit"), QStringLiteral("19"));
        QCOMPARE(control("txtNombre")->text(), QStringLiteral("Empresa, S.A."));
        QCOMPARE(control<CajaMonto>("txtRenta")->text(), QStringLiteral("5000.5"));
        QCOMPARE(control<CajaFecha>("FechaFin")->texto(), QStringLiteral("31/03/2010"));
        control("txtRenta")->setText(QStringLiteral("6000"));
        e->mensajes.responde(Respuesta::Aceptar);
        QTest::mouseClick(boton("Grabar"), Qt::LeftButton);
        QCOMPARE(textos(), (QStringList{"La información ya existe, desea modificarla?", "La información fue actualizada con éxito"}));
        QCOMPARE(filas().campo(QStringLiteral("rentaneta")).toDouble(), 6000.0);

        // A second one, after the first; re-saving the first would now be tested against its own period.
        e->mensajes.olvida();
        llena(QStringLiteral("27"), QStringLiteral("3000"), QStringLiteral("01042010"), QStringLiteral("30042010"));
        QTest::mouseClick(boton("Grabar"), Qt::LeftButton);
        QCOMPARE(textos(), QStringList{"La información fue guardada con éxito"});


        // Listed on the second tab and deleted.
        e->mensajes.olvida();
        control<QTabWidget>("Generales")->setCurrentIndex(1);
        auto* lista = control<QComboBox>("CmbNitConsulta");
        lista->setFocus();
        QTRY_COMPARE(lista->count(), 1);
        lista->setCurrentIndex(0);
        emit lista->activated(0);
        auto* grid = control<QTableWidget>("grid");
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("19"));
        QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("6000"));
        QVERIFY(boton("Eliminar")->isEnabled());
        grid->setCurrentCell(0, 1);
        e->mensajes.responde(Respuesta::Si);
        QTest::mouseClick(boton("Eliminar"), Qt::LeftButton);
        QCOMPARE(textos(), (QStringList{"¿Desea eliminiar el ingreso con la siguiente información?\n\nNIT Expatrono  = 19\n"
                                        "Renta Neta     = 6000\nRetención      = 100",
                                        "El registro ha sido eliminado con éxito"}));
        QCOMPARE(filas().cuenta(), 1);
        QCOMPARE(grid->rowCount(), 1);  // listed again from the table
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("27"));

        // The last line: the grid empties and the button goes off.
        e->mensajes.olvida();
        grid->setCurrentCell(0, 1);
        e->mensajes.responde(Respuesta::Si);
        QTest::mouseClick(boton("Eliminar"), Qt::LeftButton);
        QCOMPARE(textos().last(), QStringLiteral("El registro ha sido eliminado con éxito"));
        QCOMPARE(grid->rowCount(), 0);
        QVERIFY(!boton("Eliminar")->isEnabled());
        QCOMPARE(filas().cuenta(), 0);
    }

    // The save keeps the failure to itself and shows its own text: the explanation follows it,
    // naming the year file. Once the file takes writing again, the same save goes through,
    // without leaving the program.
    void unArchivoDelAnioDeSoloLecturaSeExplicaTrasElAvisoDeLaVentana()
    {
        abre_del_menu();
        const QString anio = abre_conexion_anio(kYY)->archivo();
        llena(QStringLiteral("19"), QStringLiteral("5000"), QStringLiteral("01012010"), QStringLiteral("31032010"));
        e->mensajes.olvida();
        {
            SoloLectura solo_lectura(anio);
            if (!solo_lectura.vigente())
                QSKIP("este sistema de archivos no deja el archivo de solo lectura");
            e->conexiones.vacia();  // as at the program's start: the file is opened as it is now
            QTest::mouseClick(boton("Grabar"), Qt::LeftButton);
        }
        QCOMPARE(textos(), QStringList{QStringLiteral("Ocurrio algún error al guardar la información\n\n") +
                                       describe_falla_bd(FallaArchivoBD::SoloLectura, anio,
                                                         QStringLiteral("attempt to write a readonly database"))});
        QCOMPARE(e->mensajes.cajas().first().icono, Icono::Critico);
        QCOMPARE(filas().cuenta(), 0);
        QCOMPARE(control("txtNit")->text(), QStringLiteral("19"));

        e->mensajes.olvida();
        QTest::mouseClick(boton("Grabar"), Qt::LeftButton);
        QCOMPARE(textos(), QStringList{"La información fue guardada con éxito"});
        QCOMPARE(filas().cuenta(), 1);
    }

    void montosMuestranElFormatoYRechazanLoQueNoEsNumero_data()
    {
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("renta");  // typed first into txtRenta
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("renta formateada") << "txtRenta" << "" << "12345.5" << "" << "Q12,345.50";
        QTest::newRow("renta con letras") << "txtRenta" << "" << "12abc" << "Solo debe ingresar números" << "";
        QTest::newRow("renta solo letras") << "txtRenta" << "" << "abc" << "El valor de la Renta Neta no puede ser menor o igual a 0" << "";
        QTest::newRow("renta cero") << "txtRenta" << "" << "0" << "El valor de la Renta Neta no puede ser menor o igual a 0" << "";
        QTest::newRow("retencion formateada") << "txt_reten" << "5000" << "1000" << "" << "Q1,000.00";
        QTest::newRow("retencion con letras") << "txt_reten" << "5000" << "12abc" << "Solo debe ingresar números" << "";
        QTest::newRow("retencion negativa") << "txt_reten" << "5000" << "-1" << "El valor de la Retención no puede ser menor a cero" << "";
        QTest::newRow("retencion igual") << "txt_reten" << "5000" << "5000" << "El valor de la Retención no puede igual o mayor al de la Renta Neta" << "";
        QTest::newRow("retencion sin renta") << "txt_reten" << "" << "0" << "El valor de la Retención no puede igual o mayor al de la Renta Neta" << "";
    }
    void montosMuestranElFormatoYRechazanLoQueNoEsNumero()
    {
        QFETCH(QString, caja);
        QFETCH(QString, renta);
        QFETCH(QString, tecleado);
        QFETCH(QString, mensaje);
        QFETCH(QString, mostrado);
        abre_del_menu();
        if (!renta.isEmpty())
            teclea(control("txtRenta"), renta);
        auto* c = control<CajaMonto>(caja.toLatin1().constData());
        teclea(c, tecleado);
        QCOMPARE(textos(), mensaje.isEmpty() ? QStringList{} : QStringList{mensaje});
        if (mensaje.isEmpty()) {
            QTRY_VERIFY(!c->hasFocus());
            QCOMPARE(c->text(), tecleado);
        } else {
            QTRY_VERIFY(c->hasFocus());
            QCOMPARE(c->text(), QString());
        }
        QCOMPARE(c->texto_mostrado(), mostrado);
    }

    void fechas_data()
    {
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("inicio hoy") << "FechaInicio" << "" << "15062010" << "";
        QTest::newRow("inicio manana") << "FechaInicio" << "" << "16062010" << "La fecha de inicio de labores\nno puede ser mayor a la de hoy...";
        QTest::newRow("inicio 1899") << "FechaInicio" << "" << "31121899" << "Debe ingresar un año válido";
        QTest::newRow("fin antes del inicio") << "FechaFin" << "01032010" << "28022010" << "La Fecha Fin de labores no puede ser menor a la Fecha de Inicio...";
        QTest::newRow("fin en 2009") << "FechaFin" << "" << "31122009" << "La fecha fin de labores debe estar comprendida\nentre el periodo fiscal predeterminado...";
        QTest::newRow("fin en 2011") << "FechaFin" << "" << "01012011" << "La fecha fin de labores debe estar comprendida\nentre el periodo fiscal predeterminado...";
        QTest::newRow("fin invalida") << "FechaFin" << "" << "31022010" << "No es una fecha válida, favor verifique";
    }
    void fechas()
    {
        QFETCH(QString, caja);
        QFETCH(QString, inicio);
        QFETCH(QString, tecleado);
        QFETCH(QString, mensaje);
        abre_del_menu();
        if (!inicio.isEmpty())
            teclea(control("FechaInicio"), inicio);
        auto* c = control<CajaFecha>(caja.toLatin1().constData());
        teclea(c, tecleado);
        QCOMPARE(textos(), mensaje.isEmpty() ? QStringList{} : QStringList{mensaje});
        QCOMPARE(c->esta_vacia(), !mensaje.isEmpty());
    }

    void sinAsalariadoActivoNoGraba()
    {
        e->sql_principal(QStringLiteral("UPDATE sujeto_retencion SET ffin_sujeto = '2010-06-10'"));
        abre_del_menu();
        llena(QStringLiteral("19"), QStringLiteral("5000"), QStringLiteral("01012010"), QStringLiteral("31032010"));
        QTest::mouseClick(boton("Grabar"), Qt::LeftButton);
        QCOMPARE(textos(), QStringList{"El asalariado no existe, favor de ingresarlo accediendo a la parte de catalogos y grabarlo!!!!"});
        QCOMPARE(control("txtNit")->text(), QString());
        QCOMPARE(e->cuenta_anio(kYY, QStringLiteral("expatrono")), 0);
    }

    void obligatoriosYPeriodoRechazado()
    {
        abre_del_menu();
        llena(QStringLiteral("19"), QStringLiteral("5000"), QStringLiteral("01012010"), QString());
        QTest::mouseClick(boton("Grabar"), Qt::LeftButton);
        QCOMPARE(textos(), QStringList{"Ingrese fecha fin de labores..."});
        // Ends on the day the employee starts with the agent: refused, the dates stay.
        e->mensajes.olvida();
        teclea(control("FechaFin"), QStringLiteral("01062010"));
        QTest::mouseClick(boton("Grabar"), Qt::LeftButton);
        QCOMPARE(textos(), QStringList{"La fecha ingresada no corresponde, favor de revisar los datos ingresados"});
        QCOMPARE(control<CajaFecha>("FechaFin")->texto(), QStringLiteral("01/06/2010"));
        QCOMPARE(e->cuenta_anio(kYY, QStringLiteral("expatrono")), 0);
    }

    void nitsSeRecortanYPasanAMayusculas()
    {
        abre_del_menu();
        teclea(control("txtSujeto"), QStringLiteral(" 6k "));
        QCOMPARE(control("txtSujeto")->text(), kSujeto);
        teclea(control("txtNit"), QStringLiteral("125"));
        QCOMPARE(textos(), QStringList{"El NIT ingresado no es válido\nFavor verifique..."});
        QCOMPARE(control("txtNit")->text(), QString());
    }

    void listaDeConsultaNoAceptaTecleo()
    {
        e->sql_anio(kYY, QStringLiteral("INSERT INTO expatrono (nitagente, nitsujeto, nitexpatrono, nombreexpatrono, rentaneta, "
                                        "retencion, fechadesde, fechahasta) "
                                        "VALUES (?, ?, '19', 'X', 1, 0, '2010-01-01', '2010-01-31')"), {kAgente, kSujeto});
        abre_del_menu();
        control<QTabWidget>("Generales")->setCurrentIndex(1);
        auto* lista = control<QComboBox>("CmbNitConsulta");
        lista->setFocus();
        QTRY_COMPARE(lista->count(), 1);
        QCOMPARE(panel_estado(v, QStringLiteral("StatusBar"), 3)->text(), QStringLiteral("Seleccione el NIT..."));
        QTest::keyClick(lista, Qt::Key_A);
        QCOMPARE(textos(), QStringList{"No puede cambiar los datos que se muestran"});
        QCOMPARE(lista->currentText(), QString());
        QCOMPARE(lista->count(), 1);
    }

    // The declaration's question always opens the form modally with both NITs and waits for it;
    // the window opened from the menu, with what the user left typed there, stays as it was.
    void modalConLosNitsDesdeUnaDeclaracion_data()
    {
        QTest::addColumn<bool>("abierta_del_menu");
        QTest::newRow("sin otra abierta") << false;
        QTest::newRow("abierta del menu") << true;
    }
    void modalConLosNitsDesdeUnaDeclaracion()
    {
        QFETCH(bool, abierta_del_menu);
        QPointer<QWidget> del_menu;
        if (abierta_del_menu) {
            abre_del_menu();
            del_menu = v;
            teclea(control("txtNombre"), QStringLiteral("A medias"));
        } else {
            e->periodo_anual(2010, kAgente);
        }
        auto duenio = principal_de_prueba();
        duenio->setObjectName(QStringLiteral("FrmProyectada"));
        QVERIFY(muestra_activa(duenio.get()));
        e->dialogos.al_mostrar_ventana([&](QWidget& w) {
            v = &w;
            QVERIFY(w.isModal());
            QVERIFY(&w != del_menu);
            QCOMPARE(control("txtSujeto")->text(), kSujeto);
            QCOMPARE(control("txtNit")->text(), QStringLiteral("19"));
            teclea(control("txtNombre"), QStringLiteral("Empresa"));
            teclea(control("txtRenta"), QStringLiteral("5000"));
            teclea(control("txt_reten"), QStringLiteral("10"));
            teclea(control("FechaInicio"), QStringLiteral("01012010"));
            teclea(control("FechaFin"), QStringLiteral("31012010"));
            QTest::mouseClick(boton("Grabar"), Qt::LeftButton);
        });
        FrmAgregaExpatronos::abre_modal(kSujeto, QStringLiteral("19"), duenio.get());
        QCOMPARE(e->dialogos.modales, QStringList{"FrmAgregaExpatronos"});
        QCOMPARE(textos(), QStringList{"La información fue guardada con éxito"});
        QCOMPARE(e->cuenta_anio(kYY, QStringLiteral("expatrono")), 1);
        QTRY_VERIFY(!v);
        if (abierta_del_menu) {
            QVERIFY(del_menu && del_menu->isVisible());
            v = del_menu;
            QCOMPARE(control("txtSujeto")->text(), QString());
            QCOMPARE(control("txtNombre")->text(), QStringLiteral("A medias"));
        }
    }

    void sinPeriodoSoloSalir()
    {
        e->arranca();
        v = e->abre(QStringLiteral("Expatronos"), QStringLiteral("FrmAgregaExpatronos"));
        QCOMPARE(textos(), QStringList{"Para ingresar a esta opción debe seleccionar un periodo anual!"});
        for (const char* n : {"Marco", "Grabar", "Agregar", "cmd_Limpiar"})
            QVERIFY(!control<QWidget>(n)->isEnabled());
        QVERIFY(boton("cmd_Salir")->isEnabled());
    }
};

QTEST_MAIN(PruebaFrmAgregaExpatronos)
#include "test_frm_agrega_expatronos.moc"
