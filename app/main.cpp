// Corvalin: the withholding agent's income-tax records.
#include "platform/Ajustes.h"
#include "platform/AlmacenConexiones.h"
#include "platform/ArchivoEntero.h"
#include "platform/Contexto.h"
#include "platform/Formularios.h"
#include "platform/Reloj.h"
#include "platform/Rutas.h"
#include "platform/ui/DialogosQt.h"
#include "platform/ui/DocumentosQt.h"
#include "platform/ui/MensajesQt.h"
#include "platform/ui/ReportesQt.h"
#include "platform/ui/TraduccionQt.h"
#include "shell/AccesoDatos.h"
#include "shell/ui/RuedaConFoco.h"
#include "app/AbridoresPrograma.h"
#include "app/MDICorvalin.h"
#include <QApplication>

int main(int argc, char** argv)
{
    escrituras_sin_senal_de_limite();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvalin"));
    QApplication::setOrganizationName(QStringLiteral("Corvalin"));
    // Qt's own buttons and dialogs speak Spanish, as the program does.
    instala_traduccion_qt(app);
    // Before any window, so the message boxes and choosers keep the wheel's rule as well.
    instala_rueda_con_foco();

    // The services live on main's stack for the whole run, and the context holds only their
    // addresses, so each must outlive the window and the event loop.
    Ajustes ajustes;
    MensajesQt mensajes;
    DocumentosQt documentos;
    DialogosQt dialogos;
    Reloj reloj;
    Rutas rutas;
    AlmacenConexiones conexiones;
    ReportesQt reportes;
    // FormulariosBD is given a way to open a connection, not an open connection.
    FormulariosBD formularios([] { return abre_conexion(); });
    Contexto contexto;
    contexto.ajustes = &ajustes;
    contexto.mensajes = &mensajes;
    contexto.documentos = &documentos;
    contexto.dialogos = &dialogos;
    contexto.reloj = &reloj;
    contexto.rutas = &rutas;
    contexto.conexiones = &conexiones;
    contexto.reportes = &reportes;
    contexto.formularios = &formularios;
    // The context is installed and the openers registered before the main window is built, because
    // its constructor already starts the program through inicia_programa.
    instala_contexto(&contexto);
    registra_abridores_del_programa();

    // Declared after the services, so it is destroyed first when main returns, while everything it
    // points to still exists.
    MDICorvalin ventana;
    ventana.showMaximized();
    // Returns the loop's exit code, which MDICorvalin::closeEvent sets to 0 unless al_terminar
    // gave another way to end.
    return app.exec();
}
