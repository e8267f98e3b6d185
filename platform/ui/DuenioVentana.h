#pragma once

class QWidget;

// A window's owner for the window system: a window stays above its owner while both are open,
// so a click on the owner never hides it (the working windows above the main window, a form
// above the window that waits for it). The owned window keeps its own kind: a normal window
// keeps its entry on the desktop's task list wherever the desktop lists owned windows.

// Shows `ventana` (a top-level window without parent) owned by the window of `duenio`, unless
// it has an owner already or `duenio` is null; a shown window is only told its owner again.
void muestra_sobre(QWidget* ventana, const QWidget* duenio);
