#include "platform/RestosDeTrabajo.h"
#include "platform/EntradasCarpeta.h"
#include <QFile>
#include <cerrno>
#include <csignal>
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
    const qsizetype fin = nombre.indexOf(kMarca, kPrefijo.size());
    if (fin < 0)
        return 0;
    bool ok = false;
    const qlonglong pid = nombre.mid(kPrefijo.size(), fin - kPrefijo.size()).toLongLong(&ok);
    return ok && pid > 0 ? static_cast<pid_t>(pid) : 0;
}

// A process that exists but belongs to someone else answers EPERM: it still runs.
bool corre(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// Removes the entry `nombre` of the folder open as `carpeta`; a folder goes with what it holds,
// a link as a link.
bool quita(int carpeta, const char* nombre)
{
    if (::unlinkat(carpeta, nombre, 0) == 0)
        return true;
    if (errno != EISDIR)
        return false;
    const int sub = ::openat(carpeta, nombre, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (sub < 0)
        return false;
    for (const QByteArray& n : entradas_de_carpeta(sub))
        quita(sub, n.constData());
    ::close(sub);
    return ::unlinkat(carpeta, nombre, AT_REMOVEDIR) == 0;
}

} // namespace

QString plantilla_de_trabajo(const QString& carpeta, const QString& que)
{
    return carpeta + QLatin1Char('/') + nombre_de_trabajo(que);
}

bool es_resto_de_trabajo(const QString& nombre)
{
    const pid_t pid = proceso_de(nombre);
    return pid > 0 && pid != ::getpid() && !corre(pid);
}

QString nombre_de_trabajo(const QString& que)
{
    return QString(kPrefijo) + QString::number(::getpid()) + kMarca + que + QStringLiteral(".XXXXXX");
}

int limpia_restos_de_trabajo(const QString& carpeta)
{
    const int fd = ::open(QFile::encodeName(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    const int quitados = limpia_restos_de_trabajo(fd);
    ::close(fd);
    return quitados;
}

int limpia_restos_de_trabajo(int carpeta)
{
    int quitados = 0;
    for (const QByteArray& n : entradas_de_carpeta(carpeta))
        if (es_resto_de_trabajo(QFile::decodeName(n)) && quita(carpeta, n.constData()))
            ++quitados;
    return quitados;
}
