#pragma once
#include "platform/Mensajes.h"
#include "withholding/comun/TiposDeclaracion.h"
#include <QString>
#include <optional>
#include <vector>

// What the three declarations say when they refuse to compute or to save.

// The message of a refused computation (title "Corvalin", exclamation icon).
QString mensaje_rechazo(MotivoRechazo motivo);

// The first reason not to save what a declaration window shows: its message, icon and the
// control that gets the focus. Empty texto when the declaration may be saved.
struct RechazoGrabar {
    QString texto;
    Icono icono = Icono::Ninguno;
    QString control;  // objectName of the control that gets the focus
    bool rechaza() const { return !texto.isEmpty(); }
};

// A box's text as the amount stored (monto_guardado, a blank box refused): the number it
// spells, blanks around it dropped; nothing when it is empty or not a number.
std::optional<double> monto_de_casilla(const QString& texto);

// The objectName of box `numero`: the net incomes 21, 24, 27 and 30 are spelt in lower case.
QString nombre_casilla(int numero);

// An amount box a declaration stores. An optional one may be blank (it is stored as 0 or null).
struct MontoAGrabar {
    int numero;  // the box's number
    QString texto;
    bool opcional = false;
};
// The first box that holds no amount, refused with the message that asks for Calcular; none
// when every box holds one.
RechazoGrabar primer_monto_invalido(const std::vector<MontoAGrabar>& montos);

// A save refused because the employee's former employers are no longer those Calcular counted
// (exclamation icon, like the other refusals that ask for Calcular).
QString mensaje_expatronos_cambiados();

// A click on Grabar that saved nothing because the check of the box it left turned Grabar off
// (former employers reloaded and changed, an amount left that asks for Calcular): exclamation,
// like the refusals above.
QString mensaje_grabar_apagado();

// A NIT typed in the employee list with any of the signs no NIT holds (exclamation).
QString mensaje_nit_con_signos();

// Leaving the window with figures to save, answered Yes, while a computation is pending (Grabar
// off): nothing is saved, and the user is sent to Calcular (exclamation).
QString mensaje_calcular_pendiente();

// How a save ended.
enum class ResultadoGrabacion {
    Guardada,     // a new declaration stored
    Actualizada,  // the stored declaration replaced
    NoModifica,   // the user chose not to replace the stored declaration: nothing written
    Bloqueada,    // refused, and said so: a final declaration whose certificate exists, an update
                  // whose projection is gone; nothing written
    Fallida,      // the store failed, and said so: nothing of the declaration written
    DeOtraCopia,  // another copy stored, changed or deleted it since the window loaded it:
                  // nothing written, nothing said yet (the window asks)
};
// Whether the declaration's row was written, new or replaced.
inline bool grabada(ResultadoGrabacion r) { return r == ResultadoGrabacion::Guardada || r == ResultadoGrabacion::Actualizada; }
// Whether the window empties after the save: once stored, or when the user chose not to replace
// the stored declaration. A refusal or a failure keeps every box the user typed.
inline bool vacia_tras_grabar(ResultadoGrabacion r) { return grabada(r) || r == ResultadoGrabacion::NoModifica; }
