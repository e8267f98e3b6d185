#pragma once
#include <QByteArray>
#include <QString>

// The program's text files (the load log, the submission files) are single-byte ISO-8859-1 with
// lines ended by CR LF. A character the set cannot hold is written as one "?", whether it is
// one UTF-16 unit or a surrogate pair.
QByteArray a_latin1(const QString& texto);
// a_latin1(texto) followed by CR LF.
QByteArray linea_latin1(const QString& texto);
