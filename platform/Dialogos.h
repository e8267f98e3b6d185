#pragma once
#include "platform/FallaSinMostrar.h"
#include <QString>

class QDialog;
class QWidget;

// Modal windows and the standard choosers. Production runs them for real; tests answer
// from a script and record what was asked. A box a failure still owes the user is shown before
// any of them opens, so that it never stands over the window nor comes after it.
class Dialogos {
public:
    virtual ~Dialogos() = default;
    // Shows a window modally over the active one and returns its result (QDialog::exec()).
    int ejecuta(QDialog& ventana)
    {
        adelanta_falla_debida();
        return abre_modal(ventana);
    }
    // Shows a working window (a plain top-level widget, not a QDialog) modally over the window
    // of `sobre` (none: over the whole program) and returns once it has been closed; the
    // window may delete itself on closing. This is the one road by which a window opens
    // another and waits for it: the employee and former-employer forms, the supplier form
    // and the declaration windows all go through it, so tests script it in one place.
    void ejecuta_ventana(QWidget& ventana, QWidget* sobre)
    {
        adelanta_falla_debida();
        abre_ventana_modal(ventana, sobre);
    }
    // The folder browser: the chosen folder, or the empty text when the user cancels.
    QString elige_carpeta(const QString& titulo, const QString& inicial)
    {
        adelanta_falla_debida();
        return pide_carpeta(titulo, inicial);
    }
    // The file-open dialog: the chosen file, or the empty text when the user cancels.
    QString elige_archivo(const QString& titulo, const QString& filtro, const QString& inicial)
    {
        adelanta_falla_debida();
        return pide_archivo(titulo, filtro, inicial);
    }
    // The save-as dialog: the file to write, or the empty text when the user cancels.
    QString elige_destino(const QString& titulo, const QString& filtro, const QString& inicial)
    {
        adelanta_falla_debida();
        return pide_destino(titulo, filtro, inicial);
    }

protected:
    // What each of the above opens, once the owed box is out of the way.
    virtual int abre_modal(QDialog& ventana) = 0;
    virtual void abre_ventana_modal(QWidget& ventana, QWidget* sobre) = 0;
    virtual QString pide_carpeta(const QString& titulo, const QString& inicial) = 0;
    virtual QString pide_archivo(const QString& titulo, const QString& filtro, const QString& inicial) = 0;
    virtual QString pide_destino(const QString& titulo, const QString& filtro, const QString& inicial) = 0;
};
