#pragma once
#include "platform/DefinicionTabla.h"

// A row of the main file's `proveedor`: a general-regime supplier of one agent.
struct FilaProveedor {
    QVariant nit_proveedor, nombre_proveedor, nit_agente;
};

inline constexpr DefinicionTabla kTablaProveedor{
    "proveedor",
    {COLUMNA_DE(FilaProveedor, nit_proveedor), COLUMNA_DE(FilaProveedor, nombre_proveedor), COLUMNA_DE(FilaProveedor, nit_agente)}};
