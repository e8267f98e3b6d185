#pragma once
#include <QString>

class TrabajoReporte;

// Reprint of the working agent's stored form 108 or 107 from the year file of a chosen period
// (yy: its two digits). Nothing is written.

// True when the year file holds exactly one stored form of the agent.
bool existe_conciliacion_periodo(const QString& yy);
bool existe_declaracion_periodo(const QString& yy);

// Form 108 from its stored rows; does nothing when there is none.
void imprime_formulario_108(const QString& nit, const QString& yy, TrabajoReporte& reporte);
// Form 107 from its stored rows and the stored form 108; its entries are cleared first, so a
// month the file lacks prints empty. Without form 108 its message shows and nothing runs.
void imprime_formulario_107(const QString& nit, const QString& yy, TrabajoReporte& reporte);
