#include "withholding/projected/PlanRetenciones.h"
#include "shell/AccesoDatos.h"
#include "shell/Fechas.h"
#include "withholding/comun/FechasSujeto.h"
#include "withholding/comun/PeriodoSujeto.h"

int primer_mes_plan(const QDate& inicio, bool anio_completo)
{
    if (anio_completo)
        return 1;
    return inicio.day() > 1 ? inicio.month() + 1 : inicio.month();
}

int primer_mes_plan_sujeto(const QString& nit_sujeto, const QString& nit_agente)
{
    QDate inicio = fecha_cero();
    {
        auto cn = abre_conexion();
        const Recordset rs = abre_consulta(
            {QStringLiteral("SELECT finicio_sujeto FROM sujeto_retencion WHERE nit_sujeto = ? AND nit_agente = ? ORDER BY rowid"),
             {nit_sujeto.trimmed(), nit_agente.trimmed()}},
            *cn);
        if (!rs.eof() && fecha_de_bd(rs.campo("finicio_sujeto")).isValid())
            inicio = fecha_de_bd(rs.campo("finicio_sujeto"));
    }
    return primer_mes_plan(inicio, es_anio_completo(inicio, QString()));
}
