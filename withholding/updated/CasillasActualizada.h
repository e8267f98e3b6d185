#pragma once
#include "bd/tablas/FilaActualizada.h"
#include "withholding/comun/CasillasComunesDescritas.h"
#include "withholding/updated/ModeloActualizada.h"

// Every field of the update's model (see CasillaDescrita.h): what the save, the load, the clears
// and the print do with it. The bulk load brings no updates.
namespace casillas_actualizada {

using F = FilaActualizada;
using M = ModeloActualizada;
const char* const kDelPlan = "worked out from the monthly plan each time; never stored";

constexpr CasillaDescrita<F, M> kPropias[] = {
    CASILLA_DE(M, cmb_meses, Origen::Tecleada, .clase = Clase::Eleccion, .se_vacia = SeVacia::Nunca,
               .aparte = "the month: the save stores its number, which the form does not print"),
    CASILLA_DE(M, Casilla35, Origen::Tecleada, .clase = Clase::Deduccion, .campo = &F::gastos_medicos, .impresas = imprime("Casilla35", 109)),
    CASILLA_DE(M, Casilla43, Origen::Tecleada, .campo = &F::credito_estimado_iva, .impresas = imprime("Casilla43", 27)),
    CASILLA_DE(M, Casilla44, Origen::Calculada, .campo = &F::impuesto_anual_retencion, .impresas = imprime("Casilla44", 28)),
    CASILLA_DE(M, Casilla45, Origen::Calculada, .campo = &F::retencion_mensual, .impresas = imprime("Retencion", 29)),
    CASILLA_DE(M, txt_retenacum, Origen::Calculada, .aparte = kDelPlan),
    CASILLA_DE(M, txt_subtotal, Origen::Calculada, .aparte = kDelPlan),
};

} // namespace casillas_actualizada

inline constexpr auto kCasillasActualizada =
    describe_declaracion(casillas_comunes_descritas<FilaActualizada>(), casillas_actualizada::kPropias, CargaMasiva::No);

// The columns no box stores: the save sets the key and the month's number, and the form number
// is the print's.
static_assert(cubre_columnas(kCasillasActualizada, kTablaActualizada,
                             {&FilaActualizada::nit_sujeto, &FilaActualizada::nit_agente, &FilaActualizada::periodo,
                              &FilaActualizada::Mes_Act, &FilaActualizada::NoFormulario}));
