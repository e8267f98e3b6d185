#pragma once
#include "withholding/comun/ConstantesDeclaracion.h"
#include "withholding/comun/TiposDeclaracion.h"
#include <QString>
#include <array>
#include <vector>

// The boxes the projection, the update and the final declaration all have, as the texts their
// windows show, and the two labels the computations recolour. Each declaration's model adds
// only its own boxes; the routines read and write these without touching a widget.
struct ModeloDeclaracion {
    QString Casilla3;  // employee NIT, as the list box holds it
    QString Casilla4;  // employee name

    QString casilla21;  // net income from this employer
    // Other employers 1 to 3: NIT, name, net income.
    QString Casilla22, Casilla23, casilla24;
    QString Casilla25, Casilla26, casilla27;
    QString Casilla28, Casilla29, casilla30;
    // Former employers 1 to 3 as the catalogue shows them: NIT, name, net income.
    QString txt_nitex1, txt_nomex1, txt_renex1;
    QString txt_nitex2, txt_nomex2, txt_renex2;
    QString txt_nitex3, txt_nomex3, txt_renex3;

    QString Casilla31;                               // total net income
    QString Casilla32 = texto_deduccion_personal();  // personal deduction, as the window opens
    QString Casilla33, Casilla34, Casilla36, Casilla37, Casilla38;  // the deductions every declaration has
    QString Casilla39;  // total deductions
    QString Casilla40;  // taxable income, or fiscal loss
    QString Casilla42;  // annual tax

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
inline std::array<FilaNitNombreRenta, 3> otros_patronos(ModeloDeclaracion& m)
{
    return {{{m.Casilla22, m.Casilla23, m.casilla24}, {m.Casilla25, m.Casilla26, m.casilla27}, {m.Casilla28, m.Casilla29, m.casilla30}}};
}
inline std::array<FilaNitNombreRenta, 3> expatronos_ventana(ModeloDeclaracion& m)
{
    return {{{m.txt_nitex1, m.txt_nomex1, m.txt_renex1}, {m.txt_nitex2, m.txt_nomex2, m.txt_renex2}, {m.txt_nitex3, m.txt_nomex3, m.txt_renex3}}};
}

// Gives the two labels back their blue; their captions stay.
void etiquetas_en_azul(ModeloDeclaracion& m);

// Boxes 31 (total net income), 39 (total deductions; `casilla35` is the medical expenses of the
// declarations that have that box) and 40 (taxable income, or fiscal loss, and its label), as
// the update and the final declaration compute them. Returns box 40's value.
double totaliza_renta_y_deducciones(ModeloDeclaracion& m, const QString& casilla35);
