/*
 * Tests the withholding-subject (employee) catalogue window by driving it as a user would: typing
 * into boxes, tabbing out, clicking buttons and grid cells, then checking the recorded message
 * boxes, the widgets and the rows in the main database. Each test function gets a fresh
 * MundoVentana world from init, with two agents registered. Most tests open the window through
 * abre_del_menu with an annual 2010 period. Message boxes are not shown; their texts accumulate in
 * m->e.mensajes until olvida clears them, and any question is answered with a reply set beforehand
 * through responde, so the reply must be set before the action that asks.
 */
#include "catalogues/ui/FrmAsalariado.h"
#include "shell/ui/CajaFecha.h"
#include "tests/support/Filas.h"
#include "tests/support/ui/MundoVentana.h"
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <memory>

namespace {
// Agent whose employees the tests create, load and count; kOtro is the second agent, used only to
// own a conflicting NIT in the article 33 cases.
const QString kAgente = QStringLiteral("124");
const QString kOtro = QStringLiteral("35");
}

// The employee catalogue, driven as a user does: opened from the menu or from another window.
class PruebaFrmAsalariado : public QObject {
    Q_OBJECT

    std::unique_ptr<MundoVentana> m;

    // Fetched anew on every call rather than kept in a field, so it follows the world's current
    // window.
    QComboBox* nit() const { return m->lista("Nit"); }
    // All message texts recorded since the last olvida, in order; tests compare the whole list, so
    // they clear it before a step whose messages alone matter.
    QStringList textos() const { return m->e.mensajes.textos(); }

    // Order matters: the world is started, then the agent's annual 2010 period is set, and only
    // then is the window opened, because the window checks the period when it opens (see
    // sinPeriodoQuedaReducida).
    void abre_del_menu()
    {
        m->e.arranca();
        m->e.periodo_anual(2010, kAgente);
        QVERIFY(m->abre(QStringLiteral("SujetoRetencion")));
    }
    // Picks an item by its text and tabs out, so the combo's leave handling runs; atiende_eventos
    // then processes the queued events. If the text is absent, findText gives -1 and the selection
    // is cleared.
    void elige(QComboBox* lista, const QString& texto)
    {
        lista->setFocus();
        lista->setCurrentIndex(lista->findText(texto));
        QTest::keyClick(lista, Qt::Key_Tab);
        atiende_eventos();
    }
    // Fills every box a save needs with fixed values. The department is chosen before the
    // municipality because choosing another department empties the municipality. The start date
    // 01/02/2010 lies inside the 2010 period and before today, so no question is asked. The modal
    // test passes an empty NIT because its window already holds one.
    void llena_nuevo(const QString& nit_texto)
    {
        teclea_y_sale(nit(), nit_texto);
        teclea_y_sale(m->caja("txt_Nombre"), QStringLiteral("Lopez, Ana"));
        teclea_y_sale(m->caja("txt_calle"), QStringLiteral("5a. avenida"));
        teclea_y_sale(m->caja("txt_casa"), QStringLiteral("1-23"));
        teclea_y_sale(m->caja("txt_zona"), QStringLiteral("10"));
        teclea_y_sale(m->caja("txt_colonia"), QStringLiteral("Centro"));
        elige(m->lista("cmb_depto"), QStringLiteral("Petén"));
        elige(m->lista("cmb_muni"), QStringLiteral("La Libertad"));
        teclea_y_sale(m->caja("txt_tel"), QStringLiteral("2222"));
        teclea_y_sale(m->caja("txt_finicio"), QStringLiteral("01022010"));
    }
    // Reads the stored rows straight from the main database, limited to kAgente, so rows owned by
    // kOtro are never counted.
    Recordset sujetos() { return m->e.consulta_principal(QStringLiteral("SELECT nit_sujeto, nombre_sujeto, municipio_sujeto, depto_sujeto, apto_sujeto, ffin_sujeto FROM sujeto_retencion WHERE nit_agente = ?"), {kAgente}); }

private slots:
    // Runs before every test function and every data row, so no window, message or row carries
    // over between them. Both agents exist before any window opens.
    void init()
    {
        m = std::make_unique<MundoVentana>(QStringLiteral("FrmAsalariado"));  // today is 15/06/2010
        m->e.agrega_agente(kAgente);
        m->e.agrega_agente(kOtro);
    }
    // Drops the world after each test so the next one starts from nothing.
    void cleanup() { m.reset(); }

    // Full life cycle: a new subject is saved, loaded back by NIT, changed and saved again, and
    // its delete is refused while a declaration exists.
    void nuevoGuardadoCargadoCambiadoYBorradoRechazado()
    {
        abre_del_menu();
        QCOMPARE(m->w->windowTitle(), QStringLiteral("Catalogo Sujeto de Retención"));
        QVERIFY(!m->boton("cmd_Eliminar")->isEnabled());
        guarda_captura(m->w, QStringLiteral("FrmAsalariado"));

        // Typed in lowercase; the check below shows the box turns it into 6K.
        llena_nuevo(QStringLiteral("6k"));
        QCOMPARE(nit()->currentText(), QStringLiteral("6K"));
        QTest::mouseClick(m->boton("cmd_Grabar"), Qt::LeftButton);
        QCOMPARE(textos(), QStringList{"La información fue guardada con éxito"});
        QCOMPARE(m->e.mensajes.cajas().last().icono, Icono::Informacion);
        Recordset rs = sujetos();
        QCOMPARE(rs.cuenta(), 1);
        QCOMPARE(rs.campo(QStringLiteral("nit_sujeto")).toString(), QStringLiteral("6K"));
        QCOMPARE(rs.campo(QStringLiteral("municipio_sujeto")).toInt(), 5);  // La Libertad within Petén, not Huehuetenango's
        QCOMPARE(rs.campo(QStringLiteral("depto_sujeto")).toInt(), 17);
        // The empty apartment box is stored as a single blank, yet it loads back as an empty box
        // (see the load below).
        QCOMPARE(rs.campo(QStringLiteral("apto_sujeto")).toString(), QStringLiteral(" "));
        QVERIFY(rs.campo(QStringLiteral("ffin_sujeto")).isNull());
        // A successful save empties the form, which is also why Eliminar is disabled again after
        // the second save.
        QCOMPARE(nit()->currentText(), QString());  // cleared
        // The grid shows the NIT in column 0 and the name in column 1.
        auto* grid = m->c<QTableWidget>("Consulta");
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("6K"));
        QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("Lopez, Ana"));

        // Loaded by its NIT: every box back, the optional ones empty.
        m->e.mensajes.olvida();
        // Typing a stored NIT and leaving the box loads the whole record; only then does Eliminar
        // become enabled.
        teclea_y_sale(nit(), QStringLiteral("6K"));
        QCOMPARE(m->caja("txt_Nombre")->text(), QStringLiteral("Lopez, Ana"));
        QCOMPARE(m->caja("txt_apto")->text(), QString());
        QCOMPARE(m->lista("cmb_muni")->currentText(), QStringLiteral("La Libertad"));
        QCOMPARE(m->c<CajaFecha>("txt_finicio")->texto(), QStringLiteral("01/02/2010"));
        QCOMPARE(m->c<CajaFecha>("txt_ffin")->texto(), QStringLiteral("__/__/____"));
        QVERIFY(m->boton("cmd_Eliminar")->isEnabled());
        // setText changes the name without a leave event; the save below still stores it.
        m->caja("txt_Nombre")->setText(QStringLiteral("Lopez Perez, Ana"));
        // 31/05/2010 is after the start 01/02/2010 and inside the 2010 period, so no message is
        // raised; it is stored as 2010-05-31.
        teclea_y_sale(m->caja("txt_ffin"), QStringLiteral("31052010"));
        QTest::mouseClick(m->boton("cmd_Grabar"), Qt::LeftButton);
        QCOMPARE(textos(), QStringList{"La información fue actualizada con éxito"});
        rs = sujetos();
        QCOMPARE(rs.cuenta(), 1);
        QCOMPARE(rs.campo(QStringLiteral("nombre_sujeto")).toString(), QStringLiteral("Lopez Perez, Ana"));
        QCOMPARE(rs.campo(QStringLiteral("ffin_sujeto")).toString(), QStringLiteral("2010-05-31"));
        QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("Lopez, Ana"));  // not refilled after a change
        QVERIFY(!m->boton("cmd_Eliminar")->isEnabled());

        // With a declaration in the period's year file, the delete is refused and the window emptied.
        m->e.inserta(QStringLiteral("10"), filas::proyectada(QStringLiteral("6K"), kAgente));
        m->e.mensajes.olvida();
        // The current cell is set first, then a real click on the centre of the name cell loads
        // that row into the form.
        grid->setCurrentCell(0, 1);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(0, 1)).center());
        // Loading from the grid switches back to the first tab.
        QCOMPARE(m->c<QTabWidget>("Generales")->currentIndex(), 0);
        QCOMPARE(nit()->currentText(), QStringLiteral("6K"));
        QCOMPARE(m->caja("txt_Nombre")->text(), QStringLiteral("Lopez Perez, Ana"));
        QTest::mouseClick(m->boton("cmd_Eliminar"), Qt::LeftButton);
        QCOMPARE(textos(), QStringList{"La información que desea eliminar tiene declaracion proyectada, actualizada o definitiva, "
                                       "favor de revisar antes de eliminar Asalariado"});
        QCOMPARE(m->e.mensajes.cajas().last().icono, Icono::Critico);
        // The refused delete empties the form, but the row stays in the database.
        QCOMPARE(nit()->currentText(), QString());
        QCOMPARE(sujetos().cuenta(), 1);

        // The same refusal over an edit typed and not saved: a refused delete is no Limpiar, so
        // the edit stays, and Salir still asks about it.
        m->e.mensajes.olvida();
        // The same row is loaded again from the grid, then the phone is changed without saving.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(0, 1)).center());
        QCOMPARE(nit()->currentText(), QStringLiteral("6K"));
        sustituye_y_sale(m->caja("txt_tel"), QStringLiteral("22223333"));
        QTest::mouseClick(m->boton("cmd_Eliminar"), Qt::LeftButton);
        // Only the refusal message appears, and the form keeps the unsaved phone.
        QCOMPARE(textos().size(), 1);
        QCOMPARE(nit()->currentText(), QStringLiteral("6K"));
        QCOMPARE(m->caja("txt_tel")->text(), QStringLiteral("22223333"));
        m->e.mensajes.olvida();
        // Set before Salir so that its unsaved-data question has an answer; the expected list
        // holds only that question.
        m->e.mensajes.responde(Respuesta::No);
        QTest::mouseClick(m->boton("cmd_Salir"), Qt::LeftButton);
        QCOMPARE(textos(), QStringList{"No ha grabado información!\nDesea grabarla?"});
    }

    // Cancelar at the confirmation keeps the row and adds a cancel message; Aceptar deletes it and
    // empties the grid.
    void eliminaTrasConfirmarOCancela()
    {
        m->e.agrega_sujeto(QStringLiteral("6K"), kAgente, QStringLiteral("Ana"), QStringLiteral("2010-01-01"));
        abre_del_menu();
        teclea_y_sale(nit(), QStringLiteral("6K"));
        m->e.mensajes.responde(Respuesta::Cancelar);
        QTest::mouseClick(m->boton("cmd_Eliminar"), Qt::LeftButton);
        QCOMPARE(textos(), (QStringList{"Esta seguro de eliminar esta información", "Usted canceló la operación"}));
        QCOMPARE(sujetos().cuenta(), 1);
        m->e.mensajes.olvida();
        m->e.mensajes.responde(Respuesta::Aceptar);
        QTest::mouseClick(m->boton("cmd_Eliminar"), Qt::LeftButton);
        QCOMPARE(textos(), (QStringList{"Esta seguro de eliminar esta información", "La información fue eliminada con éxito"}));
        QCOMPARE(sujetos().cuenta(), 0);
        QCOMPARE(m->c<QTableWidget>("Consulta")->rowCount(), 0);
    }

    // The agent's employees that cannot be read when the window opens are told, never shown as
    // an agent without any (their NIT list read again later: tests/app/test_listas_que_no_se_leen).
    void empleadosQueNoSeLeenAlAbrirSeDicen()
    {
        m->e.agrega_sujeto(QStringLiteral("6K"), kAgente, QStringLiteral("Ana"), QStringLiteral("2010-01-01"));
        // Renaming the table makes the employee read fail when the window opens.
        m->e.sql_principal(QStringLiteral("ALTER TABLE sujeto_retencion RENAME TO sujeto_apartado"));
        abre_del_menu();
        // The expected text is built by falta_tabla from the world's main file, so the check does
        // not depend on where that file lies.
        QCOMPARE(textos(), QStringList{falta_tabla(m->e.archivo_principal())});
    }

    // Each row stores 6K under kOtro with the given end date, then types a NIT under kAgente. A
    // null end date means the other agent still employs the subject, so the NIT is refused even
    // with a leading blank or a lowercase K. An end date of 2009-12-31, before the 2010 period,
    // lets it through.
    void articulo33_data()
    {
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QVariant>("fin_otro");  // the other agent's end date
        QTest::addColumn<bool>("rechazado");
        QTest::newRow("activo con otro") << "6K" << QVariant() << true;
        QTest::newRow("con blanco delante") << " 6K" << QVariant() << true;
        QTest::newRow("digito en minuscula") << "6k" << QVariant() << true;
        QTest::newRow("ya dejo al otro") << "6k" << QVariant(QStringLiteral("2009-12-31")) << false;
    }
    void articulo33()
    {
        QFETCH(QString, tecleado);
        QFETCH(QVariant, fin_otro);
        QFETCH(bool, rechazado);
        // The optional fifth argument is the other agent's end date; a null QVariant leaves it
        // open.
        m->e.agrega_sujeto(QStringLiteral("6K"), kOtro, QStringLiteral("Ana"), QStringLiteral("2009-01-01"), fin_otro);
        abre_del_menu();
        teclea_y_sale(nit(), tecleado);
        if (rechazado) {
            QCOMPARE(textos(), QStringList{"El NIT ingresado ya pertenece a otro agente retenedor.\nSegún artículo 33 del reglamento "
                                           "del ISR\nDebe declarar con el patrono con el cual devenga el salario más alto"});
            QCOMPARE(nit()->currentText(), QString());
            // Focus comes back to the NIT box after the message, so it is polled with QTRY instead
            // of being checked once.
            QTRY_VERIFY(nit()->hasFocus());
        } else {
            QVERIFY(textos().isEmpty());
            // Accepted NITs are shown uppercased, as with 6k typed here.
            QCOMPARE(nit()->currentText(), QStringLiteral("6K"));
        }
    }

    void nitNoValido_data()
    {
        QTest::addColumn<QString>("tecleado");
        QTest::newRow("digito errado") << "125";
        QTest::newRow("cero") << "0";
        QTest::newRow("letras") << "K";
        // A NIT is one key: beside the stored 88845672, a sign or a blank would make another
        // employee whose check digit passes if it counted 0.
        QTest::newRow("mas delante") << "+88845672";
        QTest::newRow("blanco dentro") << "8884 5677";
    }
    // A valid NIT is already stored, so each rejected text must leave the box and the name empty
    // and the stored row untouched.
    void nitNoValido()
    {
        QFETCH(QString, tecleado);
        m->e.agrega_sujeto(QStringLiteral("88845672"), kAgente, QStringLiteral("Kovac, Ana"), QStringLiteral("2009-01-01"));
        abre_del_menu();
        teclea_y_sale(nit(), tecleado);
        QCOMPARE(textos(), QStringList{"El NIT ingresado no es válido, favor verifique"});
        QCOMPARE(nit()->currentText(), QString());
        QCOMPARE(m->caja("txt_Nombre")->text(), QString());
        QCOMPARE(sujetos().cuenta(), 1);
    }

    // respuesta is -1 when no question is expected, otherwise a Respuesta value; queda is the
    // box's text afterwards, where __/__/____ means the box was emptied. Today 15/06/2010 passes
    // silently; a later date asks, and Si keeps it even in 2011 while No empties the box; year
    // 1899, 30 February and a half-typed date are each refused with their own message.
    void fechaDeInicio_data()
    {
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<int>("respuesta");  // -1: no question
        QTest::addColumn<QStringList>("cajas");
        QTest::addColumn<QString>("queda");
        const QString pregunta = QStringLiteral("Esta ingresando una fecha de inicio de labores\nmayor a la fecha de hoy, desea continuar?");
        QTest::newRow("hoy") << "15062010" << -1 << QStringList{} << "15/06/2010";
        QTest::newRow("manana con si, aun en otro anio") << "01012011" << int(Respuesta::Si) << QStringList{pregunta} << "01/01/2011";
        QTest::newRow("manana con no") << "16062010" << int(Respuesta::No) << QStringList{pregunta} << "__/__/____";
        QTest::newRow("1899") << "31121899" << -1 << QStringList{"Debe ingresar un año válido"} << "__/__/____";
        QTest::newRow("no existe") << "30022010" << -1 << QStringList{"No es una fecha válida, favor verifique"} << "__/__/____";
        QTest::newRow("a medias") << "3002" << -1 << QStringList{"No es una fecha válida, favor verifique"} << "__/__/____";
    }
    void fechaDeInicio()
    {
        QFETCH(QString, tecleado);
        QFETCH(int, respuesta);
        QFETCH(QStringList, cajas);
        QFETCH(QString, queda);
        abre_del_menu();
        // A reply is set only when a question is expected.
        if (respuesta >= 0)
            m->e.mensajes.responde(static_cast<Respuesta>(respuesta));
        teclea_y_sale(m->caja("txt_finicio"), tecleado);
        QCOMPARE(textos(), cajas);
        QCOMPARE(m->c<CajaFecha>("txt_finicio")->texto(), queda);
    }

    // A user clicks anywhere into the empty date box and types the date: all of it is taken.
    void fechaTecleadaTrasUnClicEnCualquierLugar_data()
    {
        QTest::addColumn<int>("lugar");  // where the click lands, in characters of "__/__/____"
        QTest::newRow("en el mes") << 4;
        QTest::newRow("en el anio") << 7;
        QTest::newRow("al final") << 10;
        QTest::newRow("al principio") << 0;
    }
    // The click point is taken from the cursor rectangle at lugar, and the cursor is then put back
    // to 0, so only the click can move it there. Whatever the position, the eight digits typed
    // fill the whole mask and give 01/02/2010 with no message.
    void fechaTecleadaTrasUnClicEnCualquierLugar()
    {
        QFETCH(int, lugar);
        abre_del_menu();
        auto* fecha = m->c<CajaFecha>("txt_finicio");
        QVERIFY(fecha->esta_vacia());
        fecha->setCursorPosition(lugar);
        const QPoint punto = fecha->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        fecha->setCursorPosition(0);
        QTest::mouseClick(fecha, Qt::LeftButton, {}, punto);
        QTRY_VERIFY(fecha->hasFocus());
        QCOMPARE(fecha->cursorPosition(), lugar);
        QTest::keyClicks(fecha, QStringLiteral("01022010"));
        QCOMPARE(fecha->texto(), QStringLiteral("01/02/2010"));
        QTest::keyClick(fecha, Qt::Key_Tab);
        atiende_eventos();
        QCOMPARE(textos(), QStringList{});
        QCOMPARE(fecha->fecha(), QDate(2010, 2, 1));
    }

    // Uses a 2009 period instead of abre_del_menu, so a start on 01/01/2010 falls after the
    // period; it is refused and the box emptied.
    void inicioPosteriorAlPeriodo()
    {
        m->e.arranca();
        m->e.periodo_anual(2009, kAgente);
        m->abre(QStringLiteral("SujetoRetencion"));
        teclea_y_sale(m->caja("txt_finicio"), QStringLiteral("01012010"));
        QCOMPARE(textos(), QStringList{"La fecha inicio de labores no puede ser mayor al periodo predeterminado"});
        QVERIFY(m->c<CajaFecha>("txt_finicio")->esta_vacia());
    }

    // The start is 01/02/2010 against the 2010 period. An end on 31/01/2010 gets the start
    // message, the same day passes, and 01/01/2011 gets the period message. Without a start, only
    // the period check applies.
    void fechaDeFin_data()
    {
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fin");
        QTest::addColumn<QStringList>("cajas");
        const QString antes = QStringLiteral("La fecha fin de labores no puede ser mayor a la fecha de Inicio");
        const QString despues = QStringLiteral("La fecha fin de labores no puede ser mayor al periodo predeterminado");
        QTest::newRow("antes del inicio") << "01022010" << "31012010" << QStringList{antes};
        QTest::newRow("el mismo dia") << "01022010" << "01022010" << QStringList{};
        QTest::newRow("despues del periodo") << "01022010" << "01012011" << QStringList{despues};
        QTest::newRow("sin inicio solo el anio") << "" << "01012011" << QStringList{despues};
        QTest::newRow("antes del inicio y despues del periodo") << "01022010" << "01012011" << QStringList{despues};
    }
    void fechaDeFin()
    {
        QFETCH(QString, inicio);
        QFETCH(QString, fin);
        QFETCH(QStringList, cajas);
        abre_del_menu();
        if (!inicio.isEmpty())
            teclea_y_sale(m->caja("txt_finicio"), inicio);
        teclea_y_sale(m->caja("txt_ffin"), fin);
        QCOMPARE(textos(), cajas);
        // The end box is emptied exactly when a message was shown.
        QCOMPARE(m->c<CajaFecha>("txt_ffin")->esta_vacia(), !cajas.isEmpty());
    }

    // Si accepts the future start 01/02/2011 and olvida drops that question. The end 31/01/2011 is
    // then both before the start and after the 2010 period, so both messages appear in that order,
    // the first critical and the second an exclamation.
    void finAntesDelInicioYFueraDelPeriodoDaLosDosMensajes()
    {
        m->e.mensajes.responde(Respuesta::Si);
        abre_del_menu();
        teclea_y_sale(m->caja("txt_finicio"), QStringLiteral("01022011"));
        m->e.mensajes.olvida();
        teclea_y_sale(m->caja("txt_ffin"), QStringLiteral("31012011"));
        QCOMPARE(textos(), (QStringList{"La fecha fin de labores no puede ser mayor a la fecha de Inicio",
                                        "La fecha fin de labores no puede ser mayor al periodo predeterminado"}));
        QCOMPARE(m->e.mensajes.cajas()[0].icono, Icono::Critico);
        QCOMPARE(m->e.mensajes.cajas()[1].icono, Icono::Exclamacion);
    }

    void departamentoTecleadoOSinMunicipioNoSeGraba()
    {
        abre_del_menu();
        llena_nuevo(QStringLiteral("6K"));
        auto* depto = m->lista("cmb_depto");
        // Passing through the department box keeps the municipality; another department empties it.
        depto->setFocus();
        QTest::keyClick(depto, Qt::Key_Tab);
        atiende_eventos();
        QCOMPARE(m->lista("cmb_muni")->currentText(), QStringLiteral("La Libertad"));
        elige(depto, QStringLiteral("Guatemala"));
        QCOMPARE(m->lista("cmb_muni")->currentText(), QString());
        m->e.mensajes.olvida();
        // The save is refused with a box titled Error, and nothing is stored.
        QTest::mouseClick(m->boton("cmd_Grabar"), Qt::LeftButton);
        QCOMPARE(textos(), QStringList{"Ingrese municipio"});
        QCOMPARE(m->e.mensajes.cajas()[0].titulo, QStringLiteral("Error"));
        // A typed department names no row: refused as missing.
        depto->setEditText(QStringLiteral("Pet"));
        elige(m->lista("cmb_muni"), QStringLiteral("La Libertad"));
        m->lista("cmb_muni")->setEditText(QStringLiteral("La Libertad"));
        m->e.mensajes.olvida();
        QTest::mouseClick(m->boton("cmd_Grabar"), Qt::LeftButton);
        QCOMPARE(textos(), QStringList{"Ingrese departamento"});
        QCOMPARE(sujetos().cuenta(), 0);
    }

    // A single letter typed into the department list is warned about at once, yet the letter stays
    // in the box.
    void tecleoEnLasListasSeAvisa()
    {
        abre_del_menu();
        auto* depto = m->lista("cmb_depto");
        depto->setFocus();
        QTest::keyClicks(depto, QStringLiteral("P"));
        QCOMPARE(textos(), QStringList{"No es un Departamento válido"});
        QCOMPARE(depto->currentText(), QStringLiteral("P"));
    }

    // campo is the box's object name and queda its text after leaving it. Invalid names, addresses
    // and numbers are emptied, while a malformed e-mail address is warned about and kept.
    void camposConSusMensajes_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("queda");
        const QString c = QStringLiteral(
            "El campo que ingreso contiene caracteres inválidos (!,¡,#,%,$,',(,),[,],¿,?,=,/) favor verifique");
        QTest::newRow("nombre") << "txt_Nombre" << "Ana & Cia" << QStringLiteral("El campo que ingreso contiene números o caracteres inválidos (!,¡,#,%,$,',(,),[,],¿,?,=,/) favor verifique") << "";
        QTest::newRow("calle") << "txt_calle" << "5a. (sur)" << c << "";
        QTest::newRow("zona negativa") << "txt_zona" << "-1" << "El campo debe ser númerico, favor verifique" << "";
        QTest::newRow("zona con letra") << "txt_zona" << "1a" << "El campo debe ser númerico, favor verifique" << "";
        QTest::newRow("apartado cero") << "txt_pos" << "0" << "Debe ingresar valores númericos" << "";
        QTest::newRow("correo sin arroba") << "txt_mail" << "ana.example.com" << "No es una dirección de correo válida" << "ana.example.com";
    }
    void camposConSusMensajes()
    {
        QFETCH(QString, campo);
        QFETCH(QString, tecleado);
        QFETCH(QString, mensaje);
        QFETCH(QString, queda);
        abre_del_menu();
        // caja takes a C string, hence the conversion through toLatin1.
        auto* c = m->caja(campo.toLatin1().constData());
        teclea_y_sale(c, tecleado);
        QCOMPARE(textos(), QStringList{mensaje});
        QCOMPARE(c->text(), queda);
    }

    // With a monthly period, the window warns and disables the form frame, Grabar and Limpiar, but
    // the grid is still filled and typing a NIT still loads the record.
    void sinPeriodoQuedaReducida()
    {
        m->e.agrega_sujeto(QStringLiteral("6K"), kAgente, QStringLiteral("Ana"), QStringLiteral("2010-01-01"));
        m->e.arranca();
        m->e.periodo_mensual(2010, 6, kAgente);
        m->abre(QStringLiteral("SujetoRetencion"));
        QCOMPARE(textos(), QStringList{"Para ingresar a esta opción debe seleccionar un periodo anual!"});
        QVERIFY(!m->c<QWidget>("frame_asalariado")->isEnabled());
        QVERIFY(!m->boton("cmd_Grabar")->isEnabled());
        QVERIFY(!m->boton("cmd_Limpiar")->isEnabled());
        QCOMPARE(m->c<QTableWidget>("Consulta")->rowCount(), 1);
        teclea_y_sale(nit(), QStringLiteral("6K"));
        QCOMPARE(m->caja("txt_Nombre")->text(), QStringLiteral("Ana"));
        QVERIFY(!m->boton("cmd_Eliminar")->isEnabled());  // the declaration test needs the year file
    }

    // The callback runs when the dialog is shown, while abre_modal is waiting. It records whether
    // the dialog is modal, checks that the NIT was passed in, fills and saves. Afterwards the
    // owner's name was recorded, the row was stored, and the QPointer turns null once the dialog
    // is destroyed, which is polled with QTRY.
    void modalDesdeOtraVentanaConElNit()
    {
        m->e.periodo_anual(2010, kAgente);
        auto duenio = principal_de_prueba();
        duenio->setObjectName(QStringLiteral("FrmProyectada"));
        QVERIFY(muestra_activa(duenio.get()));
        bool modal = false;
        QPointer<QWidget> ventana;
        m->e.dialogos.al_mostrar_ventana([&](QWidget& w) {
            // Points the world at the shown dialog before any helper reads a widget.
            m->w = ventana = &w;
            modal = w.isModal();
            QCOMPARE(nit()->currentText(), QStringLiteral("6K"));
            llena_nuevo(QStringLiteral(""));  // the NIT is already there
            QTest::mouseClick(m->boton("cmd_Grabar"), Qt::LeftButton);
        });
        FrmAsalariado::abre_modal(QStringLiteral("6K"), duenio.get());
        QVERIFY(modal);
        QCOMPARE(m->e.dialogos.duenios, QStringList{"FrmProyectada"});
        QCOMPARE(textos(), QStringList{"La información fue guardada con éxito"});
        QCOMPARE(sujetos().cuenta(), 1);
        QTRY_VERIFY(!ventana);
    }

    // With the window already open from the menu, abre_modal opens no modal dialog and brings the
    // existing window to the front, leaving it non-modal. abre_sin_esperar then reuses that same
    // window instead of making a second one.
    void modalConLaVentanaYaAbiertaLaTraeAlFrente()
    {
        abre_del_menu();
        QPointer<QWidget> abierta = m->w;
        auto duenio = principal_de_prueba();
        QVERIFY(muestra_activa(duenio.get()));
        FrmAsalariado::abre_modal(QStringLiteral("6K"), duenio.get());
        QVERIFY(m->e.dialogos.modales.isEmpty());
        QTRY_COMPARE(QApplication::activeWindow(), abierta.data());
        QVERIFY(!abierta->isModal());
        FrmAsalariado::abre_sin_esperar();
        QCOMPARE(m->e.ventana(QStringLiteral("FrmAsalariado")), abierta.data());
    }

    // abre_sin_esperar returns without waiting, so the window is found by its name. It opens
    // non-modal with an empty NIT and is closed by name at the end.
    void sinEsperarAbreVaciaYSigue()
    {
        m->e.periodo_anual(2010, kAgente);
        FrmAsalariado::abre_sin_esperar();
        m->w = m->e.ventana(QStringLiteral("FrmAsalariado"));
        QVERIFY(m->w);
        QVERIFY(!m->w->isModal());
        QCOMPARE(nit()->currentText(), QString());
        cierra_ventana(QStringLiteral("FrmAsalariado"));
    }
};

// QTEST_MAIN creates the application object and runs every private slot as a test. The moc include
// is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(PruebaFrmAsalariado)
#include "test_frm_asalariado.moc"
