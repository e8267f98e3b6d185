#pragma once
#include <QRect>
#include <QSize>

// Where a window of size `deseado` goes beside `ventana` (both frames, in screen coordinates)
// on a screen whose free area is `pantalla`: on the right when it fits there, else on the left
// when it fits there, else on the side with more room, narrowed to that room but not below
// `minimo`. It never leaves the screen, so with no room on either side it covers part of
// `ventana` rather than part of itself.
QRect lugar_junto_a(const QRect& ventana, const QSize& deseado, int minimo, const QRect& pantalla);

