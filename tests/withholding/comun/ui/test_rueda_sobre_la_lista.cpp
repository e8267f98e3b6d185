#include "tests/support/ui/RuedaDelSistema.h"
#include "tests/withholding/comun/ui/MundoDeclaracion.h"
#include <QtTest>

using namespace declaraciones;

namespace {

// Another employee of the agent, next in the list: what a wheel turned on the list would load.
const QString kOtro = QStringLiteral("7770004");

// What the window shows of the employee and of the user's typing.
struct Pantalla {
    QString lista, nombre, renta_neta, tecleado;
    bool operator==(const Pantalla&) const = default;
};

char* toString(const Pantalla& p)
{
    return QTest::toString(QStringList{p.lista, p.nombre, p.renta_neta, p.tecleado}.join(QStringLiteral(" | ")));
}

Pantalla pantalla(const MundoVentana& m)
{
    return {m.lista("Casilla3")->currentText(), m.caja("Casilla4")->text(), m.caja("casilla21")->text(),
            m.caja("casilla24")->text()};
}

} // namespace

// The three declaration windows, an employee loaded and a figure being typed: the mouse wheel
// over the employee list, delivered as the window system delivers it, neither loads another
// employee nor empties the window, and the cursor stays where the user types.
class PruebaRuedaSobreLaLista : public QObject {
    Q_OBJECT

private slots:
    void no_cambia_de_empleado_data() { una_fila_por_ventana(); }
    void no_cambia_de_empleado()
    {
        MundoDeclaracion m(true);
        m.e.agrega_sujeto(kOtro, kAgente, QStringLiteral("Luis Gómez"), QStringLiteral("2009-01-01"));
        QVERIFY(m.abre_con_la_guardada());
        QComboBox* lista = m.lista("Casilla3");
        QCOMPARE(elementos(lista), (QStringList{kSujeto, kOtro}));
        sustituye_y_sale(lista, kSujeto);
        QTRY_COMPARE(m.caja("casilla21")->text(), kRentaNeta);
        QLineEdit* cifra = m.caja("casilla24");
        da_foco(cifra);
        QTest::keyClicks(cifra, QStringLiteral("5000"));
        QCOMPARE(parte_a_la_vista(lista).size(), lista->size());  // the pointer can rest on it
        const Pantalla antes{kSujeto, QStringLiteral("Ana"), kRentaNeta, QStringLiteral("5000")};
        QCOMPARE(pantalla(m), antes);

        // Up first: at the top, the window has nothing to scroll.
        for (int muescas : {1, -1}) {
            QWidget* receptor = gira_rueda_sobre(lista, muescas);
            QVERIFY2(receptor && (receptor == lista || lista->isAncestorOf(receptor)), "la rueda no llegó a la lista");
            QCOMPARE(pantalla(m), antes);
            QVERIFY(cifra->hasFocus());
        }
        QCOMPARE(m.e.mensajes.textos(), QStringList());
    }
};

QTEST_MAIN(PruebaRuedaSobreLaLista)
#include "test_rueda_sobre_la_lista.moc"
