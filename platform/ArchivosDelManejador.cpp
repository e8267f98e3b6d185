#include "platform/ArchivosDelManejador.h"
#include <QFile>
#include <QStringList>
#include <limits>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// The engine's locks on a file are record locks on bytes from 1 GiB on: pending, reserved and
// the readers' range. A writer holds a write lock there (reserved, pending or exclusive), a
// reader a read lock on the readers' range.
constexpr qint64 kPrimerByteCandado = 0x40000000;
constexpr qint64 kUltimoByteCandado = kPrimerByteCandado + 2 + 510 - 1;

} // namespace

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

int ultimo_error(sqlite3* db, const QByteArray& esquema)
{
    int error = 0;
    return sqlite3_file_control(db, esquema.constData(), SQLITE_FCNTL_LAST_ERRNO, &error) == SQLITE_OK ? error : 0;
}

// The system's table of locks is read rather than asked through a descriptor: closing a
// descriptor of a file would drop every lock this process holds on it.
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
