#pragma once
#include "withholding/comun/Expatronos.h"
#include "withholding/comun/FechasSujeto.h"
#include <QDate>
#include <QtGlobal>
#include <vector>

// Annual tax of a projection when the employee works only part of the period year: the taxable
// income is annualised by days or by whole months, taxed with the annual scale and brought back
// to the part of the year; former employers' time may complete the year. Pure: every input is
// given, nothing is read from the files or the context.

struct EntradasAnualizacion {
    QDate inicio_periodo;     // the working annual period's start date
    QDate fin_periodo;        // and its end date
    FechasSujeto fechas;      // the employee-date record, as found
    bool tiene_expatronos = false;           // the agent has former-employer rows for the employee
    std::vector<FilaExpatrono> expatronos;   // those rows (only read while tiene_expatronos)
    // The employee's own dates in the catalogue, which the counting of former-employer periods
    // looks at; fin_catalogo is 1 January 1900 when the employee has no end date.
    QDate inicio_catalogo;
    QDate fin_catalogo = QDate(1900, 1, 1);
};

enum class CasoAnualizacion { AnioCompleto, Dias, Cubierto, Meses };

struct ResultadoAnualizacion {
    MotivoRechazo rechazo = MotivoRechazo::Ninguno;
    CasoAnualizacion caso = CasoAnualizacion::Meses;
    bool anio_completo = false;
    qint16 dias = 0;               // day count, 0 unless a days rule held
    qint16 mes_inicial = 0;        // first and last whole month with the agent (part year only)
    qint16 mes_final = 0;
    qint16 meses_con_agente = 0;   // mes_final - mes_inicial + 1
    qint16 meses = 0;              // months to annualise by (former employers' included); in the
                                   // covered case 12 - month of the start
    ContadoresExpatrono expatrono;
    double retencion_expatronos = 0.0;  // all former employers' withholding
    double base_anual = 0.0;            // rounded to cents
    double impuesto_escala = 0.0;       // the scale's tax of the base
    double impuesto = 0.0;              // annual tax, rounded to cents
};

// Adds one former-employer period to the counters (acumula_periodo): whole months drop the days
// only when the employee started with the agent on a 1st (and has no end date, or one on a 1st).
// Throws DesbordamientoEntero.
void acumula_periodo_expatrono(QDate& desde, const QDate& hasta, int anio_fin_periodo, const QDate& inicio_empleado,
                               const QDate& fin_empleado, ContadoresExpatrono& contadores);

// Annual tax of the taxable income x. Only the first three former-employer rows count towards
// days and months; all of them add their withholding. A day count of 0, a date that is not a
// date or a 16-bit overflow give a result whose `rechazo` says why, and no amounts.
ResultadoAnualizacion anualiza_impuesto_proyectado(double renta_imponible, const EntradasAnualizacion& entradas);
