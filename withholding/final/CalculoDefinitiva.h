#pragma once
#include "withholding/comun/Expatronos.h"
#include "withholding/comun/RechazosDeclaracion.h"
#include "withholding/final/ModeloDefinitiva.h"
#include <QDate>
#include <QString>
#include <vector>

// The final declaration's computation: boxes 31, 39, 40, 42, 49, 51, 53 and 54 from the boxes the
// user typed, the full-year test, the part-year proration with its own former-employer counters,
// and the certificate amount. The routines that take `EntradasDefinitiva` are pure; the others
// read what they need from the files.

struct EntradasDefinitiva {
    QDate fin_periodo;              // the working annual period's end date
    QDate inicio;                   // the employee's start with the agent
    QString fin;                    // its end date as dd/mm/yyyy, empty when there is none; an end
                                    // after the period's end is given as the period's end
    QDate fin_catalogo = QDate(1900, 1, 1);  // the end date as the catalogue holds it (1 January
                                             // 1900 when none), which the counting of periods reads
    bool tiene_expatronos = false;  // the employee has former-employer rows with the agent
    std::vector<FilaExpatrono> expatronos;
};

struct ProrrateoDefinitiva {
    MotivoRechazo rechazo = MotivoRechazo::Ninguno;
    bool por_dias = false;  // days mode; else months mode
    int dias = 0;           // d, in days mode
    int meses = 0;          // n, in months mode
    ContadoresExpatrono expatrono;
    double impuesto = 0.0;  // unrounded
};

// True when the employee is taxed as a whole year.
bool periodo_completo(const EntradasDefinitiva& e);

// Adds one former-employer period to the counters (acumula_periodo): whole months drop the days
// only for an employee who started on a 1st and has no end date (or one on a 1st). Throws
// DesbordamientoEntero.
void acumula_periodo_expatrono_definitiva(QDate& desde, const QDate& hasta, int anio_periodo, const QDate& inicio_propio,
                                          const QDate& fin_propio, ContadoresExpatrono& contadores);

// Annual tax of the taxable income x for a part year, unrounded. A day or month count of 0 or less,
// or a former-employer count out of the 16-bit range, is refused (see `rechazo`) instead.
ProrrateoDefinitiva calcula_impuesto_proporcional_definitiva(double x, const EntradasDefinitiva& e);

struct ResultadoDefinitiva {
    MotivoRechazo rechazo = MotivoRechazo::Ninguno;  // boxes 42 to 54 left as they were
    bool completo = false;
    ProrrateoDefinitiva prorrateo;
    double valor_constancia = 0.0;  // on the files' inputs: the certificate amount a save would store now
};
// Recomputes the derived boxes and the label Renta_Imponible.
ResultadoDefinitiva calcula_definitiva(ModeloDefinitiva& modelo, const EntradasDefinitiva& e);

// The certificate amount from boxes 51, 52 and 53, given the planned withholding of the months
// before the current one.
double calcula_valor_constancia(const ModeloDefinitiva& modelo, double retenciones_meses_anteriores);

// --- Reading the files (working agent and period) ---

// Reads the employee of box 3 again from the catalogue (start and end date), writes the shared
// employee-date record, and reads the former-employer periods. An employee the agent does not have
// throws ErrorBD, as do database errors.
EntradasDefinitiva lee_entradas_definitiva(const QString& nit);
// The shared employee-date record from a catalogue row (columns nombre_sujeto, finicio_sujeto,
// ffin_sujeto). A row without a start date throws ErrorBD.
class Recordset;
void lee_fechas_sujeto_definitiva(const Recordset& fila);

// calcula_definitiva on the files' inputs, then the certificate amount from the boxes computed, so
// that what a save stores besides the boxes can be worked out too; their errors reach the caller
// as ErrorBD.
ResultadoDefinitiva calcula_definitiva(ModeloDefinitiva& modelo);

// Planned withholding of the employee's months before `mes`; 0 with none. A plan that cannot be
// read throws ErrorBD.
double suma_retenciones_definitiva(const QString& nit, int mes);
// Withholdings practised during the year: the planned months up to the one the employee left in
// the period year, else every planned month. A plan or an end date that cannot be read throws
// ErrorBD.
double suma_retenciones_practicadas(const QString& nit);
// The certificate amount with the planned withholding read for today's month.
double calcula_valor_constancia(const ModeloDefinitiva& modelo);
