/*
 * Gives every file writer the same reasons for a failed write, the folder sync that makes a rename
 * last, and the working names ".corvalin~<pid>~<que>.XXXXXX". Recognising a leftover reads the pid
 * back out of a bare name and counts the name only when that pid is not this process and no longer
 * runs.
 */
#include "platform/ApoyoArchivos.h"
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

const QLatin1StringView kMarca("~");
const QLatin1StringView kPrefijo(".corvalin~");

// The process of a working name, or 0 when the name is not one.
pid_t proceso_de(const QString& nombre)
{
    if (!nombre.startsWith(kPrefijo))
        return 0;
    // The search for the marker starts after the prefix, because the prefix itself ends in "~" and
    // would otherwise be found first.
    const qsizetype fin = nombre.indexOf(kMarca, kPrefijo.size());
    if (fin < 0)
        return 0;
    bool ok = false;
    const qlonglong pid = nombre.mid(kPrefijo.size(), fin - kPrefijo.size()).toLongLong(&ok);
    // A name whose pid part is empty, not a number or not positive (".corvalin~~x" or
    // ".corvalin~0~x") gives 0, so it is never taken for a leftover.
    return ok && pid > 0 ? static_cast<pid_t>(pid) : 0;
}

// A process that exists but belongs to someone else answers EPERM: it still runs.
bool corre(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

} // namespace

QString razon_escritura(int error)
{
    switch (error) {
    case ENOSPC:
        return QStringLiteral("el disco está lleno");
    case EDQUOT:
        return QStringLiteral("se agotó el espacio asignado en el disco");
    case EFBIG:
        return QStringLiteral("el archivo sobrepasa el tamaño permitido");
    case EACCES:
    case EPERM:
        return QStringLiteral("no hay permiso para escribir en esa carpeta o archivo");
    case EROFS:
        return QStringLiteral("el disco es de solo lectura");
    case EIO:
        return QStringLiteral("el disco falló al escribir");
    case EISDIR:
        return QStringLiteral("hay una carpeta con ese nombre");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("el archivo o su carpeta no existe");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

void sincroniza_carpeta(const QString& carpeta)
{
    const int fd = ::open(ruta8(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

QString plantilla_de_trabajo(const QString& carpeta, const QString& que)
{
    return carpeta + QLatin1Char('/') + nombre_de_trabajo(que);
}

QString nombre_de_trabajo(const QString& que)
{
    return QString(kPrefijo) + QString::number(::getpid()) + kMarca + que + QStringLiteral(".XXXXXX");
}

bool es_resto_de_trabajo(const QString& nombre)
{
    const pid_t pid = proceso_de(nombre);
    // A name carrying this process's own pid is never a leftover, since this run may still be
    // using that file.
    return pid > 0 && pid != ::getpid() && !corre(pid);
}
