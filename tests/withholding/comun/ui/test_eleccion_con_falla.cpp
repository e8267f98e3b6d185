#include "tests/support/ui/MundoVentana.h"
#include "tests/withholding/comun/ui/DeclaracionGuardada.h"
#include <QtTest>

using namespace declaracion_guardada;

namespace {

// The employee typed into the list and the list left with Tab, as a user chooses; `antes` runs
// just before the Tab.
void elige(MundoVentana& m, const QString& nit, const std::function<void()>& antes = {})
{
    QComboBox* lista = m.lista("Casilla3");
    QVERIFY(muestra_activa(m.w));
    lista->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(lista->hasFocus());
    lista->lineEdit()->selectAll();
    QTest::keyClicks(lista, nit);
    atiende_eventos();
    if (antes)
        antes();
    QTest::keyClick(lista, Qt::Key_Tab);
    QTRY_VERIFY(!lista->hasFocus());
    atiende_eventos();
}

} // namespace

// A database error while an employee is chosen, in the three declaration windows: told once,
// with the engine's own text, and nothing of that employee left half-loaded to compute or save;
// the window stays usable for the next choice.
class PruebaEleccionConFalla : public QObject {
    Q_OBJECT

private slots:
    void la_falla_se_dice_una_vez_y_vacia_la_ventana_data() { tres_ventanas(); }
    void la_falla_se_dice_una_vez_y_vacia_la_ventana()
    {
        QFETCH(QString, item);
        QFETCH(QString, ventana);
        QFETCH(QString, tabla);
        MundoVentana m(ventana);
        guarda(m.e, tabla);
        m.e.arranca();
        QVERIFY(m.abre(item));
        m.e.mensajes.olvida();
        // The former employers are read last, once the employee's name and figures are shown.
        elige(m, kSujeto, [&] { m.e.sql_anio(kAnio, QStringLiteral("ALTER TABLE expatrono RENAME TO expatrono_fuera")); });
        QTRY_VERIFY(!m.e.mensajes.textos().isEmpty());
        QVERIFY2(m.e.mensajes.textos().size() == 1, qPrintable(m.e.mensajes.textos().join(QStringLiteral(" | "))));
        QCOMPARE(m.e.mensajes.textos().first(), falta_tabla(m.e.archivo_anio(kAnio)));
        QCOMPARE(m.caja("Casilla4")->text(), QString());
        QCOMPARE(m.caja("casilla21")->text(), QString());
        QVERIFY(!m.boton("Grabar")->isEnabled());

        m.e.sql_anio(kAnio, QStringLiteral("ALTER TABLE expatrono_fuera RENAME TO expatrono"));
        m.e.mensajes.olvida();
        m.pulsa("Limpiar");
        elige(m, kSujeto);
        QTRY_COMPARE(m.caja("casilla21")->text(), kRentaNeta);
        QCOMPARE(m.caja("Casilla4")->text(), kNombre);
        QCOMPARE(m.e.mensajes.textos(), QStringList());
    }
};

QTEST_MAIN(PruebaEleccionConFalla)
#include "test_eleccion_con_falla.moc"
