/*
 * Computes the annual tax of a projection from the taxable income and the employee's dates,
 * reading no file or context. anualiza_impuesto_proyectado first checks the dates
 * (fechas_validas), then adds the former employers' withholding and time through
 * acumula_periodo_expatrono. It then decides whether the year is complete and picks the days,
 * months, covered or full-year case. The income is scaled to a year, taxed with the annual scale
 * and the tax scaled back. A DesbordamientoEntero thrown anywhere in the computation becomes a
 * result that carries only the rejection.
 */
#include "withholding/projected/AnualizacionProyectada.h"
#include "shell/Numeros.h"
#include "shell/Validaciones.h"
#include "withholding/comun/EscalaAnual.h"

namespace {

// 365 less the days of the year before the start, plus the former employers' days. The year
// counts 365 days, also a leap year.
qint16 dias_desde(const QDate& inicio, qint16 dias_expatrono)
{
    // Worked: a start on 1 February is day 32, so 365 - 31 = 334 days, plus the former employers'
    // days.
    return suma16(resta16(365, resta16(dia_del_anio16(inicio), 1)), dias_expatrono);
}

// The catalogue dates are checked only when a former-employer row will be counted, and only the
// first three rows' dates, the same rows whose time is counted.
bool fechas_validas(const EntradasAnualizacion& e)
{
    if (!e.inicio_periodo.isValid() || !e.fin_periodo.isValid() || !e.fechas.fecha_inicio_sujeto.isValid())
        return false;
    if (e.fechas.tiene_fecha_fin && !e.fechas.fecha_fin_sujeto.isValid())
        return false;
    if (!e.tiene_expatronos)
        return true;
    for (size_t i = 0; i < e.expatronos.size() && i < 3; ++i) {
        if (!e.expatronos[i].desde.isValid() || !e.expatronos[i].hasta.isValid())
            return false;
        if (!e.inicio_catalogo.isValid() || !e.fin_catalogo.isValid())
            return false;
    }
    return true;
}

} // namespace

void acumula_periodo_expatrono(QDate& desde, const QDate& hasta, int anio_fin_periodo, const QDate& inicio_empleado,
                               const QDate& fin_empleado, ContadoresExpatrono& c)
{
    acumula_periodo(desde, hasta, anio_fin_periodo, c, FechasPropias{inicio_empleado, fin_empleado});
}

ResultadoAnualizacion anualiza_impuesto_proyectado(double x, const EntradasAnualizacion& e)
{
    ResultadoAnualizacion r;
    if (!fechas_validas(e)) {
        r.rechazo = MotivoRechazo::FechaInvalida;
        return r;
    }
    try {
        const int y0 = e.inicio_periodo.year();
        const int y1 = e.fin_periodo.year();
        const QDate& s = e.fechas.fecha_inicio_sujeto;
        const bool con_fin = e.fechas.tiene_fecha_fin;
        const QDate& fin = e.fechas.fecha_fin_sujeto;

        // Former employers: every row adds its withholding, the first three their time.
        if (e.tiene_expatronos) {
            // Withholding is summed over every row, but only indexes 0 to 2 pass their period to
            // the counters; desde is copied because acumula_periodo_expatrono takes it by
            // reference.
            for (size_t i = 0; i < e.expatronos.size(); ++i) {
                r.retencion_expatronos += e.expatronos[i].retencion;
                if (i < 3) {
                    QDate desde = e.expatronos[i].desde;
                    acumula_periodo_expatrono(desde, e.expatronos[i].hasta, y1, e.inicio_catalogo, e.fin_catalogo, r.expatrono);
                }
            }
        }
        const qint16 dias_ex = r.expatrono.dias;

        // Full year: started on 1 January of a year not after the period's, or in an earlier
        // year; and no end date, or an end on 31 December of a year not before the period's.
        const bool empieza_a_tiempo = (s.day() == 1 && s.month() == 1 && s.year() <= y0) || s.year() < y0;
        // Worked: a start on 1 January 2023 for a 2024 period with no end date is a full year; a
        // start on 2 January 2024 is not.
        const bool termina_a_tiempo = !con_fin || (fin.day() == 31 && fin.month() == 12 && fin.year() >= y0);
        r.anio_completo = empieza_a_tiempo && termina_a_tiempo;

        // Days rules, the first that holds.
        bool por_dias = true;
        // Worked for the second rule: 1 March to 31 August of a non-leap year gives 243 - 59 = 184
        // days, plus the former employers' days.
        if (s.day() > 1 && s.year() == y0 && !con_fin)
            r.dias = dias_desde(s, dias_ex);
        else if (con_fin && s.year() == y0)
            r.dias = suma16(resta16(dia_del_anio16(fin), resta16(dia_del_anio16(s), 1)), dias_ex);
        else if (s.day() > 1 && !con_fin && s.month() > 1 && !r.anio_completo)
            r.dias = dias_desde(s, dias_ex);
        else if (!con_fin && dias_ex > 0)
            r.dias = dias_desde(s, dias_ex);
        else
            por_dias = false;

        bool cubierto = false;
        if (!r.anio_completo) {
            // Worked: a start on 15 March of the period year gives month 4; with no end date
            // mes_final is 12, so 9 months with the agent.
            r.mes_inicial = s.year() < y0 ? qint16(1) : (s.day() == 1 ? mes16(s) : suma16(mes16(s), 1));
            if (!con_fin || fin.year() > y0)
                r.mes_final = 12;
            else
                r.mes_final = es_fin_de_mes(fin) ? mes16(fin) : resta16(mes16(fin), 1);
            r.meses_con_agente = suma16(resta16(r.mes_final, r.mes_inicial), 1);
            r.meses = suma16(r.meses_con_agente, r.expatrono.meses);
            if (r.meses == 0)
                r.meses = 1;

            // Former employers' time completes the year: taxed as a whole year.
            if (e.tiene_expatronos && r.dias >= 365) {
                por_dias = false;
                cubierto = true;
                // In the covered case meses is only recorded; the tax below uses the whole income.
                r.meses = resta16(12, mes16(s));
            }
        }

        // A days rule wins over a full year, so a full year with former employers' days and no end
        // date is taxed by days.
        if (por_dias)
            r.caso = CasoAnualizacion::Dias;
        else if (r.anio_completo)
            r.caso = CasoAnualizacion::AnioCompleto;
        else if (cubierto)
            r.caso = CasoAnualizacion::Cubierto;
        else
            r.caso = CasoAnualizacion::Meses;

        switch (r.caso) {
        case CasoAnualizacion::Dias:
            if (r.dias == 0) {
                r.rechazo = MotivoRechazo::DiasCero;
                return r;
            }
            // Worked: x = 100000 over 200 days gives a base of 182500.00 and 200/365 of the
            // scale's tax.
            r.base_anual = redondea2(x / r.dias * 365);
            r.impuesto_escala = aplica_escala_anual(r.base_anual);
            r.impuesto = redondea2(r.impuesto_escala / 365 * r.dias);
            break;
        case CasoAnualizacion::Meses:
            // Never 0 here: a count of 0 months is taken as 1.
            r.base_anual = redondea2(x / r.meses * 12);
            // Worked: x = 90000 over 9 months gives a base of 120000.00 and 9/12 of the scale's
            // tax.
            r.impuesto_escala = aplica_escala_anual(r.base_anual);
            r.impuesto = redondea2(r.impuesto_escala / 12 * r.meses);
            break;
        case CasoAnualizacion::AnioCompleto:
        case CasoAnualizacion::Cubierto:
            r.base_anual = redondea2(x);
            r.impuesto_escala = aplica_escala_anual(r.base_anual);
            r.impuesto = redondea2(r.impuesto_escala);
            break;
        }
    } catch (const DesbordamientoEntero&) {
        // A fresh result, so no count or amount from before the overflow is returned.
        ResultadoAnualizacion rechazo;
        rechazo.rechazo = MotivoRechazo::Desbordamiento;
        return rechazo;
    }
    return r;
}
