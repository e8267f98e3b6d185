#include "platform/AlmacenConexiones.h"
#include "platform/Conexion.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include "platform/ExplicaErrorBD.h"
#include "platform/TurnoEscritura.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <memory>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

// Waits this long for a file locked by another program before giving up (the command time-out).
constexpr int kEsperaBloqueoMs = 5000;

QString llave_de(const QString& ruta, const QString& clave)
{
    // The store is keyed by file and password, so that a new password setting never reuses
    // a handle keyed with the old one; the password itself is not kept in the key.
    const QByteArray huella = QCryptographicHash::hash(clave.toUtf8(), QCryptographicHash::Sha256).toHex();
    return ruta + QLatin1Char('\n') + QString::fromLatin1(huella);
}

} // namespace

QString busca_archivo_sin_mayusculas(const QString& ruta)
{
    if (hay_contexto() && ctx().antes_de_buscar_archivo)
        ctx().antes_de_buscar_archivo(ruta);
    const QFileInfo info(ruta);
    if (info.isFile())
        return info.absoluteFilePath();
    const QDir carpeta = info.absoluteDir();
    if (!carpeta.exists())
        return QString();
    const QStringList nombres = carpeta.entryList(QDir::Files | QDir::Hidden);
    for (const QString& nombre : nombres)
        if (nombre.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return carpeta.absoluteFilePath(nombre);
    return QString();
}

AlmacenConexiones::AlmacenConexiones() = default;

AlmacenConexiones::~AlmacenConexiones() { vacia(); }

void AlmacenConexiones::vacia()
{
    for (auto& manejadores : libres_)
        for (sqlite3* m : manejadores)
            cierra(m);
    libres_.clear();
}

void AlmacenConexiones::cierra(sqlite3* manejador)
{
    identidades_.remove(manejador);
    adjuntos_.remove(manejador);
    turnos_.erase(manejador);
    sqlite3_close_v2(manejador);
}

TurnoEscritura* AlmacenConexiones::turno_de(sqlite3* manejador) const
{
    const auto it = turnos_.find(manejador);
    return it == turnos_.end() ? nullptr : it->second.get();
}

AlmacenConexiones::Identidad AlmacenConexiones::identidad_de(const QString& ruta)
{
    struct stat datos {};
    if (::stat(QFile::encodeName(ruta).constData(), &datos) != 0)
        return {0, 0};
    return {static_cast<quint64>(datos.st_dev), static_cast<quint64>(datos.st_ino)};
}

int AlmacenConexiones::libres() const
{
    int total = 0;
    for (const auto& manejadores : libres_)
        total += static_cast<int>(manejadores.size());
    return total;
}

sqlite3* AlmacenConexiones::abre_manejador(const QString& ruta, const QString& clave, TipoArchivoBD tipo)
{
    struct Cierra {
        void operator()(sqlite3* db) const { sqlite3_close(db); }
    };
    sqlite3* crudo = nullptr;
    const QByteArray ruta8 = QFile::encodeName(ruta);
    // Never SQLITE_OPEN_CREATE: the installation creates the files, the program only opens them.
    int rc = sqlite3_open_v2(ruta8.constData(), &crudo, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::unique_ptr<sqlite3, Cierra> db(crudo);  // closed on every way out until it is lent
    if (rc != SQLITE_OK)
        throw error_del_motor(db.get(), rc, OperacionBD::Abrir, ruta);
    const QByteArray clave8 = clave.toUtf8();
    sqlite3_key(db.get(), clave8.constData(), clave8.size());
    auto turno = std::make_unique<TurnoEscritura>(db.get(), ruta, kEsperaBloqueoMs);  // gone before the handle
    // Reading the schema proves the key: a wrong key or a foreign file fails here, at once.
    rc = sqlite3_exec(db.get(), "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw error_del_motor(db.get(), rc, OperacionBD::Abrir, ruta,
                              (rc & 0xff) == SQLITE_NOTADB ? clave_o_archivo_ajeno(ruta) : QString());
    // A keyed file may still be empty, another program's or the other kind of ours.
    verifica_marca(db.get(), ruta, tipo);
    turno->termina_espera();
    turnos_.emplace(db.get(), std::move(turno));
    return db.release();
}

std::unique_ptr<Conexion> AlmacenConexiones::abre(const QString& ruta, const QString& clave, TipoArchivoBD tipo)
{
    const QString real = busca_archivo_sin_mayusculas(ruta);
    if (real.isEmpty())
        throw error_archivo_no_hallado(ruta);
    const QString llave = llave_de(real, clave);
    // Taken before opening: should the file be replaced meanwhile, the handle is found stale
    // next time and reopened, never the other way round.
    const Identidad ahora = identidad_de(real);
    auto& pila = libres_[llave];
    // Handles kept on a file since replaced would read the deleted file and refuse every write.
    const auto viejos = std::stable_partition(pila.begin(), pila.end(),
                                              [&](sqlite3* m) { return identidades_.value(m) == ahora; });
    std::for_each(viejos, pila.end(), [&](sqlite3* m) { cierra(m); });
    pila.erase(viejos, pila.end());
    sqlite3* db = nullptr;
    if (!pila.empty()) {
        db = pila.back();
        pila.pop_back();
    } else {
        db = abre_manejador(real, clave, tipo);
        identidades_.insert(db, ahora);
    }
    return std::unique_ptr<Conexion>(new Conexion(this, llave, real, db));
}

bool AlmacenConexiones::sigue_adjunto(sqlite3* manejador, const QString& esquema, const QString& ruta, const QString& clave) const
{
    const auto it = adjuntos_.constFind(manejador);
    return it != adjuntos_.cend() && it->esquema == esquema && it->ruta == ruta && it->llave == llave_de(ruta, clave) &&
           it->identidad == identidad_de(ruta);
}

void AlmacenConexiones::anota_adjunto(sqlite3* manejador, const QString& esquema, const QString& ruta, const QString& clave)
{
    adjuntos_.insert(manejador, Adjunto{esquema, ruta, llave_de(ruta, clave), identidad_de(ruta)});
}

void AlmacenConexiones::devuelve(const QString& llave, sqlite3* manejador, bool sano)
{
    // The engine opens a file it may not write read-only and stays so: kept, such a handle would
    // refuse every save after the user has given the file write permission as told.
    if (sano && sqlite3_db_readonly(manejador, "main") == 1)
        sano = false;
    const QByteArray adjunto = esquema_adjunto(manejador).toUtf8();
    if (sano && !adjunto.isEmpty() && sqlite3_db_readonly(manejador, adjunto.constData()) == 1)
        sano = false;
    if (sano && !sqlite3_get_autocommit(manejador))
        sano = sqlite3_exec(manejador, "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (TurnoEscritura* turno = turno_de(manejador))
        turno->termina_espera();
    if (!sano) {
        cierra(manejador);
        return;
    }
    libres_[llave].push_back(manejador);
}
