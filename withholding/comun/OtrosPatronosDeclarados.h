#pragma once
#include "bd/tablas/FilaOtroPatronoProye.h"
#include "shell/Numeros.h"
#include <QString>
#include <array>
#include <vector>

class Conexion;
struct ModeloDeclaracion;

// The rows a declaration window writes for its three other-employer lines (boxes 22 to 30), in
// their order; a line not wholly filled in gives an empty statement. `comun` carries the
// employee, agent, period and status of every row; the income typed is stored as the table's
// definition stores an amount box. A NIT the catalogue lacks goes into it at once with the name
// typed, committed on its own, whatever becomes of the rows; a failure there reaches the caller.
std::array<Sentencia, 3> filas_otros_patronos(ModeloDeclaracion& m, const FilaOtroPatronoProye& comun);

// The first three other-employer rows of the employee's declaration with that status ("P", "A"
// or "D"), in stored order.
std::vector<FilaOtroPatronoProye> lee_otros_patronos(Conexion& anio, const QString& nit_sujeto, const QString& nit_agente,
                                                     const QString& status);

// The rows into the other-employer lines (boxes 22 to 30), in order: the NIT, the name the
// catalogue keeps for it, and the income as an amount box shows it. Lines beyond the rows stay.
void muestra_otros_patronos(ModeloDeclaracion& m, const std::vector<FilaOtroPatronoProye>& filas,
                            SiNoEsNumero si_no = SiNoEsNumero::Cero);
