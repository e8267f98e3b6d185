/*
 * Describes a row of the year file's `actualizada` table: a struct with one QVariant per column,
 * and a table definition that names the table and lists each field through COLUMNA_DE, with a rule
 * for blanks where one is given.
 */
#pragma once
#include "platform/DefinicionTabla.h"

// A row of the year file's `actualizada`, as the update window saves it. A blank deduction
// (boxes 33 to 38) is stored as 0, any other blank amount as NULL.
struct FilaActualizada {
    // There are twenty fields, and the definition lists them in this same order; Mes_Act and
    // NoFormulario keep their names as they stand.
    QVariant nit_sujeto, nit_agente, periodo, renta_neta, total_renta_neta, deduccion_personal, deduccion_cuotas, primas_seguros,
        gastos_medicos, cuotas_pensiones, otras_deducciones, otros_gastos, total_deducciones, renta_imponible, impuesto_anual_pagar,
        credito_estimado_iva, impuesto_anual_retencion, retencion_mensual, Mes_Act, NoFormulario;
};

// The six columns from deduccion_cuotas to otros_gastos carry SiVacia::Cero. The other fourteen
// give no rule, so nothing here refuses a blank.
inline constexpr DefinicionTabla kTablaActualizada{
    "actualizada",
    {COLUMNA_DE(FilaActualizada, nit_sujeto), COLUMNA_DE(FilaActualizada, nit_agente), COLUMNA_DE(FilaActualizada, periodo),
     COLUMNA_DE(FilaActualizada, renta_neta), COLUMNA_DE(FilaActualizada, total_renta_neta),
     COLUMNA_DE(FilaActualizada, deduccion_personal), COLUMNA_DE(FilaActualizada, deduccion_cuotas, SiVacia::Cero),
     COLUMNA_DE(FilaActualizada, primas_seguros, SiVacia::Cero), COLUMNA_DE(FilaActualizada, gastos_medicos, SiVacia::Cero),
     COLUMNA_DE(FilaActualizada, cuotas_pensiones, SiVacia::Cero), COLUMNA_DE(FilaActualizada, otras_deducciones, SiVacia::Cero),
     COLUMNA_DE(FilaActualizada, otros_gastos, SiVacia::Cero), COLUMNA_DE(FilaActualizada, total_deducciones),
     COLUMNA_DE(FilaActualizada, renta_imponible), COLUMNA_DE(FilaActualizada, impuesto_anual_pagar),
     COLUMNA_DE(FilaActualizada, credito_estimado_iva), COLUMNA_DE(FilaActualizada, impuesto_anual_retencion),
     COLUMNA_DE(FilaActualizada, retencion_mensual), COLUMNA_DE(FilaActualizada, Mes_Act), COLUMNA_DE(FilaActualizada, NoFormulario)}};
