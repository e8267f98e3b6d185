#pragma once
#include <QString>

class QDialog;

// Modal windows and the standard choosers. Production runs them for real; tests answer
// from a script and record what was asked.
class Dialogos {
public:
    virtual ~Dialogos() = default;
    // Shows a window modally over the active one and returns its result (QDialog::exec()).
    virtual int ejecuta(QDialog& ventana) = 0;
    // The folder browser: the chosen folder, or the empty text when the user cancels.
    virtual QString elige_carpeta(const QString& titulo, const QString& inicial) = 0;
    // The file-open dialog: the chosen file, or the empty text when the user cancels.
    virtual QString elige_archivo(const QString& titulo, const QString& filtro, const QString& inicial) = 0;
    // The save-as dialog: the file to write, or the empty text when the user cancels.
    virtual QString elige_destino(const QString& titulo, const QString& filtro, const QString& inicial) = 0;
};
