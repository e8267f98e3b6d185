#include "platform/RestosDeTrabajo.h"
#include "platform/ReemplazoJuntos.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <cstdlib>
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

} // namespace

QString plantilla_de_trabajo(const QString& carpeta, const QString& que)
{
    return carpeta + QLatin1Char('/') + kPrefijo + QString::number(::getpid()) + kMarca + que +
           QStringLiteral(".XXXXXX");
}

bool es_resto_de_trabajo(const QString& nombre)
{
    const pid_t pid = proceso_de(nombre);
    return pid > 0 && pid != ::getpid() && !corre(pid);
}

int limpia_restos_de_trabajo(const QString& carpeta)
{
    int quitados = 0;
    const QDir dir(carpeta);
    const QFileInfoList entradas =
        dir.entryInfoList({kPrefijo + QLatin1Char('*')}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& e : entradas) {
        if (!es_resto_de_trabajo(e.fileName()))
            continue;
        // A link is removed as a link, never followed.
        const bool carpeta_propia = e.isDir() && !e.isSymLink();
        if (carpeta_propia && !repara_conjunto(e.absoluteFilePath()))
            continue;
        const bool hecho = carpeta_propia ? QDir(e.absoluteFilePath()).removeRecursively() : QFile::remove(e.absoluteFilePath());
        if (hecho)
            ++quitados;
    }
    return quitados;
}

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
