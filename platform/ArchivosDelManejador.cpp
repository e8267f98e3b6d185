#include "platform/ArchivosDelManejador.h"
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <limits>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <tuple>
#include <unistd.h>

namespace {

// The engine's locks on a file are record locks on bytes from 1 GiB on: pending, reserved and
// the readers' range. A writer holds a write lock there (reserved, pending or exclusive), a
// reader a read lock on the readers' range.
constexpr qint64 kPrimerByteCandado = 0x40000000;
constexpr qint64 kUltimoByteCandado = kPrimerByteCandado + 2 + 510 - 1;

// A filesystem as statvfs tells it: what names it and what it has left. Two files on one
// filesystem get the same name from one call each, however much the space left changed between
// the calls.
struct Sistema {
    std::tuple<unsigned long, fsblkcnt_t, fsfilcnt_t, unsigned long> nombre;
    unsigned long long libres;
};

// The filesystem of a file, followed through a symbolic link to where the engine writes; of its
// folder when the file itself cannot be asked.
std::optional<Sistema> sistema_de(const QString& ruta)
{
    struct statvfs datos {};
    if (::statvfs(QFile::encodeName(ruta).constData(), &datos) != 0 &&
        ::statvfs(QFile::encodeName(QFileInfo(ruta).absolutePath()).constData(), &datos) != 0)
        return std::nullopt;
    return Sistema{{datos.f_fsid, datos.f_blocks, datos.f_files, datos.f_frsize},
                   static_cast<unsigned long long>(datos.f_bavail) * datos.f_frsize};
}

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

QString en_el_disco_con_menos_espacio(const QList<ArchivoDelManejador>& archivos)
{
    if (archivos.isEmpty())
        return QString();
    QString elegido = archivos.first().ruta;
    std::optional<Sistema> menor;
    for (const ArchivoDelManejador& a : archivos) {
        const std::optional<Sistema> sistema = sistema_de(a.ruta);
        if (!sistema)
            continue;
        // On the filesystem of a file already seen, the first file stays the one named.
        if (!menor || (sistema->nombre != menor->nombre && sistema->libres < menor->libres)) {
            elegido = a.ruta;
            menor = sistema;
        }
    }
    return elegido;
}
