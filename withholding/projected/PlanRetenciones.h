#pragma once
#include <QDate>
#include <QString>

class Conexion;

// The monthly withholding plan of an employee (table retenciones of the year file): one row
// per month the agent withholds, from the first such month to December, each with the
// projection's monthly withholding.

// First month of the plan for an employee who started on `inicio`: 1 when the start counts as
// the whole period year; else the month after the start, or the start's month when it was on
// the 1st. 13 (no month at all) for a start after the 1st of December.
int primer_mes_plan(const QDate& inicio, bool anio_completo);

// The employee's start date in the catalogue under `nit_agente` (the zero date when the
// employee is not there), and from it the first month of the plan in the working period.
int primer_mes_plan_sujeto(const QString& nit_sujeto, const QString& nit_agente);

// Writes the plan rows from `primer_mes` to December on the year connection, inside the
// caller's transaction. The amount is the monthly withholding already read as a number.
void graba_retenciones(Conexion& anio, const QString& nit_sujeto, int primer_mes, double retencion_mensual);

// Deletes every plan row of the employee under the working agent, inside the caller's transaction.
void borra_retenciones(Conexion& anio, const QString& nit_sujeto);
