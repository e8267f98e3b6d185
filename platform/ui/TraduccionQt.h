#pragma once

class QCoreApplication;

// Loads Qt's own Spanish texts (the OK and Cancel buttons, the file and folder browsers, the
// text boxes' context menu), and ours for the few of Qt's texts that translation lacks (the
// types the file browsers show: "Carpeta", "Unidad"), so the whole program speaks Spanish. The
// translations live as long as `app`. Returns false when Qt's translation is not installed: Qt
// then speaks English, and ours is left out with it.
bool instala_traduccion_qt(QCoreApplication& app);
