#pragma once
#include <QAnyStringView>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QWidget;

// Serves every event already queued (queued checks, deferred deletions, the events they post in
// turn) instead of waiting a fixed time.
void atiende_eventos();

// Closes the shown top-level window of that name as the program closes a window (close()) and
// serves the events that follow; what a window asks only when the user leaves it (see
// pulsa_cierre) is not asked. Fails the test when the window is still shown afterwards. Nothing
// happens when no such window is shown.
void cierra_ventana(const QString& nombre);

// The user's close box on the window's title bar: the window system's close, which reaches the
// window as a spontaneous close event (close() sends none), then the events that follow.
void pulsa_cierre(QWidget* ventana);

// The close box as the window system delivers it: through the platform's event queue, where a
// window a modal one blocks refuses it, then the events that follow.
void cierra_por_el_sistema(QWidget* ventana);

// Shows a window and waits until it is the active one, as a user would find it.
// False when it never became active.
bool muestra_activa(QWidget* ventana);
// As muestra_activa, for the fixtures: a window that never becomes active fails the test, which
// goes on.
void espera_activa(QWidget* ventana);

// A stand-in for the main window, found by its name "MDICorvalin", captioned "Corvalin".
std::unique_ptr<QWidget> principal_de_prueba();

// The texts of the labels inside a frame, in the order they were made.
QStringList etiquetas(const QWidget* marco);
// The items of a list.
QStringList elementos(const QComboBox* lista);
// Panel 1 to 3 of the status bar the window names `barra`; the test stops when there is none.
QLabel* panel_estado(const QWidget* ventana, const QString& barra, int numero);

// Chooses an item of a list by its text, as a click on it does (the list's activated signal).
// False when the list has no such item.
bool elige_de_lista(QComboBox* lista, const QString& texto);

// Writes the window's picture to $CORVALIN_CAPTURAS/<nombre>.png when that variable names
// a folder (for looking at a window by eye); does nothing otherwise.
void guarda_captura(QWidget* ventana, const QString& nombre);

// Gives a field the focus, types the text (a date box from its first place) and leaves the
// field with Tab, so that its check on leaving runs, as a user does it.
void teclea_y_sale(QWidget* campo, const QString& texto);

// Gives a control the focus and waits until it has it (the box left runs its check first).
void da_foco(QWidget* campo);
// As teclea_y_sale, but the typed text replaces what the box held, as when the user selects it
// all first (an empty text empties it). A date box is typed from its first place, as teclea_y_sale types it.
void sustituye_y_sale(QWidget* campo, const QString& texto);
// Clicks the window's button of that name and serves the events that follow.
void pulsa_boton(const QWidget* ventana, const char* nombre);

// The part of a control the user sees inside its window, clipped by every widget around it (a
// scrolled part's viewport, a frame), in the window's coordinates: the control's whole size
// when it is entirely in sight.
QRect parte_a_la_vista(const QWidget* control);

// The window's control of that name and class; the test stops, naming the window and the
// control, when there is none: a control renamed or misspelt is never a null to crash on later.
template <class T = QWidget>
T* control_de(const QWidget* ventana, QAnyStringView nombre)
{
    T* c = ventana->findChild<T*>(nombre.toString());
    if (!c)
        qFatal("La ventana %s no tiene el control %s", qPrintable(ventana->objectName()), qPrintable(nombre.toString()));
    return c;
}
