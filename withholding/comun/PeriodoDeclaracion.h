#pragma once
#include <QString>

// The agent and annual period a declaration window works on: taken from the working state once,
// when the window loads, so that a later choice of another period (in this copy of the program or
// in another one, through the settings) is noticed instead of mixed into what the window shows.
struct PeriodoDeclaracion {
    QString agente;
    QString periodo;  // the annual period's text

    static PeriodoDeclaracion actual();
    // Still the working agent and period.
    bool vigente() const;
    // As vigente, but a period no longer the working one is said so (the text that asks to open
    // the window again); false then.
    bool comprueba_vigente() const;

    QString inicio() const;  // the period's start date, dd/mm/yyyy
    QString fin() const;     // and its end date
};
