#include "shell/ui/MapaEnter.h"
#include <QKeyEvent>
#include <QWidget>

MapaEnter::MapaEnter(QObject* padre) : QObject(padre) {}

void MapaEnter::enlaza(QWidget* desde, QWidget* hacia)
{
    siguiente_.insert(desde, hacia);
    desde->installEventFilter(this);
    connect(desde, &QObject::destroyed, this, [this](QObject* o) { siguiente_.remove(o); });
}

bool MapaEnter::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
        return false;
    const QPointer<QWidget> hacia = siguiente_.value(objeto);
    if (!hacia)
        return false;
    hacia->setFocus(Qt::TabFocusReason);
    return true;
}
