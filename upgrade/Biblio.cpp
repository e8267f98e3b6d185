/*
 * Extracts one file from a cabinet archive into a folder, searches a folder tree for a file by
 * name, and opens folders without following links. Extraction gives libmspack a table of
 * callbacks: the cabinet is read through stdio, and the single entry is written through an
 * `ArchivoEntero`, which either commits the whole file or leaves nothing. Names are matched to
 * disk entries without regard to case, keeping the spelling already on disk. The search walks the
 * tree by file descriptors, looking at files before subfolders. It skips kernel pseudo file
 * systems and folders already visited.
 */
#include "upgrade/Biblio.h"
#include "platform/ApoyoArchivos.h"
#include "platform/ArchivoEntero.h"
#include "platform/EntradasCarpeta.h"
#include <QFileInfo>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

// Joins with exactly one slash: "a/" + "b" and "a" + "b" both give "a/b".
QString une(const QString& carpeta, const QString& nombre)
{
    return carpeta.endsWith(QLatin1Char('/')) ? carpeta + nombre : carpeta + QLatin1Char('/') + nombre;
}

// A name that stays inside its folder.
bool nombre_simple(const QString& nombre)
{
    // The NUL check matters because the name is later encoded to a C string, where a NUL would cut
    // it short.
    return !nombre.isEmpty() && nombre != QLatin1String(".") && nombre != QLatin1String("..")
           && !nombre.contains(QLatin1Char('/')) && !nombre.contains(QLatin1Char('\\')) && !nombre.contains(QChar(0));
}

// The destination folder as it is on disk: its last part may differ in case ("reportes/").
QString carpeta_en_disco(const QString& carpeta)
{
    // A folder that already exists as spelled is returned unchanged; only a missing one is looked
    // up by case.
    if (QFileInfo(carpeta).isDir())
        return carpeta;
    QString limpia = carpeta;
    // Trailing slashes are dropped so that the last part is the folder's name and not empty;
    // "/opt/Reportes/" becomes "/opt/Reportes".
    while (limpia.size() > 1 && limpia.endsWith(QLatin1Char('/')))
        limpia.chop(1);
    // Splits "/opt/Reportes" into "/opt/" and "Reportes"; a path with no slash has no parent and
    // is refused.
    const QString padre = parte_ruta(0, limpia);
    const QString ultimo = parte_ruta(1, limpia);
    if (padre.isEmpty() || ultimo.isEmpty())
        return {};
    // Only the last part is corrected; the parent must exist exactly as spelled.
    const QString real = nombre_en_disco(padre, ultimo);
    if (real.isEmpty() || !QFileInfo(padre + real).isDir())
        return {};
    return padre + real;
}

// libmspack's access to files: the cabinet is read through stdio; the one file being extracted
// is written through the program's writer, so that it is whole or not there at all.
struct Manejo {
    // Exactly one of the two pointers is set for any handle opened by `abre_mspack`.
    FILE* f = nullptr;                // a file read
    ArchivoEntero* salida = nullptr;  // or the file extracted
};

struct Sistema {
    // Standard layout with `base` first lets the `mspack_system*` libmspack passes back be cast to
    // `Sistema*`.
    mspack_system base;  // first: libmspack hands this address back
    ArchivoEntero* salida = nullptr;
};

const char kNombreSalida[] = "(extraido)";  // the name libmspack is told to write to

mspack_file* abre_mspack(mspack_system* self, const char* nombre, int modo)
{
    Sistema* s = reinterpret_cast<Sistema*>(self);
    // A write is allowed only to the agreed name and only while `extrae` has set an output, so the
    // library cannot create any other file.
    if (modo == MSPACK_SYS_OPEN_WRITE)
        return s->salida && std::strcmp(nombre, kNombreSalida) == 0 ? reinterpret_cast<mspack_file*>(new Manejo{nullptr, s->salida})
                                                                    : nullptr;
    if (modo != MSPACK_SYS_OPEN_READ)
        return nullptr;  // nothing else is ever written
    FILE* f = std::fopen(nombre, "rb");
    return f ? reinterpret_cast<mspack_file*>(new Manejo{f, nullptr}) : nullptr;
}

Manejo* manejo(mspack_file* archivo) { return reinterpret_cast<Manejo*>(archivo); }

void cierra_mspack(mspack_file* archivo)
{
    if (Manejo* m = manejo(archivo)) {
        if (m->f)
            std::fclose(m->f);
        delete m;
    }
}

int lee_mspack(mspack_file* archivo, void* destino, int bytes)
{
    Manejo* m = manejo(archivo);
    if (!m || !m->f || bytes < 0)
        return -1;
    const size_t leidos = std::fread(destino, 1, static_cast<size_t>(bytes), m->f);
    // A short read at end of file returns what was read; −1 is returned only when nothing was read
    // and the stream reports an error.
    return leidos == 0 && std::ferror(m->f) ? -1 : static_cast<int>(leidos);
}

int escribe_mspack(mspack_file* archivo, void* datos, int bytes)
{
    Manejo* m = manejo(archivo);
    if (!m || !m->salida || bytes < 0)
        return -1;
    // `fromRawData` wraps the library's buffer without copying; the whole block must be written,
    // or −1 tells libmspack the write failed.
    return m->salida->escribe(QByteArray::fromRawData(static_cast<const char*>(datos), bytes)) ? bytes : -1;
}

int busca_mspack(mspack_file* archivo, off_t desplazamiento, int modo)
{
    Manejo* m = manejo(archivo);
    if (!m || !m->f)
        return -1;
    // Any mode other than start or current is treated as seeking from the end.
    const int desde = modo == MSPACK_SYS_SEEK_START ? SEEK_SET : modo == MSPACK_SYS_SEEK_CUR ? SEEK_CUR : SEEK_END;
    return ::fseeko(m->f, desplazamiento, desde) == 0 ? 0 : -1;
}

off_t posicion_mspack(mspack_file* archivo)
{
    Manejo* m = manejo(archivo);
    return m && m->f ? ::ftello(m->f) : -1;
}

// The library's diagnostic messages are discarded; failures reach the caller through return codes.
void mensaje_mspack(mspack_file*, const char*, ...) {}
void* reserva_mspack(mspack_system*, size_t bytes) { return std::malloc(bytes); }
void libera_mspack(void* memoria) { std::free(memoria); }
void copia_mspack(void* de, void* a, size_t bytes) { std::memmove(a, de, bytes); }

struct Cabinete {
    Sistema sistema{{abre_mspack, cierra_mspack, lee_mspack, escribe_mspack, busca_mspack, posicion_mspack, mensaje_mspack,
                     reserva_mspack, libera_mspack, copia_mspack, nullptr}};
    QByteArray ruta;  // the library keeps this pointer and opens the file again to extract
    // Created in its member initializer with the address of `sistema`, which is declared first and
    // so is already built; that address is also why copying is deleted.
    mscab_decompressor* d = mspack_create_cab_decompressor(&sistema.base);
    mscabd_cabinet* cab = nullptr;
    explicit Cabinete(const QString& r) : ruta(QFile::encodeName(r))
    {
        // Without a decompressor `cab` stays null, and `extrae` below reports the cabinet as
        // unreadable.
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
            // Entry names are decoded as UTF-8 only when the entry's attribute says so, otherwise
            // as Latin-1.
            const QString n = (f->attribs & MSCAB_ATTRIB_UTF_NAME) ? QString::fromUtf8(f->filename)
                                                                   : QString::fromLatin1(f->filename);
            if (n.compare(nombre, Qt::CaseInsensitive) == 0)
                return f;
        }
        return nullptr;
    }

    // Extracts the entry through `salida`; true when it came out whole.
    bool extrae(mscabd_file* e, ArchivoEntero& salida)
    {
        // The output is attached only for this call and detached afterwards, so a later open for
        // writing is refused.
        sistema.salida = &salida;
        const bool hecho = d->extract(d, e, kNombreSalida) == MSPACK_ERR_OK;
        sistema.salida = nullptr;
        // A damaged block can end a reported success short: the size counts too.
        return hecho && salida.escritos() == qint64(e->length);
    }
};

bool extrae(const QString& cabinete, const CarpetaAbierta& carpeta, const QString& ruta_carpeta, const QString& nombre,
            QString& razon, qint64 limite)
{
    const QString nombre_cab = QFileInfo(cabinete).fileName();
    // The checks run from cheapest to costliest, and the destination is touched only after the
    // cabinet, the entry and the size limit pass.
    if (!nombre_simple(nombre)) {
        razon = QStringLiteral("el nombre no es el de un archivo");
        return false;
    }
    if (!carpeta.abierta()) {
        razon = carpeta.razon();
        return false;
    }
    Cabinete cab(cabinete);
    if (!cab.cab) {
        razon = QStringLiteral("no se pudo leer ") + nombre_cab;
        return false;
    }
    mscabd_file* entrada = cab.entrada(nombre);
    if (!entrada) {
        razon = QStringLiteral("no está en ") + nombre_cab;
        return false;
    }
    // The size the cabinet declares is checked against `limite` before anything is written, and
    // refused as EFBIG.
    if (qint64(entrada->length) > limite) {
        razon = razon_escritura(EFBIG);
        return false;
    }

    const QString en_disco = nombre_en_disco(carpeta.fd(), nombre);
    // An existing file that differs only in case is overwritten under its own name: entry
    // "leeme.txt" over "LEEME.TXT" gives one file, not two.
    const QString final = en_disco.isEmpty() ? nombre : en_disco;
    struct stat viejo {};
    // `AT_SYMLINK_NOFOLLOW` examines the entry itself, so a link pointing at a regular file is
    // still refused.
    if (::fstatat(carpeta.fd(), QFile::encodeName(final).constData(), &viejo, AT_SYMLINK_NOFOLLOW) == 0
        && !S_ISREG(viejo.st_mode)) {
        // a link, a folder or a device is never written through
        razon = S_ISDIR(viejo.st_mode) ? razon_escritura(EISDIR) : QStringLiteral("en su lugar hay un enlace o un archivo especial");
        return false;
    }
    // The old file keeps its mode; a new one is executable when the cabinet says so.
    ArchivoEntero salida(carpeta.fd(), final, une(ruta_carpeta, final), entrada->attribs & MSCAB_ATTRIB_EXEC);
    // The entry is committed only after it is extracted with the right length; any earlier failure
    // leaves the destination as it was.
    if (salida.abre() && cab.extrae(entrada, salida) && salida.confirma())
        return true;
    // When the writer gives no reason, the failure came from decompression and is blamed on the
    // cabinet.
    razon = salida.razon().isEmpty() ? nombre_cab + QStringLiteral(" está dañado") : salida.razon();
    return false;
}

// Kernel file systems that hold no user files (and some of which never end).
bool es_pseudo(int fd)
{
    struct statfs s {};
    // A file system that cannot be identified is treated as pseudo and skipped.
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
    // When the name is plain ASCII, raw bytes are compared with `strcasecmp`, which avoids
    // decoding every entry.
    bool ascii = true;
    int profundidad = 0;
    // Device and inode of each folder entered; a folder reached a second time, through a bind
    // mount for example, is not walked again.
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
    // The pseudo check runs only at the root and where the walk crosses onto another device, since
    // a folder on its parent's device shares its file system.
    if (::fstat(fd, &st) != 0 || !b.vistas.insert({st.st_dev, st.st_ino}).second
        || ((raiz || st.st_dev != disp_padre) && es_pseudo(fd))) {
        ::close(fd);
        return {};
    }
    // On success the `DIR` owns `fd`, so `closedir` closes it.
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
            // Anything neither regular file nor folder is marked as a link and so left out of both
            // lists.
            tipo = S_ISREG(s.st_mode) ? DT_REG : S_ISDIR(s.st_mode) ? DT_DIR : DT_LNK;
        }
        if (tipo == DT_REG)
            archivos.emplace_back(e->d_name);
        else if (tipo == DT_DIR)
            carpetas.emplace_back(e->d_name);
    }
    // Sorting makes the result the same on every run: "A.TXT" is found before "a.txt" in the same
    // folder.
    std::sort(archivos.begin(), archivos.end());
    for (const std::string& a : archivos) {
        if (b.coincide(a.c_str())) {
            ::closedir(dir);
            return une8(ruta, a.c_str());
        }
    }
    QByteArray hallado;
    // Files of a folder are checked before any subfolder; a depth of 0 searches the root alone.
    if (nivel < b.profundidad) {
        std::sort(carpetas.begin(), carpetas.end());
        for (const std::string& c : carpetas) {
            // `O_NOFOLLOW` refuses a folder swapped for a link between listing and opening.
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

CarpetaAbierta::~CarpetaAbierta()
{
    if (fd_ >= 0)
        ::close(fd_);
}

// The moved-from object gets −1, so its destructor closes nothing.
CarpetaAbierta::CarpetaAbierta(CarpetaAbierta&& otra) noexcept
    : fd_(std::exchange(otra.fd_, -1)), razon_(std::move(otra.razon_))
{
}

CarpetaAbierta& CarpetaAbierta::operator=(CarpetaAbierta&& otra) noexcept
{
    if (this != &otra) {
        // The descriptor held before is closed before the other one is taken, so no descriptor
        // leaks.
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(otra.fd_, -1);
        razon_ = std::move(otra.razon_);
    }
    return *this;
}

CarpetaAbierta CarpetaAbierta::de(int fd, const QString& razon)
{
    CarpetaAbierta c;
    c.fd_ = fd;
    c.razon_ = razon;
    return c;
}

CarpetaAbierta abre_carpeta(const QString& ruta)
{
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // On failure the reason is taken from `errno` at once, before anything else can change it.
    return CarpetaAbierta::de(fd, fd < 0 ? razon_escritura(errno) : QString());
}

CarpetaAbierta abre_carpeta_bajo(const CarpetaAbierta& raiz, const QString& relativa)
{
    if (!raiz.abierta())
        return CarpetaAbierta::de(-1, raiz.razon());
    // The root's descriptor is duplicated, so the result owns its own descriptor and the root
    // stays open whatever happens here.
    CarpetaAbierta actual = CarpetaAbierta::de(::fcntl(raiz.fd(), F_DUPFD_CLOEXEC, 0));
    if (!actual.abierta())
        return CarpetaAbierta::de(-1, razon_escritura(errno));
    // Empty parts are skipped: "datos//informes/" walks "datos" then "informes", and an empty path
    // returns the duplicate of the root.
    for (const QString& parte : relativa.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // A ".." or a separator inside a part would leave the root, so it is refused as missing.
        if (!nombre_simple(parte))
            return CarpetaAbierta::de(-1, razon_escritura(ENOENT));
        const QString real = nombre_en_disco(actual.fd(), parte);
        if (real.isEmpty())
            return CarpetaAbierta::de(-1, razon_escritura(ENOENT));
        const QByteArray real8 = QFile::encodeName(real);
        const int fd = ::openat(actual.fd(), real8.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            const int error = errno;
            // What stood there when the opening failed, to say why.
            struct stat st {};
            // A link is reported in its own words, which say it could lead outside the
            // installation.
            if (::fstatat(actual.fd(), real8.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
                return CarpetaAbierta::de(
                    -1, QStringLiteral("la carpeta ") + real + QStringLiteral(" es un enlace que podría llevarlo fuera de la instalación"));
            // `ELOOP` from `O_NOFOLLOW` on something that is no longer a link is reported as not a
            // folder.
            return CarpetaAbierta::de(-1, razon_escritura(error == ELOOP ? ENOTDIR : error));
        }
        // Move assignment closes the previous folder's descriptor, so at most one descriptor from
        // the walk is held.
        actual = CarpetaAbierta::de(fd);
    }
    return actual;
}

bool extrae_archivo(const QString& cabinete, const CarpetaAbierta& carpeta, const QString& ruta_carpeta,
                    const QString& nombre, QString* razon, qint64 limite)
{
    QString por_que;
    bool hecho = false;
    try {
        hecho = extrae(cabinete, carpeta, ruta_carpeta, nombre, por_que, limite);
    } catch (...) {
        // Any exception, an allocation failure for example, is reported as lack of memory rather
        // than escaping into C callbacks or the caller.
        por_que = razon_escritura(ENOMEM);
    }
    if (razon)
        *razon = hecho ? QString() : por_que;
    return hecho;
}

bool extrae_archivo(const QString& cabinete, const QString& carpeta, const QString& nombre, qint64 limite)
{
    try {
        const QString destino = carpeta_en_disco(carpeta);
        // The folder's spelling is fixed before it is opened, and that spelling is also used for
        // the paths given to the writer.
        return !destino.isEmpty() && extrae_archivo(cabinete, abre_carpeta(destino), destino, nombre, nullptr, limite);
    } catch (...) {
        return false;
    }
}

QString parte_ruta(int tipo, const QString& ruta)
{
    const qsizetype i = ruta.lastIndexOf(QLatin1Char('/'));
    if (i < 0)
        return {};
    // Type 0 keeps the slash: "/a/b/c" gives "/a/b/" or "c"; a path with no slash gives an empty
    // string for both.
    return tipo == 0 ? ruta.left(i + 1) : ruta.mid(i + 1);
}

QString busca_archivo(const QString& raiz, const QString& nombre, int profundidad)
{
    if (raiz.isEmpty() || nombre.isEmpty())
        return {};
    Busqueda b;
    b.nombre = nombre;
    b.nombre_8bit = QFile::encodeName(nombre);
    // Any character at or above 128 switches the search to decoded, Unicode case-insensitive
    // comparison.
    b.ascii = std::all_of(nombre.begin(), nombre.end(), [](QChar c) { return c.unicode() < 128; });
    b.profundidad = profundidad;
    const QByteArray ruta = QFile::encodeName(raiz);
    const int fd = ::open(ruta.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return {};
    // Device 0 with `raiz` true makes the root's file system checked even though there is no
    // parent to compare with.
    return QFile::decodeName(recorre(fd, ruta, 0, true, 0, b));
}

QString nombre_en_disco(const QString& carpeta, const QString& nombre)
{
    const CarpetaAbierta c = abre_carpeta(carpeta);
    return c.abierta() ? nombre_en_disco(c.fd(), nombre) : QString();
}

QString nombre_en_disco(int carpeta, const QString& nombre)
{
    QStringList entradas;
    for (const QByteArray& e : entradas_de_carpeta(carpeta))
        entradas << QFile::decodeName(e);
    // An exact match wins outright, even when other entries differ from it only in case.
    if (entradas.contains(nombre))
        return nombre;
    // Sorting makes the choice among several case variants the same on every run; empty means no
    // entry matches.
    std::sort(entradas.begin(), entradas.end());
    for (const QString& e : entradas)
        if (e.compare(nombre, Qt::CaseInsensitive) == 0)
            return e;
    return {};
}
