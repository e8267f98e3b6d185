#pragma once
#include <QMargins>
#include <QRect>

class QMainWindow;
class QWidget;

// Where the program's windows open on the screen: the working windows and the print preview
// alike.

// The room the window manager's frame takes around a window: the real one once the window
// shows with it, else a frame as large as the usual desktops draw.
QMargins marco_de(const QWidget* ventana);
// The frame of a window at its present place and size: where the window manager puts it (at
// the window's position) once it draws it, whether it has told its size yet or not.
QRect marco_en_pantalla(const QWidget* ventana);
// The free area of the screen a window opens on (the screen less its panels).
QRect area_libre(const QWidget* ventana);

// The program's main window, or nullptr while none is built.
QMainWindow* ventana_principal();

// The room a window of the program opens in: the free area of its screen below the main
// window's menu bar (area_bajo_el_menu), so that a window kept above the main window never
// covers its menu; the main window's own is the whole free area.
QRect area_de_trabajo(const QWidget* ventana);
// The part of a free area `libre` below the main window's menu bar. The whole of it when the main
// window is not shown there, or when its menu bar lies in the lower half of it (the user put the
// main window low), where the room below would be too little.
QRect area_bajo_el_menu(const QRect& libre);

// Places a window, at its present size, in the middle of `area`, its frame never above or left
// of it, so that its title bar can always be reached.
void centra_en(QWidget* ventana, const QRect& area);
// Moves a window the least that brings its frame inside `area` (its top left corner first,
// when it is larger): a window inside stays where it is.
void mete_en(QWidget* ventana, const QRect& area);
