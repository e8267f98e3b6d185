/*
 * Fakes the program's dialogs for tests. Each modal window or file chooser is recorded, then
 * answered by the next action or text from its own queue. An empty queue records the window as
 * unexpected and fails the test.
 */
#include "tests/support/ui/DialogosGuion.h"
#include "tests/support/FallaPrueba.h"
#include "tests/support/ui/VentanaPrueba.h"
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

int DialogosGuion::abre_modal(QDialog& ventana)
{
    modales << ventana.objectName();
    if (acciones_.isEmpty()) {
        inesperados << ventana.objectName();
        falla_prueba(QStringLiteral("Ventana modal sin acción en el guion: %1").arg(ventana.objectName()));
        // Rejected, so the program takes its cancel path.
        return QDialog::Rejected;
    }
    return acciones_.dequeue()(ventana);
}

namespace {

// A chooser with no answer scripted fails the test and answers as cancelled; a test that means
// the user to cancel scripts an empty answer.
QString respuesta_de(QQueue<QString>& cola, const QString& titulo)
{
    if (cola.isEmpty()) {
        falla_prueba(QStringLiteral("Selector sin respuesta en el guion: %1").arg(titulo));
        return QString();
    }
    return cola.dequeue();
}

} // namespace

QString DialogosGuion::pide_carpeta(const QString& titulo, const QString& inicial)
{
    pedidos << titulo;
    iniciales << inicial;
    return respuesta_de(carpetas_, titulo);
}

// The filter argument is ignored; files, folders and destinations each draw from a separate queue.
QString DialogosGuion::pide_archivo(const QString& titulo, const QString&, const QString& inicial)
{
    pedidos << titulo;
    iniciales << inicial;
    return respuesta_de(archivos_, titulo);
}

QString DialogosGuion::pide_destino(const QString& titulo, const QString&, const QString& inicial)
{
    pedidos << titulo;
    iniciales << inicial;
    return respuesta_de(destinos_, titulo);
}

void DialogosGuion::abre_ventana_modal(QWidget& ventana, QWidget* sobre)
{
    modales << ventana.objectName();
    duenios << (sobre ? sobre->window()->objectName() : QString());
    // The scripted action may destroy the window, so it is watched through a QPointer and touched
    // afterwards only if it is still alive.
    QPointer<QWidget> vigilada(&ventana);
    ventana.setWindowModality(Qt::ApplicationModal);
    espera_activa(&ventana);
    if (acciones_ventana_.isEmpty()) {
        inesperados << ventana.objectName();
        falla_prueba(QStringLiteral("Ventana modal sin acción en el guion: %1").arg(ventana.objectName()));
    } else
        acciones_ventana_.dequeue()(ventana);
    if (vigilada) {
        vigilada->close();
        // Closing can delete the window as well, hence the second check before modality is reset.
        if (vigilada)
            vigilada->setWindowModality(Qt::NonModal);
    }
    // Events posted while closing are handled before the program goes on.
    QApplication::processEvents();
}
