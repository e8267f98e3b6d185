/*
 * Reads and writes withholding-agent rows of the main file and serves the lookups the agent window
 * needs. Before a save, department and municipality names are resolved to codes by substring match
 * and the zone text is parsed to a whole number. The fingerprint read, the comparison and the
 * insert or update then run in one transaction. graba_agente and elimina_agente can compare the
 * stored row's fingerprint (huella_agente) with the one taken when the row was loaded, and refuse
 * with AgenteDeOtraCopia when it differs. Deletion also refuses an agent that still has employees.
 * The remaining functions read names, lists and grid rows for the window.
 */
#include "catalogues/CAgente.h"
#include "platform/ErrorBD.h"
#include "platform/Transaccion.h"
#include "shell/AccesoDatos.h"
#include "shell/EliminaComparando.h"
#include "shell/Avisos.h"
#include "shell/Numeros.h"
#include "shell/Validaciones.h"
#include <QRegularExpression>

namespace {

// The optional texts are stored as null when empty; a text of blanks is a value like any other.
QVariant nulo_si_vacio(const QString& texto) { return texto.isEmpty() ? QVariant() : QVariant(texto); }

// resultado stays AgenteGrabado on success; otherwise it holds the failing code, and the two codes
// are not filled in.
struct Ubicacion {
    int resultado = AgenteGrabado;
    qlonglong departamento = 0;
    qlonglong municipio = 0;
};

// Department and municipality codes from names that are contained in the stored ones. The
// names go in as bound values, so "%" and "_" still match as wildcards while a quote is only
// a character.
Ubicacion resuelve_ubicacion(Conexion& cn, const QString& departamento, const QString& municipio, int municipios_admitidos)
{
    Ubicacion u;
    const Recordset deptos = abre_consulta(
        {QStringLiteral("SELECT codigo_departamento FROM departamento WHERE departamento LIKE '%' || ? || '%' ORDER BY rowid"),
         {departamento}},
        cn);
    // Exactly one department must match; a text contained in two department names fails with
    // DepartamentoNoExiste.
    if (deptos.cuenta() != 1) {
        u.resultado = DepartamentoNoExiste;
        return u;
    }
    u.departamento = deptos.campo("codigo_departamento").toLongLong();
    const Recordset munis = abre_consulta(
        {QStringLiteral("SELECT codigo_municipio FROM municipio WHERE codigo_depto = ? AND municipio LIKE '%' || ? || '%' "
                        "ORDER BY rowid"),
         {u.departamento, municipio}},
        cn);
    // Between 1 and municipios_admitidos matches are accepted; when two match, the code is taken
    // from the first row in rowid order.
    if (munis.cuenta() < 1 || munis.cuenta() > municipios_admitidos) {
        u.resultado = MunicipioNoExiste;
        return u;
    }
    u.municipio = munis.campo("codigo_municipio").toLongLong();
    return u;
}

// Blanks are trimmed, so " 12 " gives 12, while "12a" or an empty text throws ErrorBD.
qlonglong codigo(const QString& texto)
{
    bool ok = false;
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    if (!ok)
        throw ErrorBD(QStringLiteral("El código %1 no es un número").arg(texto));
    return n;
}

// The query's single column from its first row as text, or an empty string when there is no row.
QString primer_texto(const Sentencia& consulta)
{
    auto cn = abre_conexion();
    const Recordset rs = abre_consulta(consulta, *cn);
    return rs.eof() ? QString() : texto_de_campo(rs.unico());
}

} // namespace

// Returns -1 when the normalized NIT is not valid, -2 when it is already registered, and 1 when it
// is free.
int valida_nit_agente(const QString& nit)
{
    const QString n = normaliza_nit(nit);
    if (!valida_nit(n))
        return -1;
    auto cn = abre_conexion();
    const Recordset rs = abre_consulta({QStringLiteral("SELECT count(*) FROM agente_retenedor WHERE nit_agente = ?"), {n}}, *cn);
    return !rs.eof() && rs.unico().toLongLong() >= 1 ? -2 : 1;
}

// The NIT is normalized before the lookup; when there are several rows, the first in rowid order
// is used.
std::optional<Agente> lee_agente(const QString& nit)
{
    auto cn = abre_conexion();
    const Recordset rs = abre_consulta(
        {QStringLiteral("SELECT nit_agente, nombre_agente, calle_agente, casa_agente, apto_agente, zona_agente, colonia_agente, "
                        "municipio_agente, depto_agente, telefonos_agente, fax_agente, postal_agente, email_agente "
                        "FROM agente_retenedor WHERE nit_agente = ? ORDER BY rowid"),
         {normaliza_nit(nit)}},
        *cn);
    if (rs.eof())
        return std::nullopt;
    Agente a;
    // Pairs each field with its column, so one loop reads all 13 of them through texto_de_campo.
    const std::pair<QString*, const char*> campos[] = {
        {&a.nit, "nit_agente"},         {&a.nombre, "nombre_agente"},       {&a.calle, "calle_agente"},
        {&a.casa, "casa_agente"},       {&a.apto, "apto_agente"},           {&a.zona, "zona_agente"},
        {&a.colonia, "colonia_agente"}, {&a.municipio, "municipio_agente"}, {&a.departamento, "depto_agente"},
        {&a.telefonos, "telefonos_agente"}, {&a.fax, "fax_agente"},         {&a.postal, "postal_agente"},
        {&a.email, "email_agente"}};
    for (const auto& [destino, columna] : campos)
        *destino = texto_de_campo(rs.campo(columna));
    return a;
}

QString nombre_departamento(const QString& codigo_departamento)
{
    return primer_texto({QStringLiteral("SELECT departamento FROM departamento WHERE codigo_departamento = ?"),
                         {codigo(codigo_departamento)}});
}

QString nombre_municipio(const QString& codigo_municipio, const QString& codigo_departamento)
{
    return primer_texto({QStringLiteral("SELECT municipio FROM municipio WHERE codigo_municipio = ? AND codigo_depto = ?"),
                         {codigo(codigo_municipio), codigo(codigo_departamento)}});
}

QStringList departamentos()
{
    auto cn = abre_conexion();
    QStringList nombres;
    for (Recordset rs = abre_recordset(Sentencia(QStringLiteral("departamento")), *cn); !rs.eof(); rs.siguiente())
        nombres << rs.campo("departamento").toString();
    return nombres;
}

QStringList municipios_de(const QString& departamento)
{
    auto cn = abre_conexion();
    QStringList nombres;
    Recordset rs = abre_consulta(
        {QStringLiteral("SELECT m.municipio FROM departamento d JOIN municipio m ON m.codigo_depto = d.codigo_departamento "
                        "WHERE d.departamento LIKE '%' || ? || '%' ORDER BY d.rowid, m.rowid"),
         {departamento}},
        *cn);
    for (; !rs.eof(); rs.siguiente())
        nombres << rs.campo("municipio").toString();
    return nombres;
}

// For example " -3.00 " gives -3, ".0" gives 0, "3.5" gives nothing, and "+" or "." give nothing
// because both digit groups are empty.
std::optional<qlonglong> lee_zona(const QString& texto)
{
    static const QRegularExpression numero(QStringLiteral("^\\s*([+-]?)(\\d*)(?:\\.(\\d*))?\\s*$"));
    const QRegularExpressionMatch m = numero.match(texto);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return std::nullopt;
    // A decimal part is allowed only when it is nothing but zeros: the zone is a whole number.
    if (m.captured(3).contains(QRegularExpression(QStringLiteral("[1-9]"))))
        return std::nullopt;
    bool ok = true;
    const qlonglong entero = m.captured(2).isEmpty() ? 0 : m.captured(2).toLongLong(&ok);
    // Digits that overflow a qlonglong fail the conversion, so they give nothing.
    if (!ok)
        return std::nullopt;
    return m.captured(1) == QLatin1String("-") ? -entero : entero;
}

namespace {

// The values of the insert and of the change, in stored order, after the resolution.
QVariantList valores_agente(const Agente& d, qlonglong zona, const Ubicacion& u)
{
    // The order matches the INSERT column list; apto, fax, postal and email become null when they
    // are empty, and the zone and codes replace their texts.
    return {normaliza_nit(d.nit), d.nombre, d.calle, d.casa, nulo_si_vacio(d.apto), zona, d.colonia,
            u.municipio, u.departamento, d.telefonos, nulo_si_vacio(d.fax), nulo_si_vacio(d.postal), nulo_si_vacio(d.email)};
}

} // namespace

namespace {

// Nueva inserts, Cambio updates, and SegunLoGuardado updates when a stored row exists and inserts
// otherwise.
enum class Escritura { Nueva, Cambio, SegunLoGuardado };

// The read of what is stored, the comparison and the write, in one transaction under the write
// lock. A change that finds no row has saved nothing: a failure.
int escribe_agente(const Agente& datos, Escritura modo, Comparacion* c)
{
    auto cn = abre_conexion();
    // The write lock is taken first and may be refused (another program holds the file): that
    // failure is explained as any other of the save.
    bool cambio = modo == Escritura::Cambio;
    try {
        Transaccion t(*cn);
        // The fingerprint is read inside the transaction, so the comparison and the write see the
        // same stored state.
        const HuellaFila ahora = huella_agente(*cn, datos.nit);
        if (c && !sigue_como_cargada(*c, ahora))
            return AgenteDeOtraCopia;
        // Reassigned once the fingerprint is known; if the transaction or the read throws first,
        // the value set before the try (true only for Cambio) decides what the catch does.
        cambio = modo == Escritura::Cambio || (modo == Escritura::SegunLoGuardado && ahora);
        // A change may name one of two municipalities matching the text; a new agent exactly one.
        const Ubicacion u = resuelve_ubicacion(*cn, datos.departamento, datos.municipio, cambio ? 2 : 1);
        if (u.resultado != AgenteGrabado)
            return u.resultado;
        const std::optional<qlonglong> zona = lee_zona(datos.zona);
        if (!zona)
            return ZonaNoValida;
        QVariantList v = valores_agente(datos, *zona, u);
        if (cambio) {
            // Removing the NIT leaves v[0] to v[11] as nombre through email, and the NIT goes
            // last, into the WHERE clauses.
            const QVariant nit = v.takeFirst();
            const int filas = cn->ejecuta({QStringLiteral("UPDATE agente_retenedor SET nombre_agente = ?, calle_agente = ?, casa_agente = ?, "
                                                          "apto_agente = ?, zona_agente = ? WHERE nit_agente = ?"),
                                           {v[0], v[1], v[2], v[3], v[4], nit}});
            // The first UPDATE's row count shows whether the agent exists; the throw leads to the
            // catch and AgenteFallo.
            if (filas == 0)
                throw ErrorBD(QStringLiteral("El agente retenedor no se encontró al modificarlo."));
            cn->ejecuta({QStringLiteral("UPDATE agente_retenedor SET colonia_agente = ?, municipio_agente = ?, depto_agente = ?, "
                                        "telefonos_agente = ?, fax_agente = ?, postal_agente = ?, email_agente = ? WHERE nit_agente = ?"),
                         {v[5], v[6], v[7], v[8], v[9], v[10], v[11], nit}});
        } else {
            cn->ejecuta({QStringLiteral("INSERT INTO agente_retenedor (nit_agente, nombre_agente, calle_agente, casa_agente, apto_agente, "
                                        "zona_agente, colonia_agente, municipio_agente, depto_agente, telefonos_agente, fax_agente, "
                                        "postal_agente, email_agente) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         v});
        }
        // The fingerprint is read again after the write and handed to confirma_escrita together
        // with the transaction and the comparison.
        confirma_escrita(t, c, huella_agente(*cn, datos.nit));
    } catch (const ErrorBD& e) {
        // A failed change tells the engine's description; a failed insert only its message.
        if (cambio)
            deja_error_bd(e);
        return AgenteFallo;
    }
    return AgenteGrabado;
}

} // namespace

// Fingerprints all 13 columns of the row with the normalized NIT.
HuellaFila huella_agente(Conexion& conexion, const QString& nit)
{
    return huella_de_tabla(conexion, "agente_retenedor",
                           QStringLiteral("nit_agente, nombre_agente, calle_agente, casa_agente, apto_agente, zona_agente, colonia_agente, "
                                          "municipio_agente, depto_agente, telefonos_agente, fax_agente, postal_agente, email_agente"),
                           "nit_agente = ?", {normaliza_nit(nit)});
}

HuellaFila huella_agente(const QString& nit) { return huella_agente(*abre_conexion(), nit); }

int inserta_agente(const Agente& datos) { return escribe_agente(datos, Escritura::Nueva, nullptr); }

int modifica_agente(const Agente& datos) { return escribe_agente(datos, Escritura::Cambio, nullptr); }

// Only this entry passes a Comparacion, so only it checks against the copy loaded earlier.
int graba_agente(const Agente& datos, Comparacion& c) { return escribe_agente(datos, Escritura::SegunLoGuardado, &c); }

// The checks run in order (employees, then existence, then the comparison), each ending the call
// with its own code before anything is deleted.
int elimina_agente(const QString& nit, Comparacion* c)
{
    const QString n = normaliza_nit(nit);
    auto cn = abre_conexion();
    try {
        Transaccion t(*cn);
        if (cn->consulta({QStringLiteral("SELECT count(*) FROM sujeto_retencion WHERE nit_agente = ?"), {n}}).unico().toLongLong() > 0)
            return AgenteConAsalariados;
        const HuellaFila ahora = huella_agente(*cn, n);
        if (!ahora)
            return AgenteYaNoExiste;
        if (!sigue_para_eliminar(c, ahora))
            return AgenteDeOtraCopia;
        cn->ejecuta({QStringLiteral("DELETE FROM agente_retenedor WHERE nit_agente = ?"), {n}});
        // The commit comes only after the DELETE; the early returns leave without calling
        // confirma.
        t.confirma();
    } catch (const ErrorBD&) {
        return AgenteFallo;
    }
    return AgenteGrabado;
}

bool agente_registrado(const QString& nit)
{
    auto cn = abre_conexion();
    const Recordset rs =
        abre_consulta({QStringLiteral("SELECT nit_agente FROM agente_retenedor WHERE nit_agente = ?"), {normaliza_nit(nit)}}, *cn);
    // True when the normalized NIT has at least one row.
    return !rs.eof() && rs.cuenta() > 0;
}

bool agente_sin_asalariados(const QString& nit)
{
    auto cn = abre_conexion();
    const Recordset rs =
        abre_consulta({QStringLiteral("SELECT count(*) FROM sujeto_retencion WHERE nit_agente = ?"), {normaliza_nit(nit)}}, *cn);
    // True only when the count is below 1; an empty result gives false.
    return !rs.eof() && rs.unico().toLongLong() < 1;
}

QList<ColumnaGrid> columnas_grid_agentes() { return {{QStringLiteral("NIT"), 1500}, {QStringLiteral("AGENTE"), 4745}}; }

QList<FilaGrid> filas_grid_agentes()
{
    auto cn = abre_conexion();
    QList<FilaGrid> filas;
    for (Recordset rs = abre_consulta(Sentencia(QStringLiteral("SELECT nit_agente, nombre_agente FROM agente_retenedor ORDER BY nit_agente")), *cn);
         !rs.eof(); rs.siguiente())
        filas.append({{rs.campo("nit_agente").toString(), rs.campo("nombre_agente").toString()}, {rs.campo("nit_agente")}});
    return filas;
}
