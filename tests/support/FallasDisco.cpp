#include "tests/support/FallasDisco.h"
#include <QFile>
#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

LimiteTamano::LimiteTamano(qint64 bytes)
{
    ::getrlimit(RLIMIT_FSIZE, &antes_);
    senal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit nuevo = antes_;
    nuevo.rlim_cur = static_cast<rlim_t>(bytes);
    ::setrlimit(RLIMIT_FSIZE, &nuevo);
}

LimiteTamano::~LimiteTamano()
{
    ::setrlimit(RLIMIT_FSIZE, &antes_);
    std::signal(SIGXFSZ, senal_);
}

namespace {

bool pon_inmutable(const QByteArray& ruta, bool si)
{
    const int fd = ::open(ruta.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    int banderas = 0;
    bool hecho = ::ioctl(fd, FS_IOC_GETFLAGS, &banderas) == 0;
    if (hecho) {
        banderas = si ? (banderas | FS_IMMUTABLE_FL) : (banderas & ~FS_IMMUTABLE_FL);
        hecho = ::ioctl(fd, FS_IOC_SETFLAGS, &banderas) == 0;
    }
    ::close(fd);
    return hecho;
}

} // namespace

SoloLectura::SoloLectura(const QString& ruta) : ruta_(ruta)
{
    const QByteArray r = QFile::encodeName(ruta);
    struct stat st {};
    if (::stat(r.constData(), &st) != 0)
        return;
    modo_ = st.st_mode & 07777;
    ::chmod(r.constData(), modo_ & ~0222u);
    if (::geteuid() == 0)
        inmutable_ = pon_inmutable(r, true);
}

SoloLectura::~SoloLectura()
{
    const QByteArray r = QFile::encodeName(ruta_);
    if (inmutable_)
        pon_inmutable(r, false);
    if (modo_)
        ::chmod(r.constData(), modo_);
}

bool SoloLectura::vigente() const { return ::access(QFile::encodeName(ruta_).constData(), W_OK) != 0; }
