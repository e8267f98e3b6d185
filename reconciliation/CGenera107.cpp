/*
 * Saves and prints the working agent's annual form 107. graba_declaracion requires the agent's
 * form 108 row. It totals the six columns of the twelve months, combines them with that row's
 * amounts, and writes the master row and the twelve detail rows in one transaction through
 * escribe, either inserting them or replacing the saved ones. carga_detalle_declaracion reads
 * saved months into meses_grabados. Both print paths first go through encabezado_107, then through
 * llena_formulario_107, which maps every value to a numbered report formula. One path prints the
 * table in use; the other prints what is stored. A text that is not a number, or a total outside
 * 32 bits, throws ErrorBD.
 */
#include "reconciliation/CGenera107.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include "platform/Mensajes.h"
#include "platform/TrabajoReporte.h"
#include "platform/Transaccion.h"
#include "reconciliation/CGenera108.h"
#include "shell/AccesoDatos.h"
#include "shell/Avisos.h"
#include "shell/MontosImpresos.h"
#include "shell/Numeros.h"
#include "shell/Periodos.h"
#include <cmath>
#include <limits>

namespace {

const QString kSinForm108 = QStringLiteral("Antes debe grabar una conciliación Anual Formulario 108");
// Month prefixes, January first. They name each month's report formulas and build the list of
// printed amounts.
const char* const kPrefijos[12] = {"ENE", "FEB", "MAR", "ABR", "MAY", "JUN", "JUL", "AGO", "SEP", "OCT", "NOV", "DIC"};

// A month text or box as the statement takes it written bare: it must be a number.
QVariant literal(const QString& texto, const QString& donde)
{
    bool ok = false;
    const double v = texto.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        throw ErrorBD(QStringLiteral("El valor \"%1\" de %2 no es un número.").arg(texto, donde));
    return v;
}
QVariant literal_o_nulo(const QString& texto, const QString& donde)
{
    // Empty text becomes a null QVariant, which is bound as SQL NULL. Any other text must parse.
    return texto.isEmpty() ? QVariant() : literal(texto, donde);
}

// Kept in 32 bits: rounded half to even, refused when it does not fit.
qint32 entero32(double valor, const char* nombre)
{
    const double r = std::nearbyint(valor);
    // A total outside the qint32 range, such as 3e9, throws with the column's name in the message.
    if (!std::isfinite(r) || r < std::numeric_limits<qint32>::min() || r > std::numeric_limits<qint32>::max())
        throw ErrorBD(QStringLiteral("El total %1 está fuera de rango.").arg(QLatin1String(nombre)));
    return static_cast<qint32>(r);
}

// The agent's form 108 row in the working year file; empty when there is none.
Recordset conciliacion_del_agente()
{
    auto cn = abre_conexion_anio(anio_periodo_anual());
    // The agent's NIT is trimmed before it is matched.
    return conciliacion_de(*cn, agente().trimmed());
}

QVariantList valores_mes(const DetalleMes& m, const QString& mes)
{
    const QString donde = QStringLiteral("el mes de ") + mes;
    // All six columns are bound, F included. One amount that is not a number stops the whole save,
    // and the message names its month.
    return {literal(m.COL_A, donde), literal(m.COL_B, donde), literal(m.COL_C, donde),
            literal(m.COL_D, donde), literal(m.COL_E, donde), literal(m.COL_F, donde)};
}

// A month from the current row of a query on DETALLE_DECLARACION_ANUAL; column F, computed, is left alone.
void lee_mes_guardado(const Recordset& rs, DetalleMes& m)
{
    // A member-pointer table pairs each field with its column. texto_de_monto turns each stored
    // amount back into text.
    const std::pair<QString DetalleMes::*, const char*> montos[] = {
        {&DetalleMes::COL_A, "COL_A"}, {&DetalleMes::COL_B, "COL_B"}, {&DetalleMes::COL_C, "COL_C"},
        {&DetalleMes::COL_D, "COL_D"}, {&DetalleMes::COL_E, "COL_E"}};
    m.numero_form105 = rs.campo("numero_form105").toString();
    for (const auto& [casilla, columna] : montos)
        m.*casilla = texto_de_monto(rs.campo(columna));
}

struct Totales {
    qint32 a, b, c, d, e, f, suma_impuesto_sujeto;
};

// The statements of one save, in one transaction.
void escribe(Conexion& cn, bool reemplaza, const TablaMeses& meses, const QVariantList& master_inicio,
             const QVariantList& master_resto, const QVariant& numero, qint16 periodo)
{
    const QString nit = agente().trimmed();
    // confirma at the end is the only commit. A throw before it leaves the transaction
    // unconfirmed.
    Transaccion t(cn);
    if (!reemplaza) {
        // 20 placeholders: the NIT, then the 11 of master_inicio (number, period, six totals and
        // three reconciliation values), then the 8 of master_resto.
        cn.ejecuta({QStringLiteral("INSERT INTO declaracion_anual (nit_agente, no_formulario, periodo, total_a, total_b, total_c, "
                                   "total_d, total_e, total_f, impuesto_retencion, retencion_del_periodo, retenciones_practicadas, "
                                   "retenido_no_concluyeron, retenido_empleados, devoluciones, no_retenido, suma_impuesto_sujeto, "
                                   "no_declaracion, multa, total_pagar) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    QVariantList{nit} + master_inicio + master_resto});
    } else {
        // The replacement is split in two updates. The first sets the NIT and master_inicio; the
        // second sets master_resto. Both match on nit_agente alone.
        cn.ejecuta({QStringLiteral("UPDATE declaracion_anual SET nit_agente = ?, no_formulario = ?, periodo = ?, total_a = ?, "
                                   "total_b = ?, total_c = ?, total_d = ?, total_e = ?, total_f = ?, impuesto_retencion = ?, "
                                   "retencion_del_periodo = ?, retenciones_practicadas = ? WHERE nit_agente = ?"),
                    QVariantList{nit} + master_inicio + QVariantList{nit}});
        cn.ejecuta({QStringLiteral("UPDATE declaracion_anual SET retenido_no_concluyeron = ?, retenido_empleados = ?, "
                                   "devoluciones = ?, no_retenido = ?, suma_impuesto_sujeto = ?, no_declaracion = ?, multa = ?, "
                                   "total_pagar = ? WHERE nit_agente = ?"),
                    master_resto + QVariantList{nit}});
    }
    // Prepared once and run for each of the twelve months.
    SentenciaPreparada inserta = cn.prepara(QStringLiteral(
        "INSERT INTO DETALLE_DECLARACION_ANUAL (nit_agente, no_formulario, periodo, mes, numero_form105, COL_A, COL_B, COL_C, "
        "COL_D, COL_E, COL_F) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    SentenciaPreparada actualiza = cn.prepara(QStringLiteral(
        "UPDATE DETALLE_DECLARACION_ANUAL SET nit_agente = ?, no_formulario = ?, periodo = ?, mes = ?, numero_form105 = ?, "
        "COL_A = ?, COL_B = ?, COL_C = ?, COL_D = ?, COL_E = ?, COL_F = ? WHERE nit_agente = ? AND mes = ?"));
    for (int i = 0; i < 12; ++i) {
        const QString mes = nombre_mes(i + 1);
        // Five keys plus six amounts give the INSERT's 11 values. The UPDATE also appends the NIT
        // and the month for its WHERE.
        const QVariantList fila = QVariantList{nit, numero, periodo, mes, meses[i].numero_form105} + valores_mes(meses[i], mes);
        if (reemplaza) {
            actualiza.ejecuta(fila + QVariantList{nit, mes});
            if (actualiza.filas_afectadas() > 0)
                continue;  // a month missing from the file is written, not lost
        }
        inserta.ejecuta(fila);
    }
    t.confirma();
}

} // namespace

// Returns the zero-based index of the first month with no form 105 number, where blank counts as
// missing. For example, it returns 2 when March is the first such month, and -1 when all twelve
// have one.
int primer_mes_incompleto(const TablaMeses& meses)
{
    for (int i = 0; i < 12; ++i)
        if (meses[i].numero_form105.trimmed().isEmpty())
            return i;
    return -1;
}

void calcula_col_f(TablaMeses& meses)
{
    // F = A − B − C − D + E, using leading numbers. For example, A=1000, B=100, C=50, D=25, E=10
    // gives 835, stored as text.
    for (DetalleMes& m : meses)
        m.COL_F = texto_simple(lee_numero_inicial(m.COL_A) - lee_numero_inicial(m.COL_B) - lee_numero_inicial(m.COL_C)
                               - lee_numero_inicial(m.COL_D) + lee_numero_inicial(m.COL_E));
}

// True when the agent has at least one form 108 row.
bool existe_conciliacion_agente() { return !conciliacion_del_agente().eof(); }

bool existe_declaracion()
{
    auto cn = abre_conexion_anio(anio_periodo_anual());
    const Recordset rs =
        abre_consulta({QStringLiteral("SELECT count(*) FROM declaracion_anual WHERE nit_agente = ?"), {agente().trimmed()}}, *cn);
    // Only exactly one row counts. Zero rows, or more than one, give false, and the save then
    // takes the insert path.
    return rs.unico().toLongLong() == 1;
}

void carga_detalle_declaracion()
{
    auto cn = abre_conexion_anio(anio_periodo_anual());
    Recordset rs = abre_consulta({QStringLiteral("SELECT mes, numero_form105, COL_A, COL_B, COL_C, COL_D, COL_E "
                                                 "FROM DETALLE_DECLARACION_ANUAL WHERE nit_agente = ? ORDER BY ")
                                      + numero_mes_sql(QStringLiteral("mes")) + QStringLiteral(", rowid"),
                                  QVariantList{agente().trimmed()} + nombres_mes_sql()},
                                 *cn);
    cn.reset();
    // Rows come ordered by month number and then rowid. Only months still empty are filled, so the
    // first row for a month wins. Rows whose month name is not recognised (0) are skipped.
    if (!existe_detalle_declaracion())
        return;
    TablaMeses& grabados = meses_declaracion().meses_grabados;
    for (; !rs.eof(); rs.siguiente()) {
        const int mes = numero_mes(rs.campo("mes").toString());
        if (mes == 0 || !grabados[mes - 1].vacio())
            continue;
        lee_mes_guardado(rs, grabados[mes - 1]);
    }
}

bool graba_declaracion(const QString& casilla30, const QString& casilla31)
{
    // Column F first, in the table in use: a save that stops later still leaves it computed.
    calcula_col_f(tabla_en_uso());
    // The working period's code, bound as a 16-bit value in the master and detail rows.
    const qint16 periodo = codigo_periodo_exacto(ctx().estado.periodo_actual);
    const Recordset concilia = conciliacion_del_agente();
    if (concilia.eof()) {
        avisa(kSinForm108, Icono::Informacion);
        return false;
    }
    double v[6];
    const char* const columnas[6] = {"suma_por_otros",    "suma_no_retenido",  "suma_renta_neta",
                                     "suma_retenido_per", "valor_constancias", "cantidad_constancias"};
    // v holds, in order: suma_por_otros, suma_no_retenido, suma_renta_neta, suma_retenido_per,
    // valor_constancias and cantidad_constancias.
    for (int i = 0; i < 6; ++i)
        v[i] = numero_escrito(concilia.campo(columnas[i]).toDouble());

    // The question comes before any writing, so cancelling leaves the year file untouched.
    const bool reemplaza = existe_declaracion();
    if (reemplaza) {
        if (!confirma(QStringLiteral("La declaración ya existe, desea reemplazar los datos?"), Botones::AceptarCancelar)) {
            avisa(QStringLiteral("Usted canceló la operación"), Icono::Informacion);
            return false;
        }
    }
    MesesDeclaracion& todos = meses_declaracion();
    // Replacing writes the months read from the file; a new save writes the new months. F is
    // computed again because this table may differ from the one in use.
    TablaMeses& meses = reemplaza ? todos.meses_grabados : todos.meses_nuevos;
    calcula_col_f(meses);

    bool grabado = false;
    try {
        // Each column is summed over the twelve months from leading numbers, then rounded into 32
        // bits.
        double suma[6] = {0, 0, 0, 0, 0, 0};
        for (const DetalleMes& m : meses) {
            const QString* campos[6] = {&m.COL_A, &m.COL_B, &m.COL_C, &m.COL_D, &m.COL_E, &m.COL_F};
            for (int i = 0; i < 6; ++i)
                suma[i] += lee_numero_inicial(*campos[i]);
        }
        const char* nombres[6] = {"A", "B", "C", "D", "E", "F"};
        QVariantList totales;
        for (int i = 0; i < 6; ++i)
            totales << entero32(suma[i], nombres[i]);
        const qint32 total_f = totales[5].toInt();
        // For example, v0=100, F=835, v1=20, v2=300, v3=50, v4=40 and v5=2 give
        // 100+835+20−300+50−40+2 = 667.
        const qint32 suma_impuesto_sujeto =
            entero32(v[0] + total_f + v[1] - v[2] + v[3] - v[4] + v[5], "de la declaración");
        // A form number that is not numeric throws before any connection is opened.
        const QVariant numero = literal(todos.numero_formulario_107, QStringLiteral("el número de formulario"));
        const QVariant multa = literal_o_nulo(casilla31, QStringLiteral("la multa"));
        const QVariantList inicio = QVariantList{numero, periodo} + totales + QVariantList{v[0], total_f, v[1]};
        // An empty box 30 is stored as NULL. The same multa value is bound to both multa and
        // total_pagar.
        const QVariantList resto{v[2], v[3], v[4], v[5], suma_impuesto_sujeto,
                                 casilla30.isEmpty() ? QVariant() : QVariant(casilla30), multa, multa};
        auto cn = abre_conexion_anio(anio_periodo_anual());
        escribe(*cn, reemplaza, meses, inicio, resto, numero, periodo);
        grabado = true;
    } catch (const ErrorBD& e) {
        deja_error_bd(e);  // everything rolled back
    }
    // The message depends on the path taken. On failure, avisa_falla_bd follows the error that
    // deja_error_bd recorded.
    if (grabado)
        avisa(reemplaza ? QStringLiteral("La información fue actualizada con éxito") : QStringLiteral("La información fue guardada con éxito"),
              Icono::Informacion);
    else
        avisa_falla_bd(reemplaza ? QStringLiteral("Ocurrio algún error al actualizar la información")
                        : QStringLiteral("Ocurrio algún error al guardar la información"),
              Icono::Critico);
    return grabado;
}

void llena_formulario_107(TrabajoReporte& reporte, const Formulario107& f)
{
    // cita wraps text in single quotes for text formulas. Amounts are passed bare.
    auto cita = [](const QString& texto) { return QStringLiteral("'") + texto + QLatin1Char('\''); };
    reporte.plantilla(QStringLiteral("f1079.rpt"));
    reporte.formula(0, QStringLiteral("CORRELATIVO = ") + cita(f.correlativo));
    reporte.formula(1, QStringLiteral("NIT = ") + cita(f.nit));
    reporte.formula(2, QStringLiteral("NOMBRE = ") + cita(f.nombre));
    reporte.formula(3, QStringLiteral("ANIO = ") + cita(f.anio));
    // Month m fills slots 4+7m to 4+7m+5; for example, March (m=2) uses 18 to 23 as MAR0 to MAR5.
    // The seventh slot of each group is not set, and a month with no data is skipped.
    for (int m = 0; m < 12; ++m) {
        if (!f.meses[m])
            continue;
        const DetalleMes& d = *f.meses[m];
        const QString prefijo = QLatin1String(kPrefijos[m]);
        const QString valores[6] = {cita(d.numero_form105), d.COL_A, d.COL_B, d.COL_C, d.COL_D, d.COL_E};
        for (int i = 0; i < 6; ++i)
            reporte.formula(4 + 7 * m + i, prefijo + QString::number(i) + QStringLiteral(" = ") + valores[i]);
    }
    reporte.formula(88, QStringLiteral("CASILLA30 = ") + cita(f.casilla30));
    reporte.formula(f.posicion_casilla31, QStringLiteral("CASILLA31 = ") + f.casilla31);
    reporte.formula(90, QStringLiteral("CASILLA22 = ") + f.casilla22);
    reporte.formula(91, QStringLiteral("CASILLA24 = ") + f.casilla24);
    reporte.formula(92, QStringLiteral("CASILLA25 = ") + f.casilla25);
    reporte.formula(93, QStringLiteral("CASILLA26 = ") + f.casilla26);
    reporte.formula(94, QStringLiteral("CASILLA27 = ") + f.casilla27);
    reporte.formula(95, QStringLiteral("CASILLA28 = ") + f.casilla28);
    QStringList montos{QStringLiteral("CASILLA31"), QStringLiteral("CASILLA22"), QStringLiteral("CASILLA24"),
                       QStringLiteral("CASILLA25"), QStringLiteral("CASILLA26"), QStringLiteral("CASILLA27"),
                       QStringLiteral("CASILLA28")};
    // Only MES1 to MES5 are amounts; MES0 is the quoted form 105 number.
    for (const char* prefijo : kPrefijos)
        for (int i = 1; i <= 5; ++i)
            montos << QLatin1String(prefijo) + QString::number(i);
    montos_impresos(reporte, montos);
}

Recordset conciliacion_de(Conexion& anio, const QString& nit)
{
    // Ordered by rowid, so the row with the lowest rowid comes first.
    return abre_consulta({QStringLiteral("SELECT suma_renta_neta, suma_impuesto_suj, suma_por_otros, suma_retenido_per, "
                                         "suma_no_retenido, suma_retenido_exceso, cantidad_constancias, valor_constancias "
                                         "FROM conciliacion_anual WHERE nit_agente = ? ORDER BY rowid"),
                          {nit}},
                         anio);
}

void casillas_de_conciliacion(Formulario107& f, const Recordset& conciliacion, bool redondeadas)
{
    // Box 27 is the excess withheld as its absolute value.
    auto caja = [&](const char* columna, bool redondea, bool absoluto = false) {
        // A null column leaves its box empty. redondeadas rounds every box except 28, which is
        // always rounded. Box 27 takes, for example, −150.5 as 150.5.
        const QVariant v = conciliacion.campo(columna);
        if (v.isNull())
            return QString();
        const double n = absoluto ? std::fabs(v.toDouble()) : v.toDouble();
        return texto_simple(redondea ? redondea2(n) : n);
    };
    f.casilla22 = caja("suma_impuesto_suj", redondeadas);
    f.casilla24 = caja("suma_por_otros", redondeadas);
    f.casilla25 = caja("valor_constancias", redondeadas);
    f.casilla26 = caja("suma_retenido_per", redondeadas);
    f.casilla27 = caja("suma_retenido_exceso", redondeadas, true);
    f.casilla28 = caja("suma_no_retenido", true);
}

bool lee_declaracion_guardada(Conexion& anio, const QString& nit, Formulario107& f)
{
    const Recordset declaracion =
        abre_consulta({QStringLiteral("SELECT no_formulario, no_declaracion, multa FROM declaracion_anual WHERE nit_agente = ? "
                                      "ORDER BY rowid"),
                       {nit}},
                      anio);
    // Uses the first master row by rowid; false when there is none.
    if (declaracion.eof())
        return false;
    f.correlativo = texto_de_monto(declaracion.campo("no_formulario"));
    f.casilla30 = declaracion.campo("no_declaracion").toString();
    f.casilla31 = texto_de_monto(declaracion.campo("multa"));
    Recordset meses = abre_consulta({QStringLiteral("SELECT mes, numero_form105, COL_A, COL_B, COL_C, COL_D, COL_E "
                                                    "FROM DETALLE_DECLARACION_ANUAL WHERE nit_agente = ? AND no_formulario = ? "
                                                    "ORDER BY ")
                                         + numero_mes_sql(QStringLiteral("mes")) + QStringLiteral(", rowid"),
                                     QVariantList{nit, declaracion.campo("no_formulario")} + nombres_mes_sql()},
                                    anio);
    // Detail rows must match that form number. They come ordered by month and then rowid, so a
    // later row for the same month overwrites an earlier one. Months with no row stay unset and
    // print empty.
    for (; !meses.eof(); meses.siguiente()) {
        const int m = numero_mes(meses.campo("mes").toString());
        if (m == 0)
            continue;
        DetalleMes d;
        lee_mes_guardado(meses, d);
        f.meses[m - 1] = d;
    }
    return true;
}

namespace {

// What form 107 takes from the working period and the agent's form 108 as it is made: the NIT
// and name shown, the year, boxes 22 to 28. False, after its message, when it cannot.
bool encabezado_107(Formulario107& f, const QString& nit, const QString& nombre)
{
    const QString periodo = ctx().estado.periodo_actual;
    // The period text must contain "al"; otherwise the annual-period warning is shown. The year is
    // the trimmed text after "al", from its seventh character on.
    const int al = periodo.indexOf(QLatin1String("al"));
    if (al < 0) {
        avisa(QStringLiteral("Para ingresar a esta opción debe seleccionar un periodo anual!"), Icono::Exclamacion);
        return false;
    }
    const Recordset concilia = conciliacion_del_agente();
    if (concilia.eof()) {
        avisa(kSinForm108, Icono::Informacion);
        return false;
    }
    f.nit = nit;
    f.nombre = nombre;
    f.anio = periodo.mid(al + 2).trimmed().mid(6);
    // Boxes 22 to 28 are always rounded here.
    casillas_de_conciliacion(f, concilia, true);
    return true;
}

} // namespace

bool muestra_formulario_107(TrabajoReporte& reporte, const QString& nit, const QString& nombre, const QString& casilla30,
                            const QString& casilla31)
{
    Formulario107 f;
    // All twelve months of the table in use are copied, and boxes 30 and 31 come from the caller
    // rather than the file.
    const TablaMeses& meses = tabla_en_uso();
    if (!encabezado_107(f, nit, nombre))
        return false;
    f.correlativo = meses_declaracion().numero_formulario_107;
    for (int m = 0; m < 12; ++m)
        f.meses[m] = meses[m];
    f.casilla30 = casilla30;
    f.casilla31 = casilla31;
    llena_formulario_107(reporte, f);
    return reporte.ejecuta();
}

bool muestra_formulario_107_guardado(TrabajoReporte& reporte, const QString& nit, const QString& nombre)
{
    Formulario107 f;
    if (!encabezado_107(f, nit, nombre))
        return false;
    auto cn = abre_conexion_anio(anio_periodo_anual());
    // The stored rows are read by agente().trimmed(); the nit argument is only printed.
    if (!lee_declaracion_guardada(*cn, agente().trimmed(), f)) {
        avisa(QStringLiteral("No existen datos para el período seleccionado"), Icono::Exclamacion);
        return false;
    }
    // The connection is released before the report runs.
    cn.reset();
    // A month the file lacks prints empty, not what an earlier run of the window set.
    limpia_formulas(reporte, 100);
    llena_formulario_107(reporte, f);
    return reporte.ejecuta();
}
