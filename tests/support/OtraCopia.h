#pragma once
#include "platform/AlmacenConexiones.h"
#include "platform/Conexion.h"
#include <QString>
#include <QVariantList>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

// Another copy of the program at work on one database file of the test's folder: a store of
// handles of its own (its own keyed handle and its own turn at the write lock, as another
// process has), so the program under test meets it only through the file's locks.
class OtraCopia {
public:
    explicit OtraCopia(const QString& archivo, TipoArchivoBD tipo = TipoArchivoBD::Anio);
    ~OtraCopia();  // lets the file go, its thread ended first
    OtraCopia(const OtraCopia&) = delete;
    OtraCopia& operator=(const OtraCopia&) = delete;

    // A change committed at once (its own transaction), from the test's thread: what another copy
    // does while, say, a question of the program is open.
    void cambia(const std::function<void(Conexion&)>& cambio);

    // Takes the file's write lock now and keeps it. On a thread of its own, as soon as a handle
    // of the program waits for that lock (the program's mark on the database folder), makes the
    // change and commits, which lets the program in: so the change falls after everything the
    // program read before it began to write, and before its write transaction. Gives up, rolling
    // back, when no handle has waited within a minute.
    void cambia_cuando_espere(std::function<void(Conexion&)> cambio);
    // After the program's work: the thread has ended; true when its change was committed.
    bool termino_su_cambio();

private:
    AlmacenConexiones almacen_;
    std::unique_ptr<Conexion> cn_;
    QString carpeta_;
    std::thread hilo_;
    std::atomic<bool> hecho_{false};
};
