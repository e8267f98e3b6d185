#include "reconciliation/CImprimeConcilia.h"
#include "platform/Contexto.h"
#include "platform/TrabajoReporte.h"
#include "reconciliation/CGenera107.h"
#include "reconciliation/CGenera108.h"
#include "shell/AccesoDatos.h"
#include "shell/Avisos.h"
#include "shell/Busquedas.h"
#include "shell/Numeros.h"
#include "shell/Periodos.h"
#include <cmath>

namespace {

bool uno_solo(const QString& yy, const QString& sql)
{
    auto cn = abre_conexion_anio(yy);
    return abre_consulta({sql, {ctx().estado.nit_agente_actual.trimmed()}}, *cn).campo(0).toLongLong() == 1;
}

// A stored row of form 108's detail or master, from its first numeric column on.
FilaConciliacion fila_guardada(const Recordset& rs, const QString& nit_sujeto, int desde)
{
    FilaConciliacion f;
    f.nit_sujeto = nit_sujeto;
    double* campos[10] = {&f.renta_neta,   &f.renta_imp,   &f.impuesto_det, &f.credito_iva, &f.impuesto_suj,
                          &f.por_patrono, &f.por_otros, &f.retenido_per, &f.no_retenido, &f.retenido_exceso};
    for (int i = 0; i < 10; ++i)
        *campos[i] = rs.campo(desde + i).toDouble();
    return f;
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
    auto cn = abre_conexion_anio(yy);
    const QString agente = nit.trimmed();
    const Recordset rs =
        abre_consulta({QStringLiteral("SELECT * FROM CONCILIACION_ANUAL WHERE nit_agente = ? ORDER BY rowid"), {agente}}, *cn);
    if (rs.eof())
        return;
    ReporteConciliacion d;
    d.nit = agente;
    d.nombre = busca_nombre_agente(agente);
    d.yy = yy;
    d.cantidad = texto_guardado(rs.campo(13));
    d.valor = texto_guardado(rs.campo(14));
    d.suma = texto_guardado(rs.campo(15));
    d.numero = texto_guardado(rs.campo(18));
    Recordset detalle = abre_consulta({QStringLiteral("SELECT * FROM detalle_conciliacion_anual WHERE nit_agente = ? "
                                                      "AND CORRELATIVO = ? ORDER BY rowid"),
                                       {agente, rs.campo(18)}},
                                      *cn);
    for (; !detalle.eof(); detalle.siguiente())
        d.conciliacion.filas << fila_guardada(detalle, detalle.campo(2).toString(), 3);
    d.conciliacion.sumas = fila_guardada(rs, QString(), 3);
    for (auto s : {TrabajoReporte::Interruptor::Exportar, TrabajoReporte::Interruptor::Imprimir,
                   TrabajoReporte::Interruptor::ConfigurarPagina})
        reporte.interruptor(s, true);
    reporte.titulo(QStringLiteral("Vista de Impresión - Formulario 108 -"));
    prepara_reporte_108(reporte, d);
    reporte.ejecuta();
}

void imprime_formulario_107(const QString& nit, const QString& yy, TrabajoReporte& reporte)
{
    auto cn = abre_conexion_anio(yy);
    const QString agente = nit.trimmed();
    const Recordset concilia =
        abre_consulta({QStringLiteral("SELECT * FROM conciliacion_anual WHERE nit_agente = ? ORDER BY rowid"), {agente}}, *cn);
    const Recordset declaracion =
        abre_consulta({QStringLiteral("SELECT * FROM declaracion_anual WHERE nit_agente = ? ORDER BY rowid"), {agente}}, *cn);
    if (concilia.eof()) {
        avisa(QStringLiteral("Antes debe grabar una conciliación Anual Formulario 108"), Icono::Informacion);
        return;
    }
    if (declaracion.eof())
        return;
    Formulario107 f;
    f.correlativo = texto_guardado(declaracion.campo(1));
    f.nit = agente;
    f.nombre = busca_nombre_agente(agente);
    f.anio = QStringLiteral("20") + yy;
    Recordset meses = abre_consulta({QStringLiteral("SELECT mes, numero_form105, COL_A, COL_B, COL_C, COL_D, COL_E "
                                                    "FROM DETALLE_DECLARACION_ANUAL WHERE nit_agente = ? AND no_formulario = ? "
                                                    "ORDER BY rowid"),
                                     {agente, declaracion.campo(1)}},
                                    *cn);
    for (; !meses.eof(); meses.siguiente()) {
        const int m = numero_mes(meses.campo(0).toString());
        if (m == 0)
            continue;
        f.meses[m - 1] = DetalleMes{meses.campo(1).toString(), texto_guardado(meses.campo(2)), texto_guardado(meses.campo(3)),
                                    texto_guardado(meses.campo(4)), texto_guardado(meses.campo(5)), texto_guardado(meses.campo(6)),
                                    QString()};
    }
    f.casilla30 = declaracion.campo(17).toString();
    f.casilla31 = texto_guardado(declaracion.campo(18));
    f.posicion_casilla31 = 96;
    f.casilla22 = texto_guardado(concilia.campo(7));
    f.casilla24 = texto_guardado(concilia.campo(9));
    f.casilla25 = texto_guardado(concilia.campo(14));
    f.casilla26 = texto_guardado(concilia.campo(10));
    f.casilla27 = texto_simple(std::fabs(concilia.campo(12).toDouble()));
    f.casilla28 = texto_simple(redondea2(concilia.campo(11).toDouble()));
    // Another period's months must not show through a month this one lacks.
    limpia_formulas(reporte, 100);
    llena_formulario_107(reporte, f);
    reporte.ejecuta();
}
