#pragma once
#include <QByteArray>
#include <QString>

// Packing and sealing of the electronic submission: the data block deflated with zlib and
// carried base64-encoded in the envelope, and the final archive holding the envelope and the
// packed block.

// Name of the packed data block inside the submission folder and the final archive.
inline QString nombre_archivo_empaquetado() { return QStringLiteral("FileZip.cry"); }

// The bytes deflated in the zlib format; empty when zlib fails.
QByteArray desinfla(const QByteArray& datos);

// Packs the file `origen` of `carpeta` (which ends in "/") into the file `destino` of the same
// folder, written whole or not at all, and returns the packed bytes in base64; the empty text,
// with the reason, when the source cannot be read or the packed file cannot be written.
QString empaqueta_archivo(const QString& carpeta, const QString& origen, const QString& destino,
                          QString* razon = nullptr);

// Writes carpeta + nombre + ".zip" holding the files `xml` and FileZip.cry of `carpeta`, whole
// or not at all, so that an earlier archive stays as it was when anything fails. `nombre` must
// be a plain file name. False, with the reason, on any failure.
bool escribe_archivo_envio(const QString& carpeta, const QString& xml, const QString& nombre, QString* razon = nullptr);
