/*
 * Sends Return and Enter in watched widgets either to a focus move or to a piece of work. Each
 * widget holds one Destino, and a later call for the same widget replaces it. The filter is
 * installed only once, and the entry is dropped when the widget is destroyed.
 */
#include "shell/ui/MapaEnter.h"
#include "shell/Avisos.h"
#include <QKeyEvent>
#include <QWidget>

MapaEnter::MapaEnter(QObject* padre) : QObject(padre) {}

void MapaEnter::enlaza(QWidget* desde, QWidget* hacia) { vigila(desde, {hacia, {}, {}}); }

void MapaEnter::enlaza(QWidget* desde, QWidget* hacia, std::function<bool()> cuando)
{
    vigila(desde, {hacia, std::move(cuando), {}});
}

void MapaEnter::al_pulsar(QWidget* campo, std::function<void()> trabajo) { vigila(campo, {nullptr, {}, std::move(trabajo)}); }

void MapaEnter::vigila(QWidget* campo, Destino destino)
{
    // The filter is installed and the destroy hook connected only for a widget not yet watched.
    if (!destinos_.contains(campo)) {
        campo->installEventFilter(this);
        connect(campo, &QObject::destroyed, this, [this](QObject* o) { destinos_.remove(o); });
    }
    destinos_.insert(campo, std::move(destino));
}

bool MapaEnter::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
        return false;
    const auto destino = destinos_.constFind(objeto);
    if (destino == destinos_.constEnd())
        return false;
    if (destino->trabajo) {
        // A copy: the work may replace this field's entry.
        const std::function<void()> trabajo = destino->trabajo;
        atrapa_errores(trabajo);
        // The key is consumed once the work has run.
        return true;
    }
    if (!destino->hacia)
        return false;
    if (!destino->cuando || destino->cuando())
        destino->hacia->setFocus(Qt::TabFocusReason);
    // Enter is consumed even when the condition fails, so focus stays where it is.
    return true;
}
