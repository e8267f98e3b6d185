/*
 * Runs a callback when a watched field gets the focus, through an event filter owned by the field.
 */
#include "shell/ui/AlEntrar.h"
#include "shell/Avisos.h"
#include <QFocusEvent>
#include <QWidget>

// Being the field's child, the watcher is deleted with the field, so vigila needs no owner.
AlEntrar::AlEntrar(QWidget* campo, std::function<void()> trabajo) : QObject(campo), trabajo_(std::move(trabajo))
{
    campo->installEventFilter(this);
}

void AlEntrar::vigila(QWidget* campo, std::function<void()> trabajo) { new AlEntrar(campo, std::move(trabajo)); }

bool AlEntrar::eventFilter(QObject*, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn) {
        const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
        // Focus coming back from a popup list or from window activation is ignored; any other
        // reason runs the work, and errors are shown through atrapa_errores.
        if (razon != Qt::PopupFocusReason && razon != Qt::ActiveWindowFocusReason)
            atrapa_errores(trabajo_);
    }
    // Returning false lets the field still receive its focus event.
    return false;
}
