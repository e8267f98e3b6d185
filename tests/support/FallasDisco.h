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

// Makes a folder or a file read-only for the object's life: by its mode, and for root, whom
// modes do not stop, by giving up in this thread the capability that overrides them.
// vigente() tells whether it took; a test that finds it did not has to skip.
class SoloLectura {
public:
    explicit SoloLectura(const QString& ruta);
    ~SoloLectura();
    SoloLectura(const SoloLectura&) = delete;
    SoloLectura& operator=(const SoloLectura&) = delete;
    bool vigente() const;

private:
    QString ruta_;
    unsigned modo_ = 0;
    bool sin_privilegio_ = false;
};

// The number of a process that has ended, as a killed run's working files carry it.
pid_t proceso_muerto();
