/*
 * Serves the general-regime certificate form. It gives the activity and concept captions, derives
 * the tariff and tax the form shows, saves a certificate under the next number, looks up the
 * agent's retained parties in the general file, and lists, shows and deletes the rows of
 * retencion_mercantil in a year file. Captions read "n. text", and numero_de_leyenda turns a
 * caption back into n, so the stored activity and concept are the numbers before the first period.
 * Grid rows carry texts and values, and constancia_de_valores reads the values back in the order
 * fila_constancia writes them.
 */
#include "certificates/CRetencionIPF.h"
#include "certificates/Correlativos.h"
#include "bd/tablas/FilaProveedor.h"
#include "bd/tablas/FilaRetencionMercantil.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include "platform/Reloj.h"
#include "platform/Transaccion.h"
#include "shell/AccesoDatos.h"
#include "shell/Fechas.h"
#include "shell/Numeros.h"
#include "shell/Periodos.h"
#include "shell/Validaciones.h"
#include <cmath>

namespace {

// The activity number (1 to 3) a concept belongs to, its caption in the form's list and its
// wording in the grid.
struct Concepto {
    int actividad;
    const char* lista;
    const char* grid;
};

// The list captions and the grid's own wording of each concept (number = index + 1).
const Concepto kConceptos[] = {
    {1, "1. Ventas", "1. Ventas"},
    {1, "2. Servicios Empresariales", "2. Servicios Empresariales"},
    {1, "3. Arrendamientos", "3. Arrendamientos"},
    {2, "4. Servicios Profesionales, técnicos o de naturaleza  no mercantil prestados por personas individuales",
     "4. Servicios profesionales, técnicos o de naturaleza no mercantil prestados por personas individuales"},
    {2, "5. Servicios de arrendamientos prestados por personas individuales",
     "5. Servicios de arrendamiento prestados por personas individuales"},
    {2, "6. Dietas", "6. Dietas"},
    {2, "7. Servicios técnicos prestados por personas jurídicas", "7. Servicios técnicos prestados por personas jurídicas"},
    {2, "8. Servicios de arrendamientos prestados por personas jurídicas",
     "8. Servicios de arrendamientos prestados por personas jurídicas"},
    {3, "9. Premios por loterías, rifas, sorteos, bingos y eventos similares (Importe Neto)",
     "9. Premios por loterías, rifas, sorteos, bingos, y eventos similares (Importe Neto)"},
    {3, "10. Intereses afectos (Decreto 26-95)", "10. Intereses afectos (Decreto No. 26-95)"},
};

// Captions of the three activities, in number order. nombre_actividad shows activity 3 with a
// longer wording.
const char* const kActividades[] = {"1. Mercantiles", "2. No Mercantiles", "3. Otros Conceptos"};

// A box's whole text as a number: false for a blank text or anything else but a finite number.
bool numero_exacto(const QString& texto, double& valor)
{
    // The trimmed text must pass valida_dato's "C" check before it is parsed.
    const QString limpio = texto.trimmed();
    if (limpio.isEmpty() || !valida_dato(limpio, QStringLiteral("C")))
        return false;
    bool ok = false;
    valor = limpio.toDouble(&ok);
    return ok && std::isfinite(valor);
}

} // namespace

QStringList leyendas_actividades()
{
    QStringList l;
    for (const char* a : kActividades)
        l << QString::fromUtf8(a);
    return l;
}

QStringList leyendas_conceptos(const QString& actividad)
{
    int numero = 0;
    // Only an exact caption match counts. An unknown caption leaves 0, and since no concept has
    // activity 0 the list comes back empty.
    for (int i = 0; i < 3; ++i)
        if (actividad == QString::fromUtf8(kActividades[i]))
            numero = i + 1;
    QStringList l;
    for (const Concepto& c : kConceptos)
        if (c.actividad == numero)
            l << QString::fromUtf8(c.lista);
    return l;
}

QString nombre_actividad(int actividad)
{
    // Any other number, 0 included, shows as the third activity.
    if (actividad == 1 || actividad == 2)
        return QString::fromUtf8(kActividades[actividad - 1]);
    return QStringLiteral("3. Otros Conceptos de Retención del ISR");
}

QString nombre_concepto(int concepto)
{
    if (concepto < 1 || concepto > 10)
        return QString();
    return QString::fromUtf8(kConceptos[concepto - 1].grid);
}

int numero_de_leyenda(const QString& leyenda)
{
    // Takes the text before the first period: "10. Intereses afectos (Decreto 26-95)" gives "10".
    // A text without a period is taken whole.
    const QString antes = leyenda.trimmed().section(QLatin1Char('.'), 0, 0).trimmed();
    bool ok = false;
    const double d = antes.toDouble(&ok);
    // An unreadable or non-finite number gives 0. A magnitude above 1e9 also gives 0, which keeps
    // the conversion to int in range.
    if (!ok || !std::isfinite(d) || std::fabs(d) > 1e9)
        return 0;
    return static_cast<int>(std::nearbyint(d));
}

QString tarifa_de_concepto(const QString& leyenda_concepto)
{
    const int concepto = numero_de_leyenda(leyenda_concepto);
    // Concepts 9 and 10 get 10; every other concept, including an unreadable one (0), gets 5.
    return (concepto == 9 || concepto == 10) ? QStringLiteral("10") : QStringLiteral("5");
}

QString impuesto_al_cambiar_tarifa(const QString& tarifa, const QString& base)
{
    // An empty tariff or base gives "0". Otherwise the leading numbers of both texts are
    // multiplied and divided by 100 without rounding, e.g. "5" and "1000" give 50.
    if (tarifa.trimmed().isEmpty() || base.trimmed().isEmpty())
        return QStringLiteral("0");
    return texto_simple(lee_numero_inicial(tarifa) * lee_numero_inicial(base) / 100);
}

QString impuesto_al_salir_de_base(const QString& tarifa, const QString& base)
{
    // Only an empty tariff gives "0"; an empty base is still read. Unlike the tariff case, the tax
    // is rounded to two decimals.
    if (tarifa.trimmed().isEmpty())
        return QStringLiteral("0");
    return texto_simple(redondea2(lee_numero_inicial(tarifa) * lee_numero_inicial(base) / 100));
}

QDate fecha_constancia(int mes, int anio, const QDate& hoy)
{
    // The current month gives today, whatever the year asked for. February gives the 28th, even in
    // a leap year, and any other month gives the 30th, e.g. month 7 of 2023 gives 30 July 2023.
    if (mes == hoy.month())
        return hoy;
    if (mes == 2)
        return QDate(anio, 2, 28);
    return QDate(anio, mes, 30);
}

int graba_constancia(const ConstanciaIPF& c)
{
    // What is stored must be numbers: a refusal here takes no certificate number.
    double tarifa = 0, monto = 0, impuesto = 0;
    // All three texts must be exact numbers. A refusal returns before any file is opened or number
    // taken.
    if (!numero_exacto(c.tarifa, tarifa) || !numero_exacto(c.monto, monto) || !numero_exacto(c.impuesto, impuesto))
        return kConstanciaNoGrabada;
    const QString yy = yy_de_anio(c.anio);
    try {
        // The connection only proves that year file yy opens; it is not kept.
        abre_conexion_anio(yy);  // a missing year file is a failed save, not a number problem
    } catch (const ErrorBD&) {
        return kConstanciaNoGrabada;
    }
    // The date comes from the context's clock before numbering starts.
    const QVariant fecha = fecha_para_bd(fecha_constancia(c.mes, c.anio, ctx().reloj->hoy()));
    bool fallo_insercion = false;
    // siguiente_correlativo hands the callback a connection and the number to use. The insert
    // stores the trimmed NITs, the caption numbers, the tariff and base as typed, and the tax
    // rounded to two decimals.
    const qint32 numero = siguiente_correlativo(yy, [&](Conexion& cn, qint32 correlativo) {
        try {
            cn.ejecuta(Sentencia(kTablaRetencionMercantil.texto_inserta("anio"),
                                 kTablaRetencionMercantil.valores({.nit_agente = c.nit_agente.trimmed(),
                                                                  .mes = c.mes,
                                                                  .anio = c.anio,
                                                                  .nit_proveedor = c.nit_proveedor.trimmed(),
                                                                  .correlativo_utilizado = correlativo,
                                                                  .actividad = numero_de_leyenda(c.actividad),
                                                                  .concepto = numero_de_leyenda(c.concepto),
                                                                  .tarifa = tarifa,
                                                                  .monto = monto,
                                                                  .impuesto = redondea2(impuesto),
                                                                  .fecha_constancia = fecha})));
        } catch (const ErrorBD&) {
            // The flag tells a failed insert apart from siguiente_correlativo's other outcomes,
            // and the rethrow lets siguiente_correlativo see the failure.
            fallo_insercion = true;
            throw;
        }
    });
    if (fallo_insercion)
        return kConstanciaNoGrabada;
    // A positive number means saved and returns 1. Zero or a negative result from
    // siguiente_correlativo is passed on unchanged.
    return numero > 0 ? 1 : numero;
}

QStringList carga_proveedores(const QString& nit_agente)
{
    // Reads the general file, not a year file, and returns the agent's NITs in stored order.
    ConexionPtr cn = abre_conexion();
    QStringList nits;
    for (const FilaProveedor& p : kTablaProveedor.todas(*cn, "nit_agente = ?", {nit_agente}))
        nits << p.nit_proveedor.toString();
    return nits;
}

bool existe_retenido(const QString& nit_proveedor, const QString& nit_agente)
{
    ConexionPtr cn = abre_conexion();
    // True when at least one row pairs this NIT with the agent.
    return abre_consulta(Sentencia(QStringLiteral("SELECT 1 FROM proveedor WHERE nit_proveedor = ? AND nit_agente = ?"),
                                   {nit_proveedor, nit_agente}),
                         *cn)
               .cuenta()
           > 0;
}

QString nombre_retenido(const QString& nit_proveedor, const QString& nit_agente)
{
    ConexionPtr cn = abre_conexion();
    const std::optional<FilaProveedor> p = kTablaProveedor.primera(*cn, "nit_proveedor = ? AND nit_agente = ?", {nit_proveedor, nit_agente});
    // The first matching row's name; empty when there is none.
    return p ? p->nombre_proveedor.toString() : QString();
}

QList<FilaConstanciaIPF> lista_constancias(const QString& yy, const QString& nit_agente, const QString& nit_proveedor, int mes)
{
    ConexionPtr cn = abre_conexion_anio(yy);
    // The NITs are trimmed. A month of 0 or less drops the month condition and lists every month.
    QVariantList clave{nit_agente.trimmed(), nit_proveedor.trimmed()};
    if (mes > 0)
        clave << mes;
    const char* donde = mes > 0 ? "nit_agente = ? AND nit_proveedor = ? AND mes = ?" : "nit_agente = ? AND nit_proveedor = ?";
    QList<FilaConstanciaIPF> filas;
    for (const FilaRetencionMercantil& r : kTablaRetencionMercantil.todas(*cn, donde, clave))
        filas << FilaConstanciaIPF{.nit_agente = r.nit_agente.toString(),
                                   .mes = r.mes.toInt(),
                                   .anio = r.anio.toInt(),
                                   .nit_proveedor = r.nit_proveedor.toString(),
                                   .correlativo = static_cast<qint32>(r.correlativo_utilizado.toLongLong()),
                                   .actividad = r.actividad.toInt(),
                                   .concepto = r.concepto.toInt(),
                                   .tarifa = r.tarifa.toDouble(),
                                   .monto = r.monto.toDouble(),
                                   .impuesto = r.impuesto.toDouble(),
                                   .fecha = fecha_guardada(r.fecha_constancia)};
    return filas;
}

QList<ColumnaGrid> columnas_constancias(const QString& titulo_retenido)
{
    // Correlativo, Tarifa, Base and Impuesto are given no alignment.
    const Qt::Alignment centro = Qt::AlignHCenter | Qt::AlignTop;
    const Qt::Alignment izquierda = Qt::AlignLeft | Qt::AlignTop;
    return {{QStringLiteral("NIT Agente"), 1000, centro}, {QStringLiteral("Mes"), 1000, izquierda},
            {QStringLiteral("Año"), 600, izquierda},       {titulo_retenido, 1300, centro},
            {QStringLiteral("Correlativo"), 800},           {QStringLiteral("Actividad"), 1000, izquierda},
            {QStringLiteral("Concepto"), 1000, izquierda},  {QStringLiteral("Tarifa"), 600},
            {QStringLiteral("Base"), 1200},                 {QStringLiteral("Impuesto"), 1200},
            {QStringLiteral("Fecha"), 1200}};
}

FilaGrid fila_constancia(const FilaConstanciaIPF& c)
{
    FilaGrid f;
    // prepara_constancia_ipf reads texts 3, 4, 6 and 8 as the NIT, number, concept and base. The
    // tax text is rounded to two decimals, while its value stays as stored.
    f.textos = {c.nit_agente,
                nombre_mes(c.mes),
                QString::number(c.anio),
                c.nit_proveedor,
                QString::number(c.correlativo),
                nombre_actividad(c.actividad),
                nombre_concepto(c.concepto),
                texto_simple(c.tarifa) + QStringLiteral("%"),
                texto_simple(c.monto),
                texto_simple(redondea2(c.impuesto)),
                texto_de_fecha(c.fecha)};
    f.valores = {c.nit_agente, c.mes,      c.anio,     c.nit_proveedor, c.correlativo, c.actividad,
                 c.concepto,   c.tarifa,   c.monto,    c.impuesto,      c.fecha};
    return f;
}

FilaConstanciaIPF constancia_de_valores(const QVariantList& v)
{
    FilaConstanciaIPF c;
    // Fewer than eleven values give a default row.
    if (v.size() < 11)
        return c;
    c.nit_agente = v[0].toString();
    c.mes = v[1].toInt();
    c.anio = v[2].toInt();
    c.nit_proveedor = v[3].toString();
    c.correlativo = v[4].toInt();
    c.actividad = v[5].toInt();
    c.concepto = v[6].toInt();
    c.tarifa = v[7].toDouble();
    c.monto = v[8].toDouble();
    c.impuesto = v[9].toDouble();
    c.fecha = v[10].toDate();
    return c;
}

int elimina_constancia(const QString& yy, const FilaConstanciaIPF& c)
{
    try {
        ConexionPtr cn = abre_conexion_anio(yy);
        Transaccion t(*cn);
        // The row is matched on the amount as well, compared for equality with the stored number,
        // besides agent, NIT, number, month and year.
        const QString donde = QStringLiteral(" FROM retencion_mercantil WHERE nit_agente = ? AND nit_proveedor = ? AND monto = ? "
                                             "AND correlativo_utilizado = ? AND mes = ? AND anio = ?");
        const QVariantList valores{c.nit_agente, c.nit_proveedor, c.monto, c.correlativo, c.mes, c.anio};
        if (abre_consulta(Sentencia(QStringLiteral("SELECT 1") + donde, valores), *cn).cuenta() == 0)
            return 0;
        cn->ejecuta(Sentencia(QStringLiteral("DELETE") + donde, valores));
        t.confirma();
        return 1;
    } catch (const ErrorBD&) {
        // A failure returns 0 without showing its description, unlike
        // elimina_constancia_asalariado.
        return 0;
    }
}
