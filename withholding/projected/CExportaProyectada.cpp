/*
 * Copies the working agent's projections from the working year file into a later period's year
 * file, with their "P" other-employer rows and a twelve-month withholding plan. periodos_destino
 * lists the periods that may be chosen, and existen_proyectadas_destino tells whether the target
 * already holds projections of the agent. copia_proyectadas reads the whole source first. Then,
 * inside one transaction on the target, it optionally deletes the agent's rows through
 * borra_destino and inserts the copies.
 */
#include "withholding/projected/CExportaProyectada.h"
#include "bd/tablas/FilaOtroPatronoProye.h"
#include "bd/tablas/FilaProyectada.h"
#include "bd/tablas/FilaRetenciones.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include "platform/SentenciaPreparada.h"
#include "platform/Transaccion.h"
#include "shell/AccesoDatos.h"
#include "shell/Avisos.h"
#include "shell/Busquedas.h"
#include "shell/Fechas.h"
#include "shell/Periodos.h"
#include <QHash>

namespace {

void borra_destino(Conexion& destino)
{
    // Only the agent filters these deletes: every employee and every period stored in the target
    // year file is removed.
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
        // A later period whose year file is the working one is left out, so the copy always goes
        // to another year file.
        if (yy_de_periodo(p) != yy)
            periodos << p;
    }
    return periodos;
}

bool existen_proyectadas_destino(const QString& yy)
{
    auto cn = abre_conexion_anio(yy);
    return !abre_consulta({QStringLiteral("SELECT 1 FROM proyectada WHERE nit_agente = ? LIMIT 1"), {agente()}}, *cn).eof();
}

bool hay_proyectadas_origen() { return existen_proyectadas_destino(anio_periodo_anual()); }

ResultadoExporta copia_proyectadas(const QString& yy, const QString& periodo, bool reemplaza)
{
    // This code becomes the period of every copied projection and "P" row.
    const qint16 codigo_destino = busca_codigo_periodo(periodo);

    // The source is read whole before the target is touched.
    std::vector<FilaProyectada> proyectadas;
    QHash<QString, std::vector<FilaOtroPatronoProye>> otros;
    {
        // The source connection closes at the end of this block, before the target is opened.
        auto origen = abre_conexion_anio(anio_periodo_anual());
        proyectadas = kTablaProyectada.todas(*origen, "nit_agente = ?", {agente()});
        if (proyectadas.empty())
            return ResultadoExporta::SinOrigen;
        // Rows are grouped by the employee's NIT text; an employee with none later reads an empty
        // list.
        for (FilaOtroPatronoProye& p : kTablaOtroPatronoProye.todas(*origen, "nit_agente = ? AND status = 'P'", {agente()}))
            otros[p.nit_sujeto.toString()].push_back(std::move(p));
    }

    auto destino = abre_conexion_anio(yy);
    // borrando stays true only until the deletes end, so a failure while opening the transaction
    // or deleting returns FallaBorrado and any later failure FallaCopia.
    bool borrando = reemplaza;
    try {
        Transaccion t(*destino);
        if (reemplaza)
            borra_destino(*destino);
        borrando = false;
        // Each insert is prepared once and run for every row.
        SentenciaPreparada proyectada = destino->prepara(kTablaProyectada.texto_inserta());
        SentenciaPreparada plan = destino->prepara(kTablaRetenciones.texto_inserta());
        const qsizetype posicion_mes = kTablaRetenciones.posicion(&FilaRetenciones::mes);
        SentenciaPreparada otro = destino->prepara(kTablaOtroPatronoProye.texto_inserta());
        // The optional deductions (stored as 0 when blank) copy as 0 unless they are above it.
        std::vector<QVariant FilaProyectada::*> opcionales;
        for (const auto& c : kTablaProyectada.columnas())
            if (c.vacia == SiVacia::Cero)
                opcionales.push_back(c.campo);
        // What every copied row takes from the target, made once.
        const QVariant nit_agente = agente(), periodo_destino = codigo_destino, status = QStringLiteral("P");
        for (FilaProyectada& f : proyectadas) {
            const QVariant nit = f.nit_sujeto;
            f.nit_agente = nit_agente;
            f.periodo = periodo_destino;
            f.NoFormulario = QVariant();
            // Worked: a blank or -5 deduction copies as 0 and 120.5 stays 120.5; a value that is
            // not a number reads as 0.
            for (QVariant FilaProyectada::*campo : opcionales)
                f.*campo = (f.*campo).toDouble() > 0 ? (f.*campo).toDouble() : 0.0;
            proyectada.ejecuta(kTablaProyectada.valores(f));
            // Twelve months whatever the start: the next year is a whole one.
            QVariantList meses =
                kTablaRetenciones.valores({.nit_agente = nit_agente, .nit_retenido = nit, .retencion_mensual = f.retencion_mensaul});
            for (int mes = 1; mes <= 12; ++mes) {
                // Only the month position changes between the twelve inserts; the rest of the
                // values is built once per employee.
                meses[posicion_mes] = mes;
                plan.ejecuta(meses);
            }
            for (FilaOtroPatronoProye& p : otros[nit.toString()]) {
                p.nit_agente = nit_agente;
                p.periodo = periodo_destino;
                p.status = status;
                otro.ejecuta(kTablaOtroPatronoProye.valores(p));
            }
        }
        t.confirma();
    } catch (const ErrorBD& e) {
        // The window's text says what failed; the failure's own words follow it in its box.
        deja_error_bd(e);
        return borrando ? ResultadoExporta::FallaBorrado : ResultadoExporta::FallaCopia;
    }
    return ResultadoExporta::Copiado;
}
