/*
 * Reads and writes the working agent's employees in the table sujeto_retencion of the main file.
 * It also answers the checks the employee window needs before a save or a delete. Stored
 * department and municipality codes are turned into names for display, and names back into codes
 * before graba_asalariado. Former-employer dates and declarations are looked up in the annual
 * period's year file. Each write takes the row's fingerprint inside its transaction and compares
 * it with what the window loaded before touching the row.
 */
#include "catalogues/CAsalariado.h"
#include "bd/tablas/FilaSujetoRetencion.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include "platform/Transaccion.h"
#include "shell/AccesoDatos.h"
#include "shell/CatalogoSujetos.h"
#include "shell/ExisteDeclaracion.h"
#include "shell/Fechas.h"
#include "shell/Periodos.h"
#include "shell/Validaciones.h"

namespace {

// Runs one query on the main file and gives the value of its result as text, or the empty text
// when no row matches.
QString primer_texto_principal(const Sentencia& consulta)
{
    auto cn = abre_conexion();
    const Recordset rs = abre_consulta(consulta, *cn);
    return rs.eof() ? QString() : rs.unico().toString();
}

// Null becomes the empty text; any other value is trimmed.
QString opcional(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }
// An optional box left empty is stored as one blank.
QString blanco_si_vacio(const QString& t) { return t.trimmed().isEmpty() ? QStringLiteral(" ") : t; }

// Whole numbers lose their decimal part, so a stored 5.0 shows as 5 while 5.5 stays 5.5; null
// gives the empty text.
QString texto_numero(const QVariant& v)
{
    if (v.isNull())
        return QString();
    const double d = v.toDouble();
    return d == static_cast<long long>(d) ? QString::number(static_cast<long long>(d)) : QString::number(d);
}

} // namespace

// Each check opens its own main-file connection; existe_asalariado and existe_activo_agente pass
// the working agent, while existe_activo passes no agent.
bool existe_asalariado(const QString& nit) { return sujeto_del_agente(*abre_conexion(), nit, agente()); }

bool existe_activo(const QString& nit) { return sujeto_activo(*abre_conexion(), nit); }

bool existe_activo_agente(const QString& nit) { return sujeto_activo(*abre_conexion(), nit, agente()); }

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
    const std::optional<FilaSujetoRetencion> f =
        kTablaSujetoRetencion.primera(*abre_conexion(), "nit_sujeto = ? AND nit_agente = ?", {nit, agente()});
    if (!f)
        return std::nullopt;
    Asalariado a;
    a.nit = f->nit_sujeto.toString();
    a.nombre = f->nombre_sujeto.toString();
    a.calle = f->calle_sujeto.toString();
    a.casa = f->casa_sujeto.toString();
    a.apto = opcional(f->apto_sujeto);
    a.zona = texto_numero(f->zona_sujeto);
    a.colonia = f->colonia_sujeto.toString();
    // The codes become names through the lookups above, and a code with no row gives an empty
    // name; the municipality is looked up within the stored department.
    a.departamento = nombre_departamento_sujeto(f->depto_sujeto.toInt());
    a.municipio = nombre_municipio_sujeto(f->municipio_sujeto.toInt(), f->depto_sujeto.toInt());
    a.telefonos = f->telefonos_sujeto.toString();
    a.fax = opcional(f->fax_sujeto);
    a.postal = opcional(f->postal_sujeto);
    a.email = opcional(f->email_sujeto);
    a.inicio = fecha_de_bd(f->finicio_sujeto);
    a.fin = fecha_de_bd(f->ffin_sujeto);
    return a;
}

std::vector<FilaAsalariado> lista_asalariados()
{
    using F = FilaSujetoRetencion;
    const Recordset rs = abre_conexion()->consulta(
        kTablaSujetoRetencion.selecciona_solo({&F::nit_sujeto, &F::nombre_sujeto}, "nit_agente = ?", {agente()}, "nit_sujeto"));
    // The two columns are read straight from the result: a whole row per employee would cost a
    // large employer's catalogue most of its opening time for two fields.
    const int nit = rs.columna(QLatin1String(kTablaSujetoRetencion.nombre(&F::nit_sujeto)));
    const int nombre = rs.columna(QLatin1String(kTablaSujetoRetencion.nombre(&F::nombre_sujeto)));
    std::vector<FilaAsalariado> filas;
    filas.reserve(rs.filas().size());
    for (const std::vector<QVariant>& f : rs.filas())
        filas.push_back({f[static_cast<std::size_t>(nit)].toString(), f[static_cast<std::size_t>(nombre)].toString()});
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
    // The name must match exactly; when several rows share it, the first stored one wins, and no
    // match gives nothing.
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
    // Returns true as soon as any of the three kinds of declaration exists for the employee with
    // the working agent.
    for (Declaracion tipo : {Declaracion::Definitiva, Declaracion::Proyectada, Declaracion::Actualizada})
        if (existe_declaracion(*cn, tipo, nit, agente()))
            return true;
    return false;
}

bool valida_fechas_expatrono(const QDate& inicio, const QDate& fin, const QString& nit)
{
    // An open end is taken as 1 January 4000. Only the first three stored former jobs are checked,
    // and each must begin and end strictly before both the start and the end; when there is no
    // former job, the result is true.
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

bool graba_asalariado(const Asalariado& a, int codigo_departamento, int codigo_municipio, Comparacion* c)
{
    const QString nit = normaliza_nit(a.nit);
    // The zone goes through toLongLong, which gives 0 for text that is not a whole number;
    // optional boxes left empty are stored as one blank.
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
    Transaccion t(*cn);
    // When the row is no longer as the window loaded it, the call returns false with nothing
    // written.
    if (c && !sigue_como_cargada(*c, huella_asalariado(*cn, nit)))
        return false;
    // Under the lock, whether the agent's row exists decides between update and insert, and the
    // return value tells the caller which one was done.
    const bool cambio = sujeto_del_agente(*cn, nit, agente());
    // A change keeps the row's agent as stored.
    if (cambio) {
        // Zero rows updated becomes ErrorBD, which this routine does not catch.
        if (cn->ejecuta(kTablaSujetoRetencion.actualiza(fila, "nit_sujeto = ? AND nit_agente = ?", {nit, agente()},
                                                        {&FilaSujetoRetencion::nit_agente})) == 0)
            throw ErrorBD(QStringLiteral("El asalariado no se encontró al modificarlo."));
    } else {
        cn->ejecuta(kTablaSujetoRetencion.inserta(fila));
    }
    // The commit is handed the fingerprint of the row as now stored.
    confirma_escrita(t, c, huella_asalariado(*cn, nit));
    return cambio;
}

HuellaFila huella_asalariado(Conexion& conexion, const QString& nit)
{
    // The NIT is normalized the same way graba_asalariado stores it, so the fingerprint is looked
    // up under the stored key.
    return huella_de_tabla(conexion, kTablaSujetoRetencion, "nit_sujeto = ? AND nit_agente = ?", {normaliza_nit(nit), agente()});
}

HuellaFila huella_asalariado(const QString& nit) { return huella_asalariado(*abre_conexion(), nit); }

Eliminacion elimina_asalariado(const QString& nit, Comparacion* c)
{
    auto cn = abre_conexion();
    // The declarations are in the year file: both files under one write lock, so that none can be
    // stored between the check and the delete.
    const auto anio = adjunta_anio(*cn, anio_periodo_anual());
    Transaccion t(*cn);
    // Declarations are checked first, so an employee with any declaration gives Dependiente even
    // when its row is gone. After that, a missing row gives YaNoExiste and a changed one gives
    // Cambiada.
    for (Declaracion tipo : {Declaracion::Definitiva, Declaracion::Proyectada, Declaracion::Actualizada})
        if (existe_declaracion(*cn, tipo, nit, agente()))
            return Eliminacion::Dependiente;
    const HuellaFila ahora = huella_asalariado(*cn, nit);
    if (!ahora)
        return Eliminacion::YaNoExiste;
    if (!sigue_para_eliminar(c, ahora))
        return Eliminacion::Cambiada;
    cn->ejecuta({QStringLiteral("DELETE FROM sujeto_retencion WHERE nit_sujeto = ? AND nit_agente = ?"), {nit, agente()}});
    t.confirma();
    return Eliminacion::Hecha;
}

int anio_del_periodo()
{
    // The year is the text of the period's end from the seventh character on; for a text of the
    // form dd/mm/yyyy, that is yyyy.
    return fin_de_periodo(ctx().estado.periodo_actual).mid(6).toInt();
}
