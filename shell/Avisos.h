#pragma once
#include "platform/Mensajes.h"
#include <QString>
#include <functional>

class ErrorBD;

// The program's plain boxes: a fixed text under the title "Corvalin" with the OK button.
void avisa(const QString& texto, Icono icono);

// Database errors reach the user the same way from every event: a box with the error's
// description, no icon and no title of its own. What was committed before stays.
void muestra_error_bd(const ErrorBD& error);

// Anything else that went wrong in an event: a box naming what failed.
void muestra_error_inesperado(const QString& que);

// Runs an event's work at the boundary of a Qt event: any error ends the work there and is
// shown (a database error with its description, any other naming what failed), so none leaves
// the event handler. False when one was.
bool atrapa_errores(const std::function<void()>& trabajo);
