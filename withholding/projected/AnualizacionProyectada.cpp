#include "withholding/projected/AnualizacionProyectada.h"
#include "shell/Numeros.h"
#include "shell/Validaciones.h"
#include "withholding/comun/EscalaAnual.h"

namespace {

// Signed 16-bit steps, each checked.
qint16 i16(long valor)
{
    if (valor < -32768 || valor > 32767)
        throw DesbordamientoEntero();
    return static_cast<qint16>(valor);
}
qint16 suma(qint16 a, qint16 b) { return i16(long(a) + long(b)); }
qint16 resta(qint16 a, qint16 b) { return i16(long(a) - long(b)); }
qint16 producto(qint16 a, qint16 b) { return i16(long(a) * long(b)); }

qint16 anio(const QDate& f) { return i16(f.year()); }
qint16 mes(const QDate& f) { return i16(f.month()); }
qint16 dia_del_anio(const QDate& f) { return i16(f.dayOfYear()); }

// 365 less the days of the year before the start, plus the former employers' days. The year
// counts 365 days, also a leap year.
qint16 dias_desde(const QDate& inicio, qint16 dias_expatrono)
{
    return suma(resta(365, resta(dia_del_anio(inicio), 1)), dias_expatrono);
}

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
    if (desde.year() < anio_fin_periodo && hasta.year() == anio_fin_periodo)
        desde = QDate(anio_fin_periodo, 1, 1);

    const qint16 dias = resta(dia_del_anio(hasta), resta(dia_del_anio(desde), 1));
    c.dias = c.dias > 0 ? suma(c.dias, dias) : dias;

    if (desde.day() == 1 && es_fin_de_mes(hasta)) {
        const qint16 hasta_en_meses = suma(producto(12, anio(hasta)), mes(hasta));
        const qint16 desde_en_meses = suma(producto(12, anio(desde)), mes(desde));
        c.meses = suma(c.meses, suma(resta(hasta_en_meses, desde_en_meses), 1));
    }

    // An employee who started on a 1st (and left on one, or has not left) is counted by whole
    // months once a former employer gave some.
    if (fin_empleado.day() > 1 || inicio_empleado.day() > 1)
        return;
    if (c.meses > 0)
        c.dias = 0;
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
        const bool termina_a_tiempo = !con_fin || (fin.day() == 31 && fin.month() == 12 && fin.year() >= y0);
        r.anio_completo = empieza_a_tiempo && termina_a_tiempo;

        // Days rules, the first that holds.
        bool por_dias = true;
        if (s.day() > 1 && s.year() == y0 && !con_fin)
            r.dias = dias_desde(s, dias_ex);
        else if (con_fin && s.year() == y0)
            r.dias = suma(resta(dia_del_anio(fin), resta(dia_del_anio(s), 1)), dias_ex);
        else if (s.day() > 1 && !con_fin && s.month() > 1 && !r.anio_completo)
            r.dias = dias_desde(s, dias_ex);
        else if (!con_fin && dias_ex > 0)
            r.dias = dias_desde(s, dias_ex);
        else
            por_dias = false;

        bool cubierto = false;
        if (!r.anio_completo) {
            r.mes_inicial = s.year() < y0 ? qint16(1) : (s.day() == 1 ? mes(s) : suma(mes(s), 1));
            if (!con_fin || fin.year() > y0)
                r.mes_final = 12;
            else
                r.mes_final = es_fin_de_mes(fin) ? mes(fin) : resta(mes(fin), 1);
            r.meses_con_agente = suma(resta(r.mes_final, r.mes_inicial), 1);
            r.meses = suma(r.meses_con_agente, r.expatrono.meses);
            if (r.meses == 0)
                r.meses = 1;

            // Former employers' time completes the year: taxed as a whole year.
            if (e.tiene_expatronos && r.dias >= 365) {
                por_dias = false;
                cubierto = true;
                r.meses = resta(12, mes(s));
            }
        }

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
            r.base_anual = redondea2(x / r.dias * 365);
            r.impuesto_escala = aplica_escala_anual(r.base_anual);
            r.impuesto = redondea2(r.impuesto_escala / 365 * r.dias);
            break;
        case CasoAnualizacion::Meses:
            // Never 0 here: a count of 0 months is taken as 1.
            r.base_anual = redondea2(x / r.meses * 12);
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
        ResultadoAnualizacion rechazo;
        rechazo.rechazo = MotivoRechazo::Desbordamiento;
        return rechazo;
    }
    return r;
}
