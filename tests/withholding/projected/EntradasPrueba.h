#pragma once
#include "withholding/projected/AnualizacionProyectada.h"
#include <vector>

// Inputs of the projection's tax for tests: a calendar-year period and an employee whose
// catalogue dates are the ones in the employee-date record.

inline QDate d(int dia, int mes, int anio) { return QDate(anio, mes, dia); }

inline EntradasAnualizacion entradas(QDate inicio, QDate fin, std::vector<FilaExpatrono> expatronos, int anio)
{
    EntradasAnualizacion e;
    e.inicio_periodo = d(1, 1, anio);
    e.fin_periodo = d(31, 12, anio);
    e.fechas.fecha_inicio_sujeto = inicio;
    e.fechas.tiene_fecha_fin = fin.isValid();
    if (fin.isValid())
        e.fechas.fecha_fin_sujeto = fin;
    e.tiene_expatronos = !expatronos.empty();
    e.expatronos = std::move(expatronos);
    e.inicio_catalogo = inicio;
    e.fin_catalogo = fin.isValid() ? fin : d(1, 1, 1900);
    return e;
}
