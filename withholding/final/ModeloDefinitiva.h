#pragma once
#include "withholding/comun/ConstantesDeclaracion.h"
#include "withholding/comun/TiposDeclaracion.h"
#include <QString>

// What the final declaration's routines read and write of its window: the boxes' texts and the
// two labels the computation recolours. The window copies its controls in, calls a routine and
// copies the result back, so no routine here touches a widget.

struct ModeloDefinitiva {
    QString Casilla3;   // employee NIT
    QString Casilla4;   // employee name
    QString Casilla19;  // agent NIT
    QString Casilla20;  // agent name

    QString casilla21;  // net income from this employer
    // Other employers: NIT, name, net income.
    QString Casilla22, Casilla23, casilla24;
    QString Casilla25, Casilla26, casilla27;
    QString Casilla28, Casilla29, casilla30;
    // Former employers: NIT, name, net income.
    QString txt_nitex1, txt_nomex1, txt_renex1;
    QString txt_nitex2, txt_nomex2, txt_renex2;
    QString txt_nitex3, txt_nomex3, txt_renex3;

    QString Casilla31;                             // total net income
    QString Casilla32 = texto_deduccion_personal();  // personal deduction, as the window opens
    QString Casilla33, Casilla34, Casilla35, Casilla36, Casilla37, Casilla38;
    QString Casilla39;  // total deductions
    QString Casilla40;  // taxable income, or fiscal loss
    QString Casilla42;  // annual tax
    QString Casilla48;  // VAT credit
    QString Casilla49;  // definitive annual tax
    QString Casilla50;  // other credits
    QString Casilla51;  // subtotal
    QString Casilla52;  // withholdings practised
    QString Casilla53;  // tax still to withhold
    QString Casilla54;  // tax withheld in excess

    EtiquetaDeclaracion Renta_Imponible{caption_renta_imponible(), kAzulEtiqueta};
    EtiquetaDeclaracion IMPUESTO2{QStringLiteral("Menos otros créditos"), kAzulEtiqueta};
};

// One other-employer row of the window (1 to 3): its NIT, name and income boxes.
struct FilaOtroPatrono {
    QString* nit;
    QString* nombre;
    QString* renta;
};
inline FilaOtroPatrono fila_otro_patrono(ModeloDefinitiva& m, int fila)
{
    switch (fila) {
    case 1: return {&m.Casilla22, &m.Casilla23, &m.casilla24};
    case 2: return {&m.Casilla25, &m.Casilla26, &m.casilla27};
    default: return {&m.Casilla28, &m.Casilla29, &m.casilla30};
    }
}
// One former-employer row (1 to 3).
inline FilaOtroPatrono fila_expatrono(ModeloDefinitiva& m, int fila)
{
    switch (fila) {
    case 1: return {&m.txt_nitex1, &m.txt_nomex1, &m.txt_renex1};
    case 2: return {&m.txt_nitex2, &m.txt_nomex2, &m.txt_renex2};
    default: return {&m.txt_nitex3, &m.txt_nomex3, &m.txt_renex3};
    }
}
