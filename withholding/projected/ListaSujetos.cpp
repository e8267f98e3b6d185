#include "withholding/projected/ListaSujetos.h"
#include "platform/Contexto.h"
#include "shell/AccesoDatos.h"
#include "shell/CatalogoSujetos.h"
#include "shell/Periodos.h"

namespace {

// 2 December of the period year as stored ("20" + yy: the years the program serves).
QString dos_de_diciembre() { return QStringLiteral("20%1-12-02").arg(anio_periodo_anual()); }

} // namespace

QStringList nits_proyectada()
{
    return nits_de_sujetos(*abre_conexion(),
                           "nit_agente = ? AND (ffin_sujeto IS NULL OR substr(ffin_sujeto, 1, 4) > ?) AND finicio_sujeto < ?",
                           {ctx().estado.nit_agente_actual, QStringLiteral("20") + anio_periodo_anual(), dos_de_diciembre()});
}

bool inicia_tarde_para_proyectada(const QString& nit_sujeto)
{
    const std::optional<FechasCatalogo> fechas =
        fechas_en_catalogo(*abre_conexion(), nit_sujeto.trimmed(), ctx().estado.nit_agente_actual);
    // Stored dates compare as their text does; a missing start is never late.
    return fechas && !fechas->inicio.isNull() && fechas->inicio.toString() >= dos_de_diciembre();
}
