/*
 * Drives the final-declaration window through its widgets, with one Qt Test slot per behaviour.
 * Each slot builds a fresh Mundo, which seeds an agent, one employee and an annual period before
 * arranca. The slot then opens the window from the menu, chooses the employee, types into boxes
 * and presses buttons as a user would. Message boxes and modal windows are answered by scripted
 * responders, so each answer is queued before the action that asks, and recorded texts are cleared
 * with olvida before the step under check. Results are checked on the widgets and by counting rows
 * of the definitiva table for kAnio.
 */
#include "app/MDICorvalin.h"
#include "bd/CreaBaseDatos.h"
#include "platform/ui/MensajesQt.h"
#include "tests/support/Filas.h"
#include "tests/support/ui/MundoVentana.h"
#include "tests/support/ui/RespondeCajas.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace {

// NITs of the seeded agent and employee; kAnio is the year key passed to every per-year insert,
// query and count below.
const QString kAgente = QStringLiteral("1234560");
const QString kSujeto = QStringLiteral("5550009");
const QString kAnio = QStringLiteral("10");

// The final-declaration window opened from the menu, over an agent with one employee.
class Mundo : public MundoVentana {
public:
    // inicio and fin become the employee's start and end dates.
    // calculo_rechazado_no_permite_grabar passes an end before the start, and
    // un_cambio_tras_calcular_no_se_graba passes a mid-year start.
    explicit Mundo(const QString& inicio = QStringLiteral("2010-01-01"), const QVariant& fin = QVariant())
        : MundoVentana(QStringLiteral("FrmDefinitiva"))
    {
        e.agrega_agente(kAgente, QStringLiteral("Patrono de Prueba"));
        e.agrega_sujeto(kSujeto, kAgente, QStringLiteral("Ana Pérez"), inicio, fin);
        e.periodo_anual(2010, kAgente);
        // Called after every row the constructor seeds is in place; the test slots add further
        // rows later, mostly before abre.
        e.arranca();
    }
    // Opens the window through the menu entry Definitiva and returns it; a null pointer fails the
    // QVERIFY every caller wraps it in.
    QWidget* abre() { return MundoVentana::abre(QStringLiteral("Definitiva")); }
    // The former-employer form, once it shows, stores "Ex Dos" (44407) as the user would there.
    void agrega_ex_dos_al_abrirse(double retencion)
    {
        // The callback runs when the next window shows, so it must be registered before the
        // keystroke that opens the form. It stores the row with retencion as the withheld amount
        // and income 2000, which the window then finds when it reloads.
        e.dialogos.al_mostrar_ventana([this, retencion](QWidget&) {
            e.inserta(kAnio, filas::expatrono(kAgente, kSujeto, QStringLiteral("44407"))
                                 .con({{"nombreexpatrono", QStringLiteral("Ex Dos")}, {"rentaneta", 2000.0}, {"retencion", retencion},
                                       {"fechadesde", QStringLiteral("2009-01-01")}, {"fechahasta", QStringLiteral("2009-06-30")}}));
        });
    }

    // Types the NIT into the employee list and leaves it, as a user does.
    void elige(const QString& nit)
    {
        // Back from a modal window, the user first clicks into this one.
        QVERIFY(muestra_activa(w));
        // The focus is set with a mouse reason and awaited, because keyClicks types into whatever
        // holds the focus and the Tab below only leaves the list if the list held it.
        lista("Casilla3")->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(lista("Casilla3")->hasFocus());
        lista("Casilla3")->lineEdit()->selectAll();  // a list that kept the focus keeps its text too
        QTest::keyClicks(lista("Casilla3"), nit);
        QTest::keyClick(lista("Casilla3"), Qt::Key_Tab);
        // Waiting for the list to lose the focus makes sure the window has handled the leave
        // before atiende_eventos drains what it queued.
        QTRY_VERIFY(!lista("Casilla3")->hasFocus());
        atiende_eventos();
    }
    // What the update and the projection the final declaration starts from share.
    static Fila fuente(Fila f)
    {
        // Both rows share renta_neta 136000 and the same deductions: personal 36000 plus
        // 10+30+40+50 makes the projection's 36130, and the update's gastos_medicos 20 brings its
        // total to 36150.
        return f.con({{"renta_neta", 136000}, {"total_renta_neta", 136000}, {"deduccion_personal", 36000}, {"deduccion_cuotas", QVariant()},
                      {"primas_seguros", 10}, {"cuotas_pensiones", 30}, {"otras_deducciones", 40}, {"otros_gastos", 50},
                      {"credito_estimado_iva", 8160}});
    }
    // Inserts the update: 136000 − 36150 = 99850 taxable, 16720 tax and 4321 already withheld.
    // Choosing the employee shows the 20 in Casilla35 and the 4321 in Casilla52.
    void actualizada()
    {
        e.inserta(kAnio, fuente(filas::actualizada(kSujeto, kAgente))
                             .con({{"gastos_medicos", 20}, {"total_deducciones", 36150}, {"renta_imponible", 99850},
                                   {"impuesto_anual_pagar", 16720}, {"impuesto_anual_retencion", 4321}, {"retencion_mensual", 400},
                                   {"Mes_Act", 6}}));
    }
    // Inserts a projection without gastos_medicos, so taxable income is 136000 − 36130 = 99870.
    // Its withholding 4321.5 keeps the decimal, which desde_la_proyectada reads back in Casilla52.
    void proyectada()
    {
        e.inserta(kAnio, fuente(filas::proyectada(kSujeto, kAgente))
                             .con({{"total_deducciones", 36130}, {"renta_imponible", 99870}, {"impuesto_anual_pagar", 16724},
                                   {"impuesto_anual_retencion", 4321.5}, {"retencion_mensaul", 400}}));
    }
    // Counts the definitiva rows stored for kAnio; the cast lets QCOMPARE match plain int
    // expectations.
    int definitivas() { return int(e.cuenta_anio(kAnio, QStringLiteral("definitiva"))); }
    // From the update, computed: Grabar is then enabled.
    void calcula_desde_la_actualizada()
    {
        // Leaves the window loaded from the update, computed and with the message record cleared,
        // which is the starting point for tests that change something after Calcular.
        actualizada();
        QVERIFY(abre());
        elige(kSujeto);
        // Waiting for casilla21 makes sure the row has loaded before Calcular is pressed.
        QTRY_COMPARE(caja("casilla21")->text(), QStringLiteral("136000"));
        pulsa("Calcular");
        QTRY_VERIFY(boton("Grabar")->isEnabled());
        e.mensajes.olvida();
    }
};

} // namespace

// Each private slot is one Qt Test case; a slot with a _data twin runs once per row added there
// and reads the row's columns with QFETCH.
class PruebaFrmDefinitiva : public QObject {
    Q_OBJECT
private slots:
    void abre_con_el_periodo_y_el_agente();
    void desde_la_actualizada_calcula_graba_y_vuelve_a_cargar();
    void desde_la_proyectada();
    void con_constancia_no_graba_pero_elimina();
    void pregunta_al_salir_data();
    void pregunta_al_salir();
    void escape_en_la_pregunta_al_salir_deja_la_ventana();
    void rechazos_de_casillas_data();
    void rechazos_de_casillas();
    void nit_invalido_vacia_la_ventana();
    void calculo_rechazado_no_permite_grabar();
    void nit_nuevo_agregado_en_el_catalogo();
    void expatrono_agregado_desde_la_ventana();
    void pistas_y_enter();
    void tab_recorre_lo_que_se_teclea();
    void un_cambio_tras_calcular_no_se_graba_data();
    void un_cambio_tras_calcular_no_se_graba();
    void una_falla_al_grabar_conserva_lo_tecleado();
    void una_falla_al_calcular_conserva_lo_tecleado();
    void otro_periodo_elegido_por_otra_copia_no_se_graba();
};

void PruebaFrmDefinitiva::abre_con_el_periodo_y_el_agente()
{
    // Without choosing anyone, the window already shows the period in its title, the agent's NIT
    // and name, 36000 in Casilla32 and only the seeded employee in the list. No message box
    // appears.
    Mundo m;
    QVERIFY(m.abre());
    QCOMPARE(m.w->windowTitle(), QStringLiteral("Declaración Definitiva periodo del 01/01/2010 al 31/12/2010"));
    QCOMPARE(m.caja("Casilla19")->text(), kAgente);
    QCOMPARE(m.caja("Casilla20")->text(), QStringLiteral("Patrono de Prueba"));
    QCOMPARE(m.caja("Casilla32")->text(), QStringLiteral("36000"));
    QCOMPARE(elementos(m.lista("Casilla3")), QStringList{kSujeto});
    QVERIFY(!m.boton("Eliminar")->isEnabled());
    QCOMPARE(m.boton("Grabar")->toolTip(), QStringLiteral("Grabar..."));
    QCOMPARE(m.boton("Command4")->toolTip(), QStringLiteral("Salir..."));
    QCOMPARE(m.caja("Casilla48")->toolTip(), QStringLiteral("Según copia de planilla presentada ante DQX"));
    QVERIFY(m.e.mensajes.cajas().isEmpty());
    guarda_captura(m.w, QStringLiteral("FrmDefinitiva_vacia"));
}

void PruebaFrmDefinitiva::desde_la_actualizada_calcula_graba_y_vuelve_a_cargar()
{
    Mundo m;
    m.actualizada();
    QVERIFY(m.abre());
    // The leading space checks that what is typed gets trimmed: the list ends up showing kSujeto.
    m.elige(QStringLiteral(" 5550009"));
    QTRY_COMPARE(m.caja("casilla21")->text(), QStringLiteral("136000"));
    QCOMPARE(m.lista("Casilla3")->currentText(), kSujeto);
    QCOMPARE(m.caja("Casilla4")->text(), QStringLiteral("Ana Pérez"));
    QCOMPARE(m.caja("Casilla35")->text(), QStringLiteral("20"));
    QCOMPARE(m.caja("Casilla52")->text(), QStringLiteral("4321"));  // no plan before June
    QVERIFY(!m.boton("Eliminar")->isEnabled());
    // Grabar stays off until Calcular succeeds, even with a full row loaded.
    QVERIFY(!m.boton("Grabar")->isEnabled());

    m.pulsa("Calcular");
    QTRY_VERIFY(m.boton("Grabar")->isEnabled());
    // 136000 less 36150 of deductions; a whole year: T(99850) rounded.
    QCOMPARE(m.caja("Casilla40")->text(), QStringLiteral(" 99850"));
    QCOMPARE(m.caja("Casilla42")->text(), QStringLiteral(" 16720"));
    // 12399 is the annual tax 16720 less the 4321 already withheld.
    QCOMPARE(m.caja("Casilla53")->text(), QStringLiteral("12399"));
    guarda_captura(m.w, QStringLiteral("FrmDefinitiva_calculada"));

    m.pulsa("Grabar");
    QTRY_COMPARE(m.e.mensajes.textos(), QStringList{QStringLiteral("La información fue guardada con éxito")});
    QCOMPARE(m.definitivas(), 1);
    // After a successful save the window clears its boxes, so casilla21 is empty again.
    QCOMPARE(m.caja("casilla21")->text(), QString());
    QVERIFY(m.e.mensajes.inesperadas().isEmpty());

    // Chosen again: the stored declaration comes first.
    m.e.mensajes.olvida();
    // Choosing again loads the stored definitiva. Its tax shows without the leading space the
    // computation put there, and Eliminar turns on while Grabar waits for another Calcular.
    m.elige(kSujeto);
    QTRY_COMPARE(m.caja("Casilla42")->text(), QStringLiteral("16720"));
    QVERIFY(m.boton("Eliminar")->isEnabled());
    QVERIFY(!m.boton("Grabar")->isEnabled());
    QVERIFY(m.e.mensajes.cajas().isEmpty());
}

void PruebaFrmDefinitiva::desde_la_proyectada()
{
    Mundo m;
    // Only a projection is seeded, so the window has nothing else to load from.
    m.proyectada();
    QVERIFY(m.abre());
    m.caja("Casilla35")->setText(QStringLiteral("previo"));
    m.elige(kSujeto);
    QTRY_COMPARE(m.caja("casilla21")->text(), QStringLiteral("136000"));
    QCOMPARE(m.caja("Casilla35")->text(), QString());  // emptied before loading, and not in a projection
    QCOMPARE(m.caja("Casilla52")->text(), QStringLiteral("4321.5"));
    m.pulsa("Calcular");
    QTRY_VERIFY(m.boton("Grabar")->isEnabled());
    m.pulsa("Grabar");
    QTRY_COMPARE(m.definitivas(), 1);
}

void PruebaFrmDefinitiva::con_constancia_no_graba_pero_elimina()
{
    Mundo m;
    m.actualizada();
    QVERIFY(m.abre());
    m.elige(kSujeto);
    m.pulsa("Calcular");
    m.pulsa("Grabar");
    QTRY_COMPARE(m.definitivas(), 1);
    // Marks the stored row with status 'G' directly in the year's database. The window still
    // computes, but the save is refused with one box and the typed boxes stay.
    m.e.sql_anio(kAnio, QStringLiteral("UPDATE definitiva SET status = 'G'"));
    m.e.mensajes.olvida();

    m.elige(kSujeto);
    QTRY_VERIFY(m.boton("Eliminar")->isEnabled());
    m.pulsa("Calcular");
    QTRY_VERIFY(m.boton("Grabar")->isEnabled());
    m.pulsa("Grabar");
    QTRY_COMPARE(m.e.mensajes.cajas().size(), 1);
    QVERIFY(m.e.mensajes.textos().first().startsWith(QStringLiteral("Ya fue generada una constancia de retención")));
    QCOMPARE(m.caja("casilla21")->text(), QStringLiteral("136000"));

    // Aceptar is queued before Eliminar because the confirmation is asked during the press.
    m.e.mensajes.responde(Respuesta::Aceptar);
    m.pulsa("Eliminar");
    QTRY_COMPARE(m.definitivas(), 0);
    // mid(1) skips the earlier refusal, leaving the confirmation and the success notice in order.
    QCOMPARE(m.e.mensajes.textos().mid(1),
             (QStringList{"Esta seguro de eliminar esta información", "La información fue eliminada con éxito"}));
    QVERIFY(!m.boton("Eliminar")->isEnabled());
    // After deleting, Eliminar goes off and the employee list is emptied.
    QCOMPARE(m.lista("Casilla3")->currentText(), QString());
}

void PruebaFrmDefinitiva::pregunta_al_salir_data()
{
    // Rows vary the answer to the leaving question. No closes without saving, and Si saves and
    // closes. Si with Casilla52 emptied fails the retention check and keeps the window, and Si
    // over a row marked 'G' is refused and keeps it. ultima is the last message expected.
    QTest::addColumn<int>("respuesta");
    QTest::addColumn<bool>("vacia52");
    QTest::addColumn<bool>("bloqueada");
    QTest::addColumn<bool>("cierra");
    QTest::addColumn<int>("definitivas");
    QTest::addColumn<QString>("ultima");
    QTest::newRow("no") << int(Respuesta::No) << false << false << true << 0 << "No ha grabado información!\nDesea grabarla?";
    QTest::newRow("si") << int(Respuesta::Si) << false << false << true << 1 << "La información fue guardada con éxito";
    QTest::newRow("si sin retenciones") << int(Respuesta::Si) << true << false << false << 0
                                        << "Debe Ingresar Menos retenciones al impuesto practicadas";
    QTest::newRow("si con constancia") << int(Respuesta::Si) << false << true << false << 1
                                       << "Ya fue generada una constancia de retención para esta definitiva, \nla información ya no puede "
                                          "modificarse. \nPara poder modificar debe Eliminar la declaracion Definitiva y rehacerla.";
}

void PruebaFrmDefinitiva::pregunta_al_salir()
{
    QFETCH(int, respuesta);
    QFETCH(bool, vacia52);
    QFETCH(bool, bloqueada);
    QFETCH(bool, cierra);
    QFETCH(int, definitivas);
    QFETCH(QString, ultima);
    Mundo m;
    m.actualizada();
    // Stores a definitiva already marked 'G' for period 1 before opening, so the save asked for on
    // leaving meets it.
    if (bloqueada)
        m.e.sql_anio(kAnio, QStringLiteral("INSERT INTO definitiva (nit_sujeto, nit_agente, periodo, renta_neta, total_renta_neta, "
                                    "menos_retenciones_practicadas, status) VALUES (?, ?, 1, 136000, 136000, 4321, 'G')"),
                     {kSujeto, kAgente});
    QVERIFY(m.abre());
    m.elige(kSujeto);
    QTRY_VERIFY(!m.caja("casilla21")->text().isEmpty());
    if (vacia52)
        m.caja("Casilla52")->clear();
    m.pulsa("Calcular");
    QTRY_VERIFY(m.boton("Grabar")->isEnabled());
    m.e.mensajes.olvida();
    // Queued before Command4, since the question pops up inside the press.
    m.e.mensajes.responde(Respuesta(respuesta));
    // A QPointer becomes null if the window is deleted on closing, so the check below accepts
    // either a deleted or a hidden window.
    QPointer<QWidget> ventana(m.w);
    m.pulsa("Command4");
    if (cierra)
        QTRY_VERIFY(!ventana || !ventana->isVisible());
    else
        QVERIFY(ventana && ventana->isVisible());
    // Whatever the answer, the first box is the Yes/No/Cancel question.
    QCOMPARE(m.e.mensajes.textos().first(), QStringLiteral("No ha grabado información!\nDesea grabarla?"));
    QCOMPARE(m.e.mensajes.cajas().first().botones, Botones::SiNoCancelar);
    QCOMPARE(m.e.mensajes.textos().last(), ultima);
    QCOMPARE(m.definitivas(), definitivas);
    if (!cierra)
        QCOMPARE(m.caja("casilla21")->text(), QStringLiteral("136000"));  // the user's boxes stay
}

// With the program's real boxes: Escape on the leaving question is Cancelar, the window left
// open with what was computed and nothing stored; Salir again, answered Yes, stores it.
void PruebaFrmDefinitiva::escape_en_la_pregunta_al_salir_deja_la_ventana()
{
    Mundo m;
    m.calcula_desde_la_actualizada();
    // Puts the program's MensajesQt in place of the scripted boxes, so a real QMessageBox receives
    // the Escape; the scripted ones are restored before the second Salir.
    MensajesQt reales;
    m.e.contexto.mensajes = &reales;
    const QString pregunta = QStringLiteral("No ha grabado información!\nDesea grabarla?");
    QPointer<QWidget> ventana(m.w);
    {
        // RespondeCajas lives only in this block. It is built with Yes and the Escape gesture, and
        // is expected to record just the leaving question and nothing in resistieron.
        RespondeCajas usuario(QMessageBox::Yes, {RespondeCajas::Gesto::Escape});
        m.pulsa("Command4");
        QCOMPARE(usuario.resistieron, QStringList());
        QCOMPARE(usuario.textos, QStringList{pregunta});
    }
    QCOMPARE(m.definitivas(), 0);
    QVERIFY(ventana && ventana->isVisible());
    m.e.contexto.mensajes = &m.e.mensajes;
    m.e.mensajes.olvida();
    m.e.mensajes.responde(Respuesta::Si);
    m.pulsa("Command4");
    QCOMPARE(m.e.mensajes.textos(), (QStringList{pregunta, QStringLiteral("La información fue guardada con éxito")}));
    QCOMPARE(m.definitivas(), 1);
    // The stored row carries the renta neta computed from the update, 136000.
    QCOMPARE(m.e.consulta_anio(kAnio, QStringLiteral("SELECT renta_neta FROM definitiva")).campo(QStringLiteral("renta_neta")).toDouble(),
             136000.0);
    QTRY_VERIFY(!ventana || !ventana->isVisible());
}

void PruebaFrmDefinitiva::rechazos_de_casillas_data()
{
    // Each row names a box, the text typed, the first message expected and what the box keeps.
    // Most rejections empty the box, while the non-numeric rows and the Casilla50 row keep the
    // text. 600.01 is one cent over the 600 limit, and 299.99 one cent under the 300 Ex Uno
    // withheld.
    QTest::addColumn<QString>("casilla");
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("queda");
    QTest::newRow("renta neta cero") << "casilla21" << "0" << "El valor de la Renta Neta no puede ser menor o igual a cero" << "";
    QTest::newRow("renta neta negativa") << "casilla21" << "-5" << "El valor de la Renta Neta no puede ser menor o igual a cero" << "";
    QTest::newRow("renta neta no numero") << "casilla21" << "1a" << "Solo debe ingresar números" << "1a";
    QTest::newRow("otro patrono mayor") << "casilla24" << "5000"
                                        << "Esta Renta no puede ser mayor a la reportada por el declarante\nRefierase al Artículo 33 del Reglamento del ISR"
                                        << "";
    QTest::newRow("nit otro patrono") << "Casilla22" << "1235" << "El NIT  es inválido" << "";
    QTest::newRow("nombre otro patrono") << "Casilla23" << "A&B" << "El campo contiene caracteres inválidos !#$%&/()=?¡¿¡[]" << "";
    QTest::newRow("deducción no numero") << "Casilla34" << "1a" << "Solo se deben ingresar valores númericos" << "1a";
    QTest::newRow("crédito IVA sobre el límite") << "Casilla48" << "600.01"
                                                << "El valor de la planilla no puede exceder la tarifa\nvigente del IVA sobre la Renta Neta" << "";
    QTest::newRow("otros créditos bajo expatronos") << "Casilla50" << "299.99"
                                                   << "El valor no puede ser menor al reportado en el catalogo de Expatronos...."
                                                   << "299.99";
    QTest::newRow("retenciones no numero") << "Casilla52" << "x" << "Solo se deben ingresar valores númericos" << "x";
}

void PruebaFrmDefinitiva::rechazos_de_casillas()
{
    QFETCH(QString, casilla);
    QFETCH(QString, tecleado);
    QFETCH(QString, mensaje);
    QFETCH(QString, queda);
    Mundo m;
    // Ex Uno, with income 1000 and withholding 300, is seeded before opening, so choosing the
    // employee fills Casilla50 and the first former-employer row.
    m.e.sql_anio(kAnio, QStringLiteral("INSERT INTO expatrono (nitagente, nitsujeto, nitexpatrono, nombreexpatrono, rentaneta, "
                                       "retencion, fechadesde, fechahasta) "
                                       "VALUES (?, ?, '7773', 'Ex Uno', 1000, 300, '2009-01-01', '2009-12-31')"),
                 {kAgente, kSujeto});
    QVERIFY(m.abre());
    m.elige(kSujeto);
    QTRY_COMPARE(m.caja("Casilla50")->text(), QStringLiteral("300"));
    QCOMPARE(m.caja("txt_nitex1")->text(), QStringLiteral("7773"));
    m.teclea("casilla21", QStringLiteral("4000"));  // box 31 becomes 5000 with the former employer: VAT limit 600
    m.e.mensajes.olvida();
    // Messages caused by the 4000 are forgotten first, so value(0) is the rejection itself;
    // toLatin1 turns the column into the const char* form the box lookups are called with.
    m.teclea(casilla.toLatin1().constData(), tecleado);
    QTRY_COMPARE(m.e.mensajes.textos().value(0), mensaje);
    QCOMPARE(m.caja(casilla.toLatin1().constData())->text(), queda);
    // The focus returns to the rejected box, so the user must correct it before moving on.
    QTRY_VERIFY(m.caja(casilla.toLatin1().constData())->hasFocus());
    QVERIFY(m.e.mensajes.inesperadas().isEmpty());
}

void PruebaFrmDefinitiva::nit_invalido_vacia_la_ventana()
{
    Mundo m;
    QVERIFY(m.abre());
    // A NIT the window refuses as invalid gets an information box; the list is emptied and keeps
    // the focus.
    m.elige(QStringLiteral("5550008"));
    QTRY_COMPARE(m.e.mensajes.textos(), QStringList{QStringLiteral("Debe ingresar un NIT válido")});
    QCOMPARE(m.e.mensajes.cajas().first().icono, Icono::Informacion);
    QCOMPARE(m.lista("Casilla3")->currentText(), QString());
    QTRY_VERIFY(m.lista("Casilla3")->hasFocus());

    // An unknown NIT, the catalogue declined.
    m.e.mensajes.olvida();
    // 987654 is not in the catalogue; Cancelar on the offer to add it leads to the second notice.
    m.e.mensajes.responde(Respuesta::Cancelar);
    m.elige(QStringLiteral("987654"));
    QTRY_COMPARE(m.e.mensajes.textos(), (QStringList{"El NIT ingresado no existe, desea agregarlo al catalogo?",
                                                     "El NIT no existe, debe ingresarlo antes al catalogo"}));
}

void PruebaFrmDefinitiva::calculo_rechazado_no_permite_grabar()
{
    // An end before the start leaves no month to annualise by.
    Mundo m(QStringLiteral("2010-06-01"), QStringLiteral("2010-03-31"));
    QVERIFY(m.abre());
    QVERIFY(m.lista("Casilla3")->hasFocus());
    m.elige(kSujeto);
    QTRY_COMPARE(m.caja("Casilla4")->text(), QStringLiteral("Ana Pérez"));
    m.caja("Casilla52")->setText(QStringLiteral("0"));
    m.teclea("casilla21", QStringLiteral("100000"));
    const QString rechazo = QStringLiteral("No se puede calcular la declaración: el número de meses trabajados en el periodo es cero o menor. "
                                           "Revise las fechas de inicio y de fin del empleado y las de sus expatronos.");
    // Leaving casilla21 already runs the calculation and shows the rejection once, and Calcular
    // shows it a second time. Grabar and Casilla42 stay untouched.
    QTRY_COMPARE(m.e.mensajes.textos(), QStringList{rechazo});
    m.pulsa("Calcular");
    QTRY_COMPARE(m.e.mensajes.textos(), (QStringList{rechazo, rechazo}));
    QVERIFY(!m.boton("Grabar")->isEnabled());
    QCOMPARE(m.caja("Casilla42")->text(), QString());
}

void PruebaFrmDefinitiva::nit_nuevo_agregado_en_el_catalogo()
{
    Mundo m;
    QVERIFY(m.abre());
    // Closed without saving: still unknown.
    m.e.mensajes.responde(Respuesta::Aceptar);
    // A handler that does nothing: the employee form opens because Aceptar took the offer, then
    // returns with no row stored, so the window still reports the NIT as missing.
    m.e.dialogos.al_mostrar_ventana([](QWidget&) {});
    m.elige(QStringLiteral("987654"));
    QTRY_COMPARE(m.e.mensajes.textos(), (QStringList{"El NIT ingresado no existe, desea agregarlo al catalogo?",
                                                     "El NIT no existe, debe ingresarlo antes al catalogo"}));
    // modales lists the windows shown modally, here only the employee form.
    QCOMPARE(m.e.dialogos.modales, QStringList{"FrmAsalariado"});

    // Saved there: loaded like any employee of the catalogue.
    m.e.mensajes.olvida();
    m.e.mensajes.responde(Respuesta::Aceptar);
    // This handler stores the employee while the form is open, so afterwards the window finds the
    // NIT and loads its name with no second notice.
    m.e.dialogos.al_mostrar_ventana([&m](QWidget&) {
        m.e.agrega_sujeto(QStringLiteral("987654"), kAgente, QStringLiteral("Luis Gómez"), QStringLiteral("2010-03-16"));
    });
    m.elige(QStringLiteral("987654"));
    QTRY_COMPARE(m.caja("Casilla4")->text(), QStringLiteral("Luis Gómez"));
    QCOMPARE(m.e.mensajes.textos(), QStringList{"El NIT ingresado no existe, desea agregarlo al catalogo?"});
    QVERIFY(m.e.dialogos.inesperados.isEmpty());
}

void PruebaFrmDefinitiva::expatrono_agregado_desde_la_ventana()
{
    Mundo m;
    QVERIFY(m.abre());
    m.elige(kSujeto);
    QTRY_COMPARE(m.caja("Casilla4")->text(), QStringLiteral("Ana Pérez"));
    // setText does not emit editingFinished, so this box's leave handling does not run.
    m.caja("casilla21")->setText(QStringLiteral("50000"));

    // Cancelar on the offer empties txt_nitex2, and no form opens.
    m.e.mensajes.responde(Respuesta::Cancelar);
    m.teclea("txt_nitex2", QStringLiteral("44407"));
    QTRY_COMPARE(m.e.mensajes.textos(), QStringList{"Desea agregar información de expatronos para este colaborador?"});
    QCOMPARE(m.caja("txt_nitex2")->text(), QString());
    QVERIFY(m.e.dialogos.modales.isEmpty());

    m.e.mensajes.olvida();
    m.e.mensajes.responde(Respuesta::Aceptar);
    // With Aceptar queued and the handler set, typing the NIT opens FrmAgregaExpatronos, which
    // stores Ex Dos with 125.5 withheld; Casilla50 then shows that amount.
    m.agrega_ex_dos_al_abrirse(125.5);
    m.teclea("txt_nitex2", QStringLiteral("44407"));
    QTRY_COMPARE(m.caja("Casilla50")->text(), QStringLiteral("125.5"));
    QCOMPARE(m.e.dialogos.modales, QStringList{"FrmAgregaExpatronos"});
    // The reloaded rows put the new former employer in the first row.
    QCOMPARE(m.caja("txt_nitex1")->text(), QStringLiteral("44407"));
    QCOMPARE(m.caja("txt_nomex1")->text(), QStringLiteral("Ex Dos"));
    QCOMPARE(m.caja("txt_nitex2")->text(), QString());
    QVERIFY(m.e.mensajes.inesperadas().isEmpty());
}

void PruebaFrmDefinitiva::pistas_y_enter()
{
    Mundo m;
    QVERIFY(m.abre());
    m.elige(kSujeto);
    QLineEdit* renta = m.caja("casilla21");
    renta->setText(QStringLiteral("1000"));
    renta->setFocus(Qt::MouseFocusReason);
    // Panel 3 of the status bar shows the hint for the box that holds the focus.
    QTRY_COMPARE(panel_estado(m.w, QStringLiteral("StatusBar"), 3)->text(), QStringLiteral("Ingrese renta neta..."));
    // Enter from casilla21 lands on Casilla23, as Tab does, but from Casilla50 it skips Casilla52
    // and lands on Calcular.
    QTest::keyClick(renta, Qt::Key_Return);
    QTRY_VERIFY(m.caja("Casilla23")->hasFocus());
    QCOMPARE(panel_estado(m.w, QStringLiteral("StatusBar"), 3)->text(), QStringLiteral("Ingrese nombre otro patrono..."));
    m.caja("Casilla50")->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(m.caja("Casilla50"), Qt::Key_Return);
    QTRY_VERIFY(m.boton("Calcular")->hasFocus());
}

// Tab goes through every box the user types, top to bottom and left to right as the window shows
// them, then to the buttons (Eliminar is off in a window just opened).
void PruebaFrmDefinitiva::tab_recorre_lo_que_se_teclea()
{
    Mundo m;
    QVERIFY(m.abre());
    // Where Tab goes from `desde`: the next control of the chain that takes the focus by Tab
    // (a list's own text box hands it to the list).
    auto siguiente = [&m](QWidget* desde) {
        // Walks the focus chain around once, so a chain with no other eligible widget returns
        // desde itself instead of looping.
        for (QWidget* w = desde->nextInFocusChain(); w != desde; w = w->nextInFocusChain())
            if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(m.w) && !w->focusProxy())
                return w;
        return desde;
    };
    const QStringList esperado{"Casilla3",   "casilla21",  "Casilla23",  "Casilla22", "casilla24", "Casilla26", "Casilla25",
                               "casilla27",  "Casilla29",  "Casilla28",  "casilla30", "txt_nitex1", "txt_nitex2", "txt_nitex3",
                               "Casilla33",  "Casilla34",  "Casilla35",  "Casilla36", "Casilla37", "Casilla38", "Casilla48",
                               "Casilla50",  "Casilla52",  "Calcular",   "Grabar",    "Limpiar",   "Command4"};
    QStringList recorrido;
    QWidget* w = m.lista("Casilla3");
    // Starting at the list, the walk takes exactly as many steps as esperado has names, so a
    // missing or extra stop shows up as a mismatch in the comparison.
    for (qsizetype i = 0; i < esperado.size(); ++i, w = siguiente(w))
        recorrido << w->objectName();
    QCOMPARE(recorrido, esperado);
}

// Whatever changes after Calcular holds the save back until Calcular runs again.
void PruebaFrmDefinitiva::un_cambio_tras_calcular_no_se_graba_data()
{
    // Each row gives the start date, which change follows Calcular, and the messages expected
    // after Grabar. Those are none for typed income, the calculation's rejection, or the offer to
    // add a former employer. Grabar is off by then, so pressing it adds nothing.
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<QString>("cambio");
    QTest::addColumn<QStringList>("mensajes");
    QTest::newRow("renta tecleada") << "2010-01-01" << "renta" << QStringList{};
    // An employee of part of the year, whose former employers stored meanwhile no count holds.
    QTest::newRow("calculo rechazado") << "2010-03-16" << "rechazado"
                                       << QStringList{"No se puede calcular la declaración: las fechas del empleado o de sus expatronos "
                                                      "quedan fuera del intervalo que admite el cálculo."};
    QTest::newRow("expatrono agregado") << "2010-01-01" << "expatrono"
                                        << QStringList{"Desea agregar información de expatronos para este colaborador?"};
}

void PruebaFrmDefinitiva::un_cambio_tras_calcular_no_se_graba()
{
    QFETCH(QString, inicio);
    QFETCH(QString, cambio);
    QFETCH(QStringList, mensajes);
    Mundo m(inicio);
    // Ex Uno is seeded before the calculation for this row, so its 300 is already in Casilla50.
    if (cambio == QLatin1String("expatrono"))
        m.e.sql_anio(kAnio, QStringLiteral("INSERT INTO expatrono (nitagente, nitsujeto, nitexpatrono, nombreexpatrono, "
                                           "rentaneta, retencion, fechadesde, fechahasta) "
                                           "VALUES (?, ?, '7773', 'Ex Uno', 1000, 300, '2009-01-01', '2009-12-31')"),
                     {kAgente, kSujeto});
    m.calcula_desde_la_actualizada();
    if (cambio == QLatin1String("renta")) {
        // Keys are typed without leaving the box; the change alone must turn Grabar off.
        m.caja("casilla21")->setFocus(Qt::MouseFocusReason);
        m.caja("casilla21")->selectAll();
        QTest::keyClicks(m.caja("casilla21"), QStringLiteral("90000"));
    } else if (cambio == QLatin1String("rechazado")) {
        // Two rows dated from year 0001 are added behind the window's back. Typing Casilla34 then
        // recomputes and meets dates outside the range the calculation accepts.
        for (const char* nit : {"19", "27"})
            m.e.sql_anio(kAnio, QStringLiteral("INSERT INTO expatrono (nitagente, nitsujeto, nitexpatrono, nombreexpatrono, "
                                               "rentaneta, retencion, fechadesde, fechahasta) "
                                               "VALUES (?, ?, ?, 'Antiguo', 10, 0, '0001-01-01', '2009-12-31')"),
                         {kAgente, kSujeto, QString::fromLatin1(nit)});
        m.teclea("Casilla34", QStringLiteral("100"));
    } else {
        // A second former employer who withheld nothing: box 50 stays 300, the income grows.
        QCOMPARE(m.caja("Casilla50")->text(), QStringLiteral("300"));
        m.e.mensajes.responde(Respuesta::Aceptar);
        m.agrega_ex_dos_al_abrirse(0.0);
        m.teclea("txt_nitex2", QStringLiteral("44407"));
        // The reload shows Ex Dos's income 2000 in the second row, while its 0 withholding leaves
        // Casilla50 at 300.
        QTRY_COMPARE(m.caja("txt_renex2")->text(), QStringLiteral("2000"));
        QCOMPARE(m.caja("Casilla50")->text(), QStringLiteral("300"));
    }
    m.pulsa("Grabar");
    QTRY_COMPARE(m.e.mensajes.textos(), mensajes);
    QVERIFY(!m.boton("Grabar")->isEnabled());
    QCOMPARE(m.definitivas(), 0);
}

// The store fails: told, and every box the user typed stays for another try.
void PruebaFrmDefinitiva::una_falla_al_grabar_conserva_lo_tecleado()
{
    Mundo m;
    m.calcula_desde_la_actualizada();
    m.teclea("Casilla48", QStringLiteral("500"));
    m.teclea("Casilla52", QStringLiteral("4000"));
    m.pulsa("Calcular");
    QTRY_VERIFY(m.boton("Grabar")->isEnabled());
    // After Calcular has succeeded, a trigger aborts every insert into definitiva. The expected
    // text ends with what rechazo_al_guardar builds from the main and year database files.
    m.e.sql_anio(kAnio, QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON definitiva BEGIN SELECT RAISE(ABORT, 'falla inyectada'); END"));
    m.e.mensajes.olvida();
    m.pulsa("Grabar");
    QTRY_COMPARE(m.e.mensajes.textos(), QStringList{QStringLiteral("Ocurrio algún error al guardar la información\n\nError:") +
                                                    rechazo_al_guardar(m.e.archivo_principal(), m.e.archivo_anio(kAnio))});
    // The chosen employee and every typed box stay, and no row is stored.
    QCOMPARE(m.lista("Casilla3")->currentText(), kSujeto);
    QCOMPARE(m.caja("casilla21")->text(), QStringLiteral("136000"));
    QCOMPARE(m.caja("Casilla48")->text(), QStringLiteral("500"));
    QCOMPARE(m.caja("Casilla52")->text(), QStringLiteral("4000"));
    QCOMPARE(m.definitivas(), 0);
}

// The computation cannot read the catalogue of former employers: told, and every box stays.
void PruebaFrmDefinitiva::una_falla_al_calcular_conserva_lo_tecleado()
{
    Mundo m;
    m.calcula_desde_la_actualizada();
    // Dropping the table after a successful Calcular makes the next calculation fail while reading
    // former employers; typing Casilla34 triggers one.
    m.e.sql_anio(kAnio, QStringLiteral("DROP TABLE expatrono"));
    m.teclea("Casilla34", QStringLiteral("2500"));
    QTRY_COMPARE(m.e.mensajes.textos().size(), 1);
    QCOMPARE(m.e.mensajes.textos().first(), falta_tabla(m.e.archivo_anio(kAnio)));
    // Leaving box 35 (from the update) computes too: every attempt says why it failed.
    m.e.mensajes.olvida();
    m.pulsa("Calcular");
    QTRY_VERIFY(!m.e.mensajes.textos().isEmpty());
    // Calcular may raise more than one box, so every text is checked for the missing-table error.
    for (const QString& texto : m.e.mensajes.textos())
        QVERIFY2(texto.contains(falta_tabla(m.e.archivo_anio(kAnio))), qPrintable(texto));
    QVERIFY(!m.boton("Grabar")->isEnabled());
    QCOMPARE(m.lista("Casilla3")->currentText(), kSujeto);
    QCOMPARE(m.caja("Casilla4")->text(), QStringLiteral("Ana Pérez"));
    QCOMPARE(m.caja("casilla21")->text(), QStringLiteral("136000"));
    QCOMPARE(m.caja("Casilla34")->text(), QStringLiteral("2500"));
    QCOMPARE(m.definitivas(), 0);
    m.e.mensajes.olvida();
}

// Another copy of the program chooses another period: the header stays, the save is refused.
void PruebaFrmDefinitiva::otro_periodo_elegido_por_otra_copia_no_se_graba()
{
    Mundo m;
    m.calcula_desde_la_actualizada();
    // A second copy chooses 2011 for the same agent. The shared state moves to 2011, while this
    // window keeps its 2010 title and agent.
    QVERIFY(m.e.otra_copia_elige_periodo_anual(kAgente, 2011, m.w));
    QCOMPARE(m.e.contexto.estado.periodo_actual, texto_periodo_anual(2011));
    QCOMPARE(m.w->windowTitle(), QStringLiteral("Declaración Definitiva periodo del 01/01/2010 al 31/12/2010"));
    QCOMPARE(m.caja("Casilla19")->text(), kAgente);
    m.pulsa("Grabar");
    // Grabar is refused with a notice, and nothing is written to either year's table.
    QTRY_COMPARE(m.e.mensajes.textos(), QStringList{"El periodo de trabajo cambió desde que abrió esta ventana. "
                                                    "Ciérrela y vuelva a abrirla para trabajar en el periodo elegido."});
    QCOMPARE(m.definitivas(), 0);
    // cuenta_anio returns a 64-bit count, hence the 0LL.
    QCOMPARE(m.e.cuenta_anio(QStringLiteral("11"), QStringLiteral("definitiva")), 0LL);
    QCOMPARE(m.caja("casilla21")->text(), QStringLiteral("136000"));
}

QTEST_MAIN(PruebaFrmDefinitiva)
#include "test_frm_definitiva.moc"
