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
    const QString agente = ctx().estado.nit_agente_actual;
    try {
        auto cn = abre_conexion_anio(anio_periodo_anual());
        cn->comienza_transaccion();
        try {
            cn->ejecuta({QStringLiteral("DELETE FROM actualizada WHERE nit_sujeto = ? AND nit_agente = ?"), {nit_sujeto, agente}});
            cn->ejecuta({QStringLiteral("DELETE FROM otro_patrono_proye WHERE nit_sujeto = ? AND nit_agente = ? AND status = 'A'"),
                         {nit_sujeto, agente}});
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
