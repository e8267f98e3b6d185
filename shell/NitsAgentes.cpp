/*
 * Runs one query over agente_retenedor and collects each nit_agente as text, in rowid order.
 */
#include "shell/NitsAgentes.h"
#include "shell/AccesoDatos.h"

QStringList nits_agentes(Conexion& conexion)
{
    QStringList nits;
    Recordset rs = abre_consulta(Sentencia(QStringLiteral("SELECT nit_agente FROM agente_retenedor ORDER BY rowid")), conexion);
    for (; !rs.eof(); rs.siguiente())
        nits << rs.campo("nit_agente").toString();
    return nits;
}
