#pragma once
#include <QDate>
#include <QString>

class Conexion;

// Updated declaration: what other subsystems use of it so far.

// True when the working agent has exactly one update of the employee in the working year file.
// Database errors reach the caller.
bool existe_actualizada(const QString& nit_sujeto);
// Deletes the employee's update and its other-employer rows (status "A") in one transaction.
// 1 when committed; on a failure the description is shown and 0 returned.
int elimina_actualizada(const QString& nit_sujeto);
// The same two deletions on a year connection, inside the caller's transaction; errors reach the caller.
void borra_actualizada_en(Conexion& anio, const QString& nit_sujeto);
// True when the employee counts as working the whole period year: started on 1 January of it,
// or left on the period's last day, or has no end date and started in an earlier year.
// `fin` is the end date as dd/mm/yyyy text, empty when there is none.
bool es_anio_completo(const QDate& inicio, const QString& fin);
