#pragma once
#include "platform/DefinicionTabla.h"

// A row of the main file's `otro_patrono`: the catalogue of other employers the declarations and
// the bulk load add to.
struct FilaOtroPatronoCatalogo {
    QVariant nit_otro_patrono, nombre_patrono;
};

inline constexpr DefinicionTabla kTablaOtroPatrono{
    "otro_patrono", {COLUMNA_DE(FilaOtroPatronoCatalogo, nit_otro_patrono), COLUMNA_DE(FilaOtroPatronoCatalogo, nombre_patrono)}};
