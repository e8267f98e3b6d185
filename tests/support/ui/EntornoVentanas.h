#pragma once
#include "tests/support/EntornoPrueba.h"
#include "tests/support/ui/DialogosGuion.h"
#include "tests/support/ui/VigiaAvisosQt.h"

// EntornoPrueba plus the scripted modal windows and choosers, for window tests. A test closes
// what it opens: a window still shown when the fixture goes fails the test (and is discarded, so
// that it cannot reach the next test). While it lives, a warning from Qt fails the test (see
// VigiaAvisosQt).
class EntornoVentanas : public EntornoPrueba {
    VigiaAvisosQt avisos_;  // made first and gone last: it watches all that follows

public:
    explicit EntornoVentanas(QDate hoy = QDate(2010, 6, 15)) : EntornoPrueba(hoy) { contexto.dialogos = &dialogos; }
    ~EntornoVentanas();
    DialogosGuion dialogos;

protected:
    // Fails the test naming every window still shown, then discards those windows.
    static void revisa_ventanas_abiertas();
};
