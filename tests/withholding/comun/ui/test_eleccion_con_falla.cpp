#include "tests/withholding/comun/ui/MundoDosEmpleados.h"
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

    // Figures typed under Ana, then Beto's NIT typed into the list while the declaration's table
    // cannot be read: the error is told, and the figures stay hers, still unsaved work.
    void una_falla_al_elegir_otro_no_se_lleva_lo_tecleado_data()
    {
        columnas_de_ventana();
        for (const VentanaDeclaracion& v : kVentanas)
            if (QLatin1String(v.ventana) != QLatin1String("FrmActualizada"))  // its choice asks first
                fila_de_ventana(v);
    }
    void una_falla_al_elegir_otro_no_se_lleva_lo_tecleado()
    {
        QFETCH(QString, item);
        QFETCH(QString, ventana);
        QFETCH(QString, tabla);
        MundoDosEmpleados m(true);
        QVERIFY(m.abre(item, ventana));
        m.elige_empleada();
        m.teclea("Casilla34", QStringLiteral("500"));
        m.e.mensajes.responde(Respuesta::Cancelar);
        m.clic_en_lista();
        QTRY_VERIFY(m.nits()->hasFocus());
        m.e.mensajes.olvida();
        m.e.sql_anio(kAnio, QStringLiteral("ALTER TABLE %1 RENAME TO fuera").arg(tabla));

        m.nits()->lineEdit()->selectAll();
        QTest::keyClicks(m.nits(), kOtro);
        QTest::keyClick(m.nits(), Qt::Key_Tab);
        atiende_eventos();

        QCOMPARE(m.e.mensajes.textos().size(), 1);
        QCOMPARE(m.caja("Casilla34")->text(), QStringLiteral("500"));
        QCOMPARE(m.nits()->currentText(), kSujeto);
        QCOMPARE(m.caja("Casilla4")->text(), QStringLiteral("Ana"));
        m.e.sql_anio(kAnio, QStringLiteral("ALTER TABLE fuera RENAME TO %1").arg(tabla));
        m.e.mensajes.olvida();
        m.e.mensajes.responde(Respuesta::No);
        m.pulsa("Command4");
        QCOMPARE(m.e.mensajes.textos(), QStringList{QStringLiteral("No ha grabado información!\nDesea grabarla?")});
    }
};

QTEST_MAIN(PruebaEleccionConFalla)
#include "test_eleccion_con_falla.moc"
