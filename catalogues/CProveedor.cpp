#include "catalogues/CProveedor.h"
#include "catalogues/CAgente.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include "platform/Transaccion.h"
#include "shell/AccesoDatos.h"
#include "shell/Busquedas.h"
#include "shell/Validaciones.h"

int valida_nit_proveedor(const QString& nit)
{
    const QString n = normaliza_nit(nit);
    if (!valida_nit(n))
        return -1;
    auto cn = abre_conexion();
    const Recordset rs = abre_consulta(
        {QStringLiteral("SELECT count(*) FROM proveedor WHERE nit_proveedor = ? AND nit_agente = ?"), {n, agente()}}, *cn);
    return !rs.eof() && rs.unico().toLongLong() > 0 ? -2 : 1;
}

std::optional<Proveedor> lee_proveedor(const QString& nit)
{
    auto cn = abre_conexion();
    const Recordset rs = abre_consulta(
        {QStringLiteral("SELECT nit_proveedor, nombre_proveedor FROM proveedor WHERE nit_proveedor = ? AND nit_agente = ? ORDER BY rowid"),
         {normaliza_nit(nit), agente()}},
        *cn);
    if (rs.eof())
        return std::nullopt;
    return Proveedor{rs.campo("nit_proveedor").toString(), rs.campo("nombre_proveedor").toString()};
}

int graba_proveedor(const QString& nit, const QString& nombre)
{
    const QString n = normaliza_nit(nit);
    const QString nom = nombre.trimmed();
    auto cn = abre_conexion();  // a failure to open reaches the caller
    try {
        Transaccion t(*cn);
        if (existe_proveedor_en(*cn, n))
            cn->ejecuta({QStringLiteral("UPDATE proveedor SET nombre_proveedor = ? WHERE nit_proveedor = ? AND nit_agente = ?"),
                         {nom, n, agente()}});
        else
            cn->ejecuta(
                {QStringLiteral("INSERT INTO proveedor (nit_proveedor, nombre_proveedor, nit_agente) VALUES (?, ?, ?)"), {n, nom, agente()}});
        t.confirma();
    } catch (const ErrorBD&) {
        return 0;
    }
    return 1;
}

int elimina_proveedor(const QString& nit)
{
    auto cn = abre_conexion();
    return ejecuta_sql({QStringLiteral("DELETE FROM proveedor WHERE nit_proveedor = ? AND nit_agente = ?"), {normaliza_nit(nit), agente()}},
                       *cn);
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

QString busca_valor_proveedor(const QString& valor, const QString& tabla, const QString& columna, const QString& columna_clave)
{
    return busca_valor(valor, tabla, columna, columna_clave);
}

QList<ColumnaGrid> columnas_grid_proveedores() { return {{QStringLiteral("NIT"), 1300}, {QStringLiteral("PROVEEDOR"), 3745}}; }

QList<FilaGrid> filas_grid_proveedores()
{
    auto cn = abre_conexion();
    QList<FilaGrid> filas;
    Recordset rs = abre_consulta(
        {QStringLiteral("SELECT nit_proveedor, nombre_proveedor FROM proveedor WHERE nit_agente = ? ORDER BY nit_proveedor"), {agente()}},
        *cn);
    for (; !rs.eof(); rs.siguiente())
        filas.append({{rs.campo("nit_proveedor").toString(), rs.campo("nombre_proveedor").toString()}, {rs.campo("nit_proveedor")}});
    return filas;
}
