#include "tests/support/Filas.h"
#include "tests/support/ui/MundoVentana.h"
#include "withholding/comun/RechazosDeclaracion.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// What a declaration saves is what its Calcular computed: former employers stored after
// Calcular, from the former-employer window already open beside the declaration or by another
// copy of the program, stop the save until Calcular counts them. The same in the projection,
// the update and the final declaration.

namespace {

const QString kAgente = QStringLiteral("124");
const QString kSujeto = QStringLiteral("6K");
const QString kAnio = QStringLiteral("10");
const QString kExpatrono = QStringLiteral("19");

// Ana (6K) joined the agent on 1 June 2010 with 80000 of yearly income from it; before that she
// worked for employer 19, who paid her 40000 from January to May. Today is 15 June 2010.
class Mundo : public MundoVentana {
public:
    explicit Mundo(bool con_proyectada)
    {
        e.agrega_agente(kAgente, QStringLiteral("Patrono Uno"));
        e.agrega_sujeto(kSujeto, kAgente, QStringLiteral("Ana"), QStringLiteral("2010-06-01"));
        if (con_proyectada)
            e.inserta(kAnio, filas::proyectada(kSujeto, kAgente)
                                 .con({{"periodo", 6}, {"renta_neta", 80000}, {"total_renta_neta", 80000}, {"deduccion_personal", 36000},
                                       {"total_deducciones", 36000}, {"renta_imponible", 44000}}));
        e.periodo_anual(2010, kAgente);
        e.arranca();
    }

    // The former employer as stored from the former-employer window opened from the menu.
    void agrega_en_la_ventana_abierta(QWidget* expatronos)
    {
        QVERIFY(muestra_activa(expatronos));
        auto campo = [expatronos](const char* n) { return control_de<QWidget>(expatronos, n); };
        teclea_y_sale(campo("txtSujeto"), kSujeto);
        teclea_y_sale(campo("txtNit"), kExpatrono);
        teclea_y_sale(campo("txtNombre"), QStringLiteral("Empresa Anterior"));
        teclea_y_sale(campo("txtRenta"), QStringLiteral("40000"));
        teclea_y_sale(campo("txt_reten"), QStringLiteral("500"));
        teclea_y_sale(campo("FechaInicio"), QStringLiteral("01012010"));
        teclea_y_sale(campo("FechaFin"), QStringLiteral("31052010"));
        pulsa_boton(expatronos, "Grabar");
        QCOMPARE(e.mensajes.textos(), QStringList{"La información fue guardada con éxito"});
        e.mensajes.olvida();
        QVERIFY(muestra_activa(w));
    }
    void inserta_expatrono()
    {
        e.inserta(kAnio, filas::expatrono(kAgente, kSujeto, kExpatrono)
                             .con({{"nombreexpatrono", QStringLiteral("Empresa Anterior")}, {"rentaneta", 40000.0}, {"retencion", 500.0},
                                   {"fechadesde", QStringLiteral("2010-01-01")}, {"fechahasta", QStringLiteral("2010-05-31")}}));
    }

    // Chooses Ana as a user does; the projection also needs her income from the agent.
    void elige_y_calcula(const QString& ventana)
    {
        sustituye_y_sale(c<QComboBox>("Casilla3"), kSujeto);
        QTRY_COMPARE(c<QLineEdit>("Casilla4")->text(), QStringLiteral("Ana"));
        if (ventana == QLatin1String("FrmProyectada"))
            teclea("casilla21", QStringLiteral("80000"));
        QTRY_COMPARE(c<QLineEdit>("casilla21")->text(), QStringLiteral("80000"));
        calcula();
    }
    void calcula()
    {
        pulsa("Calcular");
        QTRY_VERIFY(c<QPushButton>("Grabar")->isEnabled());
    }

    QVariant total_guardado(const QString& tabla)
    {
        Recordset rs = e.consulta_anio(kAnio, QStringLiteral("SELECT total_renta_neta FROM %1 WHERE nit_sujeto = ?").arg(tabla), {kSujeto});
        return rs.eof() ? QVariant() : rs.campo(QStringLiteral("total_renta_neta"));
    }
};

} // namespace

class PruebaExpatronosAlGrabar : public QObject {
    Q_OBJECT
private slots:
    void cambiados_tras_calcular_no_se_graban_data();
    void cambiados_tras_calcular_no_se_graban();
};

void PruebaExpatronosAlGrabar::cambiados_tras_calcular_no_se_graban_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("cambio");
    QTest::addColumn<QString>("total_antes");    // box 31 computed first
    QTest::addColumn<QString>("total_despues");  // box 31 after Calcular again, and stored
    const struct {
        const char* item;
        const char* ventana;
        const char* tabla;
    } ventanas[] = {{"Proyectada", "FrmProyectada", "proyectada"},
                    {"Actualizaciones", "FrmActualizada", "actualizada"},
                    {"Definitiva", "FrmDefinitiva", "definitiva"}};
    for (const auto& v : ventanas) {
        QTest::addRow("%s, agregado en la ventana abierta", v.tabla)
            << v.item << v.ventana << v.tabla << "agregado" << " 80000" << " 120000";
        // The row shown and counted before is gone: Calcular empties it from the window.
        QTest::addRow("%s, borrado por otra copia", v.tabla) << v.item << v.ventana << v.tabla << "borrado" << " 120000" << " 80000";
    }
}

void PruebaExpatronosAlGrabar::cambiados_tras_calcular_no_se_graban()
{
    QFETCH(QString, item);
    QFETCH(QString, ventana);
    QFETCH(QString, tabla);
    QFETCH(QString, cambio);
    QFETCH(QString, total_antes);
    QFETCH(QString, total_despues);
    Mundo m(tabla != QLatin1String("proyectada"));
    const bool agregado = cambio == QLatin1String("agregado");
    if (!agregado)
        m.inserta_expatrono();
    QWidget* expatronos = m.e.abre(QStringLiteral("Expatronos"), QStringLiteral("FrmAgregaExpatronos"));
    QVERIFY(expatronos);
    QVERIFY(m.abre(item, ventana));
    m.elige_y_calcula(ventana);
    QCOMPARE(m.c<QLineEdit>("Casilla31")->text(), total_antes);
    m.e.mensajes.olvida();

    if (agregado)
        m.agrega_en_la_ventana_abierta(expatronos);
    else
        m.e.sql_anio(kAnio, QStringLiteral("DELETE FROM expatrono WHERE nitsujeto = ?"), {kSujeto});
    m.pulsa("Grabar");
    QCOMPARE(m.e.mensajes.textos(), QStringList{mensaje_expatronos_cambiados()});
    QCOMPARE(m.e.mensajes.cajas().first().icono, Icono::Exclamacion);
    QCOMPARE(m.e.mensajes.cajas().first().titulo, QStringLiteral("Corvalin"));
    QVERIFY(!m.c<QPushButton>("Grabar")->isEnabled());
    QTRY_VERIFY(m.c<QPushButton>("Calcular")->hasFocus());
    QCOMPARE(m.e.cuenta_anio(kAnio, tabla), 0LL);
    QCOMPARE(m.c<QLineEdit>("casilla21")->text(), QStringLiteral("80000"));

    // Calcular brings the rows stored now into the window and counts them; then the save stores them.
    m.e.mensajes.olvida();
    m.calcula();
    QCOMPARE(m.c<QLineEdit>("txt_nitex1")->text(), agregado ? kExpatrono : QString());
    QCOMPARE(m.c<QLineEdit>("txt_renex1")->text(), agregado ? QStringLiteral("40000") : QString());
    QCOMPARE(m.c<QLineEdit>("Casilla31")->text(), total_despues);
    // The final declaration takes the new former employer's withholding into its other credits.
    if (agregado && tabla == QLatin1String("definitiva"))
        QCOMPARE(m.c<QLineEdit>("Casilla50")->text(), QStringLiteral("500"));
    m.e.mensajes.olvida();
    m.pulsa("Grabar");
    QTRY_COMPARE(m.total_guardado(tabla).toDouble(), total_despues.trimmed().toDouble());
    QVERIFY(m.e.mensajes.inesperadas().isEmpty());
    m.e.mensajes.olvida();
}

QTEST_MAIN(PruebaExpatronosAlGrabar)
#include "test_expatronos_al_grabar.moc"
