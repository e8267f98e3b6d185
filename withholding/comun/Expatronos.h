#pragma once
#include "withholding/comun/Entero16.h"
#include "withholding/comun/TiposDeclaracion.h"
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// The former employers of an employee as the three declarations count and show them.

// Former employers' days and whole months, counted afresh in every computation.
struct ContadoresExpatrono {
    qint16 dias = 0;
    qint16 meses = 0;
};

// The employee's own start and end with the agent (1 January 1900 for no end), which decide
// whether whole months drop the days already counted.
struct FechasPropias {
    QDate inicio;
    QDate fin = QDate(1900, 1, 1);
};

// Adds one former-employer period to the counters. A period from before the year of the period's
// end into that year counts from 1 January (`desde` changes for the caller). Its days always count
// (added to days counted before, or starting them afresh when none are); its months only when it
// runs from a 1st to a month's end. Then whole months drop the days: always without `propias`
// (the update), else only for an employee who started on a 1st and has no end or one on a 1st.
// Every step is signed 16-bit: leaving that range throws DesbordamientoEntero.
void acumula_periodo(QDate& desde, const QDate& hasta, int anio_fin_periodo, ContadoresExpatrono& contadores,
                     const std::optional<FechasPropias>& propias);

// The employee's former-employer rows under the working agent in the working year file, in
// stored order. Database errors reach the caller.
std::vector<FilaExpatrono> lee_expatronos(const QString& nit_sujeto);
