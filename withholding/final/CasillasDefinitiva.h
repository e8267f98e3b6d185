#pragma once
#include "bd/tablas/FilaDefinitiva.h"
#include "withholding/comun/CasillasComunesDescritas.h"
#include "withholding/final/ModeloDefinitiva.h"

// Every field of the final declaration's model (see CasillaDescrita.h): what the save, the load,
// the clears, the print and the bulk load do with it.
namespace casillas_definitiva {

using F = FilaDefinitiva;
using M = ModeloDefinitiva;
const char* const kAgente = "the working agent: the row's key, which the save sets; the form prints the agent and name it is given";

// The computed boxes 49, 51, 53 and 54 are not filled back: the window computes them again.
constexpr CasillaDescrita<F, M> kPropias[] = {
    CASILLA_DE(M, Casilla19, Origen::Traida, .clase = Clase::Texto, .se_vacia = SeVacia::Nunca, .aparte = kAgente),
    CASILLA_DE(M, Casilla20, Origen::Traida, .clase = Clase::Texto, .se_vacia = SeVacia::Nunca, .aparte = kAgente),
    CASILLA_DE(M, Casilla35, Origen::Tecleada, .clase = Clase::Deduccion, .campo = &F::gastos_medicos, .impresas = imprime("Casilla35", 22),
               .carga = {21, "Gastos Médicos"}),
    CASILLA_DE(M, Casilla48, Origen::Tecleada, .campo = &F::credito_por_iva, .impresas = imprime("Casilla48", 29),
               .carga = {28, "Credito por Iva"}),
    CASILLA_DE(M, Casilla49, Origen::Calculada, .campo = &F::impuesto_anual_definitivo, .se_carga = false,
               .impresas = imprime("Casilla49", 75), .carga = {29, "Impuesto Anual Definitivo"}),
    CASILLA_DE(M, Casilla50, Origen::Tecleada, .campo = &F::menos_otros_creditos, .impresas = imprime("Casilla50", 74),
               .carga = {30, "Menos Otros Créditos "}),
    CASILLA_DE(M, Casilla51, Origen::Calculada, .campo = &F::subtotal, .se_carga = false, .impresas = imprime("Casilla51", 71),
               .carga = {31, "Subtotal"}),
    CASILLA_DE(M, Casilla52, Origen::Tecleada, .campo = &F::menos_retenciones_practicadas, .impresas = imprime("Casilla52", 72),
               .carga = {32, "Menos Retenciones Practicadas"}),
    CASILLA_DE(M, Casilla53, Origen::Calculada, .campo = &F::impuesto_a_retener, .se_carga = false,
               .impresas = imprime("Casilla53", 73), .carga = {33, "Impuesto a Retener"}),
    CASILLA_DE(M, Casilla54, Origen::Calculada, .campo = &F::impuesto_retenido_exceso, .se_carga = false,
               .impresas = imprime("Casilla54", 78), .carga = {34, "Impuesto Retenido en Exceso"}),
};

} // namespace casillas_definitiva

// The most characters an amount box of the final declaration's window takes; a load line's
// amount is held to it too.
constexpr int kLargoMontoDefinitiva = 64;

inline constexpr auto kCasillasDefinitiva =
    describe_declaracion(casillas_comunes_descritas<FilaDefinitiva>(), casillas_definitiva::kPropias, CargaMasiva::Si);

// The columns no box stores: the save sets the key and works out the certificate's value, the
// status is the certificates' and the form number the print's.
static_assert(cubre_columnas(kCasillasDefinitiva, kTablaDefinitiva,
                             {&FilaDefinitiva::nit_sujeto, &FilaDefinitiva::nit_agente, &FilaDefinitiva::periodo,
                              &FilaDefinitiva::VALOR_CONSTANCIA, &FilaDefinitiva::status, &FilaDefinitiva::NoFormulario}));
