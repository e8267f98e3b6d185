#pragma once
#include <QDate>
#include <QString>

// Where the monthly withholding plan of an employee starts (its rows: withholding/comun/RetencionesPlan.h).

// First month of the plan for an employee who started on `inicio`: 1 when the start counts as
// the whole period year; else the month after the start, or the start's month when it was on
// the 1st. 13 (no month at all) for a start after the 1st of December.
int primer_mes_plan(const QDate& inicio, bool anio_completo);

// The employee's start date in the catalogue under `nit_agente` (the zero date when the
// employee is not there), and from it the first month of the plan in the working period.
int primer_mes_plan_sujeto(const QString& nit_sujeto, const QString& nit_agente);
