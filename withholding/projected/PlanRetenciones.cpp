#include "withholding/projected/PlanRetenciones.h"
#include "platform/Contexto.h"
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

void graba_retenciones(Conexion& anio, const QString& nit_sujeto, int primer_mes, double retencion_mensual)
{
    const QString agente = ctx().estado.nit_agente_actual;
    for (int mes = primer_mes; mes <= 12; ++mes)
        anio.ejecuta({QStringLiteral("INSERT INTO retenciones (nit_agente, nit_retenido, mes, retencion_mensual) VALUES (?, ?, ?, ?)"),
                      {agente, nit_sujeto, mes, retencion_mensual}});
}

void borra_retenciones(Conexion& anio, const QString& nit_sujeto)
{
    anio.ejecuta({QStringLiteral("DELETE FROM retenciones WHERE nit_agente = ? AND nit_retenido = ?"),
                  {ctx().estado.nit_agente_actual, nit_sujeto}});
}
