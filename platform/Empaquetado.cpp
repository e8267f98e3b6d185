#include "platform/Empaquetado.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>
#include <zip.h>
#include <zlib.h>

namespace {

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
    return !nombre.isEmpty() && nombre != QLatin1String(".") && nombre != QLatin1String("..") &&
           !nombre.contains(QLatin1Char('/')) && !nombre.contains(QLatin1Char('\\')) && !nombre.contains(QChar(0));
}

// Adds the bytes to the archive under the name; they must live until the archive is closed.
bool agrega(zip_t* archivo, const QString& nombre, const QByteArray& contenido)
{
    zip_source_t* fuente = zip_source_buffer(archivo, contenido.constData(), static_cast<zip_uint64_t>(contenido.size()), 0);
    if (!fuente)
        return false;
    if (zip_file_add(archivo, nombre.toUtf8().constData(), fuente, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(fuente);
        return false;
    }
    return true;
}

} // namespace

QByteArray desinfla(const QByteArray& datos)
{
    uLongf largo = compressBound(static_cast<uLong>(datos.size()));
    QByteArray salida(static_cast<qsizetype>(largo), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(salida.data()), &largo, reinterpret_cast<const Bytef*>(datos.constData()),
                  static_cast<uLong>(datos.size()), Z_BEST_COMPRESSION) != Z_OK)
        return {};
    salida.truncate(static_cast<qsizetype>(largo));
    return salida;
}

QString empaqueta_archivo(const QString& carpeta, const QString& origen, const QString& destino)
{
    if (!nombre_simple(origen) || !nombre_simple(destino))
        return {};
    QByteArray datos;
    if (!lee_archivo(carpeta + origen, datos))
        return {};
    const QByteArray empaquetado = desinfla(datos);
    if (empaquetado.isEmpty())
        return {};
    QSaveFile salida(carpeta + destino);
    if (!salida.open(QIODevice::WriteOnly) || salida.write(empaquetado) != empaquetado.size() || !salida.commit())
        return {};
    return QString::fromLatin1(empaquetado.toBase64());
}

bool escribe_archivo_envio(const QString& carpeta, const QString& xml, const QString& nombre)
{
    const QString final_ = nombre + QStringLiteral(".zip");
    if (!nombre_simple(xml) || !nombre_simple(final_) || !QFileInfo(carpeta).isDir())
        return false;
    const QString ruta_final = carpeta + final_;
    // The archive holds what the folder holds now, read once.
    QByteArray envoltura, empaquetado;
    if (QFileInfo(ruta_final).isDir() || !lee_archivo(carpeta + xml, envoltura) ||
        !lee_archivo(carpeta + nombre_archivo_empaquetado(), empaquetado))
        return false;
    // A fresh temporary name beside the final file, so the rename stays inside one file system.
    const QString temporal = carpeta + QStringLiteral(".") + final_ + QStringLiteral(".tmp");
    QFile::remove(temporal);
    int error = 0;
    zip_t* archivo = zip_open(QFile::encodeName(temporal).constData(), ZIP_CREATE | ZIP_EXCL, &error);
    if (!archivo)
        return false;
    if (!agrega(archivo, xml, envoltura) || !agrega(archivo, nombre_archivo_empaquetado(), empaquetado)) {
        zip_discard(archivo);
        QFile::remove(temporal);
        return false;
    }
    if (zip_close(archivo) != 0) {
        zip_discard(archivo);
        QFile::remove(temporal);
        return false;
    }
    // rename() replaces an existing file in one step: the old archive or the new one, never half.
    if (std::rename(QFile::encodeName(temporal).constData(), QFile::encodeName(ruta_final).constData()) != 0) {
        QFile::remove(temporal);
        return false;
    }
    return true;
}
