/*
 * Reads and writes the monthly withholding plan in the year file's retenciones table, keyed by
 * agent and employee.
 */
#include "withholding/comun/RetencionesPlan.h"
#include "bd/tablas/FilaRetenciones.h"
#include "platform/Contexto.h"
#include "shell/AccesoDatos.h"
#include "shell/Periodos.h"

double suma_plan_antes_de(const QString& nit_sujeto, int mes)
{
    auto cn = abre_conexion_anio(anio_periodo_anual());
    const Recordset rs = abre_consulta(
        {QStringLiteral("SELECT sum(retencion_mensual) AS retenido FROM retenciones WHERE nit_retenido = ? AND nit_agente = ? AND mes < ?"),
         {nit_sujeto, ctx().estado.nit_agente_actual, mes}},
        *cn);
    // A SUM over no rows gives one row holding null, so both an empty result and a null mean 0.
    return rs.eof() || rs.campo("retenido").isNull() ? 0.0 : rs.campo("retenido").toDouble();
}

void graba_retenciones(Conexion& anio, const QString& nit_sujeto, int primer_mes, double retencion_mensual)
{
    // A first month of 13 or more writes nothing. A first month of 10 writes months 10, 11 and 12,
    // each with the same amount.
    if (primer_mes > 12)
        return;
    SentenciaPreparada inserta = anio.prepara(kTablaRetenciones.texto_inserta());
    for (int mes = primer_mes; mes <= 12; ++mes)
        inserta.ejecuta(kTablaRetenciones.valores(
            {.nit_agente = agente(), .nit_retenido = nit_sujeto, .mes = mes, .retencion_mensual = retencion_mensual}));
}

void borra_retenciones(Conexion& anio, const QString& nit_sujeto)
{
    anio.ejecuta({QStringLiteral("DELETE FROM retenciones WHERE nit_agente = ? AND nit_retenido = ?"), {agente(), nit_sujeto}});
}
