/*
 * Answers whether an employee has a declaration of a given kind under the working agent, by
 * counting the matching rows in the working year file. cuenta_de picks the fixed count statement,
 * and existe_declaracion runs it with the employee's NIT and the agent.
 */
#include "withholding/comun/ExisteDeclaracion.h"
#include "platform/Contexto.h"
#include "shell/AccesoDatos.h"
#include "shell/Periodos.h"

namespace {

// One fixed statement per kind: a table's name never comes from anywhere else.
QString cuenta_de(Declaracion tipo)
{
    switch (tipo) {
    case Declaracion::Proyectada:
        return QStringLiteral("SELECT count(*) FROM proyectada WHERE nit_sujeto = ? AND nit_agente = ?");
    case Declaracion::Actualizada:
        return QStringLiteral("SELECT count(*) FROM actualizada WHERE nit_sujeto = ? AND nit_agente = ?");
    // Definitiva breaks out to the statement after the switch, so any other value also counts in
    // definitiva.
    case Declaracion::Definitiva:
        break;
    }
    return QStringLiteral("SELECT count(*) FROM definitiva WHERE nit_sujeto = ? AND nit_agente = ?");
}

} // namespace

bool existe_declaracion(Declaracion tipo, const QString& nit_sujeto)
{
    auto cn = abre_conexion_anio(anio_periodo_anual());
    const Recordset rs = abre_consulta({cuenta_de(tipo), {nit_sujeto, agente()}}, *cn);
    // Only a count of exactly 1 is true: 0, 2 or an empty result is false.
    return !rs.eof() && rs.unico().toLongLong() == 1;
}
