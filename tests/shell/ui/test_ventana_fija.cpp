// A working window on a screen smaller than the window as drawn: it opens inside the free area,
// its tallest part scrolls and the other parts (buttons, status bar) stay in sight; a window
// that fits is left exactly as drawn.
#include "shell/ui/ControlesVentana.h"
#include "shell/ui/VentanaFija.h"
#include "tests/support/ui/EntornoVentanas.h"
#include "tests/support/ui/VentanaPrueba.h"
#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A window stacked as the working windows are: a frame of boxes drawn at `contenido`, a frame
// of buttons, a status bar.
struct VentanaApilada {
    explicit VentanaApilada(const QSize& contenido)
    {
        ventana = new QWidget;
        ventana->setObjectName(QStringLiteral("FrmPrueba"));
        marco = crea_marco(ventana, QStringLiteral("Marco"), QStringLiteral("Datos"));
        cajas = new QWidget(marco);
        cajas->setFixedSize(contenido);
        (new QVBoxLayout(marco))->addWidget(cajas);
        auto* botones = crea_marco(ventana, QStringLiteral("Botones"), QString());
        grabar = new QPushButton(QStringLiteral("&Grabar"), botones);
        grabar->setObjectName(QStringLiteral("Grabar"));
        alinea_botones(botones, {grabar});
        barra = new QStatusBar(ventana);
        barra->showMessage(QStringLiteral("Pista"));
        apila(ventana, {marco, botones, barra});
    }

    QWidget* ventana;
    QGroupBox* marco;
    QWidget* cajas;
    QPushButton* grabar;
    QStatusBar* barra;
};

QRect libre() { return QGuiApplication::primaryScreen()->availableGeometry(); }

} // namespace

class PruebaVentanaFija : public QObject {
    Q_OBJECT
    std::unique_ptr<EntornoVentanas> entorno;

private slots:
    void init() { entorno = std::make_unique<EntornoVentanas>(); }
    void cleanup()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            delete w;
        entorno.reset();
    }

    void cabe_en_el_area_libre_data()
    {
        // The frame of boxes as a share of the free area: its width, its height.
        QTest::addColumn<double>("ancho");
        QTest::addColumn<double>("alto");
        QTest::addColumn<bool>("desplaza_vertical");
        QTest::addColumn<bool>("desplaza_horizontal");
        QTest::newRow("cabe") << 0.4 << 0.4 << false << false;
        QTest::newRow("mas alta") << 0.4 << 1.5 << true << false;
        QTest::newRow("justo la altura libre") << 0.4 << 1.0 << true << false;
        QTest::newRow("mas ancha") << 1.5 << 0.4 << false << true;
        QTest::newRow("mas alta y mas ancha") << 1.5 << 1.5 << true << true;
    }

    void cabe_en_el_area_libre()
    {
        QFETCH(double, ancho);
        QFETCH(double, alto);
        QFETCH(bool, desplaza_vertical);
        QFETCH(bool, desplaza_horizontal);
        VentanaApilada v(QSize(int(libre().width() * ancho), int(libre().height() * alto)));
        prepara_ventana_fija(v.ventana);
        QVERIFY(muestra_activa(v.ventana));
        atiende_eventos();

        const QRect marco(v.ventana->pos(), v.ventana->size().grownBy(marco_de(v.ventana)));
        QVERIFY(libre().contains(marco));
        auto* parte = v.ventana->findChild<QScrollArea*>(QStringLiteral("PartePorDesplazar"));
        QCOMPARE(bool(parte), desplaza_vertical || desplaza_horizontal);
        if (parte) {
            QCOMPARE(parte->widget(), v.marco);  // the tallest part, the others stay outside
            QCOMPARE(parte->verticalScrollBar()->maximum() > 0, desplaza_vertical);
            QCOMPARE(parte->horizontalScrollBar()->maximum() > 0, desplaza_horizontal);
            QCOMPARE(v.marco->size().expandedTo(v.marco->sizeHint()), v.marco->size());  // scrolled, not squeezed
        } else {
            QCOMPARE(v.ventana->size(), v.ventana->sizeHint());
        }
        QCOMPARE(parte_a_la_vista(v.grabar).size(), v.grabar->size());
        QCOMPARE(parte_a_la_vista(v.barra).size(), v.barra->size());
        QCOMPARE(v.barra->height(), v.barra->sizeHint().height());
    }

    // A window that fits is drawn to the pixel as it was designed: the same size and picture
    // as the same window given its size by hand.
    void la_que_cabe_queda_como_se_dibujo()
    {
        const QSize contenido(int(libre().width() * 0.4), int(libre().height() * 0.4));
        VentanaApilada preparada(contenido);
        prepara_ventana_fija(preparada.ventana);
        VentanaApilada a_mano(contenido);
        a_mano.ventana->setFixedSize(a_mano.ventana->sizeHint());
        QCOMPARE(preparada.ventana->size(), a_mano.ventana->size());
        QCOMPARE(preparada.ventana->grab().toImage(), a_mano.ventana->grab().toImage());
    }

    // Contents that grow after the window was prepared: the window is fixed again, with one
    // scrolled part, still inside the free area.
    void crece_despues_y_sigue_dentro()
    {
        VentanaApilada v(QSize(200, int(libre().height() * 1.2)));
        prepara_ventana_fija(v.ventana);
        const int antes = v.ventana->height();
        v.cajas->setFixedSize(300, int(libre().height() * 1.6));
        fija_tamano_ventana(v.ventana);
        QVERIFY(muestra_activa(v.ventana));
        atiende_eventos();
        QCOMPARE(v.ventana->findChildren<QScrollArea*>(QStringLiteral("PartePorDesplazar")).size(), 1);
        QCOMPARE(v.ventana->height(), antes);
        QVERIFY(v.marco->width() >= 300);
        QVERIFY(libre().contains(QRect(v.ventana->pos(), v.ventana->size().grownBy(marco_de(v.ventana)))));
        QCOMPARE(parte_a_la_vista(v.grabar).size(), v.grabar->size());
    }
};

QTEST_MAIN(PruebaVentanaFija)
#include "test_ventana_fija.moc"
