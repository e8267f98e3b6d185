/*
 * Drives the former-employer window through its boxes, buttons, query tab and message boxes, and
 * checks both what it says and what the year's database holds afterwards. Each test gets a fresh
 * MundoVentana from init(), with one agent and its employee Ana, who starts on 2010-06-01. Most
 * tests first open the window from the menu with the 2010 annual period chosen. Messages are
 * recorded in the order they appear, and answers to questions must be queued with responde before
 * the click that raises them. Rows are read back ordered by rowid, which is insertion order.
 */
#include "catalogues/ui/FrmAgregaExpatronos.h"
#include "platform/ExplicaErrorBD.h"
#include "tests/support/FallasDisco.h"
#include "shell/EliminaComparando.h"
#include "shell/ui/CajaFecha.h"
#include "shell/ui/CajaMonto.h"
#include "tests/support/Filas.h"
#include "tests/support/ui/MundoVentana.h"
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <memory>
#include <optional>
#include <sqlite3.h>

namespace {
// Agent code; init registers it, and abre_del_menu selects the 2010 period for it.
const QString kAgente = QStringLiteral("124");
// NIT of the one employee that init registers; the NIT boxes show it in this upper-case form.
const QString kSujeto = QStringLiteral("6K");
// Key of the year's database, passed to every consulta_anio, inserta, sql_anio and cuenta_anio
// call.
const QString kYY = QStringLiteral("10");
// The window's question about unsaved typing, expected before leaving an unsaved entry.
const QString kPregunta = QStringLiteral("No ha grabado información!\nDesea grabarla?");

// A former employer of Ana stored with its name, income and one month worked (`mes` of 2010).
Fila expatrono_guardado(const QString& nit, const QString& nombre, int mes)
{
    // Covers whole month `mes`: for mes = 2, desde is 2010-02-01, and addMonths(1) gives
    // 2010-03-01, so addDays(-1) gives 2010-02-28.
    const QDate desde(2010, mes, 1);
    return filas::expatrono(kAgente, kSujeto, nit)
        .con({{"nombreexpatrono", nombre}, {"rentaneta", 3000.0}, {"retencion", 10.0}, {"fechadesde", desde.toString(Qt::ISODate)},
              {"fechahasta", desde.addMonths(1).addDays(-1).toString(Qt::ISODate)}});
}
}

// The former-employer window, driven as a user does: from the menu or from a declaration window.
class PruebaFrmAgregaExpatronos : public QObject {
    Q_OBJECT

    std::unique_ptr<MundoVentana> m;

    // Only the texts of the recorded message boxes, in order; icons are read through
    // mensajes.cajas().
    QStringList textos() const { return m->e.mensajes.textos(); }

    // Opens the window the normal way, after choosing the 2010 period. A failing QVERIFY here
    // returns from this helper only, so the calling test goes on and fails at its next check.
    void abre_del_menu()
    {
        m->e.arranca();
        m->e.periodo_anual(2010, kAgente);
        QVERIFY(m->abre(QStringLiteral("Expatronos")));
    }
    // Fills every box of one entry in tab order, with a fixed name and a retention of 100. Dates
    // are typed as ddMMyyyy digits, for example 01012010 for 1 January 2010.
    void llena(const QString& nit, const QString& renta, const QString& desde, const QString& hasta)
    {
        // The employee's NIT goes first, before the former employer's NIT and the rest of the
        // entry.
        teclea_y_sale(m->caja("txtSujeto"), kSujeto);
        teclea_y_sale(m->caja("txtNit"), nit);
        teclea_y_sale(m->caja("txtNombre"), QStringLiteral("Empresa, S.A."));
        teclea_y_sale(m->caja("txtRenta"), renta);
        teclea_y_sale(m->caja("txt_reten"), QStringLiteral("100"));
        teclea_y_sale(m->caja("FechaInicio"), desde);
        teclea_y_sale(m->caja("FechaFin"), hasta);
    }
    // The window from the menu, with a former employer of Ana typed and not saved: its NIT (35),
    // which nothing stores, and its name.
    void abre_y_teclea_otro()
    {
        // The messages that opening and typing may raise are dropped at the end, so callers see
        // only what their own actions raise.
        abre_del_menu();
        teclea_y_sale(m->caja("txtSujeto"), kSujeto);
        teclea_y_sale(m->caja("txtNit"), QStringLiteral("35"));
        teclea_y_sale(m->caja("txtNombre"), QStringLiteral("Tecleada, S.A."));
        m->e.mensajes.olvida();
    }
    // The query tab, its one employee chosen from its list.
    void consulta_del_sujeto()
    {
        // Index 1 is the query tab; its list of employees fills while it has focus, which is why
        // the list is focused before the wait.
        m->c<QTabWidget>("Generales")->setCurrentIndex(1);
        auto* lista = m->lista("CmbNitConsulta");
        lista->setFocus();
        // QTRY_COMPARE keeps processing events until the list holds its one NIT, or until the
        // timeout.
        QTRY_COMPARE(lista->count(), 1);
        lista->setCurrentIndex(0);
        // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so
        // the signal is emitted by hand to load the grid.
        emit lista->activated(0);
    }
    // Reads the stored rows straight from the year's database, bypassing the window, in insertion
    // order.
    Recordset guardados() { return m->e.consulta_anio(kYY, QStringLiteral("SELECT nitexpatrono, rentaneta, retencion, fechadesde, fechahasta FROM expatrono ORDER BY rowid")); }

private slots:
    void init()
    {
        // Each test builds a new world, so no database rows, queued answers or windows carry over
        // between tests.
        m = std::make_unique<MundoVentana>(QStringLiteral("FrmAgregaExpatronos"));  // today is 15/06/2010
        m->e.agrega_agente(kAgente, QStringLiteral("Agencia Uno"));
        // Ana starts with the agent on 2010-06-01, a date later tests rely on: a period ending
        // that day is refused.
        m->e.agrega_sujeto(kSujeto, kAgente, QStringLiteral("Ana"), QStringLiteral("2010-06-01"));
    }
    // Drops the world after each test, before init builds the next one.
    void cleanup() { m.reset(); }

    void agregaCambiaListaYElimina()
    {
        abre_del_menu();
        QCOMPARE(m->w->windowTitle(), QStringLiteral("Agregar Expatronos..."));
        // The period boxes show the whole of 2010 from periodo_anual(2010, ...).
        QCOMPARE(m->caja("TxtDel")->text(), QStringLiteral("01/01/2010"));
        QCOMPARE(m->caja("TxtAl")->text(), QStringLiteral("31/12/2010"));
        QCOMPARE(m->caja("Nombre")->text(), QStringLiteral("Agencia Uno"));

        // Entry for NIT 19, covering January to March with a fractional income; retention is 100.
        llena(QStringLiteral("19"), QStringLiteral("5000.5"), QStringLiteral("01012010"), QStringLiteral("31032010"));
        guarda_captura(m->w, QStringLiteral("FrmAgregaExpatronos"));
        QTest::mouseClick(m->boton("Grabar"), Qt::LeftButton);
        // A save of a NIT with nothing stored asks nothing and reports once.
        QCOMPARE(textos(), QStringList{"La información fue guardada con éxito"});
        QCOMPARE(m->caja("txtSujeto")->text(), QString());  // cleared
        Recordset rs = guardados();
        QCOMPARE(rs.cuenta(), 1);
        QCOMPARE(rs.campo(QStringLiteral("rentaneta")).toDouble(), 5000.5);
        // The typed 01012010 is stored as the ISO date 2010-01-01, and shown back below as
        // dd/MM/yyyy.
        QCOMPARE(rs.campo(QStringLiteral("fechadesde")).toString(), QStringLiteral("2010-01-01"));

        // The first again: leaving its NIT loads it; the save asks before changing.
        m->e.mensajes.olvida();
        teclea_y_sale(m->caja("txtSujeto"), kSujeto);
        // Leaving the NIT box with a stored NIT fills the other boxes from the database.
        teclea_y_sale(m->caja("txtNit"), QStringLiteral("19"));
        QCOMPARE(m->caja("txtNombre")->text(), QStringLiteral("Empresa, S.A."));
        QCOMPARE(m->c<CajaMonto>("txtRenta")->text(), QStringLiteral("5000.5"));
        QCOMPARE(m->c<CajaFecha>("FechaFin")->texto(), QStringLiteral("31/03/2010"));
        m->caja("txtRenta")->setText(QStringLiteral("6000"));
        // Queued before the click: the save of a stored NIT asks first, and Aceptar lets it
        // update.
        m->e.mensajes.responde(Respuesta::Aceptar);
        QTest::mouseClick(m->boton("Grabar"), Qt::LeftButton);
        QCOMPARE(textos(), (QStringList{"La información ya existe, desea modificarla?", "La información fue actualizada con éxito"}));
        // Still one row for NIT 19; the update replaced its income rather than adding a row.
        QCOMPARE(guardados().campo(QStringLiteral("rentaneta")).toDouble(), 6000.0);

        // A second one, after the first; re-saving the first would now be tested against its own period.
        m->e.mensajes.olvida();
        // April comes after the March end of NIT 19, so this period does not overlap the stored
        // one.
        llena(QStringLiteral("27"), QStringLiteral("3000"), QStringLiteral("01042010"), QStringLiteral("30042010"));
        QTest::mouseClick(m->boton("Grabar"), Qt::LeftButton);
        QCOMPARE(textos(), QStringList{"La información fue guardada con éxito"});


        // Listed on the second tab and deleted.
        m->e.mensajes.olvida();
        consulta_del_sujeto();
        auto* grid = m->c<QTableWidget>("grid");
        // Row 0 is NIT 19, the first inserted; column 0 holds the NIT and column 2 the income.
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("19"));
        QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("6000"));
        QVERIFY(m->boton("Eliminar")->isEnabled());
        // A cell in column 1 selects row 0 for Eliminar.
        grid->setCurrentCell(0, 1);
        m->e.mensajes.responde(Respuesta::Si);
        QTest::mouseClick(m->boton("Eliminar"), Qt::LeftButton);
        // The question lists the row's NIT, income and retention: retention 100, as typed by
        // llena.
        QCOMPARE(textos(), (QStringList{"¿Desea eliminiar el ingreso con la siguiente información?\n\nNIT Expatrono  = 19\n"
                                        "Renta Neta     = 6000\nRetención      = 100",
                                        "El registro ha sido eliminado con éxito"}));
        QCOMPARE(guardados().cuenta(), 1);
        // The grid is read again from the table after the delete, so NIT 27 moves up to row 0.
        QCOMPARE(grid->rowCount(), 1);  // listed again from the table
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("27"));

        // The last line: the grid empties and the button goes off.
        m->e.mensajes.olvida();
        grid->setCurrentCell(0, 1);
        m->e.mensajes.responde(Respuesta::Si);
        QTest::mouseClick(m->boton("Eliminar"), Qt::LeftButton);
        QCOMPARE(textos().last(), QStringLiteral("El registro ha sido eliminado con éxito"));
        QCOMPARE(grid->rowCount(), 0);
        // With no rows left, Eliminar is disabled.
        QVERIFY(!m->boton("Eliminar")->isEnabled());
        QCOMPARE(guardados().cuenta(), 0);
    }

    // Eliminar of a listed row another copy deleted or changed while the question was open: a
    // row already gone is told so, never as deleted; a changed one asks, Sí deletes it as stored
    // now, No leaves it.
    void eliminarLoQueOtraCopiaBorroOCambio_data()
    {
        // Text of the SQL run by the other copy while the question is open.
        QTest::addColumn<QString>("cambio");
        // Answer to the second question, the one about a changed row, stored as int for the data
        // table.
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<QStringList>("cajas");
        // Rows left afterwards, each as "nit:rentaneta".
        QTest::addColumn<QStringList>("quedan");
        const QString cambiada = texto_eliminar_cambiada(kEsteExpatrono);
        // A deleted row raises no second question, so its answer column is not used.
        QTest::newRow("borrada") << "DELETE FROM expatrono" << int(Respuesta::Si) << QStringList{"La información ya no existe"}
                                 << QStringList{};
        QTest::newRow("cambiada, Sí") << "UPDATE expatrono SET rentaneta = 700" << int(Respuesta::Si)
                                      << QStringList{cambiada, "El registro ha sido eliminado con éxito"} << QStringList{};
        // With No, the row survives with the other copy's income of 700 instead of the 500
        // inserted.
        QTest::newRow("cambiada, No") << "UPDATE expatrono SET rentaneta = 700" << int(Respuesta::No) << QStringList{cambiada}
                                      << QStringList{"19:700"};
    }
    void eliminarLoQueOtraCopiaBorroOCambio()
    {
        QFETCH(QString, cambio);
        QFETCH(int, respuesta);
        QFETCH(QStringList, cajas);
        QFETCH(QStringList, quedan);
        // One stored row, NIT 19 with an income of 500, present before the window opens so that
        // the query lists it.
        m->e.inserta(kYY, filas::expatrono(kAgente, kSujeto, QStringLiteral("19")).con({{"rentaneta", 500.0}}));
        abre_del_menu();
        consulta_del_sujeto();
        auto* grid = m->c<QTableWidget>("grid");
        QCOMPARE(grid->rowCount(), 1);
        grid->setCurrentCell(0, 1);
        // The callback runs while the delete question is up, so the change lands between the
        // question and the delete.
        m->e.mensajes.responde(Respuesta::Si, [&] { m->e.sql_anio(kYY, cambio); });
        // The second answer is queued only when a second question is expected, that is, for a
        // changed row.
        if (cajas.first() != QStringLiteral("La información ya no existe"))
            m->e.mensajes.responde(static_cast<Respuesta>(respuesta));
        QTest::mouseClick(m->boton("Eliminar"), Qt::LeftButton);
        // The delete question always comes first; it is checked by prefix, because its details
        // depend on the row.
        QVERIFY(textos().first().startsWith(QStringLiteral("¿Desea eliminiar el ingreso")));
        QCOMPARE(textos().mid(1), cajas);
        QStringList filas;
        for (Recordset rs = guardados(); !rs.eof(); rs.siguiente())
            filas << rs.campo(QStringLiteral("nitexpatrono")).toString() + QLatin1Char(':') + rs.campo(QStringLiteral("rentaneta")).toString();
        QCOMPARE(filas, quedan);
        // The grid is listed again and agrees with the table, in row count.
        QCOMPARE(grid->rowCount(), quedan.size());
    }

    // A stored former employer loaded and its income typed over: entering its name again reloads
    // nothing over the typing. Its NIT then changed to one not stored, with other dates: the save
    // stores a new row, with no word of another copy (nothing under the new NIT was loaded).
    void loTecleadoSobreUnoCargadoSeQuedaYOtroNitEsNuevo()
    {
        abre_del_menu();
        // Saving empties the boxes, which is why the employee's and former employer's NITs are
        // typed again after the save.
        llena(QStringLiteral("19"), QStringLiteral("5000"), QStringLiteral("01012010"), QStringLiteral("31032010"));
        QTest::mouseClick(m->boton("Grabar"), Qt::LeftButton);
        m->e.mensajes.olvida();
        teclea_y_sale(m->caja("txtSujeto"), kSujeto);
        teclea_y_sale(m->caja("txtNit"), QStringLiteral("19"));
        QCOMPARE(m->caja("txtNombre")->text(), QStringLiteral("Empresa, S.A."));

        sustituye_y_sale(m->caja("txtRenta"), QStringLiteral("7000"));
        // Focus moves to the name box; the income check below shows that this reloaded nothing
        // over the typed 7000.
        da_foco(m->caja("txtNombre"));
        QCOMPARE(m->c<CajaMonto>("txtRenta")->text(), QStringLiteral("7000"));
        // No question and no message are raised by the typing so far.
        QCOMPARE(textos(), QStringList());

        // NIT 27 is stored nowhere, so nothing loads over the typing; the dates are changed to
        // April so the new period follows NIT 19's March.
        sustituye_y_sale(m->caja("txtNit"), QStringLiteral("27"));
        teclea_y_sale(m->caja("FechaInicio"), QStringLiteral("01042010"));
        teclea_y_sale(m->caja("FechaFin"), QStringLiteral("30042010"));
        QTest::mouseClick(m->boton("Grabar"), Qt::LeftButton);
        QCOMPARE(textos(), QStringList{"La información fue guardada con éxito"});
        Recordset rs = guardados();
        QCOMPARE(rs.cuenta(), 2);
        // NIT 19 keeps its saved 5000: the 7000 typed over it went to the new row only.
        QCOMPARE(rs.campo(QStringLiteral("rentaneta")).toDouble(), 5000.0);
        rs.siguiente();
        QCOMPARE(rs.campo(QStringLiteral("nitexpatrono")).toString(), QStringLiteral("27"));
        QCOMPARE(rs.campo(QStringLiteral("rentaneta")).toDouble(), 7000.0);
    }

    // Another former employer typed for another employee, then a stored row double-clicked in
    // the query: the question comes first. Cancelar keeps the entry under its own employee; No
    // shows the stored row.
    void dobleClicEnLaConsultaPreguntaSobreLoTecleado()
    {
        abre_del_menu();
        llena(QStringLiteral("19"), QStringLiteral("5000"), QStringLiteral("01012010"), QStringLiteral("31032010"));
        QTest::mouseClick(m->boton("Grabar"), Qt::LeftButton);
        // NIT 27 is typed as the employee here, not as a former employer, so that the entry
        // belongs to another employee.
        teclea_y_sale(m->caja("txtSujeto"), QStringLiteral("27"));
        teclea_y_sale(m->caja("txtNit"), QStringLiteral("35"));
        teclea_y_sale(m->caja("txtNombre"), QStringLiteral("Otra, S.A."));
        auto* grid = m->c<QTableWidget>("grid");
        // Each round drops earlier messages, reopens the query, and double-clicks the stored row
        // with answer r queued.
        const auto doble_clic_en_la_guardada = [&](Respuesta r) {
            m->e.mensajes.olvida();
            consulta_del_sujeto();
            QTRY_COMPARE(grid->rowCount(), 1);
            m->e.mensajes.responde(r);
            const QPoint fila = grid->visualItemRect(grid->item(0, 1)).center();
            // A single click comes first, as it does before a user's double-click, so that the row
            // is selected when the double-click arrives.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, fila);
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, fila);
            // Exactly one question, whichever answer is given.
            QCOMPARE(textos(), QStringList{"No ha grabado información!\nDesea grabarla?"});
        };

        doble_clic_en_la_guardada(Respuesta::Cancelar);
        QCOMPARE(m->caja("txtSujeto")->text(), QStringLiteral("27"));
        QCOMPARE(m->caja("txtNit")->text(), QStringLiteral("35"));
        QCOMPARE(m->caja("txtNombre")->text(), QStringLiteral("Otra, S.A."));

        doble_clic_en_la_guardada(Respuesta::No);
        // With No, the typing is dropped and the stored row fills the boxes.
        QCOMPARE(m->caja("txtSujeto")->text(), kSujeto);
        QCOMPARE(m->caja("txtNit")->text(), QStringLiteral("19"));
        QCOMPARE(m->caja("txtNombre")->text(), QStringLiteral("Empresa, S.A."));
        // Neither answer saved the typed entry for employee 27.
        QCOMPARE(guardados().cuenta(), 1);
    }

    // The save keeps the failure to itself and shows its own text: the explanation follows it,
    // naming the year file. Once the file takes writing again, the same save goes through,
    // without leaving the program.
    void unArchivoDelAnioDeSoloLecturaSeExplicaTrasElAvisoDeLaVentana()
    {
        abre_del_menu();
        // The path of the year's database file, needed to make it read-only and to build the
        // expected explanation.
        const QString anio = abre_conexion_anio(kYY)->archivo();
        llena(QStringLiteral("19"), QStringLiteral("5000"), QStringLiteral("01012010"), QStringLiteral("31032010"));
        m->e.mensajes.olvida();
        {
            // Read-only lasts only for this block; leaving the block lets the file be written
            // again.
            SoloLectura solo_lectura(anio);
            // If the file system ignores the change, the failing save cannot happen, so the test
            // is skipped.
            if (!solo_lectura.vigente())
                QSKIP("este sistema de archivos no deja el archivo de solo lectura");
            // Dropping the open connections makes the save reopen the file while it is read-only.
            m->e.conexiones.vacia();  // as at the program's start: the file is opened as it is now
            QTest::mouseClick(m->boton("Grabar"), Qt::LeftButton);
        }
        QCOMPARE(textos(), QStringList{QStringLiteral("Ocurrio algún error al guardar la información\n\n") +
                                       describe_falla_bd(FallaArchivoBD::SoloLectura, anio, SQLITE_READONLY)});
        QCOMPARE(m->e.mensajes.cajas().first().icono, Icono::Critico);
        QCOMPARE(guardados().cuenta(), 0);
        // The failed save keeps the boxes, so the same entry can be saved again unchanged.
        QCOMPARE(m->caja("txtNit")->text(), QStringLiteral("19"));

        m->e.mensajes.olvida();
        // Nothing is retyped: the kept entry is saved once writing works again.
        QTest::mouseClick(m->boton("Grabar"), Qt::LeftButton);
        QCOMPARE(textos(), QStringList{"La información fue guardada con éxito"});
        QCOMPARE(guardados().cuenta(), 1);
    }

    void montosMuestranElFormatoYRechazanLoQueNoEsNumero_data()
    {
        // Name of the amount box being checked.
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("renta");  // typed first into txtRenta
        // What is typed into that box.
        QTest::addColumn<QString>("tecleado");
        // Expected message, or empty when the value is accepted.
        QTest::addColumn<QString>("mensaje");
        // The formatted display expected afterwards; empty when refused.
        QTest::addColumn<QString>("mostrado");
        // Accepted 12345.5 is shown with a Q, thousands commas and two decimals: Q12,345.50.
        QTest::newRow("renta formateada") << "txtRenta" << "" << "12345.5" << "" << "Q12,345.50";
        QTest::newRow("renta con letras") << "txtRenta" << "" << "12abc" << "Solo debe ingresar números" << "";
        // Letters alone give no number, so they are refused by the zero-or-less rule, not by the
        // digits rule.
        QTest::newRow("renta solo letras") << "txtRenta" << "" << "abc" << "El valor de la Renta Neta no puede ser menor o igual a 0" << "";
        QTest::newRow("renta cero") << "txtRenta" << "" << "0" << "El valor de la Renta Neta no puede ser menor o igual a 0" << "";
        QTest::newRow("retencion formateada") << "txt_reten" << "5000" << "1000" << "" << "Q1,000.00";
        QTest::newRow("retencion con letras") << "txt_reten" << "5000" << "12abc" << "Solo debe ingresar números" << "";
        QTest::newRow("retencion negativa") << "txt_reten" << "5000" << "-1" << "El valor de la Retención no puede ser menor a cero" << "";
        QTest::newRow("retencion igual") << "txt_reten" << "5000" << "5000" << "El valor de la Retención no puede igual o mayor al de la Renta Neta" << "";
        // With no income typed, a retention of 0 is refused because it is not below an income of
        // 0.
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
            teclea_y_sale(m->caja("txtRenta"), renta);
        // The box name goes through toLatin1 because the lookup takes a C string.
        auto* c = m->c<CajaMonto>(caja.toLatin1().constData());
        teclea_y_sale(c, tecleado);
        QCOMPARE(textos(), mensaje.isEmpty() ? QStringList{} : QStringList{mensaje});
        if (mensaje.isEmpty()) {
            // An accepted value lets focus leave and keeps the typed text unchanged.
            QTRY_VERIFY(!c->hasFocus());
            QCOMPARE(c->text(), tecleado);
        } else {
            // A refused value empties the box and keeps focus there for retyping.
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
        // Today is 15/06/2010, so a start on that day is allowed and the next day is refused.
        QTest::newRow("inicio hoy") << "FechaInicio" << "" << "15062010" << "";
        QTest::newRow("inicio manana") << "FechaInicio" << "" << "16062010" << "La fecha de inicio de labores\nno puede ser mayor a la de hoy...";
        QTest::newRow("inicio 1899") << "FechaInicio" << "" << "31121899" << "Debe ingresar un año válido";
        // The end is checked against a start typed first, here 01/03/2010.
        QTest::newRow("fin antes del inicio") << "FechaFin" << "01032010" << "28022010" << "La Fecha Fin de labores no puede ser menor a la Fecha de Inicio...";
        // The end must fall inside 2010, the chosen annual period, so both neighbouring years are
        // refused.
        QTest::newRow("fin en 2009") << "FechaFin" << "" << "31122009" << "La fecha fin de labores debe estar comprendida\nentre el periodo fiscal predeterminado...";
        QTest::newRow("fin en 2011") << "FechaFin" << "" << "01012011" << "La fecha fin de labores debe estar comprendida\nentre el periodo fiscal predeterminado...";
        // 31 February does not exist, so it is refused as a date rather than checked against the
        // period.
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
            teclea_y_sale(m->caja("FechaInicio"), inicio);
        auto* c = m->c<CajaFecha>(caja.toLatin1().constData());
        teclea_y_sale(c, tecleado);
        QCOMPARE(textos(), mensaje.isEmpty() ? QStringList{} : QStringList{mensaje});
        // A refused date leaves its box empty; an accepted one does not.
        QCOMPARE(c->esta_vacia(), !mensaje.isEmpty());
    }

    void sinAsalariadoActivoNoGraba()
    {
        // Ana's end is set before today, 15/06/2010, so the save finds no active employee.
        m->e.sql_principal(QStringLiteral("UPDATE sujeto_retencion SET ffin_sujeto = '2010-06-10'"));
        abre_del_menu();
        llena(QStringLiteral("19"), QStringLiteral("5000"), QStringLiteral("01012010"), QStringLiteral("31032010"));
        QTest::mouseClick(m->boton("Grabar"), Qt::LeftButton);
        QCOMPARE(textos(), QStringList{"El asalariado no existe, favor de ingresarlo accediendo a la parte de catalogos y grabarlo!!!!"});
        // A refused save keeps every box.
        QCOMPARE(m->caja("txtNit")->text(), QStringLiteral("19"));
        // Counted straight from the year's table: nothing stored.
        QCOMPARE(m->e.cuenta_anio(kYY, QStringLiteral("expatrono")), 0);
    }

    void obligatoriosYPeriodoRechazado()
    {
        abre_del_menu();
        // All but the end date, which is left empty to trigger the required-field message.
        llena(QStringLiteral("19"), QStringLiteral("5000"), QStringLiteral("01012010"), QString());
        QTest::mouseClick(m->boton("Grabar"), Qt::LeftButton);
        QCOMPARE(textos(), QStringList{"Ingrese fecha fin de labores..."});
        // Ends on the day the employee starts with the agent: refused, the dates stay.
        m->e.mensajes.olvida();
        // 01/06/2010 is Ana's start date with the agent, so the period is refused.
        teclea_y_sale(m->caja("FechaFin"), QStringLiteral("01062010"));
        QTest::mouseClick(m->boton("Grabar"), Qt::LeftButton);
        QCOMPARE(textos(), QStringList{"La fecha ingresada no corresponde, favor de revisar los datos ingresados"});
        // The refused date stays in its box, shown as dd/MM/yyyy.
        QCOMPARE(m->c<CajaFecha>("FechaFin")->texto(), QStringLiteral("01/06/2010"));
        QCOMPARE(m->e.cuenta_anio(kYY, QStringLiteral("expatrono")), 0);
    }

    void nitsSeRecortanYPasanAMayusculas()
    {
        abre_del_menu();
        // Spaces are trimmed and the lower-case k raised, giving 6K.
        teclea_y_sale(m->caja("txtSujeto"), QStringLiteral(" 6k "));
        QCOMPARE(m->caja("txtSujeto")->text(), kSujeto);
        teclea_y_sale(m->caja("txtNit"), QStringLiteral("125"));
        QCOMPARE(textos(), QStringList{"El NIT ingresado no es válido\nFavor verifique..."});
        // A refused NIT empties the box when nothing was typed before it.
        QCOMPARE(m->caja("txtNit")->text(), QString());
    }

    // A former employer typed under its NIT, which is then changed to one with a wrong check
    // digit: refused, the entry stays whole, its box showing the entry's NIT again, selected to
    // be typed over; leaving it then asks nothing more.
    void unNitRechazadoVuelveAlDeLoTecleado()
    {
        // The entry is NIT 35, typed and not saved, with its name.
        abre_y_teclea_otro();
        sustituye_y_sale(m->caja("txtNit"), QStringLiteral("125"));
        QCOMPARE(textos(), QStringList{"El NIT ingresado no es válido\nFavor verifique..."});
        QTRY_VERIFY(m->caja("txtNit")->hasFocus());
        QCOMPARE(m->caja("txtNit")->text(), QStringLiteral("35"));
        // The entry's NIT comes back fully selected, so typing replaces it.
        QCOMPARE(m->caja("txtNit")->selectedText(), QStringLiteral("35"));
        QCOMPARE(m->caja("txtNombre")->text(), QStringLiteral("Tecleada, S.A."));
        m->e.mensajes.olvida();
        // Leaving the box again with the restored NIT raises nothing and keeps the name.
        QTest::keyClick(m->caja("txtNit"), Qt::Key_Tab);
        atiende_eventos();
        QCOMPARE(textos(), QStringList());
        QCOMPARE(m->caja("txtNombre")->text(), QStringLiteral("Tecleada, S.A."));
    }

    // The former employer's NIT changed to one the employee already has stored (27), over an
    // entry typed (a new one, 35, or a stored one, 19, loaded and edited): one question, about
    // the entry under its own NIT, which the box shows while it is asked. Cancelar keeps the
    // entry under its NIT, where Grabar stores it; No shows the stored one, and Grabar asks
    // before replacing it. No save speaks of another copy: none ran.
    void otroNitGuardadoPreguntaUnaVez_data()
    {
        QTest::addColumn<bool>("cargado");
        QTest::addColumn<int>("respuesta");
        // Four rows: a new or a loaded entry, each answered with Cancelar or No.
        for (bool cargado : {false, true})
            for (Respuesta r : {Respuesta::Cancelar, Respuesta::No})
                QTest::addRow("%s, %s", cargado ? "cargado" : "nuevo", r == Respuesta::No ? "no" : "cancelar") << cargado << int(r);
    }
    void otroNitGuardadoPreguntaUnaVez()
    {
        QFETCH(bool, cargado);
        QFETCH(int, respuesta);
        const Respuesta r = Respuesta(respuesta);
        // Each period after the ones stored before it, as the save requires.
        if (cargado)
            m->e.inserta(kYY, expatrono_guardado(QStringLiteral("19"), QStringLiteral("Guardada 19"), 1));
        m->e.inserta(kYY, expatrono_guardado(QStringLiteral("27"), QStringLiteral("Guardada 27"), 2));
        abre_del_menu();
        const QString propio = cargado ? QStringLiteral("19") : QStringLiteral("35");
        teclea_y_sale(m->caja("txtSujeto"), kSujeto);
        teclea_y_sale(m->caja("txtNit"), propio);
        // Only a stored NIT loads a name; NIT 35 leaves the box empty.
        QCOMPARE(m->caja("txtNombre")->text(), cargado ? QStringLiteral("Guardada 19") : QString());
        sustituye_y_sale(m->caja("txtNombre"), QStringLiteral("Tecleada, S.A."));
        sustituye_y_sale(m->caja("txtRenta"), QStringLiteral("9000"));
        sustituye_y_sale(m->caja("txt_reten"), QStringLiteral("90"));
        sustituye_y_sale(m->caja("FechaInicio"), QStringLiteral("01032010"));
        sustituye_y_sale(m->caja("FechaFin"), QStringLiteral("31032010"));
        m->e.mensajes.olvida();
        QString mostrado;  // the former employer's NIT while the question is up
        // The callback records the NIT box's text at the moment the question is shown.
        m->e.mensajes.responde(r, [&] { mostrado = m->caja("txtNit")->text(); });

        sustituye_y_sale(m->caja("txtNit"), QStringLiteral("27"));
        // Lets pending events run, so the question raised by leaving the box is already answered
        // before the checks.
        atiende_eventos();

        QCOMPARE(textos(), QStringList{kPregunta});
        // While asking, the box shows the entry's own NIT, not the 27 just typed.
        QCOMPARE(mostrado, propio);
        m->e.mensajes.olvida();
        if (r == Respuesta::Cancelar) {
            QCOMPARE(m->caja("txtNit")->text(), propio);
            QCOMPARE(m->caja("txtNombre")->text(), QStringLiteral("Tecleada, S.A."));
        } else {
            QCOMPARE(m->caja("txtNombre")->text(), QStringLiteral("Guardada 27"));
        }
        // Grabar finds a stored NIT, and asks before replacing it, in two cases: the entry was a
        // loaded 19 kept with Cancelar, or No showed the stored 27.
        const bool reemplaza = cargado || r == Respuesta::No;
        if (reemplaza)
            m->e.mensajes.responde(Respuesta::Aceptar);
        // Example: new and Cancelar saves 35 as a new row; new and No replaces 27 with what it
        // shows.
        m->pulsa("Grabar");
        const QStringList dichos = reemplaza ? QStringList{"La información ya existe, desea modificarla?", "La información fue actualizada con éxito"}
                                             : QStringList{"La información fue guardada con éxito"};
        QCOMPARE(textos(), dichos);
        const auto nombre_de = [this](const QString& nit) {
            return m->e.consulta_anio(kYY, QStringLiteral("SELECT nombreexpatrono AS n FROM expatrono WHERE nitexpatrono = ?"), {nit})
                .campo(QStringLiteral("n"))
                .toString();
        };
        // NIT 27 keeps its stored name in every case: No reloaded it unchanged, and Cancelar kept
        // the typing under the entry's own NIT.
        QCOMPARE(nombre_de(QStringLiteral("27")), QStringLiteral("Guardada 27"));
        if (r == Respuesta::Cancelar)
            QCOMPARE(nombre_de(propio), QStringLiteral("Tecleada, S.A."));
    }

    // Agregar over a former employer typed and not saved asks first, as a return to the key does:
    // Cancelar keeps it all; No empties every box but the employee's NIT, and Salir then asks
    // about nothing.
    void agregarSobreLoTecleadoPregunta()
    {
        abre_y_teclea_otro();
        // Cancelar is queued before pressing Agregar, so the question is answered as soon as it
        // shows.
        m->e.mensajes.responde(Respuesta::Cancelar);
        m->pulsa("Agregar");
        QCOMPARE(textos(), QStringList{kPregunta});
        QCOMPARE(m->caja("txtNit")->text(), QStringLiteral("35"));
        QCOMPARE(m->caja("txtNombre")->text(), QStringLiteral("Tecleada, S.A."));

        m->e.mensajes.olvida();
        m->e.mensajes.responde(Respuesta::No);
        m->pulsa("Agregar");
        QCOMPARE(textos(), QStringList{kPregunta});
        QCOMPARE(m->caja("txtSujeto")->text(), kSujeto);
        // No empties the former employer's boxes but keeps the employee's NIT, and puts focus on
        // the former employer's NIT box.
        QCOMPARE(m->caja("txtNit")->text(), QString());
        QCOMPARE(m->caja("txtNombre")->text(), QString());
        QTRY_VERIFY(m->caja("txtNit")->hasFocus());

        m->e.mensajes.olvida();
        // QPointer turns null if the window is deleted on close, so the wait below covers both a
        // hidden and a deleted window.
        const QPointer<QWidget> w(m->w);
        m->pulsa("cmd_Salir");
        QTRY_VERIFY(!w || !w->isVisible());
        QCOMPARE(textos(), QStringList());
        // None of the answers saved the typed entry.
        QCOMPARE(m->e.cuenta_anio(kYY, QStringLiteral("expatrono")), 0);
    }

    void listaDeConsultaNoAceptaTecleo()
    {
        // One stored row makes the query list fill with a single NIT.
        m->e.inserta(kYY, filas::expatrono(kAgente, kSujeto, QStringLiteral("19")).con({{"nombreexpatrono", QStringLiteral("X")}, {"rentaneta", 1}}));
        abre_del_menu();
        m->c<QTabWidget>("Generales")->setCurrentIndex(1);
        auto* lista = m->lista("CmbNitConsulta");
        lista->setFocus();
        QTRY_COMPARE(lista->count(), 1);
        // Panel 3 of the status bar prompts for a choice once the list has focus.
        QCOMPARE(panel_estado(m->w, QStringLiteral("StatusBar"), 3)->text(), QStringLiteral("Seleccione el NIT..."));
        QTest::keyClick(lista, Qt::Key_A);
        QCOMPARE(textos(), QStringList{"No puede cambiar los datos que se muestran"});
        // A key press is refused with a message and leaves the list's text empty and its items
        // unchanged.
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
        // Stays null when the window was not opened from the menu, so the modal is always a
        // different window.
        QPointer<QWidget> del_menu;
        if (abierta_del_menu) {
            abre_del_menu();
            del_menu = m->w;
            // Half-typed entry left in the menu window, to be found unchanged afterwards.
            teclea_y_sale(m->caja("txtNombre"), QStringLiteral("A medias"));
        } else {
            // The period is still needed when no window is opened from the menu.
            m->e.periodo_anual(2010, kAgente);
        }
        auto duenio = principal_de_prueba();
        // The owner is given the declaration window's object name before it opens the form.
        duenio->setObjectName(QStringLiteral("FrmProyectada"));
        QVERIFY(muestra_activa(duenio.get()));
        QPointer<QWidget> modal;
        // Runs while the modal window is up: m->w is pointed at it, so the box lookups below
        // search the modal.
        m->e.dialogos.al_mostrar_ventana([&](QWidget& w) {
            m->w = modal = &w;
            QVERIFY(w.isModal());
            QVERIFY(&w != del_menu);
            // Both NITs come from the abre_modal arguments, already filled in when the window
            // shows.
            QCOMPARE(m->caja("txtSujeto")->text(), kSujeto);
            QCOMPARE(m->caja("txtNit")->text(), QStringLiteral("19"));
            teclea_y_sale(m->caja("txtNombre"), QStringLiteral("Empresa"));
            teclea_y_sale(m->caja("txtRenta"), QStringLiteral("5000"));
            teclea_y_sale(m->caja("txt_reten"), QStringLiteral("10"));
            teclea_y_sale(m->caja("FechaInicio"), QStringLiteral("01012010"));
            teclea_y_sale(m->caja("FechaFin"), QStringLiteral("31012010"));
            QTest::mouseClick(m->boton("Grabar"), Qt::LeftButton);
        });
        // Returns only after the modal closes, so the checks below see the finished save.
        FrmAgregaExpatronos::abre_modal(kSujeto, QStringLiteral("19"), duenio.get());
        // Exactly one modal was shown, and it was this form.
        QCOMPARE(m->e.dialogos.modales, QStringList{"FrmAgregaExpatronos"});
        QCOMPARE(textos(), QStringList{"La información fue guardada con éxito"});
        QCOMPARE(m->e.cuenta_anio(kYY, QStringLiteral("expatrono")), 1);
        // Waits until the modal window is gone.
        QTRY_VERIFY(!modal);
        if (abierta_del_menu) {
            QVERIFY(del_menu && del_menu->isVisible());
            // m->w is pointed back at the menu window, whose boxes are read next.
            m->w = del_menu;
            // Its employee NIT box stays empty: nothing was typed there.
            QCOMPARE(m->caja("txtSujeto")->text(), QString());
            QCOMPARE(m->caja("txtNombre")->text(), QStringLiteral("A medias"));
        }
    }

    void sinPeriodoSoloSalir()
    {
        m->e.arranca();
        // No annual period was chosen, so opening shows a message and leaves only Salir usable.
        m->abre(QStringLiteral("Expatronos"));
        QCOMPARE(textos(), QStringList{"Para ingresar a esta opción debe seleccionar un periodo anual!"});
        for (const char* n : {"Marco", "Grabar", "Agregar", "cmd_Limpiar"})
            QVERIFY(!m->c<QWidget>(n)->isEnabled());
        QVERIFY(m->boton("cmd_Salir")->isEnabled());
    }
};

// Builds the QApplication and runs every private slot as a test; the .moc include is needed
// because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(PruebaFrmAgregaExpatronos)
#include "test_frm_agrega_expatronos.moc"
