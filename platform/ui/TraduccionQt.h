#pragma once

class QCoreApplication;

// Loads Qt's own Spanish texts (the OK and Cancel buttons, the file and folder browsers, the
// text boxes' context menu), so the whole program speaks Spanish. The translation lives as
// long as `app`. Returns false when the translation is not installed: Qt then speaks English.
bool instala_traduccion_qt(QCoreApplication& app);
