#pragma once
#include "bd/tablas/FilaActualizada.h"
#include "bd/tablas/FilaDefinitiva.h"
#include "bd/tablas/FilaProyectada.h"
#include "withholding/comun/CasillaDescrita.h"
#include "withholding/comun/ModeloDeclaracion.h"
#include <type_traits>

// The boxes every declaration has (ModeloDeclaracion), described once for the three; Fila, the
// declaration's row, picks where they differ. Each declaration adds its own boxes to these
// (describe_declaracion).

// The value of the declaration whose row is Fila: the projection's, the update's or the final one's.
template <class Fila, class T>
constexpr T segun(T proyectada, T actualizada, T definitiva)
{
    if constexpr (std::is_same_v<Fila, FilaProyectada>)
        return proyectada;
    else if constexpr (std::is_same_v<Fila, FilaActualizada>)
        return actualizada;
    else {
        static_assert(std::is_same_v<Fila, FilaDefinitiva>, "a declaration's row");
        return definitiva;
    }
}

// The load fields below are the final declaration's: the only one the bulk load brings.
template <class Fila>
consteval std::array<CasillaDescrita<Fila, ModeloDeclaracion>, 31> casillas_comunes_descritas()
{
    using D = ModeloDeclaracion;
    using F = Fila;
    const char* const otro_patrono = "an other employer's line: kept, printed and loaded as the declaration's other-employer rows";
    const char* const expatrono = "a former employer's line: shown from the former-employer catalogue, which the form prints from; "
                                  "the declaration never stores it";
    const auto ex = SeVacia::ConLosExpatronos;
    const auto texto = Clase::Texto;
    const auto deduccion = Clase::Deduccion;
    return {{
        CASILLA_DE(D, Casilla3, Origen::Tecleada, .clase = Clase::Eleccion, .se_vacia = SeVacia::ConElEmpleado,
                   .aparte = "the employee's NIT: the row's key, which the save sets; the form prints the NIT it is asked for"),
        CASILLA_DE(D, Casilla4, Origen::Traida, .clase = texto, .se_vacia = SeVacia::ConElEmpleado,
                   .aparte = "the employee's name, kept by the employee catalogue, which the form prints from"),
        CASILLA_DE(D, casilla21, Origen::Tecleada, .campo = &F::renta_neta, .impresas = imprime("Casilla21", 17),
                   .carga = {16, "Renta Neta"}),
        CASILLA_DE(D, Casilla22, Origen::Tecleada, .clase = texto, .aparte = otro_patrono),
        CASILLA_DE(D, Casilla23, Origen::Tecleada, .clase = texto, .aparte = otro_patrono),
        CASILLA_DE(D, casilla24, Origen::Tecleada, .aparte = otro_patrono),
        CASILLA_DE(D, Casilla25, Origen::Tecleada, .clase = texto, .aparte = otro_patrono),
        CASILLA_DE(D, Casilla26, Origen::Tecleada, .clase = texto, .aparte = otro_patrono),
        CASILLA_DE(D, casilla27, Origen::Tecleada, .aparte = otro_patrono),
        CASILLA_DE(D, Casilla28, Origen::Tecleada, .clase = texto, .aparte = otro_patrono),
        CASILLA_DE(D, Casilla29, Origen::Tecleada, .clase = texto, .aparte = otro_patrono),
        CASILLA_DE(D, casilla30, Origen::Tecleada, .aparte = otro_patrono),
        CASILLA_DE(D, txt_nitex1, Origen::Tecleada, .clase = Clase::Eleccion, .se_vacia = ex, .aparte = expatrono),
        CASILLA_DE(D, txt_nomex1, Origen::Traida, .clase = texto, .se_vacia = ex, .aparte = expatrono),
        CASILLA_DE(D, txt_renex1, Origen::Traida, .se_vacia = ex, .aparte = expatrono),
        CASILLA_DE(D, txt_nitex2, Origen::Tecleada, .clase = Clase::Eleccion, .se_vacia = ex, .aparte = expatrono),
        CASILLA_DE(D, txt_nomex2, Origen::Traida, .clase = texto, .se_vacia = ex, .aparte = expatrono),
        CASILLA_DE(D, txt_renex2, Origen::Traida, .se_vacia = ex, .aparte = expatrono),
        CASILLA_DE(D, txt_nitex3, Origen::Tecleada, .clase = Clase::Eleccion, .se_vacia = ex, .aparte = expatrono),
        CASILLA_DE(D, txt_nomex3, Origen::Traida, .clase = texto, .se_vacia = ex, .aparte = expatrono),
        CASILLA_DE(D, txt_renex3, Origen::Traida, .se_vacia = ex, .aparte = expatrono),
        CASILLA_DE(D, Casilla31, Origen::Calculada, .campo = &F::total_renta_neta, .carga = {17, "Total Renta Neta"},
                   .aparte = "the form has no place for the total net income"),
        // The update and the final declaration keep the personal deduction the window holds.
        CASILLA_DE(D, Casilla32, Origen::Traida, .clase = deduccion, .campo = &F::deduccion_personal,
                   .se_carga = segun<F>(true, false, false), .se_vacia = SeVacia::Nunca, .impresas = imprime("Casilla32", 19),
                   .carga = {18, "Deduccion Personal"}),
        CASILLA_DE(D, Casilla33, Origen::Tecleada, .clase = deduccion, .campo = &F::deduccion_cuotas, .impresas = imprime("Casilla33", 20),
                   .carga = {19, "Deduccion Cuotas"}),
        CASILLA_DE(D, Casilla34, Origen::Tecleada, .clase = deduccion, .campo = &F::primas_seguros, .impresas = imprime("Casilla34", 21),
                   .carga = {20, "Primas Seguros"}),
        CASILLA_DE(D, Casilla36, Origen::Tecleada, .clase = deduccion, .campo = &F::cuotas_pensiones,
                   .impresas = imprime("Casilla36", segun<F>(22, 22, 23)), .carga = {22, "Cuotas Pensiones"}),
        CASILLA_DE(D, Casilla37, Origen::Tecleada, .clase = deduccion, .campo = &F::otras_deducciones,
                   .impresas = imprime("Casilla37", segun<F>(23, 23, 24)), .carga = {23, "Otras Deducciones"}),
        CASILLA_DE(D, Casilla38, Origen::Tecleada, .clase = deduccion, .campo = &F::otros_gastos,
                   .impresas = imprime("OtrosGastos", segun<F>(24, 24, 25)), .carga = {24, "Otros Gastos"}),
        CASILLA_DE(D, Casilla39, Origen::Calculada, .campo = &F::total_deducciones, .impresas = imprime("TotalDedu", 50),
                   .carga = {25, "Total deducciones"}),
        // A taxable income of 0 or less prints as the fiscal loss of box 41, in the same place.
        CASILLA_DE(D, Casilla40, Origen::Calculada, .campo = &F::renta_imponible,
                   .impresas = imprime("Casilla40", segun<F>(25, 25, 26), "Casilla41"), .carga = {26, "Renta Imponible"}),
        // The final declaration's form repeats the annual tax as its box 46.
        CASILLA_DE(D, Casilla42, Origen::Calculada, .campo = &F::impuesto_anual_pagar,
                   .impresas = segun<F>(imprime("Casilla42", 79), imprime("Casilla42", 26), imprime("Casilla42", 27, "Casilla46", 70)),
                   .carga = {27, "Impuesto Anual a Pagar"}),
    }};
}

// Empties a declaration's boxes of those kinds and gives the labels back their blue; their
// captions stay.
template <class Casillas, class Modelo>
void vacia_declaracion(const Casillas& casillas, Modelo& m, std::initializer_list<SeVacia> cuales)
{
    vacia_casillas(casillas, m, cuales);
    etiquetas_en_azul(m);
}

// The two labels the computations recolour: no declaration stores, prints or loads them, and
// every clear gives them back their blue.
inline constexpr CampoNoCasilla<ModeloDeclaracion, EtiquetaDeclaracion> kEtiquetasDeclaracion[] = {
    {"Renta_Imponible", &ModeloDeclaracion::Renta_Imponible},
    {"IMPUESTO2", &ModeloDeclaracion::IMPUESTO2},
};
