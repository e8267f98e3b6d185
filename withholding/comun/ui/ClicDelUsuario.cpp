/*
 * Watches every focus arrival in the application through a filter on qApp. It remembers the
 * window's control last focused by mouse or shortcut, and forgets it when tabbing or the program
 * moves the focus.
 */
#include "withholding/comun/ui/ClicDelUsuario.h"
#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

ClicDelUsuario::ClicDelUsuario(QWidget* ventana) : QObject(ventana), ventana_(ventana) { qApp->installEventFilter(this); }

bool ClicDelUsuario::foco_puesto_por_el_usuario() const
{
    QWidget* foco = QApplication::focusWidget();
    // This is also false once the remembered control is destroyed, since the QPointer then reads
    // null.
    return foco && foco == puesto_;
}

bool ClicDelUsuario::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::FocusIn)
        return false;
    auto* control = qobject_cast<QWidget*>(objeto);
    if (!control || !ventana_->isAncestorOf(control))
        return false;
    // The focus coming back from a box, a list's popup or another window is no move of the user's.
    switch (static_cast<QFocusEvent*>(evento)->reason()) {
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
        puesto_ = control;
        break;
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::OtherFocusReason:
        puesto_ = nullptr;
        break;
    default:
        break;
    }
    // The event is never consumed, so the control still receives its focus.
    return false;
}
