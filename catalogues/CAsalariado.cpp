#include "catalogues/CAsalariado.h"
#include "catalogues/CAgente.h"
#include "bd/tablas/FilaSujetoRetencion.h"
#include "platform/Contexto.h"
#include "shell/AccesoDatos.h"
#include "shell/Fechas.h"
#include "shell/Periodos.h"
#include <array>

namespace {

long long cuenta(Conexion& cn, const Sentencia& consulta)
{
    const Recordset rs = abre_consulta(consulta, cn);
    return rs.eof() ? 0 : rs.unico().toLongLong();
}

long long cuenta_principal(const Sentencia& consulta)
{
    auto cn = abre_conexion();
    return cuenta(*cn, consulta);
}

QString primer_texto_principal(const Sentencia& consulta)
{
    auto cn = abre_conexion();
    const Recordset rs = abre_consulta(consulta, *cn);
    return rs.eof() ? QString() : rs.unico().toString();
}

QString opcional(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }
// An optional box left empty is stored as one blank.
QString blanco_si_vacio(const QString& t) { return t.trimmed().isEmpty() ? QStringLiteral(" ") : t; }

QString texto_numero(const QVariant& v)
{
    if (v.isNull())
        return QString();
    const double d = v.toDouble();
    return d == static_cast<long long>(d) ? QString::number(static_cast<long long>(d)) : QString::number(d);
}

} // namespace

bool existe_asalariado(const QString& nit)
{
    return cuenta_principal({QStringLiteral("SELECT count(*) FROM sujeto_retencion WHERE nit_sujeto = ? AND nit_agente = ?"),
                             {nit, agente()}}) == 1;
}

bool existe_activo(const QString& nit)
{
    return cuenta_principal(
               {QStringLiteral("SELECT count(*) FROM sujeto_retencion WHERE nit_sujeto = ? AND ffin_sujeto IS NULL"), {nit}}) == 1;
}

bool existe_activo_agente(const QString& nit)
{
    return cuenta_principal({QStringLiteral("SELECT count(*) FROM sujeto_retencion WHERE nit_sujeto = ? AND ffin_sujeto IS NULL "
                                            "AND nit_agente = ?"),
                             {nit, agente()}}) == 1;
}

QString nombre_departamento_sujeto(int codigo_departamento)
{
    return primer_texto_principal({QStringLiteral("SELECT departamento FROM departamento WHERE codigo_departamento = ? ORDER BY rowid"),
                         {codigo_departamento}});
}

QString nombre_municipio_sujeto(int codigo_municipio, int codigo_departamento)
{
    return primer_texto_principal({QStringLiteral("SELECT municipio FROM municipio WHERE codigo_municipio = ? AND codigo_depto = ? ORDER BY rowid"),
                         {codigo_municipio, codigo_departamento}});
}

std::optional<Asalariado> lee_asalariado(const QString& nit)
{
    Recordset rs;
    {
        auto cn = abre_conexion();
        rs = abre_consulta({QStringLiteral("SELECT nit_sujeto, nombre_sujeto, calle_sujeto, casa_sujeto, apto_sujeto, zona_sujeto, "
                                           "colonia_sujeto, municipio_sujeto, depto_sujeto, telefonos_sujeto, fax_sujeto, "
                                           "postal_sujeto, email_sujeto, finicio_sujeto, ffin_sujeto FROM sujeto_retencion "
                                           "WHERE nit_sujeto = ? AND nit_agente = ? ORDER BY rowid"),
                            {nit, agente()}},
                           *cn);
    }
    if (rs.eof())
        return std::nullopt;
    Asalariado a;
    a.nit = rs.campo("nit_sujeto").toString();
    a.nombre = rs.campo("nombre_sujeto").toString();
    a.calle = rs.campo("calle_sujeto").toString();
    a.casa = rs.campo("casa_sujeto").toString();
    a.apto = opcional(rs.campo("apto_sujeto"));
    a.zona = texto_numero(rs.campo("zona_sujeto"));
    a.colonia = rs.campo("colonia_sujeto").toString();
    a.departamento = nombre_departamento_sujeto(rs.campo("depto_sujeto").toInt());
    a.municipio = nombre_municipio_sujeto(rs.campo("municipio_sujeto").toInt(), rs.campo("depto_sujeto").toInt());
    a.telefonos = rs.campo("telefonos_sujeto").toString();
    a.fax = opcional(rs.campo("fax_sujeto"));
    a.postal = opcional(rs.campo("postal_sujeto"));
    a.email = opcional(rs.campo("email_sujeto"));
    a.inicio = fecha_de_bd(rs.campo("finicio_sujeto"));
    a.fin = fecha_de_bd(rs.campo("ffin_sujeto"));
    return a;
}

std::vector<FilaAsalariado> lista_asalariados()
{
    auto cn = abre_conexion();
    const Recordset rs = abre_consulta(
        {QStringLiteral("SELECT nit_sujeto, nombre_sujeto FROM sujeto_retencion WHERE nit_agente = ? ORDER BY nit_sujeto"), {agente()}},
        *cn);
    std::vector<FilaAsalariado> filas;
    filas.reserve(static_cast<size_t>(rs.cuenta()));
    const int nit = rs.columna("nit_sujeto");
    const int nombre = rs.columna("nombre_sujeto");
    for (const auto& f : rs.filas())
        filas.push_back({f[nit].toString(), f[nombre].toString()});
    return filas;
}

QList<FilaGrid> filas_grid_asalariados()
{
    QList<FilaGrid> filas;
    for (const FilaAsalariado& f : lista_asalariados())
        filas.append({{f.nit, f.nombre}, {f.nit}});
    return filas;
}

std::optional<int> codigo_departamento(const QString& nombre)
{
    auto cn = abre_conexion();
    const Recordset rs = abre_consulta(
        {QStringLiteral("SELECT codigo_departamento FROM departamento WHERE departamento = ? ORDER BY rowid"), {nombre}}, *cn);
    if (rs.eof())
        return std::nullopt;
    return rs.campo("codigo_departamento").toInt();
}

std::optional<int> codigo_municipio(const QString& nombre, int codigo_departamento)
{
    auto cn = abre_conexion();
    const Recordset rs = abre_consulta(
        {QStringLiteral("SELECT codigo_municipio FROM municipio WHERE municipio = ? AND codigo_depto = ? ORDER BY rowid"),
         {nombre, codigo_departamento}},
        *cn);
    if (rs.eof())
        return std::nullopt;
    return rs.campo("codigo_municipio").toInt();
}

bool tiene_declaraciones(const QString& nit)
{
    auto cn = abre_conexion_anio(anio_periodo_anual());
    static const std::array<const char*, 3> consultas = {
        "SELECT count(*) FROM definitiva WHERE nit_sujeto = ? AND nit_agente = ?",
        "SELECT count(*) FROM proyectada WHERE nit_sujeto = ? AND nit_agente = ?",
        "SELECT count(*) FROM actualizada WHERE nit_sujeto = ? AND nit_agente = ?",
    };
    bool alguna = false;
    for (const char* sql : consultas)
        alguna = alguna || cuenta(*cn, {QString::fromLatin1(sql), {nit, agente()}}) == 1;
    return alguna;
}

bool valida_fechas_expatrono(const QDate& inicio, const QDate& fin, const QString& nit)
{
    const QDate final = fin.isValid() ? fin : QDate(4000, 1, 1);
    auto cn = abre_conexion_anio(anio_periodo_anual());
    const Recordset rs = abre_consulta(
        {QStringLiteral("SELECT fechadesde, fechahasta FROM expatrono WHERE nitagente = ? AND nitsujeto = ? ORDER BY rowid LIMIT 3"),
         {agente(), nit}},
        *cn);
    const int columna_desde = rs.columna("fechadesde");
    const int columna_hasta = rs.columna("fechahasta");
    for (const auto& f : rs.filas()) {
        const QDate desde = fecha_de_bd(f[columna_desde]);
        const QDate hasta = fecha_de_bd(f[columna_hasta]);
        if (!(inicio > desde && final > hasta && inicio > hasta && final > desde))
            return false;
    }
    return true;
}

bool graba_asalariado(const Asalariado& a, int codigo_departamento, int codigo_municipio)
{
    const QString nit = normaliza_nit(a.nit);
    const FilaSujetoRetencion fila{.nit_sujeto = nit,
                                   .nit_agente = agente(),
                                   .nombre_sujeto = a.nombre.trimmed(),
                                   .calle_sujeto = a.calle.trimmed(),
                                   .casa_sujeto = a.casa.trimmed(),
                                   .apto_sujeto = blanco_si_vacio(a.apto),
                                   .zona_sujeto = a.zona.trimmed().toLongLong(),
                                   .colonia_sujeto = a.colonia.trimmed(),
                                   .municipio_sujeto = codigo_municipio,
                                   .depto_sujeto = codigo_departamento,
                                   .telefonos_sujeto = a.telefonos.trimmed(),
                                   .fax_sujeto = blanco_si_vacio(a.fax),
                                   .postal_sujeto = blanco_si_vacio(a.postal),
                                   .email_sujeto = blanco_si_vacio(a.email),
                                   .finicio_sujeto = fecha_para_bd(a.inicio),
                                   .ffin_sujeto = fecha_para_bd(a.fin)};
    auto cn = abre_conexion();
    const bool cambio = cuenta(*cn, {QStringLiteral("SELECT count(*) FROM sujeto_retencion WHERE nit_sujeto = ? AND nit_agente = ?"),
                                     {nit, agente()}}) == 1;
    // A change keeps the row's agent as stored.
    ejecuta_sql(cambio ? kTablaSujetoRetencion.actualiza(fila, "nit_sujeto = ? AND nit_agente = ?", {nit, agente()},
                                                         {&FilaSujetoRetencion::nit_agente})
                       : kTablaSujetoRetencion.inserta(fila),
                *cn);
    return cambio;
}

void elimina_asalariado(const QString& nit)
{
    auto cn = abre_conexion();
    ejecuta_sql({QStringLiteral("DELETE FROM sujeto_retencion WHERE nit_sujeto = ? AND nit_agente = ?"), {nit, agente()}}, *cn);
}

int anio_del_periodo()
{
    return fin_de_periodo(ctx().estado.periodo_actual).mid(6).toInt();
}
