#include "platform/Conexion.h"
#include "tests/support/OtraCopia.h"
#include "tests/withholding/comun/ui/MundoDeclaracion.h"
#include <QtTest>

using namespace declaraciones;

// Another copy of the program deletes the declaration a window shows after its Eliminar has found
// it stored and asked, and before the deletion writes: the window says it is gone, as when it
// finds it gone before asking; nothing else of the employee is removed and no success is told
// over nothing, and Eliminar goes off over the window emptied.
class PruebaEliminarConOtraCopia : public QObject {
    Q_OBJECT

private slots:
    void borrada_mientras_se_elimina_data()
    {
        columnas_de_ventana();
        QTest::addColumn<QString>("pregunta");
        QTest::addColumn<QString>("ya_no_existe");
        const QString modificada = QStringLiteral("La información que desea eliminar fue modificada por otro usuario");
        fila_de_ventana(kVentanas[0]) << QStringLiteral("Desea eliminar la proyectada? al ser eliminada esta declaración \ntambién se "
                                                        "eliminará su actualización y definitiva si tuviera")
                                      << QStringLiteral("La proyectada ya no existe");
        fila_de_ventana(kVentanas[1]) << QStringLiteral("Desea eliminar la actualizada?, de ser así \ntambién se eliminará su "
                                                        "declaración definitiva si tuviera")
                                      << modificada;
        fila_de_ventana(kVentanas[2]) << QStringLiteral("Esta seguro de eliminar esta información") << modificada;
    }
    void borrada_mientras_se_elimina()
    {
        QFETCH(QString, tabla);
        QFETCH(QString, pregunta);
        QFETCH(QString, ya_no_existe);
        MundoDeclaracion m(true);
        m.e.inserta(kAnio, filas::retencion_mes(kAgente, kSujeto, 1, 250));
        if (tabla == QLatin1String("definitiva"))
            m.e.inserta(kAnio, filas::definitiva(kSujeto, kAgente).con({{"renta_neta", 80000}, {"total_renta_neta", 80000}}));
        QVERIFY(m.abre_con_la_guardada());
        m.elige_empleada();
        QTRY_VERIFY(m.boton("Eliminar")->isEnabled());
        m.e.mensajes.olvida();
        QStringList otras = {QStringLiteral("proyectada"), QStringLiteral("actualizada"), QStringLiteral("definitiva"),
                             QStringLiteral("retenciones")};
        otras.removeAll(tabla);
        const std::string antes = m.e.foto_anio(kAnio, otras);

        OtraCopia otra(m.e.archivo_anio(kAnio));
        otra.cambia_cuando_espere([&](Conexion& cn) {
            cn.ejecuta({QStringLiteral("DELETE FROM %1 WHERE nit_sujeto = ? AND nit_agente = ?").arg(tabla), {kSujeto, kAgente}});
        });
        m.e.mensajes.responde(Respuesta::Aceptar);
        m.pulsa("Eliminar");
        QTRY_COMPARE(m.e.mensajes.textos(), (QStringList{pregunta, ya_no_existe}));
        QVERIFY(otra.termino_su_cambio());
        QCOMPARE(m.guardadas(tabla), 0LL);
        QCOMPARE(m.e.foto_anio(kAnio, otras), antes);
        QVERIFY(m.caja("casilla21")->text().isEmpty());
        // Nothing is shown: nothing to delete.
        QVERIFY(!m.boton("Eliminar")->isEnabled());
    }
};

QTEST_MAIN(PruebaEliminarConOtraCopia)
#include "test_eliminar_con_otra_copia.moc"
