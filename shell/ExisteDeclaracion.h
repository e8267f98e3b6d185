#pragma once
#include <QString>

class Conexion;

// The declarations an employee may have under an agent.
enum class Declaracion { Proyectada, Actualizada, Definitiva };

// The year file's table of that kind of declaration.
const char* tabla_declaracion(Declaracion tipo);

// True when the year file of `anio` holds exactly one declaration of that kind of the employee
// under the agent; none, or more than one, is false. A database error reaches the caller.
// Every subsystem that asks whether an employee has a declaration asks through this one query.
bool existe_declaracion(Conexion& anio, Declaracion tipo, const QString& nit_sujeto, const QString& nit_agente);
// The same in the year file of the working annual period, under the working agent, on a
// connection of its own.
bool existe_declaracion(Declaracion tipo, const QString& nit_sujeto);
