/*
 * Compares the agent and period a window captured with the working state in ctx(), and turns the
 * captured period text into its first and last dates.
 */
#include "withholding/comun/PeriodoDeclaracion.h"
#include "platform/Contexto.h"
#include "shell/Fechas.h"
#include "shell/ModoPeriodo.h"

PeriodoDeclaracion PeriodoDeclaracion::actual()
{
    const EstadoTrabajo& e = ctx().estado;
    return {e.nit_agente_actual, e.periodo_actual};
}

bool PeriodoDeclaracion::vigente() const
{
    const EstadoTrabajo& e = ctx().estado;
    return e.nit_agente_actual == agente && e.periodo_actual == periodo;
}

// Only a mismatch is reported, and the warning is already shown by the time false comes back, so
// callers just stop.
bool PeriodoDeclaracion::comprueba_vigente() const
{
    if (vigente())
        return true;
    avisa_falta_periodo(AvisoPeriodo::Cambiado);
    return false;
}

QString PeriodoDeclaracion::inicio() const { return inicio_de_periodo(periodo); }
QString PeriodoDeclaracion::fin() const { return fin_de_periodo(periodo); }
