/*
 * Writes a file so that it stands whole or not at all. Dispositivo owns a new hidden file made
 * with O_EXCL beside the destination, writes to it unbuffered, counts the bytes and keeps the
 * first failure's reason. abre() must come first; escribe() or dispositivo() then feed it;
 * confirma() syncs, checks the size, closes, renames over the destination and syncs the folder. A
 * failure, or destruction without confirma(), unlinks the hidden file.
 */
#include "platform/ArchivoEntero.h"
#include "platform/ApoyoArchivos.h"
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString carpeta_de(const QString& ruta)
{
    const qsizetype i = ruta.lastIndexOf(QLatin1Char('/'));
    // "a/b.txt" gives "a", "/b" gives "/", and a bare "b" gives ".".
    return i < 0 ? QStringLiteral(".") : i == 0 ? QStringLiteral("/") : ruta.left(i);
}

// The mode the new file gets: the previous file's, or what the user's mask leaves.
mode_t modo_para(int carpeta, const QByteArray& ruta, bool ejecutable)
{
    struct stat st {};
    // Flag 0 follows a link, so a destination that links to a regular file passes on the target's
    // mode; 07777 also keeps the setuid, setgid and sticky bits.
    if (::fstatat(carpeta, ruta.constData(), &st, 0) == 0 && S_ISREG(st.st_mode))
        return st.st_mode & 07777;
    // The mask can only be read by setting it, so it is put straight back. With a mask of 022 the
    // result is 0644, or 0755 when executable.
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    return (ejecutable ? 0777 : 0666) & ~mascara;
}

// Makes the new file from `plantilla`, a path relative to `carpeta` ending in "XXXXXX", which
// receives the name chosen; as mkstemp, but relative to a folder's descriptor.
int crea_temporal(int carpeta, QByteArray& plantilla)
{
    static const char kLetras[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const qsizetype desde = plantilla.size() - 6;
    if (desde < 0 || !plantilla.endsWith("XXXXXX")) {
        errno = EINVAL;
        return -1;
    }
    // Only a taken name (EEXIST) is retried. Any other error returns at once with errno set; 100
    // collisions in a row return -1 with errno still EEXIST.
    for (int intento = 0; intento < 100; ++intento) {
        for (qsizetype i = desde; i < plantilla.size(); ++i)
            plantilla[i] = kLetras[QRandomGenerator::system()->bounded(int(sizeof kLetras - 1))];
        // Mode 0600 holds only until abre() sets the final mode with fchmod.
        const int fd = ::openat(carpeta, plantilla.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

// The new file, written straight to its descriptor: nothing waits in a buffer that a later
// flush could fail to write.
class ArchivoEntero::Dispositivo : public QIODevice {
public:
    // AT_FDCWD is negative, so the destructor's check closes only a descriptor copied in the
    // second constructor.
    int carpeta = AT_FDCWD;  // the folder the names below are relative to (a copy this owns)
    QByteArray final_;       // the destination
    int fd = -1;
    QByteArray temporal;
    qint64 escritos = 0;
    QString razon;

    ~Dispositivo() override
    {
        descarta();
        if (carpeta >= 0)
            ::close(carpeta);
    }

    bool fallo() const { return !razon.isEmpty(); }
    void falla(int error)
    {
        // Later errors never overwrite the first reason.
        if (razon.isEmpty())
            razon = razon_escritura(error);
    }
    void descarta()
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
        // temporal is cleared once the rename succeeds, so a later call can never unlink the file
        // already in place.
        if (!temporal.isEmpty())
            ::unlinkat(carpeta, temporal.constData(), 0);
        temporal.clear();
        if (isOpen())
            QIODevice::close();
    }

    // The file is written front to back: a writer that would go back fails the file.
    bool seek(qint64 posicion) override
    {
        // Seeking to the position already reached is allowed and changes nothing.
        if (posicion != pos()) {
            falla(ESPIPE);
            return false;
        }
        return QIODevice::seek(posicion);
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* datos, qint64 largo) override
    {
        if (fd < 0 || fallo())
            return -1;
        qint64 hecho = 0;
        while (hecho < largo) {
            const ssize_t n = ::write(fd, datos + hecho, static_cast<size_t>(largo - hecho));
            if (n < 0 && errno == EINTR)
                continue;
            // A write that returns 0 bytes is reported as a full disk.
            if (n <= 0) {
                falla(n < 0 ? errno : ENOSPC);
                return -1;
            }
            hecho += n;
            escritos += n;
        }
        return largo;
    }
};

ArchivoEntero::ArchivoEntero(const QString& ruta, bool ejecutable)
    : ruta_(ruta), ejecutable_(ejecutable), d_(std::make_unique<Dispositivo>())
{
    d_->final_ = ruta8(ruta);
}

ArchivoEntero::ArchivoEntero(int carpeta, const QString& nombre, const QString& ruta, bool ejecutable)
    : ruta_(ruta), ejecutable_(ejecutable), d_(std::make_unique<Dispositivo>())
{
    d_->final_ = ruta8(nombre);
    // A copy, so the caller may close its own descriptor. A failed copy is recorded, and abre()
    // then returns false.
    d_->carpeta = ::fcntl(carpeta, F_DUPFD_CLOEXEC, 0);
    if (d_->carpeta < 0)
        d_->falla(errno);
}

ArchivoEntero::~ArchivoEntero() = default;

bool ArchivoEntero::abre()
{
    // A second abre(), or one after a failure, returns false without touching the disk.
    if (d_->fd >= 0 || d_->fallo())
        return false;
    struct stat st {};
    // A destination that is a folder fails with EISDIR before anything is created. For "/d/x.txt"
    // the template below is "/d/.corvalin~<pid>~x.txt.XXXXXX".
    if (::fstatat(d_->carpeta, d_->final_.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)) {
        d_->falla(EISDIR);
        return false;
    }
    // The descriptor road names the file without its folder, which it reaches by descriptor.
    QByteArray plantilla = d_->carpeta != AT_FDCWD
                               ? ruta8(nombre_de_trabajo(QFile::decodeName(d_->final_)))
                               : ruta8(plantilla_de_trabajo(carpeta_de(ruta_), QFileInfo(ruta_).fileName()));
    const int fd = crea_temporal(d_->carpeta, plantilla);
    if (fd < 0) {
        d_->falla(errno);
        return false;
    }
    d_->fd = fd;
    d_->temporal = plantilla;
    // The umask does not apply to fchmod, so the mode from modo_para is set exactly. If it fails,
    // the new file is removed.
    if (::fchmod(fd, modo_para(d_->carpeta, d_->final_, ejecutable_)) != 0) {
        d_->falla(errno);
        d_->descarta();
        return false;
    }
    // The device opens only once the file exists, so escribe() fails while abre() has not
    // succeeded.
    d_->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return true;
}

bool ArchivoEntero::escribe(const QByteArray& datos)
{
    return d_->isOpen() && d_->write(datos) == datos.size();
}

QIODevice* ArchivoEntero::dispositivo() { return d_.get(); }

bool ArchivoEntero::confirma()
{
    Dispositivo& d = *d_;
    // Without a successful abre(), the reason becomes EBADF unless one is already kept.
    if (d.fd < 0 || d.fallo()) {
        if (!d.fallo())
            d.falla(EBADF);
        d.descarta();
        return false;
    }
    struct stat st {};
    if (::fsync(d.fd) != 0) {
        d.falla(errno);
    } else if (::fstat(d.fd, &st) != 0) {
        d.falla(errno);
    } else if (st.st_size != d.escritos) {
        d.razon = QStringLiteral("en el disco quedó un tamaño distinto del escrito");
    } else {
        const int fd = d.fd;
        // The descriptor is dropped before close, so descarta() never closes it twice, even when
        // close fails.
        d.fd = -1;
        if (::close(fd) != 0)
            d.falla(errno);
        else if (::renameat(d.carpeta, d.temporal.constData(), d.carpeta, d.final_.constData()) != 0)
            d.falla(errno);
    }
    if (d.fallo()) {
        d.descarta();
        return false;
    }
    d.temporal.clear();
    d.QIODevice::close();
    // The folder sync's result is not checked; the file is already in place.
    if (d.carpeta == AT_FDCWD)
        sincroniza_carpeta(carpeta_de(ruta_));
    else
        ::fsync(d.carpeta);
    return true;
}

const QString& ArchivoEntero::razon() const { return d_->razon; }

qint64 ArchivoEntero::escritos() const { return d_->escritos; }

QString texto_falla_escritura(const QString& ruta, const QString& razon)
{
    const QString que = ruta.endsWith(QLatin1Char('/')) ? QStringLiteral("No se pudo escribir en la carpeta ")
                                                         : QStringLiteral("No se pudo escribir el archivo ");
    return que + ruta + QStringLiteral("\nMotivo: ") + razon + QLatin1Char('.');
}

bool escribe_archivo_entero(const QString& ruta, const QByteArray& datos, QString* razon)
{
    ArchivoEntero archivo(ruta);
    const bool hecho = archivo.abre() && archivo.escribe(datos) && archivo.confirma();
    if (!hecho && razon)
        *razon = archivo.razon();
    return hecho;
}

// With SIGXFSZ ignored, a write over the size limit fails with EFBIG, which razon_escritura words
// for the user.
void escrituras_sin_senal_de_limite() { std::signal(SIGXFSZ, SIG_IGN); }
