/*
 * Keeps the working agent's suppliers in the table proveedor. Every query and write filters on the
 * normalized NIT together with agente(), so two agents may hold the same supplier NIT. Saves and
 * deletes read the row's fingerprint inside their own transaction and, given a comparison, check
 * it against what the window loaded before writing. Each routine opens its own connection, except
 * existe_proveedor_en and one overload of huella_proveedor, which use the caller's.
 */
#include "catalogues/CProveedor.h"
#include "bd/tablas/FilaProveedor.h"
#include "catalogues/CAgente.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include "platform/Transaccion.h"
#include "shell/AccesoDatos.h"
#include "shell/EliminaComparando.h"
#include "shell/Validaciones.h"

int valida_nit_proveedor(const QString& nit)
{
    // The check digit is tested on the normalized text before any connection opens, so a wrong NIT
    // gives -1 without touching the database.
    const QString n = normaliza_nit(nit);
    if (!valida_nit(n))
        return -1;
    auto cn = abre_conexion();
    const Recordset rs = abre_consulta(
        {QStringLiteral("SELECT count(*) FROM proveedor WHERE nit_proveedor = ? AND nit_agente = ?"), {n, agente()}}, *cn);
    // No row, or a count of zero, means the agent lacks the NIT and gives 1.
    return !rs.eof() && rs.unico().toLongLong() > 0 ? -2 : 1;
}

std::optional<Proveedor> lee_proveedor(const QString& nit)
{
    auto cn = abre_conexion();
    const std::optional<FilaProveedor> p =
        kTablaProveedor.primera(*cn, "nit_proveedor = ? AND nit_agente = ?", {normaliza_nit(nit), agente()});
    if (!p)
        return std::nullopt;
    return Proveedor{p->nit_proveedor.toString(), p->nombre_proveedor.toString()};
}

HuellaFila huella_proveedor(Conexion& conexion, const QString& nit)
{
    return huella_de_tabla(conexion, kTablaProveedor, "nit_proveedor = ? AND nit_agente = ?", {normaliza_nit(nit), agente()});
}

HuellaFila huella_proveedor(const QString& nit) { return huella_proveedor(*abre_conexion(), nit); }

int graba_proveedor(const QString& nit, const QString& nombre, Comparacion* c)
{
    const QString n = normaliza_nit(nit);
    const QString nom = nombre.trimmed();
    auto cn = abre_conexion();  // a failure to open reaches the caller
    try {
        Transaccion t(*cn);
        // Read inside the transaction, so the comparison and the choice between update and insert
        // see the same state.
        const HuellaFila ahora = huella_proveedor(*cn, n);
        // Leaving here never confirms the transaction, so nothing is written.
        if (c && !sigue_como_cargada(*c, ahora))
            return kProveedorDeOtraCopia;
        const FilaProveedor fila{.nit_proveedor = n, .nombre_proveedor = nom, .nit_agente = agente()};
        if (ahora) {
            if (cn->ejecuta(kTablaProveedor.actualiza(fila, "nit_proveedor = ? AND nit_agente = ?", {n, agente()},
                                                      {&FilaProveedor::nit_proveedor, &FilaProveedor::nit_agente})) == 0)
                return 0;
        } else {
            cn->ejecuta(kTablaProveedor.inserta(fila));
        }
        // The fingerprint read after the write goes to confirma_escrita together with the
        // transaction and the comparison.
        confirma_escrita(t, c, huella_proveedor(*cn, n));
    } catch (const ErrorBD&) {
        // Any ErrorBD after the connection opened, from the transaction, the comparison or the
        // write, ends as 0.
        return 0;
    }
    return 1;
}

int elimina_proveedor(const QString& nit, Comparacion* c)
{
    const QString n = normaliza_nit(nit);
    auto cn = abre_conexion();
    Transaccion t(*cn);
    const HuellaFila ahora = huella_proveedor(*cn, n);
    // No stored row, or a comparison that stops the delete, gives 0 before anything is deleted.
    if (!ahora || !sigue_para_eliminar(c, ahora))
        return 0;
    cn->ejecuta({QStringLiteral("DELETE FROM proveedor WHERE nit_proveedor = ? AND nit_agente = ?"), {n, agente()}});
    t.confirma();
    return 1;
}

bool existe_proveedor_en(Conexion& conexion, const QString& nit)
{
    const Recordset rs = abre_consulta(
        {QStringLiteral("SELECT nit_proveedor FROM proveedor WHERE nit_proveedor = ? AND nit_agente = ?"), {normaliza_nit(nit), agente()}},
        conexion);
    return !rs.eof() && rs.cuenta() > 0;
}

bool existe_proveedor(const QString& nit)
{
    auto cn = abre_conexion();
    return existe_proveedor_en(*cn, nit);
}

QList<ColumnaGrid> columnas_grid_proveedores() { return {{QStringLiteral("NIT"), 1300}, {QStringLiteral("PROVEEDOR"), 3745}}; }

QList<FilaGrid> filas_grid_proveedores()
{
    auto cn = abre_conexion();
    QList<FilaGrid> filas;
    // Rows come ordered by nit_proveedor; each grid row shows NIT and name and is keyed by the
    // stored NIT value.
    for (const FilaProveedor& p : kTablaProveedor.todas(*cn, "nit_agente = ?", {agente()}, "nit_proveedor"))
        filas.append({{p.nit_proveedor.toString(), p.nombre_proveedor.toString()}, {p.nit_proveedor}});
    return filas;
}
