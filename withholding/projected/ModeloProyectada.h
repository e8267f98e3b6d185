#pragma once
#include "withholding/comun/ModeloDeclaracion.h"

// What the projection's computation reads and writes of its window: the boxes every declaration
// has and its own ones. The window copies its controls in, calls the computation and copies the
// result back, so the computation never touches a widget.

struct ModeloProyectada : ModeloDeclaracion {
    QString Casilla19;  // agent NIT, as the window loaded it
    QString Casilla43;  // estimated VAT credit
    QString Casilla44;  // annual tax subject to withholding
    QString Casilla45;  // monthly withholding
};
