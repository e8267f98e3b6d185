#include "tests/withholding/comun/ui/MundoDeclaracion.h"
#include <QtTest>

using namespace declaraciones;

namespace {

// Every box of the window with its text, to see that nothing changed.
QStringList cajas(QWidget* w)
{
    QStringList textos;
    for (const QLineEdit* c : w->findChildren<QLineEdit*>())
        if (!c->objectName().isEmpty())
            textos << c->objectName() + QLatin1Char('=') + c->text();
    return textos;
}

} // namespace

// What the declaration windows do when a read they depend on fails: the failure is told, nothing
// is worked out or shown from a figure that could not be read, and Grabar stays off.
class PruebaLecturasConFalla : public QObject {
    Q_OBJECT

private slots:
    // The monthly plan cannot be read when the update and the final declaration compute: the
    // update's accumulated withholding, and the final declaration's certificate amount, would be
    // worked out from it. Told, Grabar off, the boxes as they were.
    void calcular_sin_plan_legible_data()
    {
        columnas_de_ventana();
        for (const VentanaDeclaracion& v : kVentanas)
            if (QLatin1String(v.tabla) != QLatin1String("proyectada"))
                fila_de_ventana(v);
    }
    void calcular_sin_plan_legible()
    {
        QFETCH(QString, ventana);
        MundoDeclaracion m(true);
        m.e.inserta(kAnio, filas::retencion_mes(kAgente, kSujeto, 1, 250));
        QVERIFY(m.abre_con_la_guardada());
        m.elige_y_calcula(ventana);
        m.e.mensajes.olvida();
        const QStringList antes = cajas(m.w);
        m.e.sql_anio(kAnio, QStringLiteral("ALTER TABLE retenciones RENAME TO retenciones_fuera"));
        m.pulsa("Calcular");
        QTRY_COMPARE(m.e.mensajes.textos(), QStringList{falta_tabla(m.e.archivo_anio(kAnio))});
        QVERIFY(!m.boton("Grabar")->isEnabled());
        QCOMPARE(cajas(m.w), antes);
    }

    // The final declaration started from the update reads its withholdings practised (box 52)
    // from the plan: with the plan unreadable the employee is not half-loaded, and the failure is
    // told once.
    void definitiva_desde_la_actualizada_sin_plan_legible()
    {
        MundoDeclaracion m(true);
        QVERIFY(m.abre(QStringLiteral("Definitiva"), QStringLiteral("FrmDefinitiva")));
        m.e.inserta(kAnio, filas::actualizada(kSujeto, kAgente)
                               .con({{"Mes_Act", 6}, {"renta_neta", 80000}, {"total_renta_neta", 80000}, {"deduccion_personal", 36000},
                                     {"total_deducciones", 36000}, {"renta_imponible", 44000}, {"impuesto_anual_retencion", 1234}}));
        m.e.sql_anio(kAnio, QStringLiteral("ALTER TABLE retenciones RENAME TO retenciones_fuera"));
        m.e.mensajes.olvida();
        elige_tecleando(m, kSujeto);
        QTRY_COMPARE(m.e.mensajes.textos(), QStringList{falta_tabla(m.e.archivo_anio(kAnio))});
        QCOMPARE(m.caja("casilla21")->text(), QString());
        QCOMPARE(m.caja("Casilla52")->text(), QString());
        QCOMPARE(m.caja("Casilla4")->text(), QString());
        QVERIFY(!m.boton("Grabar")->isEnabled());
    }

    // A plan that cannot be read between Calcular and Grabar: the certificate amount cannot be
    // worked out, so nothing is stored and the failure is told.
    void grabar_la_definitiva_sin_plan_legible()
    {
        MundoDeclaracion m(true);
        QVERIFY(m.abre(QStringLiteral("Definitiva"), QStringLiteral("FrmDefinitiva")));
        m.e.mensajes.olvida();
        elige_tecleando(m, kSujeto);
        QTRY_COMPARE(m.caja("casilla21")->text(), kRentaNeta);
        m.teclea("Casilla52", QStringLiteral("100"));
        m.calcula();
        m.e.mensajes.olvida();
        m.e.sql_anio(kAnio, QStringLiteral("ALTER TABLE retenciones RENAME TO retenciones_fuera"));
        m.pulsa("Grabar");
        QTRY_COMPARE(m.e.mensajes.textos(), QStringList{falta_tabla(m.e.archivo_anio(kAnio))});
        QCOMPARE(m.guardadas(QStringLiteral("definitiva")), 0LL);
        QCOMPARE(m.caja("casilla21")->text(), kRentaNeta);
    }

    // The stored projection whose other-employer rows cannot be read: told once, and the window
    // as for an employee without a projection, nothing of it half-loaded to compute or save.
    void proyectada_sin_filas_de_otros_patronos_legibles()
    {
        MundoDeclaracion m(true);
        m.e.inserta(filas::otro_patrono(QStringLiteral("35"), QStringLiteral("Otra S.A.")));
        m.e.inserta(kAnio, filas::otro_patrono_proye(kSujeto, kAgente, QStringLiteral("P"))
                               .con({{"periodo", kCodigoPeriodo}, {"nit_otro_patrono", QStringLiteral("35")}, {"renta_neta", 5000}}));
        QVERIFY(m.abre(QStringLiteral("Proyectada"), QStringLiteral("FrmProyectada")));
        m.e.sql_anio(kAnio, QStringLiteral("ALTER TABLE otro_patrono_proye RENAME TO otros_fuera"));
        m.e.mensajes.olvida();
        elige_tecleando(m, kSujeto);
        QTRY_COMPARE(m.e.mensajes.textos(), QStringList{falta_tabla(m.e.archivo_anio(kAnio))});
        for (const char* caja : {"Casilla4", "casilla21", "Casilla22", "Casilla23", "casilla24", "Casilla31", "Casilla42", "Casilla45"})
            QVERIFY2(m.caja(caja)->text().trimmed().isEmpty() || m.caja(caja)->text() == QStringLiteral("0"),
                     qPrintable(QString::fromLatin1(caja) + QLatin1Char('=') + m.caja(caja)->text()));
        QVERIFY(!m.boton("Grabar")->isEnabled());
        QVERIFY(!m.boton("Eliminar")->isEnabled());

        // Readable again, the same choice loads her projection whole.
        m.e.sql_anio(kAnio, QStringLiteral("ALTER TABLE otros_fuera RENAME TO otro_patrono_proye"));
        m.e.mensajes.olvida();
        m.pulsa("Limpiar");
        elige_tecleando(m, kSujeto);
        QTRY_COMPARE(m.caja("casilla21")->text(), kRentaNeta);
        QCOMPARE(m.caja("Casilla22")->text(), QStringLiteral("35"));
        QCOMPARE(m.caja("casilla24")->text(), QStringLiteral("5000"));
        QCOMPARE(m.e.mensajes.textos(), QStringList());
    }

    // Whether the projection is still stored cannot be read as Eliminar asks: a failure told as
    // such, never as a projection gone, and nothing deleted.
    void eliminar_la_proyectada_sin_poder_comprobarla()
    {
        MundoDeclaracion m(true);
        QVERIFY(m.abre(QStringLiteral("Proyectada"), QStringLiteral("FrmProyectada")));
        m.e.inserta(kAnio, filas::actualizada(kSujeto, kAgente));
        elige_tecleando(m, kSujeto);
        QTRY_VERIFY(m.boton("Eliminar")->isEnabled());
        const std::string antes = m.e.foto_declaraciones(kAnio);
        m.e.sql_anio(kAnio, QStringLiteral("ALTER TABLE proyectada RENAME TO proyectada_fuera"));
        m.e.mensajes.olvida();
        m.e.mensajes.responde(Respuesta::Aceptar);
        m.pulsa("Eliminar");
        QTRY_COMPARE(m.e.mensajes.textos().size(), 2);
        QCOMPARE(m.e.mensajes.textos().last(), falta_tabla(m.e.archivo_anio(kAnio)));
        m.e.sql_anio(kAnio, QStringLiteral("ALTER TABLE proyectada_fuera RENAME TO proyectada"));
        QCOMPARE(m.e.foto_declaraciones(kAnio), antes);
    }
};

QTEST_MAIN(PruebaLecturasConFalla)
#include "test_lecturas_con_falla.moc"
