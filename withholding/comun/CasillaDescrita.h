#pragma once
#include "platform/DefinicionTabla.h"
#include <QString>
#include <QVariant>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <type_traits>
#include <vector>

// What a declaration does with one field of its window's model, said once: the column that
// stores it, who fills it and what it holds, whether the stored row fills it back, when a clear
// empties it, where the form prints it and which field of the bulk load's line brings it, or why
// it has none of these. The save and its check, the load, the clears, the print, the bulk load
// and the window's typed boxes all work from these entries, so a new box is one entry (and its
// column in the table's definition). Write an entry with CASILLA_DE, which names it after the
// field:
//
//   CASILLA_DE(ModeloDefinitiva, Casilla48, Origen::Tecleada, .campo = &FilaDefinitiva::credito_por_iva,
//              .impresas = imprime("Casilla48", 29), .carga = {28, "Credito por Iva"})

// Who fills a box.
enum class Origen {
    Tecleada,   // the user types or chooses it
    Calculada,  // Calcular works it out
    Traida,     // the window brings it: from the catalogues, the working agent or a fixed figure
};

// What a box holds, where the windows treat boxes of a kind alike.
enum class Clase {
    Monto,      // an amount
    Deduccion,  // an amount of the deductions (boxes 32 to 38); a typed one is checked as it is left and may stay blank
    Texto,      // a name or a NIT on one of the declaration's lines
    Eleccion,   // what the window works on: the employee, the month, a former employer to add
};
constexpr bool es_monto(Clase clase) { return clase == Clase::Monto || clase == Clase::Deduccion; }

// When a clear empties a box; each clear names the kinds it empties.
enum class SeVacia {
    ConLosMontos,      // whenever the declaration makes room for other figures
    ConLosExpatronos,  // the former-employer rows the window brings with the employee
    ConElEmpleado,     // only when the employee goes
    Nunca,             // the window keeps it
};

// A place of the declaration form that prints a stored amount: the formula's name and index.
struct Impresa {
    const char* formula = nullptr;  // nullptr: no place
    int lugar = -1;
    const char* si_no_positiva = nullptr;  // the formula the amount takes instead when it is 0 or less
};
using Impresas = std::array<Impresa, 2>;
// One place of the form, or two that print the same amount.
constexpr Impresas imprime(const char* formula, int lugar, const char* si_no_positiva = nullptr)
{
    return {{{formula, lugar, si_no_positiva}, {}}};
}
constexpr Impresas imprime(const char* formula, int lugar, const char* otra_formula, int otro_lugar)
{
    return {{{formula, lugar, nullptr}, {otra_formula, otro_lugar, nullptr}}};
}

// The field of the bulk load's line that brings a stored amount (final declarations only).
struct CampoCarga {
    int numero = 0;                // 0: none
    const char* nombre = nullptr;  // as the load's messages name the field
};

template <class Fila, class Modelo>
struct CasillaDescrita {
    const char* nombre;  // the model field's name, which is also its box's
    QString Modelo::*casilla;
    Origen origen;
    Clase clase = Clase::Monto;
    QVariant Fila::*campo = nullptr;  // the amount column that stores it; nullptr: stored as an amount nowhere
    bool se_carga = true;             // the stored row fills the box back
    SeVacia se_vacia = SeVacia::ConLosMontos;
    Impresas impresas = {};  // the stored amount's places on the form
    CampoCarga carga = {};
    const char* aparte = nullptr;  // why it has no column, no place on the form or no load field
};

// One entry, named as the field it describes; the field's origin, then what else it has.
#define CASILLA_DE(Modelo, c, origen_, ...) \
    {.nombre = #c, .casilla = &Modelo::c, .origen = origen_ __VA_OPT__(, ) __VA_ARGS__}

// A field of the model that is no box: the two labels the computations recolour.
template <class Modelo, class Tipo>
struct CampoNoCasilla {
    const char* nombre;
    Tipo Modelo::*campo;
};

// Whether the declaration's rows also come from the bulk load.
enum class CargaMasiva { No, Si };

namespace detalle_casillas {

// A common box's entry, described on the base, as the entry of the same box of the declaration's
// model: only the field's pointer changes class. The entry is taken apart whole, every member
// named: a member added to CasillaDescrita stops the compile here until it is carried over too,
// rather than come out empty for every common box.
template <class Fila, class Modelo, class Base>
constexpr CasillaDescrita<Fila, Modelo> del_modelo(const CasillaDescrita<Fila, Base>& c)
{
    const auto& [nombre, casilla, origen, clase, campo, se_carga, se_vacia, impresas, carga, aparte] = c;
    return {nombre, casilla, origen, clase, campo, se_carga, se_vacia, impresas, carga, aparte};
}

// Stops the compile where the entry (or column) `nombre` breaks `regla`. Two unrelated texts
// have no order at compile time: the compiler stops on their comparison and shows both.
constexpr void exige(bool cumple, const char* nombre, const char* regla)
{
    if (cumple)
        return;
    if (nombre < regla)
        throw regla;
    throw nombre;
}

template <class Fila, class Modelo, std::size_t N>
constexpr void revisa(const std::array<CasillaDescrita<Fila, Modelo>, N>& casillas, CargaMasiva carga_masiva)
{
    for (std::size_t i = 0; i < N; ++i) {
        const CasillaDescrita<Fila, Modelo>& c = casillas[i];
        const bool impresa = c.impresas[0].formula != nullptr;
        exige(c.campo || (!impresa && c.carga.numero == 0), c.nombre, "the form prints and the load brings only a stored amount");
        exige(c.aparte || (c.campo && impresa && (c.carga.numero != 0 || carga_masiva == CargaMasiva::No)), c.nombre,
              "a box without a column, a place on the form or a load field says why");
        exige(c.se_carga || c.campo, c.nombre, "only a stored box is filled back");
        exige(!c.campo || es_monto(c.clase), c.nombre, "only an amount has an amount column");
        // A pair is named by its later entry, the one that repeats what an earlier one says.
        for (std::size_t j = 0; j < i; ++j) {
            const CasillaDescrita<Fila, Modelo>& o = casillas[j];
            exige(o.casilla != c.casilla, c.nombre, "a field is described twice");
            exige(!c.campo || o.campo != c.campo, c.nombre, "shares its column with an earlier box");
            exige(c.carga.numero == 0 || o.carga.numero != c.carga.numero, c.nombre, "shares its load field with an earlier box");
            for (const Impresa& a : c.impresas)
                for (const Impresa& b : o.impresas)
                    exige(!a.formula || !b.formula || a.lugar != b.lugar, c.nombre,
                          "shares its place on the form with an earlier amount");
        }
    }
}

} // namespace detalle_casillas

// A declaration's whole description: the common boxes (described for its row type), then its own.
// The rules each entry must keep are checked as the description is compiled; without a bulk load
// the common boxes' load fields are dropped.
template <class Fila, class Modelo, class Base, std::size_t C, std::size_t P>
consteval std::array<CasillaDescrita<Fila, Modelo>, C + P> describe_declaracion(const std::array<CasillaDescrita<Fila, Base>, C>& comunes,
                                                                               const CasillaDescrita<Fila, Modelo> (&propias)[P],
                                                                               CargaMasiva carga_masiva)
{
    static_assert(std::is_base_of_v<Base, Modelo>, "the common boxes are described on a base of the declaration's model");
    std::array<CasillaDescrita<Fila, Modelo>, C + P> todas{};
    for (std::size_t i = 0; i < C; ++i)
        todas[i] = detalle_casillas::del_modelo<Fila, Modelo>(comunes[i]);
    for (std::size_t i = 0; i < P; ++i)
        todas[C + i] = propias[i];
    if (carga_masiva == CargaMasiva::No)
        for (CasillaDescrita<Fila, Modelo>& c : todas)
            c.carga = {};
    detalle_casillas::revisa(todas, carga_masiva);
    return todas;
}

// True when every column of the table stores one box, or is one the save sets itself (`aparte`):
// a column no box names would never be written.
template <class Fila, class Modelo, std::size_t C, std::size_t N>
consteval bool cubre_columnas(const std::array<CasillaDescrita<Fila, Modelo>, C>& casillas, const DefinicionTabla<Fila, N>& tabla,
                              std::initializer_list<QVariant Fila::*> aparte)
{
    for (const ColumnaTabla<Fila>& columna : tabla.columnas()) {
        int veces = 0;
        for (const CasillaDescrita<Fila, Modelo>& c : casillas)
            veces += c.campo == columna.campo;
        for (QVariant Fila::*a : aparte)
            veces += a == columna.campo;
        detalle_casillas::exige(veces == 1, columna.nombre, "a column stores no box and is not set by the save, or is named twice");
    }
    return true;
}

// The number of a box named "Casilla45" or "casilla21": its trailing digits.
constexpr int numero_casilla(const char* nombre)
{
    const char* p = nombre;
    while (*p)
        ++p;
    while (p != nombre && p[-1] >= '0' && p[-1] <= '9')
        --p;
    int n = 0;
    for (; *p; ++p)
        n = 10 * n + (*p - '0');
    return n;
}

// Empties every box of those kinds.
template <class Casillas, class Modelo>
void vacia_casillas(const Casillas& casillas, Modelo& m, std::initializer_list<SeVacia> cuales)
{
    for (const auto& c : casillas)
        for (SeVacia s : cuales)
            if (c.se_vacia == s)
                (m.*c.casilla).clear();
}

// A box as its window treats it: who fills it and what it holds.
template <class Modelo>
struct CasillaEnVentana {
    QString Modelo::*casilla;
    Origen origen;
    Clase clase;
};
// The boxes of a description of Modelo, or of a base of Modelo, as a window on Modelo treats them.
template <class Modelo, class Casillas>
std::vector<CasillaEnVentana<Modelo>> casillas_en_ventana(const Casillas& casillas)
{
    std::vector<CasillaEnVentana<Modelo>> r;
    for (const auto& c : casillas)
        r.push_back({c.casilla, c.origen, c.clase});
    return r;
}
