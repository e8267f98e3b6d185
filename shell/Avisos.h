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

// Runs an event's work; a database error ends it there and is shown. False when one was.
bool atrapa_error_bd(const std::function<void()>& trabajo);
