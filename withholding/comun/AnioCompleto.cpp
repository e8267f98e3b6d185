/*
 * Decides from the period's end date whether an employee worked its whole year.
 */
#include "withholding/comun/AnioCompleto.h"
#include "shell/Fechas.h"

bool es_anio_completo(const QDate& inicio, const QString& fin, const QString& periodo)
{
    const QDate fin_periodo = fecha_de_texto(fin_de_periodo(periodo));
    const int anio_periodo = fin_periodo.year();
    if (inicio == QDate(anio_periodo, 1, 1))
        return true;
    if (!fin.trimmed().isEmpty() && fecha_de_texto(fin) == fin_periodo)
        return true;
    // With no end date, an invalid start never counts as an earlier year.
    return fin.trimmed().isEmpty() && inicio.isValid() && inicio.year() < anio_periodo;
}
