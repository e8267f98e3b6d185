#pragma once
#include "platform/MarcaArchivo.h"
#include <QHash>
#include <QString>
#include <utility>
#include <memory>
#include <unordered_map>
#include <vector>

struct sqlite3;
class Conexion;
class TurnoEscritura;

// Keyed handles, kept open per file for the whole process. Deriving the key from the
// password is slow, so an operation's "own connection" borrows a handle that is
// already keyed and gives it back when it closes. Each handle keeps its turn at the write lock
// here (TurnoEscritura) for as long as it is open.
class AlmacenConexiones {
public:
    AlmacenConexiones();
    ~AlmacenConexiones();
    AlmacenConexiones(const AlmacenConexiones&) = delete;
    AlmacenConexiones& operator=(const AlmacenConexiones&) = delete;

    // Opens (or borrows) a keyed handle to an existing file of the given kind. The file name is
    // found without regard to case; a kept handle is lent only while the file on disk is still
    // the one it opened (otherwise the kept handles are closed and the file opened afresh). A
    // missing file, a wrong key, a file that is no database of ours (empty, foreign, unmarked
    // without our tables) or one of the other kind throws ErrorBD naming the file. Nothing is
    // ever created or written on opening.
    std::unique_ptr<Conexion> abre(const QString& ruta, const QString& clave, TipoArchivoBD tipo);

    // Closes every idle handle (used when the database folder or the password changes).
    void vacia();

    // Handles idle in the store, for tests.
    int libres() const;

private:
    friend class Conexion;
    friend class ArchivoAdjunto;
    // Which file on disk a handle opened: device and inode. A file replaced on disk (a backup
    // restored, another copy of the folder put in place) is another file under the same name.
    using Identidad = std::pair<quint64, quint64>;
    static Identidad identidad_de(const QString& ruta);
    void cierra(sqlite3* manejador);
    // The handle's turn at the write lock; nullptr for a handle this store did not open.
    TurnoEscritura* turno_de(sqlite3* manejador) const;

    // A handle that is not sound (a rollback failed on it) is closed instead of kept.
    void devuelve(const QString& llave, sqlite3* manejador, bool sano);
    // A new handle, keyed and checked, with its turn kept here.
    sqlite3* abre_manejador(const QString& ruta, const QString& clave, TipoArchivoBD tipo);

    // A file a handle keeps attached between lendings: attaching derives the file's key anew,
    // which costs as much as opening it. It is used again only while it is the same file on disk
    // under the same schema and password.
    struct Adjunto {
        QString esquema;
        QString ruta;
        QString llave;
        Identidad identidad;
    };
    bool sigue_adjunto(sqlite3* manejador, const QString& esquema, const QString& ruta, const QString& clave) const;
    void anota_adjunto(sqlite3* manejador, const QString& esquema, const QString& ruta, const QString& clave);
    void olvida_adjunto(sqlite3* manejador) { adjuntos_.remove(manejador); }
    QString esquema_adjunto(sqlite3* manejador) const { return adjuntos_.value(manejador).esquema; }

    QHash<QString, std::vector<sqlite3*>> libres_;
    QHash<sqlite3*, Identidad> identidades_;  // of every handle open, lent or idle
    QHash<sqlite3*, Adjunto> adjuntos_;
    std::unordered_map<sqlite3*, std::unique_ptr<TurnoEscritura>> turnos_;  // of every handle open
};

// Finds `ruta` on disk, matching its file name without regard to case.
// Returns the empty text when no such file exists.
QString busca_archivo_sin_mayusculas(const QString& ruta);
