/*
 * Gathers the figures of the monthly income-tax summary and runs its report. Employee figures walk
 * through every employee of the current agent, skipping those whose end date falls before the
 * month. For each remaining employee they pick the declaration to judge by and add a count or sum
 * of that month's planned withholdings when its net income passes the threshold. Mercantile
 * figures sum or count the year file's mercantile withholding rows by activity, concept and month.
 * imprime_resumen sets the template and then every entry in place order, and any database error
 * stops it with a message and false before the title is set or the report runs.
 */
#include "printing/CImprimeResumen.h"
#include "bd/tablas/FilaSujetoRetencion.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include "platform/TrabajoReporte.h"
#include "shell/AccesoDatos.h"
#include "shell/Avisos.h"
#include "shell/ExisteDeclaracion.h"
#include "shell/Fechas.h"
#include "shell/MontosImpresos.h"
#include "shell/Numeros.h"
#include "shell/Periodos.h"
#include <functional>
#include <vector>

namespace {

// Net income above which an employee carries a monthly withholding.
constexpr int kUmbral = 36000;

// Checks the declaration for the agent currently chosen in the program state.
bool tiene(Conexion& anio, Declaracion tipo, const QString& nit)
{
    return existe_declaracion(anio, tipo, nit, ctx().estado.nit_agente_actual);
}

// The declaration an employee is judged by: the update whenever there is one, else the final
// declaration, else the projection. With none, the update's statement finds nothing.
Declaracion declaracion_de(Conexion& anio, const QString& nit)
{
    // All three are looked up before choosing. Example: a projection and a final declaration with
    // no update give Definitiva, only a projection gives Proyectada, and none at all gives
    // Actualizada.
    const bool u = tiene(anio, Declaracion::Actualizada, nit);
    const bool p = tiene(anio, Declaracion::Proyectada, nit);
    const bool d = tiene(anio, Declaracion::Definitiva, nit);
    if (p && !u && !d)
        return Declaracion::Proyectada;
    if (d && !u)
        return Declaracion::Definitiva;
    return Declaracion::Actualizada;
}

// Example: "07" gives 2007, while text that toInt cannot read gives 0 and so 2000.
int anio_de(const QString& yy) { return 2000 + yy.toInt(); }

// Adds, for each employee of the agent counted in month m, what `aporte` gives on the year file.
double recorre_asalariados(const QString& yy, const QString& mes,
                           const std::function<double(Conexion&, Declaracion, const QString&, int)>& aporte)
{
    const int m = mes.toInt();
    using F = FilaSujetoRetencion;
    // Only NIT and end date are read, from the main data file; the withholdings come from the year
    // file.
    const std::vector<F> empleados = kTablaSujetoRetencion.lee_todas(abre_conexion()->consulta(
        kTablaSujetoRetencion.selecciona_solo({&F::nit_sujeto, &F::ffin_sujeto}, "nit_agente = ?", {ctx().estado.nit_agente_actual})));
    auto anio = abre_conexion_anio(yy);
    double total = 0;
    for (const F& empleado : empleados) {
        // Employees whose counted months end before m are skipped. Example: an end date in May of
        // that year gives 5, so for m = 6 the employee adds nothing.
        if (mes_fin_en_anio(empleado.ffin_sujeto.toString(), anio_de(yy)) < m)
            continue;
        const QString nit = empleado.nit_sujeto.toString();
        // Each employee's share is added as a double, counts included.
        total += aporte(*anio, declaracion_de(*anio, nit), nit, m);
    }
    return total;
}

double primer_numero(const Recordset& rs)
{
    // 0 when there is no row or the value is null.
    return rs.eof() || rs.unico().isNull() ? 0.0 : rs.unico().toDouble();
}

// The employee's planned withholdings of month m, counted or summed, when the declaration's
// net income is above the threshold.
double retenciones_sobre_umbral(Conexion& cn, Declaracion tipo, const QString& nit, int m, const char* agregado)
{
    // agregado goes verbatim into the statement as its select expression, and the kind picks the
    // table name; only the values are bound. The employee counts only when that declaration's
    // renta_neta exceeds 36000.
    return primer_numero(abre_consulta(
        {QStringLiteral("SELECT %1 FROM retenciones r, %2 d WHERE r.nit_agente = d.nit_agente "
                        "AND r.nit_retenido = d.nit_sujeto AND d.renta_neta > ? AND r.nit_agente = ? "
                        "AND r.mes = ? AND d.nit_sujeto = ?")
             .arg(QLatin1String(agregado), QLatin1String(tabla_declaracion(tipo))),
         {kUmbral, ctx().estado.nit_agente_actual, m, nit}},
        cn));
}

Recordset mercantil(const QString& yy, const QString& sql, QVariantList valores)
{
    auto anio = abre_conexion_anio(yy);
    // Opens the year file's connection just for this one query.
    return abre_consulta({sql, std::move(valores)}, *anio);
}

} // namespace

int mes_fin_en_anio(const QString& ffin_iso, int anio)
{
    // An empty end date becomes a null value, which gives an invalid date.
    const QDate fin = fecha_de_bd(ffin_iso.isEmpty() ? QVariant() : QVariant(ffin_iso));
    // No end date, or one after the year, counts all twelve months, one in an earlier year counts
    // none, and otherwise its month counts. Example: 2023-05-15 gives 5 for 2023, 12 for 2022 and
    // 0 for 2024.
    if (!fin.isValid() || fin.year() > anio)
        return 12;
    if (fin.year() < anio)
        return 0;
    return fin.month();
}

qint64 cuenta_asalariados_resumen(const QString& yy, const QString& mes)
{
    const double cuenta = recorre_asalariados(yy, mes, [](Conexion& cn, Declaracion tipo, const QString& nit, int m) {
        return retenciones_sobre_umbral(cn, tipo, nit, m, "count(r.mes)");
    });
    // The summed counts are cut to a whole number.
    return static_cast<qint64>(cuenta);
}

double suma_retenciones_resumen(const QString& yy, const QString& mes)
{
    return recorre_asalariados(yy, mes, [](Conexion& cn, Declaracion tipo, const QString& nit, int m) {
        // An update is judged by its total net income here, by its net income in the count.
        if (tipo == Declaracion::Actualizada)
            return primer_numero(abre_consulta(
                {QStringLiteral("SELECT r.retencion_mensual FROM retenciones r, actualizada a WHERE r.nit_agente = a.nit_agente "
                                "AND r.nit_retenido = a.nit_sujeto AND r.mes = ? AND r.nit_agente = ? AND a.nit_sujeto = ? "
                                "AND a.total_renta_neta > ? ORDER BY r.rowid"),
                 {m, ctx().estado.nit_agente_actual, nit, kUmbral}},
                cn));
        return retenciones_sobre_umbral(cn, tipo, nit, m, "sum(r.retencion_mensual)");
    });
}

double suma_mercantil(const QString& yy, const QString& nombre_mes, int actividad, int concepto, ColumnaMercantil columna)
{
    // total() skips a null amount and gives 0 with no rows.
    const QString sql = columna == ColumnaMercantil::Monto
                            ? QStringLiteral("SELECT total(monto) FROM retencion_mercantil WHERE nit_agente = ? AND actividad = ? AND concepto = ? AND mes = ?")
                            : QStringLiteral("SELECT total(impuesto) FROM retencion_mercantil WHERE nit_agente = ? AND actividad = ? AND concepto = ? AND mes = ?");
    return primer_numero(mercantil(yy, sql, {ctx().estado.nit_agente_actual, actividad, concepto, numero_mes(nombre_mes)}));
}

qint64 cuenta_mercantil(const QString& yy, const QString& nombre_mes)
{
    // Counts concepts 1 to 9 only; concept 10 is counted separately by cuenta_concepto10.
    return static_cast<qint64>(primer_numero(mercantil(
        yy, QStringLiteral("SELECT count(*) FROM retencion_mercantil WHERE nit_agente = ? AND concepto BETWEEN 1 AND 9 AND mes = ?"),
        {ctx().estado.nit_agente_actual, numero_mes(nombre_mes)})));
}

double cuenta_concepto10(const QString& yy, const QString& nombre_mes)
{
    return primer_numero(mercantil(
        yy, QStringLiteral("SELECT count(*) FROM retencion_mercantil WHERE nit_agente = ? AND mes = ? AND concepto = 10"),
        {ctx().estado.nit_agente_actual, numero_mes(nombre_mes)}));
}

// Each check opens its own year-file connection.
bool tiene_actualizada_resumen(const QString& yy, const QString& nit) { return tiene(*abre_conexion_anio(yy), Declaracion::Actualizada, nit); }
bool tiene_proyectada_resumen(const QString& yy, const QString& nit) { return tiene(*abre_conexion_anio(yy), Declaracion::Proyectada, nit); }
bool tiene_definitiva_resumen(const QString& yy, const QString& nit) { return tiene(*abre_conexion_anio(yy), Declaracion::Definitiva, nit); }

namespace {

struct SumaMercantil {
    const char* formula;
    int actividad;
    int concepto;
    ColumnaMercantil columna;
};

// Places 7 to 26 of the report, in the order the report sets them.
constexpr SumaMercantil kSumas[] = {
    {"M1B", 1, 1, ColumnaMercantil::Monto}, {"M1I", 1, 1, ColumnaMercantil::Impuesto},
    {"M2B", 1, 2, ColumnaMercantil::Monto}, {"M2I", 1, 2, ColumnaMercantil::Impuesto},
    {"M3B", 1, 3, ColumnaMercantil::Monto}, {"M3I", 1, 3, ColumnaMercantil::Impuesto},
    {"N1B", 2, 4, ColumnaMercantil::Monto}, {"N1I", 2, 4, ColumnaMercantil::Impuesto},
    {"N2B", 2, 5, ColumnaMercantil::Monto}, {"N2I", 2, 5, ColumnaMercantil::Impuesto},
    {"N3B", 2, 6, ColumnaMercantil::Monto}, {"N3I", 2, 6, ColumnaMercantil::Impuesto},
    {"N4B", 2, 7, ColumnaMercantil::Monto}, {"N4I", 2, 7, ColumnaMercantil::Impuesto},
    {"N5B", 2, 8, ColumnaMercantil::Monto}, {"N5I", 2, 8, ColumnaMercantil::Impuesto},
    {"O1I", 3, 9, ColumnaMercantil::Impuesto}, {"O1B", 3, 9, ColumnaMercantil::Monto},
    {"I1I", 3, 10, ColumnaMercantil::Impuesto}, {"I1B", 3, 10, ColumnaMercantil::Monto},
};

// Unlike the declaration's entries, these put no space before the equals sign, for example NIT=
// 'x'.
QString formula_texto(const char* nombre, const QString& valor) { return QLatin1String(nombre) + QStringLiteral("= '") + valor + QLatin1Char('\''); }
QString formula_numero(const char* nombre, double valor) { return QLatin1String(nombre) + QStringLiteral("= ") + texto_simple(valor); }

} // namespace

bool imprime_resumen(TrabajoReporte& reporte, const PedidoResumen& pedido)
{
    // The year is trimmed and read as a number before it names the year file.
    const QString yy = yy_de_anio(pedido.anio.trimmed().toInt());
    reporte.plantilla(QStringLiteral("ResumenISR.rpt"));
    try {
        reporte.formula(0, formula_texto("NIT", pedido.nit));
        reporte.formula(1, formula_texto("NOMBRE", pedido.nombre));
        reporte.formula(2, formula_texto("MES", pedido.mes));
        reporte.formula(4, formula_texto("ANIO", pedido.anio));
        // A1 goes in as quoted text, while the other counts and sums are numeric entries.
        reporte.formula(5, formula_texto("A1", QString::number(cuenta_asalariados_resumen(yy, pedido.numero_mes))));
        reporte.formula(6, formula_numero("A3", suma_retenciones_resumen(yy, pedido.numero_mes)));
        int posicion = 7;
        for (const SumaMercantil& s : kSumas)
            reporte.formula(posicion++, formula_numero(s.formula, suma_mercantil(yy, pedido.mes, s.actividad, s.concepto, s.columna)));
        reporte.formula(27, formula_numero("CANT1", cuenta_mercantil(yy, pedido.mes)));
        reporte.formula(28, formula_numero("CANT2", cuenta_concepto10(yy, pedido.mes)));
        // Only A3 and the mercantile sums go to montos_impresos; the counts A1, CANT1 and CANT2
        // are left out.
        QStringList montos{QStringLiteral("A3")};
        for (const SumaMercantil& s : kSumas)
            montos << QLatin1String(s.formula);
        montos_impresos(reporte, montos);
    } catch (const ErrorBD& e) {
        // The message names the year file's path; the template and entries already set stay in the
        // report, but it is neither titled nor run.
        avisa(QStringLiteral("No se pudo leer el archivo de datos del año %1:\n%2\nEl resumen no se imprime.")
                  .arg(ruta_anio(yy), e.descripcion()),
              Icono::Exclamacion);
        return false;
    }
    reporte.titulo(QStringLiteral("Resumen Mensual del ISR"));
    return reporte.ejecuta();
}
