// Upgrade: brings an installed Corvalin 3.1 to 3.2 from the cabinet beside it.
#include "platform/ArchivoEntero.h"
#include "platform/Contexto.h"
#include "platform/Rutas.h"
#include "platform/ui/DialogosQt.h"
#include "upgrade/ui/FrmActualiza.h"
#include "upgrade/ui/MensajesLineas.h"
#include "platform/ui/TraduccionQt.h"
#include <QApplication>

int main(int argc, char** argv)
{
    escrituras_sin_senal_de_limite();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Actualizacion"));
    QApplication::setOrganizationName(QStringLiteral("Corvalin"));
    // A tool window does not count as the last window: closing a message box over it would
    // end the program. The window says when the program ends.
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt's own buttons and dialogs speak Spanish, as the program does.
    instala_traduccion_qt(app);

    MensajesLineas mensajes;
    DialogosQt dialogos;
    Rutas rutas;
    Contexto contexto;
    contexto.mensajes = &mensajes;
    contexto.dialogos = &dialogos;
    contexto.rutas = &rutas;
    instala_contexto(&contexto);

    FrmActualiza ventana;
    if (!ventana.carga())
        return 0;
    QObject::connect(&ventana, &FrmActualiza::fin_programa, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    ventana.show();
    return app.exec();
}
