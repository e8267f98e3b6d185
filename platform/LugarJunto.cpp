/*
 * Places a window beside another by choosing a side, narrowing the width to that side's room but
 * not below `minimo`, and clamping the rectangle inside the screen's free area.
 */
#include "platform/LugarJunto.h"
#include <algorithm>

QRect lugar_junto_a(const QRect& ventana, const QSize& deseado, int minimo, const QRect& pantalla)
{
    int ancho = std::min(deseado.width(), pantalla.width());
    const int alto = std::min(deseado.height(), pantalla.height());
    const int derecha = std::max(0, pantalla.right() - ventana.right());
    const int izquierda = std::max(0, ventana.left() - pantalla.left());
    // With ventana spanning x 100..499 on a screen 0..799 and a wanted width of 400, there are 300
    // free on the right and 100 on the left, so the right is chosen and the width becomes 300.
    const bool a_la_derecha = derecha >= ancho || (izquierda < ancho && derecha >= izquierda);
    ancho = std::clamp(a_la_derecha ? derecha : izquierda, std::min(minimo, ancho), ancho);
    const int x = a_la_derecha ? ventana.right() + 1 : ventana.left() - ancho;
    const int y = ventana.top();
    return {std::clamp(x, pantalla.left(), pantalla.right() + 1 - ancho), std::clamp(y, pantalla.top(), pantalla.bottom() + 1 - alto),
            ancho, alto};
}
