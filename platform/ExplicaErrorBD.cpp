#include "platform/ExplicaErrorBD.h"
#include "platform/ApoyoArchivos.h"
#include "platform/ArchivosDelManejador.h"
#include "platform/DetalleCodigoBD.h"
#include "platform/Enumeracion.h"
#include "platform/ErrorBD.h"
#include "platform/FallaSinMostrar.h"
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {

// With the rights this process uses for its reads and writes.
bool permite(const QString& ruta, int modo)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(ruta).constData(), modo, AT_EACCESS) == 0;
}

bool escribible(const QString& ruta) { return permite(ruta, W_OK); }

// Whether something stands at `ruta` that the program cannot read as a file: a folder in its
// place, a file without permission to read it, or a folder on its way that cannot be entered
// (then whether the file is there cannot even be told).
bool fuera_de_alcance(const QString& ruta)
{
    if (QFileInfo(ruta).isDir())
        return true;
    return !permite(ruta, R_OK) && errno == EACCES;
}

// Why a file out of reach cannot be read, said after its name.
QString por_que_no_se_lee(const QString& carpeta)
{
    if (!permite(carpeta, X_OK) && errno == EACCES)
        return QStringLiteral("no hay permiso para entrar en su carpeta %1").arg(carpeta);
    return QStringLiteral("no hay permiso para leerlo");
}

// Whether a failure with that code may come from a file the user can do something about (a
// refused statement, the commonest failure, never does).
bool puede_ser_del_archivo(int codigo)
{
    switch (codigo & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_FULL:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
        return true;
    default:
        return false;
    }
}

// Which of the handle's files a failure of that kind is about; the main file when none tells.
QString archivo_que_fallo(sqlite3* db, const QList<ArchivoDelManejador>& archivos, FallaArchivoBD falla, int error_sistema)
{
    auto primero = [&](auto cumple) -> QString {
        for (const ArchivoDelManejador& a : archivos)
            if (cumple(a))
                return a.ruta;
        return QString();
    };
    QString ruta;
    switch (falla) {
    case FallaArchivoBD::SoloLectura:
        // The engine opens a file it may not write read-only, and says so.
        ruta = primero([&](const ArchivoDelManejador& a) { return sqlite3_db_readonly(db, a.esquema.constData()) == 1; });
        if (ruta.isEmpty())
            ruta = primero([](const ArchivoDelManejador& a) {
                return !escribible(a.ruta) || !escribible(QFileInfo(a.ruta).absolutePath());
            });
        break;
    case FallaArchivoBD::Bloqueado:
        // The writer the engine waited for; else a reader that kept a commit from finishing.
        ruta = primero([](const ArchivoDelManejador& a) { return otro_programa_lo_tiene(a.ruta, true); });
        if (ruta.isEmpty())
            ruta = primero([](const ArchivoDelManejador& a) { return otro_programa_lo_tiene(a.ruta, false); });
        break;
    case FallaArchivoBD::NoExiste:
        ruta = primero([](const ArchivoDelManejador& a) { return !QFileInfo::exists(a.ruta); });
        break;
    case FallaArchivoBD::Ilegible:
        ruta = primero([](const ArchivoDelManejador& a) { return fuera_de_alcance(a.ruta); });
        break;
    default:
        break;
    }
    if (ruta.isEmpty() && error_sistema != 0)
        ruta = primero([&](const ArchivoDelManejador& a) { return ultimo_error(db, a.esquema) == error_sistema; });
    // The engine keeps no system error for a full disk: the file whose disk has the least room.
    if (ruta.isEmpty() && falla == FallaArchivoBD::DiscoLleno)
        ruta = en_el_disco_con_menos_espacio(archivos);
    return ruta.isEmpty() && !archivos.isEmpty() ? archivos.first().ruta : ruta;
}

// What was being done, as the first words of a description.
QString que_no_se_pudo(OperacionBD operacion)
{
    switch (operacion) {
    case OperacionBD::Abrir:
        return QStringLiteral("No se pudo abrir la base de datos");
    case OperacionBD::Preparar:
        return QStringLiteral("No se pudo preparar una operación en la base de datos");
    case OperacionBD::Leer:
        return QStringLiteral("No se pudo leer la base de datos");
    case OperacionBD::Guardar:
        return QStringLiteral("No se pudieron guardar los datos en la base de datos");
    }
    return QString();
}

// "del archivo A", "de los archivos A y B", "de los archivos A, B y C".
QString de_los_archivos(const QStringList& archivos)
{
    if (archivos.size() == 1)
        return QStringLiteral("del archivo ") + archivos.first();
    return QStringLiteral("de los archivos ") + enumera(archivos);
}

ErrorBD error_de(FallaArchivoBD falla, const QString& descripcion, int codigo)
{
    anota_falla_sin_mostrar(falla == FallaArchivoBD::Otra ? QString() : descripcion);
    return ErrorBD(descripcion, codigo);
}

} // namespace

FallaArchivoBD clasifica_falla_bd(int codigo, int error_sistema, const QString& archivo)
{
    switch (codigo & 0xff) {
    case SQLITE_READONLY:
        // The file was removed or replaced under an open handle.
        return codigo == SQLITE_READONLY_DBMOVED ? FallaArchivoBD::NoExiste : FallaArchivoBD::SoloLectura;
    case SQLITE_PERM:
        return FallaArchivoBD::SoloLectura;
    case SQLITE_FULL:
        return FallaArchivoBD::DiscoLleno;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return FallaArchivoBD::Bloqueado;
    case SQLITE_CANTOPEN: {
        // Opening, the file itself; while writing, the journal beside it that could not be made.
        if (fuera_de_alcance(archivo))
            return FallaArchivoBD::Ilegible;
        const QFileInfo info(archivo);
        if (!info.exists())
            return FallaArchivoBD::NoExiste;
        if (!escribible(archivo) || !escribible(info.absolutePath()))
            return FallaArchivoBD::SoloLectura;
        return FallaArchivoBD::Otra;
    }
    case SQLITE_IOERR:
        if (error_sistema == ENOSPC || error_sistema == EDQUOT)
            return FallaArchivoBD::DiscoLleno;
        if (error_sistema == EFBIG)
            return FallaArchivoBD::SobrepasaTamano;
        if (error_sistema == EROFS || error_sistema == EACCES || error_sistema == EPERM)
            return FallaArchivoBD::SoloLectura;
        return FallaArchivoBD::Otra;
    default:
        return FallaArchivoBD::Otra;
    }
}

QString explica_falla_bd(FallaArchivoBD falla, const QString& archivo)
{
    const QString carpeta = QFileInfo(archivo).absolutePath();
    switch (falla) {
    case FallaArchivoBD::SoloLectura:
        return QStringLiteral("No se pueden guardar los datos: el archivo de base de datos %1 o su carpeta %2 es de solo lectura. "
                              "Dé permiso de escritura al archivo y a la carpeta, o copie la base de datos a una carpeta donde "
                              "se pueda escribir y elíjala en Archivo, Ubicación Base de Datos.")
            .arg(archivo, carpeta);
    case FallaArchivoBD::DiscoLleno:
        return QStringLiteral("No se pueden guardar los datos: el disco donde está el archivo de base de datos %1 está lleno. "
                              "Libere espacio en ese disco y vuelva a intentarlo.")
            .arg(archivo);
    case FallaArchivoBD::Bloqueado:
        return QStringLiteral("El archivo de base de datos %1 está bloqueado por otro programa. Cierre el programa que lo "
                              "está usando (puede ser otra copia de Corvalin) y vuelva a intentarlo.")
            .arg(archivo);
    case FallaArchivoBD::NoExiste:
        return QStringLiteral("No se encuentra el archivo de base de datos %1. Revise en Archivo, Ubicación Base de Datos que "
                              "la carpeta sea la correcta, o reponga el archivo desde su copia de respaldo.")
            .arg(archivo);
    case FallaArchivoBD::SobrepasaTamano:
        // The file writer's own words for this reason, so both say it alike.
        return QStringLiteral("No se pueden guardar los datos en el archivo de base de datos %1: %2. Copie la base de datos a un "
                              "disco que admita archivos más grandes y elíjala en Archivo, Ubicación Base de Datos, o pida a "
                              "quien administra el equipo que amplíe el límite de tamaño de los archivos.")
            .arg(archivo, razon_escritura(EFBIG));
    case FallaArchivoBD::Ilegible:
        if (QFileInfo(archivo).isDir())
            return QStringLiteral("No se puede abrir el archivo de base de datos %1: en su lugar hay una carpeta con ese nombre. "
                                  "Quite esa carpeta o cámbiele el nombre y reponga el archivo desde su copia de respaldo, o "
                                  "elija otra carpeta de base de datos en Archivo, Ubicación Base de Datos.")
                .arg(archivo);
        return QStringLiteral("No se puede leer el archivo de base de datos %1: %2. Dé permiso de lectura y escritura al archivo "
                              "y a su carpeta, o elija otra carpeta de base de datos en Archivo, Ubicación Base de Datos.")
            .arg(archivo, por_que_no_se_lee(carpeta));
    case FallaArchivoBD::Otra:
        break;
    }
    return QString();
}

QString describe_otra_falla_bd(OperacionBD operacion, const QStringList& archivos, int codigo)
{
    QString texto = que_no_se_pudo(operacion);
    if (!archivos.isEmpty())
        texto += QLatin1Char(' ') + de_los_archivos(archivos);
    return texto + QStringLiteral(": ") + detalle_codigo_bd(codigo) + QLatin1Char('.');
}

QString describe_falla_bd(FallaArchivoBD falla, const QString& archivo, int codigo, OperacionBD operacion)
{
    if (falla == FallaArchivoBD::Otra)
        return describe_otra_falla_bd(operacion, archivo.isEmpty() ? QStringList() : QStringList{archivo}, codigo);
    const QString explicacion = explica_falla_bd(falla, archivo);
    return codigo == 0 ? explicacion : explicacion + QStringLiteral("\n\nDetalle: ") + detalle_codigo_bd(codigo) + QLatin1Char('.');
}

ErrorBD error_explicado(FallaArchivoBD falla, const QString& archivo, int codigo, OperacionBD operacion)
{
    return error_de(falla, describe_falla_bd(falla, archivo, codigo, operacion), codigo);
}

ErrorBD error_archivo_no_hallado(const QString& archivo)
{
    return error_explicado(fuera_de_alcance(archivo) ? FallaArchivoBD::Ilegible : FallaArchivoBD::NoExiste, archivo);
}

ErrorBD error_del_motor(sqlite3* db, int rc, OperacionBD operacion, const QString& archivo, const QString& otra)
{
    const int extendido = db ? sqlite3_extended_errcode(db) : rc;
    const int codigo = (extendido & 0xff) == (rc & 0xff) ? extendido : rc;
    const int error_sistema = db ? sqlite3_system_errno(db) : 0;
    QString ruta = archivo;
    QList<ArchivoDelManejador> archivos;
    FallaArchivoBD falla = FallaArchivoBD::Otra;
    if (!archivo.isEmpty() || !db) {
        falla = clasifica_falla_bd(codigo, error_sistema, archivo);
    } else {
        archivos = archivos_de(db);
        if (puede_ser_del_archivo(codigo)) {
            // A journal that could not be made is told by the file it belongs to.
            for (const ArchivoDelManejador& a : archivos)
                if ((falla = clasifica_falla_bd(codigo, error_sistema, a.ruta)) != FallaArchivoBD::Otra)
                    break;
            if (falla != FallaArchivoBD::Otra) {
                ruta = archivo_que_fallo(db, archivos, falla, error_sistema);
            } else {
                // By the time the engine reports, the system's error may be another's (it has
                // removed a journal since): each file keeps the last one of its own.
                for (const ArchivoDelManejador& a : archivos) {
                    const int propio = ultimo_error(db, a.esquema);
                    if (propio != 0 && (falla = clasifica_falla_bd(codigo, propio, a.ruta)) != FallaArchivoBD::Otra) {
                        ruta = a.ruta;
                        break;
                    }
                }
            }
        }
    }
    if (falla != FallaArchivoBD::Otra)
        return error_de(falla, describe_falla_bd(falla, ruta, codigo, operacion), rc);
    if (!otra.isEmpty())
        return error_de(falla, otra, rc);
    QStringList rutas;
    if (!archivo.isEmpty())
        rutas << archivo;
    for (const ArchivoDelManejador& a : archivos)
        rutas << a.ruta;
    return error_de(falla, describe_otra_falla_bd(operacion, rutas, codigo), rc);
}
