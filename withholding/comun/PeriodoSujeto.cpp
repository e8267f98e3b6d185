/*
 * Decides from an employee's start and end dates whether the working period is a whole year, and
 * reads the month of leaving from the catalogue's end date.
 */
#include "withholding/comun/PeriodoSujeto.h"
#include "platform/Contexto.h"
#include "shell/AccesoDatos.h"
#include "shell/CatalogoSujetos.h"
#include "shell/Fechas.h"
#include "shell/Periodos.h"

bool es_anio_completo(const QDate& inicio, const QString& fin, const QDate& fin_periodo)
{
    const int anio = fin_periodo.year();
    if (inicio == QDate(anio, 1, 1))
        return true;
    if (!fin.trimmed().isEmpty()) {
        const QDate f = fecha_de_texto(fin);
        // With the period ending 31/12/2024, an end of 15/06/2024 stays 15/06 and fails, while
        // 20/03/2025 is clamped to 31/12/2024 and passes.
        return f.isValid() && fin_acotado(f, fin_periodo) == fin_periodo;
    }
    // An invalid start with a blank end is never a whole year.
    return inicio.isValid() && inicio.year() < anio;
}

bool es_anio_completo(const QDate& inicio, const QString& fin)
{
    return es_anio_completo(inicio, fin, fecha_de_texto(fin_de_periodo(ctx().estado.periodo_actual)));
}

int mes_baja_sujeto(const QString& nit_sujeto)
{
    const std::optional<FechasCatalogo> fechas = fechas_en_catalogo(*abre_conexion(), nit_sujeto, ctx().estado.nit_agente_actual);
    // An employee missing from the catalogue gives 0, as a leaving date in another year does.
    if (!fechas)
        return 0;
    const QDate baja = fecha_de_bd(fechas->fin);
    const QDate fin_periodo = fecha_de_texto(fin_de_periodo(ctx().estado.periodo_actual));
    if (baja.isValid() && fin_periodo.isValid() && baja.year() == fin_periodo.year())
        return baja.month();
    return 0;
}
