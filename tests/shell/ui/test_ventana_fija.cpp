// A working window on a screen smaller than the window as drawn: it opens inside the free area,
// below the main window's menu bar, its tallest part scrolls and the other parts (buttons,
// status bar) stay in sight; a window that fits is left exactly as drawn; a window the user
// moved stays where it was put.
#include "shell/ui/ControlesVentana.h"
#include "shell/ui/VentanaFija.h"
#include "tests/support/ui/EntornoVentanas.h"
#include "tests/support/ui/VentanaPrueba.h"
#include <QApplication>
#include <QGroupBox>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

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

// The frame of a window at its place, as the program counts it.
QRect marco(const QWidget* ventana) { return {ventana->pos(), ventana->size().grownBy(marco_de(ventana))}; }

// How the main window stands when a working window opens.
enum class Principal {
    Ninguna,     // not built: a window tested alone
    Escondida,   // built, not shown yet
    Maximizada,  // as the program shows it
    Abajo        // shown at its own size, put by the user low on the screen
};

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

    void se_abre_bajo_el_menu_de_la_principal_data()
    {
        QTest::addColumn<int>("principal");
        QTest::addColumn<bool>("bajo_el_menu");
        QTest::newRow("sin principal") << int(Principal::Ninguna) << false;
        QTest::newRow("principal escondida") << int(Principal::Escondida) << false;
        QTest::newRow("principal maximizada") << int(Principal::Maximizada) << true;
        // The room below its menu would be less than half the screen: the window takes it all.
        QTest::newRow("principal abajo") << int(Principal::Abajo) << false;
    }

    // A window drawn taller than the screen, opened while the main window stands as given: a
    // shown main window's menu bar stays uncovered, and the window scrolls within what is left.
    void se_abre_bajo_el_menu_de_la_principal()
    {
        QFETCH(int, principal);
        QFETCH(bool, bajo_el_menu);
        QMenuBar* menu = nullptr;
        std::unique_ptr<QMainWindow> ventana_principal;  // gone with its menus before the cleanup
        if (Principal(principal) != Principal::Ninguna) {
            ventana_principal = std::make_unique<QMainWindow>();
            ventana_principal->setCentralWidget(new QWidget);
            menu = ventana_principal->menuBar();
            menu->addMenu(QStringLiteral("&Archivo"));
            if (Principal(principal) == Principal::Maximizada) {
                ventana_principal->showMaximized();
            } else if (Principal(principal) == Principal::Abajo) {
                ventana_principal->setGeometry(libre().left() + 50, libre().top() + libre().height() * 2 / 3, 400, 150);
                ventana_principal->show();
            }
            if (ventana_principal->isVisible())
                QVERIFY(QTest::qWaitForWindowExposed(ventana_principal.get()));
        }
        VentanaApilada v(QSize(200, libre().height() * 3 / 2));
        prepara_ventana_fija(v.ventana);
        QVERIFY(muestra_activa(v.ventana));
        atiende_eventos();

        QVERIFY(libre().contains(marco(v.ventana)));
        if (bajo_el_menu) {
            const QRect barra(menu->mapToGlobal(QPoint(0, 0)), menu->size());
            QCOMPARE(marco(v.ventana).top(), barra.bottom() + 1);
        } else {
            QCOMPARE(marco(v.ventana).top(), libre().top());
        }
        QVERIFY(v.ventana->findChild<QScrollArea*>(QStringLiteral("PartePorDesplazar")));
        QCOMPARE(parte_a_la_vista(v.grabar).size(), v.grabar->size());
    }

    void se_queda_donde_la_puso_el_usuario_data()
    {
        QTest::addColumn<bool>("en_la_esquina");  // put against the free area's lower right corner, else near its top left
        QTest::newRow("a un lado") << false;
        QTest::newRow("en la esquina") << true;
    }

    // The user moves a window, then its contents grow: it stays where it was put, moved only as
    // far as it must to stay on the screen.
    void se_queda_donde_la_puso_el_usuario()
    {
        QFETCH(bool, en_la_esquina);
        VentanaApilada v(QSize(200, 150));
        prepara_ventana_fija(v.ventana);
        QVERIFY(muestra_activa(v.ventana));
        const int ancho = v.ventana->width();
        const QSize tamano = marco(v.ventana).size();
        const QPoint puesta = en_la_esquina ? libre().bottomRight() + QPoint(1 - tamano.width(), 1 - tamano.height())
                                            : libre().topLeft() + QPoint(10, 20);
        v.ventana->move(puesta);
        QTRY_COMPARE(v.ventana->pos(), puesta);

        v.cajas->setFixedSize(300, 250);
        fija_tamano_ventana(v.ventana);
        atiende_eventos();
        QVERIFY(v.ventana->width() > ancho);
        QVERIFY(libre().contains(marco(v.ventana)));
        if (en_la_esquina)
            QCOMPARE(marco(v.ventana).bottomRight(), libre().bottomRight());
        else
            QCOMPARE(v.ventana->pos(), puesta);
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
