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
    // Calcular's first step: reads the employee's rows as stored now (the NIT of box 3) and keeps
    // them, then puts them into the model's three former-employer rows, so the total and the
    // computation count the same ones. True when those rows showed something else (the window
    // shows the model again). Database errors reach the caller, and nothing is kept then.
    bool toma(ModeloDeclaracion& m);
    // Whether the employee's rows stored now are not those kept: none kept, kept for another
    // employee, or the rows differ in any column. Database errors reach the caller.
    bool cambiaron(const QString& nit_sujeto) const;

private:
    QString nit_;
    std::optional<std::vector<FilaExpatrono>> filas_;
};

// The model's three former-employer rows (NIT, name, net income) showing the first three of
// `filas`; rows beyond them empty.
void pon_expatronos(ModeloDeclaracion& m, const std::vector<FilaExpatrono>& filas);
