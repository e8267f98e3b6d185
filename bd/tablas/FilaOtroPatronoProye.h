#pragma once
#include "platform/DefinicionTabla.h"

// A row of the year file's `otro_patrono_proye`: an other employer's income declared for an
// employee, marked with the declaration it belongs to ("P", "A" or "D"). A blank income is refused.
struct FilaOtroPatronoProye {
    QVariant nit_sujeto, nit_agente, periodo, nit_otro_patrono, renta_neta, status;
};

inline constexpr DefinicionTabla kTablaOtroPatronoProye{
    "otro_patrono_proye",
    {COLUMNA_DE(FilaOtroPatronoProye, nit_sujeto), COLUMNA_DE(FilaOtroPatronoProye, nit_agente),
     COLUMNA_DE(FilaOtroPatronoProye, periodo), COLUMNA_DE(FilaOtroPatronoProye, nit_otro_patrono),
     COLUMNA_DE(FilaOtroPatronoProye, renta_neta, SiVacia::Rechaza), COLUMNA_DE(FilaOtroPatronoProye, status)}};
