/*
 * Counts an employee's declarations of one kind in a year file's table, where the table is picked
 * by the kind.
 */
#include "shell/ExisteDeclaracion.h"
#include "bd/tablas/FilaActualizada.h"
#include "bd/tablas/FilaDefinitiva.h"
#include "bd/tablas/FilaProyectada.h"
#include "platform/Contexto.h"
#include "shell/AccesoDatos.h"
#include "shell/Periodos.h"

const char* tabla_declaracion(Declaracion tipo)
{
    // A table's name comes from its definition alone, never from anywhere else.
    switch (tipo) {
    case Declaracion::Proyectada:
        return kTablaProyectada.tabla();
    case Declaracion::Actualizada:
        return kTablaActualizada.tabla();
    case Declaracion::Definitiva:
        break;
    }
    // Definitiva, and any value outside the three, falls through to the definitive table.
    return kTablaDefinitiva.tabla();
}

bool existe_declaracion(Conexion& anio, Declaracion tipo, const QString& nit_sujeto, const QString& nit_agente)
{
    const Recordset rs = abre_consulta(
        {QStringLiteral("SELECT count(*) FROM %1 WHERE nit_sujeto = ? AND nit_agente = ?").arg(QLatin1String(tabla_declaracion(tipo))),
         {nit_sujeto, nit_agente}},
        anio);
    // No row, or a count other than one, gives false.
    return !rs.eof() && rs.unico().toLongLong() == 1;
}

bool existe_declaracion(Declaracion tipo, const QString& nit_sujeto)
{
    // Uses the year of the working annual period and the working agent.
    return existe_declaracion(*abre_conexion_anio(anio_periodo_anual()), tipo, nit_sujeto, agente());
}
