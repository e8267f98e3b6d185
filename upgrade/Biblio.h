#pragma once
#include <QString>

// What the updater needs from the file system: the folders it writes into, opened by
// descriptor; one named file out of a cabinet; the split of a path at its last "/"; and the
// search of a tree for a file name.

// Largest file the updater takes out of a cabinet; anything bigger is refused.
constexpr qint64 limite_extraccion = qint64(256) * 1024 * 1024;
// Deepest folder level the search goes down to below its root.
constexpr int profundidad_busqueda = 40;

// A folder open for writing into, by its descriptor (closed with the object), or why it could
// not be opened.
class CarpetaAbierta {
public:
    CarpetaAbierta() = default;
    ~CarpetaAbierta();
    CarpetaAbierta(CarpetaAbierta&& otra) noexcept;
    CarpetaAbierta& operator=(CarpetaAbierta&& otra) noexcept;
    CarpetaAbierta(const CarpetaAbierta&) = delete;
    CarpetaAbierta& operator=(const CarpetaAbierta&) = delete;

    static CarpetaAbierta de(int fd, const QString& razon = {});
    bool abierta() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    const QString& razon() const { return razon_; }

private:
    int fd_ = -1;
    QString razon_;
};

// The folder `ruta` (a link to it is followed: it is the folder the user chose).
CarpetaAbierta abre_carpeta(const QString& ruta);

// The folder `relativa` ("Reportes", or "" for `raiz` itself) below the folder open as `raiz`,
// each level taken from the descriptor of the one above with no link followed and found as the
// extraction finds a name: the exact one, else one that differs in case. A level that is a
// symbolic link is refused with its reason, so nothing written through the folder returned can
// land outside `raiz`, whatever is swapped meanwhile.
CarpetaAbierta abre_carpeta_bajo(const CarpetaAbierta& raiz, const QString& relativa);

// Takes the entry called `nombre` (compared without regard to case, never a path inside the
// cabinet) out of the cabinet into the folder open as `carpeta` (`ruta_carpeta` names it to the
// user), under the name the file already has there or else `nombre`. The new file is written
// beside the old one and renamed over it, relative to the folder's descriptor, only when it came
// out whole, so a failed extraction leaves the old file as it was; it keeps the old file's mode.
// Refuses an entry over `limite` and a destination that is a symbolic link or no regular file.
// True when the file was replaced; otherwise `razon` says why. Never throws or shows.
bool extrae_archivo(const QString& cabinete, const CarpetaAbierta& carpeta, const QString& ruta_carpeta,
                    const QString& nombre, QString* razon, qint64 limite = limite_extraccion);
// The same into the folder `carpeta` found by its path, its last part in any case; a missing
// folder is refused (none is created).
bool extrae_archivo(const QString& cabinete, const QString& carpeta, const QString& nombre,
                    qint64 limite = limite_extraccion);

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
// The same in the folder open as `carpeta`.
QString nombre_en_disco(int carpeta, const QString& nombre);
