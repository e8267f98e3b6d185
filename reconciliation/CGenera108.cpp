/*
 * Builds, stores and reprints form 108 for the working agent. arma_conciliacion reads each current
 * employee's final declaration, calcula_fila turns it into ten amounts, and suma adds them into
 * the totals row. guarda opens the year file and a transaction, deletes the period's rows when
 * replacing, and lets escribe parse the window's boxes and insert one detail row per employee plus
 * one master row; it commits only on result 1. kMontos supplies the column names, bound values,
 * report fields and read-back fields, so all of these follow its order. conciliacion_guardada
 * reads a stored master and its detail for prepara_reporte_108.
 */
#include "reconciliation/CGenera108.h"
#include "bd/tablas/FilaDefinitiva.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include "platform/TrabajoReporte.h"
#include "platform/Transaccion.h"
#include "shell/AccesoDatos.h"
#include "shell/Busquedas.h"
#include "shell/CatalogoSujetos.h"
#include "shell/MontosImpresos.h"
#include "shell/Numeros.h"
#include "shell/Periodos.h"
#include <cmath>
#include <limits>

namespace {

// Always prefixes "20", so "24" becomes "2024".
QString anio_completo(const QString& yy) { return QStringLiteral("20") + yy; }

double numero(const QVariant& valor, const char* columna)
{
    if (valor.isNull())
        throw ErrorBD(QStringLiteral("La declaración definitiva no tiene valor en %1.").arg(QLatin1String(columna)));
    return valor.toDouble();
}

// A number typed in a box, as the statement would take it written bare.
double literal(const QString& texto, const char* caja)
{
    bool ok = false;
    // Surrounding spaces are accepted; " 12.5 " gives 12.5. Text like "nan" or "inf" can parse,
    // which is why isfinite is checked as well as ok.
    const double v = texto.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        throw ErrorBD(QStringLiteral("El valor \"%1\" de %2 no es un número.").arg(texto, QLatin1String(caja)));
    return v;
}

// The NITs of the agent's employees that `condicion` takes (a "?" for the agent, then one for
// the year), in stored order.
QStringList empleados_del_agente(const char* condicion, const QString& nit, const QString& yy)
{
    // The condition's first "?" receives the agent NIT and the second the four-digit year.
    return nits_de_sujetos(*abre_conexion(), condicion, {nit, anio_completo(yy)});
}

// Round-trips the value through its stored text, so the bound number equals what a later read of
// that column gives back.
QVariant escrito(double v) { return numero_escrito(v); }

// Pairs a column name with a pointer to a FilaConciliacion member, so the loops below can read,
// write or add all ten amounts without naming each one.
struct Monto {
    const char* columna;
    double FilaConciliacion::*campo;
};

// The ten amounts of a row, in form order, named as the detail's columns and the report's
// fields; the master's columns carry the same names after "suma_".
constexpr Monto kMontos[] = {
    {"RENTA_NETA", &FilaConciliacion::renta_neta},     {"RENTA_IMP", &FilaConciliacion::renta_imp},
    {"IMPUESTO_DET", &FilaConciliacion::impuesto_det}, {"CREDITO_IVA", &FilaConciliacion::credito_iva},
    {"IMPUESTO_SUJ", &FilaConciliacion::impuesto_suj}, {"POR_PATRONO", &FilaConciliacion::por_patrono},
    {"POR_OTROS", &FilaConciliacion::por_otros},       {"RETENIDO_PER", &FilaConciliacion::retenido_per},
    {"NO_RETENIDO", &FilaConciliacion::no_retenido},   {"RETENIDO_EXCESO", &FilaConciliacion::retenido_exceso}};

// The amount columns joined by ", ", each name after `prefijo`.
QString columnas_montos(const QString& prefijo)
{
    // For example, columnas_montos("suma_") gives "suma_RENTA_NETA, suma_RENTA_IMP, …" in kMontos
    // order, the same order valores_fila binds values in.
    QStringList nombres;
    for (const Monto& m : kMontos)
        nombres << prefijo + QLatin1String(m.columna);
    return nombres.join(QStringLiteral(", "));
}

QVariantList valores_fila(const FilaConciliacion& f)
{
    QVariantList valores;
    for (const Monto& m : kMontos)
        valores << escrito(f.*m.campo);
    return valores;
}

// Adds the ten amounts only; the total's nit_sujeto is left untouched.
void suma(FilaConciliacion& total, const FilaConciliacion& f)
{
    for (const Monto& m : kMontos)
        total.*m.campo += f.*m.campo;
}

// Builds and writes the form inside `anio`'s open transaction; 2 when there is nothing to store.
int escribe(Conexion& anio, const DatosConciliacion& datos, qint16 periodo, const QString& yy)
{
    // The count is kept in 16 bits: a typed count beyond them is refused, not wrapped.
    const double cantidad = literal(datos.cantidad, "la cantidad de constancias");
    // The range check uses the nearest integer: 32767.4 rounds to 32767 and passes, while 32767.6
    // rounds to 32768 and is refused.
    const double cantidad_entera = std::nearbyint(cantidad);
    if (cantidad_entera < std::numeric_limits<qint16>::min() || cantidad_entera > std::numeric_limits<qint16>::max())
        throw ErrorBD(QStringLiteral("La cantidad de constancias %1 está fuera de rango.").arg(datos.cantidad));
    // Any ErrorBD thrown here or above is caught in guarda and becomes result 0.
    const double valor = literal(datos.valor, "el valor de las constancias");
    const double numero_form = literal(datos.numero, "el número de formulario");

    const QString nit = agente().trimmed();
    const Conciliacion c = arma_conciliacion(anio);
    // No leavers' sum, no employee rows and no leavers' count means there is nothing to store;
    // guarda then leaves the transaction unconfirmed.
    if (datos.suma_bajas == 0 && c.filas.isEmpty() && datos.cantidad_bajas == 0)
        return 2;

    // Prepared once and run per row. The 14 placeholders are the agent, the period, NIT_SUJETO,
    // the ten amounts and CORRELATIVO.
    SentenciaPreparada detalle = anio.prepara(QStringLiteral("INSERT INTO detalle_conciliacion_anual (nit_agente, periodo, NIT_SUJETO, ")
                                              + columnas_montos(QString())
                                              + QStringLiteral(", CORRELATIVO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Each detail row carries the form number as CORRELATIVO, which is how conciliacion_guardada
    // later joins the detail to its master.
    for (const FilaConciliacion& f : c.filas)
        detalle.ejecuta(QVariantList{nit, periodo, f.nit_sujeto} + valores_fila(f) + QVariantList{numero_form});

    // For example, valor 100, a por_patrono sum of 400, a retenido_per sum of 600 and suma_bajas
    // 50 give totals of 500 and 650.
    const TotalesConciliacion t = totales_conciliacion(c.sumas, valor, datos.suma_bajas);
    // The 19 placeholders are three keys, the ten "suma_" amounts and six more; the period end is
    // always December 31 of the year.
    anio.ejecuta({QStringLiteral("INSERT INTO conciliacion_anual (nit_agente, periodo, fecha_fin_periodo, ")
                      + columnas_montos(QStringLiteral("suma_"))
                      + QStringLiteral(", cantidad_constancias, valor_constancias, suma_constancias, total_por_patrono, "
                                       "total_retenido_per, no_formulario) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  QVariantList{nit, periodo, anio_completo(yy) + QStringLiteral("-12-31")} + valores_fila(c.sumas)
                      + QVariantList{cantidad, valor, escrito(datos.suma_bajas), escrito(t.por_patrono), escrito(t.retenido_per),
                                     numero_form}});
    return 1;
}

int guarda(const DatosConciliacion& datos, bool reemplaza)
{
    const QString yy = anio_periodo_anual();
    // A period text missing from periodo_anual gives code 0, and the rows are then stored under
    // period 0.
    const qint16 periodo = codigo_periodo_exacto(ctx().estado.periodo_actual);
    // Opened outside the try, so a failure to open the file, or an out-of-range period code,
    // reaches the caller as ErrorBD.
    auto anio = abre_conexion_anio(yy);
    try {
        // Only result 1 calls confirma; a result of 2 or a caught ErrorBD leaves the transaction
        // unconfirmed.
        Transaccion t(*anio);
        if (reemplaza) {
            // Only this agent's form of this period goes, whatever number another agent's carries.
            const QVariantList clave{agente().trimmed(), periodo};
            // Master and detail are deleted with the same key, so no old detail outlives its
            // master.
            anio->ejecuta({QStringLiteral("DELETE FROM conciliacion_anual WHERE nit_agente = ? AND periodo = ?"), clave});
            anio->ejecuta({QStringLiteral("DELETE FROM detalle_conciliacion_anual WHERE nit_agente = ? AND periodo = ?"), clave});
        }
        const int resultado = escribe(*anio, datos, periodo, yy);
        if (resultado == 1)
            t.confirma();
        return resultado;  // 2: the replacement's deletes are undone with the transaction
    } catch (const ErrorBD&) {
        // Only ErrorBD becomes 0; any other exception type passes through.
        return 0;
    }
}

} // namespace

double numero_escrito(double valor) { return texto_simple(valor).toDouble(); }

qint16 codigo_periodo_exacto(const QString& periodo)
{
    // When a period text appears twice, the first row by rowid decides its code.
    auto cn = abre_conexion();
    const Recordset rs =
        abre_consulta({QStringLiteral("SELECT codigo_periodo FROM periodo_anual WHERE periodo = ? ORDER BY rowid"), {periodo}}, *cn);
    if (rs.eof())
        return 0;
    const qint64 codigo = rs.campo("codigo_periodo").toLongLong();
    // Refuses instead of truncating; a stored code of 40000 throws.
    if (codigo < std::numeric_limits<qint16>::min() || codigo > std::numeric_limits<qint16>::max())
        throw ErrorBD(QStringLiteral("El código del periodo %1 está fuera de rango.").arg(codigo));
    return static_cast<qint16>(codigo);
}

BajasConciliacion cuenta_constancias_bajas()
{
    const QString yy = anio_periodo_anual();
    const QString nit = agente().trimmed();
    // Leavers are the employees whose end date starts with the period year. This is the complement
    // of arma_conciliacion's set, so no employee is counted in both.
    const QStringList bajas = empleados_del_agente("nit_agente = ? AND substr(ffin_sujeto, 1, 4) = ?", nit, yy);
    BajasConciliacion r;
    // With no leavers the year file is not opened and the result is 0 and 0.
    if (bajas.empty())
        return r;
    auto anio = abre_conexion_anio(yy);
    SentenciaPreparada lee = anio->prepara(
        kTablaDefinitiva.texto_selecciona_solo({&FilaDefinitiva::menos_retenciones_practicadas}, "nit_sujeto = ? AND nit_agente = ?"));
    for (const QString& baja : bajas) {
        const Recordset d = lee.consulta({baja, nit});
        // A leaver without a final declaration row adds neither a count nor an amount.
        if (d.eof())
            continue;
        // Checked before the increment so the qint16 count cannot wrap.
        if (r.cantidad == std::numeric_limits<qint16>::max())
            throw ErrorBD(QStringLiteral("Hay más constancias de bajas de las que el formulario admite."));
        ++r.cantidad;
        r.suma += kTablaDefinitiva.lee(d).menos_retenciones_practicadas.toDouble();  // a declaration without withholdings adds 0
    }
    return r;
}

FilaConciliacion calcula_fila(const QString& nit_sujeto, const DeclaracionConciliacion& d)
{
    FilaConciliacion f;
    f.nit_sujeto = nit_sujeto;
    f.renta_neta = numero(d.total_renta_neta, "total_renta_neta");
    f.renta_imp = numero(d.renta_imponible, "renta_imponible");
    f.impuesto_det = numero(d.impuesto_anual_pagar, "impuesto_anual_pagar");
    // Optional columns default to 0 when null, unlike the required ones, which throw.
    f.credito_iva = d.credito_por_iva.isNull() ? 0 : d.credito_por_iva.toDouble();
    f.impuesto_suj = f.impuesto_det - f.credito_iva;
    f.por_patrono = numero(d.menos_retenciones_practicadas, "menos_retenciones_practicadas");
    f.por_otros = d.menos_otros_creditos.isNull() ? 0 : d.menos_otros_creditos.toDouble();
    f.retenido_per = f.por_patrono + f.por_otros;
    // Compared at cents. Tax 800 and withheld 600 give 200, so no_retenido is 200. Tax 800 and
    // withheld 900 give -100, so the excess is taken from the stored column. A difference below
    // half a cent rounds to 0 and also takes the excess branch.
    const double diferencia = redondea2(f.impuesto_suj) - redondea2(f.retenido_per);
    if (diferencia > 0) {
        f.no_retenido = redondea2(diferencia);
        f.retenido_exceso = 0;
    } else {
        f.no_retenido = 0;
        // The sign of the stored excess is dropped. This column is read, and may throw on null,
        // only in this branch.
        f.retenido_exceso = std::fabs(numero(d.impuesto_retenido_exceso, "impuesto_retenido_exceso"));
    }
    // Clamped only after the comparison, so a negative tax (IVA credit above the tax) still took
    // part in the difference above.
    if (f.impuesto_suj < 0)
        f.impuesto_suj = 0;
    return f;
}

Conciliacion arma_conciliacion(Conexion& anio)
{
    const QString nit = agente().trimmed();
    const QString yy = anio_periodo_anual();
    // The string comparison of four-digit years keeps an end date of "2025-03-01" for year 2024
    // and drops "2024-06-30", which counts as a leaver instead.
    const QStringList empleados =
        empleados_del_agente("nit_agente = ? AND (ffin_sujeto IS NULL OR substr(ffin_sujeto, 1, 4) > ?)", nit, yy);
    // The declaration is one row per employee and agent; only the fields the form takes are read.
    using F = FilaDefinitiva;
    SentenciaPreparada lee = anio.prepara(kTablaDefinitiva.texto_selecciona_solo(
        {&F::total_renta_neta, &F::renta_imponible, &F::impuesto_anual_pagar, &F::credito_por_iva, &F::menos_otros_creditos,
         &F::menos_retenciones_practicadas, &F::impuesto_retenido_exceso},
        "nit_agente = ? AND nit_sujeto = ?"));
    Conciliacion c;
    for (const QString& sujeto : empleados) {
        const Recordset rs = lee.consulta({nit, sujeto});
        // Employees without a declaration row are skipped; only the first row a query returns is
        // used.
        if (rs.eof())
            continue;
        const FilaDefinitiva d = kTablaDefinitiva.lee(rs);
        const FilaConciliacion f =
            calcula_fila(sujeto, {d.total_renta_neta, d.renta_imponible, d.impuesto_anual_pagar, d.credito_por_iva,
                                  d.menos_otros_creditos, d.menos_retenciones_practicadas, d.impuesto_retenido_exceso});
        c.filas << f;
        // Rows and totals are built together, so sumas always equals the sum of filas.
        suma(c.sumas, f);
    }
    return c;
}

int graba_conciliacion(const DatosConciliacion& datos) { return guarda(datos, false); }

int reemplaza_conciliacion(const DatosConciliacion& datos) { return guarda(datos, true); }

// The first total is valor plus the employer's withholdings, and the second is the employees'
// withholdings plus the leavers'.
TotalesConciliacion totales_conciliacion(const FilaConciliacion& sumas, double valor, double suma_bajas)
{
    return {valor + sumas.por_patrono, sumas.retenido_per + suma_bajas};
}

namespace {

// Keys match kMontos column names and the values are in printed form; the totals row reuses this
// with an empty NIT_SUJETO.
QVariantMap fila_reporte(const FilaConciliacion& f)
{
    QVariantMap fila{{QStringLiteral("NIT_SUJETO"), f.nit_sujeto}};
    for (const Monto& m : kMontos)
        fila.insert(QLatin1String(m.columna), monto_impreso(f.*m.campo));
    return fila;
}

// The current row of form 108's detail or master: its amounts in the columns named after `prefijo`.
FilaConciliacion fila_guardada(const Recordset& rs, const QString& nit_sujeto, const QString& prefijo)
{
    FilaConciliacion f;
    f.nit_sujeto = nit_sujeto;
    for (const Monto& m : kMontos)
        f.*m.campo = rs.campo(prefijo + QLatin1String(m.columna)).toDouble();
    return f;
}

} // namespace

void prepara_reporte_108(TrabajoReporte& reporte, const ReporteConciliacion& d)
{
    reporte.plantilla(QStringLiteral("f1088.rpt"));
    // Formulas 0, 1, 3, 4 and 8 are quoted text, while 5 to 7 are inserted as bare numbers.
    reporte.formula(0, QStringLiteral("NITCONTRIBUYENTE = '") + d.nit + QLatin1Char('\''));
    reporte.formula(1, QStringLiteral("NOMBRECONTRIBUYENTE = '") + d.nombre + QLatin1Char('\''));
    // The start day is always '31' and formula 3 names month 12 of the year.
    reporte.formula(2, QStringLiteral("FECHADEL='31'"));
    reporte.formula(3, QStringLiteral("FECHAAL='") + nombre_mes(12) + QStringLiteral(" del 20") + d.yy + QLatin1Char('\''));
    reporte.formula(4, QStringLiteral("ANIO= '20") + d.yy + QLatin1Char('\''));
    reporte.formula(5, QStringLiteral("CANTIDAD=") + d.cantidad);
    reporte.formula(6, QStringLiteral("VALORCONSTANCIAS = ") + d.valor);
    reporte.formula(7, QStringLiteral("CASILLA32 = ") + d.suma);
    reporte.formula(8, QStringLiteral("CORRE= '") + d.numero + QLatin1Char('\''));
    // Data file 0 is the year file and data file 1 is the main file.
    reporte.archivo_datos(0, ruta_anio(d.yy));
    reporte.archivo_datos(1, ruta_principal());
    QList<QVariantMap> filas;
    for (const FilaConciliacion& f : d.conciliacion.filas)
        filas << fila_reporte(f);
    reporte.filas(QStringLiteral("detalle"), filas);
    QVariantMap totales = fila_reporte(d.conciliacion.sumas);
    totales.insert(QStringLiteral("TOTAL_POR_PATRONO"), monto_impreso(d.totales.por_patrono));
    totales.insert(QStringLiteral("TOTAL_RETENIDO_PER"), monto_impreso(d.totales.retenido_per));
    reporte.filas(QStringLiteral("totales"), {totales});
    montos_impresos(reporte, {QStringLiteral("VALORCONSTANCIAS"), QStringLiteral("CASILLA32")});
}

std::optional<ReporteConciliacion> conciliacion_guardada(const QString& nit, const QString& yy, const QVariant& numero)
{
    auto cn = abre_conexion_anio(yy);
    const QString agente = nit.trimmed();
    const QString maestro = QStringLiteral("SELECT ") + columnas_montos(QStringLiteral("suma_"))
                            + QStringLiteral(", cantidad_constancias, valor_constancias, suma_constancias, total_por_patrono, "
                                             "total_retenido_per, no_formulario FROM CONCILIACION_ANUAL WHERE nit_agente = ?");
    // With no number, the first form stored for the agent by rowid is used; otherwise only the
    // form with that number.
    const Recordset rs =
        numero.isNull()
            ? abre_consulta({maestro + QStringLiteral(" ORDER BY rowid"), {agente}}, *cn)
            : abre_consulta({maestro + QStringLiteral(" AND no_formulario = ? ORDER BY rowid"), {agente, numero}}, *cn);
    if (rs.eof())
        return std::nullopt;
    ReporteConciliacion d;
    d.nit = agente;
    d.nombre = busca_nombre_agente(agente);
    d.yy = yy;
    d.cantidad = texto_de_monto(rs.campo("cantidad_constancias"));
    d.valor = texto_de_monto(rs.campo("valor_constancias"));
    d.suma = texto_de_monto(rs.campo("suma_constancias"));
    d.numero = texto_de_monto(rs.campo("no_formulario"));
    d.totales = {rs.campo("total_por_patrono").toDouble(), rs.campo("total_retenido_per").toDouble()};
    // Only detail rows whose CORRELATIVO equals this master's no_formulario are taken, so rows
    // stored under another form number are left out.
    Recordset detalle = abre_consulta({QStringLiteral("SELECT NIT_SUJETO, ") + columnas_montos(QString())
                                           + QStringLiteral(" FROM detalle_conciliacion_anual WHERE nit_agente = ? "
                                                            "AND CORRELATIVO = ? ORDER BY rowid"),
                                       {agente, rs.campo("no_formulario")}},
                                      *cn);
    for (; !detalle.eof(); detalle.siguiente())
        d.conciliacion.filas << fila_guardada(detalle, detalle.campo("NIT_SUJETO").toString(), QString());
    // The totals come from the master's stored "suma_" columns, not from adding up the detail rows
    // just read.
    d.conciliacion.sumas = fila_guardada(rs, QString(), QStringLiteral("suma_"));
    return d;
}
