#include "shell/ui/VentanaUnica.h"
#include "platform/Contexto.h"
#include "platform/Dialogos.h"
#include "platform/ui/DuenioVentana.h"
#include "platform/ui/LugarVentana.h"
#include <QApplication>
#include <QMainWindow>
#include <QWidget>

QWidget* ventana_abierta(const QString& nombre)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // A closed window may wait for its deletion a moment: it no longer counts as open.
        if (w->objectName() == nombre && w->isVisible())
            return w;
    }
    return nullptr;
}

void trae_al_frente(QWidget* ventana)
{
    if (ventana->isMinimized()) {
        ventana->showNormal();
    } else {
        // A tool window (the about box) needs no owner: the window system keeps it above the
        // program's windows already.
        muestra_sobre(ventana, ventana->windowType() == Qt::Window ? ventana_principal() : nullptr);
    }
    ventana->raise();
    ventana->activateWindow();
}

namespace {

// The open window of the new one's name, other than itself; the new one is then discarded.
QWidget* ya_abierta(QWidget* nueva)
{
    QWidget* abierta = ventana_abierta(nueva->objectName());
    if (abierta && abierta != nueva) {
        delete nueva;
        trae_al_frente(abierta);
        return abierta;
    }
    return nullptr;
}

} // namespace

bool muestra_modal_unica(QWidget* ventana, QWidget* sobre)
{
    if (ya_abierta(ventana))
        return false;
    muestra_modal(ventana, sobre);
    return true;
}

void muestra_modal(QWidget* ventana, QWidget* sobre)
{
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    ctx().dialogos->ejecuta_ventana(*ventana, sobre);
}

void muestra_sin_esperar_unica(QWidget* ventana)
{
    if (ya_abierta(ventana))
        return;
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    trae_al_frente(ventana);
}
