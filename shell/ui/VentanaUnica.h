#pragma once
#include <QString>

class QWidget;

// Every working window exists once, whichever road opened it (the menu, or another window).

// The open (visible) top-level window of that name, or nullptr.
QWidget* ventana_abierta(const QString& nombre);

// Shows a window, restored when minimised, in front and active. A window shown for the first
// time is owned by the main window, so that it stays above it while it is open.
void trae_al_frente(QWidget* ventana);

// The road by which a window opens another and waits for it: `ventana` (new, not shown yet,
// deleted when it closes) is shown modally over `sobre` through the dialog layer and this
// returns once it has closed. When a window of the same name is already open (modeless, from
// the menu), that one is brought forward instead, `ventana` is discarded, and this returns
// at once: false then, true when `ventana` was shown.
bool muestra_modal_unica(QWidget* ventana, QWidget* sobre);

// The same road without the one-instance rule: `ventana` is always shown modally over `sobre`
// and this returns once it has closed. For a form that a window fills for its own question and
// waits for: one of the same name already open from the menu stays as the user left it, and is
// blocked like every other window until the form closes.
void muestra_modal(QWidget* ventana, QWidget* sobre);

// Shows `ventana` modeless and returns at once; an open window of the same name is brought
// forward instead and `ventana` is discarded.
void muestra_sin_esperar_unica(QWidget* ventana);
