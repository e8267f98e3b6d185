#pragma once
#include "withholding/comun/ConstantesDeclaracion.h"
#include "withholding/comun/TiposDeclaracion.h"
#include <QString>
#include <array>

// What the update's routines read and write of the update window: the boxes' texts, the month
// chosen and the two labels that change colour. The window copies its controls in, calls a
// routine and copies the model back, so no routine touches a widget.
struct ModeloActualizada {
    QString Casilla3;   // employee NIT
    QString Casilla4;   // employee name
    QString cmb_meses;  // month the update applies from, as the list shows it

    QString casilla21;  // net income from this employer
    // Other employers 1 to 3: NIT, name, net income.
    QString Casilla22, Casilla23, casilla24;
    QString Casilla25, Casilla26, casilla27;
    QString Casilla28, Casilla29, casilla30;
    // Former employers 1 to 3: NIT, name, net income.
    QString txt_nitex1, txt_nomex1, txt_renex1;
    QString txt_nitex2, txt_nomex2, txt_renex2;
    QString txt_nitex3, txt_nomex3, txt_renex3;

    QString Casilla31;                            // total net income
    QString Casilla32 = texto_deduccion_personal();  // personal deduction; nothing but the window's load sets it
    QString Casilla33, Casilla34, Casilla35, Casilla36, Casilla37, Casilla38;
    QString Casilla39;  // total deductions
    QString Casilla40;  // taxable income, or fiscal loss
    QString Casilla42;  // annual tax
    QString Casilla43;  // estimated VAT credit
    QString Casilla44;  // annual tax subject to withholding
    QString Casilla45;  // new monthly withholding
    QString txt_retenacum;  // planned withholding of the months before the update month
    QString txt_subtotal;   // tax still to withhold

    EtiquetaDeclaracion Renta_Imponible{caption_renta_imponible(), kAzulEtiqueta};
    EtiquetaDeclaracion IMPUESTO2{caption_impuesto_sujeto(), kAzulEtiqueta};
};

// One row of three boxes (NIT, name, net income), by reference into the model.
struct FilaNitNombreRenta {
    QString& nit;
    QString& nombre;
    QString& renta;
};
// Other employers 1 to 3, and former employers 1 to 3.
inline std::array<FilaNitNombreRenta, 3> otros_patronos(ModeloActualizada& m)
{
    return {{{m.Casilla22, m.Casilla23, m.casilla24}, {m.Casilla25, m.Casilla26, m.casilla27}, {m.Casilla28, m.Casilla29, m.casilla30}}};
}
inline std::array<FilaNitNombreRenta, 3> expatronos_ventana(ModeloActualizada& m)
{
    return {{{m.txt_nitex1, m.txt_nomex1, m.txt_renex1}, {m.txt_nitex2, m.txt_nomex2, m.txt_renex2}, {m.txt_nitex3, m.txt_nomex3, m.txt_renex3}}};
}
