#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The program's text files (the submission files) are single-byte ISO-8859-1 with lines ended
// by CR LF. A typographic sign of Windows-1252 the set lacks is written as its plain equivalent
// (’ as ', “ as ", – and — as -, … as ..., € as EUR, Š as S, and so on); a few of those signs
// and every other character outside the set have none. A control character (U+0000 to U+001F,
// U+007F to U+009F, and the line and paragraph separators U+2028 and U+2029) is never written:
// a line break would split a line, and the others are no text a reader shows.

// What the set writes for the character: itself when the set holds it, its equivalent, or the
// empty text when it has none.
QString equivalente_latin1(char32_t c);
bool es_control(char32_t c);
// Every character of `texto` the files cannot hold (no equivalent, or a control), each once, in
// the order they first stand (one whole character, whether one UTF-16 unit or a surrogate pair; a
// lone half counts as U+FFFD). Here and in a_latin1 a letter written as a base letter and a
// combining accent, as some systems paste it, is the one letter it shows (é).
QList<char32_t> no_escribibles_latin1(const QString& texto);
// The bytes of the text, each character as equivalente_latin1 gives it; nothing when a character
// cannot be written, so no text is ever written with a character lost.
std::optional<QByteArray> a_latin1(const QString& texto);
// a_latin1(texto) followed by CR LF.
std::optional<QByteArray> linea_latin1(const QString& texto);
// Writes the lines as the whole text file `ruta`, through the program's one file writer (whole
// or not at all); false, with the reason, when it could not, or when a line holds a character it
// cannot write (then nothing is written and the reason names the line and the characters).
bool escribe_lineas_latin1(const QString& ruta, const QStringList& lineas, QString* razon = nullptr);
// How a character is named in a message: itself and its number, «€» (U+20AC); a control, which
// shows nothing or breaks the line, by its number alone, U+000A.
QString nombra_caracter(char32_t c);
// "el carácter «€» (U+20AC)", "los caracteres «ő» (U+0151) y «Ω» (U+03A9)", "el carácter de
// control U+000A", "los caracteres de control U+000A y U+0096".
QString nombra_caracteres(const QList<char32_t>& caracteres);
