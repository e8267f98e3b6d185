#include "platform/ArchivoAdjunto.h"
#include "platform/AlmacenConexiones.h"
#include "platform/Conexion.h"
#include "platform/ErrorBD.h"
#include "platform/ExplicaErrorBD.h"
#include <QRegularExpression>
#include <sqlite3.h>

namespace {

// A file that failed to attach or to be read with its password, told about that file (the
// engine would tell it about the handle's main file).
ErrorBD error_al_abrir(const QString& archivo, int codigo)
{
    if ((codigo & 0xff) == SQLITE_NOTADB)
        return ErrorBD(clave_o_archivo_ajeno(archivo), codigo);  // the failure left no explanation
    return error_explicado(clasifica_falla_bd(codigo, 0, archivo), archivo, codigo);
}

} // namespace

ArchivoAdjunto::ArchivoAdjunto(Conexion& conexion, const QString& ruta, const QString& clave, TipoArchivoBD tipo,
                               const QString& esquema)
    : conexion_(conexion), esquema_(esquema)
{
    static const QRegularExpression identificador(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    if (!identificador.match(esquema).hasMatch() || esquema == QStringLiteral("main") || esquema == QStringLiteral("temp"))
        throw ErrorBD(QStringLiteral("Nombre de esquema no válido: %1").arg(esquema));
    const QString real = busca_archivo_sin_mayusculas(ruta);
    if (real.isEmpty())
        throw error_archivo_no_hallado(ruta);
    AlmacenConexiones& almacen = *conexion_.almacen_;
    sqlite3* manejador = conexion_.requiere_manejador();
    // The handle may still hold this file from an earlier lending, keyed and checked.
    if (almacen.sigue_adjunto(manejador, esquema_, real, clave))
        return;
    if (!almacen.esquema_adjunto(manejador).isEmpty()) {
        separa();
        if (conexion_.averiado_)
            throw ErrorBD(QStringLiteral("No se pudo separar el archivo de base de datos adjunto"));
    }
    // Written down before the attach, so that a failure below is undone by separa().
    almacen.anota_adjunto(manejador, esquema_, real, clave);
    // The path and the password go as bound values, never into the statement's text.
    try {
        conexion_.ejecuta(Sentencia(QStringLiteral("ATTACH DATABASE ? AS %1 KEY ?").arg(esquema_), {real, clave}));
    } catch (const ErrorBD& e) {
        almacen.olvida_adjunto(manejador);
        throw error_al_abrir(real, e.codigo());
    }
    try {
        try {
            conexion_.consulta(Sentencia(QStringLiteral("SELECT count(*) FROM %1.sqlite_master").arg(esquema_)));
        } catch (const ErrorBD& e) {
            throw error_al_abrir(real, e.codigo());
        }
        verifica_marca(conexion_.requiere_manejador(), real, tipo, esquema_);
    } catch (const ErrorBD&) {
        separa();
        throw;
    }
}

ArchivoAdjunto::~ArchivoAdjunto()
{
    try {
        while (conexion_.nivel_transaccion() > 0)
            conexion_.deshace_transaccion();
    } catch (const ErrorBD&) {
        // the connection has already marked its handle as unusable
    }
    // The file stays attached for the handle's next lending (see AlmacenConexiones::Adjunto).
}

void ArchivoAdjunto::separa()
{
    if (!conexion_.abierta())
        return;
    sqlite3* manejador = conexion_.requiere_manejador();
    const QByteArray sql = QStringLiteral("DETACH DATABASE %1").arg(conexion_.almacen_->esquema_adjunto(manejador)).toUtf8();
    conexion_.almacen_->olvida_adjunto(manejador);
    // A handle that still holds the other file is closed when it is given back, never lent.
    if (sqlite3_exec(manejador, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        conexion_.averiado_ = true;
}
