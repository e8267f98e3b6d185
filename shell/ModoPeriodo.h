#pragma once
#include <QString>

// Which kind of working period a window finds chosen when it loads. The windows that need one
// refuse to work without it; these are the tests they make and the warnings they show.

enum class ModoPeriodo { Ninguno, Anual, Mensual };

// An annual period is chosen: periodo_actual is not empty.
bool periodo_anual_elegido();
// A monthly period is chosen: the agent's NIT, the month and the year are all set.
bool periodo_mensual_elegido();
// For the windows that work with either kind: an annual period first, else a month or a year.
ModoPeriodo modo_periodo();
// For the windows that also need the agent: a monthly period first, else an annual period,
// each with the agent's NIT.
ModoPeriodo modo_periodo_con_agente();

enum class AvisoPeriodo {
    Anual,         // the window needs an annual period
    Mensual,       // the window needs a monthly period
    AntesMensual,  // the certificate entry's own wording of the monthly one
    Periodo,       // either kind, for the bulk load
    PeriodoYNit,   // either kind, with the agent
    Cambiado,      // a window's period is no longer the working one: chosen again since it opened
};

QString texto_aviso(AvisoPeriodo aviso);
// Shows the warning as those windows do: exclamation icon, title "Corvalin", OK button.
void avisa_falta_periodo(AvisoPeriodo aviso);
