/*
 * Computes the projection's derived boxes from a ModeloProyectada and reads what that computation
 * needs from the files. The three calcula_proyectada entry points all go through the local
 * calcula. It fills boxes 39, 40 and 43. Only when box 40 is neither "0" nor empty and an employee
 * NIT is set does it ask for the annualisation inputs and call calcula_impuesto_proyectada for
 * boxes 42, 44 and 45. The employee's catalogue dates go either into the shared employee-date
 * record (lee_fechas_sujeto, lee_sujeto_proyectada) or into the copy inside EntradasAnualizacion.
 * calcula_proyectada_sujeto fills that copy so the shared record stays as it is.
 */
#include "withholding/projected/CProyectada.h"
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
#include "withholding/projected/CasillasProyectada.h"
#include <functional>

namespace {

// Every box text in this file becomes a number through lee_numero_inicial, so the sums and
// comparisons all read boxes the same way.
double valor(const QString& texto) { return lee_numero_inicial(texto); }

// Compared as text: box 40 equal to this string counts as no taxable amount, and boxes 44 and 45
// start from it.
const QString kCero = QStringLiteral("0");

// The catalogue row of the employee (trimmed NIT) under the working agent: name and dates.
Recordset fila_sujeto(const QString& nit, Conexion& cn)
{
    // Both NITs are trimmed before the lookup, so surrounding spaces in the list box or in the
    // working state do not miss the row.
    return sujeto_con_fechas(cn, nit.trimmed(), ctx().estado.nit_agente_actual.trimmed());
}

// Boxes 39 to 45 and both labels, the computation's body. `entradas` is asked for only when
// the tax is computed.
ResultadoCalculo calcula(ModeloProyectada& m, const std::function<EntradasAnualizacion()>& entradas)
{
    // Box 39 is the sum of boxes 32, 33, 34, 36, 37 and 38.
    const double deducciones = valor(m.Casilla32) + valor(m.Casilla33) + valor(m.Casilla34) + valor(m.Casilla36) +
                               valor(m.Casilla37) + valor(m.Casilla38);
    m.Casilla39 = texto_con_signo(deducciones);
    // An empty box 39 or an empty box 31 stops here, before box 40, boxes 42 to 45 or either label
    // changes.
    if (m.Casilla39.isEmpty() || m.Casilla31.isEmpty())
        return ResultadoCalculo::Detenido;

    // g is the taxable income, or the loss when it is negative. For example, 120000 in box 31 less
    // 40000 in box 39 gives 80000 and the taxable-income caption in blue.
    const double g = valor(m.Casilla31) - valor(m.Casilla39);
    // The window without income nor deductions but the personal one: leave the results alone.
    if (g == -kDeduccionPersonal)
        return ResultadoCalculo::Detenido;

    m.Casilla40 = texto_con_signo(g);
    if (g > 0)
        m.Renta_Imponible = {caption_renta_imponible(), kAzulEtiqueta};
    else
        m.Renta_Imponible = {caption_perdida_fiscal(), kRojoClaro};

    // Box 43 is refreshed only for a nonzero box 31; otherwise it keeps whatever it held, which is
    // why the window's Calcular writes 0 into it first.
    if (!m.Casilla31.isEmpty() && valor(m.Casilla31) != 0)
        m.Casilla43 = texto_con_signo(credito_iva_estimado(valor(m.Casilla31)));

    // Boxes 39, 40 and 43 are kept; the tax and boxes 44 and 45 are left as they were.
    if (m.Casilla40 == kCero || m.Casilla40.trimmed().isEmpty() || m.Casilla3.trimmed().isEmpty())
        return ResultadoCalculo::SinImpuesto;

    // Only here is `entradas` called, so the overload without inputs reads the files only for a
    // computation that reaches the tax.
    const ImpuestoProyectado impuesto = calcula_impuesto_proyectada(m, entradas());
    if (impuesto.rechazo != MotivoRechazo::Ninguno) {
        // The refusal is told here, and the model keeps boxes 42 to 45 because
        // calcula_impuesto_proyectada wrote nothing.
        avisa(mensaje_rechazo(impuesto.rechazo), Icono::Exclamacion);
        return ResultadoCalculo::Rechazado;
    }
    m.Casilla42 = impuesto.casilla42;
    return ResultadoCalculo::Completo;
}

} // namespace

// Fills the shared employee-date record that fechas_sujeto() returns.
void lee_fechas_sujeto(const Recordset& fila) { lee_fechas_sujeto(fila, fechas_sujeto()); }

void lee_fechas_sujeto(const Recordset& fila, FechasSujeto& r)
{
    // The start is checked before any field is written, so a throw leaves the record as it was. A
    // missing end only clears tiene_fecha_fin and keeps the old end date.
    const QDate inicio = fecha_de_bd(fila.campo("finicio_sujeto"));
    if (!inicio.isValid())
        throw ErrorBD(QStringLiteral("El empleado no tiene una fecha de inicio válida en el catálogo."));
    const QVariant fin = fila.campo("ffin_sujeto");
    r.fecha_inicio_sujeto = inicio;
    if (!fin.isNull()) {
        r.fecha_fin_sujeto = fecha_de_bd(fin);
        r.tiene_fecha_fin = true;
    } else {
        r.tiene_fecha_fin = false;
    }
}

bool lee_sujeto_proyectada(const QString& nit, QString* nombre)
{
    // Opens its own connection; when there is no row it returns false before touching the record
    // or the name.
    auto cn = abre_conexion();
    const Recordset rs = fila_sujeto(nit, *cn);
    if (rs.eof())
        return false;
    lee_fechas_sujeto(rs);
    if (nombre)
        *nombre = rs.campo("nombre_sujeto").toString();
    return true;
}

EntradasAnualizacion lee_entradas_anualizacion(const QString& nit)
{
    EntradasAnualizacion e;
    const QString& periodo = ctx().estado.periodo_actual;
    const QString& agente = ctx().estado.nit_agente_actual;
    // Period bounds come from the working period's text. When either is not a valid date, the rest
    // is skipped and the annualisation refuses from these empty bounds.
    e.inicio_periodo = fecha_de_texto(inicio_de_periodo(periodo));
    e.fin_periodo = fecha_de_texto(fin_de_periodo(periodo));
    e.fechas = fechas_sujeto();
    if (!e.inicio_periodo.isValid() || !e.fin_periodo.isValid())
        return e;

    // Each stage stops early: no former employers, or none read, leaves the catalogue dates
    // unread.
    e.tiene_expatronos = tiene_expatronos(nit);
    if (!e.tiene_expatronos)
        return e;
    e.expatronos = lee_expatronos(nit);
    if (e.expatronos.empty())
        return e;

    // The former-employer periods are measured against the employee's own catalogue dates.
    const std::optional<FechasCatalogo> fechas = fechas_en_catalogo(*abre_conexion(), nit.trimmed(), agente);
    if (!fechas)
        throw ErrorBD(QStringLiteral("El empleado %1 no está en el catálogo del agente; no se pueden contar los periodos de sus expatronos.")
                          .arg(nit.trimmed()));
    e.inicio_catalogo = fecha_de_bd(fechas->inicio);
    // An employee with no end date gets 1 January 1900 as fin_catalogo.
    e.fin_catalogo = fechas->fin.isNull() ? QDate(1900, 1, 1) : fecha_de_bd(fechas->fin);
    return e;
}

QString total_renta_neta(const ModeloProyectada& m)
{
    return texto_con_signo(valor(m.casilla21) + valor(m.casilla24) + valor(m.casilla27) + valor(m.casilla30) +
                           valor(m.txt_renex1) + valor(m.txt_renex2) + valor(m.txt_renex3));
}

ImpuestoProyectado calcula_impuesto_proyectada(ModeloProyectada& m, const EntradasAnualizacion& entradas)
{
    ImpuestoProyectado r;
    r.anual = anualiza_impuesto_proyectado(valor(m.Casilla40.trimmed()), entradas);
    if (r.anual.rechazo != MotivoRechazo::Ninguno) {
        r.rechazo = r.anual.rechazo;
        return r;
    }
    // a is the annual tax and f what former employers withheld, both as the annualisation returned
    // them.
    const double a = r.anual.impuesto;
    const double f = r.anual.retencion_expatronos;

    // Worked out aside and written only once box 45 is known, so a refusal changes nothing.
    QString casilla44 = kCero;
    QString casilla45 = kCero;
    ColorBGR color = m.IMPUESTO2.fondo;
    // Both boxes stay 0 when box 40 is "0" or box 43 is empty. With former-employer withholding
    // the difference is kept even when negative and the colour is not touched. Without it, a=12000
    // and a credit of 2400 give 9600 in blue, while a credit above the tax leaves 0 in light red.
    if (m.Casilla40 != kCero && !m.Casilla43.isEmpty()) {
        const double credito = valor(m.Casilla43);
        if (f > 0) {
            casilla44 = texto_con_signo((a - credito) - f);
        } else {
            const double v = a - credito;
            color = v > 0 ? kAzulEtiqueta : kRojoClaro;
            if (v > 0)
                casilla44 = texto_con_signo(v);
        }

        const double b = valor(casilla44);
        // A zero or negative box 44 leaves box 45 at 0. For example, 9600 over a whole year gives
        // 800 a month. With a=12000, a credit of 2400, f=3000 and 6 months with the agent alone,
        // the result is (9600-3000)/6 = 1100.
        if (b > 0) {
            // Months of the plan: the whole year; else the months with the agent alone when former
            // employers withheld; else the months the tax was annualised by.
            qint16 divisor = 12;
            if (!r.anual.anio_completo)
                divisor = f > 0 ? r.anual.meses_con_agente : r.anual.meses;
            // Zero months would divide by zero, so the computation refuses before the model is
            // written.
            if (divisor == 0) {
                r.rechazo = MotivoRechazo::MesesCero;
                return r;
            }
            casilla45 = texto_simple(b / divisor);
        }
    }
    // Written together, only after every refusal check has passed.
    m.Casilla44 = casilla44;
    m.Casilla45 = casilla45;
    m.IMPUESTO2.fondo = color;
    r.casilla42 = texto_con_signo(a);
    return r;
}

ResultadoCalculo calcula_proyectada(ModeloProyectada& modelo, const EntradasAnualizacion& entradas)
{
    // The given inputs are handed back unchanged whenever calcula asks for them.
    return calcula(modelo, [&entradas] { return entradas; });
}

ResultadoCalculo calcula_proyectada_sujeto(ModeloProyectada& modelo)
{
    // Reads the inputs up front, then replaces their dates with a fresh catalogue read into the
    // copy, so the shared record does not change. Without a NIT or a catalogue row, the copy keeps
    // the record's dates.
    EntradasAnualizacion e = lee_entradas_anualizacion(modelo.Casilla3);
    if (!modelo.Casilla3.trimmed().isEmpty()) {
        auto cn = abre_conexion();
        const Recordset rs = fila_sujeto(modelo.Casilla3, *cn);
        if (!rs.eof())
            lee_fechas_sujeto(rs, e.fechas);
    }
    return calcula_proyectada(modelo, e);
}

ResultadoCalculo calcula_proyectada(ModeloProyectada& modelo)
{
    // Reading waits until calcula reaches the tax, with box 3 as the NIT.
    return calcula(modelo, [&modelo] { return lee_entradas_anualizacion(modelo.Casilla3); });
}

void limpia_montos_proyectada(ModeloProyectada& modelo)
{
    // The flags choose which described boxes are emptied. The two labels are reset from a
    // default-constructed model, which holds their opening caption and colour.
    vacia_casillas(kCasillasProyectada, modelo, {SeVacia::ConLosMontos, SeVacia::ConLosExpatronos});
    modelo.Renta_Imponible = ModeloProyectada().Renta_Imponible;
    modelo.IMPUESTO2 = ModeloProyectada().IMPUESTO2;
}
