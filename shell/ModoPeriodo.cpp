/*
 * Reads the shared working state to tell which kind of period is chosen, and maps each warning
 * kind to its text, which avisa shows. An annual period counts as chosen whenever periodo_actual
 * is not empty, whatever the month fields hold, and the two mode functions test the kinds in
 * opposite orders.
 */
#include "shell/ModoPeriodo.h"
#include "platform/Contexto.h"
#include "shell/Avisos.h"

bool periodo_anual_elegido() { return !ctx().estado.periodo_actual.isEmpty(); }

bool periodo_mensual_elegido()
{
    const EstadoTrabajo& e = ctx().estado;
    return !e.nit_agente_actual.isEmpty() && e.mes_actual != 0 && e.anio_actual != 0;
}

ModoPeriodo modo_periodo()
{
    const EstadoTrabajo& e = ctx().estado;
    if (periodo_anual_elegido())
        return ModoPeriodo::Anual;
    // A month or a year alone is enough here, unlike periodo_mensual_elegido, which also needs the
    // NIT: mes_actual 3 with anio_actual 0 and no NIT still gives Mensual.
    if (e.mes_actual != 0 || e.anio_actual != 0)
        return ModoPeriodo::Mensual;
    return ModoPeriodo::Ninguno;
}

ModoPeriodo modo_periodo_con_agente()
{
    // The monthly test comes first, so a state holding both a period text and a complete month
    // with NIT gives Mensual here but Anual in modo_periodo.
    if (periodo_mensual_elegido())
        return ModoPeriodo::Mensual;
    if (periodo_anual_elegido() && !ctx().estado.nit_agente_actual.isEmpty())
        return ModoPeriodo::Anual;
    return ModoPeriodo::Ninguno;
}

QString texto_aviso(AvisoPeriodo aviso)
{
    switch (aviso) {
    case AvisoPeriodo::Anual: return QStringLiteral("Para ingresar a esta opción debe seleccionar un periodo anual!");
    case AvisoPeriodo::Mensual: return QStringLiteral("Para ingresar a esta opción debe seleccionar un periodo mensual!");
    case AvisoPeriodo::AntesMensual:
        return QStringLiteral("Para ingresar a esta opción debe seleccionar antes un periodo mensual!");
    case AvisoPeriodo::Periodo: return QStringLiteral("Para ingresar a esta opción debe seleccionar un periodo!");
    case AvisoPeriodo::PeriodoYNit: return QStringLiteral("Para ingresar a esta opción debe seleccionar un periodo y NIT!");
    case AvisoPeriodo::Cambiado:
        return QStringLiteral("El periodo de trabajo cambió desde que abrió esta ventana. "
                              "Ciérrela y vuelva a abrirla para trabajar en el periodo elegido.");
    }
    // Reached only for a value outside the enumerators, which gets an empty text.
    return QString();
}

void avisa_falta_periodo(AvisoPeriodo aviso) { avisa(texto_aviso(aviso), Icono::Exclamacion); }
