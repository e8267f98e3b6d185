#include "platform/ArchivoAdjunto.h"
#include "platform/AlmacenConexiones.h"
#include "platform/Conexion.h"
#include "platform/ErrorBD.h"
#include "platform/ExplicaErrorBD.h"
#include <QRegularExpression>
#include <sqlite3.h>

ArchivoAdjunto::ArchivoAdjunto(Conexion& conexion, const QString& ruta, const QString& clave, TipoArchivoBD tipo,
                               const QString& esquema)
    : conexion_(conexion), esquema_(esquema)
{
    static const QRegularExpression identificador(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    if (!identificador.match(esquema).hasMatch() || esquema == QStringLiteral("main") || esquema == QStringLiteral("temp"))
        throw ErrorBD(QStringLiteral("Nombre de esquema no válido: %1").arg(esquema));
    const QString real = busca_archivo_sin_mayusculas(ruta);
    if (real.isEmpty())
        throw error_explicado(FallaArchivoBD::NoExiste, ruta);
    // The path and the password go as bound values, never into the statement's text.
    conexion_.ejecuta(Sentencia(QStringLiteral("ATTACH DATABASE ? AS %1 KEY ?").arg(esquema_), {real, clave}));
    try {
        try {
            conexion_.consulta(Sentencia(QStringLiteral("SELECT count(*) FROM %1.sqlite_master").arg(esquema_)));
        } catch (const ErrorBD& e) {
            if (e.codigo() == SQLITE_BUSY || e.codigo() == SQLITE_LOCKED)
                throw error_explicado(FallaArchivoBD::Bloqueado, real, QString::fromUtf8(sqlite3_errstr(e.codigo())), e.codigo());
            throw ErrorBD(
                QStringLiteral("La clave de la base de datos no es correcta o el archivo %1 no es una base de datos de Corvalin").arg(real),
                e.codigo());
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
    separa();
}

void ArchivoAdjunto::separa()
{
    if (!conexion_.abierta())
        return;
    const QByteArray sql = QStringLiteral("DETACH DATABASE %1").arg(esquema_).toUtf8();
    // A handle that still holds the other file is closed when it is given back, never lent.
    if (sqlite3_exec(conexion_.requiere_manejador(), sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        conexion_.averiado_ = true;
}
