#pragma once
#include <QMargins>

class QRect;
class QWidget;

// Design sizes are in twips; 15 twips make one pixel.
constexpr int twips(int medida) { return medida / 15; }

// A working window of fixed size: a top-level window of its own (so that disabling the main
// window leaves it alone) with a close box and neither maximise nor minimise box, sized to
// its contents, centred on the screen. Closing it discards it, so the next time the menu
// shows it it loads afresh.
//
// A window drawn taller or wider than the free area of its screen (less its frame) opens
// inside that area: the tallest of the parts its layout stacks (the frame of boxes; the widest
// part for a window too wide only) scrolls, the others (buttons, status bar) stay in sight. A
// window that fits is left as drawn.
//
// The program's rule of the mouse wheel over lists and number boxes (RuedaConFoco) holds in the
// window from here on, whether the program's start has put it in place or not.
void prepara_ventana_fija(QWidget* ventana);
// The size part alone: a window whose contents grow after it was prepared fixes its size again
// (never below its minimum size, never beyond the free area) and is centred anew.
void fija_tamano_ventana(QWidget* ventana);

// Places a window, at its present size, in the middle of the free area of its screen, its
// frame never above or left of that area, so its title bar can always be reached.
void centra_en_pantalla(QWidget* ventana);

// The room the window manager's frame takes around a window: the real one once the window
// shows with it, else a frame as large as the usual desktops draw.
QMargins marco_de(const QWidget* ventana);
// The free area of the screen a window opens on (the screen less its panels).
QRect area_libre(const QWidget* ventana);
