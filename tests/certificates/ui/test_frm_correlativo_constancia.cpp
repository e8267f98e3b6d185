/*
 * Exercises the correlative-range window as a user drives it: before each test slot, init() builds
 * a fresh MundoVentana set to month 6 of 2010 for agent 35, and cleanup() destroys it. Each test
 * first seeds rango_correlativo rows through rango(), then opens the window through the menu with
 * abre(), because the window reads the stored ranges when it opens. It then types into the boxes
 * and presses buttons. Results are checked in three places: the message boxes recorded by
 * m->e.mensajes, the grid read by fila_grid(), and the stored rows read back by rangos(). Answers
 * to confirmation boxes are queued with responde() before the button that raises them is pressed,
 * and olvida() clears the recorded boxes so that later checks see only new ones.
 */
#include "tests/support/Filas.h"
#include "tests/support/ui/MundoVentana.h"
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// The agent's NIT, set as the configured NIT in init(), used as the default owner of seeded
// ranges, and the only agent whose rows rangos() reads back.
const QString kAgente = QStringLiteral("35");
// Exact texts of the delete flow's boxes, shared by the tests that compare recorded messages
// against them.
const QString kErrorEliminar = QStringLiteral("Error, no existen constancias que eliminar");
const QString kNoEliminado = QStringLiteral("El registro no pudo ser eliminado");
const QString kEliminado = QStringLiteral("El registro ha sido eliminado con éxito");
const QString kPregunta = QStringLiteral("Esta seguro de eliminar la información seleccionada?");

} // namespace

// The ranges window, opened from the menu as a user opens it (today is 15/06/2010).
class PruebaFrmCorrelativoConstancia : public QObject {
    Q_OBJECT

    std::unique_ptr<MundoVentana> m;

    // Looked up by object name on each call, so it always finds the grid of the window most
    // recently opened.
    QTableWidget* grid() const { return m->c<QTableWidget>("grid"); }

    // Seeds one range row from the filas::rango builder, with its resolution, status and next
    // number ("actual"). The entry date is always fixed at 2010-02-01, which is why the grid shows
    // 01/02/2010. The status text is taken from a UTF-8 C string.
    void rango(int de, int a, int actual, const char* status, const QString& resol, const QString& agente = kAgente)
    {
        m->e.inserta(filas::rango(de, a, agente).con({{"no_resol", resol}, {"fecha_ingreso", QStringLiteral("2010-02-01")},
                                                    {"actual", actual}, {"status", QString::fromUtf8(status)}}));
    }
    // Returns every stored range of kAgente in insertion order, each row as its six columns joined
    // by '|', for example "1|100|2010-03-01-BBBB0001|2010-06-15|1|A". Ranges of other agents never
    // appear, so seeding them does not change the result.
    QStringList rangos()
    {
        Recordset rs = m->e.consulta_principal(
            QStringLiteral("SELECT de, a, no_resol, fecha_ingreso, actual, status FROM rango_correlativo WHERE nit_agente = ? ORDER BY rowid"),
            {kAgente});
        QStringList filas;
        for (; !rs.eof(); rs.siguiente()) {
            QStringList f;
            for (const QString& columna : rs.nombres())
                f << rs.campo(columna).toString();
            filas << f.join(QLatin1Char('|'));
        }
        return filas;
    }
    // Reads the row's cells left to right; a cell with no item reads as an empty string, so a
    // cleared row compares equal to six empty strings.
    QStringList fila_grid(int fila) const
    {
        QStringList f;
        for (int c = 0; c < grid()->columnCount(); ++c)
            f << (grid()->item(fila, c) ? grid()->item(fila, c)->text() : QString());
        return f;
    }
    // Types into a box from its start, as the user would after clicking into it.
    void escribe(const char* nombre, const QString& texto)
    {
        QLineEdit* c = m->caja(nombre);
        // The focus may not arrive at once, so QTRY_VERIFY keeps processing events until the box
        // reports it has focus.
        c->setFocus();
        QTRY_VERIFY(c->hasFocus());
        // Moving the cursor to 0 makes the keystrokes fill a masked box from its first place,
        // whatever place it had before.
        c->setCursorPosition(0);
        QTest::keyClicks(c, texto);
    }
    // Fills the four boxes in tab order; an empty argument only focuses that box and types
    // nothing, which is how the "missing field" rows leave a box blank.
    void teclea_rango(const QString& de, const QString& a, const QString& resol, const QString& fecha)
    {
        escribe("TxtDe", de);
        escribe("TxtA", a);
        escribe("no_res", resol);
        escribe("fecha", fecha);
    }
    void abre()
    {
        // Opens the window through the menu item, as a user would, and fails the test if it does
        // not open.
        QVERIFY(m->abre(QStringLiteral("RangosConstancias")));
    }

private slots:
    void init()
    {
        m = std::make_unique<MundoVentana>(QStringLiteral("FrmCorrelativoConstancia"));
        // These settings are given before arranca() starts the environment; the monthly period is
        // created after it.
        m->e.configura(QStringLiteral("PERACT"), QStringLiteral("2"));
        m->e.configura(QStringLiteral("NIT"), kAgente);
        m->e.configura(QStringLiteral("MES"), QStringLiteral("6"));
        m->e.configura(QStringLiteral("ANIO"), QStringLiteral("2010"));
        m->e.agrega_agente(kAgente);
        m->e.arranca();
        m->e.periodo_mensual(2010, 6, kAgente);
    }
    // Destroys the window and its environment, so no rows or recorded boxes carry over to the next
    // test.
    void cleanup() { m.reset(); }

    // The two masked boxes, the resolution number and its date: a click anywhere into the empty
    // box, and what is typed there goes in from the box's first place.
    void lo_tecleado_tras_un_clic_en_la_caja_vacia_entra_desde_el_principio_data()
    {
        QTest::addColumn<QString>("caja");
        // The cursor position is measured in characters of the shown mask. For example, 10 is past
        // the last place of "__/__/____".
        QTest::addColumn<int>("lugar");  // where the click puts the cursor
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("leido");
        QTest::newRow("fecha, al medio") << "fecha" << 4 << "01022010" << "01/02/2010";
        QTest::newRow("fecha, al final") << "fecha" << 10 << "01022010" << "01/02/2010";
        QTest::newRow("resolucion, al medio") << "no_res" << 8 << "20100301BBBB0001" << "2010-03-01-BBBB0001";
        QTest::newRow("resolucion, al final") << "no_res" << 19 << "20100301BBBB0001" << "2010-03-01-BBBB0001";
        QTest::newRow("resolucion, tras un guion") << "no_res" << 5 << "20100301BBBB0001" << "2010-03-01-BBBB0001";
        // A resolution typed in part keeps the mask's blanks: "20100302BB" shows as
        // "2010-03-02-BB______".
        QTest::newRow("resolucion a medias") << "no_res" << 12 << "20100302BB" << "2010-03-02-BB______";
    }
    void lo_tecleado_tras_un_clic_en_la_caja_vacia_entra_desde_el_principio()
    {
        QFETCH(QString, caja);
        QFETCH(int, lugar);
        QFETCH(QString, teclas);
        QFETCH(QString, leido);
        abre();
        QLineEdit* c = m->caja(caja.toLatin1().constData());
        // The click point is found by placing the cursor at the wanted place and taking the centre
        // of its cursor rectangle. The cursor is then put back to 0, so that only the click can
        // move it there.
        c->setCursorPosition(lugar);
        const QPoint punto = c->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        c->setCursorPosition(0);
        QTest::mouseClick(c, Qt::LeftButton, {}, punto);
        QTRY_VERIFY(c->hasFocus());
        // Confirms the click itself put the cursor at that place; the next comparison then shows
        // that the typing still started at the box's first place.
        QCOMPARE(c->cursorPosition(), lugar);
        QTest::keyClicks(c, teclas);
        QCOMPARE(c->displayText(), leido);
    }

    void lista_los_rangos_activos_y_pendientes()
    {
        // Four ranges: active, pending, used up ("T"), and an active one of another agent. Only
        // the first two should be listed.
        rango(1, 100, 58, "A", QStringLiteral("2010-01-01-AAAA0001"));
        rango(101, 200, 101, "P", QStringLiteral("2010-01-01-AAAA0002"));
        rango(201, 300, 300, "T", QStringLiteral("2010-01-01-AAAA0003"));
        rango(301, 400, 301, "A", QStringLiteral("2010-01-01-AAAA0004"), QStringLiteral("6K"));
        abre();
        QCOMPARE(m->w->windowTitle(), QStringLiteral("Ingreso de Correlativos"));
        const QStringList pestanas{m->c<QTabWidget>("SSTab1")->tabText(0), m->c<QTabWidget>("SSTab1")->tabText(1)};
        QCOMPARE(pestanas, (QStringList{"Ingreso", "Consulta"}));
        QStringList titulos;
        for (int c = 0; c < grid()->columnCount(); ++c)
            titulos << grid()->horizontalHeaderItem(c)->text();
        QCOMPARE(titulos, (QStringList{"", "DEL", "AL", "No. RESOLUCION", "FECHA", "ULTIMO UTILIZADO"}));
        // The used-up range and the other agent's range are left out. The last-used column shows
        // actual minus one for an active range (58 shows 57), and "NO INICIADO" for a pending one.
        QCOMPARE(grid()->rowCount(), 2);
        QCOMPARE(fila_grid(0), (QStringList{"", "1", "100", "2010-01-01-AAAA0001", "01/02/2010", "57"}));
        QCOMPARE(fila_grid(1), (QStringList{"", "101", "200", "2010-01-01-AAAA0002", "01/02/2010", "NO INICIADO"}));
        QCOMPARE(m->caja("no_res")->displayText(), QStringLiteral("____-__-__-________"));
        QCOMPARE(m->caja("fecha")->displayText(), QStringLiteral("__/__/____"));
        guarda_captura(m->w, QStringLiteral("FrmCorrelativoConstancia"));

        // Hints, and Enter through the fields to the save button.
        escribe("TxtDe", QString());
        QCOMPARE(panel_estado(m->w, QStringLiteral("StatusBar"), 3)->text(), QStringLiteral("Ingrese rango desde..."));
        for (const char* siguiente : {"TxtA", "no_res", "fecha", "Acepta"}) {
            // Enter moves the focus to the next field; QTRY_COMPARE waits for the move, since it
            // may only happen once events are processed.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTRY_COMPARE(QApplication::focusWidget()->objectName(), QString::fromUtf8(siguiente));
        }
        // Moving through the empty fields with Enter must not raise any message box.
        QVERIFY(m->e.mensajes.cajas().isEmpty());
    }

    void un_limite_que_no_es_numero_se_vacia_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("letras") << "TxtDe" << "abc";
        // Zero and negative numbers are refused just like letters, so among these rows only a
        // positive whole number would be kept.
        QTest::newRow("cero") << "TxtA" << "0";
        QTest::newRow("negativo") << "TxtDe" << "-5";
        QTest::newRow("con letras detras") << "TxtA" << "12a";
        QTest::newRow("decimal") << "TxtDe" << "1.5";
    }
    void un_limite_que_no_es_numero_se_vacia()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        abre();
        escribe(campo.toUtf8().constData(), texto);
        // Leaving the box with Tab triggers the check. The box then gets the focus back and is
        // emptied.
        QTest::keyClick(m->caja(campo.toUtf8().constData()), Qt::Key_Tab);
        QTRY_COMPARE(m->e.mensajes.textos(), QStringList{QStringLiteral("Solo puede asignar valores numéricos")});
        QCOMPARE(m->e.mensajes.cajas()[0].icono, Icono::Exclamacion);
        QCOMPARE(m->e.mensajes.cajas()[0].titulo, QStringLiteral("Corvalin"));
        QTRY_VERIFY(m->caja(campo.toUtf8().constData())->hasFocus());
        QCOMPARE(m->caja(campo.toUtf8().constData())->text(), QString());
    }

    void cada_comprobacion_al_grabar_data()
    {
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("resol");
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("icono");
        // Each row gives the values to type, the single box expected, its icon, and the field that
        // should end up with the focus.
        QTest::addColumn<QString>("foco");   // empty: the focus stays on the button
        const QString resol = QStringLiteral("20100301BBBB0001");
        const QString hoy = QStringLiteral("15062010");
        const int ex = int(Icono::Exclamacion), cr = int(Icono::Critico);
        const QString ya_rango = QStringLiteral("El rango de correlativos ya fue utilizado anteriomente.\nFavor digite otro rango...");
        const QString traslape = QStringLiteral("Algunos de los correlativos ya fueron utilizados anteriomente.\nFavor digite otro rango...");
        QTest::newRow("sin desde") << "" << "300" << resol << hoy << "Debe ingresar un correlativo" << ex << "TxtDe";
        QTest::newRow("sin hasta") << "200" << "" << resol << hoy << "Debe ingresar un correlativo" << ex << "TxtA";
        QTest::newRow("sin resolucion") << "200" << "300" << "" << hoy << "Debe ingresar un numero de resolución" << ex << "no_res";
        QTest::newRow("sin fecha") << "200" << "300" << resol << "" << "Debe ingresar la fecha de aprobación de los rangos" << ex << "fecha";
        // A range whose first and last numbers are equal is refused like a reversed one, so the
        // first number must be below the last.
        QTest::newRow("iguales") << "5" << "5" << resol << hoy << "Los correlativos no concuerdan" << ex << "";
        QTest::newRow("al reves") << "300" << "200" << resol << hoy << "Los correlativos no concuerdan" << ex << "";
        QTest::newRow("31 de febrero") << "200" << "300" << resol << "31022010" << "Debe ingresar una fecha válida" << cr << "fecha";
        // "1506" leaves the year of the masked date blank, which counts as an invalid date rather
        // than a missing one.
        QTest::newRow("fecha a medias") << "200" << "300" << resol << "1506" << "Debe ingresar una fecha válida" << cr << "fecha";
        // 16/06/2010 is one day after the environment's today of 15/06/2010.
        QTest::newRow("manana") << "200" << "300" << resol << "16062010"
                                << "¡¡¡¡La fecha de correlativo es inválida!!!! \nLa fecha no puede ser mayor que la actual" << cr << "";
        // The exact stored range 1..100 gives a different message from a partial overlap. The
        // three rows after it each overlap that range: inside it, across its top, and sharing only
        // its last number, 100.
        QTest::newRow("mismo rango usado") << "1" << "100" << resol << hoy << ya_rango << cr << "TxtDe";
        QTest::newRow("dentro") << "10" << "20" << resol << hoy << traslape << cr << "TxtDe";
        QTest::newRow("por arriba") << "90" << "120" << resol << hoy << traslape << cr << "TxtDe";
        QTest::newRow("comparte el ultimo") << "100" << "150" << resol << hoy << traslape << cr << "TxtDe";
        // Typed without dashes, this resolution is shown by the mask as 2010-01-01-AAAA0001, the
        // stored one.
        QTest::newRow("misma resolucion") << "200" << "300" << "20100101AAAA0001" << hoy
                                          << "La resolución ya fue utilizada anteriomente.\nFavor digite otra resolución..." << cr << "TxtDe";
    }
    void cada_comprobacion_al_grabar()
    {
        QFETCH(QString, de);
        QFETCH(QString, a);
        QFETCH(QString, resol);
        QFETCH(QString, fecha);
        QFETCH(QString, texto);
        QFETCH(int, icono);
        QFETCH(QString, foco);
        // A used-up range still blocks reuse of its numbers and its resolution, while another
        // agent's range over the same numbers does not.
        rango(1, 100, 100, "T", QStringLiteral("2010-01-01-AAAA0001"));  // used up, still counts
        rango(1, 100, 1, "A", QStringLiteral("2010-01-01-OTRO0001"), QStringLiteral("6K"));  // another agent's
        // Snapshot of the stored ranges, so the test can prove that a refused save writes nothing.
        const QStringList antes = rangos();
        abre();
        teclea_rango(de, a, resol, fecha);
        m->pulsa("Acepta");
        QTRY_COMPARE(m->e.mensajes.textos(), QStringList{texto});
        QCOMPARE(int(m->e.mensajes.cajas()[0].icono), icono);
        QCOMPARE(m->e.mensajes.cajas()[0].titulo, QStringLiteral("Corvalin"));
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), foco.isEmpty() ? QStringLiteral("Acepta") : foco);
        // A refused range stays as typed, to be corrected.
        QCOMPARE(m->caja("TxtDe")->text(), de);
        QCOMPARE(rangos(), antes);
    }

    // The first saved range becomes active ("A"), with its next number set to its first number and
    // today's date stored. The second is saved as pending ("P"), keeping the date typed for it.
    void graba_uno_activo_y_otro_pendiente()
    {
        // This other agent's range over the same numbers must not stop the save.
        rango(1, 100, 1, "A", QStringLiteral("2010-01-01-OTRO0001"), QStringLiteral("6K"));  // another agent's active range
        abre();
        teclea_rango(QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("20100301BBBB0001"), QStringLiteral("15062010"));
        m->pulsa("Acepta");
        QTRY_COMPARE(m->e.mensajes.textos(), QStringList{QStringLiteral("Correlativos almacenados con éxito")});
        QCOMPARE(m->e.mensajes.cajas()[0].icono, Icono::Exclamacion);
        // After a successful save the boxes are cleared and the focus returns to the first box,
        // ready for the next range.
        QCOMPARE(m->caja("TxtDe")->text(), QString());
        QCOMPARE(m->caja("fecha")->displayText(), QStringLiteral("__/__/____"));
        QTRY_VERIFY(m->caja("TxtDe")->hasFocus());

        // A resolution typed in part keeps its blanks as they show.
        teclea_rango(QStringLiteral("101"), QStringLiteral("200"), QStringLiteral("20100302BB"), QStringLiteral("01022010"));
        m->pulsa("Acepta");
        // Two boxes in total: the first save's success box and the one raised by the second save.
        QTRY_COMPARE(m->e.mensajes.cajas().size(), 2);
        QCOMPARE(rangos(), (QStringList{"1|100|2010-03-01-BBBB0001|2010-06-15|1|A", "101|200|2010-03-02-BB______|2010-02-01|101|P"}));
        QCOMPARE(grid()->rowCount(), 2);
        QCOMPARE(fila_grid(1), (QStringList{"", "101", "200", "2010-03-02-BB______", "01/02/2010", "NO INICIADO"}));
    }

    // Deletion needs a chosen row and a "Yes" to the confirmation. This seeded range has no
    // certificates, so no count question follows.
    void elimina_un_rango_sin_constancias()
    {
        rango(1, 100, 58, "A", QStringLiteral("2010-01-01-AAAA0001"));
        abre();
        m->pulsa("Eliminar");  // nothing chosen
        QTRY_COMPARE(m->e.mensajes.textos(), QStringList{kErrorEliminar});
        QCOMPARE(m->e.mensajes.cajas()[0].icono, Icono::Critico);

        // Clears the boxes recorded so far. The queued No answers the confirmation, and the range
        // must survive.
        m->e.mensajes.olvida();
        m->c<QTabWidget>("SSTab1")->setCurrentIndex(1);
        // Switching to the Consulta tab and choosing a cell is what counts as choosing a row to
        // delete.
        grid()->setCurrentCell(0, 1);
        m->e.mensajes.responde(Respuesta::No);
        m->pulsa("Eliminar");
        QTRY_COMPARE(m->e.mensajes.textos(), QStringList{kPregunta});
        QCOMPARE(m->e.mensajes.cajas()[0].botones, Botones::SiNo);
        QCOMPARE(m->e.mensajes.cajas()[0].icono, Icono::Ninguno);
        QCOMPARE(rangos().size(), 1);

        m->e.mensajes.olvida();
        m->e.mensajes.responde(Respuesta::Si);
        m->pulsa("Eliminar");
        QTRY_COMPARE(m->e.mensajes.textos(), (QStringList{kPregunta, kEliminado}));
        QCOMPARE(m->e.mensajes.cajas()[1].icono, Icono::Informacion);
        QVERIFY(rangos().isEmpty());
        // The only row stays, blank; deleting it again is refused.
        QCOMPARE(grid()->rowCount(), 1);
        QCOMPARE(fila_grid(0), (QStringList{"", "", "", "", "", ""}));
        m->e.mensajes.olvida();
        m->pulsa("Eliminar");
        QTRY_COMPARE(m->e.mensajes.textos(), QStringList{kErrorEliminar});
    }

    void elimina_un_rango_con_sus_constancias_data()
    {
        QTest::addColumn<QString>("peract");
        // -1 queues no second answer, because with PERACT set to 0 no count question is expected.
        QTest::addColumn<int>("respuesta");   // to the count's question
        QTest::addColumn<bool>("eliminado");
        QTest::newRow("acepta") << "2" << int(Respuesta::Aceptar) << true;
        QTest::newRow("cancela") << "2" << int(Respuesta::Cancelar) << false;
        QTest::newRow("sin periodo") << "0" << -1 << false;
    }
    void elimina_un_rango_con_sus_constancias()
    {
        QFETCH(QString, peract);
        QFETCH(int, respuesta);
        QFETCH(bool, eliminado);
        rango(1, 100, 58, "A", QStringLiteral("2010-01-01-AAAA0001"));
        rango(101, 200, 101, "P", QStringLiteral("2010-01-01-AAAA0002"));
        // "10" is the year key of the per-year store. Certificate numbers 1, 57 and 101 belong to
        // the agent, and 50 to another agent. Only 1 and 57 (mercantile) and 100 (salaried) fall
        // in the range 1..100, which gives the count of 3 in the question.
        const QString yy = QStringLiteral("10");
        for (int n : {1, 57, 101})
            m->e.inserta(yy, filas::retencion_mercantil(kAgente, QStringLiteral("19")).con("correlativo_utilizado", n));
        m->e.inserta(yy, filas::retencion_mercantil(QStringLiteral("6K"), QStringLiteral("19")).con("correlativo_utilizado", 50));
        m->e.inserta(yy, filas::retencion_asalariado(kAgente, QStringLiteral("S1")).con("correlativo_utilizado", 100));
        m->e.configura(QStringLiteral("PERACT"), peract);
        abre();
        grid()->setCurrentCell(0, 2);
        // Answers are queued in the order the boxes appear: Yes to the confirmation first, then
        // the answer to the count question.
        m->e.mensajes.responde(Respuesta::Si);
        if (respuesta >= 0)
            m->e.mensajes.responde(Respuesta(respuesta));
        m->pulsa("Eliminar");

        const QString cuenta = QStringLiteral("La serie que desea elimininar contiene 3 constancias de retención las cuales \n"
                                              "serán eliminadas, esta seguro de continuar?");
        // With a PERACT other than 2, the second box must be kNoEliminado, a blank line, and a
        // non-empty reason.
        if (peract != QLatin1String("2")) {
            // The certificates cannot be counted: the window's text, the reason after it, and
            // nothing deleted.
            QTRY_COMPARE(m->e.mensajes.cajas().size(), 2);
            const QString texto = m->e.mensajes.textos()[1];
            QVERIFY2(texto.startsWith(kNoEliminado + QStringLiteral("\n\n")) && texto.size() > kNoEliminado.size() + 2, qPrintable(texto));
            QCOMPARE(m->e.mensajes.cajas()[1].icono, Icono::Exclamacion);
        } else if (eliminado) {
            QTRY_COMPARE(m->e.mensajes.textos(), (QStringList{kPregunta, cuenta, kEliminado}));
            QCOMPARE(m->e.mensajes.cajas()[1].botones, Botones::AceptarCancelar);
            QCOMPARE(m->e.mensajes.cajas()[1].icono, Icono::Ninguno);
        } else {
            QTRY_COMPARE(m->e.mensajes.textos(), (QStringList{kPregunta, cuenta, QStringLiteral("Usted cancelo la operación"), kNoEliminado}));
            QCOMPARE(m->e.mensajes.cajas()[2].icono, Icono::Informacion);
            QCOMPARE(m->e.mensajes.cajas()[3].icono, Icono::Exclamacion);
        }
        // Deleting removes mercantile certificates 1 and 57, leaving 101 and the other agent's 50
        // (4 → 2), and the single salaried certificate (1 → 0). Anything other than acceptance
        // leaves all of them.
        QCOMPARE(m->e.cuenta_anio(yy, QStringLiteral("retencion_mercantil")), eliminado ? 2 : 4);
        QCOMPARE(m->e.cuenta_anio(yy, QStringLiteral("retencion_asalariado")), eliminado ? 0 : 1);
        QCOMPARE(rangos().size(), eliminado ? 1 : 2);
        QCOMPARE(grid()->rowCount(), eliminado ? 1 : 2);
        // Once the first range is gone, the pending range 101..200 moves up to the first row.
        QCOMPARE(fila_grid(0)[1], eliminado ? QStringLiteral("101") : QStringLiteral("1"));
    }
};

// Since the test class with Q_OBJECT is declared in this .cpp, the included .moc file supplies its
// meta-object code, and QTEST_MAIN runs each private slot as a test.
QTEST_MAIN(PruebaFrmCorrelativoConstancia)
#include "test_frm_correlativo_constancia.moc"
