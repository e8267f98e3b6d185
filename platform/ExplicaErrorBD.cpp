#include "platform/ExplicaErrorBD.h"
#include "platform/ApoyoArchivos.h"
#include "platform/ErrorBD.h"
#include "platform/FallaSinMostrar.h"
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// With the rights this process uses for its writes.
bool escribible(const QString& ruta)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(ruta).constData(), W_OK, AT_EACCESS) == 0;
}

// A database file of a handle: the main one or one attached to it.
struct ArchivoDelManejador {
    QByteArray esquema;
    QString ruta;
};

// The handle's files, the main one first (the failure's text and codes are read before: this
// runs a statement of its own).
QList<ArchivoDelManejador> archivos_de(sqlite3* db)
{
    QList<ArchivoDelManejador> archivos;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA database_list", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            const char* esquema = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            const char* ruta = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
            if (esquema && ruta && *ruta)
                archivos.append({QByteArray(esquema), QFile::decodeName(ruta)});
        }
    }
    sqlite3_finalize(st);
    if (archivos.isEmpty()) {
        const char* principal = sqlite3_db_filename(db, "main");
        if (principal && *principal)
            archivos.append({QByteArrayLiteral("main"), QFile::decodeName(principal)});
    }
    return archivos;
}

// The system's error of the last failure on that file of the handle (0 when none).
int ultimo_error(sqlite3* db, const QByteArray& esquema)
{
    int error = 0;
    return sqlite3_file_control(db, esquema.constData(), SQLITE_FCNTL_LAST_ERRNO, &error) == SQLITE_OK ? error : 0;
}

// The engine's locks on a file are record locks on bytes from 1 GiB on: pending, reserved and
// the readers' range. A writer holds a write lock there (reserved, pending or exclusive), a
// reader a read lock on the readers' range.
constexpr qint64 kPrimerByteCandado = 0x40000000;
constexpr qint64 kUltimoByteCandado = kPrimerByteCandado + 2 + 510 - 1;

// Whether another process holds such a lock on `ruta` (a writer's only, or any). The system's
// table of locks is read rather than asked through a descriptor: closing a descriptor of a file
// would drop every lock this process holds on it.
bool otro_programa_lo_tiene(const QString& ruta, bool solo_escritor)
{
    struct stat datos {};
    if (::stat(QFile::encodeName(ruta).constData(), &datos) != 0)
        return false;
    const QString archivo = QStringLiteral("%1:%2:%3")
                                .arg(major(datos.st_dev), 2, 16, QLatin1Char('0'))
                                .arg(minor(datos.st_dev), 2, 16, QLatin1Char('0'))
                                .arg(static_cast<qulonglong>(datos.st_ino));
    QFile candados(QStringLiteral("/proc/locks"));
    if (!candados.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QString propio = QString::number(::getpid());
    // "1: POSIX  ADVISORY  WRITE 1234 fe:00:5678 1073741825 1073741825"; a line with "->" is a
    // lock still waited for, not held.
    for (const QByteArray& linea : candados.readAll().split('\n')) {
        const QStringList c = QString::fromLatin1(linea).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (c.size() < 8 || c[1] == QLatin1String("->") || c[5] != archivo || c[4] == propio)
            continue;
        if (solo_escritor && c[3] != QLatin1String("WRITE"))
            continue;
        const qint64 desde = c[6].toLongLong();
        const qint64 hasta = c[7] == QLatin1String("EOF") ? std::numeric_limits<qint64>::max() : c[7].toLongLong();
        if (desde <= kUltimoByteCandado && hasta >= kPrimerByteCandado)
            return true;
    }
    return false;
}

// Whether a failure with that code may come from a file the user can do something about (a
// refused statement, the commonest failure, never does).
bool puede_ser_del_archivo(int codigo)
{
    switch (codigo & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_FULL:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
        return true;
    default:
        return false;
    }
}

// Which of the handle's files a failure of that kind is about; the main file when none tells.
QString archivo_que_fallo(sqlite3* db, const QList<ArchivoDelManejador>& archivos, FallaArchivoBD falla, int error_sistema)
{
    auto primero = [&](auto cumple) -> QString {
        for (const ArchivoDelManejador& a : archivos)
            if (cumple(a))
                return a.ruta;
        return QString();
    };
    QString ruta;
    switch (falla) {
    case FallaArchivoBD::SoloLectura:
        // The engine opens a file it may not write read-only, and says so.
        ruta = primero([&](const ArchivoDelManejador& a) { return sqlite3_db_readonly(db, a.esquema.constData()) == 1; });
        if (ruta.isEmpty())
            ruta = primero([](const ArchivoDelManejador& a) {
                return !escribible(a.ruta) || !escribible(QFileInfo(a.ruta).absolutePath());
            });
        break;
    case FallaArchivoBD::Bloqueado:
        // The writer the engine waited for; else a reader that kept a commit from finishing.
        ruta = primero([](const ArchivoDelManejador& a) { return otro_programa_lo_tiene(a.ruta, true); });
        if (ruta.isEmpty())
            ruta = primero([](const ArchivoDelManejador& a) { return otro_programa_lo_tiene(a.ruta, false); });
        break;
    case FallaArchivoBD::NoExiste:
        ruta = primero([](const ArchivoDelManejador& a) { return !QFileInfo::exists(a.ruta); });
        break;
    default:
        break;
    }
    if (ruta.isEmpty() && error_sistema != 0)
        ruta = primero([&](const ArchivoDelManejador& a) { return ultimo_error(db, a.esquema) == error_sistema; });
    return ruta.isEmpty() && !archivos.isEmpty() ? archivos.first().ruta : ruta;
}

} // namespace

FallaArchivoBD clasifica_falla_bd(int codigo, int error_sistema, const QString& archivo)
{
    switch (codigo & 0xff) {
    case SQLITE_READONLY:
        // The file was removed or replaced under an open handle.
        return codigo == SQLITE_READONLY_DBMOVED ? FallaArchivoBD::NoExiste : FallaArchivoBD::SoloLectura;
    case SQLITE_PERM:
        return FallaArchivoBD::SoloLectura;
    case SQLITE_FULL:
        return FallaArchivoBD::DiscoLleno;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return FallaArchivoBD::Bloqueado;
    case SQLITE_CANTOPEN: {
        // While writing this is the journal beside the file that could not be made.
        const QFileInfo info(archivo);
        if (!info.exists())
            return FallaArchivoBD::NoExiste;
        if (!escribible(archivo) || !escribible(info.absolutePath()))
            return FallaArchivoBD::SoloLectura;
        return FallaArchivoBD::Otra;
    }
    case SQLITE_IOERR:
        if (error_sistema == ENOSPC || error_sistema == EDQUOT)
            return FallaArchivoBD::DiscoLleno;
        if (error_sistema == EFBIG)
            return FallaArchivoBD::SobrepasaTamano;
        if (error_sistema == EROFS || error_sistema == EACCES || error_sistema == EPERM)
            return FallaArchivoBD::SoloLectura;
        return FallaArchivoBD::Otra;
    default:
        return FallaArchivoBD::Otra;
    }
}

QString explica_falla_bd(FallaArchivoBD falla, const QString& archivo)
{
    switch (falla) {
    case FallaArchivoBD::SoloLectura:
        return QStringLiteral("No se pueden guardar los datos: el archivo de base de datos %1 o su carpeta %2 es de solo lectura. "
                              "Dé permiso de escritura al archivo y a la carpeta, o copie la base de datos a una carpeta donde "
                              "se pueda escribir y elíjala en Archivo, Ubicación Base de Datos.")
            .arg(archivo, QFileInfo(archivo).absolutePath());
    case FallaArchivoBD::DiscoLleno:
        return QStringLiteral("No se pueden guardar los datos: el disco donde está el archivo de base de datos %1 está lleno. "
                              "Libere espacio en ese disco y vuelva a intentarlo.")
            .arg(archivo);
    case FallaArchivoBD::Bloqueado:
        return QStringLiteral("El archivo de base de datos %1 está bloqueado por otro programa. Cierre el programa que lo "
                              "está usando (puede ser otra copia de Corvalin) y vuelva a intentarlo.")
            .arg(archivo);
    case FallaArchivoBD::NoExiste:
        return QStringLiteral("No se encuentra el archivo de base de datos %1. Revise en Archivo, Ubicación Base de Datos que "
                              "la carpeta sea la correcta, o reponga el archivo desde su copia de respaldo.")
            .arg(archivo);
    case FallaArchivoBD::SobrepasaTamano:
        // The file writer's own words for this reason, so both say it alike.
        return QStringLiteral("No se pueden guardar los datos en el archivo de base de datos %1: %2. Copie la base de datos a un "
                              "disco que admita archivos más grandes y elíjala en Archivo, Ubicación Base de Datos, o pida a "
                              "quien administra el equipo que amplíe el límite de tamaño de los archivos.")
            .arg(archivo, razon_escritura(EFBIG));
    case FallaArchivoBD::Otra:
        break;
    }
    return QString();
}

QString describe_falla_bd(FallaArchivoBD falla, const QString& archivo, const QString& texto_motor)
{
    if (falla == FallaArchivoBD::Otra)
        return texto_motor;
    const QString explicacion = explica_falla_bd(falla, archivo);
    return texto_motor.isEmpty() ? explicacion : explicacion + QStringLiteral("\n\nDetalle: ") + texto_motor;
}

ErrorBD error_explicado(FallaArchivoBD falla, const QString& archivo, const QString& texto_motor, int codigo)
{
    const QString descripcion = describe_falla_bd(falla, archivo, texto_motor);
    anota_falla_sin_mostrar(falla == FallaArchivoBD::Otra ? QString() : descripcion);
    return ErrorBD(descripcion, codigo);
}

ErrorBD error_del_motor(sqlite3* db, int rc, const QString& archivo, const QString& otra)
{
    const QString texto = QString::fromUtf8(sqlite3_errmsg(db));
    const int extendido = db ? sqlite3_extended_errcode(db) : rc;
    const int codigo = (extendido & 0xff) == (rc & 0xff) ? extendido : rc;
    const int error_sistema = db ? sqlite3_system_errno(db) : 0;
    QString ruta = archivo;
    FallaArchivoBD falla = FallaArchivoBD::Otra;
    if (!archivo.isEmpty() || !db) {
        falla = clasifica_falla_bd(codigo, error_sistema, archivo);
    } else if (puede_ser_del_archivo(codigo)) {
        const QList<ArchivoDelManejador> archivos = archivos_de(db);
        // A journal that could not be made is told by the file it belongs to.
        for (const ArchivoDelManejador& a : archivos)
            if ((falla = clasifica_falla_bd(codigo, error_sistema, a.ruta)) != FallaArchivoBD::Otra)
                break;
        if (falla != FallaArchivoBD::Otra) {
            ruta = archivo_que_fallo(db, archivos, falla, error_sistema);
        } else {
            // By the time the engine reports, the system's error may be another's (it has
            // removed a journal since): each file keeps the last one of its own.
            for (const ArchivoDelManejador& a : archivos) {
                const int propio = ultimo_error(db, a.esquema);
                if (propio != 0 && (falla = clasifica_falla_bd(codigo, propio, a.ruta)) != FallaArchivoBD::Otra) {
                    ruta = a.ruta;
                    break;
                }
            }
        }
    }
    if (falla == FallaArchivoBD::Otra) {
        anota_falla_sin_mostrar(QString());
        return ErrorBD(otra.isEmpty() ? texto : otra, rc);
    }
    return error_explicado(falla, ruta, texto, rc);
}
