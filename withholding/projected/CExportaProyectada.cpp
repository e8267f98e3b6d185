#include "withholding/projected/CExportaProyectada.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include "platform/SentenciaPreparada.h"
#include "platform/Transaccion.h"
#include "shell/AccesoDatos.h"
#include "shell/Busquedas.h"
#include "shell/Fechas.h"
#include "shell/Periodos.h"
#include <QHash>

namespace {

const QString& agente() { return ctx().estado.nit_agente_actual; }

// Columns 7 to 11 of proyectada, the optional deductions, by position (0-based).
bool es_deduccion_opcional(int columna) { return columna >= 6 && columna <= 10; }

void borra_destino(Conexion& destino)
{
    destino.ejecuta({QStringLiteral("DELETE FROM proyectada WHERE nit_agente = ?"), {agente()}});
    // Every plan row of the agent's employees in that year, whoever wrote it.
    destino.ejecuta({QStringLiteral("DELETE FROM retenciones WHERE nit_agente = ?"), {agente()}});
    destino.ejecuta({QStringLiteral("DELETE FROM otro_patrono_proye WHERE nit_agente = ? AND status = 'P'"), {agente()}});
}

} // namespace

QStringList periodos_destino()
{
    const qint16 actual = busca_codigo_periodo(ctx().estado.periodo_actual);
    const QString yy = anio_periodo_anual();
    auto cn = abre_conexion();
    const Recordset rs = abre_consulta(
        {QStringLiteral("SELECT periodo FROM periodo_anual WHERE codigo_periodo > ? ORDER BY codigo_periodo"), {actual}}, *cn);
    QStringList periodos;
    for (const auto& fila : rs.filas()) {
        const QString p = fila[0].toString();
        if (yy_de_periodo(p) != yy)
            periodos << p;
    }
    return periodos;
}

bool existen_proyectadas_destino(const QString& yy)
{
    auto cn = abre_conexion_anio(yy);
    return !abre_consulta({QStringLiteral("SELECT nit_sujeto FROM proyectada WHERE nit_agente = ? LIMIT 1"), {agente()}}, *cn).eof();
}

bool hay_proyectadas_origen() { return existen_proyectadas_destino(anio_periodo_anual()); }

ResultadoExporta copia_proyectadas(const QString& yy, const QString& periodo, bool reemplaza)
{
    const qint16 codigo_destino = busca_codigo_periodo(periodo);

    // The source is read whole before the target is touched.
    Recordset proyectadas;
    QHash<QString, std::vector<std::vector<QVariant>>> otros;
    {
        auto origen = abre_conexion_anio(anio_periodo_anual());
        proyectadas = abre_consulta({QStringLiteral("SELECT * FROM proyectada WHERE nit_agente = ? ORDER BY rowid"), {agente()}}, *origen);
        if (proyectadas.eof())
            return ResultadoExporta::SinOrigen;
        const Recordset p = abre_consulta(
            {QStringLiteral("SELECT nit_sujeto, nit_otro_patrono, renta_neta FROM otro_patrono_proye "
                            "WHERE nit_agente = ? AND status = 'P' ORDER BY rowid"),
             {agente()}},
            *origen);
        for (const auto& fila : p.filas())
            otros[fila[0].toString()].push_back(fila);
    }

    auto destino = abre_conexion_anio(yy);
    bool borrando = reemplaza;
    try {
        Transaccion t(*destino);
        if (reemplaza)
            borra_destino(*destino);
        borrando = false;
        SentenciaPreparada proyectada = destino->prepara(
            QStringLiteral("INSERT INTO proyectada VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL)"));
        SentenciaPreparada plan = destino->prepara(QStringLiteral("INSERT INTO retenciones VALUES (?, ?, ?, ?)"));
        SentenciaPreparada otro = destino->prepara(QStringLiteral("INSERT INTO otro_patrono_proye VALUES (?, ?, ?, ?, ?, 'P')"));
        for (const auto& fila : proyectadas.filas()) {
            const QVariant nit = fila[0];
            QVariantList valores{nit, agente(), codigo_destino};
            for (int c = 3; c <= 16; ++c) {
                if (es_deduccion_opcional(c))
                    valores << (fila[c].toDouble() > 0 ? fila[c].toDouble() : 0.0);
                else
                    valores << fila[c];
            }
            proyectada.ejecuta(valores);
            // Twelve months whatever the start: the next year is a whole one.
            for (int mes = 1; mes <= 12; ++mes)
                plan.ejecuta({agente(), nit, mes, fila[16]});
            for (const auto& p : otros.value(nit.toString()))
                otro.ejecuta({nit, agente(), codigo_destino, p[1], p[2]});
        }
        t.confirma();
    } catch (const ErrorBD&) {
        return borrando ? ResultadoExporta::FallaBorrado : ResultadoExporta::FallaCopia;
    }
    return ResultadoExporta::Copiado;
}
