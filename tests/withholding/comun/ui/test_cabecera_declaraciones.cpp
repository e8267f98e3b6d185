#include "shell/ui/CajaNombre.h"
#include "shell/ui/CajaNombreEditable.h"
#include "tests/support/ui/MundoVentana.h"
#include "tests/withholding/comun/ui/MundoDeclaracion.h"
#include <QtTest>

namespace {
const QString kAgente = QStringLiteral("1234560");
// An agent's name as long as its catalogue box takes (80 characters).
const QString kNombreLargo = QStringLiteral("Distribuidora Quetzal de Alimentos, Bebidas y Productos Agrícolas del Occidente.");
// An employee's and a former employer's names longer than their boxes, accented from the start.
const QString kEmpleadoLargo = QStringLiteral("Peñate Ordóñez de la Santísima Trinidad, Joaquín Andrés Gumersindo");
const QString kExpatronoLargo = QStringLiteral("Ñandutí Comercializadora Centroamericana de Productos Lácteos, S.A.");
// Another employer's name as long, which the user types (the keys a test can press carry no
// accents).
const QString kOtroLargo = QStringLiteral("Organo Ejecutivo de la Cooperativa Agricola Integral Santa Ana Huista, R.L.");

// The name box as the user sees it, laid out and painted: `nombre` whole as its text and its
// tooltip, shown from its first characters and, when wider than the box, cut at its end.
void se_lee_desde_su_principio(CajaNombreEditable* caja, const QString& nombre)
{
    caja->grab();
    QCOMPARE(caja->text(), nombre);
    QCOMPARE(caja->toolTip(), nombre);
    const QString mostrado = caja->texto_mostrado();
    QVERIFY2(mostrado.startsWith(nombre.left(12)), qPrintable(mostrado));
    QVERIFY2(mostrado == nombre || (mostrado.endsWith(QChar(0x2026)) && nombre.startsWith(mostrado.chopped(1))), qPrintable(mostrado));
}
}

// The agent's name in the header of the three declaration windows, as the user reads it.
class PruebaCabeceraDeclaraciones : public QObject {
    Q_OBJECT

private slots:
    void el_nombre_del_agente_se_lee_desde_su_principio_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("entero");  // the whole name is shown
        const QString comun = QStringLiteral("Distribuidora Quetzal, Sociedad Anónima");
        for (const auto& [item, ventana] : {std::pair{"Proyectada", "FrmProyectada"}, std::pair{"Actualizaciones", "FrmActualizada"},
                                            std::pair{"Definitiva", "FrmDefinitiva"}}) {
            QTest::addRow("%s, nombre comun", ventana) << item << ventana << comun << true;
            QTest::addRow("%s, nombre mas largo", ventana) << item << ventana << kNombreLargo << false;
        }
    }
    void el_nombre_del_agente_se_lee_desde_su_principio()
    {
        QFETCH(QString, item);
        QFETCH(QString, ventana);
        QFETCH(QString, nombre);
        QFETCH(bool, entero);
        QCOMPARE(kNombreLargo.size(), 80);
        MundoVentana m;
        m.e.agrega_agente(kAgente, nombre);
        m.e.agrega_sujeto(QStringLiteral("5550009"), kAgente, QStringLiteral("Ana Pérez"), QStringLiteral("2010-01-01"));
        m.e.arranca();
        m.e.periodo_anual(2010, kAgente);
        QVERIFY(m.abre(item, ventana));
        auto* caja = m.c<CajaNombre>("Casilla20");
        caja->grab();  // laid out and painted as the user sees it
        QCOMPARE(caja->text(), nombre);
        QCOMPARE(caja->toolTip(), nombre);
        QCOMPARE(caja->cursorPosition(), 0);
        const QString mostrado = caja->texto_mostrado();
        if (entero) {
            QCOMPARE(mostrado, nombre);
        } else {
            // Cut at the right, where the eye ends, and never at the left.
            QVERIFY2(mostrado.endsWith(QChar(0x2026)), qPrintable(mostrado));
            QVERIFY2(nombre.startsWith(mostrado.chopped(1)), qPrintable(mostrado));
            QVERIFY2(mostrado.size() > 30, qPrintable(mostrado));
            guarda_captura(m.w, ventana + QStringLiteral("_nombre_largo"));
            // Clicked into, the box shows it from its start and lets the user run through it.
            caja->setFocus(Qt::MouseFocusReason);
            QTRY_VERIFY(caja->hasFocus());
            QCOMPARE(caja->texto_mostrado(), nombre);
        }
        QVERIFY(m.e.mensajes.cajas().isEmpty());
    }

    // The employee's name and a former employer's, which the window fills in when the employee
    // is chosen, read from their start too, and keep the state of their boxes: the employee's
    // read-only, the former employer's out of reach; so does another employer's the user types.
    void los_nombres_que_llena_la_ventana_se_leen_desde_su_principio_data()
    {
        declaraciones::una_fila_por_ventana();
    }
    void los_nombres_que_llena_la_ventana_se_leen_desde_su_principio()
    {
        QFETCH(QString, item);
        QFETCH(QString, ventana);
        QFETCH(QString, tabla);
        declaraciones::MundoDeclaracion m(tabla != QLatin1String("proyectada"), kEmpleadoLargo);
        m.inserta_expatrono(kExpatronoLargo);
        QVERIFY(m.abre(item, ventana));
        m.elige(ventana);
        auto* empleado = m.c<CajaNombre>("Casilla4");
        auto* expatrono = m.c<CajaNombre>("txt_nomex1");
        QVERIFY(!empleado->hasFocus());
        se_lee_desde_su_principio(empleado, kEmpleadoLargo);
        se_lee_desde_su_principio(expatrono, kExpatronoLargo);
        QVERIFY(empleado->isReadOnly());
        QVERIFY(!expatrono->isEnabled());
        QVERIFY(!expatrono->isReadOnly());
        // The other employer's name the user types reads from its start once the box is left.
        auto* otro = m.c<CajaNombreEditable>("Casilla23");
        teclea_y_sale(otro, kOtroLargo);
        QVERIFY(!otro->hasFocus());
        se_lee_desde_su_principio(otro, kOtroLargo);
        guarda_captura(m.w, ventana + QStringLiteral("_nombres_largos"));
        QVERIFY(m.e.mensajes.cajas().isEmpty());
    }
};

QTEST_MAIN(PruebaCabeceraDeclaraciones)
#include "test_cabecera_declaraciones.moc"
