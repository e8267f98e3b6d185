#include "tests/withholding/comun/ui/MundoDeclaracion.h"
#include "withholding/comun/RechazosDeclaracion.h"

// What a declaration saves is what its Calcular computed from the catalogue as stored: former
// employers added, changed or deleted after Calcular, from the former-employer window already
// open beside the declaration or by another copy of the program, stop the save until Calcular
// counts them. The same in the projection, the update and the final declaration.

using namespace declaraciones;

namespace {

class Mundo : public MundoDeclaracion {
public:
    using MundoDeclaracion::MundoDeclaracion;

    // The stored amounts a declaration takes from its former employers, each with its box.
    static QList<std::pair<QString, const char*>> columnas(const QString& tabla)
    {
        if (tabla == QLatin1String("proyectada"))
            return {{"total_renta_neta", "Casilla31"}, {"impuesto_anual_pagar", "Casilla42"}, {"impuesto_anual_retencion", "Casilla44"},
                    {"retencion_mensaul", "Casilla45"}};
        if (tabla == QLatin1String("actualizada"))
            return {{"total_renta_neta", "Casilla31"}, {"impuesto_anual_pagar", "Casilla42"}, {"impuesto_anual_retencion", "Casilla44"},
                    {"retencion_mensual", "Casilla45"}};
        return {{"total_renta_neta", "Casilla31"}, {"impuesto_anual_pagar", "Casilla42"}, {"menos_otros_creditos", "Casilla50"},
                {"subtotal", "Casilla51"},         {"impuesto_a_retener", "Casilla53"},   {"impuesto_retenido_exceso", "Casilla54"}};
    }
    // The stored declaration, as a fresh Calcular on it finds it: chosen again, computed from the
    // catalogue as stored now; each of those amounts as stored and as computed.
    QStringList guardado_y_recalculado(const QString& ventana, const QString& tabla)
    {
        QStringList distintos;
        Recordset rs = e.consulta_anio(kAnio, QStringLiteral("SELECT * FROM %1 WHERE nit_sujeto = ?").arg(tabla), {kSujeto});
        if (rs.eof())
            return {QStringLiteral("nada guardado")};
        elige_y_calcula(ventana);
        for (const auto& [columna, casilla] : columnas(tabla)) {
            const double guardado = rs.campo(columna).toDouble();
            const double calculado = lee_numero_inicial(c<QLineEdit>(casilla)->text());
            if (guardado != calculado)
                distintos << QStringLiteral("%1 %2, %3 %4").arg(columna).arg(guardado).arg(QLatin1String(casilla)).arg(calculado);
        }
        return distintos;
    }
};

} // namespace

class PruebaExpatronosAlGrabar : public QObject {
    Q_OBJECT
private slots:
    void cambiados_tras_calcular_no_se_graban_data();
    void cambiados_tras_calcular_no_se_graban();
    void grabar_apagado_al_salir_de_un_expatrono_lo_dice_data();
    void grabar_apagado_al_salir_de_un_expatrono_lo_dice();
    void un_calculo_rechazado_al_salir_de_una_casilla_se_dice_una_vez_data();
    void un_calculo_rechazado_al_salir_de_una_casilla_se_dice_una_vez();
    void el_ultimo_borrado_en_su_ventana_deja_la_declaracion_sin_expatronos_data();
    void el_ultimo_borrado_en_su_ventana_deja_la_declaracion_sin_expatronos();
};

void PruebaExpatronosAlGrabar::cambiados_tras_calcular_no_se_graban_data()
{
    columnas_de_ventana();
    QTest::addColumn<QString>("cambio");
    QTest::addColumn<QString>("total_antes");    // box 31 computed first
    QTest::addColumn<QString>("total_despues");  // box 31 after Calcular again, and stored
    for (const auto& v : kVentanas) {
        QTest::addRow("%s, agregado en la ventana abierta", v.tabla)
            << v.item << v.ventana << v.tabla << "agregado" << " 80000" << " 120000";
        // Nothing the window shows changes, only what the computation counts.
        QTest::addRow("%s, retencion cambiada en la ventana abierta", v.tabla)
            << v.item << v.ventana << v.tabla << "retencion" << " 120000" << " 120000";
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
    const bool borrado = cambio == QLatin1String("borrado");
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
    else if (borrado)
        m.e.sql_anio(kAnio, QStringLiteral("DELETE FROM expatrono WHERE nitsujeto = ?"), {kSujeto});
    else
        m.cambia_retencion_en_la_ventana_abierta(expatronos, QStringLiteral("2500"));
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
    QCOMPARE(m.c<QLineEdit>("txt_nitex1")->text(), borrado ? QString() : kExpatrono);
    QCOMPARE(m.c<QLineEdit>("txt_renex1")->text(), borrado ? QString() : QStringLiteral("40000"));
    QCOMPARE(m.c<QLineEdit>("Casilla31")->text(), total_despues);
    // The final declaration's other credits come up to the withholding the catalogue holds now,
    // as when the employee is chosen; with no former employer left, to none.
    if (tabla == QLatin1String("definitiva"))
        QCOMPARE(m.c<QLineEdit>("Casilla50")->text(), borrado ? texto_simple(0) : m.retencion_en_catalogo());
    guarda_captura(m.w, QStringLiteral("%1_%2").arg(ventana, cambio));
    m.e.mensajes.olvida();
    m.pulsa("Grabar");
    QTRY_COMPARE(m.total_guardado(tabla).toDouble(), total_despues.trimmed().toDouble());
    QVERIFY(m.e.mensajes.inesperadas().isEmpty());
    m.e.mensajes.olvida();
    QCOMPARE(m.guardado_y_recalculado(ventana, tabla), QStringList());
    m.e.mensajes.olvida();
}

// Grabar clicked straight from a former employer's NIT box: the box's check runs first, finds
// the employee's former employers changed by another copy since Calcular, and turns Grabar off.
// The click saves nothing and says why.
void PruebaExpatronosAlGrabar::grabar_apagado_al_salir_de_un_expatrono_lo_dice_data()
{
    una_fila_por_ventana();
}

void PruebaExpatronosAlGrabar::grabar_apagado_al_salir_de_un_expatrono_lo_dice()
{
    QFETCH(QString, item);
    QFETCH(QString, ventana);
    QFETCH(QString, tabla);
    Mundo m(tabla != QLatin1String("proyectada"));
    m.inserta_expatrono();
    QVERIFY(m.abre(item, ventana));
    m.elige_y_calcula(ventana);
    m.e.mensajes.olvida();
    m.e.sql_anio(kAnio, QStringLiteral("UPDATE expatrono SET retencion = 2500 WHERE nitsujeto = ?"), {kSujeto});

    QLineEdit* nit = m.c<QLineEdit>("txt_nitex2");
    da_foco(nit);
    QTest::keyClicks(nit, QStringLiteral("27"));
    m.e.mensajes.responde(Respuesta::Cancelar);
    m.pulsa("Grabar");
    QTRY_COMPARE(m.e.mensajes.textos(),
                 (QStringList{"Desea agregar información de expatronos para este colaborador?", mensaje_grabar_apagado()}));
    QCOMPARE(m.e.mensajes.cajas().last().icono, Icono::Exclamacion);
    QVERIFY(!m.c<QPushButton>("Grabar")->isEnabled());
    QTRY_VERIFY(m.c<QPushButton>("Calcular")->hasFocus());
    QCOMPARE(m.e.cuenta_anio(kAnio, tabla), 0LL);
    m.e.mensajes.olvida();
}

// Grabar clicked straight from a box whose check computes again, after another copy stored
// former employers whose months no count holds: the check's computation is refused and says so,
// Grabar goes off, and the click adds no second box sending the user to a Calcular that would
// be refused again. The box left: one the projection computes from once left (it turns Grabar off
// only then), the net income in the others (typing there would turn Grabar off at once).
void PruebaExpatronosAlGrabar::un_calculo_rechazado_al_salir_de_una_casilla_se_dice_una_vez_data()
{
    columnas_de_ventana();
    QTest::addColumn<QString>("casilla");
    QTest::addColumn<QString>("tecleado");
    for (const auto& v : kVentanas) {
        const bool proyectada = QLatin1String(v.tabla) == QLatin1String("proyectada");
        fila_de_ventana(v) << (proyectada ? "Casilla33" : "casilla21") << (proyectada ? "100" : "");
    }
}

void PruebaExpatronosAlGrabar::un_calculo_rechazado_al_salir_de_una_casilla_se_dice_una_vez()
{
    QFETCH(QString, item);
    QFETCH(QString, ventana);
    QFETCH(QString, tabla);
    QFETCH(QString, casilla);
    QFETCH(QString, tecleado);
    Mundo m(tabla != QLatin1String("proyectada"));
    QVERIFY(m.abre(item, ventana));
    m.elige_y_calcula(ventana);
    m.e.mensajes.olvida();
    for (const char* nit : {"19", "27"})
        m.e.inserta(kAnio, filas::expatrono(kAgente, kSujeto, QString::fromLatin1(nit))
                               .con({{"nombreexpatrono", QStringLiteral("Antiguo")}, {"rentaneta", 10}, {"retencion", 1},
                                     {"fechadesde", QStringLiteral("0001-01-01")}, {"fechahasta", QStringLiteral("2009-12-31")}}));

    QLineEdit* caja = m.c<QLineEdit>(casilla);
    da_foco(caja);
    QTest::keyClicks(caja, tecleado);
    m.pulsa("Grabar");
    QCOMPARE(m.e.mensajes.cajas().size(), 1);
    QVERIFY2(m.e.mensajes.textos().first().startsWith(QStringLiteral("No se puede calcular la declaración:")),
             qPrintable(m.e.mensajes.textos().first()));
    QVERIFY(!m.c<QPushButton>("Grabar")->isEnabled());
    QCOMPARE(m.e.cuenta_anio(kAnio, tabla), 0LL);
    m.e.mensajes.olvida();
}

// The employee's only former employer, deleted in the former-employer window opened from the
// menu after the declaration was computed: Calcular empties the rows, leaves the income out and
// writes the final declaration's other credits back to the catalogue's withholding, none; the
// save stores that.
void PruebaExpatronosAlGrabar::el_ultimo_borrado_en_su_ventana_deja_la_declaracion_sin_expatronos_data()
{
    una_fila_por_ventana();
}

void PruebaExpatronosAlGrabar::el_ultimo_borrado_en_su_ventana_deja_la_declaracion_sin_expatronos()
{
    QFETCH(QString, item);
    QFETCH(QString, ventana);
    QFETCH(QString, tabla);
    const bool definitiva = tabla == QLatin1String("definitiva");
    Mundo m(tabla != QLatin1String("proyectada"));
    m.inserta_expatrono();
    QWidget* expatronos = m.e.abre(QStringLiteral("Expatronos"), QStringLiteral("FrmAgregaExpatronos"));
    QVERIFY(expatronos);
    QVERIFY(m.abre(item, ventana));
    m.elige_y_calcula(ventana);
    QCOMPARE(m.c<QLineEdit>("Casilla31")->text(), QStringLiteral(" 120000"));
    if (definitiva)
        QCOMPARE(m.c<QLineEdit>("Casilla50")->text(), m.retencion_en_catalogo());
    m.e.mensajes.olvida();

    m.borra_en_la_ventana_abierta(expatronos);
    m.calcula();
    for (const char* casilla : {"txt_nitex1", "txt_nomex1", "txt_renex1"})
        QVERIFY2(m.c<QLineEdit>(casilla)->text().isEmpty(), casilla);
    QCOMPARE(m.c<QLineEdit>("Casilla31")->text(), QStringLiteral(" 80000"));
    if (definitiva)
        QCOMPARE(m.c<QLineEdit>("Casilla50")->text(), texto_simple(0));
    m.pulsa("Grabar");
    QTRY_COMPARE(m.guardadas(tabla), 1LL);
    QCOMPARE(m.total_guardado(tabla).toDouble(), 80000.0);
    if (definitiva)
        QCOMPARE(m.guardado(tabla, QStringLiteral("menos_otros_creditos")).toDouble(), 0.0);
    QVERIFY(m.e.mensajes.inesperadas().isEmpty());
    m.e.mensajes.olvida();
}

QTEST_MAIN(PruebaExpatronosAlGrabar)
#include "test_expatronos_al_grabar.moc"
