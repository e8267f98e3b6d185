#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Windows-1252, the single-byte set a spreadsheet on a Spanish Windows system saves its text
// files in: ISO-8859-1 but for the bytes 0x80 to 0x9F, which hold typographic signs (’ “ ” – — …
// € and others) where ISO-8859-1 has the C1 control characters. The table is the program's own,
// so the set reads the same whatever codecs a Qt build carries.

// The text of the bytes. The five bytes the set leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// read as the C1 control characters of the same number, so that every check refuses them as
// the control characters they would be anywhere else.
QString de_windows1252(QByteArrayView bytes);
// The bytes of the text; a character the set cannot hold is one "?", whether it is one UTF-16
// unit or a surrogate pair. The five C1 characters the reading gives for undefined bytes are
// written back as those bytes.
QByteArray a_windows1252(const QString& texto);
// a_windows1252(texto) followed by CR LF.
QByteArray linea_windows1252(const QString& texto);
