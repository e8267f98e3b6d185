#pragma once
#include <QDate>
#include <QString>

// Checks of what the user typed. They touch no database, show nothing and never fail:
// the calling window says what is wrong.

// The form a NIT is kept in: trimmed and in upper case. Every statement of one operation names
// the NIT in this form, so a NIT typed with blanks or in lower case finds and writes the same rows.
QString normaliza_nit(const QString& nit);
// A NIT: digits, then the right check character of those digits (a digit, or K in either
// case). Blanks before it do not count; a blank after it stands where the check character should.
bool valida_nit(const QString& texto);
// A text that fits the type code: "C" amount, "N" whole number, "D" date dd/mm/yyyy,
// "EMAIL" e-mail address; any other code accepts every text.
bool valida_dato(const QString& texto, const QString& tipo);
// The number the text begins with is not 0.
bool es_distinto_cero(const QString& texto);
// The number the text begins with is 0 or more.
bool no_negativo(const QString& texto);
// The text holds one of the characters names and addresses may not hold: one of fifteen signs
// (the apostrophe among them) or a control character.
bool tiene_caracteres_invalidos(const QString& texto);
// A control character: U+0000 to U+001F (Tab included), U+007F, one of the C1 controls U+0080
// to U+009F (NEL among them), or the Unicode line and paragraph separators U+2028 and U+2029
// (invisible line breaks that text pasted from other programs brings), however the text came to
// hold it. Such a character prints as nothing or breaks the line, and a NUL cuts the stored text
// where it stands, so no name, address or NIT may hold one.
bool es_caracter_de_control(QChar c);
bool tiene_caracteres_de_control(const QString& texto);
// The date is the last day of its month.
bool es_fin_de_mes(const QDate& fecha);
