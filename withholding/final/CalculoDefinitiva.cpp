/*
 * Computes the final declaration's derived boxes and its certificate amount.
 * calcula_definitiva(modelo) reads the inputs from the files through lee_entradas_definitiva,
 * which rewrites the shared employee-date record (fechas_sujeto) and gathers the former-employer
 * rows. It then runs the pure calcula_definitiva on a copy and copies the result back.
 * periodo_completo decides whether box 40 goes through the annual scale whole; otherwise
 * calcula_impuesto_proporcional_definitiva prorates it by days or months. Boxes then chain 42 → 49
 * → 51 → 53/54, each read back from the text just written.
 */
#include "withholding/final/CalculoDefinitiva.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include "platform/Recordset.h"
#include "platform/Reloj.h"
#include "shell/AccesoDatos.h"
#include "shell/Busquedas.h"
#include "shell/CatalogoSujetos.h"
#include "shell/Fechas.h"
#include "shell/Numeros.h"
#include "shell/Periodos.h"
#include "shell/Validaciones.h"
#include "withholding/final/CDefinitiva.h"
#include "withholding/comun/EscalaAnual.h"
#include "withholding/comun/FechasSujeto.h"
#include "withholding/comun/RetencionesPlan.h"
#include <cmath>
#include <cstdlib>

namespace {

double valor(const QString& texto) { return lee_numero_inicial(texto); }

const QString kCero = QStringLiteral("0");

// 365 less the days of the year before the start, plus the former employers' days; a leap year
// counts 365 too.
int dias_desde(const QDate& inicio, int dias_expatrono) { return 365 - (inicio.dayOfYear() - 1) + dias_expatrono; }

// x earned in `cuenta` days (of 365) or months (of 12): its annual tax brought back to that part.
double anualiza(double x, int cuenta, int por_anio)
{
    // Example: x = 30000 over 6 months scales to 60000 a year, and the tax of 60000 is multiplied
    // by 6/12, so half of it is returned.
    return aplica_escala_anual(x / cuenta * por_anio) / por_anio * cuenta;
}

// Only the first three former-employer rows are checked, the same ones the proration counts; the
// text end date is checked only when it is not blank.
bool fechas_validas(const EntradasDefinitiva& e)
{
    if (!e.fin_periodo.isValid() || !e.inicio.isValid())
        return false;
    if (!e.fin.trimmed().isEmpty() && !fecha_de_texto(e.fin).isValid())
        return false;
    if (!e.tiene_expatronos)
        return true;
    for (size_t i = 0; i < e.expatronos.size() && i < 3; ++i)
        if (!e.expatronos[i].desde.isValid() || !e.expatronos[i].hasta.isValid())
            return false;
    return true;
}

} // namespace

bool periodo_completo(const EntradasDefinitiva& e)
{
    const int anio = e.fin_periodo.year();
    const QDate& s = e.inicio;
    const bool sin_fin = e.fin.trimmed().isEmpty();
    const QDate fin = fecha_de_texto(e.fin);
    // Whole year when the employee started on 1 January of the period year and either has no end
    // or ends on a 31 December; only the month and day of that end are compared.
    if (s == QDate(anio, 1, 1) && (sin_fin || (fin.month() == 12 && fin.day() == 31)))
        return true;
    // lee_entradas_definitiva gives any end past the period's end as the period's end, so every
    // end on or after it matches here, whatever the start.
    if (!sin_fin && fin == e.fin_periodo)
        return true;
    if (sin_fin && s.isValid() && s.year() < anio)
        return true;
    // The first former-employer row may complete the year by itself.
    if (e.tiene_expatronos && !e.expatronos.empty()) {
        const FilaExpatrono& primero = e.expatronos.front();
        // Either case makes the whole year hold, whatever the employee's own dates.
        if (primero.desde.year() == anio && primero.desde.month() == 1)
            return true;
        if (primero.desde.isValid() && primero.desde.year() < anio && primero.hasta.year() == anio)
            return true;
    }
    return false;
}

void acumula_periodo_expatrono_definitiva(QDate& desde, const QDate& hasta, int anio_periodo, const QDate& inicio_propio,
                                          const QDate& fin_propio, ContadoresExpatrono& c)
{
    // The counters in `c` add up across calls; the catalogue's end date, not the clamped one, is
    // what the counting reads.
    acumula_periodo(desde, hasta, anio_periodo, c, FechasPropias{inicio_propio, fin_propio});
}

// The update's proration with the final declaration's own differences:
// - the months switch looks at the employee's own days (d less the former employers' days);
// - the months count takes the employee's own end month when there is one;
// - the former-employer days are dropped only as acumula_periodo_expatrono_definitiva says.
ProrrateoDefinitiva calcula_impuesto_proporcional_definitiva(double x, const EntradasDefinitiva& e)
{
    ProrrateoDefinitiva r;
    if (!fechas_validas(e)) {
        r.rechazo = MotivoRechazo::FechaInvalida;
        return r;
    }
    const int anio = e.fin_periodo.year();
    if (e.tiene_expatronos) {
        // An overflow in the counters becomes the Desbordamiento refusal instead of an exception.
        try {
            for (size_t i = 0; i < e.expatronos.size() && i < 3; ++i) {
                // A copy, since the counting takes `desde` by reference and the input row must
                // stay as given.
                QDate desde = e.expatronos[i].desde;
                acumula_periodo_expatrono_definitiva(desde, e.expatronos[i].hasta, anio, e.inicio, e.fin_catalogo, r.expatrono);
            }
        } catch (const DesbordamientoEntero&) {
            r.rechazo = MotivoRechazo::Desbordamiento;
            return r;
        }
    }
    const int dias_ex = r.expatrono.dias;
    const QDate& s = e.inicio;
    const bool con_fin = !e.fin.trimmed().isEmpty();
    const QDate fin = fecha_de_texto(e.fin);

    // Days mode: the first case that holds.
    r.por_dias = true;
    // Examples: start 15 March (day 74) with no end and no former employers gives 365 − 73 = 292
    // days; a start in an earlier year with an end on 30 June gives 181 plus the former-employer
    // days. When no case holds, months mode is used.
    if (!con_fin && s.year() == anio && s.day() > 1)
        r.dias = dias_desde(s, dias_ex);
    else if (con_fin && s.year() != anio)
        r.dias = fin.dayOfYear() + dias_ex;
    else if (!con_fin && dias_ex > 0)
        r.dias = dias_desde(s, dias_ex);
    else if (con_fin && dias_ex > 0)
        r.dias = std::abs(fin.dayOfYear() - s.dayOfYear()) + 1 + dias_ex;
    else
        r.por_dias = false;

    // A whole year of the employee's own days with former employers goes by months, unless the
    // employee started before the period year and stays to its end.
    const bool hasta_fin_de_anio = s.year() < anio && con_fin && fin.month() == 12 && fin.day() == 31 && fin.year() >= anio;
    // r.dias − dias_ex is the employee's own days; in months mode r.dias is 0, so this cannot
    // switch anything.
    if (!hasta_fin_de_anio && e.tiene_expatronos && r.dias - dias_ex >= 365)
        r.por_dias = false;

    if (r.por_dias) {
        // This refusal also keeps anualiza from dividing by zero.
        if (r.dias <= 0) {
            r.rechazo = MotivoRechazo::DiasCero;
            return r;
        }
        r.impuesto = anualiza(x, r.dias, 365);
        return r;
    }
    int meses_propios;
    // Example: start in April of the period year, no end, period ending in December: 12 − 4 + 1 =
    // 9 months. A start in an earlier year counts from January.
    if (s.year() == anio)
        meses_propios = (con_fin ? fin.month() : e.fin_periodo.month()) - s.month() + 1;
    else
        meses_propios = con_fin ? fin.month() : e.fin_periodo.month();
    r.meses = meses_propios + r.expatrono.meses;
    if (r.meses <= 0) {
        r.rechazo = MotivoRechazo::MesesCero;
        return r;
    }
    r.impuesto = anualiza(x, r.meses, 12);
    return r;
}

ResultadoDefinitiva calcula_definitiva(ModeloDefinitiva& m, const EntradasDefinitiva& e)
{
    ResultadoDefinitiva r;
    // Runs before box 40 is read, so x is taken after the totals are worked out.
    totaliza_renta_y_deducciones(m, m.Casilla35);

    const double x = valor(m.Casilla40);
    QString casilla42 = kCero;
    // With no positive taxable income, box 42 stays "0" and the period is not looked at.
    if (x > 0) {
        r.completo = periodo_completo(e);
        if (r.completo) {
            casilla42 = texto_con_signo(redondea2(aplica_escala_anual(x)));
        } else {
            r.prorrateo = calcula_impuesto_proporcional_definitiva(x, e);
            // A refusal returns before box 42 is written, so boxes 42 to 54 keep their values.
            if (r.prorrateo.rechazo != MotivoRechazo::Ninguno) {
                r.rechazo = r.prorrateo.rechazo;
                return r;
            }
            casilla42 = texto_con_signo(r.prorrateo.impuesto);
        }
    }
    m.Casilla42 = casilla42;

    const double v42 = valor(m.Casilla42);
    const double v48 = valor(m.Casilla48);
    // Example: box 42 = 1000 and box 48 = 1200 give 0, because box 42 does not exceed box 48.
    m.Casilla49 = v42 > 0 ? texto_con_signo(redondea2(redondea2(v42) - v48)) : kCero;
    if (v42 <= v48)
        m.Casilla49 = kCero;

    const double v49 = valor(m.Casilla49);
    // Box 51 can be negative: box 49 = 500 and box 50 = 700 give −200.
    m.Casilla51 = v49 > 0 ? texto_con_signo(v49 - valor(m.Casilla50)) : kCero;

    const double v51 = valor(m.Casilla51);
    const double retenido = redondea2(valor(m.Casilla52));
    const double diferencia = v51 - retenido;
    // Example: box 51 = 300 and box 52 = 500 give box 53 = 0 and box 54 = 200.
    m.Casilla53 = (v51 > 0 && diferencia >= 0) ? texto_simple(redondea2(diferencia)) : kCero;
    m.Casilla54 = (x <= 0 || diferencia >= 0) ? kCero : texto_simple(std::fabs(diferencia));
    // A VAT credit that covers the whole tax leaves everything withheld and credited in excess.
    if (redondea2(v48) >= redondea2(v42))
        m.Casilla54 = texto_simple(std::fabs(valor(m.Casilla50) + valor(m.Casilla52)));
    return r;
}

double calcula_valor_constancia(const ModeloDefinitiva& m, double anteriores)
{
    const double v51 = valor(m.Casilla51);
    const double v52 = valor(m.Casilla52);
    const double v53 = valor(m.Casilla53);
    double r = 0.0;
    // Example: box 51 = 1000 and box 53 = 400 give 600. With box 53 = 0, the planned amount is
    // replaced by box 52 when box 52 is positive.
    if (v51 >= 0 && v53 == 0)
        r = anteriores;
    if (v51 <= 0 || v53 <= 0) {
        if (v52 > 0)
            r = v52;
        return r;
    }
    if (v51 - v53 > 0)
        r = v51 - v53;
    return r;
}

void lee_fechas_sujeto_definitiva(const Recordset& fila)
{
    // The start date is checked before the shared record is touched, so a refusal leaves that
    // record as it was.
    const QDate inicio = fecha_de_bd(fila.campo("finicio_sujeto"));
    if (!inicio.isValid())
        throw ErrorBD(QStringLiteral("El empleado no tiene una fecha de inicio válida en el catálogo."));
    FechasSujeto& r = fechas_sujeto();
    r.fecha_inicio_sujeto = inicio;
    // With a null end, only the flag is cleared; fecha_fin_sujeto keeps its earlier value.
    if (!fila.campo("ffin_sujeto").isNull()) {
        r.fecha_fin_sujeto = fecha_de_bd(fila.campo("ffin_sujeto"));
        r.tiene_fecha_fin = true;
    } else {
        r.tiene_fecha_fin = false;
    }
}

EntradasDefinitiva lee_entradas_definitiva(const QString& nit)
{
    const QString sujeto = nit.trimmed();
    const QString agente = ctx().estado.nit_agente_actual.trimmed();
    EntradasDefinitiva e;
    e.fin_periodo = fecha_de_texto(fin_de_periodo(ctx().estado.periodo_actual));
    {
        const Recordset rs = sujeto_con_fechas(*abre_conexion(), sujeto, agente);
        // An employee the working agent does not have throws ErrorBD instead of computing on empty
        // dates.
        if (rs.eof())
            throw ErrorBD(QStringLiteral("El empleado %1 no está en el catálogo del agente.").arg(sujeto));
        // The computation uses the dates of the employee it computes, read now.
        lee_fechas_sujeto_definitiva(rs);
        const FechasSujeto& f = fechas_sujeto();
        e.inicio = f.fecha_inicio_sujeto;
        if (f.tiene_fecha_fin) {
            e.fin_catalogo = f.fecha_fin_sujeto;
            // An end after the period's end counts as the period's last day.
            const QDate fin = (e.fin_periodo.isValid() && f.fecha_fin_sujeto > e.fin_periodo) ? e.fin_periodo : f.fecha_fin_sujeto;
            e.fin = texto_de_fecha(fin);
        }
    }
    e.tiene_expatronos = tiene_expatronos(sujeto);
    if (!e.tiene_expatronos)
        return e;
    e.expatronos = lee_expatronos(sujeto);
    return e;
}

ResultadoDefinitiva calcula_definitiva(ModeloDefinitiva& modelo)
{
    // The inputs are read before anything is written, so an ErrorBD leaves the model untouched.
    ModeloDefinitiva calculado = modelo;
    ResultadoDefinitiva r = calcula_definitiva(calculado, lee_entradas_definitiva(modelo.Casilla3));
    // The certificate amount is worked out only from boxes that were actually recomputed.
    if (r.rechazo == MotivoRechazo::Ninguno)
        r.valor_constancia = calcula_valor_constancia(calculado);
    modelo = calculado;
    return r;
}

double suma_retenciones_definitiva(const QString& nit, int mes) { return suma_plan_antes_de(nit.trimmed(), mes); }

double suma_retenciones_practicadas(const QString& nit)
{
    // A leaving month m sums the months before m + 1, so it includes month m; 13 sums all twelve
    // months.
    const int mes = mes_baja_sujeto(nit.trimmed());
    if (mes > 0)
        return suma_retenciones_definitiva(nit, mes + 1);
    return suma_retenciones_definitiva(nit, 13);
}

double calcula_valor_constancia(const ModeloDefinitiva& modelo)
{
    // The months before today's month, taken from the context's clock.
    return calcula_valor_constancia(modelo, suma_retenciones_definitiva(modelo.Casilla3, ctx().reloj->hoy().month()));
}
