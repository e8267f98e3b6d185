#pragma once
#include "withholding/comun/TiposDeclaracion.h"
#include <QString>
#include <optional>
#include <vector>

struct ModeloDeclaracion;

// The former employers a declaration window's figures were computed with, kept from Calcular
// to Grabar. Their rows can change in between however they are stored (the former-employer form
// opened from the window, that window already open from the menu, another copy of the program),
// and a save must store what was computed: so the save reads them again and compares.
class ExpatronosDelCalculo {
public:
    // The window has just filled its former-employer rows, and whatever it takes from them (the
    // final declaration's other credits), from the catalogue without computing: on choosing the
    // employee, or on reloading them after the former-employer form. Reads the employee's rows
    // again and keeps them as those the window took, so that the next Calcular sees any later
    // change. Rows that cannot be read (the window's own load has told the user) are forgotten,
    // and the next Calcular takes the rows as changed.
    void cargadas(const QString& nit_sujeto);
    // Calcular's first step: reads the employee's rows as stored now (the NIT of box 3) and keeps
    // them, then puts them into the model's three former-employer rows, so the total and the
    // computation count the same ones. True when the rows stored now are not those the window
    // last took (loaded or computed; none taken counts as a change), in any column, or the
    // model's rows showed something else: the window shows the model again and fills afresh
    // whatever it takes from them. Database errors reach the caller, and nothing is kept then.
    bool toma(ModeloDeclaracion& m);
    // Whether the employee's rows stored now are not those kept by the last Calcular: none kept,
    // kept for another employee, or the rows differ in any column. Database errors reach the caller.
    bool cambiaron(const QString& nit_sujeto) const;

private:
    // An employee's rows as read at one moment.
    struct Lectura {
        QString nit;
        std::vector<FilaExpatrono> filas;
        bool misma(const Lectura& otra) const;
    };
    std::optional<Lectura> calculadas_;  // counted by the last Calcular
    std::optional<Lectura> tomadas_;     // the window's last fill from the catalogue, Calcular's included
};

// The model's three former-employer rows (NIT, name, net income) showing the first three of
// `filas`; rows beyond them empty.
void pon_expatronos(ModeloDeclaracion& m, const std::vector<FilaExpatrono>& filas);
