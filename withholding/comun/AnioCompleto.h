#pragma once
#include <QDate>
#include <QString>

// True when the employee counts as working the whole year of the annual period `periodo`
// ("Del dd/mm/yyyy al dd/mm/yyyy"): started on 1 January of it, or left on the period's last
// day, or has no end date and started in an earlier year. `fin` is the end date as dd/mm/yyyy
// text, empty when there is none. The caller passes the working period.
bool es_anio_completo(const QDate& inicio, const QString& fin, const QString& periodo);
