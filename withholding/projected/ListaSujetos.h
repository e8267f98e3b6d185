#pragma once
#include <QString>
#include <QStringList>

// The employees a projection may be made for in the working annual period.

// NITs of the working agent's employees who have no end date or leave after the period year,
// and who start before 2 December of the period year (a later start leaves no month to
// withhold in), in the order the catalogue holds them. Database errors reach the caller.
QStringList nits_proyectada();

// True when the agent's employee starts on or after 2 December of the period year (or later):
// the list leaves such an employee out, and a typed NIT of one is refused.
bool inicia_tarde_para_proyectada(const QString& nit_sujeto);
