/*
 * Reads and writes the current agent's rows of rango_correlativo in the main file, and counts or
 * deletes the certificates numbered inside a range in the working period's year file. The
 * yes-or-no checks share one query prefix, and each opens its own connection. Only graba_rango and
 * elimina_serie write, each inside one transaction. A range's actual field holds the next number
 * to hand out.
 */
#include "certificates/CCorrelativoConstancia.h"
#include "platform/Ajustes.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include "platform/Transaccion.h"
#include "shell/AccesoDatos.h"
#include "shell/Fechas.h"
#include "shell/Periodos.h"
#include <QRegularExpression>
#include <memory>

namespace {

// True when the query yields at least one row; an ErrorBD from opening or reading goes to the
// caller.
bool hay(const QString& sql, const QVariantList& valores)
{
    ConexionPtr cn = abre_conexion();
    return abre_consulta(Sentencia(sql, valores), *cn).cuenta() > 0;
}

// Ends in AND, so each check appends its own condition after the agent's NIT.
const QString kDelAgente = QStringLiteral("SELECT 1 FROM rango_correlativo WHERE nit_agente = ? AND ");

} // namespace

bool limite_valido(const QString& texto) { return valor_limite(texto) > 0; }

qint32 valor_limite(const QString& texto)
{
    // At most nine digits, so the value always fits in qint32. "0" matches but gives 0, which
    // limite_valido rejects; " 0012 " gives 12, while "12a" or "-5" give 0.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,9}$"));
    const QString limpio = texto.trimmed();
    if (!digitos.match(limpio).hasMatch())
        return 0;
    return limpio.toInt();
}

bool sin_rango_activo() { return !hay(kDelAgente + QStringLiteral("status = 'A'"), {agente()}); }

bool existe_rango(qint32 de, qint32 a) { return hay(kDelAgente + QStringLiteral("de = ? AND a = ?"), {agente(), de, a}); }

bool rango_traslapado(qint32 de, qint32 a)
{
    // Two ranges share a number when each starts no later than the other ends. For example, stored
    // 100..200 matches new 150..300 (100 <= 300, 200 >= 150), but not 201..300 (200 < 201).
    return hay(kDelAgente + QStringLiteral("de <= ? AND a >= ?"), {agente(), a, de});
}

bool existe_resolucion(const QString& no_resol)
{
    return hay(kDelAgente + QStringLiteral("no_resol = ?"), {agente(), no_resol.trimmed()});
}

int graba_rango(qint32 de, qint32 a, const QString& no_resol, const QDate& fecha)
{
    try {
        ConexionPtr cn = abre_conexion();
        Transaccion t(*cn);
        // The insert comes first, so the test below runs under the write lock.
        cn->ejecuta(Sentencia(QStringLiteral("INSERT INTO rango_correlativo (de, a, no_resol, fecha_ingreso, actual, status, nit_agente) "
                                             "VALUES (?, ?, ?, ?, ?, 'P', ?)"),
                              {de, a, no_resol, fecha_para_bd(fecha), de, agente()}));
        const QVariant fila = abre_consulta(Sentencia(QStringLiteral("SELECT last_insert_rowid()")), *cn).unico();
        const Recordset activos = abre_consulta(
            Sentencia(QStringLiteral("SELECT 1 FROM rango_correlativo WHERE nit_agente = ? AND status = 'A'"), {agente()}), *cn);
        // The new row was inserted as 'P', so this count sees only other ranges. With none active,
        // the new row is made active through the rowid taken just after the insert.
        if (activos.cuenta() == 0)
            cn->ejecuta(Sentencia(QStringLiteral("UPDATE rango_correlativo SET status = 'A' WHERE rowid = ?"), {fila}));
        t.confirma();
        return 1;
    } catch (const ErrorBD&) {
        return 0;
    }
}

QList<FilaRango> carga_rangos()
{
    ConexionPtr cn = abre_conexion();
    Recordset rs = abre_consulta(
        Sentencia(QStringLiteral("SELECT de, a, no_resol, fecha_ingreso, actual FROM rango_correlativo "
                                 "WHERE nit_agente = ? AND status IN ('A', 'P') ORDER BY rowid"),
                  {agente()}),
        *cn);
    QList<FilaRango> filas;
    for (; !rs.eof(); rs.siguiente())
        filas << FilaRango{static_cast<qint32>(rs.campo("de").toLongLong()), static_cast<qint32>(rs.campo("a").toLongLong()),
                           rs.campo("no_resol").toString(), fecha_de_bd(rs.campo("fecha_ingreso")),
                           static_cast<qint32>(rs.campo("actual").toLongLong())};
    return filas;
}

QString ultimo_utilizado(const FilaRango& rango)
{
    // A range is stored with actual equal to de, so equality means no number was handed out. With
    // de 100 and actual 105, the last one used is 104.
    if (rango.actual == rango.de)
        return QStringLiteral("NO INICIADO");
    return QString::number(rango.actual - 1);
}

QList<ColumnaGrid> columnas_rangos()
{
    const Qt::Alignment centro = Qt::AlignCenter;
    return {{QString(), 300, centro},
            {QStringLiteral("DEL"), 900, centro},
            {QStringLiteral("AL"), 900, centro},
            {QStringLiteral("No. RESOLUCION"), 1800, centro},
            {QStringLiteral("FECHA"), 1000, centro},
            {QStringLiteral("ULTIMO UTILIZADO"), 1600, centro}};
}

FilaGrid fila_rango(const FilaRango& r)
{
    return {{QString(), QString::number(r.de), QString::number(r.a), r.no_resol, texto_de_fecha(r.fecha), ultimo_utilizado(r)},
            {r.de, r.a, r.no_resol, r.fecha, r.actual}};
}

QString anio_de_trabajo()
{
    const QString peract = ctx().ajustes->lee(QStringLiteral("Configuracion"), QStringLiteral("PERACT")).trimmed();
    // Any other PERACT value, a missing one included, gives an empty year, on which
    // cuenta_constancias_serie throws.
    if (peract == QLatin1String("1"))
        return anio_periodo_anual();
    if (peract == QLatin1String("2"))
        return anio_periodo_mensual();
    return QString();
}

int cuenta_constancias_serie(qint32 de, qint32 a)
{
    ConexionPtr cn = abre_conexion_anio(anio_de_trabajo());
    int total = 0;
    // Both certificate tables are counted over the same inclusive span de..a, and their counts are
    // added.
    for (const char* tabla : {"retencion_asalariado", "retencion_mercantil"})
        total += abre_consulta(Sentencia(QStringLiteral("SELECT count(*) FROM %1 WHERE nit_agente = ? "
                                                        "AND correlativo_utilizado BETWEEN ? AND ?").arg(QLatin1String(tabla)),
                                         {agente(), de, a}),
                               *cn).unico().toInt();
    return total;
}

int elimina_serie(qint32 de, qint32 a, const QString& no_resol, bool con_constancias)
{
    ConexionPtr cn = abre_conexion();
    std::unique_ptr<ArchivoAdjunto> anio;
    // The year file is attached before the transaction opens, so the deletes in both files commit
    // together. Without con_constancias only the main file is touched.
    if (con_constancias)
        anio = adjunta_anio(*cn, anio_de_trabajo());
    Transaccion t(*cn);
    const Recordset rango = abre_consulta(
        Sentencia(QStringLiteral("SELECT rowid AS fila FROM rango_correlativo WHERE nit_agente = ? AND de = ? AND a = ? AND no_resol = ?"),
                  {agente(), de, a, no_resol}),
        *cn);
    // The range must still match its bounds and resolution. If it is gone, 0 comes back before
    // anything is deleted and the transaction is never confirmed.
    if (rango.cuenta() == 0)
        return 0;
    if (con_constancias)
        for (const char* tabla : {"retencion_asalariado", "retencion_mercantil"})
            cn->ejecuta(Sentencia(QStringLiteral("DELETE FROM anio.%1 WHERE nit_agente = ? AND correlativo_utilizado BETWEEN ? AND ?")
                                      .arg(QLatin1String(tabla)),
                                  {agente(), de, a}));
    // Removed by the rowid just read, after its certificates and inside the same transaction.
    cn->ejecuta(Sentencia(QStringLiteral("DELETE FROM rango_correlativo WHERE rowid = ?"), {rango.campo("fila")}));
    t.confirma();
    return 1;
}
