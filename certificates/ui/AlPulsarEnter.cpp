/*
 * Turns Return or keypad Enter in a field into the window's work, run through atrapa_errores, and
 * swallows the key.
 */
#include "certificates/ui/AlPulsarEnter.h"
#include "shell/Avisos.h"
#include <QKeyEvent>
#include <QWidget>

AlPulsarEnter::AlPulsarEnter(QWidget* campo, std::function<void()> trabajo) : QObject(campo), trabajo_(std::move(trabajo))
{
    campo->installEventFilter(this);
}

// The filter is parented to the field, so it is deleted with it and the caller keeps no pointer.
void AlPulsarEnter::vigila(QWidget* campo, std::function<void()> trabajo) { new AlPulsarEnter(campo, std::move(trabajo)); }

bool AlPulsarEnter::eventFilter(QObject*, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
        return false;
    atrapa_errores(trabajo_);
    return true;
}
