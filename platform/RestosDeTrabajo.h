#pragma once
#include <QString>

// Hidden working files and folders (a file being written, a submission set being prepared, a
// load's log, the updater's extraction) are named ".corvalin~<pid>~<what>.<random>", so that a
// later run can tell them from the user's files and from those of a run still going. A run that
// was killed leaves them behind; the next run of the same kind, and the program's start for the
// database folder and the last folders used, removes those whose process no longer runs.

// The mkstemp/mkdtemp template of a working name of this process for `que` in `carpeta`
// (without a trailing "/"): "<carpeta>/.corvalin~<pid>~<que>.XXXXXX".
QString plantilla_de_trabajo(const QString& carpeta, const QString& que);
// The same name without its folder, for a file made relative to a folder's descriptor.
QString nombre_de_trabajo(const QString& que);

// Whether `nombre` (a bare file name) is a working name left by a process that no longer runs.
bool es_resto_de_trabajo(const QString& nombre);

// Removes from `carpeta` (not below it) the working files and folders of processes that no
// longer run; a folder goes with everything in it. Returns how many entries it removed. A folder
// that cannot be read or an entry that cannot be removed is passed over: leftovers never stop the
// work that follows.
int limpia_restos_de_trabajo(const QString& carpeta);
// The same in the folder open as `carpeta`, each entry looked up from that descriptor with no link
// followed, so that a folder swapped for a link meanwhile never leads the removal elsewhere.
int limpia_restos_de_trabajo(int carpeta);
