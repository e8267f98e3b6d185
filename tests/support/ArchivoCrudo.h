#pragma once
#include <QByteArray>
#include <QString>

// Runs SQL on a file straight through the engine, creating it when missing and keying it when
// `clave` is not empty: tests use it to make files the program did not make (another program's
// database, an unmarked or damaged copy). Fails the running test on an engine error.
void sql_crudo(const QString& ruta, const QString& clave, const char* sql);

// Descriptors this process has open: a refused operation must not keep any.
int descriptores_abiertos();

// Files read and written straight, behind the program's back.
namespace crudo {
// A file's whole content, or "(no está)" when it cannot be read.
QByteArray lee(const QString& ruta);
// Writes the file whole; fails the running test when it cannot.
void pon(const QString& ruta, const QByteArray& datos);
} // namespace crudo
