/*
 * Works out the update's annual tax and new monthly withholding from a declaration model.
 * lee_entradas_actualizada gathers the employee's dates, the planned and former-employer
 * withholding and the credit mode from the database and shared state; calcula_actualizada then
 * writes boxes 42 to 45, the accumulated withholding and the subtotal. A part-year employee goes
 * through calcula_impuesto_proporcional, which annualises the income by days or by months, taxes
 * it on the scale and scales the tax back. A refusal returns before box 42 is written, so the tax
 * boxes keep their former text; the one-argument calcula_actualizada shows its message.
 */
#include "withholding/updated/CalculoActualizada.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include "platform/Mensajes.h"
#include "platform/Recordset.h"
#include "shell/AccesoDatos.h"
#include "shell/Avisos.h"
#include "shell/Busquedas.h"
#include "shell/CatalogoSujetos.h"
#include "shell/Fechas.h"
#include "shell/Numeros.h"
#include "shell/Periodos.h"
#include "shell/Validaciones.h"
#include "withholding/comun/ConstantesDeclaracion.h"
#include "withholding/comun/EscalaAnual.h"
#include "withholding/comun/FechasSujeto.h"
#include "withholding/comun/RetencionesPlan.h"
#include <array>
#include <cstdlib>

namespace {

double valor(const QString& texto) { return lee_numero_inicial(texto); }

} // namespace

EstadoActualizada& estado_actualizada() { return ctx().estados.de<EstadoActualizada>(); }

// The first bracket of kTramosEscalaAnual, in stored order, whose bound lies below x decides the
// tax: with a bound of 300000 and x of 400000, the excess of 100000 is taxed at that bracket's
// rate and its fixed amount is added.
double impuesto_escala_actualizada(double x)
{
    // Here a bound belongs to the bracket below it, and the excess is taxed before the fixed
    // amount is added.
    for (const TramoEscala& t : kTramosEscalaAnual) {
        if (x > t.desde)
            return (x - t.desde) * (t.tasa / 100.0) + t.importe_fijo;
    }
    // Reached only when x is on or below every bound, such as x of 0 or less; the whole of x is
    // then taxed at the last bracket's rate, with no fixed amount.
    return kTramosEscalaAnual.back().tasa / 100.0 * x;
}

void acumula_periodo_expatrono_actualizada(QDate& desde, const QDate& hasta, int anio_periodo, ContadoresExpatrono& c)
{
    acumula_periodo(desde, hasta, anio_periodo, c, std::nullopt);
}

ProrrateoActualizada calcula_impuesto_proporcional(double x, const EntradasActualizada& e)
{
    ProrrateoActualizada r;
    const int anio = e.fin_periodo.year();
    const QDate& s = e.inicio_sujeto;
    const bool tiene_fin = !e.fin_sujeto.trimmed().isEmpty();
    const QDate fin = tiene_fin ? fecha_de_texto(e.fin_sujeto) : QDate();
    if (!e.fin_periodo.isValid() || !s.isValid() || (tiene_fin && !fin.isValid())) {
        r.rechazo = MotivoRechazo::FechaInvalida;
        return r;
    }
    const QDate f = fin_acotado(fin, e.fin_periodo);

    if (e.tiene_expatronos) {
        // Only the first three former employers count, in stored order, and a bad date in any of
        // them refuses the whole computation.
        for (size_t i = 0; i < e.expatronos.size() && i < 3; ++i) {
            QDate desde = e.expatronos[i].desde;
            if (!desde.isValid() || !e.expatronos[i].hasta.isValid()) {
                r.rechazo = MotivoRechazo::FechaInvalida;
                return r;
            }
            try {
                acumula_periodo_expatrono_actualizada(desde, e.expatronos[i].hasta, anio, r.expatrono);
            } catch (const DesbordamientoEntero&) {
                r.rechazo = MotivoRechazo::Desbordamiento;
                return r;
            }
        }
    }

    const int dias_ex = r.expatrono.dias;
    // Days from the start date through day 365, plus the former employers' days: a start on 1
    // March of a common year (day 60) gives 365 - 59 = 306.
    const int desde_inicio = 365 - (s.dayOfYear() - 1) + dias_ex;
    // Days mode covers a start within the period's year that is not on the 1st, an end date for
    // someone who started in an earlier year, or any former-employer days; every other case stays
    // in months mode.
    if (!tiene_fin && s.year() == anio && s.day() > 1) {
        r.por_dias = true;
        r.dias = desde_inicio;
    } else if (tiene_fin && s.year() != anio) {
        r.por_dias = true;
        r.dias = f.dayOfYear() + dias_ex;
    } else if (!tiene_fin && dias_ex > 0) {
        r.por_dias = true;
        r.dias = desde_inicio;
    } else if (tiene_fin && dias_ex > 0) {
        r.por_dias = true;
        // Both ends count: a start on day 32 and an end on day 59 give 28 days, plus the former
        // employers' days.
        r.dias = std::abs(f.dayOfYear() - s.dayOfYear()) + 1 + dias_ex;
    }

    // With former employers a full year of days is counted by months instead, unless the
    // employee came from an earlier year and stays to the year's end.
    const bool excepcion = s.year() < anio && tiene_fin && f.month() == 12 && f.day() == 31 && f.year() >= anio;
    if (!excepcion && e.tiene_expatronos && r.dias >= 365)
        r.por_dias = false;

    if (r.por_dias) {
        if (r.dias <= 0) {
            r.rechazo = MotivoRechazo::DiasCero;
            return r;
        }
        // The income is annualised, taxed and brought back: x of 30600 over 306 days is taxed as
        // 36500, and 306/365 of that tax is kept.
        const double a = x / r.dias * 365;
        r.impuesto = impuesto_escala_actualizada(a) / 365 * r.dias;
        return r;
    }
    int meses;
    // Months are counted inclusively from the start month to the period's last month: an April
    // start with a December period end gives 9.
    if (s.year() == anio)
        meses = e.fin_periodo.month() - s.month() + 1;
    else if (tiene_fin)
        meses = f.month();
    else {
        r.rechazo = MotivoRechazo::FechaInvalida;
        return r;
    }
    r.meses = meses + r.expatrono.meses;
    if (r.meses <= 0) {
        r.rechazo = MotivoRechazo::MesesCero;
        return r;
    }
    // Months mode annualises the same way: over 9 months, x is taxed as x / 9 * 12, and 9/12 of
    // that tax is kept.
    const double a = x / r.meses * 12;
    r.impuesto = impuesto_escala_actualizada(a) / 12 * r.meses;
    return r;
}

CalculoActualizada calcula_actualizada(ModeloActualizada& m, const EntradasActualizada& e)
{
    CalculoActualizada r;
    // The totals come first, and box 40 is read back from the model only after this step.
    totaliza_renta_y_deducciones(m, m.Casilla35);

    // The tax is worked out aside, so that a refusal leaves the tax boxes as they were.
    QString c42;
    const double x = valor(m.Casilla40);
    if (x <= 0) {
        c42 = texto_con_signo(0);
    } else {
        const bool tiene_fin = !e.fin_sujeto.trimmed().isEmpty();
        if (tiene_fin && !fecha_de_texto(e.fin_sujeto).isValid()) {
            r.resultado = ResultadoActualizada::Rechazado;
            r.rechazo = MotivoRechazo::FechaInvalida;
            return r;
        }
        if (es_anio_completo(e.inicio_sujeto, e.fin_sujeto, e.fin_periodo)) {
            c42 = texto_con_signo(impuesto_escala_actualizada(x));
        } else {
            const ProrrateoActualizada p = calcula_impuesto_proporcional(x, e);
            if (p.rechazo != MotivoRechazo::Ninguno) {
                r.resultado = ResultadoActualizada::Rechazado;
                r.rechazo = p.rechazo;
                return r;
            }
            c42 = texto_con_signo(p.impuesto);
        }
    }
    m.Casilla42 = c42;

    if (e.credito_iva_automatico && !m.Casilla31.isEmpty() && valor(m.Casilla31) > 0)
        m.Casilla43 = texto_con_signo(credito_iva_estimado(valor(m.Casilla31)));

    // Box 44 is box 42 less the credit, and it never shows less than 0: 1000 less 1200 leaves
    // -200, so box 44 shows 0 and its label turns light red.
    if (valor(m.Casilla42) > 0) {
        const double resto = valor(m.Casilla42) - valor(m.Casilla43);
        m.Casilla44 = texto_con_signo(resto);
        if (resto > 0) {
            m.IMPUESTO2.fondo = kAzulEtiqueta;
        } else {
            m.IMPUESTO2.fondo = kRojoClaro;
            m.Casilla44 = QStringLiteral("0");
        }
    } else {
        m.Casilla44 = QStringLiteral("0");
    }

    const int mes = numero_mes(m.cmb_meses);
    // The accumulated withholding is the plan's months before the chosen month, plus every former
    // employer's withholding when there are any.
    double acumulada = e.retenciones_previas;
    if (e.tiene_expatronos)
        acumulada += e.retencion_expatronos;
    m.txt_retenacum = texto_simple(acumulada);
    const double subtotal = valor(m.Casilla44) - acumulada;
    m.txt_subtotal = texto_simple(subtotal);
    // The subtotal is spread over the chosen month and the rest of the period: with a December
    // period end and September chosen, it is divided by 4. A share of zero or less shows 0.
    const double q = subtotal / (e.fin_periodo.month() - mes + 1);
    m.Casilla45 = q > 0 ? texto_con_signo(q) : QStringLiteral("0");
    return r;
}

std::optional<EntradasActualizada> lee_entradas_actualizada(const ModeloActualizada& m)
{
    const QString nit = m.Casilla3.trimmed();
    if (nit.isEmpty())
        return std::nullopt;
    const QString& agente = ctx().estado.nit_agente_actual;
    EntradasActualizada e;
    {
        const std::optional<FechasCatalogo> fechas = fechas_en_catalogo(*abre_conexion(), nit, agente);
        if (!fechas)
            return std::nullopt;
        e.inicio_sujeto = fecha_de_bd(fechas->inicio);
        const QVariant& fin = fechas->fin;
        if (!fin.isNull()) {
            const QDate f = fecha_de_bd(fin);
            // A stored end that is no date keeps its text, so the computation refuses it as
            // FechaInvalida whenever there is a taxable income.
            e.fin_sujeto = f.isValid() ? texto_de_fecha(f) : fin.toString();
        }
    }
    e.fin_periodo = fecha_de_texto(fin_de_periodo(ctx().estado.periodo_actual));
    e.credito_iva_automatico = estado_actualizada().credito_iva_automatico;
    e.retenciones_previas = suma_retenciones(nit, numero_mes(m.cmb_meses));
    e.tiene_expatronos = tiene_expatronos(nit);
    if (e.tiene_expatronos) {
        e.expatronos = lee_expatronos(nit);
        e.retencion_expatronos = suma_retencion_expatronos(nit);
    }
    return e;
}

CalculoActualizada calcula_actualizada(ModeloActualizada& m)
{
    const std::optional<EntradasActualizada> e = lee_entradas_actualizada(m);
    if (!e)
        return {ResultadoActualizada::SinSujeto, MotivoRechazo::Ninguno};
    const CalculoActualizada r = calcula_actualizada(m, *e);
    if (r.resultado == ResultadoActualizada::Rechazado)
        avisa(mensaje_rechazo(r.rechazo), Icono::Exclamacion);
    return r;
}

void calcula_credito_iva(ModeloActualizada& m)
{
    if (!m.Casilla31.isEmpty() && valor(m.Casilla31) > 0)
        m.Casilla43 = texto_con_signo(credito_iva_estimado(valor(m.Casilla31)));
}

double suma_retenciones(const QString& nit, int mes) { return suma_plan_antes_de(nit, mes); }

double suma_retencion_expatronos(const QString& nit)
{
    auto cn = abre_conexion_anio(anio_periodo_anual());
    const Recordset rs = abre_consulta(
        {QStringLiteral("SELECT sum(retencion) AS retencion FROM expatrono WHERE nitsujeto = ? AND nitagente = ?"),
         {nit, ctx().estado.nit_agente_actual}},
        *cn);
    // No row, or a null sum, means nothing was recorded; the user is told, and 0 counts as the
    // former employers' withholding.
    if (!rs.eof() && !rs.campo("retencion").isNull())
        return rs.campo("retencion").toDouble();
    avisa(QStringLiteral("Los expatronos del empleado no tienen retención registrada."), Icono::Ninguno, titulo_aplicacion());
    return 0.0;
}

void lee_fechas_sujeto_actualizada(const Recordset& fila)
{
    FechasSujeto& r = fechas_sujeto();
    r.fecha_inicio_sujeto = fecha_de_bd(fila.campo("finicio_sujeto"));
    const QVariant fin = fila.campo("ffin_sujeto");
    if (!fin.isNull()) {
        r.fecha_fin_sujeto = fecha_de_bd(fin);
        r.tiene_fecha_fin = true;
    } else {
        r.tiene_fecha_fin = false;
    }
}

RevisionCredito revisa_credito_iva(const ModeloActualizada& m)
{
    const double c = valor(m.Casilla43);
    const double limite = limite_credito_iva(valor(m.Casilla31));
    // The order matters: 0 is tested before the limit, and the limit before its half. With a limit
    // of 12000, 13000 is over it, 7000 needs a document, and 6000 or any negative value is
    // accepted.
    if (c == 0)
        return RevisionCredito::SinValor;
    if (c > limite)
        return RevisionCredito::SobreLimite;
    if (c > limite / 2)
        return RevisionCredito::Documentado;
    return RevisionCredito::Aceptado;
}
