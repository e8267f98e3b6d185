#include "tests/withholding/comun/ui/MundoDeclaracion.h"
#include <QtTest>

using namespace declaraciones;

// A database error while an employee is chosen, in the three declaration windows: told once,
// with the engine's own text, and nothing of that employee left half-loaded to compute or save;
// the window stays usable for the next choice.
class PruebaEleccionConFalla : public QObject {
    Q_OBJECT

private slots:
    void la_falla_se_dice_una_vez_y_vacia_la_ventana_data() { una_fila_por_ventana(); }
    void la_falla_se_dice_una_vez_y_vacia_la_ventana()
    {
        MundoDeclaracion m(true);
        QVERIFY(m.abre_con_la_guardada());
        // The former employers are read last, once the employee's name and figures are shown.
        elige_tecleando(m, kSujeto, [&] { m.e.sql_anio(kAnio, QStringLiteral("ALTER TABLE expatrono RENAME TO expatrono_fuera")); });
        QTRY_VERIFY(!m.e.mensajes.textos().isEmpty());
        QVERIFY2(m.e.mensajes.textos().size() == 1, qPrintable(m.e.mensajes.textos().join(QStringLiteral(" | "))));
        QCOMPARE(m.e.mensajes.textos().first(), falta_tabla(m.e.archivo_anio(kAnio)));
        QCOMPARE(m.caja("Casilla4")->text(), QString());
        QCOMPARE(m.caja("casilla21")->text(), QString());
        QVERIFY(!m.boton("Grabar")->isEnabled());

        m.e.sql_anio(kAnio, QStringLiteral("ALTER TABLE expatrono_fuera RENAME TO expatrono"));
        m.e.mensajes.olvida();
        m.pulsa("Limpiar");
        elige_tecleando(m, kSujeto);
        QTRY_COMPARE(m.caja("casilla21")->text(), kRentaNeta);
        QCOMPARE(m.caja("Casilla4")->text(), QStringLiteral("Ana"));
        QCOMPARE(m.e.mensajes.textos(), QStringList());
    }
};

QTEST_MAIN(PruebaEleccionConFalla)
#include "test_eleccion_con_falla.moc"
