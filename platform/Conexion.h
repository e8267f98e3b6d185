#pragma once
#include "platform/Recordset.h"
#include "platform/Sentencia.h"
#include <QString>

struct sqlite3;
class AlmacenConexiones;

// One open connection to a database file. Transactions nest: an inner one is a savepoint.
// Closing (or destroying) it rolls back whatever the caller left open and returns the
// handle to its store.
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

    // Runs one statement; a failure throws ErrorBD with the engine's description.
    void ejecuta(const Sentencia& sentencia);
    // Runs a query and reads every row.
    Recordset consulta(const Sentencia& sentencia);

private:
    friend class AlmacenConexiones;
    Conexion(AlmacenConexiones* almacen, QString llave, QString archivo, sqlite3* manejador);
    void ejecuta_texto(const char* sql);
    sqlite3* requiere_manejador() const;

    AlmacenConexiones* almacen_;
    QString llave_;
    QString archivo_;
    sqlite3* manejador_;
    int nivel_ = 0;
};
