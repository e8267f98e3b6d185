#pragma once
#include "platform/NombresArchivosBD.h"  // yy_de_anio, which the period helpers below build on
#include <QString>
#include <QVariantList>
#include <QtGlobal>

// The two digits yy of the year in which a period text ("Del 01/01/2009 al 31/12/2009") ends;
// empty when its end is no date.
QString yy_de_periodo(const QString& periodo);
// The two digits yy of the working annual period's year file (from the end date of
// periodo_actual); empty when no annual period is chosen.
QString anio_periodo_anual();
// The two digits yy of the working monthly period's year file; empty when anio_actual is 0.
QString anio_periodo_mensual();
// "Enero" ... "Diciembre" for 1 to 12; empty for any other number. Every month name the program
// shows, prints or stores comes from here, never from the user's locale.
QString nombre_mes(int mes);
// The same name as it stands inside a date or a sentence: "enero" ... "diciembre".
QString nombre_mes_en_texto(int mes);
// 1 to 12 for a month name written exactly (same case); 0 otherwise.
int numero_mes(const QString& nombre);

// An SQL expression giving the month (1 to 12) named in `columna`, written exactly as nombre_mes
// gives it, and 13 for any other text, to order stored months by the calendar. It holds the
// twelve names as placeholders: bind nombres_mes_sql() where it stands. `columna` is a column
// name from the program, never input.
QString numero_mes_sql(const QString& columna);
QVariantList nombres_mes_sql();

// Whole-number reading of a setting or a stored code, which are 16-bit integers: a fraction goes
// to the nearest whole, halves to even, and a value that does not fit is refused rather than
// wrapped into another. False when the text is no number or does not fit.
bool lee_entero16(const QString& texto, qint16& valor);
