#pragma once
#include "platform/DefinicionTabla.h"

// A row of the year file's `retencion_asalariado`: an employee's certificate, as generation and
// the bulk load write it.
struct FilaRetencionAsalariado {
    QVariant nit_agente, nit_sujeto, correlativo_utilizado, renta_imponible, credito_por_iva, VALOR_CONSTANCIA, fecha_constancia;
};

inline constexpr DefinicionTabla kTablaRetencionAsalariado{
    "retencion_asalariado",
    {COLUMNA_DE(FilaRetencionAsalariado, nit_agente), COLUMNA_DE(FilaRetencionAsalariado, nit_sujeto),
     COLUMNA_DE(FilaRetencionAsalariado, correlativo_utilizado), COLUMNA_DE(FilaRetencionAsalariado, renta_imponible),
     COLUMNA_DE(FilaRetencionAsalariado, credito_por_iva), COLUMNA_DE(FilaRetencionAsalariado, VALOR_CONSTANCIA),
     COLUMNA_DE(FilaRetencionAsalariado, fecha_constancia)}};
