#pragma once
#include <QString>

// The explanation of the last database failure the user has not been shown. Many routines
// answer a failure with a code, and the window then shows a fixed text of its own ("No se pudo
// ingresar a la base de datos"), saying by the call it makes that the text is about that failure:
// that box carries the explanation left here (shell/Avisos).
// It belongs to what the user is doing now: it is forgotten when any box is shown and at the
// user's next key or click, so a failure met earlier never reaches the box of a later action.

// Leaves the explanation (empty for a failure nobody can act on: it replaces an older one all
// the same). An owed text stays as it is.
void anota_falla_sin_mostrar(const QString& explicacion);

// Leaves the whole text of a box a routine owes the user about its failure, to follow the
// window's own text for it. Unlike an explanation it is never just forgotten: no later failure
// replaces it and the user's next key or click leaves it. `muestra` shows it on its own
// (shell/Avisos gives its way of showing boxes, so that a box shown from here counts as its
// own). False when it cannot wait (work away from the windows' thread): the caller shows it at
// once.
bool anota_falla_debida(const QString& texto, void (*muestra)());

// Whether what is left is such an owed text.
bool hay_falla_debida();

// Shows now, on its own, an owed text still left: the layers that open a modal window, a chooser,
// a report or a box of their own call it first, so that the owed box comes before what they
// open, never over it nor after it.
void adelanta_falla_debida();

// Forgets an explanation left, for a box that tells the failure itself; an owed text stays.
void olvida_explicacion();

// What is left, explanation or owed text, and forgets it: for the box that shows it.
QString toma_falla_sin_mostrar();
