#pragma once
#include "platform/Mensajes.h"
#include <QString>
#include <functional>

class ErrorBD;

// The program's plain boxes: a fixed text with the OK button, under the title "Corvalin" unless
// the box has a title of its own. A box a failure still owes the user comes first, on its own.
void avisa(const QString& texto, Icono icono, const QString& titulo = titulo_corvalin());

// The same box, whose text reports a failed database operation ("No se pudo ingresar a la base
// de datos" and the like): the explanation of that failure, or the box a routine owes about it,
// follows the text in its box when the user has not been shown it yet (see
// platform/FallaSinMostrar). Whatever the words, the call says the text is about the failure.
void avisa_falla_bd(const QString& texto, Icono icono, const QString& titulo = titulo_corvalin());

// A question without icon under the title "Corvalin" (unless it has its own), with OK/Cancel or
// Yes/No: true when the user said OK or Yes.
bool confirma(const QString& texto, Botones botones, const QString& titulo = titulo_corvalin());
// The same question with the answer as given: for a box with more than two ways out.
Respuesta pregunta(const QString& texto, Botones botones, const QString& titulo = titulo_corvalin());

// Database errors reach the user the same way from every event: a box with the error's
// description, no icon and no title of its own. What was committed before stays.
void muestra_error_bd(const ErrorBD& error);

// A statement runner's failure: the description after "Error:", no icon, no title of its own.
void muestra_error_transaccion(const ErrorBD& error);

// The same two boxes, from a routine that answers the failure with a code on which the window
// shows its own fixed text ("No se pudo ingresar a la base de datos" and the like): the user
// reads what failed first and why after it, the description following the window's text in
// its box (avisa_falla_bd). Should another box, a modal window, a chooser or a report come
// first, the description is shown before it, on its own; should the event end without any, it
// is shown then. A failure a box has already told in the same event (or the box about to be
// shown tells) is not told again.
void deja_error_bd(const ErrorBD& error);
void deja_error_transaccion(const ErrorBD& error);
// Shows now, on its own, such a box still owed: what the end of the event does when the window
// showed no text of its own about the failure.
void muestra_falla_debida();

// Anything else that went wrong in an event: a box naming what failed.
void muestra_error_inesperado(const QString& que);

// How many notices (boxes with the OK button alone) the program has shown so far: work that
// compares the count before and after itself knows whether it told the user something.
int avisos_mostrados();

// Runs an event's work at the boundary of a Qt event: any error ends the work there and is
// shown (a database error with its description, any other naming what failed), so none leaves
// the event handler. False when one was.
bool atrapa_errores(const std::function<void()>& trabajo);
