// A library preloaded into a test's child process (LD_PRELOAD) that stands between the program
// and the C library's file operations, to kill the process where a user's machine could die:
//  - once armed (falla_llamadas_arma, looked up by the child), the Nth file operation that
//    changes the disk (an open for writing, a temporary file or folder made, an fsync, an
//    unlink, a rename, a link, a mkdir, an rmdir) raises SIGKILL before it runs, N taken from
//    CORVALIN_MATA_EN; 0 or unset only counts;
//  - the Nth operation, N taken from CORVALIN_FALLA_EN, fails instead with EIO without running,
//    as on a disk that gives up;
//  - with CORVALIN_SIN_ENLACES set, every hard link is refused with EPERM, as FAT and exFAT
//    drives refuse them;
//  - with CORVALIN_LLENO set to a folder, that folder is on a full disk of its own: every write
//    to a file in it fails with ENOSPC, and statvfs tells it no space left (and a filesystem of
//    its own), while the rest of the disk goes on as it is.
// falla_llamadas_cuenta() tells how many operations were counted since arming.
#undef _FORTIFY_SOURCE
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

std::atomic<bool> armado{false};
std::atomic<long> contadas{0};
long mata_en = 0, falla_en = 0;

// Counts one operation and dies when it is the one asked for; false when it is to fail.
bool paso()
{
    if (!armado.load())
        return true;
    const long n = ++contadas;
    if (n == mata_en)
        ::kill(::getpid(), SIGKILL);
    if (n != falla_en)
        return true;
    errno = EIO;
    return false;
}

long numero(const char* variable)
{
    const char* n = std::getenv(variable);
    return n ? std::atol(n) : 0;
}

bool sin_enlaces()
{
    static const bool si = std::getenv("CORVALIN_SIN_ENLACES") != nullptr;
    return si;
}

bool escribe(int flags) { return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0; }

template <typename F>
F real(const char* nombre)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, nombre));
}

// The full folder, resolved, with its trailing "/"; empty when there is none.
const std::string& carpeta_llena()
{
    static const std::string carpeta = [] {
        const char* c = std::getenv("CORVALIN_LLENO");
        char resuelta[PATH_MAX];
        return c && ::realpath(c, resuelta) ? std::string(resuelta) + '/' : std::string();
    }();
    return carpeta;
}

bool en_carpeta_llena(const char* ruta)
{
    const std::string& llena = carpeta_llena();
    char resuelta[PATH_MAX];
    if (llena.empty() || !ruta || !::realpath(ruta, resuelta))
        return false;
    return (std::string(resuelta) + '/').rfind(llena, 0) == 0;
}

bool descriptor_en_carpeta_llena(int fd)
{
    if (carpeta_llena().empty())
        return false;
    char enlace[64];
    std::snprintf(enlace, sizeof enlace, "/proc/self/fd/%d", fd);
    char ruta[PATH_MAX];
    const ssize_t n = ::readlink(enlace, ruta, sizeof ruta - 1);
    if (n <= 0)
        return false;
    ruta[n] = '\0';
    return std::string(ruta).rfind(carpeta_llena(), 0) == 0;
}

// A write to a file of the full folder fails as a full disk does.
bool sin_lugar(int fd)
{
    if (!descriptor_en_carpeta_llena(fd))
        return false;
    errno = ENOSPC;
    return true;
}

// What statvfs tells of the full folder: no space left, on a filesystem named apart.
template <typename T>
void vacia(T* datos)
{
    datos->f_bfree = 0;
    datos->f_bavail = 0;
    datos->f_fsid = ~datos->f_fsid;
}

} // namespace

extern "C" {

void falla_llamadas_arma()
{
    mata_en = numero("CORVALIN_MATA_EN");
    falla_en = numero("CORVALIN_FALLA_EN");
    contadas = 0;
    armado = true;
}

long falla_llamadas_cuenta() { return contadas.load(); }

// The opens take the mode only with O_CREAT or O_TMPFILE.
#define CORVALIN_MODO                                                                                                          \
    mode_t modo = 0;                                                                                                           \
    if (flags & (O_CREAT | O_TMPFILE)) {                                                                                       \
        va_list args;                                                                                                          \
        va_start(args, flags);                                                                                                 \
        modo = static_cast<mode_t>(va_arg(args, int));                                                                         \
        va_end(args);                                                                                                          \
    }                                                                                                                          \
    if (escribe(flags) && !paso())                                                                                             \
        return -1;

int open(const char* ruta, int flags, ...)
{
    CORVALIN_MODO
    static const auto f = real<int (*)(const char*, int, ...)>("open");
    return f(ruta, flags, modo);
}

int open64(const char* ruta, int flags, ...)
{
    CORVALIN_MODO
    static const auto f = real<int (*)(const char*, int, ...)>("open64");
    return f(ruta, flags, modo);
}

int openat(int dir, const char* ruta, int flags, ...)
{
    CORVALIN_MODO
    static const auto f = real<int (*)(int, const char*, int, ...)>("openat");
    return f(dir, ruta, flags, modo);
}

int openat64(int dir, const char* ruta, int flags, ...)
{
    CORVALIN_MODO
    static const auto f = real<int (*)(int, const char*, int, ...)>("openat64");
    return f(dir, ruta, flags, modo);
}

#define CORVALIN_PASA(tipo, nombre, fallo, firma, ...)                                                                          \
    tipo nombre firma                                                                                                          \
    {                                                                                                                          \
        if (!paso())                                                                                                           \
            return fallo;                                                                                                      \
        static const auto f = real<tipo(*) firma>(#nombre);                                                                    \
        return f(__VA_ARGS__);                                                                                                 \
    }

CORVALIN_PASA(int, creat, -1, (const char* ruta, mode_t modo), ruta, modo)
CORVALIN_PASA(int, mkstemp, -1, (char* plantilla), plantilla)
CORVALIN_PASA(int, mkostemp, -1, (char* plantilla, int flags), plantilla, flags)
CORVALIN_PASA(char*, mkdtemp, nullptr, (char* plantilla), plantilla)
CORVALIN_PASA(int, fsync, -1, (int fd), fd)
CORVALIN_PASA(int, fdatasync, -1, (int fd), fd)
CORVALIN_PASA(int, unlink, -1, (const char* ruta), ruta)
CORVALIN_PASA(int, unlinkat, -1, (int dir, const char* ruta, int flags), dir, ruta, flags)
CORVALIN_PASA(int, rename, -1, (const char* de, const char* a), de, a)
CORVALIN_PASA(int, renameat, -1, (int dir_de, const char* de, int dir_a, const char* a), dir_de, de, dir_a, a)
CORVALIN_PASA(int, renameat2, -1, (int dir_de, const char* de, int dir_a, const char* a, unsigned flags), dir_de, de, dir_a, a, flags)
CORVALIN_PASA(int, mkdir, -1, (const char* ruta, mode_t modo), ruta, modo)
CORVALIN_PASA(int, mkdirat, -1, (int dir, const char* ruta, mode_t modo), dir, ruta, modo)
CORVALIN_PASA(int, rmdir, -1, (const char* ruta), ruta)

int link(const char* de, const char* a)
{
    if (!paso())
        return -1;
    if (sin_enlaces()) {
        errno = EPERM;
        return -1;
    }
    static const auto f = real<int (*)(const char*, const char*)>("link");
    return f(de, a);
}

int linkat(int dir_de, const char* de, int dir_a, const char* a, int flags)
{
    if (!paso())
        return -1;
    if (sin_enlaces()) {
        errno = EPERM;
        return -1;
    }
    static const auto f = real<int (*)(int, const char*, int, const char*, int)>("linkat");
    return f(dir_de, de, dir_a, a, flags);
}

#define CORVALIN_ESCRIBE(nombre, firma, ...)                                                                                 \
    ssize_t nombre firma                                                                                                       \
    {                                                                                                                          \
        if (sin_lugar(fd))                                                                                                     \
            return -1;                                                                                                         \
        static const auto f = real<ssize_t(*) firma>(#nombre);                                                                 \
        return f(__VA_ARGS__);                                                                                                 \
    }

CORVALIN_ESCRIBE(write, (int fd, const void* datos, size_t n), fd, datos, n)
CORVALIN_ESCRIBE(pwrite, (int fd, const void* datos, size_t n, off_t en), fd, datos, n, en)
CORVALIN_ESCRIBE(pwrite64, (int fd, const void* datos, size_t n, off64_t en), fd, datos, n, en)
CORVALIN_ESCRIBE(writev, (int fd, const struct iovec* partes, int cuantas), fd, partes, cuantas)
CORVALIN_ESCRIBE(pwritev, (int fd, const struct iovec* partes, int cuantas, off_t en), fd, partes, cuantas, en)
CORVALIN_ESCRIBE(pwritev64, (int fd, const struct iovec* partes, int cuantas, off64_t en), fd, partes, cuantas, en)

int fallocate(int fd, int modo, off_t desde, off_t n)
{
    if (sin_lugar(fd))
        return -1;
    static const auto f = real<int (*)(int, int, off_t, off_t)>("fallocate");
    return f(fd, modo, desde, n);
}

int posix_fallocate(int fd, off_t desde, off_t n)
{
    if (descriptor_en_carpeta_llena(fd))
        return ENOSPC;
    static const auto f = real<int (*)(int, off_t, off_t)>("posix_fallocate");
    return f(fd, desde, n);
}

#define CORVALIN_ESPACIO(nombre, tipo, objeto, lleno)                                                                          \
    int nombre(objeto, struct tipo* datos)                                                                                     \
    {                                                                                                                          \
        static const auto f = real<int (*)(objeto, struct tipo*)>(#nombre);                                                    \
        const int r = f(cual, datos);                                                                                          \
        if (r == 0 && (lleno))                                                                                                 \
            vacia(datos);                                                                                                      \
        return r;                                                                                                              \
    }

CORVALIN_ESPACIO(statvfs, statvfs, const char* cual, en_carpeta_llena(cual))
CORVALIN_ESPACIO(statvfs64, statvfs64, const char* cual, en_carpeta_llena(cual))
CORVALIN_ESPACIO(fstatvfs, statvfs, int cual, descriptor_en_carpeta_llena(cual))
CORVALIN_ESPACIO(fstatvfs64, statvfs64, int cual, descriptor_en_carpeta_llena(cual))

} // extern "C"
