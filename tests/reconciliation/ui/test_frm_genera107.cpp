/*
 * Drives form 107's window through a test world that registers an agent, can store the agent's
 * form 108 row, selects the 2010 annual period, copies the report template and opens the window
 * from the menu. Each test types into boxes, presses buttons by name and checks the recorded
 * message boxes, the report runs, the year's database and the month table returned by
 * meses_declaracion(). That table outlives a window, so meses_previos writes it directly to stand
 * for months typed earlier, while teclea_mes goes through the window and its GrabaMes button.
 * Button states are compared as a four-item list in a fixed order.
 */
#include "reconciliation/MesesDeclaracion.h"
#include "tests/printing/Plantillas.h"
#include "tests/printing/ui/PaginaReporte.h"
#include "tests/support/ui/MundoVentana.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Agent NIT used by every test here; it is the value the window shows in Nit and prints as NIT.
const QString kAgente = QStringLiteral("1234560");
// Year key passed to sql_anio, consulta_anio, cuenta_anio and inserta to reach the 2010 data.
const QString kYY = QStringLiteral("10");
// The question Salir asks in these tests; compared exactly, newline included.
const QString kPregunta = QStringLiteral("No ha grabado información!\nDesea grabarla?");

// Form 107's window opened from the menu, with or without the agent's form 108 stored.
class Mundo : public MundoVentana {
public:
    // Data must be in place before abre, since the window reads it on opening. Without the row the
    // window shows only the notice checked in sin_form108_solo_salir. The row's suma_impuesto_suj
    // of 3100 is the value the preview PDF is checked for as Q3,100.00.
    explicit Mundo(bool con_form108 = true) : MundoVentana(QStringLiteral("FrmGenera107"))
    {
        e.agrega_agente(kAgente, QStringLiteral("Patrono de Prueba"));
        if (con_form108)
            e.sql_anio(kYY, QStringLiteral("INSERT INTO conciliacion_anual (nit_agente, periodo, fecha_fin_periodo, "
                                           "suma_renta_neta, suma_renta_imp, suma_impuesto_det, suma_credito_iva, suma_impuesto_suj, "
                                           "suma_por_patrono, suma_por_otros, suma_retenido_per, suma_no_retenido, suma_retenido_exceso, "
                                           "cantidad_constancias, valor_constancias, suma_constancias, total_por_patrono, "
                                           "total_retenido_per, no_formulario) "
                                           "VALUES (?, 5, '2010-12-31', 90000, 40000, 3500, 400, 3100, 2700, 50, "
                                           "2750, 350, 0, 2, 999.75, 999.75, 3699.75, 3749.75, 5001)"),
                       {kAgente});
        e.periodo_anual(2010, kAgente);
        copia_plantilla(e.carpeta(), QStringLiteral("f1079.rpt"));
        abre(QStringLiteral("form107"));
    }
    QLineEdit* caja(const char* n) { return c<QLineEdit>(n); }
    QPushButton* boton(const char* n) { return c<QPushButton>(n); }
    QComboBox* mes() { return c<QComboBox>("cmb_mes"); }
    // Clearing the edit text first makes the typed name replace whatever month was shown;
    // processing events afterwards lets the window react to the new month before boxes are typed.
    void elige_mes(const QString& texto)
    {
        mes()->setEditText(QString());
        teclea_y_sale(mes(), texto);
        atiende_eventos();
    }
    // One month typed through the window; an empty text leaves its box empty.
    void teclea_mes(const QString& nombre, const QStringList& valores)
    {
        elige_mes(nombre);
        // valores[i] goes to cajas[i]; value(i) returns an empty string past the end, so shorter
        // lists and empty entries leave boxes untouched. For {"1053","1","2","3","4",""} Casilla13
        // stays empty, which mes_incompleto_y_mes_que_falta relies on.
        const char* cajas[] = {"Casilla8", "Casilla9", "Casilla10", "Casilla11", "Casilla12", "Casilla13"};
        for (int i = 0; i < 6; ++i)
            if (!valores.value(i).isEmpty())
                teclea(cajas[i], valores.value(i));
        // GrabaMes is what moves the typed month into the shared month table, or refuses it with a
        // message.
        pulsa("GrabaMes");
    }
    // Every month but `falta` entered in memory, as a user who typed them before.
    void meses_previos(int falta = -1)
    {
        // Writes into the shared table by reference, bypassing the window. Month i gets form
        // number "105-(i+1)", amounts 1000, 100, 50, 25, 10 and an empty last field. falta 11
        // leaves December for teclea_mes; falta 6 leaves July, which Preview then reports; -1
        // fills all twelve.
        TablaMeses& t = meses_declaracion().meses_nuevos;
        for (int i = 0; i < 12; ++i)
            if (i != falta)
                t[i] = {QStringLiteral("105-%1").arg(i + 1), QStringLiteral("1000"), QStringLiteral("100"), QStringLiteral("50"),
                        QStringLiteral("25"), QStringLiteral("10"), QString()};
    }
    // Order is Grabar, Imprimir, Preview, Limpiar; Salir is left out and checked on its own.
    QList<bool> botones()
    {
        return {boton("Grabar")->isEnabled(), boton("Imprimir")->isEnabled(), boton("Preview")->isEnabled(), boton("Limpiar")->isEnabled()};
    }
    // Job of the latest report run; callers press Preview or Imprimir first, since last() needs a
    // non-empty list.
    const TrabajoReporte& ultimo() const { return e.reportes.corridas.last().trabajo; }
};

} // namespace

class PruebaFrmGenera107 : public QObject {
    Q_OBJECT
private slots:
    void sin_form108_solo_salir();
    void diciembre_previsualiza_graba_e_imprime();
    void mes_incompleto_y_mes_que_falta();
    void declaracion_que_no_se_lee_al_abrir();
    void revisiones_al_salir_data();
    void revisiones_al_salir();
    void si_al_salir_rehusado_deja_los_botones();
    void salir_con_un_mes_escrito_lo_guarda_y_pide_la_vista_previa();
    void los_meses_guardados_quedan_al_abrir_de_nuevo();
};

// Without form 108 the window opens with one information notice, the agent's NIT shown, Frame1 and
// all four buttons disabled, and only Salir usable.
void PruebaFrmGenera107::sin_form108_solo_salir()
{
    Mundo m(false);
    QVERIFY(m.w);
    QCOMPARE(m.e.mensajes.textos(), QStringList{"Antes debe grabar una conciliación Anual Formulario 108"});
    QCOMPARE(m.e.mensajes.cajas().first().icono, Icono::Informacion);
    QCOMPARE(m.caja("Nit")->text(), kAgente);
    QVERIFY(!control_de<QGroupBox>(m.w, "Frame1")->isEnabled());
    QCOMPARE(m.botones(), (QList<bool>{false, false, false, false}));
    QVERIFY(m.boton("Salir")->isEnabled());
}

// Full path: preview, save, print the stored declaration, preview again, then reopen and print.
void PruebaFrmGenera107::diciembre_previsualiza_graba_e_imprime()
{
    Mundo m;
    QVERIFY(m.w);
    QVERIFY(m.e.mensajes.cajas().isEmpty());
    // All twelve months are offered and no notice appears; Grabar stays off until a preview.
    QCOMPARE(m.mes()->count(), 12);
    QCOMPARE(m.botones(), (QList<bool>{false, true, true, true}));
    guarda_captura(m.w, QStringLiteral("FrmGenera107"));
    // January to November come from memory, so only December is typed and every month is present
    // for the preview.
    m.meses_previos(11);
    m.teclea_mes(QStringLiteral("Diciembre"), {"10512", "1500.5", "0", "0", "0", "0"});
    // December keeps its values and sends the user on to box 30.
    QCOMPARE(m.caja("Casilla9")->text(), QStringLiteral("1500.5"));
    QTRY_VERIFY(m.caja("Casilla30")->hasFocus());
    // Keeping a month turns Imprimir off as well as Grabar, so a preview is needed before either.
    QCOMPARE(m.botones(), (QList<bool>{false, false, true, true}));
    m.teclea("Casilla30", QStringLiteral("1234"));
    m.teclea("Casilla31", QStringLiteral("250.75"));

    // Preview draws a CORRELATIVO; formula indices are fixed: 1 and 2 are agent NIT and name, 81
    // and 82 December's form number and first amount, 89 box 31.
    m.pulsa("Preview");
    QVERIFY(m.e.mensajes.cajas().isEmpty());
    QCOMPARE(m.e.reportes.corridas.size(), 1);
    const QMap<QString, QString> v = m.ultimo().valores();
    const QString numero = v.value(QStringLiteral("CORRELATIVO"));
    QVERIFY(numero.toInt() > 0);
    QCOMPARE(m.ultimo().formula(81), QStringLiteral("DIC0 = '10512'"));
    QCOMPARE(m.ultimo().formula(82), QStringLiteral("DIC1 = 1500.5"));
    QCOMPARE(m.ultimo().formula(1), QStringLiteral("NIT = '1234560'"));
    QCOMPARE(m.ultimo().formula(2), QStringLiteral("NOMBRE = 'Patrono de Prueba'"));
    QCOMPARE(m.ultimo().formula(89), QStringLiteral("CASILLA31 = 250.75"));
    QCOMPARE(m.ultimo().titulo(), QStringLiteral("Declaración de la Conciliación Anual Formulario 107"));
    QCOMPARE(revisa_pdf(m.e.reportes.corridas.last().html, m.e.carpeta(), QStringLiteral("f1079"),
                        {QStringLiteral("1234560"), QStringLiteral("10512"), QStringLiteral("Q1,500.50"), QStringLiteral("Q250.75"),
                         QStringLiteral("Q3,100.00"), numero}),
             QString());
    // A preview leaves the print switch off and enables only Grabar among the save and print
    // buttons.
    QVERIFY(!m.ultimo().interruptor(TrabajoReporte::Interruptor::Imprimir));
    QCOMPARE(m.botones(), (QList<bool>{true, false, true, true}));

    // The save stores the drawn number, box 31 as multa and a total_a of 12500, writes one detail
    // row per month (12) and empties box 31.
    m.pulsa("Grabar");
    QCOMPARE(m.e.mensajes.textos(), QStringList{"La información fue guardada con éxito"});
    QCOMPARE(m.caja("Casilla31")->text(), QString());
    QCOMPARE(m.e.consulta_anio(kYY, QStringLiteral("SELECT CAST(no_formulario AS INTEGER) || '|' || multa || '|' || total_a AS valor FROM declaracion_anual")).campo(QStringLiteral("valor")).toString(),
             numero + QStringLiteral("|250.75|12500"));
    QCOMPARE(m.e.cuenta_anio(kYY, QStringLiteral("DETALLE_DECLARACION_ANUAL")), 12);

    m.pulsa("Imprimir");
    // Printing uses its own title and sets the print switch, unlike the preview run.
    QCOMPARE(m.ultimo().titulo(), QStringLiteral("Declaración de la Conciliación Anual Formulario 1089"));
    QVERIFY(m.ultimo().interruptor(TrabajoReporte::Interruptor::Imprimir));
    // The print after the save shows the declaration as stored, though the save emptied boxes
    // 30 and 31 and the months typed are no longer the table in use.
    QCOMPARE(m.ultimo().valores().value(QStringLiteral("CORRELATIVO")), numero);
    QCOMPARE(m.ultimo().formula(4), QStringLiteral("ENE0 = '105-1'"));
    QCOMPARE(m.ultimo().formula(5), QStringLiteral("ENE1 = 1000"));
    QCOMPARE(m.ultimo().formula(9), QStringLiteral("ENE5 = 10"));
    QCOMPARE(m.ultimo().formula(74), QStringLiteral("NOV0 = '105-11'"));
    QCOMPARE(m.ultimo().formula(81), QStringLiteral("DIC0 = '10512'"));
    QCOMPARE(m.ultimo().formula(82), QStringLiteral("DIC1 = 1500.5"));
    QCOMPARE(m.ultimo().formula(88), QStringLiteral("CASILLA30 = '1234'"));
    QCOMPARE(m.ultimo().formula(89), QStringLiteral("CASILLA31 = 250.75"));
    QStringList vistos{numero, QStringLiteral("Q1,500.50"), QStringLiteral("Q250.75"), QStringLiteral("Q3,100.00")};
    for (int mes = 1; mes <= 11; ++mes)
        vistos << QStringLiteral("105-%1").arg(mes);
    vistos << QStringLiteral("10512") << QStringLiteral("1234");
    QCOMPARE(revisa_pdf(m.e.reportes.corridas.last().html, m.e.carpeta(), QStringLiteral("f1079-grabado"), vistos), QString());

    // A preview after the save draws a number that is not stored: the print shows the preview.
    m.pulsa("Preview");
    const QString otro = m.ultimo().valores().value(QStringLiteral("CORRELATIVO"));
    QVERIFY(otro != numero);
    m.pulsa("Imprimir");
    QCOMPARE(m.ultimo().valores().value(QStringLiteral("CORRELATIVO")), otro);
    QCOMPARE(m.ultimo().formula(89), QStringLiteral("CASILLA31 = "));

    // Opened again, the window prints the stored declaration until a preview draws a number.
    cierra_ventana(QStringLiteral("FrmGenera107"));
    QVERIFY(m.abre(QStringLiteral("form107")));
    m.pulsa("Imprimir");
    QCOMPARE(m.ultimo().valores().value(QStringLiteral("CORRELATIVO")), numero);
    QCOMPARE(m.ultimo().formula(82), QStringLiteral("DIC1 = 1500.5"));
    QCOMPARE(m.ultimo().formula(89), QStringLiteral("CASILLA31 = 250.75"));
}

// The stored declaration that cannot be read when the window opens is told; the print, which
// depends on it, reads it again (telling a failure and printing nothing) rather than print the
// empty boxes as if none were stored.
void PruebaFrmGenera107::declaracion_que_no_se_lee_al_abrir()
{
    // A declaration is first saved so there is something the reopened window must read.
    Mundo m;
    m.meses_previos(11);
    m.teclea_mes(QStringLiteral("Diciembre"), {"10512", "1500.5", "0", "0", "0", "0"});
    m.teclea("Casilla30", QStringLiteral("1234"));
    m.teclea("Casilla31", QStringLiteral("250.75"));
    m.pulsa("Preview");
    const QString numero = m.ultimo().valores().value(QStringLiteral("CORRELATIVO"));
    m.pulsa("Grabar");
    QCOMPARE(m.e.mensajes.textos(), QStringList{"La información fue guardada con éxito"});
    cierra_ventana(QStringLiteral("FrmGenera107"));

    // Renaming the table makes reading the stored declaration fail on opening; falta_tabla gives
    // the message expected for the year's file.
    m.e.sql_anio(kYY, QStringLiteral("ALTER TABLE declaracion_anual RENAME TO declaracion_apartada"));
    m.e.mensajes.olvida();
    QVERIFY(m.abre(QStringLiteral("form107")));
    const QString falla = falta_tabla(m.e.archivo_anio(kYY));
    QCOMPARE(m.e.mensajes.textos(), QStringList{falla});
    // Run count taken before the print so the failed print can be shown to add no run.
    const qsizetype corridas = m.e.reportes.corridas.size();
    m.e.mensajes.olvida();
    m.pulsa("Imprimir");
    QCOMPARE(m.e.mensajes.textos(), QStringList{falla});
    QCOMPARE(m.e.reportes.corridas.size(), corridas);

    // With the table restored the print reads it again and shows the stored number and box 31.
    m.e.sql_anio(kYY, QStringLiteral("ALTER TABLE declaracion_apartada RENAME TO declaracion_anual"));
    m.e.mensajes.olvida();
    m.pulsa("Imprimir");
    QVERIFY(m.e.mensajes.cajas().isEmpty());
    QCOMPARE(m.ultimo().valores().value(QStringLiteral("CORRELATIVO")), numero);
    QCOMPARE(m.ultimo().formula(89), QStringLiteral("CASILLA31 = 250.75"));
}

// March typed without Casilla13 is refused, and Preview refuses while July is missing.
void PruebaFrmGenera107::mes_incompleto_y_mes_que_falta()
{
    Mundo m;
    // Leaves July (index 6) absent from the month table.
    m.meses_previos(6);
    m.teclea_mes(QStringLiteral("Marzo"), {"1053", "1", "2", "3", "4", ""});
    QCOMPARE(m.e.mensajes.textos(), QStringList{"Ingrese Devoluciones Periodo Anterior "});
    QTRY_VERIFY(m.caja("Casilla13")->hasFocus());
    QCOMPARE(m.botones(), (QList<bool>{false, false, true, true}));
    // March still holds the 1000 from meses_previos, so the refused month changed nothing.
    QCOMPARE(meses_declaracion().meses_nuevos[2].COL_A, QStringLiteral("1000"));  // nothing stored

    m.e.mensajes.olvida();
    // The missing month blocks the preview before any run or form number, and focus returns to the
    // month list.
    m.pulsa("Preview");
    QCOMPARE(m.e.mensajes.textos(), QStringList{"Ingrese datos del mes de julio"});
    QVERIFY(m.e.reportes.corridas.isEmpty());
    QVERIFY(meses_declaracion().numero_formulario_107.isEmpty());
    QTRY_VERIFY(m.mes()->hasFocus());
}

// Month names must match the list exactly, so a lowercase one is refused but kept; numeric boxes
// refuse commas, letters and a currency sign and are emptied.
void PruebaFrmGenera107::revisiones_al_salir_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("queda");
    QTest::newRow("mes en minusculas") << "cmb_mes" << "enero" << "Debe seleccionar un valor de la lista" << "enero";
    QTest::newRow("monto con coma") << "Casilla9" << "1,500.00" << "Solo se deben ingresar valores númericos" << "";
    QTest::newRow("numero de formulario") << "Casilla8" << "12a" << "Solo se deben ingresar valores númericos" << "";
    QTest::newRow("multa") << "Casilla31" << "Q5" << "Solo se deben ingresar valores númericos" << "";
}

void PruebaFrmGenera107::revisiones_al_salir()
{
    QFETCH(QString, campo);
    QFETCH(QString, texto);
    QFETCH(QString, mensaje);
    QFETCH(QString, queda);
    Mundo m;
    QWidget* c = m.c(campo);
    teclea_y_sale(c, texto);
    QCOMPARE(m.e.mensajes.textos(), QStringList{mensaje});
    // For the month combo the focus may land on its inner editor, hence the ancestor check.
    QTRY_VERIFY(c->hasFocus() || c->isAncestorOf(QApplication::focusWidget()));
    const QString ahora = campo == QLatin1String("cmb_mes") ? m.mes()->currentText() : m.caja(qPrintable(campo))->text();
    QCOMPARE(ahora, queda);
}

// Sí to the leaving question over a month typed short: the month is refused, the window stays
// with what was typed, and Imprimir is as the user left it (nothing was stored or previewed).
void PruebaFrmGenera107::si_al_salir_rehusado_deja_los_botones()
{
    Mundo m;
    QCOMPARE(m.botones(), (QList<bool>{false, true, true, true}));
    // Only Casilla8 is filled, so keeping the month on Sí fails at the next empty box.
    m.elige_mes(QStringLiteral("Enero"));
    m.teclea("Casilla8", QStringLiteral("1051"));
    m.e.mensajes.olvida();
    m.e.mensajes.responde(Respuesta::Si);
    m.pulsa("Salir");
    QCOMPARE(m.e.mensajes.textos(), (QStringList{"No ha grabado información!\nDesea grabarla?", "Ingrese total pagado"}));
    QVERIFY(m.w->isVisible());
    QCOMPARE(m.caja("Casilla8")->text(), QStringLiteral("1051"));
    // Same state as on opening: the refused month changed neither Grabar nor Imprimir.
    QCOMPARE(m.botones(), (QList<bool>{false, true, true, true}));
}

// Sí to the leaving question keeps the typed month as GRABAR MES does, which turns Grabar off:
// the save stops there, and the window stays open for the preview.
void PruebaFrmGenera107::salir_con_un_mes_escrito_lo_guarda_y_pide_la_vista_previa()
{
    Mundo m;
    m.elige_mes(QStringLiteral("Marzo"));
    // Every box gets "7", so the month passes its checks when Sí keeps it.
    const char* cajas[] = {"Casilla8", "Casilla9", "Casilla10", "Casilla11", "Casilla12", "Casilla13"};
    for (const char* c : cajas)
        m.teclea(c, QStringLiteral("7"));
    m.e.mensajes.responde(Respuesta::Si);
    m.pulsa("Salir");
    // After the month is kept, the save asks for a preview first and stops, leaving the window
    // open.
    QCOMPARE(m.e.mensajes.textos(), (QStringList{kPregunta, QStringLiteral("Presione Vista Previa antes de grabar el formulario.")}));
    QCOMPARE(m.e.mensajes.cajas().last().icono, Icono::Exclamacion);
    QVERIFY(m.w->isVisible());
    // March (index 2) now holds the typed form number "7".
    QCOMPARE(meses_declaracion().meses_nuevos[2].numero_form105, QStringLiteral("7"));
    QCOMPARE(m.botones(), (QList<bool>{false, false, true, true}));
}

// A month kept by GRABAR MES outlives the window that did not store the declaration; the window
// opened again holds it, and does not count it as unsaved.
void PruebaFrmGenera107::los_meses_guardados_quedan_al_abrir_de_nuevo()
{
    Mundo m;
    m.teclea_mes(QStringLiteral("Marzo"), {"1053", "1", "2", "3", "4", "5"});
    QVERIFY(m.e.mensajes.cajas().isEmpty());
    // No closes the window without storing the declaration, while March kept by GrabaMes stays in
    // memory.
    m.e.mensajes.responde(Respuesta::No);
    m.pulsa("Salir");
    QCOMPARE(m.e.mensajes.textos(), QStringList{kPregunta});
    QTRY_VERIFY(!EntornoPrincipal::ventana(QStringLiteral("FrmGenera107")));

    m.e.mensajes.olvida();
    QVERIFY(m.abre(QStringLiteral("form107")));
    // The reopened window sees March with its form number and its last amount of 5.
    QCOMPARE(meses_declaracion().meses_nuevos[2].numero_form105, QStringLiteral("1053"));
    // Salir now asks nothing, since the kept month does not count as unsaved.
    m.pulsa("Salir");
    QTRY_VERIFY(!EntornoPrincipal::ventana(QStringLiteral("FrmGenera107")));
    QVERIFY(m.e.mensajes.cajas().isEmpty());
    QCOMPARE(meses_declaracion().meses_nuevos[2].COL_E, QStringLiteral("5"));
}

QTEST_MAIN(PruebaFrmGenera107)
#include "test_frm_genera107.moc"
