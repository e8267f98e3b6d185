/*
 * Checks the main window: at start-up, the stored PERACT value decides the title, whether the
 * quick guide shows and which working state is written; coming back from another window of the
 * program rereads the stored values, while coming back from another program does not. The menu
 * tree, the item texts and the icons are checked against one table. Further slots check that the
 * background texture is rescaled only when the size changes, and that F1 and "Manual de Usuario"
 * behave as expected. Each slot builds its own EntornoPrincipal, stores configuration values, then
 * starts the window with arranca; help and manual requests are recorded in e.documentos, whose
 * resultado decides whether the viewer succeeds.
 */
#include "app/MDICorvalin.h"
#include "tests/support/ui/VentanaPrueba.h"
#include "tests/support/ui/EntornoPrincipal.h"
#include <QAction>
#include <cstdlib>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

namespace {

// The stored PER value; with PERACT 1 it becomes both the title's period and periodo_actual.
const QString kPer = QStringLiteral("Del 01/01/2010 al 31/12/2010");
// The title expected whenever no usable kind of period is stored.
const QString kSinSeleccion = QStringLiteral("Corvalin - PERIODO Y NIT NO SELECCIONADO");

// Stored values of both kinds; PERACT alone decides which are read.
void guarda_periodos(EntornoPrincipal& e, const QString& peract)
{
    // A null peract leaves PERACT unwritten (the "nunca guardado" row); any non-null string, even
    // an invalid one, is stored as is.
    if (!peract.isNull())
        e.configura(QStringLiteral("PERACT"), peract);
    // All four values are stored whatever peract is, so a row shows which ones its kind reads:
    // with "1", mes_actual ends at 0 even though MES holds 3.
    e.configura(QStringLiteral("PER"), kPer);
    e.configura(QStringLiteral("NIT"), QStringLiteral("124"));
    e.configura(QStringLiteral("ANIO"), QStringLiteral("2011"));
    e.configura(QStringLiteral("MES"), QStringLiteral("3"));
}

// A working state that no activation would write.
void estado_previo(EntornoPrincipal& e)
{
    // None of these values appears among the stored ones, so a row that expects them proves that
    // start-up wrote nothing to the working state.
    EstadoTrabajo& s = e.contexto.estado;
    s.periodo_actual = QStringLiteral("previo");
    s.nit_agente_actual = QStringLiteral("999");
    s.anio_actual = 2009;
    s.mes_actual = 4;
}

// The subwindows of the first QMdiArea found under the main window.
QList<QMdiSubWindow*> hijas(MDICorvalin& v) { return v.findChild<QMdiArea*>()->subWindowList(); }

// One action per entry: the object name of the parent menu, the action's object name, its text
// with the & mnemonic, and the resource image name, or nullptr when the action has no icon.
struct ItemMenu {
    const char* menu;  // "" for the menu bar
    const char* nombre;
    const char* texto;  // "-" for a separator
    const char* imagen;
};

// The whole menu, in display order.
const ItemMenu kMenu[] = {
    {"", "Archivo", "&Archivo", nullptr},
    {"Archivo", "PeriodoPre", "&Contribuyente y Periodo a trabajar", nullptr},
    {"PeriodoPre", "RegimenAsa", "Retención a &Empleados", "PicAnual"},
    {"PeriodoPre", "OtrasReten", "Régimen &General", "PicMensual"},
    {"Archivo", "RangosConstancias", "&Rangos de Constancias de Retencion", "PicRango"},
    {"Archivo", "DB", "Ubicación Base de Datos", "PicDB"},
    {"Archivo", "line1", "-", nullptr},
    {"", "Catalogos", "&Catalogos", nullptr},
    {"Catalogos", "AgenteRetenedor", "&Agente Retenedor", "PicAgente"},
    {"Catalogos", "SujetoRetencion", "Retenido &Asalariado", "PicAsalariados"},
    {"Catalogos", "Proveedores", "Régimen &General", "PicProveedores"},
    {"Catalogos", "Expatronos", "Expatronos", "PicEx"},
    {"", "Operaciones", "&Operaciones", nullptr},
    {"Operaciones", "retencionAsalariado", "Retención a &Asalariados", nullptr},
    {"retencionAsalariado", "Proyectada", "&Proyectada", "PicProyecta"},
    {"retencionAsalariado", "Actualizaciones", "&Actualización", "PicIngDoc"},
    {"retencionAsalariado", "Definitiva", "&Definitiva", "PicDefinitiva"},
    {"retencionAsalariado", "line3", "-", nullptr},
    {"retencionAsalariado", "GeneraConstancias", "&Genera Constancias", "PicGenera1"},
    {"Operaciones", "retenproveedores", "Régimen &General", nullptr},
    {"retenproveedores", "constanciaReten", "Constancias de Retención", "PicDocumentos"},
    {"", "impresion", "&Impresión", nullptr},
    {"impresion", "declaracionpatrono", "&Declaración ante el patrono", "PicDecla1"},
    {"impresion", "constanciaRetencion", "&Constancia de Retención", nullptr},
    {"constanciaRetencion", "cu8a", "&Asalariados", "PicAsalariados"},
    {"constanciaRetencion", "cu8p", "Régimen &General", "PicProveedores"},
    {"impresion", "ResumenISR", "Reporte Resumen del ISR", "PicPrinter"},
    {"impresion", "Imprimeconcilia", "Formularios Conciliación del ISR", "PicImpcon"},
    {"", "procesoespecial", "&Procesos Especiales", nullptr},
    {"procesoespecial", "generaconcilia", "Generación de Conciliación ISR", nullptr},
    {"generaconcilia", "form108", "Formulario 108", "PicForm1"},
    {"generaconcilia", "form107", "Formulario 107", "PicForm2"},
    {"procesoespecial", "generaIPF", "Generación de Anexo a Retenciones ISR-IPF", nullptr},
    {"generaIPF", "anexoconstancia", "Anexo a Contancias", "PicAnexo"},
    {"procesoespecial", "generaXML", "Generación del Archivo para Envío Electrónico", "PicGeneracion"},
    {"procesoespecial", "cargaconstancias", "Carga de Documentos", "PicCargar"},
    {"procesoespecial", "Exp_Proyectada", "Exportar Proyectadas", "PicExPro"},
    {"", "ayuda", "&Ayuda", nullptr},
    {"ayuda", "ayudaenlinea", "Manual de Usuario", "PicAyuda"},
    {"ayuda", "line2", "-", nullptr},
    {"ayuda", "acercade", "Acerca De", "PicAcerca"},
};

// Object names in the order the actions sit in their menu, so the comparison with kMenu also
// checks order; separators count through their names.
QStringList nombres(const QList<QAction*>& acciones)
{
    QStringList n;
    for (const QAction* a : acciones)
        n << a->objectName();
    return n;
}

// The icon's pixmap goes through premultiplied alpha, whose rounding depends on the processor's
// vector instructions: a semi-transparent pixel may come back one step off in a channel.
bool misma_imagen(const QImage& a, const QImage& b)
{
    // Both images go to the same non-premultiplied format so pixels compare channel by channel; a
    // channel may differ by at most 1, e.g. red 128 against 129 passes and 128 against 130 fails.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    // Different sizes fail before any pixel is read, so the icon rendered at 16×16 only matches a
    // 16×16 image file.
    if (x.size() != y.size())
        return false;
    for (int f = 0; f < x.height(); ++f)
        for (int c = 0; c < x.width(); ++c) {
            const QRgb p = x.pixel(c, f), q = y.pixel(c, f);
            if (std::abs(qRed(p) - qRed(q)) > 1 || std::abs(qGreen(p) - qGreen(q)) > 1 ||
                std::abs(qBlue(p) - qBlue(q)) > 1 || std::abs(qAlpha(p) - qAlpha(q)) > 1)
                return false;
        }
    return true;
}

} // namespace

// QtTest runs the slots in declaration order; each slot with a _data companion runs once per row,
// reading that row through QFETCH and QTEST.
class PruebaMDICorvalin : public QObject {
    Q_OBJECT
private slots:
    void titulo_y_guia_al_arrancar_data();
    void titulo_y_guia_al_arrancar();
    void guia_rapida();
    void activacion_al_volver_de_otra_ventana();
    void volver_de_otro_programa_no_es_activacion();
    void arbol_del_menu();
    void items_del_menu_data();
    void items_del_menu();
    void fondo_escalado_una_vez_por_cambio_de_tamano();
    void f1_abre_la_ayuda_data();
    void f1_abre_la_ayuda();
    void manual_de_usuario_data();
    void manual_de_usuario();
};

void PruebaMDICorvalin::titulo_y_guia_al_arrancar_data()
{
    // Input is the stored PERACT; the other columns are the expected title, guide and working
    // state.
    QTest::addColumn<QString>("peract");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<bool>("guia");
    QTest::addColumn<QString>("periodo");
    QTest::addColumn<QString>("nit");
    QTest::addColumn<int>("anio");
    QTest::addColumn<int>("mes");
    // With no kind the working state stays as it was ("previo", "999", 2009, 4).
    QTest::newRow("nunca guardado") << QString() << kSinSeleccion << true << "previo" << "999" << 2009 << 4;
    // "0" and a non-numeric value behave like a value never stored: no-selection title, guide
    // shown, working state untouched.
    QTest::newRow("0") << "0" << kSinSeleccion << true << "previo" << "999" << 2009 << 4;
    QTest::newRow("no numero") << "abc" << kSinSeleccion << true << "previo" << "999" << 2009 << 4;
    // Kind 1 reads PER and NIT and zeroes year and month, even though ANIO and MES are stored.
    QTest::newRow("1 anual") << "1" << "Corvalin - Periodo Anual " + kPer + " - NIT 124" << false << kPer << "124" << 0 << 0;
    // Kind 2 reads ANIO, MES and NIT and empties the period; month 3 shows as Marzo and the NIT is
    // quoted.
    QTest::newRow("2 mensual") << "2" << "Corvalin - Mes de Marzo - Año 2011 - NIT '124'" << false << "" << "124" << 2011 << 3;
    // PERACT 3 keeps the no-selection title and leaves the state untouched, yet unlike the three
    // rows above it does not show the guide.
    QTest::newRow("3") << "3" << kSinSeleccion << false << "previo" << "999" << 2009 << 4;
}

// The stored kind only takes effect once arranca shows the window maximized, which is why the
// title is checked both before and after it.
void PruebaMDICorvalin::titulo_y_guia_al_arrancar()
{
    QFETCH(QString, peract);
    EntornoPrincipal e;
    guarda_periodos(e, peract);
    estado_previo(e);
    MDICorvalin& v = e.construye();
    QCOMPARE(v.objectName(), QStringLiteral("MDICorvalin"));
    QCOMPARE(v.windowTitle(), QStringLiteral("Corvalin"));  // until it is first shown
    e.arranca();
    QVERIFY(v.isMaximized());
    QTEST(v.windowTitle(), "titulo");
    QTEST(!hijas(v).isEmpty(), "guia");
    const EstadoTrabajo& s = e.contexto.estado;
    QTEST(s.periodo_actual, "periodo");
    QTEST(s.nit_agente_actual, "nit");
    // The fields are cast to int because QTEST requires the same type as the int columns.
    QTEST(int(s.anio_actual), "anio");
    QTEST(int(s.mes_actual), "mes");
    // No start-up row, valid or not, raises a message box.
    QVERIFY(e.mensajes.cajas().isEmpty());
}

void PruebaMDICorvalin::guia_rapida()
{
    // Nothing is stored here, so the guide comes up and is the only subwindow.
    EntornoPrincipal e;
    MDICorvalin& v = e.arranca();
    QCOMPARE(hijas(v).size(), 1);
    QMdiSubWindow* marco = hijas(v).first();
    QCOMPARE(marco->widget()->objectName(), QStringLiteral("Welcome"));
    QCOMPARE(marco->windowTitle(), QStringLiteral("Guía Rápida para el uso de Corvalin..."));
    QCOMPARE(marco->pos(), QPoint(0, 0));
    QVERIFY(!(marco->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

    QStringList titulos, textos;
    // Group boxes and labels are gathered in findChildren order, skipping empty labels, so the
    // untitled fourth box contributes the F1 help text.
    for (const QGroupBox* g : marco->widget()->findChildren<QGroupBox*>()) {
        titulos << g->title();
        for (const QLabel* l : g->findChildren<QLabel*>())
            if (!l->text().isEmpty())
                textos << l->text();
    }
    QCOMPARE(titulos, QStringList({"Primero...", "Segundo...", "Listo...", ""}));
    QCOMPARE(textos,
             QStringList({QStringLiteral("Debe ingresar al menú de \"Catálogos\" y seleccionar la opción \"Agente Retenedor\" para "
                                         "crear el o los Agentes de Retención que utilizará para trabajar."),
                          QStringLiteral("Debe dirigirse al menú \"Archivo\"  y seleccionar la opción \"Contribuyente y periodo a "
                                         "trabajar\". Luego seleccionar la opción del régimen (Anual o Mensual)  \"Retención a "
                                         "Empleados\" o  \"Retención a proveedores\" en cualquiera de las opciones debe "
                                         "seleccionar el NIT del Agente de Retención y el periodo con el que desea trabajar."),
                          QStringLiteral("Ahora ya puede seleccionar cualquiera de las opciones que incluyen el régimen que "
                                         "selecciono, como por ejemplo catálogo de Retenido Asalariado y/o Proveedores.  "),
                          QStringLiteral("Puede consultar la ayuda disponible desde cualquier pantalla presionando F1 o "
                                         "dirigiéndose al menú \"Ayuda\" y seleccionando la opción \"Ayuda en Linea\".")}));
    // Every text shows whole: the guide is as tall as its wrapped texts need.
    for (QLabel* l : marco->widget()->findChildren<QLabel*>())
        if (l->wordWrap())
            QVERIFY2(l->height() >= l->heightForWidth(l->width()), qPrintable(l->text()));

    // Closed, it stays closed: activations never open it again.
    marco->close();
    // QTRY_VERIFY waits because the subwindow may leave the list only after events are processed.
    QTRY_VERIFY(hijas(v).isEmpty());
    // Opening another window and then activating the main window is the activation path; it must
    // not bring the closed guide back.
    QVERIFY(e.abre(QStringLiteral("AgenteRetenedor"), QStringLiteral("FrmAgente")));
    QVERIFY(muestra_activa(&v));
    QVERIFY(hijas(v).isEmpty());
}

// Starts with kind 1, opens FrmAgente, rewrites PERACT and NIT behind the main window, then
// activates it again; the title and state follow kind 2 with NIT 6K and MES 3 from
// guarda_periodos.
void PruebaMDICorvalin::activacion_al_volver_de_otra_ventana()
{
    EntornoPrincipal e;
    guarda_periodos(e, QStringLiteral("1"));
    MDICorvalin& v = e.arranca();
    QCOMPARE(v.windowTitle(), "Corvalin - Periodo Anual " + kPer + " - NIT 124");

    QVERIFY(e.abre(QStringLiteral("AgenteRetenedor"), QStringLiteral("FrmAgente")));
    // What a period window stores is read afresh when the user comes back.
    e.configura(QStringLiteral("PERACT"), QStringLiteral("2"));
    e.configura(QStringLiteral("NIT"), QStringLiteral("6K"));
    QVERIFY(muestra_activa(&v));
    QCOMPARE(v.windowTitle(), QStringLiteral("Corvalin - Mes de Marzo - Año 2011 - NIT '6K'"));
    QCOMPARE(e.contexto.estado.nit_agente_actual, QStringLiteral("6K"));
    // Kind 2 empties periodo_actual, even though it held kPer under kind 1.
    QCOMPARE(e.contexto.estado.periodo_actual, QString());
    QCOMPARE(int(e.contexto.estado.mes_actual), 3);
    // The guide is not shown at start-up either, because kind 1 was stored.
    QVERIFY(hijas(v).isEmpty());
}

void PruebaMDICorvalin::volver_de_otro_programa_no_es_activacion()
{
    EntornoPrincipal e;
    guarda_periodos(e, QStringLiteral("1"));
    MDICorvalin& v = e.arranca();
    const QString titulo = v.windowTitle();
    QVERIFY(e.abre(QStringLiteral("AgenteRetenedor"), QStringLiteral("FrmAgente")));

    // The user goes to another program, and from there straight back to the main window.
    Q_EMIT qGuiApp->focusWindowChanged(nullptr);
    e.configura(QStringLiteral("PERACT"), QStringLiteral("2"));
    // Although PERACT now says 2, this activation leaves the title and periodo_actual as kind 1
    // set them.
    QVERIFY(muestra_activa(&v));
    QCOMPARE(v.windowTitle(), titulo);
    QCOMPARE(e.contexto.estado.periodo_actual, kPer);
}

// Groups kMenu names by parent, keeping the order in which parents first appear, then requires
// each menu's actions to equal that list exactly; the empty parent stands for the menu bar.
void PruebaMDICorvalin::arbol_del_menu()
{
    EntornoPrincipal e;
    MDICorvalin& v = e.arranca();
    QStringList menus;
    QHash<QString, QStringList> esperado;
    for (const ItemMenu& i : kMenu) {
        if (!menus.contains(QLatin1String(i.menu)))
            menus << QLatin1String(i.menu);
        esperado[QLatin1String(i.menu)] << QLatin1String(i.nombre);
    }
    for (const QString& m : menus) {
        // control_de looks the submenu up by the object name used as the parent in kMenu.
        const QList<QAction*> acciones = m.isEmpty() ? v.menuBar()->actions() : control_de<QMenu>(&v, m)->actions();
        QCOMPARE(nombres(acciones), esperado.value(m));
    }
}

void PruebaMDICorvalin::items_del_menu_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("imagen");
    // One row per action, named by its object name; a null image becomes a null QString, which
    // means no icon.
    for (const ItemMenu& i : kMenu)
        QTest::newRow(i.nombre) << QString::fromLatin1(i.nombre) << QString::fromUtf8(i.texto)
                                << (i.imagen ? QString::fromLatin1(i.imagen) : QString());
}

void PruebaMDICorvalin::items_del_menu()
{
    QFETCH(QString, nombre);
    QFETCH(QString, texto);
    QFETCH(QString, imagen);
    EntornoPrincipal e;
    e.arranca();
    // Separators are looked up by name too (line1, line2, line3), so a missing one fails here
    // rather than at isSeparator.
    const QAction* a = e.item(nombre);
    QVERIFY(a);
    if (texto == QLatin1String("-"))
        QVERIFY(a->isSeparator());
    else
        QCOMPARE(a->text(), texto);
    if (imagen.isEmpty()) {
        QVERIFY(a->icon().isNull());
    } else {
        // The expected image comes from the resource file of the same name; a null image means the
        // resource is absent and fails before any pixel comparison.
        const QImage dibujo(QStringLiteral(":/imagenes/%1.png").arg(imagen));
        QVERIFY(!dibujo.isNull());
        QVERIFY(misma_imagen(a->icon().pixmap(16, 16).toImage(), dibujo));
    }
}

void PruebaMDICorvalin::fondo_escalado_una_vez_por_cambio_de_tamano()
{
    EntornoPrincipal e;
    // Kind 1 is stored so start-up shows no guide subwindow over the background.
    e.configura(QStringLiteral("PERACT"), QStringLiteral("1"));
    MDICorvalin& v = e.arranca();
    QMdiArea* area = v.findChild<QMdiArea*>();
    const QSize margen(6, 6);  // 100 twips
    // The texture is 6 pixels larger than the viewport in each direction; e.g. a 1000×700 viewport
    // expects a 1006×706 texture.
    QTRY_COMPARE(area->background().texture().size(), area->viewport()->size() + margen);
    const qint64 antes = area->background().texture().cacheKey();

    // repaint draws at once; an unchanged cacheKey shows that painting alone does not rescale the
    // image.
    area->viewport()->repaint();
    QCOMPARE(area->background().texture().cacheKey(), antes);

    // The window is restored first; as it starts maximized, resize would otherwise leave its size
    // unchanged.
    v.showNormal();
    v.resize(640, 420);
    QTRY_COMPARE(area->background().texture().size(), area->viewport()->size() + margen);
    QVERIFY(area->background().texture().cacheKey() != antes);
}

void PruebaMDICorvalin::f1_abre_la_ayuda_data()
{
    // An empty item means F1 goes to the main window itself; ventana is the object name expected
    // in the help request.
    QTest::addColumn<QString>("item");     // the window to press F1 in, opened from this item ("" main window)
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<bool>("existe");
    QTest::addColumn<bool>("abre");       // the viewer opens it
    QTest::addColumn<QString>("caja");    // the box shown, %1 the help file
    // existe makes Corvalin.html exist in the folder; abre is what the viewer reports back.
    QTest::newRow("principal") << "" << "MDICorvalin" << true << true << "";
    QTest::newRow("otra ventana") << "AgenteRetenedor" << "FrmAgente" << true << true << "";
    QTest::newRow("acerca de") << "acercade" << "About" << true << true << "";
    QTest::newRow("sin archivo") << "" << "MDICorvalin" << false << true << "No se encuentra el archivo de ayuda:\n%1";
    QTest::newRow("sin archivo otra ventana") << "Expatronos" << "FrmAgregaExpatronos" << false << true
                                              << "No se encuentra el archivo de ayuda:\n%1";
    // Even when the viewer fails, the request is still recorded before the critical box appears.
    QTest::newRow("sin visor") << "" << "MDICorvalin" << true << false << "No se pudo abrir el archivo de ayuda:\n%1";
}

void PruebaMDICorvalin::f1_abre_la_ayuda()
{
    QFETCH(QString, item);
    QFETCH(QString, ventana);
    QFETCH(bool, existe);
    QFETCH(bool, abre);
    QFETCH(QString, caja);
    EntornoPrincipal e;
    e.configura(QStringLiteral("PERACT"), QStringLiteral("1"));
    const QString ayuda = e.carpeta() + QStringLiteral("/Corvalin.html");
    // An empty file is enough; only its presence matters to the window.
    if (existe) {
        QFile archivo(ayuda);
        QVERIFY(archivo.open(QIODevice::WriteOnly));
    }
    e.documentos.resultado = abre;
    MDICorvalin& v = e.arranca();
    // elige opens the window from its menu item and returns it; QVERIFY stops the row if that
    // fails.
    QWidget* donde = item.isEmpty() ? &v : e.elige(item, ventana);
    QVERIFY(donde);
    e.mensajes.olvida();  // a window's own warning at opening (no period chosen) is not F1's
    // F1 goes to the focused child when there is one, so the shortcut must reach the window from
    // inside it.
    QWidget* foco = donde->focusWidget() ? donde->focusWidget() : donde;

    QTest::keyClick(foco, Qt::Key_F1);
    // The help opens inside the program at the page of the window F1 was pressed in.
    using Pagina = QPair<QString, QString>;
    // A help request is a pair: the help file path and the object name of the window F1 was
    // pressed in.
    const QList<Pagina> esperadas = existe ? QList<Pagina>{{ayuda, ventana}} : QList<Pagina>();
    QCOMPARE(e.documentos.ayudas, esperadas);
    // Help never goes through the external opener that the manual uses.
    QVERIFY(e.documentos.abiertos.isEmpty());
    if (caja.isEmpty()) {
        QVERIFY(e.mensajes.cajas().isEmpty());
    } else {
        // The %1 in the expected text is the full path of the help file.
        QCOMPARE(e.mensajes.textos(), QStringList{caja.arg(ayuda)});
        QCOMPARE(e.mensajes.cajas().first().icono, Icono::Critico);
        QCOMPARE(e.mensajes.cajas().first().titulo, QStringLiteral("Corvalin"));
    }
    // Only windows opened from a menu item are closed; the main window belongs to the environment.
    if (!item.isEmpty())
        cierra_ventana(ventana);
}

void PruebaMDICorvalin::manual_de_usuario_data()
{
    QTest::addColumn<bool>("existe");
    QTest::addColumn<bool>("hay_visor");
    QTest::newRow("presente") << true << true;
    QTest::newRow("ausente") << false << true;
    QTest::newRow("presente sin visor de PDF") << true << false;
}

// The manual is a PDF in the environment folder; without it, a critical box names the version to
// install and nothing opens; with it, the path goes to the external opener, and if that fails an
// information box gives the folder instead.
void PruebaMDICorvalin::manual_de_usuario()
{
    QFETCH(bool, existe);
    QFETCH(bool, hay_visor);
    EntornoPrincipal e;
    e.configura(QStringLiteral("PERACT"), QStringLiteral("1"));
    const QString manual = e.carpeta() + QStringLiteral("/Manual Corvalin3.2EL2Def.pdf");
    if (existe) {
        QFile archivo(manual);
        QVERIFY(archivo.open(QIODevice::WriteOnly));
    }
    e.documentos.resultado = hay_visor;
    e.arranca();
    // trigger runs the action's handlers synchronously, so the results can be checked straight
    // after.
    e.item(QStringLiteral("ayudaenlinea"))->trigger();
    if (!existe) {
        QVERIFY(e.documentos.abiertos.isEmpty());
        QCOMPARE(e.mensajes.textos(), QStringList{QStringLiteral("El archivo de ayuda no existe, actualice la versión a 3.2")});
        QCOMPARE(e.mensajes.cajas().first().icono, Icono::Critico);
        QCOMPARE(e.mensajes.cajas().first().titulo, QStringLiteral("Corvalin"));
        return;
    }
    // The path is passed to the opener whether or not a viewer exists; only the message that
    // follows differs.
    QCOMPARE(e.documentos.abiertos, QStringList{manual});
    if (hay_visor) {
        QVERIFY(e.mensajes.cajas().isEmpty());
        return;
    }
    // The file and its folder, so the user can open it some other way.
    QCOMPARE(e.mensajes.textos(),
             QStringList{QStringLiteral("No se pudo abrir el Manual de Usuario: no se encontró en este equipo un programa para ver archivos PDF.\n\n"
                                        "El manual es el archivo \"Manual Corvalin3.2EL2Def.pdf\" de la carpeta\n")
                         + QFileInfo(manual).absolutePath() + QStringLiteral("\n\nPuede abrirlo con cualquier visor de PDF.")});
    QCOMPARE(e.mensajes.cajas().first().icono, Icono::Informacion);
    QCOMPARE(e.mensajes.cajas().first().titulo, QStringLiteral("Corvalin"));
    // The information box offers only an OK button.
    QCOMPARE(e.mensajes.cajas().first().botones, Botones::Aceptar);
}

// QTEST_MAIN creates the application and runs every slot; the moc include is needed because the
// Q_OBJECT class is defined in this file.
QTEST_MAIN(PruebaMDICorvalin)
#include "test_mdi_corvalin.moc"
