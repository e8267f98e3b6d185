#pragma once
#include "platform/DefinicionTabla.h"
#include "shell/Numeros.h"
#include "withholding/comun/CasillaDescrita.h"
#include "withholding/comun/RechazosDeclaracion.h"
#include <QString>
#include <algorithm>
#include <cstddef>
#include <vector>

// A box of a declaration window and the field of the row that stores it: one list per window and
// table serves both the save and the load, so a box and its column are named together once.
template <class Fila, class Modelo>
struct CasillaGuardada {
    QVariant Fila::*campo;
    QString Modelo::*casilla;
    bool se_carga = true;  // false: loading the stored row leaves the box as the window has it
};

// A box's text as its amount column stores it: a blank box (blanks only) as `vacia` says;
// otherwise the number it spells, or the trimmed text, which the column's check refuses, so the
// save fails instead of storing something else.
QVariant monto_guardado(const QString& texto, SiVacia vacia);

// Each listed box that has a field into it, with the blank rule of its column. A list's entries
// are CasillaGuardada, or any struct with the same `campo` and `casilla` (a declaration's
// description, CasillaDescrita, whose boxes without a column are passed over).
template <class Fila, std::size_t N, class Casillas, class Modelo>
void guarda_casillas(const DefinicionTabla<Fila, N>& tabla, const Casillas& casillas, const Modelo& m, Fila& f)
{
    for (const auto& c : casillas)
        if (c.campo)
            f.*c.campo = monto_guardado(m.*c.casilla, tabla.vacia(c.campo));
}

// Each listed field that loads into its box, as an amount box shows a stored amount.
template <class Fila, class Casillas, class Modelo>
void muestra_casillas(const Casillas& casillas, const Fila& f, Modelo& m, SiNoEsNumero si_no = SiNoEsNumero::Cero)
{
    for (const auto& c : casillas) {
        if constexpr (requires { c.se_carga; })
            if (!c.se_carga)
                continue;
        if (c.campo)
            m.*c.casilla = texto_de_monto(f.*c.campo, si_no);
    }
}

// Whether the user may leave a stored box of a description blank: a typed deduction, or a typed
// box whose column keeps a blank as 0. Every other stored box must hold an amount to be saved.
template <class Fila, std::size_t N, class Casilla>
bool puede_quedar_vacia(const DefinicionTabla<Fila, N>& tabla, const Casilla& c)
{
    return c.origen == Origen::Tecleada && (c.clase == Clase::Deduccion || tabla.vacia(c.campo) == SiVacia::Cero);
}

// The amounts Grabar checks before it stores them, by their boxes' numbers: every box of the
// description with a column, and `otras` (what the save stores besides, the other employers'
// incomes).
template <class Fila, std::size_t N, class Casillas, class Modelo>
std::vector<MontoAGrabar> montos_a_grabar(const DefinicionTabla<Fila, N>& tabla, const Casillas& casillas, const Modelo& m,
                                          std::vector<MontoAGrabar> otras = {})
{
    std::vector<MontoAGrabar> montos = std::move(otras);
    for (const auto& c : casillas)
        if (c.campo)
            montos.push_back({numero_casilla(c.nombre), m.*c.casilla, puede_quedar_vacia(tabla, c)});
    std::ranges::stable_sort(montos, {}, &MontoAGrabar::numero);
    return montos;
}
