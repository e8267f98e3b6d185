#pragma once
#include "platform/ui/LugarVentana.h"

class QWidget;

// Design sizes are in twips; 15 twips make one pixel.
constexpr int twips(int medida) { return medida / 15; }

// A working window of fixed size: a top-level window of its own (so that disabling the main
// window leaves it alone) with a close box and neither maximise nor minimise box, sized to
// its contents, centred below the main window's menu bar (in the room area_de_trabajo gives), so
// that the menu stays in reach while the window stays above the main window. Closing it discards
// it, so the next time the menu shows it it loads afresh.
//
// A window drawn taller or wider than that room (less its frame) opens inside it: the tallest
// of the parts its layout stacks (the frame of boxes; the widest part for a window too wide
// only) scrolls, the others (buttons, status bar) stay in sight. A window that fits is left as
// drawn.
//
// The program's rule of the mouse wheel over lists and number boxes (RuedaConFoco) holds in the
// window from here on, whether the program's start has put it in place or not.
void prepara_ventana_fija(QWidget* ventana);
// The size part alone: a window whose contents grow after it was prepared fixes its size again
// (never below its minimum size, never beyond its room). A window not shown yet is centred
// anew; a shown one stays where the user put it, moved only as far as it must to stay in its
// room.
void fija_tamano_ventana(QWidget* ventana);

// Places a window, at its present size, in the middle of the free area of its screen, its
// frame never above or left of that area, so its title bar can always be reached.
void centra_en_pantalla(QWidget* ventana);
