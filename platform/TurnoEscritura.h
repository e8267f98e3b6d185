#pragma once
#include <QString>
#include <chrono>

struct sqlite3;

// One handle's turn at the write lock between copies of the program on one database folder.
//
// A long run commits in batches and begins the next one at once, so a save in another copy,
// which retries the lock only now and then while it waits, would rarely find it free within its
// time-out. So a handle that finds the database locked marks the folder while it waits (a shared
// flock on the folder itself: no file is added, and the engine's own locks on the database
// files are left alone); a run asks after each commit whether the folder is marked and, if so,
// stays out until the waiters' statements have run or the lock time-out has passed.
//
// The connection store keeps one for each handle it opens, for as long as the handle lives
// (AlmacenConexiones). A handle serves one caller at a time, so its turn needs no lock.
class TurnoEscritura {
public:
    // Gives the handle its busy handler: it waits up to `espera_ms` for a locked file, marking
    // the folder of `archivo` meanwhile. Where the folder cannot be marked it only waits.
    TurnoEscritura(sqlite3* db, const QString& archivo, int espera_ms);
    // Takes the busy handler off the handle (before it is closed) and lets the folder go.
    ~TurnoEscritura();
    TurnoEscritura(const TurnoEscritura&) = delete;
    TurnoEscritura& operator=(const TurnoEscritura&) = delete;

    // A statement of the handle has run (or failed): its wait, if any, is over.
    void termina_espera()
    {
        if (marcada_)
            desmarca();
    }
    // After a commit: while another handle waits on this handle's folder, waits (at most the
    // lock time-out). True when it waited.
    bool cede();

private:
    // The engine calls this each time it finds a file locked; `veces` counts the calls of one wait.
    static int espera_bloqueo(void* turno, int veces);
    void desmarca();

    sqlite3* db_;
    int carpeta_ = -1;  // the database folder, opened for its flock; -1 when it could not be
    int espera_ms_;
    bool marcada_ = false;
    std::chrono::steady_clock::time_point desde_;  // when the present wait began
};
