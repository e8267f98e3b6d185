#pragma once
#include <QString>

class QDialog;
class QWidget;

// Modal windows and the standard choosers. Production runs them for real; tests answer
// from a script and record what was asked.
class Dialogos {
public:
    virtual ~Dialogos() = default;
    // Shows a window modally over the active one and returns its result (QDialog::exec()).
    virtual int ejecuta(QDialog& ventana) = 0;
    // Shows a working window (a plain top-level widget, not a QDialog) modally over the window
    // of `sobre` (none: over the whole program) and returns once it has been closed; the
    // window may delete itself on closing. This is the one road by which a window opens
    // another and waits for it: the employee and former-employer forms, the supplier form
    // and the declaration windows all go through it, so tests script it in one place.
    virtual void ejecuta_ventana(QWidget& ventana, QWidget* sobre) = 0;
    // The folder browser: the chosen folder, or the empty text when the user cancels.
    virtual QString elige_carpeta(const QString& titulo, const QString& inicial) = 0;
    // The file-open dialog: the chosen file, or the empty text when the user cancels.
    virtual QString elige_archivo(const QString& titulo, const QString& filtro, const QString& inicial) = 0;
    // The save-as dialog: the file to write, or the empty text when the user cancels.
    virtual QString elige_destino(const QString& titulo, const QString& filtro, const QString& inicial) = 0;
};
