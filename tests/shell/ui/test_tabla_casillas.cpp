#include "shell/ui/CajaFecha.h"
#include "shell/ui/CajaMonto.h"
#include "shell/ui/MapaEnter.h"
#include "shell/ui/PistasEstado.h"
#include "shell/ui/TablaCasillas.h"
#include "tests/support/FallaLogica.h"
#include "tests/support/ui/VentanaPrueba.h"
#include "tests/support/ui/VigiaAvisosQt.h"
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <stdexcept>
#include <optional>

// The binding table every data window copies its boxes through: one box of each kind, typed
// into as a user does, read into a model, and shown again in a fresh window.
namespace {

struct Ficha {
    QString texto;
    QString nit;
    QString monto;
    QDate fecha;
    QString lista;
    QString fija;
};

using Casillas = std::vector<TablaCasillas<Ficha>::Casilla>;

Casillas casillas_buenas()
{
    return {
        {"texto", &Ficha::texto, "Ingrese texto...", "nit"},
        {"nit", &Ficha::nit, nullptr, "monto", Conversion::Nit},
        {"monto", &Ficha::monto, nullptr, "fecha", Conversion::Monto},
        {"fecha", &Ficha::fecha, "Ingrese fecha...", "lista"},
        {"lista", &Ficha::lista},
        {"fija", &Ficha::fija},
    };
}

// A window with one box of each kind, and its table.
struct Ventana {
    std::unique_ptr<QWidget> w = std::make_unique<QWidget>();
    std::unique_ptr<TablaCasillas<Ficha>> tabla;
    PistasEstado* pistas = nullptr;

    explicit Ventana(Casillas casillas = casillas_buenas())
    {
        w->setObjectName(QStringLiteral("FrmPrueba"));
        auto* columna = new QVBoxLayout(w.get());
        auto pon = [&](QWidget* c, const char* nombre) {
            c->setObjectName(QString::fromLatin1(nombre));
            columna->addWidget(c);
        };
        pon(new QLineEdit(w.get()), "texto");
        auto* nit = new QComboBox(w.get());
        nit->setEditable(true);
        nit->setInsertPolicy(QComboBox::NoInsert);
        pon(nit, "nit");
        pon(new CajaMonto(w.get()), "monto");
        pon(new CajaFecha(w.get()), "fecha");
        auto* lista = new QComboBox(w.get());
        lista->setEditable(true);
        lista->setInsertPolicy(QComboBox::NoInsert);
        lista->addItems({QStringLiteral("Guatemala"), QStringLiteral("Escuintla")});
        lista->setCurrentIndex(-1);
        pon(lista, "lista");
        auto* fija = new QComboBox(w.get());
        fija->addItems({QStringLiteral("Enero"), QStringLiteral("Febrero"), QStringLiteral("Marzo")});
        pon(fija, "fija");
        pistas = new PistasEstado(w.get(), QStringLiteral("StatusBar"));
        columna->addWidget(pistas->barra());
        pon(new QPushButton(w.get()), "Grabar");  // a control the table does not bind
        tabla = std::make_unique<TablaCasillas<Ficha>>(w.get(), std::move(casillas));
        tabla->pistas(*pistas);
        tabla->enter(*new MapaEnter(w.get()));
    }

    QWidget* control(const QString& nombre) const { return control_de(w.get(), nombre); }

    // Types into a box as a user does; a list that takes no typing gets the item chosen.
    void teclea(const QString& nombre, const QString& texto) const
    {
        QWidget* c = control(nombre);
        if (auto* lista = qobject_cast<QComboBox*>(c); lista && !lista->isEditable()) {
            lista->setCurrentIndex(lista->findText(texto));
            return;
        }
        c->setFocus();
        QTest::keyClicks(c, texto);
    }
};

// A model field as text, the date as dd/mm/yyyy (empty when there is none).
QString campo(const Ficha& f, const QString& nombre)
{
    if (nombre == QLatin1String("texto"))
        return f.texto;
    if (nombre == QLatin1String("nit"))
        return f.nit;
    if (nombre == QLatin1String("monto"))
        return f.monto;
    if (nombre == QLatin1String("fecha"))
        return f.fecha.isValid() ? f.fecha.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    if (nombre == QLatin1String("lista"))
        return f.lista;
    return f.fija;
}

} // namespace

class PruebaTablaCasillas : public QObject {
    Q_OBJECT

    std::optional<VigiaAvisosQt> avisos;  // a warning from Qt fails the test

private slots:
    void initTestCase() { avisos.emplace(); }
    void cleanupTestCase() { avisos.reset(); }
    // Each kind of box: what the user types, what the model gets, what a fresh window shows
    // from that model, and the message the windows show for a value the kind refuses.
    void idaYVuelta_data()
    {
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("en_modelo");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QString>("rechazo");
        const QString no_es_numero = QStringLiteral("Solo se deben ingresar valores númericos");
        const QString no_es_fecha = QStringLiteral("No es una fecha válida, favor verifique");
        QTest::newRow("texto tal cual") << "texto" << " Calle 5 " << " Calle 5 " << " Calle 5 " << "";
        QTest::newRow("nit sin blancos y en mayusculas") << "nit" << " 1234567k " << "1234567K" << "1234567K" << "";
        QTest::newRow("monto: el numero llano") << "monto" << "1234.5" << "1234.5" << "1234.5" << "";
        QTest::newRow("monto con letras") << "monto" << "12abc" << "12abc" << "12abc" << no_es_numero;
        QTest::newRow("monto vacio") << "monto" << "" << "" << "" << "";
        QTest::newRow("fecha completa") << "fecha" << "05032024" << "05/03/2024" << "05/03/2024" << "";
        QTest::newRow("fecha bisiesta") << "fecha" << "29022024" << "29/02/2024" << "29/02/2024" << "";
        QTest::newRow("fecha vacia") << "fecha" << "" << "" << "__/__/____" << "";
        QTest::newRow("fecha a medias") << "fecha" << "0503" << "" << "__/__/____" << no_es_fecha;
        QTest::newRow("fecha imposible") << "fecha" << "31022023" << "" << "__/__/____" << no_es_fecha;
        QTest::newRow("lista tecleada") << "lista" << "Escuintla" << "Escuintla" << "Escuintla" << "";
        QTest::newRow("lista fija elegida") << "fija" << "Marzo" << "Marzo" << "Marzo" << "";
    }
    void idaYVuelta()
    {
        QFETCH(QString, caja);
        QFETCH(QString, tecleado);
        QFETCH(QString, en_modelo);
        QFETCH(QString, mostrado);
        QFETCH(QString, rechazo);
        Ventana origen;
        QVERIFY(muestra_activa(origen.w.get()));
        origen.teclea(caja, tecleado);
        QCOMPARE(origen.tabla->rechazo(origen.control(caja)), rechazo);
        Ficha f;
        origen.tabla->lee(f);
        QCOMPARE(campo(f, caja), en_modelo);

        Ventana destino;
        QVERIFY(muestra_activa(destino.w.get()));
        destino.tabla->muestra(f);
        QCOMPARE(enlace::texto(destino.control(caja)), mostrado);
        Ficha otra;
        destino.tabla->lee(otra);
        QCOMPARE(campo(otra, caja), en_modelo);
    }

    // A box whose text does not change is not written: its change signal (which disables
    // Grabar or recomputes in the declaration windows) fires only for a real change.
    void muestraSoloEscribeLoQueCambia()
    {
        Ventana v;
        Ficha f;
        f.texto = QStringLiteral("uno");
        f.monto = QStringLiteral("10");
        f.lista = QStringLiteral("Guatemala");
        v.tabla->muestra(f);
        QSignalSpy texto(static_cast<QLineEdit*>(v.control(QStringLiteral("texto"))), &QLineEdit::textChanged);
        QSignalSpy monto(static_cast<QLineEdit*>(v.control(QStringLiteral("monto"))), &QLineEdit::textChanged);
        QSignalSpy lista(static_cast<QComboBox*>(v.control(QStringLiteral("lista"))), &QComboBox::editTextChanged);
        v.tabla->muestra(f);
        QCOMPARE(texto.count() + monto.count() + lista.count(), 0);
        f.monto = QStringLiteral("11");
        v.tabla->muestra(f);
        QCOMPARE(monto.count(), 1);
        QCOMPARE(texto.count(), 0);
    }

    // Enter follows the table's links; a box with a hint shows it in the third panel.
    void enterYPistas()
    {
        Ventana v;
        QVERIFY(muestra_activa(v.w.get()));
        QWidget* texto = v.control(QStringLiteral("texto"));
        texto->setFocus();
        QTRY_VERIFY(texto->hasFocus());
        QCOMPARE(v.pistas->panel(2)->text(), QStringLiteral("Ingrese texto..."));
        for (const char* siguiente : {"nit", "monto", "fecha", "lista"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTRY_COMPARE(QApplication::focusWidget(), v.control(QString::fromLatin1(siguiente)));
        }
    }

    // A slip in a table stops as the table is built, in every build, and the message names the
    // window and the row, so the first test that opens the window says what to fix.
    void filaErradaDetieneConSuNombre_data()
    {
        // The row at `fila` is replaced by one naming `caja` (and `siguiente` for Enter), bound
        // to a text field or, with `fecha`, to the date field.
        QTest::addColumn<int>("fila");
        QTest::addColumn<QByteArray>("caja");
        QTest::addColumn<QByteArray>("siguiente");
        QTest::addColumn<bool>("fecha");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("caja mal escrita") << 2 << QByteArray("mnto") << QByteArray("fecha") << false
                                          << R"(window "FrmPrueba"): row "mnto" names no control)";
        QTest::newRow("Enter a una caja mal escrita") << 0 << QByteArray("texto") << QByteArray("nti") << false
                                                      << R"(row "texto" moves Enter to "nti", which names no control)";
        QTest::newRow("fecha en una caja de texto") << 4 << QByteArray("lista") << QByteArray() << true
                                                    << R"(row "lista" binds a date to a box that is no date box)";
    }
    void filaErradaDetieneConSuNombre()
    {
        QFETCH(int, fila);
        QFETCH(QByteArray, caja);
        QFETCH(QByteArray, siguiente);
        QFETCH(bool, fecha);
        QFETCH(QString, mensaje);
        const char* enter = siguiente.isEmpty() ? nullptr : siguiente.constData();
        Casillas casillas = casillas_buenas();
        casillas[fila] = fecha ? TablaCasillas<Ficha>::Casilla(caja.constData(), &Ficha::fecha, nullptr, enter)
                               : TablaCasillas<Ficha>::Casilla(caja.constData(), &Ficha::texto, nullptr, enter);
        const QString falla = falla_logica_de([&] { Ventana v(casillas); });
        QVERIFY2(falla.contains(mensaje), qPrintable(falla));
        QVERIFY(falla_logica_de([] { Ventana v; }).isEmpty());
    }

    // Asking the table about a control it does not bind is a slip of the same kind.
    void rechazoDeUnControlSinFila()
    {
        Ventana v;
        const QString falla = falla_logica_de([&] { v.tabla->rechazo(v.control(QStringLiteral("Grabar"))); });
        QVERIFY2(falla.contains(QStringLiteral(R"(control "Grabar" is not bound by the table)")), qPrintable(falla));
    }

    // A window reaches its boxes by name only through its table: a bound box comes back as the
    // class asked for; a misspelt name, a control the table does not bind (though it is in the
    // window) or the wrong class is a fault that names the box, never a null.
    void casillaPorNombre()
    {
        Ventana v;
        QCOMPARE(v.tabla->casilla<QLineEdit>("monto"), v.control(QStringLiteral("monto")));
        QCOMPARE(v.tabla->casilla(QStringLiteral("fija")), v.control(QStringLiteral("fija")));
        QVERIFY(v.control(QStringLiteral("StatusBar")));
        const std::pair<const char*, bool> fallas[] = {{"mnoto", false}, {"StatusBar", false}, {"lista", true}};
        for (const auto& [nombre, como_caja] : fallas) {
            try {
                if (como_caja)
                    v.tabla->casilla<QLineEdit>(nombre);
                else
                    v.tabla->casilla(nombre);
                QFAIL(nombre);
            } catch (const std::logic_error& e) {
                QVERIFY2(QString::fromUtf8(e.what()).contains(QLatin1String(nombre)), e.what());
            }
        }
    }
};

QTEST_MAIN(PruebaTablaCasillas)
#include "test_tabla_casillas.moc"
