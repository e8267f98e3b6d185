#pragma once
#include <QString>

// The explanation of the last database failure the user has not been shown. Many routines
// answer a failure with a code, and the window then shows a fixed text of its own ("No se pudo
// ingresar a la base de datos"): that box carries the explanation left here (shell/Avisos).
// It belongs to what the user is doing now: it is forgotten when any box is shown and at the
// user's next key or click, so a failure met earlier never reaches the box of a later action.

// Leaves the explanation (empty for a failure nobody can act on: it replaces an older one all
// the same).
void anota_falla_sin_mostrar(const QString& explicacion);

// The explanation left, and forgets it.
QString toma_falla_sin_mostrar();
