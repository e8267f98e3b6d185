// Every window the menu opens, on the most common laptop screen: 1366 x 768 less a desktop panel,
// a free area of 1366 x 728. A window opens inside it below the main window's menu bar, which
// stays in reach, title bar and buttons in sight; the boxes of a window drawn taller scroll; a
// print preview fits the same room; F1 in any of them opens the help in the same room, beside
// the window it explains, which it never moves, every topic's name whole in its list.
#include "app/MDICorvalin.h"
#include "exchange/ui/VeErrores.h"
#include "platform/TrabajoReporte.h"
#include "platform/ui/DocumentosQt.h"
#include "platform/ui/LugarVentana.h"
#include "platform/ui/ReportesQt.h"
#include "tests/app/AyudaDePrueba.h"
#include "tests/app/VentanasDelMenu.h"
#include "tests/support/ui/EntornoPrincipal.h"
#include "tests/support/ui/RuedaDelSistema.h"
#include "tests/support/ui/VentanaPrueba.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QtTest>

namespace {

const QRect kLibre(0, 0, 1366, 728);
const QString kAgente = QStringLiteral("124");
// A long name, as agents have: the windows that show it must still fit.
const QString kNombreLargo = QStringLiteral("Distribuidora Quetzal, Sociedad Anónima de Capital Variable");

enum Periodo { Anual, Mensual };

void elige_periodo(EntornoPrincipal& e, Periodo periodo)
{
    e.agrega_agente(kAgente, kNombreLargo);
    if (periodo == Anual)
        e.periodo_anual(2010, kAgente);
    else
        e.periodo_mensual(2010, 3, kAgente);
}

QString texto(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The first button in sight of the user that is not whole in the window or on the screen,
// described; the empty text when there is none.
QString boton_fuera_de_vista(const QWidget* ventana)
{
    for (const QPushButton* b : ventana->findChildren<QPushButton*>()) {
        if (!b->isVisibleTo(ventana))
            continue;
        const QRect vista = parte_a_la_vista(b);
        const QRect en_pantalla(b->mapToGlobal(QPoint(0, 0)), b->size());
        if (vista.size() != b->size() || !kLibre.contains(en_pantalla))
            return QStringLiteral("%1: %2 a la vista de %3, en la pantalla %4")
                .arg(b->objectName(), texto(vista), texto(b->rect()), texto(en_pantalla));
    }
    return {};
}

// The main window's menu bar, where it is on the screen.
QRect barra_de_menu(MDICorvalin& principal)
{
    const QWidget* barra = principal.menuBar();
    return {barra->mapToGlobal(QPoint(0, 0)), barra->size()};
}

// The frame of a shown window: the window manager's once it tells one, else the one the program
// assumes.
QRect marco_supuesto(const QWidget* ventana) { return ventana->geometry().marginsAdded(marco_de(ventana)); }

// Where the window manager puts a shown window's frame: at the window's position, as large as the
// frame the manager told or, while it has told none, as the one the program assumes.
QRect marco_puesto(const QWidget* ventana) { return {ventana->pos(), ventana->size().grownBy(marco_de(ventana))}; }

// The first topic of the help's list whose name does not show whole in its row (cut at the
// list's edge, or wrapped onto more lines than the row shows), described; the empty text when
// every name shows whole.
QString tema_cortado(const QListWidget* indice)
{
    const int margen = indice->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, indice) + 1;
    const QRect vista = indice->viewport()->rect();
    for (int i = 0; i < indice->count(); ++i) {
        const QListWidgetItem* tema = indice->item(i);
        // The row as far as the list shows it.
        QRect fila = indice->visualItemRect(tema);
        fila.setLeft(std::max(fila.left(), vista.left()));
        fila.setRight(std::min(fila.right(), vista.right()));
        const int ancho = fila.width() - 2 * margen;
        const QRect escrito = indice->fontMetrics().boundingRect(QRect(0, 0, ancho, 1000000), Qt::TextWordWrap, tema->text());
        if (escrito.width() > ancho || escrito.height() > fila.height())
            return QStringLiteral("%1: %2 en la fila %3").arg(tema->text(), texto(escrito), texto(fila));
    }
    return {};
}

// The items of the menu that open something, by name.
QStringList items(const QMenu* menu)
{
    QStringList r;
    for (const QAction* a : menu->actions()) {
        if (a->menu())
            r += items(a->menu());
        else if (!a->isSeparator())
            r << a->objectName();
    }
    return r;
}

// What is wrong with where the help's viewer lies beside the window `explicada` explains, described;
// the empty text when nothing is. It lies whole inside the free area, below the main window's
// menu (`menu`), at least as wide as its narrowest; beside the window without covering it where a
// side has that room, else on the wider side, covering no more of the window than that side lacks.
QString ayuda_mal_puesta(const QWidget* visor, const QRect& explicada, const QRect& menu)
{
    const QRect ayuda = marco_puesto(visor);
    const int minimo = 440 + marco_de(visor).left() + marco_de(visor).right();
    const int lado_mayor = qMax(explicada.left() - kLibre.left(), kLibre.right() - explicada.right());
    if (!kLibre.contains(ayuda))
        return QStringLiteral("la ayuda %1 sale de la pantalla").arg(texto(ayuda));
    if (ayuda.intersects(menu))
        return QStringLiteral("la ayuda %1 tapa el menú %2").arg(texto(ayuda), texto(menu));
    if (ayuda.width() < minimo)
        return QStringLiteral("la ayuda %1 es más angosta que %2").arg(texto(ayuda)).arg(minimo);
    if ((ayuda & explicada).width() > qMax(0, minimo - lado_mayor))
        return QStringLiteral("la ayuda %1 tapa de más la ventana %2").arg(texto(ayuda), texto(explicada));
    return {};
}

} // namespace

class PruebaVentanasEnPantalla : public QObject {
    Q_OBJECT
public:
    // CORVALIN_MARCO_TARDIO: as under a window manager that tells a window's frame only after
    // the window has shown (the offscreen platform then tells none at all).
    static void initMain()
    {
        if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
            qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsSet("CORVALIN_MARCO_TARDIO")
                                           ? "offscreen:configfile=" CORVALIN_PANTALLA_PORTATIL_MARCO_TARDIO
                                           : "offscreen:configfile=" CORVALIN_PANTALLA_PORTATIL);
    }

private slots:
    void initTestCase();
    void la_lista_tiene_cada_ventana_del_menu();
    void cada_ventana_cabe_con_sus_botones_a_la_vista_data();
    void cada_ventana_cabe_con_sus_botones_a_la_vista();
    void el_campo_con_el_foco_queda_a_la_vista_data();
    void el_campo_con_el_foco_queda_a_la_vista();
    void la_rueda_sobre_una_lista_desplaza_la_ventana();
    void la_vista_previa_cabe_bajo_el_menu();
    void los_errores_de_carga_se_leen_enteros();
    void la_ayuda_cabe_junto_a_cada_ventana_data();
    void la_ayuda_cabe_junto_a_cada_ventana();
    void la_ayuda_no_mueve_la_ventana_que_explica_data();
    void la_ayuda_no_mueve_la_ventana_que_explica();
};

void PruebaVentanasEnPantalla::initTestCase()
{
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), kLibre);
}

void PruebaVentanasEnPantalla::la_lista_tiene_cada_ventana_del_menu()
{
    EntornoPrincipal e;
    MDICorvalin& v = e.construye();
    QStringList esperados{QStringLiteral("ayudaenlinea"), QStringLiteral("acercade")};  // the manual, the about box
    for (const VentanaDelMenu& ventana : kVentanas)
        esperados << QString::fromLatin1(ventana.item);
    QStringList todos;
    for (const QAction* menu : v.menuBar()->actions())
        todos += items(menu->menu());
    std::sort(esperados.begin(), esperados.end());
    std::sort(todos.begin(), todos.end());
    QCOMPARE(todos, esperados);
}

void PruebaVentanasEnPantalla::cada_ventana_cabe_con_sus_botones_a_la_vista_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<int>("periodo");
    for (const VentanaDelMenu& v : kVentanas) {
        QTest::addRow("%s anual", v.ventana) << v.item << v.ventana << int(Anual);
        QTest::addRow("%s mensual", v.ventana) << v.item << v.ventana << int(Mensual);
    }
    QTest::newRow("About") << "acercade" << "About" << int(Anual);
}

void PruebaVentanasEnPantalla::cada_ventana_cabe_con_sus_botones_a_la_vista()
{
    QFETCH(QString, item);
    QFETCH(QString, ventana);
    QFETCH(int, periodo);
    EntornoPrincipal e;
    e.arranca();
    elige_periodo(e, Periodo(periodo));
    QWidget* w = e.abre(item, ventana);
    QVERIFY(w);
    const QRect marco = w->frameGeometry();
    QVERIFY2(kLibre.contains(marco), qPrintable(QStringLiteral("el marco %1 sale de la pantalla").arg(texto(marco))));
    // The frame is the window manager's, the title bar above the window's own top.
    QVERIFY(marco.top() < w->geometry().top());
    // The window, kept above the main window, covers none of its menu: the whole menu is in reach.
    const QRect menu = barra_de_menu(e.principal());
    QVERIFY2(kLibre.contains(menu), qPrintable(texto(menu)));
    QVERIFY2(!marco_supuesto(w).intersects(menu),
             qPrintable(QStringLiteral("el marco %1 tapa el menú %2").arg(texto(marco_supuesto(w)), texto(menu))));
    QCOMPARE(boton_fuera_de_vista(w), QString());
    // A tab strip's pages, each with its own buttons, one after the other.
    for (QTabWidget* t : w->findChildren<QTabWidget*>()) {
        for (int i = 0; i < t->count(); ++i) {
            t->setCurrentIndex(i);
            atiende_eventos();
            QCOMPARE(boton_fuera_de_vista(w), QString());
        }
    }
}

void PruebaVentanasEnPantalla::el_campo_con_el_foco_queda_a_la_vista_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("ventana");
    QTest::newRow("Definitiva") << "Definitiva" << "FrmDefinitiva";
    QTest::newRow("Actualizada") << "Actualizaciones" << "FrmActualizada";
    QTest::newRow("Proyectada") << "Proyectada" << "FrmProyectada";
}

// A window taller than the free area scrolls its boxes; wherever the focus goes (Tab, Enter and
// the checks on leaving move it), the box with it is in sight.
void PruebaVentanasEnPantalla::el_campo_con_el_foco_queda_a_la_vista()
{
    QFETCH(QString, item);
    QFETCH(QString, ventana);
    EntornoPrincipal e;
    e.arranca();
    elige_periodo(e, Anual);
    QWidget* w = e.abre(item, ventana);
    QVERIFY(w);
    auto* parte = w->findChild<QScrollArea*>(QStringLiteral("PartePorDesplazar"));
    QVERIFY2(parte, "la ventana no cabe y nada se desplaza");
    QVERIFY(parte->verticalScrollBar()->maximum() > 0);
    QList<QLineEdit*> cajas;
    for (QLineEdit* c : parte->widget()->findChildren<QLineEdit*>())
        if (!c->objectName().isEmpty() && c->isEnabled() && c->isVisibleTo(w) && !c->isReadOnly() &&
            c->focusPolicy() != Qt::NoFocus)
            cajas << c;
    QVERIFY(cajas.size() > 1);
    std::sort(cajas.begin(), cajas.end(), [w](const QWidget* a, const QWidget* b) {
        return a->mapTo(w, QPoint(0, 0)).y() < b->mapTo(w, QPoint(0, 0)).y();
    });
    // The last box, then the first: leaving the last, its check may send the focus elsewhere
    // (to the employee's list at the top); wherever it lands is in sight.
    for (QLineEdit* c : {cajas.last(), cajas.first()}) {
        c->setFocus(Qt::OtherFocusReason);
        atiende_eventos();
        const QWidget* foco = QApplication::focusWidget();
        QVERIFY(foco);
        QVERIFY(parte->widget()->isAncestorOf(foco));
        QVERIFY2(parte_a_la_vista(foco).size() == foco->size(), qPrintable(foco->objectName()));
    }
}

// A turn of the wheel over a list the user is not using, as the window system delivers it,
// scrolls the window; the list keeps what it shows and the cursor stays where it was.
void PruebaVentanasEnPantalla::la_rueda_sobre_una_lista_desplaza_la_ventana()
{
    EntornoPrincipal e;
    e.arranca();
    elige_periodo(e, Anual);
    e.agrega_sujeto(QStringLiteral("987654"), kAgente, QStringLiteral("Luis Gómez"), QStringLiteral("2010-03-16"));
    e.agrega_sujeto(QStringLiteral("123456"), kAgente, QStringLiteral("Ana Pérez"), QStringLiteral("2010-01-01"));
    QWidget* w = e.abre(QStringLiteral("Definitiva"), QStringLiteral("FrmDefinitiva"));
    QVERIFY(w);
    auto* parte = w->findChild<QScrollArea*>(QStringLiteral("PartePorDesplazar"));
    QVERIFY(parte);
    auto* lista = parte->widget()->findChild<QComboBox*>(QStringLiteral("Casilla3"));
    QVERIFY(lista);
    QVERIFY(lista->count() > 1);
    const int elegido = lista->currentIndex();
    QPushButton* limpiar = control_de<QPushButton>(w, "Limpiar");
    da_foco(limpiar);
    QWidget* receptor = gira_rueda_sobre(lista, -1);
    QVERIFY2(receptor && (receptor == lista || lista->isAncestorOf(receptor)), "la rueda no llegó a la lista");
    QVERIFY(parte->verticalScrollBar()->value() > 0);
    QCOMPARE(lista->currentIndex(), elegido);
    QVERIFY(limpiar->hasFocus());
}

// A print preview, drawn 900 x 1000, opens in the room below the main window's menu: its title
// bar and every command in sight, the menu in reach.
void PruebaVentanasEnPantalla::la_vista_previa_cabe_bajo_el_menu()
{
    EntornoPrincipal e;
    MDICorvalin& principal = e.arranca();
    ReportesQt reportes;
    TrabajoReporte trabajo;
    trabajo.titulo(QStringLiteral("Constancia de Retención de ISR e IPF"));
    reportes.muestra(trabajo, QStringLiteral("<html><body><h2>Constancia No. 4711</h2></body></html>"));
    QWidget* visor = nullptr;
    QTRY_VERIFY((visor = EntornoPrincipal::ventana(QStringLiteral("VisorReporte"))));
    QVERIFY(QTest::qWaitForWindowExposed(visor));
    const QRect marco = marco_supuesto(visor);
    QVERIFY2(kLibre.contains(marco), qPrintable(QStringLiteral("el marco %1 sale de la pantalla").arg(texto(marco))));
    const QRect menu = barra_de_menu(principal);
    QVERIFY2(!marco.intersects(menu), qPrintable(QStringLiteral("el marco %1 tapa el menú %2").arg(texto(marco), texto(menu))));
    const auto* comandos = visor->findChild<QToolBar*>();
    QVERIFY(comandos);
    QCOMPARE(parte_a_la_vista(comandos).size(), comandos->size());
    for (QAction* a : comandos->actions()) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        const QWidget* boton = comandos->widgetForAction(a);
        QVERIFY2(boton && boton->isVisible() && parte_a_la_vista(boton).size() == boton->size(), qPrintable(a->text()));
    }
    cierra_ventana(QStringLiteral("VisorReporte"));
}

// The load's errors window: each description reads whole in its row, with no scrolling sideways,
// the window inside the room; a description longer than the screen is wide goes on over more lines.
void PruebaVentanasEnPantalla::los_errores_de_carga_se_leen_enteros()
{
    EntornoPrincipal e;
    MDICorvalin& principal = e.arranca();
    const QStringList descripciones{
        QStringLiteral(" El campo 2 (Nombre Retenido) no es válido, contiene caracteres de control (invisibles)"),
        QStringLiteral(" El NIT del patrono 3 es inválido, contiene caracteres de control (invisibles)"),
        QStringLiteral(" El campo 2 (Nombre Retenido) no es válido, tiene 81 caracteres y admite 80 como máximo").repeated(4)};
    const QString log = e.carpeta() + QStringLiteral("/carga.log");
    {
        QFile f(log);
        QVERIFY(f.open(QIODevice::WriteOnly));
        for (int i = 0; i < descripciones.size(); ++i)
            f.write(QStringLiteral("Línea #%1:%2\r\n").arg(i + 1).arg(descripciones[i]).toUtf8());
    }
    QPointer<QWidget> v = new VeErrores(log, &principal);
    v->show();
    QVERIFY(QTest::qWaitForWindowExposed(v));
    guarda_captura(v, QStringLiteral("VeErrores_portatil"));
    const QRect marco = marco_supuesto(v);
    QVERIFY2(kLibre.contains(marco), qPrintable(QStringLiteral("el marco %1 sale de la pantalla").arg(texto(marco))));
    auto* grid = control_de<QTableWidget>(v, "grid");
    QCOMPARE(grid->rowCount(), descripciones.size());
    const int derecha = grid->columnViewportPosition(1) + grid->columnWidth(1);
    QVERIFY2(grid->columnViewportPosition(0) == 0 && derecha <= grid->viewport()->width(),
             qPrintable(QStringLiteral("la descripción llega a %1 de %2").arg(derecha).arg(grid->viewport()->width())));
    const int margen = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    const int ancho = grid->columnWidth(1) - 2 * margen;
    for (int f = 0; f < grid->rowCount(); ++f) {
        QCOMPARE(grid->item(f, 1)->text(), descripciones[f]);
        const QRect escrito = grid->fontMetrics().boundingRect(QRect(0, 0, ancho, 1000000), Qt::TextWordWrap, descripciones[f]);
        QVERIFY2(escrito.width() <= ancho && escrito.height() <= grid->rowHeight(f),
                 qPrintable(QStringLiteral("fila %1: %2 en %3x%4").arg(f).arg(texto(escrito)).arg(ancho).arg(grid->rowHeight(f))));
    }
    // The last is wider than the room: the check above found it whole over more lines.
    QVERIFY(grid->fontMetrics().horizontalAdvance(descripciones[2]) > ancho);
    v->close();
    QTRY_VERIFY(!v);
}

void PruebaVentanasEnPantalla::la_ayuda_cabe_junto_a_cada_ventana_data()
{
    QTest::addColumn<QString>("item");  // "" the main window
    QTest::addColumn<QString>("ventana");
    QTest::newRow("MDICorvalin") << "" << "MDICorvalin";
    for (const VentanaDelMenu& v : kVentanas)
        QTest::newRow(v.ventana) << v.item << v.ventana;
    QTest::newRow("About") << "acercade" << "About";
}

// F1 in every window, as the window system delivers the key: the help and the window it explains
// both whole inside the free area, below the main window's menu, which stays in reach. Where a
// side of the window has room for the help, the help covers none of it; else it covers only what
// the wider side lacks. The help's list of topics shows each name whole however narrow it is.
void PruebaVentanasEnPantalla::la_ayuda_cabe_junto_a_cada_ventana()
{
    QFETCH(QString, item);
    QFETCH(QString, ventana);
    EntornoPrincipal e;
    DocumentosQt documentos;
    MDICorvalin* principal = arranca_con_ayuda(e, documentos, kAgente, kNombreLargo);
    QVERIFY(principal);
    QWidget* w = item.isEmpty() ? principal : e.abre(item, ventana);
    QVERIFY(w);

    QTest::keyClick(w->windowHandle(), Qt::Key_F1);
    QWidget* visor = ayuda_abierta();
    QVERIFY(visor);
    const QRect explicada = marco_puesto(w);
    QCOMPARE(ayuda_mal_puesta(visor, explicada, barra_de_menu(*principal)), QString());
    if (!w->isMaximized())  // the window manager fits a maximised window's frame to the screen
        QVERIFY2(kLibre.contains(explicada), qPrintable(texto(explicada)));
    // Narrow as it is beside the window, the help lists every topic by its whole name.
    QCOMPARE(tema_cortado(control_de<QListWidget>(visor, "Indice")), QString());
    cierra_ventana(QStringLiteral("VisorAyuda"));
}

void PruebaVentanasEnPantalla::la_ayuda_no_mueve_la_ventana_que_explica_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<QString>("boton");   // where the user's pointer waits while reading the help
    QTest::addColumn<int>("lado");        // where the window is put: -1 the screen's left edge, 1 its right edge, 0 as it opens
    QTest::addColumn<bool>("con_escape"); // the help closed with Escape, else with its close box
    // As wide as it opens: too little room on either side for the help, room for both on the screen.
    QTest::newRow("Proyectada, Escape") << "Proyectada" << "FrmProyectada" << "Eliminar" << 0 << true;
    QTest::newRow("Proyectada, cierre") << "Proyectada" << "FrmProyectada" << "Eliminar" << 0 << false;
    QTest::newRow("angosta, lugar a la derecha") << "RegimenAsa" << "FrmAnual" << "Grabar" << -1 << true;
    QTest::newRow("angosta, lugar a la izquierda") << "RegimenAsa" << "FrmAnual" << "Grabar" << 1 << false;
}

// F1, and closing the help, leave the window it explains where it was, so that the pointer the
// user put on one of its buttons while reading is still on that button; the help lies in the free area
// below the main window's menu, beside the window where a side has room for it, else on the
// wider side, covering only what that side lacks.
void PruebaVentanasEnPantalla::la_ayuda_no_mueve_la_ventana_que_explica()
{
    QFETCH(QString, item);
    QFETCH(QString, ventana);
    QFETCH(QString, boton);
    QFETCH(int, lado);
    QFETCH(bool, con_escape);
    EntornoPrincipal e;
    DocumentosQt documentos;
    MDICorvalin* principal = arranca_con_ayuda(e, documentos, kAgente, kNombreLargo);
    QVERIFY(principal);
    QWidget* w = e.abre(item, ventana);
    QVERIFY(w);
    const QRect menu = barra_de_menu(*principal);
    if (lado != 0) {
        const int x = lado < 0 ? kLibre.left() : kLibre.right() + 1 - marco_puesto(w).width();
        w->move(x, menu.bottom() + 1);
        QTRY_COMPARE(w->pos(), QPoint(x, menu.bottom() + 1));
    }
    QVERIFY(QTest::qWaitForWindowActive(w));
    const QRect antes = marco_puesto(w);

    QTest::keyClick(w->windowHandle(), Qt::Key_F1);
    QWidget* visor = ayuda_abierta();
    QVERIFY(visor);
    QCOMPARE(texto(marco_puesto(w)), texto(antes));
    // The user aims at the button while the help is open, and clicks once it has closed.
    auto* b = control_de<QPushButton>(w, boton);
    const QPoint puntero = b->mapToGlobal(b->rect().center());
    QCOMPARE(ayuda_mal_puesta(visor, antes, menu), QString());
    if (lado != 0)  // a side with room: the help covers none of the window
        QVERIFY(!marco_puesto(visor).intersects(antes));

    if (con_escape)
        QTest::keyClick(visor->focusWidget() ? visor->focusWidget() : visor, Qt::Key_Escape);
    else
        pulsa_cierre(visor);
    QTRY_VERIFY(!visor->isVisible());
    atiende_eventos();
    QCOMPARE(texto(marco_puesto(w)), texto(antes));
    QCOMPARE(QApplication::widgetAt(puntero), b);
}

QTEST_MAIN(PruebaVentanasEnPantalla)
#include "test_ventanas_en_pantalla.moc"
