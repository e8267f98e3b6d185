// The mouse wheel over a list or number box of a working window, delivered as the window system
// delivers it. Where the user is not, the wheel neither takes the focus nor changes the value:
// it scrolls the window when the window scrolls, and does nothing otherwise. Inside the control
// it changes the value, and an open list scrolls.
#include "shell/ui/ControlesVentana.h"
#include "shell/ui/VentanaFija.h"
#include "tests/support/ui/EntornoVentanas.h"
#include "tests/support/ui/RuedaDelSistema.h"
#include "tests/support/ui/VentanaPrueba.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

namespace {

enum Control { Lista, ListaEditable, Numero, Fecha };

QWidget* crea_control(Control tipo, QWidget* padre)
{
    if (tipo == Numero) {
        auto* numero = new QSpinBox(padre);
        numero->setRange(0, 10);
        numero->setValue(5);
        return numero;
    }
    if (tipo == Fecha)
        return new QDateEdit(QDate(2010, 6, 15), padre);
    QComboBox* lista = crea_lista(padre, QStringLiteral("Lista"), tipo == ListaEditable);
    for (int i = 1; i <= 40; ++i)
        lista->addItem(QString::number(i));
    lista->setCurrentIndex(1);
    return lista;
}

// What the control shows.
QString valor(const QWidget* control)
{
    if (auto* lista = qobject_cast<const QComboBox*>(control))
        return lista->currentText();
    return static_cast<const QAbstractSpinBox*>(control)->text();
}

// A working window: its frame holds a box with the cursor, the control, a label, and below
// them room of `alto` pixels; a frame taller than the screen scrolls.
struct VentanaConControl {
    VentanaConControl(Control tipo, int alto)
    {
        ventana = new QWidget;
        ventana->setObjectName(QStringLiteral("FrmPrueba"));
        QGroupBox* marco = crea_marco(ventana, QStringLiteral("Marco"), QStringLiteral("Datos"));
        caja = new QLineEdit(marco);
        control = crea_control(tipo, marco);
        rotulo = new QLabel(QStringLiteral("Rótulo"), marco);
        auto* relleno = new QWidget(marco);
        relleno->setFixedSize(200, alto);
        auto* columna = new QVBoxLayout(marco);
        for (QWidget* w : {static_cast<QWidget*>(caja), control, static_cast<QWidget*>(rotulo), relleno})
            columna->addWidget(w);
        apila(ventana, {marco});
        prepara_ventana_fija(ventana);
    }
    ~VentanaConControl() { delete ventana; }
    // The window's scrolled part; null when the window fits.
    QScrollArea* parte() const { return ventana->findChild<QScrollArea*>(QStringLiteral("PartePorDesplazar")); }
    int desplazado() const { return parte() ? parte()->verticalScrollBar()->value() : 0; }

    QWidget* ventana;
    QLineEdit* caja;
    QWidget* control;
    QLabel* rotulo;
};

int alto_libre() { return QGuiApplication::primaryScreen()->availableGeometry().height(); }

// The wheel reached the control (or the box inside it), as the window system hands it over.
bool llega_a(const QWidget* receptor, const QWidget* control)
{
    return receptor && (receptor == control || control->isAncestorOf(receptor));
}

} // namespace

class PruebaRuedaConFoco : public QObject {
    Q_OBJECT
    std::unique_ptr<EntornoVentanas> entorno;

private slots:
    void init() { entorno = std::make_unique<EntornoVentanas>(); }
    void cleanup() { entorno.reset(); }

    void sin_el_cursor_no_cambia_data();
    void sin_el_cursor_no_cambia();
    void con_el_cursor_cambia_data() { sin_el_cursor_no_cambia_data(); }
    void con_el_cursor_cambia();
    void la_lista_abierta_se_recorre();
};

void PruebaRuedaConFoco::sin_el_cursor_no_cambia_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("desplaza");
    const std::pair<const char*, Control> controles[] = {
        {"lista", Lista}, {"lista editable", ListaEditable}, {"numero", Numero}, {"fecha", Fecha}};
    for (const auto& [nombre, tipo] : controles) {
        QTest::addRow("%s, ventana que cabe", nombre) << int(tipo) << false;
        QTest::addRow("%s, ventana que se desplaza", nombre) << int(tipo) << true;
    }
}

// The cursor in a box of the window, the wheel over the control: up (at the top, nothing to
// scroll), then down. The control keeps its value and never takes the focus; a window that
// scrolls moves down just as it does with the wheel over any other point of it.
void PruebaRuedaConFoco::sin_el_cursor_no_cambia()
{
    QFETCH(int, tipo);
    QFETCH(bool, desplaza);
    VentanaConControl v(Control(tipo), desplaza ? 2 * alto_libre() : 20);
    QVERIFY(muestra_activa(v.ventana));
    QCOMPARE(bool(v.parte()), desplaza);
    da_foco(v.caja);
    const QString antes = valor(v.control);
    for (int muescas : {1, -1}) {
        QVERIFY(llega_a(gira_rueda_sobre(v.control, muescas), v.control));
        QCOMPARE(valor(v.control), antes);
        QVERIFY(v.caja->hasFocus());
    }
    if (!desplaza)
        return;
    const int bajo_el_control = v.desplazado();
    QVERIFY(bajo_el_control > 0);
    v.parte()->verticalScrollBar()->setValue(0);
    gira_rueda_sobre(v.rotulo, -1);
    QCOMPARE(bajo_el_control, v.desplazado());
}

// The control with the cursor changes with the wheel, keeps the focus, and the window stays put.
void PruebaRuedaConFoco::con_el_cursor_cambia()
{
    QFETCH(int, tipo);
    QFETCH(bool, desplaza);
    VentanaConControl v(Control(tipo), desplaza ? 2 * alto_libre() : 20);
    QVERIFY(muestra_activa(v.ventana));
    da_foco(v.control);
    const QString antes = valor(v.control);
    QVERIFY(llega_a(gira_rueda_sobre(v.control, -1), v.control));
    QVERIFY2(valor(v.control) != antes, qPrintable(antes));
    QVERIFY(v.control->hasFocus());
    QCOMPARE(v.desplazado(), 0);
}

// A list opened with the cursor elsewhere: the wheel over its items scrolls them, and the list
// keeps its value until an item is chosen.
void PruebaRuedaConFoco::la_lista_abierta_se_recorre()
{
    VentanaConControl v(Lista, 2 * alto_libre());
    QVERIFY(muestra_activa(v.ventana));
    da_foco(v.caja);
    auto* lista = static_cast<QComboBox*>(v.control);
    lista->showPopup();
    QAbstractItemView* elementos = lista->view();
    QTRY_VERIFY(elementos->isVisible());
    const int arriba = elementos->verticalScrollBar()->value();
    gira_rueda_sobre(elementos->viewport(), -1);
    QVERIFY(elementos->verticalScrollBar()->value() > arriba);
    QCOMPARE(lista->currentText(), QStringLiteral("2"));
    QCOMPARE(v.desplazado(), 0);
    lista->hidePopup();
    atiende_eventos();
}

QTEST_MAIN(PruebaRuedaConFoco)
#include "test_rueda_con_foco.moc"
