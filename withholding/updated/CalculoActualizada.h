#pragma once
#include "withholding/comun/Expatronos.h"
#include "withholding/comun/PeriodoSujeto.h"
#include "withholding/comun/RechazosDeclaracion.h"
#include "withholding/updated/ModeloActualizada.h"
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class Recordset;

// The update's computation: boxes 31, 39, 40, 42 to 45, the accumulated withholding and the
// subtotal from what the window holds. Every step reads the text the step before wrote, and no
// amount is rounded.

// What outlives an event in the update module (held by the program's context).
struct EstadoActualizada {
    bool credito_iva_automatico = true;  // box 43 follows 6 % of box 31 while true
};
EstadoActualizada& estado_actualizada();

// Everything the computation reads besides the boxes.
struct EntradasActualizada {
    QDate fin_periodo;             // end date of the working annual period
    QDate inicio_sujeto;           // the employee's start with the agent, from the catalogue
    QString fin_sujeto;            // the employee's end date as dd/mm/yyyy, empty when none; a stored
                                   // value that is no date stays as it was stored
    bool tiene_expatronos = false;
    std::vector<FilaExpatrono> expatronos;  // stored order; the first three count days and months
    double retenciones_previas = 0.0;       // the plan's months before the update month
    double retencion_expatronos = 0.0;      // tax withheld by every former employer
    bool credito_iva_automatico = true;
};

// The annual scale as the update applies it: a bound belongs to the lower bracket, and the tax
// is (x - bound) x rate + fixed amount. For x above 0.
double impuesto_escala_actualizada(double x);


// Adds one former-employer period to the counters (acumula_periodo): once a whole-month period
// was counted the days of every period are dropped. Throws DesbordamientoEntero.
void acumula_periodo_expatrono_actualizada(QDate& desde, const QDate& hasta, int anio_periodo, ContadoresExpatrono& c);

// Part-year annual tax of the taxable income x, by days or by whole months.
struct ProrrateoActualizada {
    MotivoRechazo rechazo = MotivoRechazo::Ninguno;
    bool por_dias = false;
    int dias = 0;          // day count (days mode)
    int meses = 0;         // month count (months mode)
    ContadoresExpatrono expatrono;
    double impuesto = 0.0;
};
ProrrateoActualizada calcula_impuesto_proporcional(double x, const EntradasActualizada& e);

enum class ResultadoActualizada {
    Calculado,
    SinSujeto,  // no employee NIT, or not one of the agent's: nothing changed
    Rechazado,  // the tax could not be worked out: boxes 42 to 45 and both sums as they were
};

struct CalculoActualizada {
    ResultadoActualizada resultado = ResultadoActualizada::Calculado;
    MotivoRechazo rechazo = MotivoRechazo::Ninguno;
};

// The computation on given inputs; the month is the model's cmb_meses.
CalculoActualizada calcula_actualizada(ModeloActualizada& m, const EntradasActualizada& e);

// What the computation reads for the employee of the model: nothing (nullopt) when Casilla3 is
// empty or the agent has no such employee. Database errors reach the caller.
std::optional<EntradasActualizada> lee_entradas_actualizada(const ModeloActualizada& m);

// The computation against the files. A refusal shows why
// (title "Corvalin", exclamation). Database errors reach the caller, the boxes unchanged.
CalculoActualizada calcula_actualizada(ModeloActualizada& m);

// Box 43 := 6 % of box 31 when box 31 holds an amount above 0.
void calcula_credito_iva(ModeloActualizada& m);

// Planned withholding of the months before `mes`; 0 when none. A plan that cannot be read throws
// ErrorBD.
double suma_retenciones(const QString& nit, int mes);
// Tax withheld by all the employee's former employers. A null sum says so (title "PlurexISR", no
// icon) and gives 0; a read that fails throws ErrorBD, so that no computation goes on without it.
double suma_retencion_expatronos(const QString& nit);

// Stores the dates of an employee row (nombre_sujeto, finicio_sujeto, ffin_sujeto) in the
// employee-date record.
void lee_fechas_sujeto_actualizada(const Recordset& fila);

// The check of a typed VAT credit c against L = 12 % of box 31.
enum class RevisionCredito {
    SinValor,     // c is 0 (empty, 0, or no number)
    SobreLimite,  // c > L
    Documentado,  // L / 2 < c <= L: needs a supporting document
    Aceptado,     // 0 < c <= L / 2, or negative
};
RevisionCredito revisa_credito_iva(const ModeloActualizada& m);
