#include "shell/AccesoDatos.h"
#include "platform/Transaccion.h"
#include "platform/AlmacenConexiones.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include "platform/Mensajes.h"
#include "platform/NombresArchivosBD.h"
#include "shell/Avisos.h"
#include <QRegularExpression>

QString ruta_principal() { return ctx().estado.carpeta_bd + nombre_archivo_principal(); }

QString ruta_anio(const QString& yy) { return ctx().estado.carpeta_bd + nombre_archivo_anio(yy); }

ConexionPtr abre_conexion() { return ctx().conexiones->abre(ruta_principal(), clave_bd(), TipoArchivoBD::Principal); }

ConexionPtr abre_conexion_anio(const QString& yy)
{
    return ctx().conexiones->abre(ruta_anio(yy), clave_bd(), TipoArchivoBD::Anio);
}

std::unique_ptr<ArchivoAdjunto> adjunta_anio(Conexion& principal, const QString& yy)
{
    return std::make_unique<ArchivoAdjunto>(principal, ruta_anio(yy), clave_bd(), TipoArchivoBD::Anio, QStringLiteral("anio"));
}

Recordset abre_recordset(const Sentencia& fuente, Conexion& conexion)
{
    // A bare table name opens the whole table. Only names of tables that exist are accepted,
    // so a name never becomes SQL of its own.
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    const QString nombre = fuente.sql.trimmed();
    if (fuente.parametros.isEmpty() && identificador.match(nombre).hasMatch()) {
        const Recordset tablas = conexion.consulta(
            Sentencia(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"), {nombre}));
        if (tablas.cuenta() == 0)
            throw ErrorBD(QStringLiteral("No existe la tabla %1").arg(nombre));
        const QString tabla = tablas.campo("name").toString();
        // Every column named, in the table's own order, as the schema gives them.
        const Recordset info = conexion.consulta(Sentencia(QStringLiteral("PRAGMA table_info(\"%1\")").arg(tabla)));
        const int nombre_columna = info.columna("name");
        QStringList columnas;
        for (const std::vector<QVariant>& c : info.filas())
            columnas << QLatin1Char('"') + c[static_cast<std::size_t>(nombre_columna)].toString() + QLatin1Char('"');
        return conexion.consulta(Sentencia(QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY rowid").arg(columnas.join(QStringLiteral(", ")), tabla)));
    }
    return conexion.consulta(fuente);
}

Recordset abre_consulta(const Sentencia& sql, Conexion& conexion) { return conexion.consulta(sql); }

namespace {

// The short runners report nothing themselves, but never leave their transaction open: a
// caller that went on using the connection would otherwise see its later work vanish with it.
template <typename Cuerpo>
int en_transaccion_sin_atrapar(Conexion& conexion, Cuerpo cuerpo)
{
    Transaccion transaccion(conexion);
    cuerpo();
    transaccion.confirma();
    return 1;
}

} // namespace

int ejecuta_sql(const Sentencia& sentencia, Conexion& conexion)
{
    return en_transaccion_sin_atrapar(conexion, [&] { conexion.ejecuta(sentencia); });
}

int ejecuta_sql_lote(const Sentencia& s1, const Sentencia& s2, const Sentencia& s3, Conexion& conexion)
{
    return en_transaccion_sin_atrapar(conexion, [&] {
        conexion.ejecuta(s1);
        conexion.ejecuta(s2);
        if (!s3.vacia())
            conexion.ejecuta(s3);
    });
}

int ejecuta_transaccion(const Sentencia& p1, const Sentencia& p2, const Sentencia& p3, const Sentencia& p4,
                        const Sentencia& p5, const Sentencia& p6, const Sentencia& p7, Conexion& conexion)
{
    Transaccion transaccion(conexion);  // a failure to begin reaches the caller
    try {
        conexion.ejecuta(p2);
        for (const Sentencia* p : {&p3, &p4, &p1, &p5, &p6, &p7})
            if (!p->vacia())
                conexion.ejecuta(*p);
        transaccion.confirma();
        return 1;
    } catch (const ErrorBD& e) {
        // The box is left for the caller's own text; the transaction rolls back on the way out.
        deja_error_transaccion(e);
        return 0;
    }
}

int ejecuta_transaccion_larga(const std::array<Sentencia, 14>& sentencias, Conexion& conexion)
{
    Transaccion transaccion(conexion);  // a failure to begin reaches the caller
    try {
        for (const Sentencia& s : sentencias)
            if (!s.vacia())
                conexion.ejecuta(s);
        transaccion.confirma();
        return 1;
    } catch (const ErrorBD& e) {
        transaccion.deshace();  // the rollback comes before the box
        muestra_error_bd(e);
        return 0;
    }
}
