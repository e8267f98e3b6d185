#pragma once
#include <QLocale>

class QCoreApplication;

// The program's own locale: Spanish as in Guatemala.
QLocale idioma_del_programa();

// Loads Qt's own Spanish texts (the OK and Cancel buttons, the file and folder browsers, the
// text boxes' context menu), and ours for the few of Qt's texts that translation lacks (the
// types the file browsers show: "Carpeta", "Unidad"), so the whole program speaks Spanish. The
// translations live as long as `app`. Makes the program's locale Qt's default, so that what Qt
// names from it (a file's type in the file browsers) is Spanish whatever the system's locale.
// Returns false when Qt's translation is not installed: Qt then speaks English, and ours is left
// out with it.
bool instala_traduccion_qt(QCoreApplication& app);
