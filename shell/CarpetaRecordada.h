#pragma once
#include "platform/Ajustes.h"
#include <QString>

// The files a dialog asks for are kept together, often far from the user's own folder: the dialog
// opens where the user last chose, in this run or an earlier one, while that folder is there, and
// otherwise in the user's own folder.
QString carpeta_inicial(CarpetaDialogo dialogo);
// Keeps the folder chosen for next time. One that cannot be kept costs the user only the walk to
// it next time: what was chosen goes on all the same, with nothing to tell.
void recuerda_carpeta(CarpetaDialogo dialogo, const QString& carpeta);
