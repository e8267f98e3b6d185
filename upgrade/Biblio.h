#pragma once
#include <QString>

// What the updater needs from the file system: one named file out of a cabinet, the split
// of a path at its last "/", and the search of a tree for a file name.

// Largest file the updater takes out of a cabinet; anything bigger is refused.
constexpr qint64 limite_extraccion = qint64(256) * 1024 * 1024;
// Deepest folder level the search goes down to below its root.
constexpr int profundidad_busqueda = 40;

// Takes the entry called `nombre` (compared without regard to case, never a path inside the
// cabinet) out of the cabinet into `carpeta`, under the name the file already has there or
// else `nombre`. The new file is written beside the old one and renamed over it only when it
// came out whole, so a failed extraction leaves the old file as it was; it keeps the old
// file's mode. Refuses an entry over `limite`, a destination that is a symbolic link, and a
// missing folder (none is created). True when the file was replaced. Never throws or shows.
bool extrae_archivo(const QString& cabinete, const QString& carpeta, const QString& nombre,
                    qint64 limite = limite_extraccion);

// Whether a folder of `carpeta` below `raiz` (each found as the extraction finds it, without
// regard to case) is a symbolic link, or `carpeta` does not lie under `raiz`: nothing may then
// be written there, since it could land outside the installation.
bool hay_enlace_bajo(const QString& raiz, const QString& carpeta);

// Kind 0: the path up to and including its last "/"; any other kind: what follows it.
// A path without "/" gives the empty text for both.
QString parte_ruta(int tipo, const QString& ruta);

// The full path of the first regular file called `nombre` (without regard to case) under
// `raiz`, or the empty text. Folders are visited in sorted order, the files of a folder before
// its subfolders; symbolic links are never followed, unreadable folders and the kernel's
// pseudo file systems are skipped, and nothing deeper than `profundidad` is visited.
QString busca_archivo(const QString& raiz, const QString& nombre, int profundidad = profundidad_busqueda);

// The entry of `carpeta` called `nombre` without regard to case (the exact name when it is
// there, else the first in sorted order), or the empty text when there is none.
QString nombre_en_disco(const QString& carpeta, const QString& nombre);
