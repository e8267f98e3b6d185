#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>

// What the pieces that write files (ArchivoEntero, ReemplazoJuntos, RestosDeTrabajo) share,
// beneath all three: paths as the system calls take them, the reason for a failed write, the
// sync that makes a rename last, and the working names.

// A path as the system calls take it.
inline QByteArray ruta8(const QString& ruta) { return QFile::encodeName(ruta); }

// Why a write failed with the system error `error`, said in Spanish where the user can do
// something about it ("el disco está lleno"), in the system's words otherwise.
QString razon_escritura(int error);

// A rename only lasts a crash once the folder that holds it is on disk too.
void sincroniza_carpeta(const QString& carpeta);

// Hidden working files and folders (a file being written, a submission set being prepared, a
// load's log, the updater's extraction) are named ".corvalin~<pid>~<what>.<random>", so that a
// later run can tell them from the user's files and from those of a run still going. A run that
// was killed leaves them behind; the next run of the same kind in that folder removes those whose
// process no longer runs, and the program's start does so in the database folder only
// (limpia_restos_de_trabajo).

// The mkstemp/mkdtemp template of a working name of this process for `que` in `carpeta`
// (without a trailing "/"): "<carpeta>/.corvalin~<pid>~<que>.XXXXXX".
QString plantilla_de_trabajo(const QString& carpeta, const QString& que);
// The same name without its folder, for a file made relative to a folder's descriptor.
QString nombre_de_trabajo(const QString& que);

// Whether `nombre` (a bare file name) is a working name left by a process that no longer runs.
bool es_resto_de_trabajo(const QString& nombre);
