/*
 * Lists a folder's names through a fresh descriptor, so the caller's descriptor and its read
 * position stay untouched.
 */
#include "platform/EntradasCarpeta.h"
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

QList<QByteArray> entradas_de_carpeta(int carpeta)
{
    QList<QByteArray> nombres;
    const int fd = ::openat(carpeta, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
    // If fdopendir fails, the new descriptor must still be closed here; after it succeeds,
    // closedir closes it.
    if (!dir) {
        if (fd >= 0)
            ::close(fd);
        return nombres;
    }
    while (const dirent* e = ::readdir(dir))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
            nombres << QByteArray(e->d_name);
    ::closedir(dir);
    return nombres;
}
