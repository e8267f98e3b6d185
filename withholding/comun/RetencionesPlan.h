#pragma once
#include <QString>

// What the monthly plan of the working agent's employee holds as withheld in the months before
// `mes` (1 to 12; 13 takes the whole year). 0 when there is nothing, or the year file cannot be read.
double suma_plan_antes_de(const QString& nit_sujeto, int mes);
