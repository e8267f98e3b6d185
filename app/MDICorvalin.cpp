#include "app/MDICorvalin.h"
#include "catalogues/ui/FrmAgente.h"
#include "catalogues/ui/FrmAgregaExpatronos.h"
#include "catalogues/ui/FrmAsalariado.h"
#include "catalogues/ui/FrmProveedor.h"
#include "certificates/ui/FrmAnexoConstancia.h"
#include "certificates/ui/FrmCorrelativoConstancia.h"
#include "certificates/ui/FrmGeneraCAsalariado.h"
#include "certificates/ui/FrmImprimeConstAsalariado.h"
#include "certificates/ui/FrmImprimeConstancia.h"
#include "certificates/ui/FrmRetencionIPF.h"
#include "exchange/ui/FrmCargaDocumento.h"
#include "exchange/ui/FrmGeneraXML.h"
#include "platform/Contexto.h"
#include "platform/Documentos.h"
#include "platform/Rutas.h"
#include "printing/ui/FrmImprimeDeclaracion.h"
#include "printing/ui/FrmImprimeResumen.h"
#include "reconciliation/ui/FrmGenera107.h"
#include "reconciliation/ui/FrmGenera108.h"
#include "reconciliation/ui/FrmImprimeConcilia.h"
#include "shell/Avisos.h"
#include "shell/CMDICorvalin.h"
#include "shell/ui/About.h"
#include "shell/ui/FrmAnual.h"
#include "shell/ui/FrmMensual.h"
#include "shell/ui/FrmSeleccDB.h"
#include "shell/ui/EntradaEnPantalla.h"
#include "shell/ui/VentanaFija.h"
#include "shell/ui/Welcome.h"
#include "withholding/final/ui/FrmDefinitiva.h"
#include "withholding/projected/ui/FrmExportaProyectada.h"
#include "withholding/projected/ui/FrmProyectada.h"
#include "withholding/updated/ui/FrmActualizada.h"
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QSessionManager>
#include <QWindow>
#include <utility>

static void inicia_recursos() { Q_INIT_RESOURCE(imagenes_shell); }

namespace {

// The picture beside each menu item that has one; submenu headings and separators have none.
const std::pair<const char*, const char*> kImagenes[] = {
    {"RegimenAsa", "PicAnual"},           {"OtrasReten", "PicMensual"},        {"RangosConstancias", "PicRango"},
    {"DB", "PicDB"},                      {"AgenteRetenedor", "PicAgente"},    {"SujetoRetencion", "PicAsalariados"},
    {"Proveedores", "PicProveedores"},    {"Expatronos", "PicEx"},             {"Proyectada", "PicProyecta"},
    {"Actualizaciones", "PicIngDoc"},     {"Definitiva", "PicDefinitiva"},     {"GeneraConstancias", "PicGenera1"},
    {"constanciaReten", "PicDocumentos"}, {"declaracionpatrono", "PicDecla1"}, {"cu8a", "PicAsalariados"},
    {"cu8p", "PicProveedores"},           {"ResumenISR", "PicPrinter"},        {"Imprimeconcilia", "PicImpcon"},
    {"form108", "PicForm1"},              {"form107", "PicForm2"},             {"anexoconstancia", "PicAnexo"},
    {"generaXML", "PicGeneracion"},       {"cargaconstancias", "PicCargar"},   {"Exp_Proyectada", "PicExPro"},
    {"ayudaenlinea", "PicAyuda"},         {"acercade", "PicAcerca"},
};

// Message boxes and choosers are no windows of the program's own: coming back from one is
// not coming back from another window.
bool es_caja(QWindow* ventana)
{
    const auto widgets = QApplication::topLevelWidgets();
    for (QWidget* w : widgets)
        if (w->windowHandle() == ventana)
            return qobject_cast<QMessageBox*>(w) || qobject_cast<QFileDialog*>(w);
    return false;
}

// The top-level window an event is for. The platform hands a key to the window system's
// window first (a QWindow, not a widget), and only then to the focused widget.
QWidget* ventana_de(QObject* objeto)
{
    if (auto* w = qobject_cast<QWidget*>(objeto))
        return w->window();
    if (const auto* v = qobject_cast<const QWindow*>(objeto))
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowHandle() == v)
                return w;
    return nullptr;
}

} // namespace

MDICorvalin::MDICorvalin(QWidget* parent) : QMainWindow(parent), area_(new QMdiArea(this))
{
    inicia_recursos();
    setObjectName(QStringLiteral("MDICorvalin"));
    setWindowTitle(QStringLiteral("Corvalin"));
    resize(twips(15240), twips(8805));
    centra_en_pantalla(this);
    setCentralWidget(area_);
    Sk1 = QPixmap(QStringLiteral(":/imagenes/Sk1.png"));
    area_->viewport()->installEventFilter(this);
    crea_menu();

    const Arranque arranque = inicia_programa();
    if (arranque.muestra_guia)
        muestra_guia();
    pone_imagenes();
    archivo_ayuda_ = arranque.archivo_ayuda;

    // F1 is heard in every window of the program, and the activation needs to know where
    // the user comes from.
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &MDICorvalin::cambia_ventana_activa);
    // The desktop session ending asks what closing the program asks, where the session lets a
    // program ask; Cancelar, or a save refused or failed, keeps the session from ending. The
    // cancel goes within the program's turn to ask: released first, that turn would tell the
    // session manager the program is done, with no cancel.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [](QSessionManager& sesion) {
        if (!sesion.allowsInteraction())
            return;
        if (EntradaEnPantalla::deja_terminar_programa())
            sesion.release();
        else
            sesion.cancel();
    });
}

MDICorvalin::~MDICorvalin()
{
    // Destroying the window changes the focus window: nothing of this window may hear it.
    disconnect(qApp, nullptr, this, nullptr);
    qApp->removeEventFilter(this);
}

QMenu* MDICorvalin::menu(QMenu* padre, const char* nombre, const QString& texto)
{
    QMenu* m = padre ? padre->addMenu(texto) : menuBar()->addMenu(texto);
    m->setObjectName(QLatin1String(nombre));
    m->menuAction()->setObjectName(QLatin1String(nombre));
    return m;
}

QAction* MDICorvalin::item(QMenu* padre, const char* nombre, const QString& texto, void (MDICorvalin::*accion)())
{
    QAction* a = padre->addAction(texto);
    a->setObjectName(QLatin1String(nombre));
    connect(a, &QAction::triggered, this, accion);
    return a;
}

template <class Ventana>
QAction* MDICorvalin::item(QMenu* padre, const char* nombre, const QString& texto)
{
    static_assert(QtPrivate::HasQ_OBJECT_Macro<Ventana>::Value, "a window is registered under its own class name");
    QAction* a = padre->addAction(texto);
    a->setObjectName(QLatin1String(nombre));
    connect(a, &QAction::triggered, this, [this] { atrapa_errores([this] { ventanas_.muestra<Ventana>(); }); });
    return a;
}

void MDICorvalin::separador(QMenu* padre, const char* nombre)
{
    padre->addSeparator()->setObjectName(QLatin1String(nombre));
}

void MDICorvalin::crea_menu()
{
    QMenu* Archivo = menu(nullptr, "Archivo", QStringLiteral("&Archivo"));
    QMenu* PeriodoPre = menu(Archivo, "PeriodoPre", QStringLiteral("&Contribuyente y Periodo a trabajar"));
    item<FrmAnual>(PeriodoPre, "RegimenAsa", QStringLiteral("Retención a &Empleados"));
    item<FrmMensual>(PeriodoPre, "OtrasReten", QStringLiteral("Régimen &General"));
    item<FrmCorrelativoConstancia>(Archivo, "RangosConstancias", QStringLiteral("&Rangos de Constancias de Retencion"));
    item<FrmSeleccDB>(Archivo, "DB", QStringLiteral("Ubicación Base de Datos"));
    separador(Archivo, "line1");

    QMenu* Catalogos = menu(nullptr, "Catalogos", QStringLiteral("&Catalogos"));
    item<FrmAgente>(Catalogos, "AgenteRetenedor", QStringLiteral("&Agente Retenedor"));
    item<FrmAsalariado>(Catalogos, "SujetoRetencion", QStringLiteral("Retenido &Asalariado"));
    item<FrmProveedor>(Catalogos, "Proveedores", QStringLiteral("Régimen &General"));
    item<FrmAgregaExpatronos>(Catalogos, "Expatronos", QStringLiteral("Expatronos"));

    QMenu* Operaciones = menu(nullptr, "Operaciones", QStringLiteral("&Operaciones"));
    QMenu* retencionAsalariado = menu(Operaciones, "retencionAsalariado", QStringLiteral("Retención a &Asalariados"));
    item<FrmProyectada>(retencionAsalariado, "Proyectada", QStringLiteral("&Proyectada"));
    item<FrmActualizada>(retencionAsalariado, "Actualizaciones", QStringLiteral("&Actualización"));
    item<FrmDefinitiva>(retencionAsalariado, "Definitiva", QStringLiteral("&Definitiva"));
    separador(retencionAsalariado, "line3");
    item<FrmGeneraCAsalariado>(retencionAsalariado, "GeneraConstancias", QStringLiteral("&Genera Constancias"));
    QMenu* retenproveedores = menu(Operaciones, "retenproveedores", QStringLiteral("Régimen &General"));
    item<FrmRetencionIPF>(retenproveedores, "constanciaReten", QStringLiteral("Constancias de Retención"));

    QMenu* impresion = menu(nullptr, "impresion", QStringLiteral("&Impresión"));
    item<FrmImprimeDeclaracion>(impresion, "declaracionpatrono", QStringLiteral("&Declaración ante el patrono"));
    QMenu* constanciaRetencion = menu(impresion, "constanciaRetencion", QStringLiteral("&Constancia de Retención"));
    item<FrmImprimeConstAsalariado>(constanciaRetencion, "cu8a", QStringLiteral("&Asalariados"));
    item<FrmImprimeConstancia>(constanciaRetencion, "cu8p", QStringLiteral("Régimen &General"));
    item<FrmImprimeResumen>(impresion, "ResumenISR", QStringLiteral("Reporte Resumen del ISR"));
    item<FrmImprimeConcilia>(impresion, "Imprimeconcilia", QStringLiteral("Formularios Conciliación del ISR"));

    QMenu* procesoespecial = menu(nullptr, "procesoespecial", QStringLiteral("&Procesos Especiales"));
    QMenu* generaconcilia = menu(procesoespecial, "generaconcilia", QStringLiteral("Generación de Conciliación ISR"));
    item<FrmGenera108>(generaconcilia, "form108", QStringLiteral("Formulario 108"));
    item<FrmGenera107>(generaconcilia, "form107", QStringLiteral("Formulario 107"));
    QMenu* generaIPF = menu(procesoespecial, "generaIPF", QStringLiteral("Generación de Anexo a Retenciones ISR-IPF"));
    item<FrmAnexoConstancia>(generaIPF, "anexoconstancia", QStringLiteral("Anexo a Contancias"));
    item<FrmGeneraXML>(procesoespecial, "generaXML", QStringLiteral("Generación del Archivo para Envío Electrónico"));
    item<FrmCargaDocumento>(procesoespecial, "cargaconstancias", QStringLiteral("Carga de Documentos"));
    item<FrmExportaProyectada>(procesoespecial, "Exp_Proyectada", QStringLiteral("Exportar Proyectadas"));

    QMenu* ayuda = menu(nullptr, "ayuda", QStringLiteral("&Ayuda"));
    item(ayuda, "ayudaenlinea", QStringLiteral("Manual de Usuario"), &MDICorvalin::abre_manual);
    separador(ayuda, "line2");
    item(ayuda, "acercade", QStringLiteral("Acerca De"), &MDICorvalin::acerca_de);
}

void MDICorvalin::pone_imagenes()
{
    for (const auto& [nombre, imagen] : kImagenes)
        if (QAction* a = findChild<QAction*>(QLatin1String(nombre)))
            a->setIcon(QIcon(QStringLiteral(":/imagenes/%1.png").arg(QLatin1String(imagen))));
}

void MDICorvalin::muestra_guia()
{
    auto* guia = new Welcome;
    QMdiSubWindow* ventana = area_->addSubWindow(
        guia, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    ventana->setWindowTitle(guia->windowTitle());
    QPixmap sin_icono(16, 16);  // a tool window's title bar shows no picture
    sin_icono.fill(Qt::transparent);
    ventana->setWindowIcon(QIcon(sin_icono));
    ventana->adjustSize();
    ventana->setFixedSize(ventana->size());
    ventana->move(0, 0);
    ventana->show();
}

void MDICorvalin::activa() { setWindowTitle(activa_programa()); }

void MDICorvalin::ajusta_fondo()
{
    // Scaled once per resize; repainting the client area only copies the kept picture.
    const int margen = twips(100);
    Map = Sk1.scaled(area_->viewport()->size() + QSize(margen, margen), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    area_->setBackground(QBrush(Map));
}

void MDICorvalin::showEvent(QShowEvent* evento)
{
    QMainWindow::showEvent(evento);
    if (!mostrada_) {
        mostrada_ = true;
        activa();
    }
}

void MDICorvalin::cambia_ventana_activa(QWindow* ventana)
{
    if (!ventana) {  // the user went to another program
        anterior_ = Anterior::Ninguna;
        return;
    }
    if (ventana == windowHandle()) {
        if (anterior_ == Anterior::Otra)
            activa();
        anterior_ = Anterior::Principal;
        return;
    }
    if (!es_caja(ventana))
        anterior_ = Anterior::Otra;
}

bool MDICorvalin::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::Resize && objeto == area_->viewport()) {
        ajusta_fondo();
    } else if (evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_F1 && tecla->modifiers() == Qt::NoModifier) {
            // The help opens at the page of the window the key was pressed in.
            QWidget* donde = ventana_de(objeto);
            if (!tecla->isAutoRepeat())
                abre_ayuda(donde ? donde : this);
            return true;
        }
    }
    return QMainWindow::eventFilter(objeto, evento);
}

void MDICorvalin::abre_ayuda(QWidget* ventana)
{
    if (en_ayuda_)  // F1 again while the help's own box is up
        return;
    en_ayuda_ = true;
    if (!QFileInfo(archivo_ayuda_).isFile())
        avisa(QStringLiteral("No se encuentra el archivo de ayuda:\n") + archivo_ayuda_, Icono::Critico);
    else if (!ctx().documentos->abre_ayuda(archivo_ayuda_, ventana->objectName(), ventana))
        avisa(QStringLiteral("No se pudo abrir el archivo de ayuda:\n") + archivo_ayuda_, Icono::Critico);
    en_ayuda_ = false;
}

void MDICorvalin::abre_manual()
{
    const QString ruta = ctx().rutas->carpeta_programa() + QStringLiteral("/") + nombre_manual();
    if (!QFileInfo(ruta).isFile()) {
        avisa(QStringLiteral("El archivo de ayuda no existe, actualice la versión a 3.2"), Icono::Critico);
        return;
    }
    // Without a PDF viewer the desktop has nothing to start it with: the user is told where
    // the file is, to open it some other way.
    if (!ctx().documentos->abre(ruta)) {
        const QFileInfo manual(ruta);
        avisa(QStringLiteral("No se pudo abrir el Manual de Usuario: no se encontró en este equipo un programa para ver archivos PDF.\n\n"
                             "El manual es el archivo \"%1\" de la carpeta\n%2\n\nPuede abrirlo con cualquier visor de PDF.")
                  .arg(manual.fileName(), manual.absolutePath()),
              Icono::Informacion);
    }
}

void MDICorvalin::acerca_de()
{
    ventanas_.muestra(QStringLiteral("About"), [this] { return new About(this); });
}

void MDICorvalin::closeEvent(QCloseEvent* evento)
{
    // The end of the program. What the user typed in a window and has not saved is asked for
    // first, window by window; Cancelar, or a save refused or failed, keeps the program open on
    // that window.
    if (!EntradaEnPantalla::deja_terminar_programa()) {
        evento->ignore();
        return;
    }
    // Then nothing else is asked or stored: the other windows are left as they are, without
    // their own closing steps (quit() would close each of them first).
    evento->accept();
    if (termina_)
        termina_();
    else
        QCoreApplication::exit(0);
}
