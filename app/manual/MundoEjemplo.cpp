/*
 * Drives the program's real windows through a fixed sample world to take the pictures for the user
 * manual. Mundo builds a temporary folder, settings, a fixed clock, and message, chooser and
 * document services that answer without asking anyone. It installs them as the context and fills a
 * new database with one agent, two employees and one supplier. toma_capturas opens the main
 * window, pops up each menu, then triggers menu items one by one, filling some windows with
 * teclea, pulsa and elige before grabbing each into capturas by name. Order matters: the period,
 * the saved projection and the saved final declaration come before the windows that read them.
 */
#include "app/manual/MundoEjemplo.h"
#include "app/MDICorvalin.h"
#include "bd/CreaBaseDatos.h"
#include "bd/tablas/FilaSujetoRetencion.h"
#include "platform/Ajustes.h"
#include "platform/AlmacenConexiones.h"
#include "platform/Contexto.h"
#include "platform/Dialogos.h"
#include "platform/Documentos.h"
#include "platform/Formularios.h"
#include "platform/Mensajes.h"
#include "platform/Reloj.h"
#include "platform/Rutas.h"
#include "platform/ui/ReportesQt.h"
#include "platform/ui/VisorReporte.h"
#include "platform/ui/VisorAyuda.h"
#include "shell/AccesoDatos.h"
#include "upgrade/ui/FrmActualiza.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <functional>

namespace {

// Boxes are answered as a user going ahead would: OK, or Yes to a question.
class MensajesEjemplo : public Mensajes {
public:
    // Shows nothing. When CORVALIN_MANUAL_CAJAS is set in the environment, each box's text goes to
    // stderr, so a run can show which boxes came up.
    Respuesta muestra(const QString& texto, const QString&, Icono, Botones botones) override
    {
        if (qEnvironmentVariableIsSet("CORVALIN_MANUAL_CAJAS"))
            std::fprintf(stderr, "caja: %s\n", qPrintable(texto));
        // Boxes offering Aceptar, or Aceptar and Cancelar, get Aceptar; every other set of buttons
        // gets Si.
        return botones == Botones::Aceptar || botones == Botones::AceptarCancelar ? Respuesta::Aceptar : Respuesta::Si;
    }
};

// The choosers answer with the folder or file the manual's reader is shown choosing.
class DialogosEjemplo : public Dialogos {
public:
    // Any dialog passed here is reported as Rejected without being run.
    int abre_modal(QDialog&) override { return QDialog::Rejected; }
    void abre_ventana_modal(QWidget&, QWidget*) override {}
    // The folder and file choosers return whatever toma_capturas stored in carpeta and archivo
    // just before pressing the button that opens them.
    QString pide_carpeta(const QString&, const QString&) override { return carpeta; }
    QString pide_archivo(const QString&, const QString&, const QString&) override { return archivo; }
    QString pide_destino(const QString&, const QString&, const QString&) override { return {}; }
    // These keep their value across windows until toma_capturas sets them again.
    QString carpeta, archivo;
};

class DocumentosEjemplo : public Documentos {
public:
    // Both calls report success, so MDICorvalin::abre_manual and abre_ayuda never show their
    // could-not-open boxes.
    bool abre(const QString&) override { return true; }
    bool abre_ayuda(const QString&, const QString&, QWidget*) override { return true; }
};

// Tax numbers of the sample world. crea_datos writes them to the database, and the windows are
// filled with the same values.
const QString kAgente = QStringLiteral("76543218");
const QString kEmpleada = QStringLiteral("12345679");
const QString kEmpleado = QStringLiteral("98765434");
const QString kProveedor = QStringLiteral("56789122");

// Runs five rounds of posted events and event processing, so that events posted while earlier ones
// were handled are also done before the next step or picture.
void atiende()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Returns the first visible top-level widget with this object name, or null. Hidden widgets are
// skipped, so a window closed earlier is not found again.
QWidget* ventana(const QString& nombre)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == nombre && w->isVisible())
            return w;
    return nullptr;
}

class Mundo {
public:
    // Settings are kept in a Corvalin.ini inside the temporary folder and paths are rooted there.
    // The clock starts at 15 June 2010.
    Mundo()
        : ajustes(dir.filePath(QStringLiteral("Corvalin.ini"))), reloj(QDate(2010, 6, 15)), rutas(dir.path()),
          formularios([] { return abre_conexion(); })
    {
        // C++ designated initializers must follow Contexto's declaration order, so a new service
        // field has to go in at its place.
        contexto = Contexto{.ajustes = &ajustes, .mensajes = &mensajes, .reloj = &reloj, .rutas = &rutas,
                            .documentos = &documentos, .dialogos = &dialogos, .conexiones = &conexiones,
                            .reportes = &reportes, .formularios = &formularios};
        // The destructor body uninstalls the context before any member it points to is destroyed.
        instala_contexto(&contexto);
    }
    ~Mundo() { instala_contexto(nullptr); }

    // Creates a new database in the db subfolder with the default key. It points both the stored
    // setting and the live state at it, then inserts the agent, two employees and a supplier.
    void crea_datos()
    {
        const QString bd = dir.filePath(QStringLiteral("db")) + QLatin1Char('/');
        crea_base_datos(bd, clave_bd_por_defecto(), 2009, 2011);
        ajustes.guarda_carpeta_bd(bd);
        contexto.estado.carpeta_bd = bd;
        principal(QStringLiteral("INSERT INTO agente_retenedor (nit_agente, nombre_agente, calle_agente, casa_agente, apto_agente, "
                                 "zona_agente, colonia_agente, municipio_agente, depto_agente, telefonos_agente, fax_agente, "
                                 "postal_agente, email_agente) VALUES (?, ?, '6a. Avenida', '8-20', NULL, 9, 'Centro', 1, 1, "
                                 "'23456789', NULL, '01009', 'contabilidad@ejemplo.com')"),
                  {kAgente, QStringLiteral("Comercial Ejemplo, S.A.")});
        // kTablaSujetoRetencion.inserta builds the SQL and its parameters from the row. Fields not
        // named take the row type's default member values.
        auto sujeto = [this](const QString& nit, const QString& nombre, const QString& inicio) {
            const Sentencia s = kTablaSujetoRetencion.inserta({.nit_sujeto = nit,
                                                               .nit_agente = kAgente,
                                                               .nombre_sujeto = nombre,
                                                               .calle_sujeto = QStringLiteral("4a. Calle"),
                                                               .casa_sujeto = QStringLiteral("3-15"),
                                                               .zona_sujeto = 1,
                                                               .colonia_sujeto = QStringLiteral("Centro"),
                                                               .municipio_sujeto = 1,
                                                               .depto_sujeto = 1,
                                                               .telefonos_sujeto = QStringLiteral("22334455"),
                                                               .finicio_sujeto = inicio});
            principal(s.sql, s.parametros);
        };
        sujeto(kEmpleada, QStringLiteral("Ana María Pérez López"), QStringLiteral("2008-03-01"));
        // The start dates differ: 2010-02-01 falls inside the worked year 2010, while 2008-03-01
        // falls before it.
        sujeto(kEmpleado, QStringLiteral("Luis Fernando Gómez"), QStringLiteral("2010-02-01"));
        principal(QStringLiteral("INSERT INTO proveedor (nit_proveedor, nombre_proveedor, nit_agente) VALUES (?, ?, ?)"),
                  {kProveedor, QStringLiteral("Transportes Rápidos, S.A."), kAgente});
    }

    // Each statement runs on a connection from abre_conexion, with the values bound to the ? marks
    // in order.
    void principal(const QString& sql, const QVariantList& valores) { abre_conexion()->ejecuta({sql, valores}); }

    // Makes the agent's 2010 annual period current in the settings and in the live state. Year and
    // month are zeroed so no monthly period stays current.
    void periodo_anual()
    {
        ajustes.guarda_periodo_anual(kAgente, texto_periodo_anual(2010));
        contexto.estado.nit_agente_actual = kAgente;
        contexto.estado.periodo_actual = texto_periodo_anual(2010);
        contexto.estado.anio_actual = 0;
        contexto.estado.mes_actual = 0;
    }

    // Makes June 2010 the agent's current monthly period. The annual period text is cleared.
    void periodo_mensual()
    {
        ajustes.guarda_periodo_mensual(QStringLiteral("2010"), QStringLiteral("6"), kAgente);
        contexto.estado.nit_agente_actual = kAgente;
        contexto.estado.periodo_actual.clear();
        contexto.estado.anio_actual = 2010;
        contexto.estado.mes_actual = 6;
    }

    // Declared first, so the folder exists before ajustes and rutas are built on its paths, and it
    // is removed only after every other member is gone.
    QTemporaryDir dir;
    Ajustes ajustes;
    MensajesEjemplo mensajes;
    DocumentosEjemplo documentos;
    DialogosEjemplo dialogos;
    RelojFijo reloj;
    Rutas rutas;
    AlmacenConexiones conexiones;
    ReportesQt reportes;
    FormulariosBD formularios;
    Contexto contexto;
};

// Types into a box as a user does (the box takes the focus, the text is typed, Tab leaves it).
void teclea(QWidget* w, const char* nombre, const QString& texto)
{
    // A missing control throws, which ends toma_capturas with this message.
    QWidget* campo = w->findChild<QWidget*>(QLatin1String(nombre));
    if (!campo)
        throw std::runtime_error(std::string("no hay control ") + nombre);
    campo->setFocus(Qt::TabFocusReason);
    atiende();
    // Selects the current text first so typing replaces it instead of adding to it; an editable
    // combo box is reached through its line edit.
    if (auto* c = qobject_cast<QLineEdit*>(campo))
        c->selectAll();
    else if (auto* l = qobject_cast<QComboBox*>(campo); l && l->lineEdit())
        l->lineEdit()->selectAll();
    QTest::keyClicks(campo, texto);
    // Tab leaves the field, so whatever the window does on leaving it runs before the next step.
    QTest::keyClick(campo, Qt::Key_Tab);
    atiende();
}

// Closes every report preview that is open as a top-level window, so none stands in front of the
// next window.
void cierra_vistas_previas()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<VisorReporte*>(w))
            w->close();
    atiende();
}

void pulsa(QWidget* w, const char* nombre)
{
    auto* b = w->findChild<QPushButton*>(QLatin1String(nombre));
    if (!b)
        throw std::runtime_error(std::string("no hay botón ") + nombre);
    // A real mouse click, so the button's clicked signal fires as it does for a user.
    QTest::mouseClick(b, Qt::LeftButton);
    atiende();
}

void elige(QWidget* w, const char* nombre, const QString& texto)
{
    auto* l = w->findChild<QComboBox*>(QLatin1String(nombre));
    // A missing combo box and a text that is not in its list both give -1 and throw.
    const int i = l ? l->findText(texto) : -1;
    if (i < 0)
        throw std::runtime_error(std::string("no se puede elegir en ") + nombre);
    l->setCurrentIndex(i);
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice. It
    // is emitted here so the window reacts as it would to a user.
    Q_EMIT l->activated(i);
    atiende();
}

}  // namespace

// Returns true with every picture in capturas under its name. On the first failure it returns
// false with error set, and pictures taken before the failure stay in capturas.
bool toma_capturas(const QString& ayuda, QHash<QString, QImage>& capturas, QString& error)
{
    try {
        // Mundo lives on the stack, so the context is uninstalled and the folder removed on every
        // exit, thrown or not.
        Mundo m;
        m.crea_datos();
        auto foto = [&](const QString& nombre, QWidget* w) {
            if (!w)
                throw std::runtime_error("no se abrió la ventana de " + nombre.toStdString());
            atiende();
            // grab pictures the widget alone, after pending events are handled, so nothing in
            // front of it appears.
            capturas.insert(nombre, w->grab().toImage());
        };

        // First start: no period chosen, the quick guide inside the main window.
        auto mdi = std::make_unique<MDICorvalin>();
        // A fixed size of 1016 by 640, so each run gives pictures of the same size.
        mdi->resize(1016, 640);
        mdi->show();
        mdi->activateWindow();
        // Throws if the window does not become active within QTest's default wait.
        if (!QTest::qWaitForWindowActive(mdi.get()))
            throw std::runtime_error("la ventana principal no llegó a ser la activa");
        foto(QStringLiteral("principal"), mdi.get());
        auto menu = [&](const char* nombre) {
            QMenu* m = mdi->findChild<QMenu*>(QLatin1String(nombre));
            // findChild searches the whole tree, so submenus are found too. Each menu is popped up
            // at the main window's top-left corner, pictured and hidden again.
            m->popup(mdi->mapToGlobal(QPoint(0, 0)));
            atiende();
            foto(QStringLiteral("menu_") + QLatin1String(nombre), m);
            m->hide();
        };
        for (const char* nombre : {"Archivo", "Catalogos", "Operaciones", "retencionAsalariado", "impresion",
                                   "procesoespecial", "ayuda"})
            menu(nombre);

        // Each window as its menu item opens it; `antes` fills it as the manual tells.
        auto abre_como = [&](const char* item, const char* nombre, const QString& captura,
                             const std::function<void(QWidget*)>& antes) {
            // Finds the item by the object name crea_menu gave it and triggers it as a click
            // would.
            QAction* a = mdi->findChild<QAction*>(QLatin1String(item));
            if (!a)
                throw std::runtime_error(std::string("no hay item ") + item);
            a->trigger();
            atiende();
            // The window is looked up by its own object name, which is also the picture's name
            // unless abre_como is given another.
            QWidget* w = ventana(QLatin1String(nombre));
            if (!w)
                throw std::runtime_error(std::string("no se abrió ") + nombre);
            // Made active and waited for before filling, so typed keys and clicks reach it.
            w->activateWindow();
            if (!QTest::qWaitForWindowActive(w))
                throw std::runtime_error(std::string("no llegó a ser la ventana activa: ") + nombre);
            if (antes)
                antes(w);
            foto(captura, w);
            // Closed after the picture, so ventana finds only the window opened by the next
            // trigger.
            w->close();
            atiende();
        };
        auto abre = [&](const char* item, const char* nombre, const std::function<void(QWidget*)>& antes = {}) {
            abre_como(item, nombre, QLatin1String(nombre), antes);
        };

        // The folder window shows where the files are: the sample's own folder is a temporary
        // one, so for this picture the folder reads as an installation's would.
        const QString carpeta_bd = m.contexto.estado.carpeta_bd;
        // The setting and the state are changed together here and restored together after the
        // picture, so the two always agree; FrmAgente and later windows use the real database
        // folder.
        m.ajustes.guarda_carpeta_bd(QStringLiteral("/home/usuario/Corvalin/db/"));
        m.contexto.estado.carpeta_bd = QStringLiteral("/home/usuario/Corvalin/db/");
        abre("DB", "FrmSeleccDB", [&](QWidget* w) {
            // Read by the folder chooser when Command1 is pressed.
            m.dialogos.carpeta = QStringLiteral("/media/compartido/Corvalin/db");
            pulsa(w, "Command1");
        });
        m.ajustes.guarda_carpeta_bd(carpeta_bd);
        m.contexto.estado.carpeta_bd = carpeta_bd;
        abre("AgenteRetenedor", "FrmAgente");
        abre("RegimenAsa", "FrmAnual", [](QWidget* w) {
            elige(w, "CmbNIT", kAgente);
            elige(w, "ListPerAnual", texto_periodo_anual(2010));
        });
        // The period is also set directly, so the windows that follow do not depend on how
        // FrmAnual stored its choice.
        m.periodo_anual();
        abre("SujetoRetencion", "FrmAsalariado");
        abre("Expatronos", "FrmAgregaExpatronos");
        abre("Proyectada", "FrmProyectada", [](QWidget* w) {
            teclea(w, "Casilla3", kEmpleada);
            teclea(w, "casilla21", QStringLiteral("96000"));
            pulsa(w, "Calcular");
        });
        // The projection the manual stores, so the later windows have something to show.
        abre_como("Proyectada", "FrmProyectada", QStringLiteral("FrmProyectada_grabada"), [](QWidget* w) {
            teclea(w, "Casilla3", kEmpleada);
            teclea(w, "casilla21", QStringLiteral("96000"));
            pulsa(w, "Calcular");
            // Grabar stores the projection that FrmActualizada and the later windows read.
            pulsa(w, "Grabar");
        });
        abre("Actualizaciones", "FrmActualizada");
        // The year is over: the final declaration takes the twelve months withheld, and the
        // credit for VAT from the employee's returns.
        m.reloj.fija(QDate(2010, 12, 31));
        // The clock was moved to 31 December 2010 just above and stays there for every later
        // window.
        abre("Definitiva", "FrmDefinitiva", [](QWidget* w) {
            teclea(w, "Casilla3", kEmpleada);
            teclea(w, "Casilla48", QStringLiteral("5760"));
            pulsa(w, "Calcular");
        });
        // The final declaration the manual stores, so that form 108 has its row.
        abre_como("Definitiva", "FrmDefinitiva", QStringLiteral("FrmDefinitiva_grabada"), [](QWidget* w) {
            teclea(w, "Casilla3", kEmpleada);
            teclea(w, "Casilla48", QStringLiteral("5760"));
            pulsa(w, "Calcular");
            pulsa(w, "Grabar");
        });
        abre("RangosConstancias", "FrmCorrelativoConstancia");
        abre("GeneraConstancias", "FrmGeneraCAsalariado",
             [](QWidget* w) { elige(w, "Cmb_periodo", texto_periodo_anual(2010)); });
        abre("form108", "FrmGenera108");
        // Form 108 previewed and saved, as form 107 needs it; its preview is closed unseen.
        abre_como("form108", "FrmGenera108", QStringLiteral("FrmGenera108_grabado"), [](QWidget* w) {
            pulsa(w, "Previsualizar");
            pulsa(w, "Grabar");
            cierra_vistas_previas();
        });
        abre("form107", "FrmGenera107");
        abre("declaracionpatrono", "FrmImprimeDeclaracion");
        abre("cu8a", "FrmImprimeConstAsalariado");
        abre("Imprimeconcilia", "FrmImprimeConcilia");
        abre("cargaconstancias", "FrmCargaDocumento", [&](QWidget* w) {
            m.dialogos.archivo = QStringLiteral("/home/usuario/Documentos/definitivas2010.isr");
            pulsa(w, "cmd_dire");
        });
        abre("generaXML", "FrmGeneraXML", [&](QWidget* w) {
            m.dialogos.carpeta = QStringLiteral("/home/usuario/Documentos/Envios");
            pulsa(w, "cmd_dir");
        });
        abre("Exp_Proyectada", "FrmExportaProyectada");

        abre("OtrasReten", "FrmMensual", [](QWidget* w) {
            elige(w, "CmbNit", kAgente);
            elige(w, "CmbMes", QStringLiteral("Junio"));
            elige(w, "CmbAno", QStringLiteral(" 2010"));  // the list writes each year after a blank
        });
        m.periodo_mensual();
        abre("Proveedores", "FrmProveedor");
        abre("constanciaReten", "FrmRetencionIPF");
        abre("anexoconstancia", "FrmAnexoConstancia");
        abre("cu8p", "FrmImprimeConstancia");
        abre("ResumenISR", "FrmImprimeResumen");
        abre("acercade", "About");

        // The help viewer is shown on its own, at the FrmProyectada page of the help file the
        // caller gave; it throws when it cannot show it.
        VisorAyuda visor;
        if (!visor.muestra(ayuda, QStringLiteral("FrmProyectada")))
            throw std::runtime_error("no se pudo mostrar la ayuda " + ayuda.toStdString());
        foto(QStringLiteral("VisorAyuda"), &visor);
        visor.close();

        // The updater, beside a cabinet, finding an installed tree under its search root.
        QDir(m.dir.path()).mkpath(QStringLiteral("instalado/Corvalin31"));
        // Opening for writing creates each file empty, and the temporary QFile closes it at the
        // end of the statement.
        QFile(m.dir.filePath(QStringLiteral("Update.cab"))).open(QIODevice::WriteOnly);
        QFile(m.dir.filePath(QStringLiteral("instalado/Corvalin31/Corvalin"))).open(QIODevice::WriteOnly);
        // The updater is given the instalado folder, where the tree made above sits.
        FrmActualiza actualiza(m.dir.filePath(QStringLiteral("instalado")), 0);
        // carga must succeed before the form is shown; otherwise the run throws.
        if (!actualiza.carga())
            throw std::runtime_error("el actualizador no cargó");
        actualiza.show();
        if (!QTest::qWaitForWindowExposed(&actualiza))
            throw std::runtime_error("el actualizador no llegó a mostrarse");
        m.dialogos.carpeta = QStringLiteral("/opt/Corvalin");
        // cmdBuscar takes the folder /opt/Corvalin, set just above, from the folder chooser.
        pulsa(&actualiza, "cmdBuscar");
        foto(QStringLiteral("frmActualiza"), &actualiza);
        actualiza.hide();
        // The main window is destroyed here, before Mundo, while the context it used is still
        // installed.
        mdi.reset();
        atiende();
    } catch (const std::exception& e) {
        // e.what() is read as UTF-8 because the messages above put QString names through
        // toStdString.
        error = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}
