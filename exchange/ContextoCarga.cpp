/*
 * Builds the state one load keeps for its whole run: it copies the working agent, month and year,
 * opens one connection with the year file attached, and reads the place codes and, for a
 * definitive load, the other employers. Statements are prepared lazily through `prepara`, on the
 * first line that needs each.
 */
#include "exchange/ContextoCarga.h"
#include "bd/tablas/FilaOtroPatronoCatalogo.h"
#include "platform/Contexto.h"
#include "shell/AccesoDatos.h"
#include "shell/Busquedas.h"
#include "shell/Periodos.h"
#include "shell/Validaciones.h"

namespace {

LugaresCarga lee_lugares(Conexion& bd)
{
    LugaresCarga l;
    for (Recordset rs = bd.consulta(Sentencia(QStringLiteral("SELECT codigo_departamento FROM departamento"))); !rs.eof(); rs.siguiente())
        l.departamentos.insert(rs.campo("codigo_departamento").toLongLong());
    // Municipalities are stored as (department, municipality) pairs, so a municipality code counts
    // only together with its department.
    for (Recordset rs = bd.consulta(Sentencia(QStringLiteral("SELECT codigo_depto, codigo_municipio FROM municipio"))); !rs.eof();
         rs.siguiente())
        l.municipios.insert({rs.campo("codigo_depto").toLongLong(), rs.campo("codigo_municipio").toLongLong()});
    return l;
}

QHash<QString, QString> lee_patronos(Conexion& bd)
{
    QHash<QString, QString> patronos;
    // Keys are normalised NITs; two rows normalising alike keep the later name, as QHash::insert
    // replaces.
    for (const FilaOtroPatronoCatalogo& p : kTablaOtroPatrono.lee_todas(bd.consulta(Sentencia(kTablaOtroPatrono.texto_selecciona()))))
        patronos.insert(normaliza_nit(p.nit_otro_patrono.toString()), p.nombre_patrono.toString());
    return patronos;
}

}  // namespace

ContextoCarga abre_contexto_carga(bool definitiva)
{
    const EstadoTrabajo& e = ctx().estado;
    ContextoCarga c;
    c.definitiva = definitiva;
    c.agente = e.nit_agente_actual;
    c.mes = e.mes_actual;
    c.anio = e.anio_actual;
    // Only a definitive load looks up the annual period code; a monthly one leaves `periodo` at 0.
    if (definitiva)
        c.periodo = busca_codigo_periodo(e.periodo_actual);
    c.yy = definitiva ? anio_periodo_anual() : anio_periodo_mensual();
    c.bd = abre_conexion();
    c.anio_adjunto = adjunta_anio(*c.bd, c.yy);
    c.lugares = lee_lugares(*c.bd);
    if (definitiva)
        c.patronos = lee_patronos(*c.bd);
    return c;
}

SentenciaPreparada& prepara(std::optional<SentenciaPreparada>& s, Conexion& cn, const char* sql)
{
    // Later calls reuse the kept statement and ignore `sql`.
    if (!s)
        s.emplace(cn.prepara(QString::fromUtf8(sql)));
    return *s;
}

// No space is added: linea_n(7, ": Falta") gives "Línea #7: Falta".
QString linea_n(int n, const QString& texto) { return QStringLiteral("Línea #%1%2").arg(n).arg(texto); }
