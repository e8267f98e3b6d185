#include "tests/printing/Plantillas.h"
#include "tests/printing/ui/PaginaReporte.h"
#include "tests/support/ui/EntornoPrincipal.h"
#include "tests/support/ui/VentanaPrueba.h"
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

const QString kAgente = QStringLiteral("1234560");
const QString kYY = QStringLiteral("10");

// Form 108's window opened from the menu over an agent with one employee still employed and
// one who left during the year, both with final declarations.
class Mundo {
public:
    ~Mundo() { cierra_ventana(QStringLiteral("FrmGenera108")); }
    explicit Mundo(bool anual = true)
    {
        e.agrega_agente(kAgente, QStringLiteral("Patrono de Prueba"));
        e.agrega_sujeto(QStringLiteral("11"), kAgente, QStringLiteral("Ana"), QStringLiteral("2005-01-01"));
        e.agrega_sujeto(QStringLiteral("21"), kAgente, QStringLiteral("Luis"), QStringLiteral("2005-01-01"), QStringLiteral("2010-06-30"));
        for (const auto& [nit, retenido] : {std::pair{"11", 1000.0}, std::pair{"21", 700.25}})
            e.sql_anio(kYY, QStringLiteral("INSERT INTO definitiva VALUES (?, ?, 1, 50000, 60000, 0, 0, 0, 0, 0, 0, 0, 0, 20000, 1500, 300, 0, NULL, 0, ?, 0, 0, 0, NULL, NULL)"),
                       {QString::fromLatin1(nit), kAgente, retenido});
        if (anual)
            e.periodo_anual(2010, kAgente);
        else
            e.periodo_mensual(2010, 6, kAgente);
        copia_plantilla(e.carpeta(), QStringLiteral("f1088.rpt"));
        e.arranca();
        w = e.elige(QStringLiteral("form108"), QStringLiteral("FrmGenera108"));
        if (w)
            (void)QTest::qWaitForWindowActive(w);
    }
    QLineEdit* caja(const char* n) { return control_de<QLineEdit>(w, n); }
    QPushButton* boton(const char* n) { return control_de<QPushButton>(w, n); }
    void pulsa(const char* n)
    {
        QTest::mouseClick(boton(n), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    void teclea(const char* n, const QString& texto)
    {
        caja(n)->clear();
        teclea_y_sale(caja(n), texto);
        QCoreApplication::processEvents();
    }
    // The formula entries of the last run, in index order.
    QStringList formulas() const { return e.reportes.corridas.last().trabajo.formulas().values(); }
    QString numero() const { return e.reportes.corridas.last().trabajo.valores().value(QStringLiteral("CORRE")); }
    // [Grabar, Imprimir, Previsualizar, Limpiar, Marco] enabled.
    QList<bool> estado()
    {
        return {boton("Grabar")->isEnabled(), boton("Imprimir")->isEnabled(), boton("Previsualizar")->isEnabled(),
                boton("Limpiar")->isEnabled(), control_de<QGroupBox>(w, "Marco")->isEnabled()};
    }
    EntornoPrincipal e;
    QWidget* w = nullptr;
};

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
};

void PruebaFrmGenera108::sin_periodo_anual_solo_salir()
{
    Mundo m(false);
    QVERIFY(m.w);
    QCOMPARE(m.e.mensajes.textos(), QStringList{"Para ingresar a esta opción debe seleccionar un periodo anual!"});
    QCOMPARE(m.estado(), (QList<bool>{false, false, false, false, false}));
    QVERIFY(m.boton("Command4")->isEnabled());
}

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
    QCOMPARE(m.estado(), (QList<bool>{true, false, true, true, true}));

    m.pulsa("Grabar");
    QCOMPARE(m.e.mensajes.textos(), QStringList{"Exito! La información ha sido guardada con éxito"});
    QCOMPARE(m.estado(), (QList<bool>{true, true, true, true, false}));
    QCOMPARE(m.e.consulta_anio(kYY, QStringLiteral("SELECT no_formulario, cantidad_constancias FROM conciliacion_anual")).campo(0).toString(),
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
    m.e.mensajes.responde(Respuesta::Cancelar);
    m.pulsa("Grabar");
    QCOMPARE(m.e.mensajes.textos(), (QStringList{"Esta conciliación ya existe, desea sobreescribirla?", "Los datos NO han sido modificados"}));
    m.e.mensajes.olvida();
    m.e.mensajes.responde(Respuesta::Aceptar);
    m.pulsa("Grabar");
    QCOMPARE(m.e.mensajes.textos(), (QStringList{"Esta conciliación ya existe, desea sobreescribirla?",
                                                 "Exito! La información ha sido modificada con éxito"}));
    QCOMPARE(m.e.consulta_anio(kYY, QStringLiteral("SELECT group_concat(CAST(no_formulario AS INTEGER)) FROM conciliacion_anual")).campo(0).toString(), segundo);
    QCOMPARE(m.e.consulta_anio(kYY, QStringLiteral("SELECT group_concat(CAST(CORRELATIVO AS INTEGER)) FROM detalle_conciliacion_anual")).campo(0).toString(), segundo);
}

void PruebaFrmGenera108::previsualizacion_que_no_concuerda_data()
{
    QTest::addColumn<QString>("cantidad");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("valor") << "1" << "700.3" << "Error! Los valores de las constancias no concuerdan!";
    QTest::newRow("cantidad con decimales") << "1.5" << "700.25" << "Error! La cantidad de las contancias no concuerda";
    QTest::newRow("valor que redondea igual") << "2" << "700.254" << "Error! La cantidad de las contancias no concuerda";
}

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
    QCOMPARE(rs.campo(0).toDouble(), cantidad.toDouble());
    QCOMPARE(rs.campo(1).toDouble(), valor.toDouble());
    QCOMPARE(rs.campo(2).toDouble(), 700.25);
}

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

QTEST_MAIN(PruebaFrmGenera108)
#include "test_frm_genera108.moc"
