#include "withholding/projected/CExportaProyectada.h"
#include "withholding/projected/AlmacenProyectada.h"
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
    const int columna = rs.columna("periodo");
    for (const auto& fila : rs.filas()) {
        const QString p = fila[columna].toString();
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
        proyectadas = abre_consulta(
            {QStringLiteral("SELECT nit_sujeto, %1 FROM proyectada WHERE nit_agente = ? ORDER BY rowid").arg(columnas_montos_proyectada()), {agente()}},
            *origen);
        if (proyectadas.eof())
            return ResultadoExporta::SinOrigen;
        const Recordset p = abre_consulta(
            {QStringLiteral("SELECT nit_sujeto, nit_otro_patrono, renta_neta FROM otro_patrono_proye "
                            "WHERE nit_agente = ? AND status = 'P' ORDER BY rowid"),
             {agente()}},
            *origen);
        const int sujeto = p.columna("nit_sujeto");
        const int nit_otro = p.columna("nit_otro_patrono");
        const int renta = p.columna("renta_neta");
        for (const auto& fila : p.filas())
            otros[fila[sujeto].toString()].push_back({fila[nit_otro], fila[renta]});
    }

    auto destino = abre_conexion_anio(yy);
    bool borrando = reemplaza;
    try {
        Transaccion t(*destino);
        if (reemplaza)
            borra_destino(*destino);
        borrando = false;
        SentenciaPreparada proyectada = destino->prepara(
            QStringLiteral("INSERT INTO proyectada (nit_sujeto, nit_agente, periodo, %1, NoFormulario) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL)")
                .arg(columnas_montos_proyectada()));
        SentenciaPreparada plan = destino->prepara(
            QStringLiteral("INSERT INTO retenciones (nit_agente, nit_retenido, mes, retencion_mensual) VALUES (?, ?, ?, ?)"));
        SentenciaPreparada otro = destino->prepara(QStringLiteral(
            "INSERT INTO otro_patrono_proye (nit_sujeto, nit_agente, periodo, nit_otro_patrono, renta_neta, status) "
            "VALUES (?, ?, ?, ?, ?, 'P')"));
        // Positions found once by name, not per row.
        const int nit_sujeto = proyectadas.columna("nit_sujeto");
        const int mensual = proyectadas.columna("retencion_mensaul");
        // The optional deductions copy as 0 unless they are above it.
        const QList<MontoProyectada> copiados = montos_proyectada();
        std::vector<int> montos;
        for (const MontoProyectada& m : copiados)
            montos.push_back(proyectadas.columna(QLatin1String(m.columna)));
        for (const auto& fila : proyectadas.filas()) {
            const QVariant nit = fila[nit_sujeto];
            QVariantList valores{nit, agente(), codigo_destino};
            for (size_t i = 0; i < montos.size(); ++i) {
                const QVariant& v = fila[montos[i]];
                if (copiados[i].opcional)
                    valores << (v.toDouble() > 0 ? v.toDouble() : 0.0);
                else
                    valores << v;
            }
            proyectada.ejecuta(valores);
            // Twelve months whatever the start: the next year is a whole one.
            for (int mes = 1; mes <= 12; ++mes)
                plan.ejecuta({agente(), nit, mes, fila[mensual]});
            for (const auto& p : otros.value(nit.toString()))
                otro.ejecuta({nit, agente(), codigo_destino, p[0], p[1]});
        }
        t.confirma();
    } catch (const ErrorBD&) {
        return borrando ? ResultadoExporta::FallaBorrado : ResultadoExporta::FallaCopia;
    }
    return ResultadoExporta::Copiado;
}
