/*
 * Attaches a year file as schema anio on the given connection, proves it can be read, and detaches
 * it when the object goes. The constructor either leaves the file attached and readable, or throws
 * with no attachment left behind.
 */
#include "certificates/AnioAdjunto.h"
#include "platform/AlmacenConexiones.h"
#include "platform/Conexion.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include "shell/AccesoDatos.h"
#include <QRegularExpression>

AnioAdjunto::AnioAdjunto(Conexion& principal, const QString& yy) : principal_(principal)
{
    static const QRegularExpression dos_digitos(QStringLiteral("^[0-9]{2}$"));
    if (!dos_digitos.match(yy).hasMatch())
        throw ErrorBD(QStringLiteral("No hay un periodo seleccionado: no se puede abrir el archivo del año"));
    const QString ruta = busca_archivo_sin_mayusculas(ruta_anio(yy));
    if (ruta.isEmpty())
        throw ErrorBD(QStringLiteral("No se encuentra el archivo de base de datos %1").arg(ruta_anio(yy)));
    // The password goes as a bound value, never into the statement's text.
    principal_.ejecuta(Sentencia(QStringLiteral("ATTACH DATABASE ? AS anio KEY ?"), {ruta, clave_bd()}));
    try {
        // Reading the attached schema is the first access that needs the key, so a wrong key or a
        // file that is no database fails here. The detach undoes the attach before the error goes
        // on.
        principal_.consulta(Sentencia(QStringLiteral("SELECT count(*) FROM anio.sqlite_master")));
    } catch (const ErrorBD&) {
        principal_.ejecuta(Sentencia(QStringLiteral("DETACH DATABASE anio")));
        throw ErrorBD(QStringLiteral("La clave de la base de datos no es correcta o el archivo %1 no es una base de datos de Corvalin").arg(ruta));
    }
}

AnioAdjunto::~AnioAdjunto()
{
    try {
        // SQLite refuses to detach a database while a transaction is open, so every open level is
        // rolled back first; errors are swallowed because a destructor must not throw.
        while (principal_.nivel_transaccion() > 0)
            principal_.deshace_transaccion();
        principal_.ejecuta(Sentencia(QStringLiteral("DETACH DATABASE anio")));
    } catch (const ErrorBD&) {
        // The handle still holds the year file; closing the program's connections releases it.
    }
}
