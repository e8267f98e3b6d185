/*
 * Packs the electronic submission: desinfla deflates bytes at zlib's best level, empaqueta_archivo
 * reads one file of a folder, writes it deflated beside the original and returns it in base64, and
 * escribe_archivo_envio builds a zip of the envelope and the packed block in memory before writing
 * it out in one go. Every name is checked to be a plain file name before it is joined to the
 * folder. Failures give empty text or false, with the reason set only when a pointer was passed.
 */
#include "platform/Empaquetado.h"
#include "platform/ArchivoEntero.h"
#include <QFile>
#include <QFileInfo>
#include <zip.h>
#include <zlib.h>

namespace {

// Returns false when the file cannot be opened or the read stops with an error; an empty file
// gives true with empty contents.
bool lee_archivo(const QString& ruta, QByteArray& contenido)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    contenido = f.readAll();
    return f.error() == QFileDevice::NoError;
}

// A plain name of a file directly inside its folder.
bool nombre_simple(const QString& nombre)
{
    // Rejecting separators and NUL keeps carpeta + nombre inside carpeta: "../x" and "a/b" both
    // fail.
    return !nombre.isEmpty() && nombre != QLatin1String(".") && nombre != QLatin1String("..") &&
           !nombre.contains(QLatin1Char('/')) && !nombre.contains(QLatin1Char('\\')) && !nombre.contains(QChar(0));
}

// Adds the bytes to the archive under the name; they must live until the archive is closed.
bool agrega(zip_t* archivo, const QString& nombre, const QByteArray& contenido)
{
    // With freep 0, libzip reads the QByteArray's storage in place and never frees it.
    zip_source_t* fuente = zip_source_buffer(archivo, contenido.constData(), static_cast<zip_uint64_t>(contenido.size()), 0);
    if (!fuente)
        return false;
    if (zip_file_add(archivo, nombre.toUtf8().constData(), fuente, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
        // The archive did not take a source it refused, so it is freed here; a source it accepted
        // belongs to the archive.
        zip_source_free(fuente);
        return false;
    }
    return true;
}

// The bytes of a zip archive holding each (name, content) pair, built in memory so that the file
// is written whole by one writer; empty when libzip fails.
QByteArray archivo_zip(const QList<QPair<QString, QByteArray>>& miembros)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* memoria = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_error_fini(&error);
    if (!memoria)
        return {};
    zip_source_keep(memoria);  // read back after the archive is closed
    // On every return, this drops the extra reference that zip_source_keep added, once the archive
    // has released its own.
    struct Suelta {
        zip_source_t* s;
        ~Suelta() { zip_source_free(s); }
    } suelta{memoria};
    zip_error_init(&error);
    zip_t* archivo = zip_open_from_source(memoria, ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    if (!archivo) {
        zip_source_free(memoria);  // the reference the archive would have taken
        return {};
    }
    for (const auto& [nombre, contenido] : miembros) {
        if (!agrega(archivo, nombre, contenido)) {
            // Discarding frees the archive and its reference to memoria, which leaves only the
            // kept reference for Suelta.
            zip_discard(archivo);
            return {};
        }
    }
    if (zip_close(archivo) != 0) {
        // A failed close leaves the archive open, so it is discarded here.
        zip_discard(archivo);
        return {};
    }
    zip_stat_t st;
    zip_stat_init(&st);
    // The size comes from stat, and the source must be opened before the finished archive can be
    // read back.
    if (zip_source_stat(memoria, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || zip_source_open(memoria) != 0)
        return {};
    QByteArray bytes(static_cast<qsizetype>(st.size), Qt::Uninitialized);
    const zip_int64_t leidos = zip_source_read(memoria, bytes.data(), st.size);
    zip_source_close(memoria);
    // A short read returns empty instead of a truncated archive.
    if (leidos < 0 || static_cast<zip_uint64_t>(leidos) != st.size)
        return {};
    return bytes;
}

} // namespace

QByteArray desinfla(const QByteArray& datos)
{
    // compressBound gives the largest output possible for this input length; compress2 then lowers
    // largo to the bytes actually written, and truncate cuts to that length.
    uLongf largo = compressBound(static_cast<uLong>(datos.size()));
    QByteArray salida(static_cast<qsizetype>(largo), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(salida.data()), &largo, reinterpret_cast<const Bytef*>(datos.constData()),
                  static_cast<uLong>(datos.size()), Z_BEST_COMPRESSION) != Z_OK)
        return {};
    salida.truncate(static_cast<qsizetype>(largo));
    return salida;
}

QString empaqueta_archivo(const QString& carpeta, const QString& origen, const QString& destino, QString* razon)
{
    auto falla = [&](const QString& texto) {
        if (razon)
            *razon = texto;
        return QString();
    };
    // These checks run before any path is built, so neither the read nor the write can leave
    // carpeta.
    if (!nombre_simple(origen) || !nombre_simple(destino))
        return falla(QStringLiteral("el nombre no es el de un archivo de la carpeta"));
    QByteArray datos;
    if (!lee_archivo(carpeta + origen, datos))
        return falla(QStringLiteral("no se pudo leer ") + carpeta + origen);
    const QByteArray empaquetado = desinfla(datos);
    if (empaquetado.isEmpty())
        return falla(QStringLiteral("no se pudieron empaquetar los datos"));
    // escribe_archivo_entero fills razon itself, so falla is not used here.
    if (!escribe_archivo_entero(carpeta + destino, empaquetado, razon))
        return QString();
    return QString::fromLatin1(empaquetado.toBase64());
}

bool escribe_archivo_envio(const QString& carpeta, const QString& xml, const QString& nombre, QString* razon)
{
    auto falla = [&](const QString& texto) {
        if (razon)
            *razon = texto;
        return false;
    };
    const QString final_ = nombre + QStringLiteral(".zip");
    // The final name is checked with its ".zip" suffix, and carpeta must be an existing folder.
    if (!nombre_simple(xml) || !nombre_simple(final_) || !QFileInfo(carpeta).isDir())
        return falla(QStringLiteral("el nombre no es el de un archivo de la carpeta"));
    // The archive holds what the folder holds now, read once.
    QByteArray envoltura, empaquetado;
    if (!lee_archivo(carpeta + xml, envoltura) || !lee_archivo(carpeta + nombre_archivo_empaquetado(), empaquetado))
        return falla(QStringLiteral("no se pudieron leer los archivos que lleva"));
    // Inside the archive, the members keep the names they have in the folder.
    const QByteArray archivo = archivo_zip({{xml, envoltura}, {nombre_archivo_empaquetado(), empaquetado}});
    if (archivo.isEmpty())
        return falla(QStringLiteral("no se pudo armar el archivo comprimido"));
    return escribe_archivo_entero(carpeta + final_, archivo, razon);
}
