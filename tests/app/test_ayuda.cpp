// The help the build ships, seen through the program: every window the menu opens has its page,
// and F1 opens the help's viewer at the page of the window it was pressed in.
#include "app/MDICorvalin.h"
#include "tests/app/AyudaDePrueba.h"
#include "exchange/plantillas/FormatosCarga.h"
#include "platform/ui/DocumentosQt.h"
#include "platform/ui/VisorAyuda.h"
#include "shell/ui/EntradaEnPantalla.h"
#include "tests/support/ui/EntornoPrincipal.h"
#include "tests/support/ui/VentanaPrueba.h"
#include "tests/support/ui/VigiaAvisosQt.h"
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QtTest>
#include <optional>

namespace {

const QString kAyuda = QStringLiteral(CORVALIN_AYUDA);
const QString kAgente = QStringLiteral("76543218");

// The items of the menu that open something, in menu order.
QList<QAction*> items(QMenu* menu)
{
    QList<QAction*> r;
    for (QAction* a : menu->actions()) {
        if (a->menu())
            r += items(a->menu());
        else if (!a->isSeparator())
            r << a;
    }
    return r;
}

QSet<QWidget*> mostradas()
{
    QSet<QWidget*> r;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            r.insert(w);
    return r;
}

// A window the menu opens, and whether it asks before what the user typed there is lost.
struct AbiertaDelMenu {
    QString nombre;
    bool pregunta_al_salir;
};

// Opens every window of the menu in turn, the manual aside (the desktop's viewer shows it), and
// closes it again; a failure is the running test's.
void abre_cada_ventana_del_menu(QList<AbiertaDelMenu>& abiertas)
{
    EntornoPrincipal e;
    MDICorvalin& v = e.arranca();
    for (QAction* menu : v.menuBar()->actions())
        for (QAction* a : items(menu->menu())) {
            if (a->objectName() == QLatin1String("ayudaenlinea"))
                continue;
            const QSet<QWidget*> antes = mostradas();
            a->trigger();
            atiende_eventos();
            const QSet<QWidget*> nuevas = mostradas() - antes;
            QVERIFY2(nuevas.size() == 1, qPrintable(a->objectName()));
            QWidget* ventana = *nuevas.begin();
            // The leaving piece sits on the window itself, where the end of the program finds it.
            abiertas << AbiertaDelMenu{ventana->objectName(),
                                       !ventana->findChildren<EntradaEnPantalla*>(QString(), Qt::FindDirectChildrenOnly).isEmpty()};
            cierra_ventana(ventana->objectName());
        }
}

// The text of the help's page `pagina` (its heading to the next one), as a reader sees it.
QString texto_de_pagina(const QString& pagina)
{
    QFile archivo(kAyuda);
    if (!archivo.open(QIODevice::ReadOnly))
        return {};
    const QString html = QString::fromUtf8(archivo.readAll());
    const qsizetype ancla = html.indexOf(QStringLiteral("<a name=\"%1\">").arg(pagina));
    if (ancla < 0)
        return {};
    const qsizetype inicio = html.lastIndexOf(QStringLiteral("<h2"), ancla);
    const qsizetype fin = html.indexOf(QStringLiteral("<h2"), ancla);
    return QTextDocumentFragment::fromHtml(html.mid(inicio, fin < 0 ? -1 : fin - inicio)).toPlainText().simplified();
}

// The top of the heading that carries `ancla` in the viewer's document, or -1.
qreal alto_del_titulo(QTextBrowser* contenido, const QString& ancla)
{
    QTextDocument* doc = contenido->document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorNames().contains(ancla))
                return doc->documentLayout()->blockBoundingRect(b).top();
    return -1;
}

} // namespace

class PruebaAyuda : public QObject {
    Q_OBJECT

    // A warning from Qt fails the test, also while the help's viewer is shown on its own.
    std::optional<VigiaAvisosQt> avisos;

public:
    // A screen of a desktop's size, so that a window has room beside it for the help.
    static void initMain()
    {
        if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" CORVALIN_PANTALLA);
    }

private slots:
    void initTestCase() { avisos.emplace(); }
    void cleanupTestCase() { avisos.reset(); }
    void cada_ventana_del_menu_tiene_su_pagina();
    void cada_ventana_que_pregunta_al_salir_lo_dice_en_su_pagina();
    void f1_abre_la_ayuda_en_la_pagina_de_su_ventana_data();
    void f1_abre_la_ayuda_en_la_pagina_de_su_ventana();
    void la_ayuda_describe_cada_campo_de_carga();
    void f1_abre_la_ayuda_al_lado_y_escape_la_cierra_data();
    void f1_abre_la_ayuda_al_lado_y_escape_la_cierra();
};

void PruebaAyuda::cada_ventana_del_menu_tiene_su_pagina()
{
    QStringList ventanas{QStringLiteral("MDICorvalin"), QStringLiteral("VeErrores")};
    QList<AbiertaDelMenu> abiertas;
    abre_cada_ventana_del_menu(abiertas);
    if (QTest::currentTestFailed())
        return;
    for (const AbiertaDelMenu& a : abiertas)
        ventanas << a.nombre;
    VisorAyuda visor;
    QVERIFY(visor.muestra(kAyuda, QString()));
    const QStringList paginas = visor.paginas();
    for (const QString& nombre : ventanas)
        QVERIFY2(paginas.contains(nombre), qPrintable(QStringLiteral("La ayuda no tiene la página de ") + nombre));
    visor.close();
}

// A reader of any window that asks before typed work is lost finds the question, in the program's
// words, on that window's own page; and on the main window's, since closing the program asks it
// in each such window.
void PruebaAyuda::cada_ventana_que_pregunta_al_salir_lo_dice_en_su_pagina()
{
    const QString pregunta = QStringLiteral("No ha grabado información! Desea grabarla?");
    QList<AbiertaDelMenu> abiertas;
    abre_cada_ventana_del_menu(abiertas);
    if (QTest::currentTestFailed())
        return;
    QStringList preguntan;
    for (const AbiertaDelMenu& a : abiertas)
        if (a.pregunta_al_salir)
            preguntan << a.nombre;
    QVERIFY(!preguntan.isEmpty());
    preguntan << QStringLiteral("MDICorvalin");
    QStringList sin_pregunta;
    for (const QString& nombre : preguntan)
        if (!texto_de_pagina(nombre).contains(pregunta))
            sin_pregunta << nombre;
    QVERIFY2(sin_pregunta.isEmpty(), qPrintable(QStringLiteral("Su página no lo dice: ") + sin_pregunta.join(QStringLiteral(", "))));
}

void PruebaAyuda::f1_abre_la_ayuda_en_la_pagina_de_su_ventana_data()
{
    QTest::addColumn<QString>("item");  // the window to press F1 in, opened from this item ("" main window)
    QTest::addColumn<QString>("ventana");
    // As the window system delivers it (to the window, which hands it to the focused widget),
    // or straight to the focused widget.
    QTest::addColumn<bool>("por_la_ventana");
    QTest::newRow("principal") << "" << "MDICorvalin" << true;
    QTest::newRow("agente") << "AgenteRetenedor" << "FrmAgente" << true;
    QTest::newRow("agente, al control") << "AgenteRetenedor" << "FrmAgente" << false;
    QTest::newRow("proyectada") << "Proyectada" << "FrmProyectada" << true;
    QTest::newRow("carga") << "cargaconstancias" << "FrmCargaDocumento" << true;
}

void PruebaAyuda::f1_abre_la_ayuda_en_la_pagina_de_su_ventana()
{
    QFETCH(QString, item);
    QFETCH(QString, ventana);
    QFETCH(bool, por_la_ventana);
    EntornoPrincipal e;
    DocumentosQt documentos;
    MDICorvalin* v = arranca_con_ayuda(e, documentos, kAgente);
    QVERIFY(v);
    QWidget* donde = item.isEmpty() ? v : e.elige(item, ventana);
    QVERIFY(donde);
    QVERIFY(QTest::qWaitForWindowActive(donde));
    QWidget* foco = donde->focusWidget() ? donde->focusWidget() : donde;

    if (por_la_ventana)
        QTest::keyClick(donde->windowHandle(), Qt::Key_F1);
    else
        QTest::keyClick(foco, Qt::Key_F1);
    QWidget* visor = ayuda_abierta();
    QVERIFY(visor);
    QVERIFY(e.mensajes.cajas().isEmpty());
    auto* indice = control_de<QListWidget>(visor, "Indice");
    QVERIFY(indice->currentItem());
    QCOMPARE(indice->currentItem()->data(Qt::UserRole).toString(), ventana);
    // The page's heading is where the reader looks: at the top of the text, or in view when
    // the text cannot scroll that far.
    auto* contenido = control_de<QTextBrowser>(visor, "Contenido");
    const qreal titulo = alto_del_titulo(contenido, ventana);
    QVERIFY(titulo >= 0);
    QScrollBar* barra = contenido->verticalScrollBar();
    QTRY_VERIFY(barra->value() > 0 || titulo < contenido->viewport()->height());
    if (barra->value() < barra->maximum())
        QVERIFY2(qAbs(titulo - barra->value()) < 40, qPrintable(QStringLiteral("%1 / %2").arg(titulo).arg(barra->value())));
    else
        QVERIFY(titulo >= barra->value() && titulo < barra->value() + contenido->viewport()->height());

    cierra_ventana(QStringLiteral("VisorAyuda"));
    if (!item.isEmpty())
        cierra_ventana(ventana);
}

void PruebaAyuda::la_ayuda_describe_cada_campo_de_carga()
{
    QList<FormatoCarga> formatos;
    QString error;
    QVERIFY2(lee_formatos_carga(QStringLiteral(CORVALIN_FORMATOS_CARGA), formatos, error), qPrintable(error));
    VisorAyuda visor;
    QVERIFY(visor.muestra(kAyuda, QStringLiteral("formatos")));
    const QString texto = control_de<QTextBrowser>(&visor, "Contenido")->toPlainText();
    for (const FormatoCarga& f : formatos) {
        QVERIFY2(texto.contains(f.plantilla), qPrintable(f.plantilla));
        QVERIFY2(texto.contains(linea_ejemplo(f)), qPrintable(linea_ejemplo(f)));
        QVERIFY2(texto.contains(f.guardar), qPrintable(f.guardar));  // how to save, with the character sets read
        for (const CampoCarga& c : f.campos)
            QVERIFY2(texto.contains(c.nombre.trimmed()), qPrintable(c.nombre));
    }
    visor.close();
}

void PruebaAyuda::f1_abre_la_ayuda_al_lado_y_escape_la_cierra_data()
{
    QTest::addColumn<QString>("item");     // "" the main window
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<int>("lado");         // where the window is put: -1 the screen's left edge, 1 its right edge, 0 as it opens
    QTest::newRow("ventana a la izquierda") << "RegimenAsa" << "FrmAnual" << -1;
    QTest::newRow("ventana a la derecha") << "RegimenAsa" << "FrmAnual" << 1;
    QTest::newRow("ventana centrada") << "Proyectada" << "FrmProyectada" << 0;
    QTest::newRow("principal maximizada") << "" << "MDICorvalin" << 0;
}

// The help opens beside the window it explains, without covering it when a side has room, always
// on the screen; the window stays where it was while the help is open and once Escape closes it.
void PruebaAyuda::f1_abre_la_ayuda_al_lado_y_escape_la_cierra()
{
    QFETCH(QString, item);
    QFETCH(QString, ventana);
    QFETCH(int, lado);
    EntornoPrincipal e;
    DocumentosQt documentos;
    MDICorvalin* v = arranca_con_ayuda(e, documentos, kAgente);
    QVERIFY(v);
    QWidget* donde = item.isEmpty() ? v : e.abre(item, ventana);
    QVERIFY(donde);
    const QRect pantalla = donde->screen()->availableGeometry();
    if (lado != 0) {
        const int ancho = donde->frameGeometry().width();
        donde->move(lado < 0 ? pantalla.left() : pantalla.right() + 1 - ancho, pantalla.top() + 40);
        QTRY_COMPARE(donde->frameGeometry().left(), lado < 0 ? pantalla.left() : pantalla.right() + 1 - ancho);
    }
    QVERIFY(QTest::qWaitForWindowActive(donde));
    const QRect explicada = donde->frameGeometry();

    QTest::keyClick(donde->windowHandle(), Qt::Key_F1);
    QWidget* visor = ayuda_abierta();
    QVERIFY(visor);
    QCOMPARE(donde->frameGeometry(), explicada);
    const QRect ayuda = visor->frameGeometry();
    QVERIFY2(pantalla.contains(ayuda), qPrintable(QStringLiteral("fuera de la pantalla: %1,%2 %3x%4")
                                                      .arg(ayuda.x()).arg(ayuda.y()).arg(ayuda.width()).arg(ayuda.height())));
    // A desktop's screen has the room the help is drawn for: it keeps its height, and its width
    // too beside a window at the screen's edge.
    QCOMPARE(visor->height(), 680);
    if (lado != 0) {
        QCOMPARE(visor->width(), 1000);
        QVERIFY2(!ayuda.intersects(explicada), "la ayuda tapa la ventana que explica");
        QVERIFY(lado < 0 ? ayuda.left() > explicada.right() : ayuda.right() < explicada.left());
        QCOMPARE(ayuda.top(), explicada.top());
    } else if (!item.isEmpty()) {
        // A centred window: the help goes to the wider side and covers as little as it can.
        const int izquierda = explicada.left() - pantalla.left();
        const int derecha = pantalla.right() - explicada.right();
        QVERIFY((ayuda & explicada).width() <= qMax(0, ayuda.width() - qMax(izquierda, derecha)));
    }

    QTest::keyClick(visor->focusWidget() ? visor->focusWidget() : visor, Qt::Key_Escape);
    QTRY_VERIFY(!visor->isVisible());
    QVERIFY(donde->isVisible());
    QCOMPARE(donde->frameGeometry(), explicada);
}

QTEST_MAIN(PruebaAyuda)
#include "test_ayuda.moc"
