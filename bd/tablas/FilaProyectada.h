#pragma once
#include "platform/DefinicionTabla.h"

// A row of the year file's `proyectada`, as the projection window saves it and the carry-over
// copies it. A blank optional deduction (boxes 33, 34 and 36 to 38) is stored as 0; a blank
// required amount is refused.
struct FilaProyectada {
    QVariant nit_sujeto, nit_agente, periodo, renta_neta, total_renta_neta, deduccion_personal, deduccion_cuotas, primas_seguros,
        cuotas_pensiones, otras_deducciones, otros_gastos, total_deducciones, renta_imponible, impuesto_anual_pagar,
        credito_estimado_iva, impuesto_anual_retencion, retencion_mensaul, NoFormulario;
};

inline constexpr DefinicionTabla kTablaProyectada{
    "proyectada",
    {COLUMNA_DE(FilaProyectada, nit_sujeto), COLUMNA_DE(FilaProyectada, nit_agente), COLUMNA_DE(FilaProyectada, periodo),
     COLUMNA_DE(FilaProyectada, renta_neta, SiVacia::Rechaza), COLUMNA_DE(FilaProyectada, total_renta_neta, SiVacia::Rechaza),
     COLUMNA_DE(FilaProyectada, deduccion_personal, SiVacia::Rechaza), COLUMNA_DE(FilaProyectada, deduccion_cuotas, SiVacia::Cero),
     COLUMNA_DE(FilaProyectada, primas_seguros, SiVacia::Cero), COLUMNA_DE(FilaProyectada, cuotas_pensiones, SiVacia::Cero),
     COLUMNA_DE(FilaProyectada, otras_deducciones, SiVacia::Cero), COLUMNA_DE(FilaProyectada, otros_gastos, SiVacia::Cero),
     COLUMNA_DE(FilaProyectada, total_deducciones, SiVacia::Rechaza), COLUMNA_DE(FilaProyectada, renta_imponible, SiVacia::Rechaza),
     COLUMNA_DE(FilaProyectada, impuesto_anual_pagar, SiVacia::Rechaza),
     COLUMNA_DE(FilaProyectada, credito_estimado_iva, SiVacia::Rechaza),
     COLUMNA_DE(FilaProyectada, impuesto_anual_retencion, SiVacia::Rechaza),
     COLUMNA_DE(FilaProyectada, retencion_mensaul, SiVacia::Rechaza), COLUMNA_DE(FilaProyectada, NoFormulario)}};
