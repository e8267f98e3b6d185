/*
 * Counts and reads an employee's former-employer periods. acumula_periodo folds one period into
 * day and month counters that the caller keeps between calls, and checks every step against the
 * signed 16-bit range. lee_expatronos reads the employee's stored rows in insertion order.
 */
#include "withholding/comun/Expatronos.h"
#include "platform/Contexto.h"
#include "platform/Recordset.h"
#include "shell/AccesoDatos.h"
#include "shell/Fechas.h"
#include "shell/Periodos.h"
#include "shell/Validaciones.h"

void acumula_periodo(QDate& desde, const QDate& hasta, int anio_fin_periodo, ContadoresExpatrono& c,
                     const std::optional<FechasPropias>& propias)
{
    if (desde.year() < anio_fin_periodo && hasta.year() == anio_fin_periodo)
        desde = QDate(anio_fin_periodo, 1, 1);

    // Counts the days in the year inclusively: 1 March to 31 March of a non-leap year is day 60 to
    // day 90, so 90 - (60 - 1) = 31.
    const qint16 dias = resta16(dia_del_anio16(hasta), resta16(dia_del_anio16(desde), 1));
    c.dias = c.dias > 0 ? suma16(c.dias, dias) : dias;

    if (desde.day() == 1 && es_fin_de_mes(hasta)) {
        // Months are counted as 12 × year + month. For 1 January to 31 March 2023 that is 24279 -
        // 24277 + 1 = 3 months, which is well inside the 16-bit range.
        const qint16 hasta_en_meses = suma16(producto16(12, anio16(hasta)), mes16(hasta));
        const qint16 desde_en_meses = suma16(producto16(12, anio16(desde)), mes16(desde));
        c.meses = suma16(c.meses, suma16(resta16(hasta_en_meses, desde_en_meses), 1));
    }

    // With the employee's own dates, a start or end after the 1st keeps the days beside the
    // months.
    if (propias && (propias->fin.day() > 1 || propias->inicio.day() > 1))
        return;
    if (c.meses > 0)
        c.dias = 0;
}

std::vector<FilaExpatrono> lee_expatronos(const QString& nit_sujeto)
{
    auto cn = abre_conexion_anio(anio_periodo_anual());
    Recordset rs = abre_consulta({QStringLiteral("SELECT fechadesde, fechahasta, retencion, nitexpatrono, nombreexpatrono, rentaneta "
                                                 "FROM expatrono WHERE nitsujeto = ? AND nitagente = ? ORDER BY rowid"),
                                  {nit_sujeto.trimmed(), ctx().estado.nit_agente_actual.trimmed()}},
                                 *cn);
    std::vector<FilaExpatrono> filas;
    for (; !rs.eof(); rs.siguiente())
        filas.push_back({fecha_de_bd(rs.campo("fechadesde")), fecha_de_bd(rs.campo("fechahasta")), rs.campo("retencion").toDouble(),
                         rs.campo("nitexpatrono").toString(), rs.campo("nombreexpatrono").toString(), rs.campo("rentaneta").toDouble()});
    return filas;
}
