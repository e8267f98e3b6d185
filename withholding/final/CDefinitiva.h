#pragma once
#include <QString>

class Conexion;

// Final declaration: what other subsystems use of it so far.

// True when the working agent has exactly one final declaration of the employee in the
// working year file. Database errors reach the caller.
bool existe_definitiva(const QString& nit_sujeto);
// Deletes the employee's final declaration, whatever its status, and its other-employer rows
// (status "D") in one transaction. 1 when committed, 0 after a failure (nothing is shown).
int elimina_definitiva(const QString& nit_sujeto);
// The same two deletions on a year connection, inside the caller's transaction; errors reach the caller.
void borra_definitiva_en(Conexion& anio, const QString& nit_sujeto);
// The month (1 to 12) the employee left the working agent when that was in the year of the
// working period; 0 otherwise, and on any failure.
int mes_baja_sujeto(const QString& nit_sujeto);
