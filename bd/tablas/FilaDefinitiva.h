/*
 * Describes a row of the year file's `definitiva` table: a struct with one QVariant per column,
 * and a table definition that lists each field through COLUMNA_DE. Most of the columns also carry
 * a rule for blanks: refuse the row, store NULL, or store zero.
 */
#pragma once
#include "platform/DefinicionTabla.h"

// A row of the year file's `definitiva`, as the final declaration window and the bulk load
// write it. From the window, a blank box 33 is stored as NULL, the other blank optional boxes
// (34 to 38, 48 and 50) as 0; a blank required amount is refused.
struct FilaDefinitiva {
    // There are twenty-five fields, and the definition lists them in this order; the nineteen
    // amounts from renta_neta to impuesto_retenido_exceso are the values the bulk benchmark binds
    // as doubles.
    QVariant nit_sujeto, nit_agente, periodo, renta_neta, total_renta_neta, deduccion_personal, deduccion_cuotas, primas_seguros,
        gastos_medicos, cuotas_pensiones, otras_deducciones, otros_gastos, total_deducciones, renta_imponible, impuesto_anual_pagar,
        credito_por_iva, impuesto_anual_definitivo, menos_otros_creditos, subtotal, menos_retenciones_practicadas, impuesto_a_retener,
        impuesto_retenido_exceso, VALOR_CONSTANCIA, status, NoFormulario;
};

// Eleven columns carry Rechaza, deduccion_cuotas alone carries Nulo, and seven carry Cero: the
// five deductions after it plus credito_por_iva and menos_otros_creditos. nit_sujeto, nit_agente,
// periodo, VALOR_CONSTANCIA, status and NoFormulario have no rule.
inline constexpr DefinicionTabla kTablaDefinitiva{
    "definitiva",
    {COLUMNA_DE(FilaDefinitiva, nit_sujeto), COLUMNA_DE(FilaDefinitiva, nit_agente), COLUMNA_DE(FilaDefinitiva, periodo),
     COLUMNA_DE(FilaDefinitiva, renta_neta, SiVacia::Rechaza), COLUMNA_DE(FilaDefinitiva, total_renta_neta, SiVacia::Rechaza),
     COLUMNA_DE(FilaDefinitiva, deduccion_personal, SiVacia::Rechaza), COLUMNA_DE(FilaDefinitiva, deduccion_cuotas, SiVacia::Nulo),
     COLUMNA_DE(FilaDefinitiva, primas_seguros, SiVacia::Cero), COLUMNA_DE(FilaDefinitiva, gastos_medicos, SiVacia::Cero),
     COLUMNA_DE(FilaDefinitiva, cuotas_pensiones, SiVacia::Cero), COLUMNA_DE(FilaDefinitiva, otras_deducciones, SiVacia::Cero),
     COLUMNA_DE(FilaDefinitiva, otros_gastos, SiVacia::Cero), COLUMNA_DE(FilaDefinitiva, total_deducciones, SiVacia::Rechaza),
     COLUMNA_DE(FilaDefinitiva, renta_imponible, SiVacia::Rechaza), COLUMNA_DE(FilaDefinitiva, impuesto_anual_pagar, SiVacia::Rechaza),
     COLUMNA_DE(FilaDefinitiva, credito_por_iva, SiVacia::Cero),
     COLUMNA_DE(FilaDefinitiva, impuesto_anual_definitivo, SiVacia::Rechaza),
     COLUMNA_DE(FilaDefinitiva, menos_otros_creditos, SiVacia::Cero), COLUMNA_DE(FilaDefinitiva, subtotal, SiVacia::Rechaza),
     COLUMNA_DE(FilaDefinitiva, menos_retenciones_practicadas, SiVacia::Rechaza),
     COLUMNA_DE(FilaDefinitiva, impuesto_a_retener, SiVacia::Rechaza),
     COLUMNA_DE(FilaDefinitiva, impuesto_retenido_exceso, SiVacia::Rechaza), COLUMNA_DE(FilaDefinitiva, VALOR_CONSTANCIA),
     COLUMNA_DE(FilaDefinitiva, status), COLUMNA_DE(FilaDefinitiva, NoFormulario)}};
