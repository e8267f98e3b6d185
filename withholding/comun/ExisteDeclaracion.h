#pragma once
#include <QString>

// The declarations an employee may have under the working agent.
enum class Declaracion { Proyectada, Actualizada, Definitiva };

// True when the year file of the working annual period holds exactly one declaration of that
// kind of the employee under the working agent; none, or more than one, is false. It opens its
// own connection; a database error reaches the caller. The three windows and their modules ask
// through this one query.
bool existe_declaracion(Declaracion tipo, const QString& nit_sujeto);
