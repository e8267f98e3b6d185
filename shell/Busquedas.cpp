/*
 * Looks up names, codes and existence by key, either on the main file or on the year file of the
 * working annual period. Each function that queries opens its own connection, binds values as
 * parameters and reads only the first row or a count; primer_valor and hay_filas share that read
 * path. busca_valor builds its SQL only from the fixed kBusquedas entries. Database errors are not
 * caught here and reach the caller.
 */
#include "shell/Busquedas.h"
#include "bd/tablas/FilaSujetoRetencion.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include "shell/AccesoDatos.h"
#include "shell/Periodos.h"
#include <array>

namespace {

// The one value of the first row of a query on the main file, as text; empty when no row.
QString primer_valor(const Sentencia& consulta)
{
    // The connection is released when cn leaves scope, after the value has been copied into the
    // returned text.
    auto cn = abre_conexion();
    const Recordset rs = abre_consulta(consulta, *cn);
    // unico is read only when a row exists, so an empty result gives the empty text rather than
    // failing.
    return rs.eof() ? QString() : rs.unico().toString();
}

bool hay_filas(Conexion& cn, const Sentencia& consulta)
{
    const Recordset rs = abre_consulta(consulta, cn);
    return !rs.eof() && rs.cuenta() > 0;
}

qlonglong codigo_entero(const QString& texto)
{
    bool ok = false;
    // Trimming lets " 12 " pass as 12, while "1a" or an empty text fails and throws with the text
    // as received.
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    if (!ok)
        throw ErrorBD(QStringLiteral("El código %1 no es un número").arg(texto));
    return n;
}

// One permitted lookup: the table, the column returned and the key column, all fixed literals.
struct Busqueda {
    const char* tabla;
    const char* columna;
    const char* clave;
};

// The lookups busca_valor serves; table and column names never come from anywhere else.
constexpr std::array<Busqueda, 4> kBusquedas = {{
    {"agente_retenedor", "nombre_agente", "nit_agente"},
    {"sujeto_retencion", "nombre_sujeto", "nit_sujeto"},
    {"proveedor", "nombre_proveedor", "nit_proveedor"},
    {"otro_patrono", "nombre_patrono", "nit_otro_patrono"},
}};

} // namespace

bool existe_agente(const QString& nit)
{
    if (nit.isEmpty())
        return false;
    auto cn = abre_conexion();
    // count(*) always returns one row, so the check rests on its value; two agents with the same
    // NIT give false.
    const Recordset rs = abre_consulta({QStringLiteral("SELECT count(*) FROM agente_retenedor WHERE nit_agente = ?"), {nit}}, *cn);
    return !rs.eof() && rs.unico().toLongLong() == 1;
}

QString busca_nombre_agente(const QString& nit)
{
    return primer_valor({QStringLiteral("SELECT nombre_agente FROM agente_retenedor WHERE nit_agente = ? ORDER BY rowid"), {nit.trimmed()}});
}

QString busca_nombre_sujeto(const QString& nit)
{
    // The statement comes from the table description and selects only nombre_sujeto by NIT, with
    // no agent condition.
    return primer_valor(kTablaSujetoRetencion.selecciona_solo({&FilaSujetoRetencion::nombre_sujeto}, "nit_sujeto = ?", {nit.trimmed()}));
}

QString busca_nombre_proveedor(const QString& nit)
{
    return primer_valor({QStringLiteral("SELECT nombre_proveedor FROM proveedor WHERE nit_proveedor = ? ORDER BY rowid"), {nit.trimmed()}});
}

QString busca_nombre_patrono(const QString& nit)
{
    // This NIT is passed untrimmed, so " 123" does not match a stored "123", unlike the other name
    // lookups.
    return primer_valor({QStringLiteral("SELECT nombre_patrono FROM otro_patrono WHERE nit_otro_patrono = ? ORDER BY rowid"), {nit}});
}

qint16 busca_codigo_periodo(const QString& periodo)
{
    // Containment: a shorter text, such as a period's end date alone, finds the first period
    // that holds it. instr takes the text literally, so a "%" or "_" in it is no wildcard.
    const QString codigo = primer_valor(
        {QStringLiteral("SELECT codigo_periodo FROM periodo_anual WHERE instr(lower(periodo), lower(?)) > 0 ORDER BY rowid"), {periodo}});
    // When lee_entero16 returns false, as for text it cannot read, the result is 0.
    qint16 valor = 0;
    return lee_entero16(codigo, valor) ? valor : 0;
}

bool existe_departamento(const QString& codigo_departamento)
{
    // The code is converted before the connection opens, so a bad code throws without touching the
    // file.
    const qlonglong codigo = codigo_entero(codigo_departamento);
    auto cn = abre_conexion();
    return hay_filas(*cn, {QStringLiteral("SELECT departamento FROM departamento WHERE codigo_departamento = ?"), {codigo}});
}

bool existe_municipio(const QString& codigo_departamento, const QString& codigo_municipio)
{
    // The municipality is converted first, so when both codes are bad the error names the
    // municipality's text.
    const qlonglong municipio = codigo_entero(codigo_municipio);
    const qlonglong departamento = codigo_entero(codigo_departamento);
    auto cn = abre_conexion();
    return hay_filas(*cn, {QStringLiteral("SELECT municipio FROM municipio WHERE codigo_municipio = ? AND codigo_depto = ?"),
                           {municipio, departamento}});
}

QString busca_valor(const QString& valor, const QString& tabla, const QString& columna, const QString& columna_clave)
{
    for (const Busqueda& b : kBusquedas) {
        // Names compare case-insensitively, but the SQL uses the entry's own literals: "PROVEEDOR"
        // still selects from proveedor.
        if (tabla.compare(QLatin1String(b.tabla), Qt::CaseInsensitive) != 0 ||
            columna.compare(QLatin1String(b.columna), Qt::CaseInsensitive) != 0 ||
            columna_clave.compare(QLatin1String(b.clave), Qt::CaseInsensitive) != 0)
            continue;
        return primer_valor({QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY rowid")
                                 .arg(QLatin1String(b.columna), QLatin1String(b.tabla), QLatin1String(b.clave)),
                             {valor}});
    }
    // No entry matched, so no connection is opened.
    return QString();
}

bool existe_conciliacion(const QString& nit_agente, const QString& periodo)
{
    // A period text that finds no code gives 0, and that 0 is still used as the period in the
    // query.
    const qint16 codigo = busca_codigo_periodo(periodo);
    // The year comes from the working annual period; abre_conexion_anio throws when it is not two
    // digits.
    auto cn = abre_conexion_anio(anio_periodo_anual());
    return hay_filas(*cn, {QStringLiteral("SELECT no_formulario FROM conciliacion_anual WHERE nit_agente = ? AND periodo = ?"),
                           {nit_agente.trimmed(), codigo}});
}

double busca_formulario_conciliacion(const QString& nit_agente, const QString& periodo)
{
    const qint16 codigo = busca_codigo_periodo(periodo);
    auto cn = abre_conexion_anio(anio_periodo_anual());
    const Recordset rs = abre_consulta(
        {QStringLiteral("SELECT no_formulario FROM conciliacion_anual WHERE nit_agente = ? AND periodo = ? ORDER BY rowid"),
         {nit_agente.trimmed(), codigo}},
        *cn);
    // With no row the result is 0.0; otherwise no_formulario of the first row by rowid, read as a
    // double.
    return rs.eof() ? 0.0 : rs.campo("no_formulario").toDouble();
}

bool tiene_expatronos(const QString& nit_sujeto)
{
    auto cn = abre_conexion_anio(anio_periodo_anual());
    // The agent is always the working one from the context, and the employee NIT is used
    // untrimmed.
    return hay_filas(*cn, {QStringLiteral("SELECT nitexpatrono FROM expatrono WHERE nitagente = ? AND nitsujeto = ?"),
                           {ctx().estado.nit_agente_actual, nit_sujeto}});
}

bool existe_expatrono(const QString& nit_sujeto, const QString& nit_expatrono)
{
    auto cn = abre_conexion_anio(anio_periodo_anual());
    // The check matches the working agent, the employee and this exact former-employer NIT
    // together.
    return hay_filas(*cn, {QStringLiteral("SELECT nitexpatrono FROM expatrono WHERE nitagente = ? AND nitsujeto = ? AND nitexpatrono = ?"),
                           {ctx().estado.nit_agente_actual, nit_sujeto, nit_expatrono}});
}
