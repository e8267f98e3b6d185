#include "platform/ui/LugarVentana.h"
#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

// A title bar above and a border around, as the usual desktops draw them, for a window whose
// real frame the window manager has not told yet.
constexpr QMargins kMarcoSupuesto(8, 40, 8, 8);

// The position along one axis that brings a stretch [inicio, inicio + largo) inside
// [desde, hasta): the least move, and the start of the room when it is longer.
int dentro(int inicio, int largo, int desde, int hasta)
{
    return std::max(desde, std::min(inicio, hasta - largo));
}

} // namespace

QMargins marco_de(const QWidget* ventana)
{
    const QRect cliente = ventana->geometry();
    const QRect marco = ventana->frameGeometry();
    if (!ventana->isVisible() || cliente == marco)
        return kMarcoSupuesto;
    return {cliente.left() - marco.left(), cliente.top() - marco.top(), marco.right() - cliente.right(),
            marco.bottom() - cliente.bottom()};
}

QRect marco_en_pantalla(const QWidget* ventana) { return {ventana->pos(), ventana->size().grownBy(marco_de(ventana))}; }

QRect area_libre(const QWidget* ventana)
{
    const QScreen* pantalla = ventana->screen();
    if (!pantalla)
        pantalla = QGuiApplication::primaryScreen();
    return pantalla ? pantalla->availableGeometry() : QRect();
}

QMainWindow* ventana_principal()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* principal = qobject_cast<QMainWindow*>(w))
            return principal;
    return nullptr;
}

QRect area_de_trabajo(const QWidget* ventana)
{
    const QRect area = area_libre(ventana);
    return ventana == ventana_principal() ? area : area_bajo_el_menu(area);
}

QRect area_bajo_el_menu(const QRect& libre)
{
    QRect area = libre;
    const QMainWindow* principal = ventana_principal();
    if (!area.isValid() || !principal || !principal->isVisible() || principal->isMinimized())
        return area;
    const QWidget* menu = principal->menuWidget();
    if (!menu || !menu->isVisible())
        return area;
    const QRect barra(menu->mapToGlobal(QPoint(0, 0)), menu->size());
    const int debajo = barra.bottom() + 1;
    if (barra.intersects(area) && debajo - area.top() <= area.height() / 2)
        area.setTop(std::max(area.top(), debajo));
    return area;
}

void centra_en(QWidget* ventana, const QRect& area)
{
    if (!area.isValid())
        return;
    QRect marco = marco_en_pantalla(ventana);
    marco.moveCenter(area.center());
    ventana->move(std::max(marco.left(), area.left()), std::max(marco.top(), area.top()));
}

void mete_en(QWidget* ventana, const QRect& area)
{
    if (!area.isValid())
        return;
    const QRect marco = marco_en_pantalla(ventana);
    const QPoint lugar(dentro(marco.left(), marco.width(), area.left(), area.right() + 1),
                       dentro(marco.top(), marco.height(), area.top(), area.bottom() + 1));
    if (lugar != marco.topLeft())
        ventana->move(lugar);
}
