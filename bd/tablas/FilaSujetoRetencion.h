/*
 * Describes a row of the main file's `sujeto_retencion` table: a struct with one QVariant per
 * column, and its table definition built with COLUMNA_DE.
 */
#pragma once
#include "platform/DefinicionTabla.h"

// A row of the main file's `sujeto_retencion`, as the employee window and the bulk load write it.
struct FilaSujetoRetencion {
    // There are sixteen fields, and the definition lists them in this order; the bulk benchmark
    // binds only the first three and fixes the rest, with ffin_sujeto as NULL.
    QVariant nit_sujeto, nit_agente, nombre_sujeto, calle_sujeto, casa_sujeto, apto_sujeto, zona_sujeto, colonia_sujeto,
        municipio_sujeto, depto_sujeto, telefonos_sujeto, fax_sujeto, postal_sujeto, email_sujeto, finicio_sujeto, ffin_sujeto;
};

// No column carries a SiVacia rule, so this definition refuses no blank value.
inline constexpr DefinicionTabla kTablaSujetoRetencion{
    "sujeto_retencion",
    {COLUMNA_DE(FilaSujetoRetencion, nit_sujeto), COLUMNA_DE(FilaSujetoRetencion, nit_agente),
     COLUMNA_DE(FilaSujetoRetencion, nombre_sujeto), COLUMNA_DE(FilaSujetoRetencion, calle_sujeto),
     COLUMNA_DE(FilaSujetoRetencion, casa_sujeto), COLUMNA_DE(FilaSujetoRetencion, apto_sujeto),
     COLUMNA_DE(FilaSujetoRetencion, zona_sujeto), COLUMNA_DE(FilaSujetoRetencion, colonia_sujeto),
     COLUMNA_DE(FilaSujetoRetencion, municipio_sujeto), COLUMNA_DE(FilaSujetoRetencion, depto_sujeto),
     COLUMNA_DE(FilaSujetoRetencion, telefonos_sujeto), COLUMNA_DE(FilaSujetoRetencion, fax_sujeto),
     COLUMNA_DE(FilaSujetoRetencion, postal_sujeto), COLUMNA_DE(FilaSujetoRetencion, email_sujeto),
     COLUMNA_DE(FilaSujetoRetencion, finicio_sujeto), COLUMNA_DE(FilaSujetoRetencion, ffin_sujeto)}};
