#include "withholding/final/CDefinitiva.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include "platform/Transaccion.h"
#include "shell/AccesoDatos.h"
#include "shell/Fechas.h"
#include "shell/Periodos.h"

bool existe_definitiva(const QString& nit_sujeto)
{
    auto cn = abre_conexion_anio(anio_periodo_anual());
    const Recordset rs = abre_consulta(
        {QStringLiteral("SELECT count(*) FROM definitiva WHERE nit_sujeto = ? AND nit_agente = ?"),
         {nit_sujeto, ctx().estado.nit_agente_actual}},
        *cn);
    return !rs.eof() && rs.campo(0).toLongLong() == 1;
}

int elimina_definitiva(const QString& nit_sujeto)
{
    try {
        auto cn = abre_conexion_anio(anio_periodo_anual());
        Transaccion transaccion(*cn);
        borra_definitiva_en(*cn, nit_sujeto);
        transaccion.confirma();
        return 1;
    } catch (const ErrorBD&) {
        return 0;
    }
}

void borra_definitiva_en(Conexion& anio, const QString& nit_sujeto)
{
    const QString agente = ctx().estado.nit_agente_actual;
    anio.ejecuta({QStringLiteral("DELETE FROM definitiva WHERE nit_sujeto = ? AND nit_agente = ?"), {nit_sujeto, agente}});
    anio.ejecuta({QStringLiteral("DELETE FROM otro_patrono_proye WHERE nit_sujeto = ? AND nit_agente = ? AND status = 'D'"),
                  {nit_sujeto, agente}});
}

int mes_baja_sujeto(const QString& nit_sujeto)
{
    try {
        auto cn = abre_conexion();
        const Recordset rs = abre_consulta(
            {QStringLiteral("SELECT ffin_sujeto FROM sujeto_retencion WHERE nit_sujeto = ? AND nit_agente = ? ORDER BY rowid"),
             {nit_sujeto, ctx().estado.nit_agente_actual}},
            *cn);
        if (rs.eof())
            return 0;
        const QDate baja = fecha_de_bd(rs.campo(0));
        const QDate fin_periodo = fecha_de_texto(fin_de_periodo(ctx().estado.periodo_actual));
        if (baja.isValid() && fin_periodo.isValid() && baja.year() == fin_periodo.year())
            return baja.month();
        return 0;
    } catch (const ErrorBD&) {
        return 0;
    }
}
