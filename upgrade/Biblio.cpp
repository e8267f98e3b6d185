#include "upgrade/Biblio.h"
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryFile>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <mspack.h>
#include <set>
#include <cstring>
#include <strings.h>
#include <string>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

QString une(const QString& carpeta, const QString& nombre)
{
    return carpeta.endsWith(QLatin1Char('/')) ? carpeta + nombre : carpeta + QLatin1Char('/') + nombre;
}

// A name that stays inside its folder.
bool nombre_simple(const QString& nombre)
{
    return !nombre.isEmpty() && nombre != QLatin1String(".") && nombre != QLatin1String("..")
           && !nombre.contains(QLatin1Char('/')) && !nombre.contains(QLatin1Char('\\')) && !nombre.contains(QChar(0));
}

bool lstat_de(const QString& ruta, struct stat& st) { return ::lstat(QFile::encodeName(ruta).constData(), &st) == 0; }

// The destination folder as it is on disk: its last part may differ in case ("reportes/").
QString carpeta_en_disco(const QString& carpeta)
{
    if (QFileInfo(carpeta).isDir())
        return carpeta;
    QString limpia = carpeta;
    while (limpia.size() > 1 && limpia.endsWith(QLatin1Char('/')))
        limpia.chop(1);
    const QString padre = parte_ruta(0, limpia);
    const QString ultimo = parte_ruta(1, limpia);
    if (padre.isEmpty() || ultimo.isEmpty())
        return {};
    const QString real = nombre_en_disco(padre, ultimo);
    if (real.isEmpty() || !QFileInfo(padre + real).isDir())
        return {};
    return padre + real;
}

struct Cabinete {
    QByteArray ruta;  // the library keeps this pointer and opens the file again to extract
    mscab_decompressor* d = mspack_create_cab_decompressor(nullptr);
    mscabd_cabinet* cab = nullptr;
    explicit Cabinete(const QString& r) : ruta(QFile::encodeName(r))
    {
        if (d)
            cab = d->open(d, ruta.constData());
    }
    ~Cabinete()
    {
        if (d && cab)
            d->close(d, cab);
        if (d)
            mspack_destroy_cab_decompressor(d);
    }
    Cabinete(const Cabinete&) = delete;
    Cabinete& operator=(const Cabinete&) = delete;

    // The entry called exactly `nombre` without regard to case; a name with a folder in it
    // never matches.
    mscabd_file* entrada(const QString& nombre) const
    {
        for (mscabd_file* f = cab ? cab->files : nullptr; f; f = f->next) {
            const QString n = (f->attribs & MSCAB_ATTRIB_UTF_NAME) ? QString::fromUtf8(f->filename)
                                                                   : QString::fromLatin1(f->filename);
            if (n.compare(nombre, Qt::CaseInsensitive) == 0)
                return f;
        }
        return nullptr;
    }
};

// Removes the half-made file on every way out but the rename.
struct Temporal {
    QByteArray ruta;
    ~Temporal()
    {
        if (!ruta.isEmpty())
            ::unlink(ruta.constData());
    }
};

mode_t modo_nuevo(bool ejecutable)
{
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    return (ejecutable ? 0777 : 0666) & ~mascara;
}

bool extrae(const QString& cabinete, const QString& carpeta, const QString& nombre, qint64 limite)
{
    if (!nombre_simple(nombre))
        return false;
    const QString destino = carpeta_en_disco(carpeta);
    if (destino.isEmpty())
        return false;
    Cabinete cab(cabinete);
    mscabd_file* entrada = cab.entrada(nombre);
    if (!entrada || qint64(entrada->length) > limite)
        return false;

    const QString en_disco = nombre_en_disco(destino, nombre);
    const QString final = une(destino, en_disco.isEmpty() ? nombre : en_disco);
    struct stat viejo {};
    const bool hay_viejo = lstat_de(final, viejo);
    if (hay_viejo && !S_ISREG(viejo.st_mode))
        return false;  // a link, a folder or a device is never written through

    Temporal temporal;
    {
        QTemporaryFile t(une(destino, QLatin1Char('.') + nombre + QStringLiteral(".XXXXXX")));
        t.setAutoRemove(false);
        if (!t.open())
            return false;
        temporal.ruta = QFile::encodeName(t.fileName());
    }
    if (cab.d->extract(cab.d, entrada, temporal.ruta.constData()) != MSPACK_ERR_OK)
        return false;
    // A damaged block can leave a short file behind a reported success: check the size too.
    struct stat nuevo {};
    if (::stat(temporal.ruta.constData(), &nuevo) != 0 || qint64(nuevo.st_size) != qint64(entrada->length))
        return false;
    const mode_t modo = hay_viejo ? (viejo.st_mode & 07777) : modo_nuevo(entrada->attribs & MSCAB_ATTRIB_EXEC);
    if (::chmod(temporal.ruta.constData(), modo) != 0)
        return false;
    // What the disk could not take shows here at the latest: then the old file stays.
    const int fd = ::open(temporal.ruta.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool sincronizado = ::fsync(fd) == 0;
    if (::close(fd) != 0 || !sincronizado)
        return false;
    if (::rename(temporal.ruta.constData(), QFile::encodeName(final).constData()) != 0)
        return false;
    temporal.ruta.clear();
    return true;
}

// Kernel file systems that hold no user files (and some of which never end).
bool es_pseudo(int fd)
{
    struct statfs s {};
    if (::fstatfs(fd, &s) != 0)
        return true;
    switch (static_cast<unsigned long>(s.f_type)) {
    case PROC_SUPER_MAGIC: case SYSFS_MAGIC: case DEVPTS_SUPER_MAGIC: case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC: case SECURITYFS_MAGIC: case CGROUP_SUPER_MAGIC: case CGROUP2_SUPER_MAGIC:
    case PSTOREFS_MAGIC: case BPF_FS_MAGIC: case SELINUX_MAGIC: case SMACK_MAGIC: case EFIVARFS_MAGIC:
    case BINFMTFS_MAGIC: case AUTOFS_SUPER_MAGIC: case NSFS_MAGIC: case USBDEVICE_SUPER_MAGIC:
        return true;
    default:
        return false;
    }
}

struct Busqueda {
    QString nombre;
    QByteArray nombre_8bit;
    bool ascii = true;
    int profundidad = 0;
    std::set<std::pair<dev_t, ino_t>> vistas;

    bool coincide(const char* n) const
    {
        if (ascii)
            return ::strcasecmp(n, nombre_8bit.constData()) == 0;
        return QFile::decodeName(n).compare(nombre, Qt::CaseInsensitive) == 0;
    }
};

QByteArray une8(const QByteArray& carpeta, const char* nombre)
{
    return carpeta.endsWith('/') ? carpeta + nombre : carpeta + '/' + nombre;
}

// Takes ownership of `fd`.
QByteArray recorre(int fd, const QByteArray& ruta, dev_t disp_padre, bool raiz, int nivel, Busqueda& b)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !b.vistas.insert({st.st_dev, st.st_ino}).second
        || ((raiz || st.st_dev != disp_padre) && es_pseudo(fd))) {
        ::close(fd);
        return {};
    }
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return {};
    }
    std::vector<std::string> archivos, carpetas;
    while (const dirent* e = ::readdir(dir)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        unsigned char tipo = e->d_type;
        if (tipo == DT_UNKNOWN) {
            struct stat s {};
            if (::fstatat(::dirfd(dir), e->d_name, &s, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            tipo = S_ISREG(s.st_mode) ? DT_REG : S_ISDIR(s.st_mode) ? DT_DIR : DT_LNK;
        }
        if (tipo == DT_REG)
            archivos.emplace_back(e->d_name);
        else if (tipo == DT_DIR)
            carpetas.emplace_back(e->d_name);
    }
    std::sort(archivos.begin(), archivos.end());
    for (const std::string& a : archivos) {
        if (b.coincide(a.c_str())) {
            ::closedir(dir);
            return une8(ruta, a.c_str());
        }
    }
    QByteArray hallado;
    if (nivel < b.profundidad) {
        std::sort(carpetas.begin(), carpetas.end());
        for (const std::string& c : carpetas) {
            const int sub = ::openat(::dirfd(dir), c.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub < 0)
                continue;  // unreadable, or gone since it was listed
            hallado = recorre(sub, une8(ruta, c.c_str()), st.st_dev, false, nivel + 1, b);
            if (!hallado.isEmpty())
                break;
        }
    }
    ::closedir(dir);
    return hallado;
}

} // namespace

bool extrae_archivo(const QString& cabinete, const QString& carpeta, const QString& nombre, qint64 limite)
{
    try {
        return extrae(cabinete, carpeta, nombre, limite);
    } catch (...) {
        return false;
    }
}

bool hay_enlace_bajo(const QString& raiz, const QString& carpeta)
{
    if (!carpeta.startsWith(raiz))
        return true;
    QString actual = une(raiz, QString());
    for (const QString& parte : carpeta.mid(raiz.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // The folder the extraction would take: the exact name, else one that differs in case.
        const QString real = QFileInfo::exists(actual + parte) ? parte : nombre_en_disco(actual, parte);
        if (real.isEmpty())
            return false;  // missing: nothing can be written there
        struct stat st {};
        if (!lstat_de(actual + real, st) || S_ISLNK(st.st_mode))
            return true;
        actual += real + QLatin1Char('/');
    }
    return false;
}

QString parte_ruta(int tipo, const QString& ruta)
{
    const qsizetype i = ruta.lastIndexOf(QLatin1Char('/'));
    if (i < 0)
        return {};
    return tipo == 0 ? ruta.left(i + 1) : ruta.mid(i + 1);
}

QString busca_archivo(const QString& raiz, const QString& nombre, int profundidad)
{
    if (raiz.isEmpty() || nombre.isEmpty())
        return {};
    Busqueda b;
    b.nombre = nombre;
    b.nombre_8bit = QFile::encodeName(nombre);
    b.ascii = std::all_of(nombre.begin(), nombre.end(), [](QChar c) { return c.unicode() < 128; });
    b.profundidad = profundidad;
    const QByteArray ruta = QFile::encodeName(raiz);
    const int fd = ::open(ruta.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return {};
    return QFile::decodeName(recorre(fd, ruta, 0, true, 0, b));
}

QString nombre_en_disco(const QString& carpeta, const QString& nombre)
{
    const QStringList entradas = QDir(carpeta).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    QString primero;
    for (const QString& e : entradas) {
        if (e == nombre)
            return e;
        if (primero.isEmpty() && e.compare(nombre, Qt::CaseInsensitive) == 0)
            primero = e;
    }
    return primero;
}
