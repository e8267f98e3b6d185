#pragma once
#include "platform/Recordset.h"
#include "platform/Sentencia.h"
#include "platform/SentenciaPreparada.h"
#include <vector>
#include <QString>

struct sqlite3;
class AlmacenConexiones;
class TurnoEscritura;

// One open connection to a database file. Transactions nest: an inner one is a savepoint.
// The outermost one takes the file's write lock when it begins (BEGIN IMMEDIATE), so a writer
// that finds another program at work waits for it (the busy time-out) instead of failing at
// its first write. Closing (or destroying) it rolls back whatever the caller left open and
// returns the handle to its store.
class Conexion {
public:
    ~Conexion();
    Conexion(const Conexion&) = delete;
    Conexion& operator=(const Conexion&) = delete;

    const QString& archivo() const { return archivo_; }
    bool abierta() const { return manejador_ != nullptr; }
    void cierra();

    void comienza_transaccion();
    void confirma_transaccion();
    void deshace_transaccion();  // with none open, does nothing
    int nivel_transaccion() const { return nivel_; }
    // Whether the transaction this connection holds is still open in the engine. After some
    // failures (a full disk, an I/O error, a trigger's RAISE(ROLLBACK)) the engine rolls the
    // whole transaction back on its own; then every level is gone and this says so.
    bool transaccion_viva();
    // Between two transactions of a long run: lets another program waiting to write in first
    // (see TurnoEscritura). With a transaction open it does nothing.
    void cede_turno();
    // Statements still allocated on the handle (the cached transaction statements included):
    // tests use it to see that nothing leaks.
    int sentencias_vivas() const;

    // Runs one statement; a failure throws ErrorBD with the engine's description. Returns the
    // rows an INSERT, UPDATE or DELETE changed (0 for an empty statement), so that a write that
    // must find its row can tell when it found none.
    int ejecuta(const Sentencia& sentencia);
    // Prepares one statement for many runs (see SentenciaPreparada); it must not outlive this
    // connection.
    SentenciaPreparada prepara(const QString& sql);
    // Runs a query and reads every row.
    Recordset consulta(const Sentencia& sentencia);

private:
    friend class AlmacenConexiones;
    friend class ArchivoAdjunto;
    Conexion(AlmacenConexiones* almacen, QString llave, QString archivo, sqlite3* manejador);
    // BEGIN, COMMIT, ROLLBACK and the savepoints of each level, prepared once per connection.
    struct Nivel {
        SentenciaPreparada abre, confirma, deshace, suelta;
    };
    SentenciaPreparada& control(std::unique_ptr<SentenciaPreparada>& cache, const char* sql);
    Nivel& nivel(int n);
    void deshace_o_descarta(SentenciaPreparada& sentencia);
    sqlite3* requiere_manejador() const;

    AlmacenConexiones* almacen_;
    QString llave_;
    QString archivo_;
    sqlite3* manejador_;
    TurnoEscritura* turno_;  // the handle's, kept by the store; nullptr when it keeps none
    int nivel_ = 0;
    bool averiado_ = false;  // a rollback failed: the handle is closed, never lent again
    std::unique_ptr<SentenciaPreparada> begin_, commit_, rollback_;
    std::vector<std::unique_ptr<Nivel>> niveles_;
};
