#include "withholding/updated/CActualizada.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include "platform/Mensajes.h"
#include "shell/AccesoDatos.h"
#include "shell/Avisos.h"
#include "shell/Fechas.h"
#include "shell/Periodos.h"

bool existe_actualizada(const QString& nit_sujeto)
{
    auto cn = abre_conexion_anio(anio_periodo_anual());
    const Recordset rs = abre_consulta(
        {QStringLiteral("SELECT count(*) FROM actualizada WHERE nit_sujeto = ? AND nit_agente = ?"),
         {nit_sujeto, ctx().estado.nit_agente_actual}},
        *cn);
    return !rs.eof() && rs.campo(0).toLongLong() == 1;
}

int elimina_actualizada(const QString& nit_sujeto)
{
    try {
        auto cn = abre_conexion_anio(anio_periodo_anual());
        cn->comienza_transaccion();
        try {
            borra_actualizada_en(*cn, nit_sujeto);
            cn->confirma_transaccion();
            return 1;
        } catch (const ErrorBD&) {
            cn->deshace_transaccion();
            throw;
        }
    } catch (const ErrorBD& e) {
        muestra_error_bd(e);
        return 0;
    }
}

void borra_actualizada_en(Conexion& anio, const QString& nit_sujeto)
{
    const QString agente = ctx().estado.nit_agente_actual;
    anio.ejecuta({QStringLiteral("DELETE FROM actualizada WHERE nit_sujeto = ? AND nit_agente = ?"), {nit_sujeto, agente}});
    anio.ejecuta({QStringLiteral("DELETE FROM otro_patrono_proye WHERE nit_sujeto = ? AND nit_agente = ? AND status = 'A'"),
                  {nit_sujeto, agente}});
}

bool es_anio_completo(const QDate& inicio, const QString& fin)
{
    const QDate fin_periodo = fecha_de_texto(fin_de_periodo(ctx().estado.periodo_actual));
    const int anio_periodo = fin_periodo.year();
    if (inicio == QDate(anio_periodo, 1, 1))
        return true;
    if (!fin.trimmed().isEmpty() && fecha_de_texto(fin) == fin_periodo)
        return true;
    return fin.trimmed().isEmpty() && inicio.isValid() && inicio.year() < anio_periodo;
}
