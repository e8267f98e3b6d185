#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

struct sqlite3;

// What can be learnt of the database files a handle holds, to tell which of them a failure is
// about.

// A database file of a handle: the main one or one attached to it.
struct ArchivoDelManejador {
    QByteArray esquema;
    QString ruta;
};

// The handle's files, the main one first. It runs a statement of its own: the failure's codes
// are read before.
QList<ArchivoDelManejador> archivos_de(sqlite3* db);

// The system's error of the last failure on that file of the handle (0 when none).
int ultimo_error(sqlite3* db, const QByteArray& esquema);

// Whether another process holds one of the engine's locks on `ruta` (a writer's only, or any).
bool otro_programa_lo_tiene(const QString& ruta, bool solo_escritor);

// The file among `archivos` on the filesystem with the least space left: the first of them when
// they share one filesystem or none can be asked; empty when there are none.
QString en_el_disco_con_menos_espacio(const QList<ArchivoDelManejador>& archivos);
