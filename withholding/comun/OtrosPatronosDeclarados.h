#pragma once
#include "bd/tablas/FilaOtroPatronoProye.h"
#include "shell/Numeros.h"
#include <QString>
#include <array>
#include <vector>

class Conexion;
struct ModeloDeclaracion;

// What a declaration's save writes for its three other-employer lines (boxes 22 to 30), in their
// order; a line not wholly filled in gives empty statements.
struct OtrosPatronosAGrabar {
    std::array<Sentencia, 3> catalogo;  // the NIT into the main file's catalogue with the name typed, when it lacks it
    std::array<Sentencia, 3> filas;     // the declaration's rows in the year file
};

// The statements of the lines. `comun` carries the employee, agent, period and status of every
// row; the income typed is stored as the table's definition stores an amount box. Nothing is
// read or written here.
OtrosPatronosAGrabar filas_otros_patronos(ModeloDeclaracion& m, const FilaOtroPatronoProye& comun);
// Runs them, catalogue first, inside the save's transaction over both files (the main file's
// connection with the year file attached): a save that writes nothing adds no name either.
void escribe_otros_patronos(Conexion& cn, const OtrosPatronosAGrabar& otros);

// The first three other-employer rows of the employee's declaration with that status ("P", "A"
// or "D"), in stored order.
std::vector<FilaOtroPatronoProye> lee_otros_patronos(Conexion& anio, const QString& nit_sujeto, const QString& nit_agente,
                                                     const QString& status);

// The rows into the other-employer lines (boxes 22 to 30), in order: the NIT, the name the
// catalogue keeps for it, and the income as an amount box shows it. Lines beyond the rows stay.
void muestra_otros_patronos(ModeloDeclaracion& m, const std::vector<FilaOtroPatronoProye>& filas,
                            SiNoEsNumero si_no = SiNoEsNumero::Cero);
