#pragma once
#include "withholding/comun/ConstantesDeclaracion.h"
#include "withholding/comun/TiposDeclaracion.h"
#include <QString>

// What the projection's computation reads and writes of its window: the boxes' texts and the
// two labels that change. The window copies its controls in, calls the computation and copies
// the result back, so the computation never touches a widget.

struct ModeloProyectada {
    QString Casilla3;   // employee NIT, as the list box holds it
    QString Casilla4;   // employee name
    QString Casilla19;  // agent NIT, as the window loaded it

    // Other employers 1 to 3: name and NIT (their net incomes follow).
    QString Casilla23, Casilla22;
    QString Casilla26, Casilla25;
    QString Casilla29, Casilla28;
    // Former employers 1 to 3 as the catalogue shows them: NIT and name.
    QString txt_nitex1, txt_nomex1;
    QString txt_nitex2, txt_nomex2;
    QString txt_nitex3, txt_nomex3;

    // Net incomes: own employer, other employers 1 to 3, former employers 1 to 3.
    QString casilla21, casilla24, casilla27, casilla30;
    QString txt_renex1, txt_renex2, txt_renex3;

    QString Casilla31;                      // total net income
    QString Casilla32 = texto_deduccion_personal();  // personal deduction, as the window opens
    QString Casilla33, Casilla34, Casilla36, Casilla37, Casilla38;
    QString Casilla39;                      // total deductions
    QString Casilla40;                      // taxable income, or fiscal loss
    QString Casilla42;                      // annual tax
    QString Casilla43;                      // estimated VAT credit
    QString Casilla44;                      // annual tax subject to withholding
    QString Casilla45;                      // monthly withholding

    EtiquetaDeclaracion Renta_Imponible{caption_renta_imponible(), kAzulEtiqueta};
    EtiquetaDeclaracion IMPUESTO2{caption_impuesto_sujeto(), kAzulEtiqueta};
};
