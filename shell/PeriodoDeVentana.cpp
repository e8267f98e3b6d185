/*
 * Takes the agent and period fields of the shared working state once, compares them field by field
 * with the current state, and derives the period's dates and the agent's name from the taken copy
 * rather than the live state.
 */
#include "shell/PeriodoDeVentana.h"
#include "platform/Contexto.h"
#include "shell/Busquedas.h"
#include "shell/Fechas.h"

PeriodoDeVentana PeriodoDeVentana::actual()
{
    const EstadoTrabajo& e = ctx().estado;
    return {e.nit_agente_actual, e.periodo_actual, e.mes_actual, e.anio_actual};
}

bool PeriodoDeVentana::vigente() const
{
    const EstadoTrabajo& e = ctx().estado;
    // All four fields must match, so the same agent with another month, or a switch from annual to
    // monthly, makes the taken period stale.
    return e.nit_agente_actual == agente && e.periodo_actual == periodo && e.mes_actual == mes && e.anio_actual == anio;
}

bool PeriodoDeVentana::comprueba_vigente() const
{
    if (vigente())
        return true;
    avisa_falta_periodo(AvisoPeriodo::Cambiado);
    return false;
}

QString PeriodoDeVentana::inicio() const { return inicio_de_periodo(periodo); }
QString PeriodoDeVentana::fin() const { return fin_de_periodo(periodo); }

QString PeriodoDeVentana::nombre_agente() const { return busca_nombre_agente(agente); }

bool admite_periodo(bool elegido, AvisoPeriodo aviso)
{
    if (!elegido)
        avisa_falta_periodo(aviso);
    return elegido;
}
