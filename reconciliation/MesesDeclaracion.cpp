/*
 * Keeps form 107's typed months in the per-session state and picks which table is in use.
 * meses_declaracion discards the months whenever the database folder, agent or period year
 * changes. tabla_en_uso chooses the stored-months table when the agent's stored detail has more
 * than one row.
 */
#include "reconciliation/MesesDeclaracion.h"
#include "platform/Contexto.h"
#include "shell/AccesoDatos.h"
#include "shell/Periodos.h"
#include "shell/Validaciones.h"

bool DetalleMes::vacio() const
{
    return numero_form105.isEmpty() && COL_A.isEmpty() && COL_B.isEmpty() && COL_C.isEmpty() && COL_D.isEmpty()
           && COL_E.isEmpty();
}

namespace {

// The months with the database folder, agent and year file they were typed for.
struct MesesConDueno {
    MesesDeclaracion meses;
    QString dueno;
};

} // namespace

MesesDeclaracion& meses_declaracion()
{
    MesesConDueno& r = ctx().estados.de<MesesConDueno>();
    const EstadoTrabajo& e = ctx().estado;
    // The key is folder|NIT|year, and any change in it yields an empty MesesDeclaracion.
    const QString ahora = e.carpeta_bd + QLatin1Char('|') + normaliza_nit(e.nit_agente_actual) + QLatin1Char('|')
                          + anio_periodo_anual();
    if (ahora != r.dueno) {
        r.meses = MesesDeclaracion();
        r.dueno = ahora;
    }
    return r.meses;
}

bool existe_detalle_declaracion()
{
    auto cn = abre_conexion_anio(anio_periodo_anual());
    const Recordset rs = abre_consulta(
        {QStringLiteral("SELECT count(*) FROM detalle_declaracion_anual WHERE nit_agente = ?"), {ctx().estado.nit_agente_actual.trimmed()}}, *cn);
    // True only for more than one row, so a single stored row counts the same as none.
    return rs.unico().toLongLong() > 1;
}

TablaMeses& tabla_en_uso()
{
    const bool grabados = existe_detalle_declaracion();
    MesesDeclaracion& m = meses_declaracion();
    return grabados ? m.meses_grabados : m.meses_nuevos;
}
