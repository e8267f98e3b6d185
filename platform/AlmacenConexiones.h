#pragma once
#include <QHash>
#include <QString>
#include <memory>
#include <vector>

struct sqlite3;
class Conexion;

// Keyed handles, kept open per file for the whole process. Deriving the key from the
// password is slow, so an operation's "own connection" borrows a handle that is
// already keyed and gives it back when it closes.
class AlmacenConexiones {
public:
    AlmacenConexiones() = default;
    ~AlmacenConexiones();
    AlmacenConexiones(const AlmacenConexiones&) = delete;
    AlmacenConexiones& operator=(const AlmacenConexiones&) = delete;

    // Opens (or borrows) a keyed handle to an existing file. The file name is found without
    // regard to case; a missing file, a wrong key or a file that is no database throws ErrorBD
    // naming the file. Nothing is ever created.
    std::unique_ptr<Conexion> abre(const QString& ruta, const QString& clave);

    // Closes every idle handle (used when the database folder or the password changes).
    void vacia();

    // Handles idle in the store, for tests.
    int libres() const;

private:
    friend class Conexion;
    // A handle that is not sound (a rollback failed on it) is closed instead of kept.
    void devuelve(const QString& llave, sqlite3* manejador, bool sano);
    static sqlite3* abre_manejador(const QString& ruta, const QString& clave);

    QHash<QString, std::vector<sqlite3*>> libres_;
};

// Finds `ruta` on disk, matching its file name without regard to case.
// Returns the empty text when no such file exists.
QString busca_archivo_sin_mayusculas(const QString& ruta);
