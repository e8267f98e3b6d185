#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// A load file's bytes as the load reads them: its lines, the character set of each, a file saved
// as UTF-16, a line's blanks and fields, and the short form in which every message quotes a value
// of the file. Nothing here touches a database.

// Splits the file's bytes into lines at CR LF, lone CR or lone LF, and reads each line on its
// own: as UTF-8 when its bytes are valid UTF-8 and some are above 127 (what a spreadsheet saves
// here), else as Windows-1252, the set a spreadsheet on a Spanish Windows system saves in (a
// single-byte text with accents is practically never valid UTF-8); so a file put together from
// both reads right. A leading UTF-8 byte order mark is dropped. `utf8` tells whether some line
// was read as UTF-8.
QStringList lineas_carga(const QByteArray& datos, bool* utf8 = nullptr);
// "UTF-16 LE" or "UTF-16 BE" when the file is UTF-16, by its byte order mark or, without one, by
// its pattern of zero bytes; empty otherwise.
QString juego_utf16(const QByteArray& datos);

// The text without the blanks at its ends; only blanks: a Tab is data.
QString sin_blancos(const QString& texto);
// A field as the line's checks read it: without the blanks at its ends, and without any Tab, CR
// or LF anywhere in it.
QString limpia_campo(const QString& texto);

// A value of the file as every message quotes it, in the log or in a box: a field may bring
// thousands of characters, so only its first 40 and "…", and a control character, which would
// show as nothing or cut the text, as the replacement character.
QString cita_corta(const QString& valor);
