#pragma once
#include <QString>
#include <QtGlobal>
#include <sys/resource.h>
#include <sys/types.h>

// Ways the disk fails for users, set up in a test so that what the program leaves on disk can
// be checked.

// Sets this process's file-size limit (RLIMIT_FSIZE) for the object's life, with SIGXFSZ
// ignored: a write past the limit then fails, part written, as on a disk that fills up. Both
// are put back after.
class LimiteTamano {
public:
    explicit LimiteTamano(qint64 bytes);
    ~LimiteTamano();
    LimiteTamano(const LimiteTamano&) = delete;
    LimiteTamano& operator=(const LimiteTamano&) = delete;

private:
    rlimit antes_{};
    void (*senal_)(int) = nullptr;
};

// Takes permissions off a folder or a file for the object's life: by its mode, and for root, whom
// modes do not stop, by giving up in this thread the capabilities that override them (the
// database engine works on the calling thread). vigente() tells whether it took; a test that
// finds it did not has to skip.
class SinPermiso {
public:
    ~SinPermiso();
    SinPermiso(const SinPermiso&) = delete;
    SinPermiso& operator=(const SinPermiso&) = delete;
    bool vigente() const;

protected:
    // `quitados`: the mode bits taken off; `acceso`: what must then be refused (W_OK, R_OK);
    // `lectura`: whether root gives up reading and entering folders too, besides writing.
    SinPermiso(const QString& ruta, unsigned quitados, int acceso, bool lectura);

private:
    QString ruta_;
    int acceso_ = 0;
    unsigned modo_ = 0;
    unsigned capacidades_ = 0;
};

// Read-only: nobody may write the file or in the folder.
class SoloLectura : public SinPermiso {
public:
    explicit SoloLectura(const QString& ruta);
};

// Out of reach: nobody may read or write the file, or list or enter the folder.
class SinAcceso : public SinPermiso {
public:
    explicit SinAcceso(const QString& ruta);
};

// The number of a process that has ended, as a killed run's working files carry it.
pid_t proceso_muerto();
