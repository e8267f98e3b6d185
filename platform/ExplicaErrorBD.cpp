#include "platform/ExplicaErrorBD.h"
#include "platform/ErrorBD.h"
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {

// With the rights this process uses for its writes.
bool escribible(const QString& ruta)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(ruta).constData(), W_OK, AT_EACCESS) == 0;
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
        // While writing this is the journal beside the file that could not be made.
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
        if (error_sistema == EROFS || error_sistema == EACCES || error_sistema == EPERM)
            return FallaArchivoBD::SoloLectura;
        return FallaArchivoBD::Otra;
    default:
        return FallaArchivoBD::Otra;
    }
}

QString explica_falla_bd(FallaArchivoBD falla, const QString& archivo)
{
    switch (falla) {
    case FallaArchivoBD::SoloLectura:
        return QStringLiteral("No se pueden guardar los datos: el archivo de base de datos %1 o su carpeta %2 es de solo lectura. "
                              "Dé permiso de escritura al archivo y a la carpeta, o copie la base de datos a una carpeta donde "
                              "se pueda escribir y elíjala en Archivo, Ubicación Base de Datos.")
            .arg(archivo, QFileInfo(archivo).absolutePath());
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
    case FallaArchivoBD::Otra:
        break;
    }
    return QString();
}

QString describe_falla_bd(FallaArchivoBD falla, const QString& archivo, const QString& texto_motor)
{
    if (falla == FallaArchivoBD::Otra)
        return texto_motor;
    const QString explicacion = explica_falla_bd(falla, archivo);
    return texto_motor.isEmpty() ? explicacion : explicacion + QStringLiteral("\n\nDetalle: ") + texto_motor;
}

ErrorBD error_del_motor(sqlite3* db, int rc, const QString& archivo, const QString& otra)
{
    const QString texto = QString::fromUtf8(sqlite3_errmsg(db));
    const char* principal = archivo.isEmpty() && db ? sqlite3_db_filename(db, "main") : nullptr;
    const QString ruta = principal ? QFile::decodeName(principal) : archivo;
    const int codigo = db ? sqlite3_extended_errcode(db) : rc;
    const FallaArchivoBD falla = clasifica_falla_bd((codigo & 0xff) == (rc & 0xff) ? codigo : rc, db ? sqlite3_system_errno(db) : 0, ruta);
    if (falla == FallaArchivoBD::Otra)
        return ErrorBD(otra.isEmpty() ? texto : otra, rc);
    return ErrorBD(describe_falla_bd(falla, ruta, texto), rc);
}
