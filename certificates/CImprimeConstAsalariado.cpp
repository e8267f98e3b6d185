/*
 * Reads the employees' certificates of year file yy from retencion_asalariado, turns each into a
 * grid row and back, works out the date a certificate prints, deletes one, and fills the report
 * job that prints it on f1068A.rpt. A grid row carries display texts and stored values.
 * constancia_asalariado_de_valores rebuilds a certificate from those values, so its order must
 * follow fila_constancia_asalariado's. Printing reads the row's texts, not the stored numbers, so
 * the amounts print as the grid shows them.
 */
#include "certificates/CImprimeConstAsalariado.h"
#include "bd/tablas/FilaRetencionAsalariado.h"
#include "certificates/CGeneraCAsalariado.h"
#include "platform/ErrorBD.h"
#include "platform/TrabajoReporte.h"
#include "platform/Transaccion.h"
#include "shell/AccesoDatos.h"
#include "shell/Avisos.h"
#include "shell/Busquedas.h"
#include "shell/CatalogoSujetos.h"
#include "shell/Fechas.h"
#include "shell/MontosImpresos.h"
#include "shell/Numeros.h"
#include "shell/Periodos.h"

namespace {

// Rounds to two decimals with redondea2 before texto_simple formats the value; the grid's three
// amount columns use it.
QString dos_decimales(double valor) { return texto_simple(redondea2(valor)); }

} // namespace

QList<ConstanciaAsalariado> carga_constancias_asalariados(const QString& yy, const QString& nit_agente)
{
    // The query filters only by agent, so each row comes in the table's stored order, with no
    // sorting.
    ConexionPtr cn = abre_conexion_anio(yy);
    QList<ConstanciaAsalariado> filas;
    for (const FilaRetencionAsalariado& f : kTablaRetencionAsalariado.todas(*cn, "nit_agente = ?", {nit_agente}))
        filas << ConstanciaAsalariado{f.nit_agente.toString(),
                                      f.nit_sujeto.toString(),
                                      static_cast<qint32>(f.correlativo_utilizado.toLongLong()),
                                      f.renta_imponible.toDouble(),
                                      f.credito_por_iva.toDouble(),
                                      f.VALOR_CONSTANCIA.toDouble(),
                                      fecha_guardada(f.fecha_constancia)};
    return filas;
}

QList<ColumnaGrid> columnas_constancias_asalariados()
{
    const Qt::Alignment centro = Qt::AlignCenter;
    // The first column has no caption, and every row puts an empty text in it.
    return {{QString(), 400, centro},
            {QStringLiteral("NIT Agente"), 1200, centro},
            {QStringLiteral("NIT Empleado"), 1200, centro},
            {QStringLiteral("Correlativo"), 1000, centro},
            {QStringLiteral("Renta Imponible"), 1400, centro},
            {QStringLiteral("CR. IVA según Planilla"), 1800, centro},
            {QStringLiteral("Retención"), 1400, centro},
            {QStringLiteral("Fecha"), 1400, centro}};
}

FilaGrid fila_constancia_asalariado(const ConstanciaAsalariado& c)
{
    FilaGrid f;
    // prepara_constancia_asalariado reads the texts at positions 2 to 6 as employee NIT, number,
    // taxable income, IVA credit and retention, so reordering these columns also changes what
    // prints.
    f.textos = {QString(),
                c.nit_agente,
                c.nit_sujeto,
                QString::number(c.correlativo),
                dos_decimales(c.renta_imponible),
                dos_decimales(c.credito_por_iva),
                dos_decimales(c.valor_constancia),
                texto_de_fecha(c.fecha)};
    // The values skip the empty first column, so value i matches text i + 1. Their order is the
    // one constancia_asalariado_de_valores reads back.
    f.valores = {c.nit_agente, c.nit_sujeto, c.correlativo, c.renta_imponible, c.credito_por_iva, c.valor_constancia, c.fecha};
    return f;
}

ConstanciaAsalariado constancia_asalariado_de_valores(const QVariantList& v)
{
    // A list of fewer than seven values gives a default certificate: empty NITs, number 0 and an
    // invalid date.
    if (v.size() < 7)
        return {};
    return {v[0].toString(), v[1].toString(), v[2].toInt(), v[3].toDouble(), v[4].toDouble(), v[5].toDouble(), v[6].toDate()};
}

QDate fecha_constancia_impresa(const ConstanciaAsalariado& c, const QString& yy)
{
    // A stored date always wins. Only a certificate stored without one goes on to the catalog.
    if (c.fecha.isValid())
        return c.fecha;
    // The catalog is read through the general connection, not the year file. When the employee has
    // no entry with this agent, the invalid end date makes fecha_constancia_asalariado fall back
    // to the 31st of December of 20yy.
    const std::optional<FechasCatalogo> fechas = fechas_en_catalogo(*abre_conexion(), c.nit_sujeto, c.nit_agente);
    return fecha_constancia_asalariado(fechas ? fecha_de_bd(fechas->fin) : QDate(), yy);
}

int elimina_constancia_asalariado(const QString& yy, const ConstanciaAsalariado& c)
{
    try {
        ConexionPtr cn = abre_conexion_anio(yy);
        // The existence check and the delete share one transaction. Returning 0 before confirma
        // leaves nothing confirmed.
        Transaccion t(*cn);
        const QString donde = QStringLiteral(" FROM retencion_asalariado WHERE nit_agente = ? AND nit_sujeto = ? AND correlativo_utilizado = ?");
        const QVariantList valores{c.nit_agente, c.nit_sujeto, c.correlativo};
        // The key includes the certificate number, so another certificate of the same agent and
        // employee is left alone.
        if (abre_consulta(Sentencia(QStringLiteral("SELECT 1") + donde, valores), *cn).cuenta() == 0)
            return 0;
        cn->ejecuta(Sentencia(QStringLiteral("DELETE") + donde, valores));
        t.confirma();
        return 1;
    } catch (const ErrorBD& e) {
        // An ErrorBD from opening, checking or deleting is shown here and reported as 0, just as
        // an absent row is.
        deja_error_bd(e);
        return 0;
    }
}

FechaImpresa fecha_impresa(const QDate& fecha)
{
    // An invalid date gives empty day, month and year.
    if (!fecha.isValid())
        return {};
    // The program's own Spanish name: a certificate reads the same on every machine.
    return {QString::number(fecha.day()), nombre_mes_en_texto(fecha.month()), QString::number(fecha.year())};
}

// For example, formula_texto("DIA", "5") gives DIA= '5'.
QString formula_texto(const QString& nombre, const QString& valor) { return nombre + QStringLiteral("= '") + valor + QStringLiteral("'"); }

void prepara_constancia_asalariado(TrabajoReporte& r, const QStringList& c, const QDate& fecha, const QString& nit_agente,
                                   const QString& nombre_agente)
{
    const FechaImpresa f = fecha_impresa(fecha);
    // Formula 3 is never set here. The number's formula is written with a blank before "=", and
    // the three amounts go without apostrophes, e.g. RENTAI= 1500.5.
    r.plantilla(QStringLiteral("f1068A.rpt"));
    r.formula(0, QStringLiteral("CORRELATIVO = '") + c.value(3) + QStringLiteral("'"));
    r.formula(1, formula_texto(QStringLiteral("NITCONTRIBUYENTE"), c.value(2)));
    // The employee's name is looked up by the NIT in text 2 of the row.
    r.formula(2, formula_texto(QStringLiteral("NOMBRECONTRIBUYENTE"), busca_nombre_sujeto(c.value(2))));
    r.formula(4, formula_texto(QStringLiteral("NITAGENTE"), nit_agente));
    r.formula(5, formula_texto(QStringLiteral("NOMBREAGENTE"), nombre_agente));
    r.formula(6, QStringLiteral("RENTAI= ") + c.value(4));
    r.formula(7, QStringLiteral("CRIVA= ") + c.value(5));
    r.formula(8, QStringLiteral("RETENCION= ") + c.value(6));
    r.formula(9, formula_texto(QStringLiteral("DIA"), f.dia));
    r.formula(10, formula_texto(QStringLiteral("MES"), f.mes));
    r.formula(11, formula_texto(QStringLiteral("ANIO"), f.anio));
    // Gets the names of the three numeric formulas set just above.
    montos_impresos(r, {QStringLiteral("RENTAI"), QStringLiteral("CRIVA"), QStringLiteral("RETENCION")});
    r.titulo(QStringLiteral("Constancia de Retención de ISR e IPF"));
}
