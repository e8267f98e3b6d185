#pragma once
#include "platform/DefinicionTabla.h"

// A row of the year file's `retenciones`: the withholding an agent plans for one month of an employee.
struct FilaRetenciones {
    QVariant nit_agente, nit_retenido, mes, retencion_mensual;
};

inline constexpr DefinicionTabla kTablaRetenciones{
    "retenciones",
    {COLUMNA_DE(FilaRetenciones, nit_agente), COLUMNA_DE(FilaRetenciones, nit_retenido), COLUMNA_DE(FilaRetenciones, mes),
     COLUMNA_DE(FilaRetenciones, retencion_mensual)}};
