/*
 * Turns an engine result code into a Spanish sentence and a number. The full code is first looked
 * up among a few extended codes worth telling apart; when none matches, its low byte is looked up
 * among the primary codes. The number printed is always the primary code.
 */
#include "platform/DetalleCodigoBD.h"
#include <sqlite3.h>

namespace {

// What an extended code tells beyond its primary one, where the user gains by it; empty otherwise.
QString significado_extendido(int codigo)
{
    // Matched on the full code, so a bare primary code such as SQLITE_CONSTRAINT (19) never hits
    // these cases and falls through to the empty text.
    switch (codigo) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return QStringLiteral("ya hay un registro con la misma clave");
    case SQLITE_CONSTRAINT_NOTNULL:
        return QStringLiteral("falta un dato obligatorio");
    case SQLITE_CONSTRAINT_CHECK:
        return QStringLiteral("un dato tiene un valor que la base de datos no admite");
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return QStringLiteral("un dato se refiere a un registro que no existe");
    case SQLITE_READONLY_DBMOVED:
        return QStringLiteral("el archivo fue movido, borrado o reemplazado mientras estaba abierto");
    default:
        return QString();
    }
}

QString significado_primario(int codigo)
{
    // The low byte is the primary code: SQLITE_IOERR_WRITE (778) masks to 10, SQLITE_IOERR, and
    // reads as a disk read or write failure.
    switch (codigo & 0xff) {
    case SQLITE_ERROR:
        return QStringLiteral("la operación no es válida para este archivo o le falta una tabla o una columna");
    case SQLITE_INTERNAL:
        return QStringLiteral("falla interna del motor de base de datos");
    case SQLITE_PERM:
        return QStringLiteral("no hay permiso de acceso");
    case SQLITE_ABORT:
        return QStringLiteral("la operación fue cancelada");
    case SQLITE_BUSY:
        return QStringLiteral("el archivo está en uso por otro programa");
    case SQLITE_LOCKED:
        return QStringLiteral("una tabla está bloqueada por otra operación");
    case SQLITE_NOMEM:
        return QStringLiteral("no hay memoria suficiente");
    case SQLITE_READONLY:
        return QStringLiteral("la base de datos no admite escritura");
    case SQLITE_INTERRUPT:
        return QStringLiteral("la operación fue interrumpida");
    case SQLITE_IOERR:
        return QStringLiteral("falló la lectura o la escritura en el disco");
    case SQLITE_CORRUPT:
        return QStringLiteral("el archivo está dañado");
    case SQLITE_NOTFOUND:
        return QStringLiteral("operación desconocida para el motor de base de datos");
    case SQLITE_FULL:
        return QStringLiteral("el disco está lleno");
    case SQLITE_CANTOPEN:
        return QStringLiteral("no se pudo abrir o crear un archivo de la base de datos");
    case SQLITE_PROTOCOL:
        return QStringLiteral("falló el bloqueo del archivo entre programas");
    case SQLITE_SCHEMA:
        return QStringLiteral("la estructura de la base de datos cambió durante la operación");
    case SQLITE_TOOBIG:
        return QStringLiteral("un dato es demasiado grande");
    case SQLITE_CONSTRAINT:
        return QStringLiteral("los datos no cumplen una regla de la base de datos");
    case SQLITE_MISMATCH:
        return QStringLiteral("un dato no es del tipo esperado");
    case SQLITE_MISUSE:
        return QStringLiteral("el programa usó mal el motor de base de datos");
    case SQLITE_NOLFS:
        return QStringLiteral("el sistema no admite archivos tan grandes");
    case SQLITE_AUTH:
        return QStringLiteral("acceso no autorizado");
    case SQLITE_RANGE:
        return QStringLiteral("un valor está fuera del rango admitido");
    case SQLITE_NOTADB:
        return QStringLiteral("el archivo no es una base de datos o la clave no es correcta");
    // Codes not listed, such as SQLITE_OK (0) or SQLITE_DONE (101), get the generic engine failure
    // text.
    default:
        return QStringLiteral("falla del motor de base de datos");
    }
}

} // namespace

QString detalle_codigo_bd(int codigo)
{
    // An empty text from the extended table means there is no finer meaning, so the primary
    // meaning is used.
    QString significado = significado_extendido(codigo);
    if (significado.isEmpty())
        significado = significado_primario(codigo);
    // The number shown is masked too: SQLITE_CONSTRAINT_UNIQUE (2067) gives the repeated-key
    // meaning with "código 19", so the user sees the primary code whichever meaning was picked.
    return QStringLiteral("%1 (código %2)").arg(significado).arg(codigo & 0xff);
}
