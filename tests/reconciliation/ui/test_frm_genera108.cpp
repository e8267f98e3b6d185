/*
 * Drives form 108's window through a test world that registers an agent with one employee still
 * employed and one who left in June 2010, each with a final declaration, then lets a callback add
 * more data, selects an annual or monthly period, copies the report template and opens the window.
 * Tests read the loaded boxes, the formulas, values and lists of each report run, the state of
 * buttons and frame, and the stored conciliacion_anual rows. The last test exports the printed
 * page to PDF and uses the external pdftotext tool, through palabras_pdf, to check that the widest
 * amounts stay whole and on the page.
 */
#include "tests/printing/Plantillas.h"
#include "tests/printing/ui/PaginaReporte.h"
#include "tests/support/ui/MundoVentana.h"
#include <QProcess>
#include <QRegularExpression>
#include <functional>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Default agent NIT; the formula check in formulas_esperadas assumes this agent.
const QString kAgente = QStringLiteral("1234560");
// Year key for the *_anio helpers and inserta.
const QString kYY = QStringLiteral("10");

// Form 108's window opened from the menu over an agent with one employee still employed and
// one who left during the year, both with final declarations.
class Mundo : public MundoVentana {
public:
    // anual false selects June's monthly period, which the window refuses. datos runs after the
    // default employees and before the period is chosen, so its rows exist when the window loads;
    // agente picks whose period is selected, while the default agent is always added.
    explicit Mundo(bool anual = true, const QString& agente = kAgente, const std::function<void(EntornoPrincipal&)>& datos = {})
        : MundoVentana(QStringLiteral("FrmGenera108"))
    {
        e.agrega_agente(kAgente, QStringLiteral("Patrono de Prueba"));
        e.agrega_sujeto(QStringLiteral("11"), kAgente, QStringLiteral("Ana"), QStringLiteral("2005-01-01"));
        e.agrega_sujeto(QStringLiteral("21"), kAgente, QStringLiteral("Luis"), QStringLiteral("2005-01-01"), QStringLiteral("2010-06-30"));
        // Employee 11 had 1000 withheld and leaver 21 had 700.25; with other credits null, only
        // the leaver's 700.25 becomes the proposed certificate value.
        for (const auto& [nit, retenido] : {std::pair{"11", 1000.0}, std::pair{"21", 700.25}})
            e.inserta(kYY, filas::definitiva(QString::fromLatin1(nit), kAgente)
                               .con({{"renta_neta", 50000}, {"total_renta_neta", 60000}, {"renta_imponible", 20000},
                                     {"impuesto_anual_pagar", 1500}, {"credito_por_iva", 300}, {"menos_otros_creditos", QVariant()},
                                     {"menos_retenciones_practicadas", retenido}}));
        if (datos)
            datos(e);
        if (anual)
            e.periodo_anual(2010, agente);
        else
            e.periodo_mensual(2010, 6, agente);
        copia_plantilla(e.carpeta(), QStringLiteral("f1088.rpt"));
        abre(QStringLiteral("form108"));
    }
    QLineEdit* caja(const char* n) { return c<QLineEdit>(n); }
    QPushButton* boton(const char* n) { return c<QPushButton>(n); }
    // The formula entries of the last run, in index order.
    QStringList formulas() const { return e.reportes.corridas.last().trabajo.formulas().values(); }
    // Drawn form number of the latest run; needs at least one run.
    QString numero() const { return e.reportes.corridas.last().trabajo.valores().value(QStringLiteral("CORRE")); }
    // [Grabar, Imprimir, Previsualizar, Limpiar, Marco] enabled.
    QList<bool> estado()
    {
        // Marco is the group box holding the typed fields; it goes off after a save.
        return {boton("Grabar")->isEnabled(), boton("Imprimir")->isEnabled(), boton("Previsualizar")->isEnabled(),
                boton("Limpiar")->isEnabled(), control_de<QGroupBox>(w, "Marco")->isEnabled()};
    }
};

// The words of a PDF file with their boxes, as pdftotext reads them back, and the page width.
struct PalabraPdf {
    QString texto;
    // Horizontal bounds in the same units as the page width pdftotext reports.
    double x_min, x_max;
};
// Runs pdftotext with -bbox, writing to stdout, and waits up to 60 seconds; a timeout or non-zero
// exit returns an empty list and leaves ancho_pagina untouched. Only the first page's width is
// read. The word pattern expects attributes in xMin, yMin, xMax, yMax order; group 3 is the text,
// 1 and 2 the bounds.
QList<PalabraPdf> palabras_pdf(const QString& ruta, double& ancho_pagina)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), ruta, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    const QString xml = QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpression pagina(QStringLiteral(R"x(<page width="([0-9.]+)")x"));
    ancho_pagina = pagina.match(xml).captured(1).toDouble();
    const QRegularExpression palabra(QStringLiteral(R"x(<word xMin="([0-9.]+)" yMin="[0-9.]+" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)x"));
    QList<PalabraPdf> l;
    for (auto it = palabra.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        l << PalabraPdf{m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()};
    }
    return l;
}

// Expected formula list in report order, with spacing that must match exactly. cantidad, valor and
// suma are inserted bare and numero quoted: ("1","700.25","700.25","42") gives "CANTIDAD=1" and
// "CORRE= '42'".
QStringList formulas_esperadas(const QString& cantidad, const QString& valor, const QString& suma, const QString& numero)
{
    return {QStringLiteral("NITCONTRIBUYENTE = '1234560'"), QStringLiteral("NOMBRECONTRIBUYENTE = 'Patrono de Prueba'"),
            QStringLiteral("FECHADEL='31'"), QStringLiteral("FECHAAL='Diciembre del 2010'"), QStringLiteral("ANIO= '2010'"),
            QStringLiteral("CANTIDAD=") + cantidad, QStringLiteral("VALORCONSTANCIAS = ") + valor,
            QStringLiteral("CASILLA32 = ") + suma, QStringLiteral("CORRE= '") + numero + QLatin1Char('\'')};
}

} // namespace

class PruebaFrmGenera108 : public QObject {
    Q_OBJECT
private slots:
    void sin_periodo_anual_solo_salir();
    void carga_propone_las_bajas();
    void previsualiza_graba_imprime_y_reemplaza();
    void previsualizacion_que_no_concuerda_data();
    void previsualizacion_que_no_concuerda();
    void campos_y_limpiar();
    void imprime_lo_guardado_aunque_cambie_la_declaracion();
    void montos_y_nits_largos_en_una_linea_del_pdf();
};

// A monthly period gives one notice and disables Grabar, Imprimir, Previsualizar, Limpiar and
// Marco; Command4 stays enabled.
void PruebaFrmGenera108::sin_periodo_anual_solo_salir()
{
    Mundo m(false);
    QVERIFY(m.w);
    QCOMPARE(m.e.mensajes.textos(), QStringList{"Para ingresar a esta opción debe seleccionar un periodo anual!"});
    QCOMPARE(m.estado(), (QList<bool>{false, false, false, false, false}));
    QVERIFY(m.boton("Command4")->isEnabled());
}

// The period boxes show 2010's first and last day; count 1 and value 700.25 come from the leaver
// alone, as employee 11 is still employed.
void PruebaFrmGenera108::carga_propone_las_bajas()
{
    Mundo m;
    QVERIFY(m.w);
    QCOMPARE(m.w->windowTitle(), QStringLiteral("Generación del formulario 108 -- Conciliación Anual"));
    QCOMPARE(m.caja("TxtDel")->text(), QStringLiteral("01/01/2010"));
    QCOMPARE(m.caja("TxtAl")->text(), QStringLiteral("31/12/2010"));
    QCOMPARE(m.caja("TxtNit")->text(), kAgente);
    QCOMPARE(m.caja("Nombre")->text(), QStringLiteral("Patrono de Prueba"));
    QCOMPARE(m.caja("txtmes")->text(), QStringLiteral("Diciembre del 2010"));
    QCOMPARE(m.caja("TxtCantidad")->text(), QStringLiteral("1"));
    QCOMPARE(m.caja("TxtValor")->text(), QStringLiteral("700.25"));
    QCOMPARE(m.estado(), (QList<bool>{false, false, true, true, true}));
    QVERIFY(m.e.mensajes.cajas().isEmpty());
    guarda_captura(m.w, QStringLiteral("FrmGenera108"));
}

// Preview, save, print, then a second preview whose number replaces the stored one only when
// overwriting is accepted.
void PruebaFrmGenera108::previsualiza_graba_imprime_y_reemplaza()
{
    Mundo m;
    m.pulsa("Previsualizar");
    QCOMPARE(m.e.reportes.corridas.size(), 1);
    const QString primero = m.numero();
    QVERIFY(primero.toInt() > 0);
    QCOMPARE(m.formulas(), formulas_esperadas("1", "700.25", "700.25", primero));
    QCOMPARE(m.e.reportes.corridas.last().trabajo.titulo(), QStringLiteral("Vista Previa - Formulario 108 -"));
    QCOMPARE(revisa_pdf(m.e.reportes.corridas.last().html, m.e.carpeta(), QStringLiteral("f1088"),
                        {QStringLiteral("1234560"), QStringLiteral("Patrono de Prueba"), QStringLiteral("Diciembre del 2010"),
                         QStringLiteral("Q60,000.00"), QStringLiteral("Q1,000.00"), QStringLiteral("700.25"), primero}),
             QString());
    // After a preview only Grabar is added; Imprimir waits for the save.
    QCOMPARE(m.estado(), (QList<bool>{true, false, true, true, true}));

    m.pulsa("Grabar");
    QCOMPARE(m.e.mensajes.textos(), QStringList{"Exito! La información ha sido guardada con éxito"});
    // The save enables Imprimir and locks Marco so stored values are not edited.
    QCOMPARE(m.estado(), (QList<bool>{true, true, true, true, false}));
    QCOMPARE(m.e.consulta_anio(kYY, QStringLiteral("SELECT no_formulario, cantidad_constancias FROM conciliacion_anual")).campo(QStringLiteral("no_formulario")).toString(),
             primero);

    m.pulsa("Imprimir");
    QCOMPARE(m.formulas(), formulas_esperadas("1", "700.25", "700.25", primero));
    QCOMPARE(m.e.reportes.corridas.last().trabajo.titulo(), QStringLiteral("Vista de Impresión - Formulario 108 -"));

    // A later preview draws a new number; the print shows it though it is not stored yet.
    m.pulsa("Previsualizar");
    const QString segundo = m.numero();
    QVERIFY(segundo != primero);
    m.pulsa("Imprimir");
    QCOMPARE(m.numero(), segundo);

    m.e.mensajes.olvida();
    // Cancelar on the overwrite question keeps the stored row; Aceptar replaces it, after which
    // both tables hold only the second number, as group_concat shows one value.
    m.e.mensajes.responde(Respuesta::Cancelar);
    m.pulsa("Grabar");
    QCOMPARE(m.e.mensajes.textos(), (QStringList{"Esta conciliación ya existe, desea sobreescribirla?", "Los datos NO han sido modificados"}));
    m.e.mensajes.olvida();
    m.e.mensajes.responde(Respuesta::Aceptar);
    m.pulsa("Grabar");
    QCOMPARE(m.e.mensajes.textos(), (QStringList{"Esta conciliación ya existe, desea sobreescribirla?",
                                                 "Exito! La información ha sido modificada con éxito"}));
    QCOMPARE(m.e.consulta_anio(kYY, QStringLiteral("SELECT group_concat(CAST(no_formulario AS INTEGER)) AS valor FROM conciliacion_anual")).campo(QStringLiteral("valor")).toString(), segundo);
    QCOMPARE(m.e.consulta_anio(kYY, QStringLiteral("SELECT group_concat(CAST(CORRELATIVO AS INTEGER)) AS valor FROM detalle_conciliacion_anual")).campo(QStringLiteral("valor")).toString(), segundo);
}

// 700.3 differs from 700.25 in value; 1.5 differs in count; 700.254 rounds to 700.25 so the value
// passes, but count 2 against one leaver fails.
void PruebaFrmGenera108::previsualizacion_que_no_concuerda_data()
{
    QTest::addColumn<QString>("cantidad");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("valor") << "1" << "700.3" << "Error! Los valores de las constancias no concuerdan!";
    QTest::newRow("cantidad con decimales") << "1.5" << "700.25" << "Error! La cantidad de las contancias no concuerda";
    QTest::newRow("valor que redondea igual") << "2" << "700.254" << "Error! La cantidad de las contancias no concuerda";
}

// A mismatch blocks the preview with the PlurexISR titled box, yet Grabar stays usable; the save
// then stores the typed count and value while suma_constancias keeps the computed 700.25.
void PruebaFrmGenera108::previsualizacion_que_no_concuerda()
{
    QFETCH(QString, cantidad);
    QFETCH(QString, valor);
    QFETCH(QString, mensaje);
    Mundo m;
    m.teclea("TxtCantidad", cantidad);
    m.teclea("TxtValor", valor);
    m.pulsa("Previsualizar");
    QCOMPARE(m.e.mensajes.textos(), QStringList{mensaje});
    QCOMPARE(m.e.mensajes.cajas().first().titulo, QStringLiteral("PlurexISR"));
    QVERIFY(m.e.reportes.corridas.isEmpty());
    QVERIFY(m.boton("Grabar")->isEnabled());  // whatever the checks found
    // Saving stores the typed texts as they stand.
    m.e.mensajes.olvida();
    m.pulsa("Grabar");
    QCOMPARE(m.e.mensajes.textos(), QStringList{"Exito! La información ha sido guardada con éxito"});
    const Recordset rs = m.e.consulta_anio(kYY, QStringLiteral("SELECT cantidad_constancias, valor_constancias, suma_constancias FROM conciliacion_anual"));
    QCOMPARE(rs.campo(QStringLiteral("cantidad_constancias")).toDouble(), cantidad.toDouble());
    QCOMPARE(rs.campo(QStringLiteral("valor_constancias")).toDouble(), valor.toDouble());
    QCOMPARE(rs.campo(QStringLiteral("suma_constancias")).toDouble(), 700.25);
}

// "1,5" is refused with a critical icon, the box emptied, focus returned and status panel 3
// prompting for the count. After Limpiar the preview checks the count first, then the value.
void PruebaFrmGenera108::campos_y_limpiar()
{
    Mundo m;
    m.teclea("TxtCantidad", QStringLiteral("1,5"));
    QCOMPARE(m.e.mensajes.textos(), QStringList{"Solo se permiten números"});
    QCOMPARE(m.e.mensajes.cajas().first().icono, Icono::Critico);
    QCOMPARE(m.caja("TxtCantidad")->text(), QString());
    QTRY_VERIFY(m.caja("TxtCantidad")->hasFocus());
    QCOMPARE(panel_estado(m.w, QStringLiteral("Status"), 3)->text(), QStringLiteral("Ingrese cantidad de constancias entregadas..."));

    m.e.mensajes.olvida();
    m.pulsa("Limpiar");
    QCOMPARE(m.caja("TxtValor")->text(), QString());
    m.pulsa("Previsualizar");
    QCOMPARE(m.e.mensajes.textos(), QStringList{"Error, debe ingresar una cantidad"});
    m.e.mensajes.olvida();
    m.teclea("TxtCantidad", QStringLiteral("1"));
    m.pulsa("Previsualizar");
    QCOMPARE(m.e.mensajes.textos(), QStringList{"Error, debe ingresar un valor válido"});
    QVERIFY(m.e.reportes.corridas.isEmpty());
}

void PruebaFrmGenera108::imprime_lo_guardado_aunque_cambie_la_declaracion()
{
    Mundo m;
    // Other credits of 50 for employee 11 make retained-per-employee exceed the employer's
    // withholding by 50.
    m.e.sql_anio(kYY, QStringLiteral("UPDATE definitiva SET menos_otros_creditos = 50 WHERE nit_sujeto = '11'"));
    auto totales = [&m] { return m.e.reportes.corridas.last().trabajo.listas().value(QStringLiteral("totales")).value(0); };
    m.pulsa("Previsualizar");
    // Before a save the totals come from the declarations: 700.25 + 1000 and 1050 + 700.25.
    QCOMPARE(totales().value(QStringLiteral("TOTAL_POR_PATRONO")).toString(), QStringLiteral("Q1,700.25"));
    QCOMPARE(totales().value(QStringLiteral("TOTAL_RETENIDO_PER")).toString(), QStringLiteral("Q1,750.25"));
    const QString numero = m.numero();
    m.pulsa("Grabar");
    QCOMPARE(m.e.mensajes.textos(), QStringList{"Exito! La información ha sido guardada con éxito"});
    QCOMPARE(m.e.consulta_anio(kYY, QStringLiteral("SELECT total_por_patrono || '|' || total_retenido_per AS valor FROM conciliacion_anual")).campo(QStringLiteral("valor")).toString(),
             QStringLiteral("1700.25|1750.25"));

    // The declaration changes after the save; the print shows the form as stored and submitted.
    m.e.sql_anio(kYY, QStringLiteral("UPDATE definitiva SET menos_retenciones_practicadas = 5000, total_renta_neta = 99999 WHERE nit_sujeto = '11'"));
    m.pulsa("Imprimir");
    // Two runs: the preview and this print.
    QCOMPARE(m.e.reportes.corridas.size(), 2);
    QCOMPARE(m.e.reportes.corridas.last().trabajo.titulo(), QStringLiteral("Vista de Impresión - Formulario 108 -"));
    QCOMPARE(m.formulas(), formulas_esperadas("1", "700.25", "700.25", numero));
    const QVariantMap fila = m.e.reportes.corridas.last().trabajo.listas().value(QStringLiteral("detalle")).value(0);
    QCOMPARE(fila.value(QStringLiteral("POR_PATRONO")).toString(), QStringLiteral("Q1,000.00"));
    QCOMPARE(fila.value(QStringLiteral("RENTA_NETA")).toString(), QStringLiteral("Q60,000.00"));
    QCOMPARE(totales().value(QStringLiteral("TOTAL_POR_PATRONO")).toString(), QStringLiteral("Q1,700.25"));
    QCOMPARE(totales().value(QStringLiteral("TOTAL_RETENIDO_PER")).toString(), QStringLiteral("Q1,750.25"));
    const QString html = m.e.reportes.corridas.last().html;
    QVERIFY(!html.contains(QStringLiteral("Q5,000.00")));
    QVERIFY(!html.contains(QStringLiteral("Q99,999.00")));
    QCOMPARE(revisa_pdf(html, m.e.carpeta(), QStringLiteral("f1088-grabado"),
                        {QStringLiteral("Q1,000.00"), QStringLiteral("Q1,700.25"), QStringLiteral("Q1,750.25"), QStringLiteral("Q700.25"), numero}),
             QString());
}

void PruebaFrmGenera108::montos_y_nits_largos_en_una_linea_del_pdf()
{
    // Three employees still employed with thirteen-character NITs and amounts of nine digits,
    // and one who left: the widest values a form may carry in each column.
    const QString agente = QStringLiteral("9876543210123");
    const QStringList sujetos{QStringLiteral("1234567890123"), QStringLiteral("2345678901234"), QStringLiteral("3456789012345")};
    // Three employees with thirteen-digit NITs and the same nine-digit amounts, and a leaver with
    // 999,999,999.99 withheld; the callback also registers the long-named agent whose period is
    // selected.
    Mundo m(true, agente, [&](EntornoPrincipal& e) {
        e.agrega_agente(agente, QStringLiteral("Empresa de Nombre Largo, Sociedad Anónima"));
        for (const QString& nit : sujetos) {
            e.agrega_sujeto(nit, agente, QStringLiteral("Empleado ") + nit, QStringLiteral("2005-01-01"));
            e.inserta(kYY, filas::definitiva(nit, agente)
                               .con({{"renta_neta", 987654321.09}, {"total_renta_neta", 987654321.09}, {"renta_imponible", 876543210.98},
                                     {"impuesto_anual_pagar", 252000000}, {"credito_por_iva", 12345678.91},
                                     {"menos_otros_creditos", 123456789.12}, {"menos_retenciones_practicadas", 234567890.12}}));
        }
        e.agrega_sujeto(QStringLiteral("4567890123456"), agente, QStringLiteral("Baja"), QStringLiteral("2005-01-01"), QStringLiteral("2010-05-31"));
        e.inserta(kYY, filas::definitiva(QStringLiteral("4567890123456"), agente)
                           .con({{"menos_otros_creditos", QVariant()}, {"menos_retenciones_practicadas", 999999999.99}}));
    });
    QVERIFY(m.w);
    // The proposed value is the leaver's withholding alone.
    QCOMPARE(m.caja("TxtValor")->text(), QStringLiteral("999999999.99"));
    m.pulsa("Previsualizar");
    m.pulsa("Grabar");
    QCOMPARE(m.e.mensajes.textos(), QStringList{"Exito! La información ha sido guardada con éxito"});
    m.pulsa("Imprimir");
    // The printed page is exported to PDF and also saved as a page for inspection.
    const QString pdf = QDir(m.e.carpeta()).filePath(QStringLiteral("f1088-ancho.pdf"));
    QVERIFY(exporta_pdf(m.e.reportes.corridas.last().html, pdf));
    guarda_pagina(m.e.reportes.corridas.last().html, QStringLiteral("f1088-ancho"));

    double ancho = 0;
    const QList<PalabraPdf> palabras = palabras_pdf(pdf, ancho);
    QVERIFY2(!palabras.isEmpty(), "pdftotext no leyó el PDF");
    QStringList enteras;
    // Each word's box must lie between 0 and the page width.
    for (const PalabraPdf& p : palabras) {
        enteras << p.texto;
        // Nothing runs off the page.
        QVERIFY2(p.x_min >= 0 && p.x_max <= ancho, qPrintable(p.texto));
    }
    // Each amount must be one word, so a value wrapped or split fails. Totals are three times each
    // employee's amount: 3 × 987,654,321.09 = 2,962,962,963.27; 252,000,000 − 12,345,678.91 =
    // 239,654,321.09; 234,567,890.12 + 123,456,789.12 = 358,024,679.24; 703,703,670.36 +
    // 999,999,999.99 = 1,703,703,670.35.
    QStringList esperadas = sujetos;
    esperadas << agente << QStringLiteral("Q987,654,321.09") << QStringLiteral("Q876,543,210.98") << QStringLiteral("Q252,000,000.00")
              << QStringLiteral("Q12,345,678.91") << QStringLiteral("Q239,654,321.09") << QStringLiteral("Q234,567,890.12")
              << QStringLiteral("Q123,456,789.12") << QStringLiteral("Q358,024,679.24")
              // the form's totals: three employees, and the leaver's certificate
              << QStringLiteral("Q2,962,962,963.27") << QStringLiteral("Q1,074,074,037.72") << QStringLiteral("Q703,703,670.36")
              << QStringLiteral("Q1,703,703,670.35") << QStringLiteral("Q2,074,074,037.71") << QStringLiteral("Q999,999,999.99");
    for (const QString& valor : esperadas)
        QVERIFY2(enteras.contains(valor), qPrintable(QStringLiteral("no está entero en una línea: ") + valor));
}

QTEST_MAIN(PruebaFrmGenera108)
#include "test_frm_genera108.moc"
