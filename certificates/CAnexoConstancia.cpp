/*
 * Stores the monthly annex in a year file from the agent's general-regime certificates of that
 * month, tests whether one is stored, and sets up the report job that prints it. crea_anexo and
 * recrea_anexo both go through construye and differ only in whether the month's stored master and
 * detail rows are deleted first. Every entry point trims the NIT before any query sees it.
 * prepara_anexo does not read the stored annex; it lists the certificates and recomputes their
 * totals.
 */
#include "certificates/CAnexoConstancia.h"
#include "bd/tablas/FilaRetencionMercantil.h"
#include "certificates/CRetencionIPF.h"
#include "platform/ErrorBD.h"
#include "platform/TrabajoReporte.h"
#include "platform/Transaccion.h"
#include "shell/AccesoDatos.h"
#include "shell/Numeros.h"
#include "shell/Periodos.h"

namespace {

// The agent's certificates of the month, in stored order.
std::vector<FilaRetencionMercantil> certificados_del_mes(Conexion& cn, const QString& nit, int mes, int anio)
{
    return kTablaRetencionMercantil.todas(cn, "nit_agente = ? AND mes = ? AND anio = ?", {nit, mes, anio});
}

int construye(const QString& yy, const QString& nit, int mes, int anio, qint32 no_formulario, bool reemplaza)
{
    try {
        ConexionPtr cn = abre_conexion_anio(yy);
        Transaccion t(*cn);
        const std::vector<FilaRetencionMercantil> certificados = certificados_del_mes(*cn, nit, mes, anio);
        // Tested before any delete, so a replacement month with no certificates returns 2 without
        // confirming the transaction.
        if (certificados.empty())
            return kAnexoSinConstancias;  // a replacement keeps the stored annex: nothing was deleted
        // The old master and detail rows go inside the same transaction as the new inserts, so a
        // failure after this point leaves the old annex in place.
        if (reemplaza)
            for (const char* tabla : {"maestro_anexo", "detalle_anexo"})
                cn->ejecuta(Sentencia(QStringLiteral("DELETE FROM %1 WHERE nit_agente = ? AND mes = ? AND anio = ?").arg(QLatin1String(tabla)),
                                      {nit, mes, anio}));
        // Prepared once and run for each certificate; every detail row carries the same form
        // number as the master row.
        SentenciaPreparada detalle = cn->prepara(
            QStringLiteral("INSERT INTO detalle_anexo (nit_agente, mes, anio, NIT_PROVEEDOR, ACTIVIDAD, CONCEPTO, TARIFA, BASE, "
                           "IMPUESTO, CORRELATIVO, NO_FORMULARIO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // Summed as doubles from the stored amounts: bases of 1000 and 500 with taxes of 50 and 25
        // give TOTAL_BASE 1500 and TOTAL_IMPUESTO 75.
        double total_base = 0, total_impuesto = 0;
        QVariant mes_fila, anio_fila;
        for (const FilaRetencionMercantil& c : certificados) {
            total_base += c.monto.toDouble();
            total_impuesto += c.impuesto.toDouble();
            // The master row's month and year are copied as stored from the rows, which the query
            // has already matched to mes and anio. The early return guarantees at least one row
            // sets them.
            mes_fila = c.mes;
            anio_fila = c.anio;
            detalle.ejecuta({nit, c.mes, c.anio, c.nit_proveedor, c.actividad, c.concepto, c.tarifa, c.monto, c.impuesto,
                             c.correlativo_utilizado, no_formulario});
        }
        cn->ejecuta(Sentencia(QStringLiteral("INSERT INTO maestro_anexo (nit_agente, anio, mes, TOTAL_BASE, TOTAL_IMPUESTO, "
                                             "NO_FORMULARIO) VALUES (?, ?, ?, ?, ?, ?)"),
                              {nit, anio_fila, mes_fila, total_base, total_impuesto, no_formulario}));
        t.confirma();
        return 1;
    } catch (const ErrorBD&) {
        return 0;
    }
}

} // namespace

bool existe_anexo(const QString& yy, const QString& nit, int mes, int anio)
{
    ConexionPtr cn = abre_conexion_anio(yy);
    // Only whether a master row matches matters; nothing is read from it.
    return abre_consulta(Sentencia(QStringLiteral("SELECT 1 FROM maestro_anexo WHERE nit_agente = ? AND mes = ? AND anio = ?"),
                                   {nit.trimmed(), mes, anio}),
                         *cn)
               .cuenta()
           > 0;
}

int crea_anexo(const QString& yy, const QString& nit, int mes, int anio, qint32 no_formulario)
{
    return construye(yy, nit.trimmed(), mes, anio, no_formulario, false);
}

int recrea_anexo(const QString& yy, const QString& nit, int mes, int anio, qint32 no_formulario)
{
    return construye(yy, nit.trimmed(), mes, anio, no_formulario, true);
}

void prepara_anexo(TrabajoReporte& r, bool vista_previa, const QString& yy, const QString& nit, int mes, int anio,
                   const QString& nombre_agente, const QString& no_formulario)
{
    r.plantilla(QStringLiteral("Anexo.rpt"));
    // The preview only turns printing off, while the print view turns printing, export and page
    // setup on. Any switch not named keeps what the job already had.
    if (vista_previa) {
        r.titulo(QStringLiteral("Vista Previa - Anexo a Constancias del ISR e IPF"));
        r.interruptor(TrabajoReporte::Interruptor::Imprimir, false);
    } else {
        r.titulo(QStringLiteral("Impresión - Anexo a Constancias del ISR e IPF"));
        for (auto i : {TrabajoReporte::Interruptor::Imprimir, TrabajoReporte::Interruptor::Exportar,
                       TrabajoReporte::Interruptor::ConfigurarPagina})
            r.interruptor(i, true);
    }
    r.archivo_datos(0, ruta_anio(yy));
    r.archivo_datos(1, ruta_principal());
    // The seven formula slots are filled in a fixed order. Text values go between single quotes,
    // while FANIO and FMES get bare numbers.
    r.formula(0, QStringLiteral("NIT_AGENTE='") + nit.trimmed() + QStringLiteral("'"));
    r.formula(1, QStringLiteral("FANIO=") + QString::number(anio));
    r.formula(2, QStringLiteral("FMES=") + QString::number(mes));
    r.formula(3, QStringLiteral("NO_FORM='") + no_formulario + QStringLiteral("'"));
    r.formula(4, QStringLiteral("NOMBREAGENTE= '") + nombre_agente + QStringLiteral("'"));
    r.formula(5, QStringLiteral("MES= '") + nombre_mes(mes) + QStringLiteral("'"));
    r.formula(6, QStringLiteral("ANIO= '") + QString::number(anio) + QStringLiteral("'"));

    // What the template lists: the month's certificates as they stand, and their totals.
    ConexionPtr cn = abre_conexion_anio(yy);
    QList<QVariantMap> filas;
    double total_base = 0, total_impuesto = 0;
    // Each certificate becomes a row keyed by the names the template reads. The concept code is
    // shown by its name and the amounts are formatted, while the sums keep the raw doubles.
    for (const FilaRetencionMercantil& c : certificados_del_mes(*cn, nit.trimmed(), mes, anio)) {
        total_base += c.monto.toDouble();
        total_impuesto += c.impuesto.toDouble();
        filas << QVariantMap{{QStringLiteral("nit_proveedor"), c.nit_proveedor.toString()},
                             {QStringLiteral("correlativo"), c.correlativo_utilizado.toString()},
                             {QStringLiteral("actividad"), c.actividad.toString()},
                             {QStringLiteral("concepto"), nombre_concepto(c.concepto.toInt())},
                             {QStringLiteral("tarifa"), texto_simple(c.tarifa.toDouble()) + QStringLiteral("%")},
                             {QStringLiteral("base"), formato_quetzales(c.monto.toDouble())},
                             {QStringLiteral("impuesto"), formato_quetzales(c.impuesto.toDouble())}};
    }
    r.filas(QStringLiteral("constancias"), filas);
    // A single totals row, whose cantidad is the number of certificates listed; with none, the
    // count and both totals come from zero.
    r.filas(QStringLiteral("totales"), {QVariantMap{{QStringLiteral("cantidad"), QString::number(filas.size())},
                                                    {QStringLiteral("base"), formato_quetzales(total_base)},
                                                    {QStringLiteral("impuesto"), formato_quetzales(total_impuesto)}}});
}
