/*
 * Works out the first month of an employee's withholding plan from the start date the catalogue
 * holds.
 */
#include "withholding/projected/PlanRetenciones.h"
#include "shell/AccesoDatos.h"
#include "shell/CatalogoSujetos.h"
#include "shell/Fechas.h"
#include "withholding/comun/FechasSujeto.h"
#include "withholding/comun/PeriodoSujeto.h"

int primer_mes_plan(const QDate& inicio, bool anio_completo)
{
    if (anio_completo)
        return 1;
    // A start on 15 March gives 4 and one on 1 March gives 3; a start on 15 December gives 13.
    return inicio.day() > 1 ? inicio.month() + 1 : inicio.month();
}

int primer_mes_plan_sujeto(const QString& nit_sujeto, const QString& nit_agente)
{
    QDate inicio = fecha_cero();
    const std::optional<FechasCatalogo> fechas = fechas_en_catalogo(*abre_conexion(), nit_sujeto.trimmed(), nit_agente.trimmed());
    if (fechas && fecha_de_bd(fechas->inicio).isValid())
        inicio = fecha_de_bd(fechas->inicio);
    return primer_mes_plan(inicio, es_anio_completo(inicio, QString()));
}
