#pragma once
#include <QString>

// Leftovers of killed runs: the working files and folders (see ApoyoArchivos) whose process
// no longer runs.

// Removes from `carpeta` (not below it) the working files and folders of processes that no
// longer run; a folder goes with everything in it, once the set of files it was putting in
// place is whole again (repara_conjunto). Returns how many entries it removed. A folder
// that cannot be read or an entry that cannot be removed is passed over: leftovers never stop the
// work that follows.
int limpia_restos_de_trabajo(const QString& carpeta);
// The same in the folder open as `carpeta`, each entry looked up from that descriptor with no link
// followed, so that a folder swapped for a link meanwhile never leads the removal elsewhere. Only
// files: a dead run's folder may hold a set to be put right, which needs its path.
int limpia_restos_de_trabajo(int carpeta);

// A working folder of this process in `carpeta` for `que`, made at once, removed with what it
// holds when the object goes, unless it keeps a set that could not be made whole (see
// repara_conjunto): a later run then finishes it.
class CarpetaDeTrabajo {
public:
    CarpetaDeTrabajo(const QString& carpeta, const QString& que);
    ~CarpetaDeTrabajo();
    CarpetaDeTrabajo(const CarpetaDeTrabajo&) = delete;
    CarpetaDeTrabajo& operator=(const CarpetaDeTrabajo&) = delete;

    bool valida() const { return !ruta_.isEmpty(); }
    const QString& ruta() const { return ruta_; }  // without a trailing "/"; empty when not made

private:
    QString ruta_;
};
