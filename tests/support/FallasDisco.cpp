/*
 * Sets up disk faults as guards whose destructors undo them. LimiteTamano lowers the soft
 * file-size limit. SinPermiso changes a path's mode and, for root, drops from this thread the
 * capabilities that bypass modes; at the end it restores the capabilities first, then the mode.
 */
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
    // With SIGXFSZ ignored, a write past the limit returns an error instead of killing the
    // process.
    senal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit nuevo = antes_;
    // Only the soft limit changes; the hard limit stays, so the destructor can raise it back.
    nuevo.rlim_cur = static_cast<rlim_t>(bytes);
    ::setrlimit(RLIMIT_FSIZE, &nuevo);
}

LimiteTamano::~LimiteTamano()
{
    ::setrlimit(RLIMIT_FSIZE, &antes_);
    std::signal(SIGXFSZ, senal_);
}

namespace {

// Capabilities as bits of a mask, the way the kernel keeps them.
constexpr unsigned bit(int capacidad) { return 1u << (capacidad % 32); }

// The capabilities that let root read and write where modes say no, on or off in this thread's
// effective set. They are all in the first word of the sets.
bool sobrepasa_permisos(unsigned capacidades, bool si)
{
    // Version 3 takes two data words; only the first is touched, since both capabilities used here
    // are numbered below 32.
    __user_cap_header_struct cabecera{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct datos[2]{};
    if (::syscall(SYS_capget, &cabecera, datos) != 0)
        return false;
    if (si)
        datos[0].effective |= (datos[0].permitted & capacidades);
    else
        datos[0].effective &= ~capacidades;
    return ::syscall(SYS_capset, &cabecera, datos) == 0;
}

} // namespace

SinPermiso::SinPermiso(const QString& ruta, unsigned quitados, int acceso, bool lectura) : ruta_(ruta), acceso_(acceso)
{
    const QByteArray r = QFile::encodeName(ruta);
    struct stat st {};
    // If the path cannot be stat'ed nothing changes, and with modo_ and capacidades_ at zero the
    // destructor does nothing.
    if (::stat(r.constData(), &st) != 0)
        return;
    modo_ = st.st_mode & 07777;
    ::chmod(r.constData(), modo_ & ~quitados);
    const unsigned capacidades = bit(CAP_DAC_OVERRIDE) | (lectura ? bit(CAP_DAC_READ_SEARCH) : 0u);
    // capacidades_ is set only when the drop succeeded, so the destructor restores just what was
    // removed.
    if (::geteuid() == 0 && sobrepasa_permisos(capacidades, false))
        capacidades_ = capacidades;
}

SinPermiso::~SinPermiso()
{
    if (capacidades_)
        sobrepasa_permisos(capacidades_, true);
    if (modo_)
        ::chmod(QFile::encodeName(ruta_).constData(), modo_);
}

bool SinPermiso::vigente() const
{
    // AT_EACCESS checks with the effective ids; a nonzero result means the access is refused, that
    // is, the guard took.
    return ::faccessat(AT_FDCWD, QFile::encodeName(ruta_).constData(), acceso_, AT_EACCESS) != 0;
}

SoloLectura::SoloLectura(const QString& ruta) : SinPermiso(ruta, 0222, W_OK, false) {}

SinAcceso::SinAcceso(const QString& ruta) : SinPermiso(ruta, 0777, R_OK, true) {}

pid_t proceso_muerto()
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    int estado = 0;
    ::waitpid(pid, &estado, 0);
    return pid;
}
