#pragma once
#include "tests/support/EntornoPrueba.h"
#include "tests/support/ui/DialogosGuion.h"

// EntornoPrueba plus the scripted modal windows and choosers, for window tests.
class EntornoVentanas : public EntornoPrueba {
public:
    explicit EntornoVentanas(QDate hoy = QDate(2010, 6, 15)) : EntornoPrueba(hoy) { contexto.dialogos = &dialogos; }
    DialogosGuion dialogos;
};
