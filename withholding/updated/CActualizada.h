#pragma once
#include <QDate>
#include <QString>

// Updated declaration: what other subsystems use of it so far.

// True when the working agent has exactly one update of the employee in the working year file.
// Database errors reach the caller.
bool existe_actualizada(const QString& nit_sujeto);
// Deletes the employee's update and its other-employer rows (status "A") in one transaction.
// 1 when committed; on a failure the description is shown and 0 returned.
int elimina_actualizada(const QString& nit_sujeto);
