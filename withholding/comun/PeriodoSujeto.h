#pragma once
// How the employee stands in the working period: a whole year or not, and the month of leaving.
#include <QDate>
#include <QString>

// Whole year: started on 1 January of the period year, or left on the period's last day (or
// later: a later end counts as that day), or has no end date and started in an earlier year.
bool es_anio_completo(const QDate& inicio, const QString& fin, const QDate& fin_periodo);
// The same against the working period.
bool es_anio_completo(const QDate& inicio, const QString& fin);

// An end date after the period counts as the period's last day.
inline QDate fin_acotado(const QDate& fin, const QDate& fin_periodo) { return fin > fin_periodo ? fin_periodo : fin; }

// The month (1 to 12) the employee left the working agent when that was in the year of the
// working period; 0 otherwise. An end date that cannot be read throws ErrorBD: an employee is
// never taken as still working for want of it.
int mes_baja_sujeto(const QString& nit_sujeto);
