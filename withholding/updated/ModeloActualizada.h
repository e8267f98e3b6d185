#pragma once
#include "withholding/comun/ModeloDeclaracion.h"

// What the update's routines read and write of the update window: the boxes every declaration
// has, the month chosen and its own boxes. The window copies its controls in, calls a routine
// and copies the model back, so no routine touches a widget.
struct ModeloActualizada : ModeloDeclaracion {
    QString cmb_meses;  // month the update applies from, as the list shows it
    QString Casilla35;  // medical expenses
    QString Casilla43;  // estimated VAT credit
    QString Casilla44;  // annual tax subject to withholding
    QString Casilla45;  // new monthly withholding
    QString txt_retenacum;  // planned withholding of the months before the update month
    QString txt_subtotal;   // tax still to withhold
};
