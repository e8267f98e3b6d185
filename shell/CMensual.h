#pragma once
#include <QDate>
#include <QStringList>

// Choice of the agent and the month and year worked on (suppliers of the general regime).

// The twelve month names in calendar order.
QStringList meses_mensual();
// The years offered: 2006 to the year after `hoy`, each with its leading blank (" 2006").
QStringList anios_mensual(const QDate& hoy);
// The agents' NITs in stored order. Throws ErrorBD.
QStringList nits_mensual();

// True unless the year text (trimmed) is after the year of `hoy`; an empty year passes.
bool anio_mensual_admisible(const QString& anio, const QDate& hoy);
// The check on leaving the year list: false, after its message, for a year after the current one.
bool comprueba_anio_mensual(const QString& anio);

// Stores the choice, as the lists show it, in the settings and the working state and says
// so; false, after its message, when the year, the month or the NIT is missing.
bool graba_periodo_mensual(const QString& anio, const QString& mes, const QString& nit);
