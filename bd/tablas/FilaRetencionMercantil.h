/*
 * Describes a row of the year file's `retencion_mercantil` table: a struct with one QVariant per
 * column, and its table definition built with COLUMNA_DE.
 */
#pragma once
#include "platform/DefinicionTabla.h"

// A row of the year file's `retencion_mercantil`, as the certificate window and the bulk load write it.
struct FilaRetencionMercantil {
    // There are eleven fields, and the definition lists them in this order.
    QVariant nit_agente, mes, anio, nit_proveedor, correlativo_utilizado, actividad, concepto, tarifa, monto, impuesto,
        fecha_constancia;
};

// No column carries a SiVacia rule, so this definition refuses no blank value.
inline constexpr DefinicionTabla kTablaRetencionMercantil{
    "retencion_mercantil",
    {COLUMNA_DE(FilaRetencionMercantil, nit_agente), COLUMNA_DE(FilaRetencionMercantil, mes),
     COLUMNA_DE(FilaRetencionMercantil, anio), COLUMNA_DE(FilaRetencionMercantil, nit_proveedor),
     COLUMNA_DE(FilaRetencionMercantil, correlativo_utilizado), COLUMNA_DE(FilaRetencionMercantil, actividad),
     COLUMNA_DE(FilaRetencionMercantil, concepto), COLUMNA_DE(FilaRetencionMercantil, tarifa),
     COLUMNA_DE(FilaRetencionMercantil, monto), COLUMNA_DE(FilaRetencionMercantil, impuesto),
     COLUMNA_DE(FilaRetencionMercantil, fecha_constancia)}};
