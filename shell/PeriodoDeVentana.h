#pragma once
#include "shell/ModoPeriodo.h"
#include <QString>

// The agent and period a window works on: taken from the working state once, when the window
// loads, so that a later choice of another period (in this copy of the program or in another
// one, through the settings) is noticed instead of mixed into what the window shows or stores.
// An annual window holds the period's text, a monthly one the month and year.

struct PeriodoDeVentana {
    QString agente;
    QString periodo;  // the annual period's text; empty for a month
    int mes = 0;
    int anio = 0;

    static PeriodoDeVentana actual();
    // Still the working agent and period, of either kind.
    bool vigente() const;
    // As vigente, but a period no longer the working one is said so (the text that asks to open
    // the window again); false then.
    bool comprueba_vigente() const;

    QString inicio() const;  // the annual period's start date, dd/mm/yyyy
    QString fin() const;     // and its end date
    // The agent's name from its catalogue; empty when not found. A main file that cannot be
    // read throws ErrorBD.
    QString nombre_agente() const;
};

// The refusal at load of a window that needs a period: true when `elegido` (the kind the window
// needs is chosen); otherwise `aviso` is shown and false.
bool admite_periodo(bool elegido, AvisoPeriodo aviso);
