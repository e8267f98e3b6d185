/*
 * Answers questions about an employee's rows in the sujeto_retencion catalogue, on a connection
 * the caller gives. The count questions share filas_de_sujeto, which inserts a fixed condition
 * into a count query and binds the NITs. The row questions read the selected columns through the
 * table definition.
 */
#include "shell/CatalogoSujetos.h"
#include "bd/tablas/FilaSujetoRetencion.h"
#include "shell/AccesoDatos.h"

namespace {

long long filas_de_sujeto(Conexion& principal, const QString& condicion, const QVariantList& valores)
{
    const Recordset rs = abre_consulta(
        {QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(QLatin1String(kTablaSujetoRetencion.tabla()), condicion), valores},
        principal);
    // A count query that returns no row counts as zero.
    return rs.eof() ? 0 : rs.unico().toLongLong();
}

} // namespace

Recordset sujeto_con_fechas(Conexion& principal, const QString& nit_sujeto, const QString& nit_agente)
{
    using F = FilaSujetoRetencion;
    return principal.consulta(kTablaSujetoRetencion.selecciona_solo(
        {&F::nombre_sujeto, &F::finicio_sujeto, &F::ffin_sujeto}, "nit_sujeto = ? AND nit_agente = ?", {nit_sujeto, nit_agente}));
}

std::optional<FechasCatalogo> fechas_en_catalogo(Conexion& principal, const QString& nit_sujeto, const QString& nit_agente)
{
    const Recordset rs = sujeto_con_fechas(principal, nit_sujeto, nit_agente);
    if (rs.eof())
        return std::nullopt;
    const FilaSujetoRetencion fila = kTablaSujetoRetencion.lee(rs);
    // Only the first row is read. The dates are passed on as stored, including a null end date.
    return FechasCatalogo{fila.finicio_sujeto, fila.ffin_sujeto};
}

bool sujeto_del_agente(Conexion& principal, const QString& nit_sujeto, const QString& nit_agente)
{
    return filas_de_sujeto(principal, QStringLiteral("nit_sujeto = ? AND nit_agente = ?"), {nit_sujeto, nit_agente}) == 1;
}

bool sujeto_activo(Conexion& principal, const QString& nit_sujeto, const std::optional<QString>& nit_agente)
{
    // With an agent, only that agent's row counts. Without one, two agents' open rows give a count
    // of 2, so the result is false.
    if (nit_agente)
        return filas_de_sujeto(principal, QStringLiteral("nit_sujeto = ? AND ffin_sujeto IS NULL AND nit_agente = ?"),
                               {nit_sujeto, *nit_agente})
               == 1;
    return filas_de_sujeto(principal, QStringLiteral("nit_sujeto = ? AND ffin_sujeto IS NULL"), {nit_sujeto}) == 1;
}

QStringList nits_de_sujetos(Conexion& principal, const char* donde, const QVariantList& clave, const char* orden)
{
    const Recordset rs =
        principal.consulta(kTablaSujetoRetencion.selecciona_solo({&FilaSujetoRetencion::nit_sujeto}, donde, clave, orden));
    QStringList nits;
    // Each row gives only nit_sujeto, converted to text. An empty selection gives an empty list.
    for (const FilaSujetoRetencion& s : kTablaSujetoRetencion.lee_todas(rs))
        nits << s.nit_sujeto.toString();
    return nits;
}
