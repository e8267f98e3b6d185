#pragma once
#include "withholding/comun/ModeloDeclaracion.h"

// What the final declaration's routines read and write of its window: the boxes every
// declaration has, and its own ones. The window copies its controls in, calls a routine and
// copies the result back, so no routine here touches a widget.

struct ModeloDefinitiva : ModeloDeclaracion {
    ModeloDefinitiva() { IMPUESTO2 = {QStringLiteral("Menos otros créditos"), kAzulEtiqueta}; }

    QString Casilla19;  // agent NIT
    QString Casilla20;  // agent name
    QString Casilla35;  // medical expenses
    QString Casilla48;  // VAT credit
    QString Casilla49;  // definitive annual tax
    QString Casilla50;  // other credits
    QString Casilla51;  // subtotal
    QString Casilla52;  // withholdings practised
    QString Casilla53;  // tax still to withhold
    QString Casilla54;  // tax withheld in excess
};

// One other-employer row of the window (1 to 3): its NIT, name and income boxes.
struct FilaOtroPatrono {
    QString* nit;
    QString* nombre;
    QString* renta;
};
inline FilaOtroPatrono fila_de(const FilaNitNombreRenta& f) { return {&f.nit, &f.nombre, &f.renta}; }
inline FilaOtroPatrono fila_otro_patrono(ModeloDefinitiva& m, int fila) { return fila_de(otros_patronos(m)[fila == 1 ? 0 : fila == 2 ? 1 : 2]); }
// One former-employer row (1 to 3).
inline FilaOtroPatrono fila_expatrono(ModeloDefinitiva& m, int fila) { return fila_de(expatronos_ventana(m)[fila == 1 ? 0 : fila == 2 ? 1 : 2]); }
