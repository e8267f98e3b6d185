#pragma once
#include <QString>
#include <QStringList>

class TrabajoReporte;
struct FilaConstanciaIPF;

// Printing of one general-regime certificate on f1068.rpt.

// The base formula's name and "=" for a concept ("BASE12= " ... "BASE45="); empty for others.
QString formula_base(int concepto);

// Sets the job of the certificate `c`, shown in a grid row with the texts `celdas` (columns 0
// to 10), for the agent's NIT and name: template, formulas 0 to 9 (3 left empty) and title.
void prepara_constancia_ipf(TrabajoReporte& reporte, const FilaConstanciaIPF& c, const QStringList& celdas,
                            const QString& nit_agente, const QString& nombre_agente);
