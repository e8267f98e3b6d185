#pragma once
#include <QDate>
#include <QString>
#include <QVariant>

// Dates are typed and shown as dd/mm/yyyy and stored as yyyy-mm-dd; conversions happen here.

// dd/mm/yyyy (day and month may have one digit) to a date; invalid when it is not a date.
QDate fecha_de_texto(const QString& texto);
// A date as dd/mm/yyyy; the empty text for an invalid date.
QString texto_de_fecha(const QDate& fecha);
// A stored date (yyyy-mm-dd text, or null) to a date; invalid for null.
QDate fecha_de_bd(const QVariant& valor);
// A stored date that may also be an older row's dd/mm/yyyy text; invalid for null or empty.
QDate fecha_guardada(const QVariant& valor);
// A date as it is stored; null for an invalid date.
QVariant fecha_para_bd(const QDate& fecha);

// The parts of an annual period text ("Del 01/01/2010 al 31/12/2010"), split at "al":
// the start date is the text before it from the fourth character on, the end date the text
// after it; both trimmed. Empty when the text holds no "al".
QString inicio_de_periodo(const QString& periodo);
QString fin_de_periodo(const QString& periodo);
