#include "tests/support/FallasDisco.h"
#include <QFile>
#include <csignal>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

// The capability that lets root write where modes say no, on or off in this thread's effective
// set (the database engine works on the calling thread).
bool sobrepasa_permisos(bool si)
{
    __user_cap_header_struct cabecera{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct datos[2]{};
    if (::syscall(SYS_capget, &cabecera, datos) != 0)
        return false;
    const unsigned bit = 1u << (CAP_DAC_OVERRIDE % 32);
    __user_cap_data_struct& d = datos[CAP_DAC_OVERRIDE / 32];
    if (si)
        d.effective |= (d.permitted & bit);
    else
        d.effective &= ~bit;
    return ::syscall(SYS_capset, &cabecera, datos) == 0;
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
        sin_privilegio_ = sobrepasa_permisos(false);
}

SoloLectura::~SoloLectura()
{
    if (sin_privilegio_)
        sobrepasa_permisos(true);
    if (modo_)
        ::chmod(QFile::encodeName(ruta_).constData(), modo_);
}

bool SoloLectura::vigente() const
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(ruta_).constData(), W_OK, AT_EACCESS) != 0;
}

pid_t proceso_muerto()
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    int estado = 0;
    ::waitpid(pid, &estado, 0);
    return pid;
}
