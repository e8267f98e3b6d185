#pragma once
#include "bd/tablas/FilaProyectada.h"
#include "withholding/comun/CasillasComunesDescritas.h"
#include "withholding/projected/ModeloProyectada.h"

// Every field of the projection's model (see CasillaDescrita.h): what the save, the load, the
// clear and the print do with it. The bulk load brings no projections.
namespace casillas_proyectada {

using F = FilaProyectada;
using M = ModeloProyectada;

constexpr CasillaDescrita<F, M> kPropias[] = {
    CASILLA_DE(M, Casilla19, Origen::Traida, .clase = Clase::Texto, .se_vacia = SeVacia::Nunca,
               .aparte = "the agent as the window loaded it: the row's key, which the save sets; the form prints the working agent"),
    CASILLA_DE(M, Casilla43, Origen::Calculada, .campo = &F::credito_estimado_iva, .impresas = imprime("Casilla43", 80)),
    CASILLA_DE(M, Casilla44, Origen::Calculada, .campo = &F::impuesto_anual_retencion, .impresas = imprime("Casilla44", 81)),
    CASILLA_DE(M, Casilla45, Origen::Calculada, .campo = &F::retencion_mensaul, .impresas = imprime("Retencion", 82)),
};

} // namespace casillas_proyectada

inline constexpr auto kCasillasProyectada =
    describe_declaracion(casillas_comunes_descritas<FilaProyectada>(), casillas_proyectada::kPropias, CargaMasiva::No);

// The columns no box stores: the save sets the key, and the form number is the print's.
static_assert(cubre_columnas(kCasillasProyectada, kTablaProyectada,
                             {&FilaProyectada::nit_sujeto, &FilaProyectada::nit_agente, &FilaProyectada::periodo,
                              &FilaProyectada::NoFormulario}));
