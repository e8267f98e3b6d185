/*
 * A row of the year file's `definitiva` table, and the definition that ties each member of that
 * row to a column of the table. The struct holds only the values. `kFilaDefinitiva` carries the
 * table name and the column list that reads and writes go through.
 */
#pragma once
#include "platform/FilaTabla.h"

// A row of the year file's `definitiva`, as the declaration window and the bulk load write it.
struct FilaDefinitiva {
    // Every column is a QVariant, so a value passes between the row and the database with whatever
    // type the column yields, a null one included.
    QVariant nit_sujeto, nit_agente, periodo, renta_neta, total_renta_neta, deduccion_personal, deduccion_cuotas,
        primas_seguros, gastos_medicos, cuotas_pensiones, otras_deducciones, otros_gastos, total_deducciones,
        renta_imponible, impuesto_anual_pagar, credito_por_iva, impuesto_anual_definitivo, menos_otros_creditos, subtotal,
        menos_retenciones_practicadas, impuesto_a_retener, impuesto_retenido_exceso, VALOR_CONSTANCIA, status,
        NoFormulario;
};

// The column list follows the member order of the struct. Being an inline variable, it has a
// single definition in every translation unit that includes this header.
inline const DefinicionFila<FilaDefinitiva> kFilaDefinitiva{
    "definitiva",
    {COLUMNA_DE(FilaDefinitiva, nit_sujeto), COLUMNA_DE(FilaDefinitiva, nit_agente), COLUMNA_DE(FilaDefinitiva, periodo),
     COLUMNA_DE(FilaDefinitiva, renta_neta), COLUMNA_DE(FilaDefinitiva, total_renta_neta),
     COLUMNA_DE(FilaDefinitiva, deduccion_personal), COLUMNA_DE(FilaDefinitiva, deduccion_cuotas),
     COLUMNA_DE(FilaDefinitiva, primas_seguros), COLUMNA_DE(FilaDefinitiva, gastos_medicos),
     COLUMNA_DE(FilaDefinitiva, cuotas_pensiones), COLUMNA_DE(FilaDefinitiva, otras_deducciones),
     COLUMNA_DE(FilaDefinitiva, otros_gastos), COLUMNA_DE(FilaDefinitiva, total_deducciones),
     COLUMNA_DE(FilaDefinitiva, renta_imponible), COLUMNA_DE(FilaDefinitiva, impuesto_anual_pagar),
     COLUMNA_DE(FilaDefinitiva, credito_por_iva), COLUMNA_DE(FilaDefinitiva, impuesto_anual_definitivo),
     COLUMNA_DE(FilaDefinitiva, menos_otros_creditos), COLUMNA_DE(FilaDefinitiva, subtotal),
     COLUMNA_DE(FilaDefinitiva, menos_retenciones_practicadas), COLUMNA_DE(FilaDefinitiva, impuesto_a_retener),
     COLUMNA_DE(FilaDefinitiva, impuesto_retenido_exceso), COLUMNA_DE(FilaDefinitiva, VALOR_CONSTANCIA),
     COLUMNA_DE(FilaDefinitiva, status), COLUMNA_DE(FilaDefinitiva, NoFormulario)}};
