#pragma once
#include <QString>
#include <QtGlobal>

// The two digits yy of the working annual period's year file (from the end date of
// periodo_actual); empty when no annual period is chosen.
QString anio_periodo_anual();
// The two digits yy of the working monthly period's year file; empty when anio_actual is 0.
QString anio_periodo_mensual();
// "Enero" ... "Diciembre" for 1 to 12; empty for any other number.
QString nombre_mes(int mes);
// 1 to 12 for a month name written exactly (same case); 0 otherwise.
int numero_mes(const QString& nombre);

// Whole-number reading of a setting as the program has always done it (a 16-bit integer,
// halves to even). False when the text is no number or does not fit.
bool lee_entero16(const QString& texto, qint16& valor);
