#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// A load file's bytes as the load reads them: its lines, the character set of each, a file saved
// as UTF-16, a line's blanks and fields, and the short form in which every message quotes a value
// of the file. Nothing here touches a database.

// A load file's lines as read: each line's text and, for a line that cannot be read as written,
// its refusal.
struct LineasLeidas {
    QStringList textos;
    // One per line: empty, or the refusal (": La línea ...") of a line that is not handed to the
    // parser: one holding a UTF-8 byte order mark (a file joined to another), or one that mixes
    // UTF-8 and Windows-1252.
    QStringList rechazos;
    bool utf8 = false;  // some line is UTF-8, and was read so
};

// Splits the file's bytes into lines at CR LF, lone CR or lone LF, and reads each line on its
// own: as UTF-8 when its bytes are valid UTF-8 and some are above 127 (what a spreadsheet saves
// here), else as Windows-1252, the set a spreadsheet on a Spanish Windows system saves in (a
// single-byte text with accents is practically never valid UTF-8); so a file put together from
// both reads right. A leading UTF-8 byte order mark is dropped.
// A line that is no valid UTF-8 as a whole but holds characters written in UTF-8 mixes the two
// sets and is refused: either reading would store part of it garbled. Which sequences give a
// mix away is decided by the file, since a single-byte line may hold a well-formed two-byte
// sequence by chance: an upper-case accented letter before a sign ("CAFÉ”", "JOSÉ" and a
// no-break blank) is one.
// - A file with a line in UTF-8 was written, at least in part, in UTF-8: there any well-formed
//   sequence in a line that is no valid UTF-8 is a mix ("Peña" in Windows-1252 beside "Kovać"
//   in UTF-8), and a line without any is read in Windows-1252.
// - A file without one is a Windows-1252 file: its accented capitals before a sign stay as
//   written, and only what such a file does not hold by chance gives a mix away: a Latin-1
//   character written in UTF-8 (two bytes led by 0xC2 or 0xC3: "Ã±" is a UTF-8 "ñ") or any
//   sequence of three or four bytes (’ “ ” – € ...).
// - A valid UTF-8 line whose only sequences are two bytes led by 0xC4 to 0xDF reads the same as
//   Windows-1252 capitals before signs: beside a line that can only be Windows-1252 it is
//   refused, and so is such a pair in that line, unless another line is surely UTF-8 (a Latin-1
//   letter or a longer sequence in valid UTF-8).
LineasLeidas lee_lineas_carga(const QByteArray& datos);
// The lines' texts alone.
QStringList lineas_carga(const QByteArray& datos);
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
