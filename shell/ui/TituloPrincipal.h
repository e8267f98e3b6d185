#pragma once
#include <QString>

// Sets the caption of the main window (the top-level window named "MDICorvalin"); does
// nothing when there is none.
void fija_titulo_principal(const QString& titulo);
