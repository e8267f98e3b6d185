#pragma once
#include <QString>

class Conexion;

// Removing an employee's later declarations, each with its own other-employer rows, on a year
// connection inside the caller's transaction; errors reach the caller. The update and the final
// declaration delete their own this way, and replacing or deleting a projection deletes both.

// The step of a deletion that failed, for the window to say which; Ninguna when it was done.
// YaNoEstaba: the declaration to delete was gone when the deletion's transaction began (another
// copy of the program deleted it while the question was open): nothing was removed.
enum class FallaEliminacion { Ninguna, Actualizada, Definitiva, Proyectada, Plan, YaNoEstaba };

// The working agent's update of the employee and its rows of status "A". Returns the update rows
// removed (0 or 1): a caller that deletes that update itself needs it to have been there.
int borra_actualizada_en(Conexion& anio, const QString& nit_sujeto);
// The working agent's final declaration of the employee, whatever its status, and its rows of
// status "D". Returns the declaration rows removed, as above.
int borra_definitiva_en(Conexion& anio, const QString& nit_sujeto);
