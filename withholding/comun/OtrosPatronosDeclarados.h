#pragma once
#include "platform/FilaTabla.h"
#include <QString>
#include <array>

// A row of the year file's `otro_patrono_proye`: an other employer's income declared for an
// employee, marked with the declaration it belongs to ("P", "A" or "D").
struct FilaOtroPatronoProye {
    QVariant nit_sujeto, nit_agente, periodo, nit_otro_patrono, renta_neta, status;
};

inline const DefinicionFila<FilaOtroPatronoProye> kFilaOtroPatronoProye{
    "otro_patrono_proye",
    {COLUMNA_DE(FilaOtroPatronoProye, nit_sujeto), COLUMNA_DE(FilaOtroPatronoProye, nit_agente),
     COLUMNA_DE(FilaOtroPatronoProye, periodo), COLUMNA_DE(FilaOtroPatronoProye, nit_otro_patrono),
     COLUMNA_DE(FilaOtroPatronoProye, renta_neta), COLUMNA_DE(FilaOtroPatronoProye, status)}};

struct ModeloDeclaracion;

// The rows a declaration window writes for its three other-employer lines (boxes 22 to 30), in
// their order; a line not wholly filled in gives an empty statement. `comun` carries the
// employee, agent, period and status of every row; `importe` gives the stored amount of a typed
// income. A NIT the catalogue lacks goes into it at once with the name typed, committed on its
// own, whatever becomes of the rows; a failure there reaches the caller.
std::array<Sentencia, 3> filas_otros_patronos(ModeloDeclaracion& m, const FilaOtroPatronoProye& comun,
                                              QVariant (*importe)(const QString&));
