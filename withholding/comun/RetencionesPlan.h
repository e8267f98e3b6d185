#pragma once
#include <QString>

class Conexion;

// The monthly withholding plan of an employee (table retenciones of the year file): one row
// per month the agent withholds, from the first such month to December, each with the
// declaration's monthly withholding.

// What the monthly plan of the working agent's employee holds as withheld in the months before
// `mes` (1 to 12; 13 takes the whole year); 0 when there is nothing. A plan that cannot be read
// throws ErrorBD: no figure is ever worked out from a withholding taken as 0.
double suma_plan_antes_de(const QString& nit_sujeto, int mes);

// Writes the plan rows from `primer_mes` to December on the year connection, inside the
// caller's transaction. The amount is the monthly withholding already read as a number.
void graba_retenciones(Conexion& anio, const QString& nit_sujeto, int primer_mes, double retencion_mensual);

// Deletes every plan row of the employee under the working agent, inside the caller's transaction.
void borra_retenciones(Conexion& anio, const QString& nit_sujeto);
