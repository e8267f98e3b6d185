#include "platform/RestosDeTrabajo.h"
#include "platform/ApoyoArchivos.h"
#include "platform/EntradasCarpeta.h"
#include "platform/ReemplazoJuntos.h"
#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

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

bool es_carpeta(int carpeta, const char* nombre)
{
    struct stat st {};
    return ::fstatat(carpeta, nombre, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
}

// The leftovers of the folder open as `carpeta`. A dead run's folder may keep the only copy of
// a previous file of a set it was replacing: it goes only once repara_conjunto has made the set
// whole, which needs the folder's path (`ruta`); without it, folders are left for a run that has it.
int limpia_en(int carpeta, const QString& ruta)
{
    int quitados = 0;
    for (const QByteArray& n : entradas_de_carpeta(carpeta)) {
        if (!es_resto_de_trabajo(QFile::decodeName(n)))
            continue;
        if (es_carpeta(carpeta, n.constData()) &&
            (ruta.isEmpty() || !repara_conjunto(ruta + QLatin1Char('/') + QFile::decodeName(n))))
            continue;
        if (quita(carpeta, n.constData()))
            ++quitados;
    }
    return quitados;
}

} // namespace

int limpia_restos_de_trabajo(const QString& carpeta)
{
    const int fd = ::open(QFile::encodeName(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    const int quitados = limpia_en(fd, carpeta);
    ::close(fd);
    return quitados;
}

int limpia_restos_de_trabajo(int carpeta) { return limpia_en(carpeta, QString()); }

CarpetaDeTrabajo::CarpetaDeTrabajo(const QString& carpeta, const QString& que)
{
    QByteArray plantilla = QFile::encodeName(plantilla_de_trabajo(carpeta, que));
    if (::mkdtemp(plantilla.data()))
        ruta_ = QFile::decodeName(plantilla);
}

CarpetaDeTrabajo::~CarpetaDeTrabajo()
{
    if (valida() && repara_conjunto(ruta_))
        QDir(ruta_).removeRecursively();
}
