/*
 * Reprints the working agent's stored form 108 or 107 from the year file of a chosen period.
 * uno_solo's count check is true only at exactly one row. Form 108 is loaded by
 * conciliacion_guardada, gets export, print and page setup switched on, and is prepared and run.
 * Form 107 needs the stored form 108 row first, then its own stored rows.
 */
#include "reconciliation/CImprimeConcilia.h"
#include "platform/Contexto.h"
#include "platform/TrabajoReporte.h"
#include "reconciliation/CGenera107.h"
#include "reconciliation/CGenera108.h"
#include "shell/AccesoDatos.h"
#include "shell/Avisos.h"
#include "shell/Busquedas.h"

namespace {

bool uno_solo(const QString& yy, const QString& sql)
{
    auto cn = abre_conexion_anio(yy);
    // A count of 0, or of 2 or more, gives false.
    return abre_consulta({sql, {ctx().estado.nit_agente_actual.trimmed()}}, *cn).unico().toLongLong() == 1;
}

} // namespace

bool existe_conciliacion_periodo(const QString& yy)
{
    return uno_solo(yy, QStringLiteral("SELECT count(*) FROM CONCILIACION_ANUAL WHERE nit_agente = ?"));
}

bool existe_declaracion_periodo(const QString& yy)
{
    return uno_solo(yy, QStringLiteral("SELECT count(*) FROM declaracion_anual WHERE nit_agente = ?"));
}

void imprime_formulario_108(const QString& nit, const QString& yy, TrabajoReporte& reporte)
{
    const std::optional<ReporteConciliacion> d = conciliacion_guardada(nit, yy);
    // No stored form 108 means a silent return, with no message and no report.
    if (!d)
        return;
    for (auto s : {TrabajoReporte::Interruptor::Exportar, TrabajoReporte::Interruptor::Imprimir,
                   TrabajoReporte::Interruptor::ConfigurarPagina})
        reporte.interruptor(s, true);
    reporte.titulo(QStringLiteral("Vista de Impresión - Formulario 108 -"));
    prepara_reporte_108(reporte, *d);
    reporte.ejecuta();
}

void imprime_formulario_107(const QString& nit, const QString& yy, TrabajoReporte& reporte)
{
    auto cn = abre_conexion_anio(yy);
    const QString agente = nit.trimmed();
    const Recordset concilia = conciliacion_de(*cn, agente);
    if (concilia.eof()) {
        avisa(QStringLiteral("Antes debe grabar una conciliación Anual Formulario 108"), Icono::Informacion);
        return;
    }
    Formulario107 f;
    if (!lee_declaracion_guardada(*cn, agente, f))
        return;
    f.nit = agente;
    f.nombre = busca_nombre_agente(agente);
    f.anio = QStringLiteral("20") + yy;
    // Box 31 prints at position 96 here, instead of the default 89.
    f.posicion_casilla31 = 96;
    // False takes boxes 22 and 24 to 27 as stored, with only box 28 rounded.
    casillas_de_conciliacion(f, concilia, false);
    // Another period's months must not show through a month this one lacks.
    limpia_formulas(reporte, 100);
    llena_formulario_107(reporte, f);
    reporte.ejecuta();
}
