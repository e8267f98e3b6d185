#pragma once
#include "withholding/projected/AnualizacionProyectada.h"
#include "withholding/comun/FechasSujeto.h"
#include "withholding/comun/RechazosDeclaracion.h"
#include "withholding/projected/ModeloProyectada.h"
#include <QString>

class Recordset;

// The projection's computation and what it reads of the files.

// Stores in the employee-date record the dates of the employee row the projection window read
// (columns nombre_sujeto, finicio_sujeto, ffin_sujeto, positioned on the row): the start date
// always; the end date and "has an end" when the row has one, else "no end" with the previous end
// date left in place. A row without a start date throws ErrorBD and leaves the record unchanged.
void lee_fechas_sujeto(const Recordset& fila);
// The same into another record.
void lee_fechas_sujeto(const Recordset& fila, FechasSujeto& destino);

// Reads the catalogue row of the employee (the trimmed NIT) under the working agent on the main
// file; when there is one, stores its dates in the record, gives its name and returns true.
// False, with nothing written, when the agent has no such employee. Database errors reach the caller.
bool lee_sujeto_proyectada(const QString& nit, QString* nombre = nullptr);

// What the annualisation of the employee (the NIT as the list box holds it) reads: the working
// period, the employee-date record, and from the files the former-employer rows and, when there
// are some, the employee's catalogue dates. Without a working annual period nothing is read and
// the computation refuses. Database errors, and an employee missing from the catalogue while
// former-employer rows exist, throw ErrorBD.
EntradasAnualizacion lee_entradas_anualizacion(const QString& nit);

// The sum of the net incomes (own, other and former employers) as the window writes it into box 31.
QString total_renta_neta(const ModeloProyectada& modelo);

// Empties the amounts to take another employee's (the common ones, former employers included,
// and boxes 43 to 45) and gives the two labels back the caption and colour they open with.
void limpia_montos_proyectada(ModeloProyectada& modelo);

// The annual tax as box 42 receives it, and boxes 44 and 45 with the colour of IMPUESTO2, written
// into the model. When refused (see `rechazo`), the model is left as it was and casilla42 is empty.
struct ImpuestoProyectado {
    MotivoRechazo rechazo = MotivoRechazo::Ninguno;
    ResultadoAnualizacion anual;
    QString casilla42;
};
ImpuestoProyectado calcula_impuesto_proyectada(ModeloProyectada& modelo, const EntradasAnualizacion& entradas);

enum class ResultadoCalculo {
    Completo,     // every derived box computed
    Detenido,     // box 31 empty, or income less deductions exactly -36000 (the window as it opens):
                  // box 39 only
    SinImpuesto,  // no employee NIT: boxes 39, 40 and 43 only
    Rechazado,    // the tax could not be computed (a message said why): boxes 42 to 45 and the
                  // colour of IMPUESTO2 unchanged
};
// Whether the window may offer to save what the computation left: only a complete one, so that
// boxes a stopped or refused computation left behind are never stored.
inline bool permite_grabar(ResultadoCalculo r) { return r == ResultadoCalculo::Completo; }

// Recomputes boxes 39, 40 (with the caption and colour of Renta_Imponible), 43, 42, 44 (with the
// colour of IMPUESTO2) and 45 from boxes 31 to 38 and the employee NIT. A refusal shows its
// message (title "Corvalin", exclamation icon). The annualisation's inputs are read only when
// the tax is computed:
// - from `entradas` as given,
ResultadoCalculo calcula_proyectada(ModeloProyectada& modelo, const EntradasAnualizacion& entradas);
// - or from the working state and the files (lee_entradas_anualizacion); their errors reach the
//   caller as ErrorBD, boxes 42 to 45 unchanged.
ResultadoCalculo calcula_proyectada(ModeloProyectada& modelo);
// - or as the last, but with the dates the catalogue holds now for the employee of box 3 (when
//   it is there), not those another window may have loaded into the record since; the record
//   itself is left as it is. The projection window computes this way.
ResultadoCalculo calcula_proyectada_sujeto(ModeloProyectada& modelo);
