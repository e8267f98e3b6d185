#include "tests/withholding/comun/ui/MundoDosEmpleados.h"
#include <QApplication>
#include <QPointer>

// Where the focus is once an employee is chosen or refused in the list of the three declaration
// windows: a box the user clicked into meanwhile keeps it (what is typed there goes there, not
// into box 21); a NIT with a sign no NIT holds is refused in the same words everywhere, the
// entry's own NIT back in the list, selected, with the focus, and the window left as usual.

using namespace declaraciones;

namespace {

const QString kPregunta = QStringLiteral("No ha grabado información!\nDesea grabarla?");
const QString kConSignos = QStringLiteral("El campo que ingreso contiene caracteres inválidos !#$%&/()=?¿¡[]@");

// Types over the list's text as the user does once there (the focus given without a click, so
// no return to the list is asked about), and leaves it with Tab.
void teclea_en_lista(QComboBox* lista, const QString& texto)
{
    da_foco(lista);
    lista->lineEdit()->selectAll();
    QTest::keyClicks(lista, texto);
    QTest::keyClick(lista, Qt::Key_Tab);
    atiende_eventos();
}

} // namespace

class PruebaFocoTrasLaEleccion : public QObject {
    Q_OBJECT
private slots:
    void el_clic_tras_elegir_conserva_el_foco_data() { una_fila_por_ventana(); }
    void el_clic_tras_elegir_conserva_el_foco()
    {
        QFETCH(QString, ventana);
        MundoDosEmpleados m(true);
        QVERIFY(m.abre_con_la_guardada());
        QVERIFY(muestra_activa(m.w));
        // Ana chosen from the list as a click on her item does, then a click into box 37.
        da_foco(m.nits());
        QVERIFY(elige_de_lista(m.nits(), kSujeto));
        QLineEdit* otras = m.caja("Casilla37");
        QTest::mouseClick(otras, Qt::LeftButton);
        atiende_eventos();
        QTRY_COMPARE(m.caja("Casilla4")->text(), QStringLiteral("Ana"));
        const QString renta = m.caja("casilla21")->text();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(otras));

        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
        QVERIFY(otras->text().contains(QLatin1Char('1')));
        QCOMPARE(m.caja("casilla21")->text(), renta);
        m.e.mensajes.olvida();
    }

    // With figures typed over Ana's declaration: "3857#1021" refused, her NIT back and selected,
    // her figures kept; Salir then asks once, as over any typed work, and No closes.
    void nit_con_signos_vuelve_al_de_la_entrada_data() { una_fila_por_ventana(); }
    void nit_con_signos_vuelve_al_de_la_entrada()
    {
        QFETCH(QString, ventana);
        MundoDosEmpleados m(true);
        QVERIFY(m.abre_con_la_guardada());
        m.elige(ventana);
        m.teclea("Casilla34", QStringLiteral("500"));
        m.e.mensajes.olvida();

        teclea_en_lista(m.nits(), QStringLiteral("3857#1021"));

        QCOMPARE(m.e.mensajes.textos(), QStringList{kConSignos});
        QCOMPARE(m.e.mensajes.cajas().first().icono, Icono::Exclamacion);
        QCOMPARE(m.nits()->currentText(), kSujeto);
        QCOMPARE(m.nits()->lineEdit()->selectedText(), kSujeto);
        QTRY_VERIFY(m.nits()->hasFocus());
        QCOMPARE(m.caja("Casilla4")->text(), QStringLiteral("Ana"));
        QCOMPARE(m.caja("Casilla34")->text(), QStringLiteral("500"));
        m.e.mensajes.olvida();

        const QPointer<QWidget> w = m.w;
        m.e.mensajes.responde(Respuesta::No);
        m.pulsa("Command4");
        QCOMPARE(m.e.mensajes.textos(), QStringList{kPregunta});
        QTRY_VERIFY(!w || !w->isVisible());
        m.e.mensajes.olvida();
    }
};

QTEST_MAIN(PruebaFocoTrasLaEleccion)
#include "test_foco_tras_la_eleccion.moc"
