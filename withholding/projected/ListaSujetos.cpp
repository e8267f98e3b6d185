#include "withholding/projected/ListaSujetos.h"
#include "platform/Contexto.h"
#include "shell/AccesoDatos.h"
#include "shell/Periodos.h"

namespace {

// 2 December of the period year as stored ("20" + yy: the years the program serves).
QString dos_de_diciembre() { return QStringLiteral("20%1-12-02").arg(anio_periodo_anual()); }

} // namespace

QStringList nits_proyectada()
{
    QStringList nits;
    auto cn = abre_conexion();
    const Recordset rs = abre_consulta(
        {QStringLiteral("SELECT nit_sujeto FROM sujeto_retencion WHERE nit_agente = ? "
                        "AND (ffin_sujeto IS NULL OR substr(ffin_sujeto, 1, 4) > ?) AND finicio_sujeto < ? ORDER BY rowid"),
         {ctx().estado.nit_agente_actual, QStringLiteral("20") + anio_periodo_anual(), dos_de_diciembre()}},
        *cn);
    const int nit = rs.columna("nit_sujeto");
    for (const auto& fila : rs.filas())
        nits << fila[nit].toString();
    return nits;
}

bool inicia_tarde_para_proyectada(const QString& nit_sujeto)
{
    auto cn = abre_conexion();
    const Recordset rs = abre_consulta(
        {QStringLiteral("SELECT finicio_sujeto FROM sujeto_retencion WHERE nit_sujeto = ? AND nit_agente = ? AND finicio_sujeto >= ?"),
         {nit_sujeto.trimmed(), ctx().estado.nit_agente_actual, dos_de_diciembre()}},
        *cn);
    return !rs.eof();
}
