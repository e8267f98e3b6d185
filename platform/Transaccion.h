#pragma once

class Conexion;

// A write transaction for as long as the object lives: it begins on construction, commits on
// confirma() and rolls back on every other way out (an exception, an early return). Inside
// another open transaction of the same connection it is a savepoint, so a loop can keep each
// item all-or-nothing inside one outer transaction.
class Transaccion {
public:
    explicit Transaccion(Conexion& conexion);
    ~Transaccion();
    Transaccion(const Transaccion&) = delete;
    Transaccion& operator=(const Transaccion&) = delete;

    // Commits (or releases the savepoint). A failure throws ErrorBD and the destructor rolls back.
    void confirma();
    // Rolls back now rather than on the way out, for a caller that must report after the
    // rollback; afterwards it does nothing more.
    void deshace();

private:
    Conexion& conexion_;
    int nivel_;        // the connection's level once this one is open
    bool terminada_ = false;
};
