#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The program's text files (the submission files) are single-byte ISO-8859-1 with lines ended
// by CR LF. A typographic sign of Windows-1252 the set lacks is written as its plain equivalent
// (’ as ', “ as ", – and — as -, … as ..., € as EUR, Š as S, and so on); a few of those signs
// and every other character outside the set have none.

// What the set writes for the character: itself when the set holds it, its equivalent, or the
// empty text when it has none.
QString equivalente_latin1(char32_t c);
// The first character of `texto` that has no equivalent (one whole character, whether one
// UTF-16 unit or a surrogate pair; a lone half counts as U+FFFD); nothing when all have one. Here
// and in a_latin1 a letter written as a base letter and a combining accent, as some systems paste
// it, is the one letter it shows (é).
std::optional<char32_t> sin_equivalente_latin1(const QString& texto);
// The bytes of the text, each character as equivalente_latin1 gives it; a character with no
// equivalent is one "?", so a caller that must not lose one checks sin_equivalente_latin1 first.
QByteArray a_latin1(const QString& texto);
// a_latin1(texto) followed by CR LF.
QByteArray linea_latin1(const QString& texto);
// Writes the lines as the whole text file `ruta`, through the program's one file writer (whole
// or not at all); false, with the reason, when it could not.
bool escribe_lineas_latin1(const QString& ruta, const QStringList& lineas, QString* razon = nullptr);
// How a character is named in a message: itself and its number, «€» (U+20AC).
QString nombra_caracter(char32_t c);
