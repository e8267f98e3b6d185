#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// The program's text files (the load log, the submission files) are single-byte ISO-8859-1 with
// lines ended by CR LF. A character the set cannot hold is written as one "?", whether it is
// one UTF-16 unit or a surrogate pair.
QByteArray a_latin1(const QString& texto);
// a_latin1(texto) followed by CR LF.
QByteArray linea_latin1(const QString& texto);
// Writes the lines as the whole text file `ruta`, through the program's one file writer (whole
// or not at all); false, with the reason, when it could not.
bool escribe_lineas_latin1(const QString& ruta, const QStringList& lineas, QString* razon = nullptr);
