#pragma once
#include "shell/ComparaHuella.h"
#include <QString>
#include <optional>
#include <utility>

// The question of a save that found the entry's rows (or those its figures came from) stored,
// changed or deleted since the window loaded them: one for every entry window, through the
// program's boxes (Sí/No). Another copy of the program, another window of this one or a load may
// have made the change, and the save cannot tell which: the question names none of them.

// How the question names the entry: "esta declaración", "este agente retenedor"... and whether
// the word is feminine ("cargó" la / lo). `fuentes`: for an entry computed from other rows, the
// head of the question when only those changed. `aviso_al_reemplazar`: a line that tells what a
// Sí over a stored entry removes with it.
struct EntradaNombrada {
    const char* esta;
    bool femenina;
    const char* fuentes = nullptr;
    const char* aviso_al_reemplazar = nullptr;
};
inline constexpr EntradaNombrada kEstaDeclaracion{"esta declaración", true};
inline constexpr EntradaNombrada kEstaProyectada{"esta declaración", true, nullptr,
                                                 "esto eliminará su actualización y definitiva si tuviera..."};
inline constexpr EntradaNombrada kEstaActualizada{
    "esta declaración", true, "La proyectada o las retenciones mensuales de las que se calculó esta declaración cambiaron"};
inline constexpr EntradaNombrada kEstaDefinitiva{"esta declaración", true,
                                                 "La actualizada o la proyectada de la que se calculó esta declaración cambió"};
inline constexpr EntradaNombrada kEsteAgente{"este agente retenedor", false};
inline constexpr EntradaNombrada kEsteAsalariado{"este asalariado", false};
inline constexpr EntradaNombrada kEsteProveedor{"este proveedor", false};
inline constexpr EntradaNombrada kEsteExpatrono{"este expatrono", false};

// The question's text for what changed (never Ninguno).
QString texto_otra_copia(CambioAjeno cambio, const EntradaNombrada& que);

// Asks the question. Sí: what was found becomes what the save compares with, so that running the
// save again replaces it, while a further change asks again; true. No: false,
// and the entry stays on screen unsaved.
bool acepta_reemplazo(Comparacion& c, const EntradaNombrada& que);

// Runs a save `graba(Comparacion&)` comparing with what the window loaded (`cargada`), asking
// while a change since keeps it from writing; after a write `cargada` is what is stored
// now. Returns the last run's result, or nothing after No: then nothing was written and the
// window keeps the entry as it stands.
template <class Graba>
auto graba_comparando(HuellaFila& cargada, const EntradaNombrada& que, Graba graba) -> std::optional<decltype(graba(std::declval<Comparacion&>()))>
{
    Comparacion c{.cargada = cargada};
    for (;;) {
        c.cambio = CambioAjeno::Ninguno;
        c.escrita = false;
        auto r = graba(c);
        if (c.escrita)
            cargada = c.hallada;
        if (c.cambio == CambioAjeno::Ninguno)
            return r;
        if (!acepta_reemplazo(c, que))
            return std::nullopt;
    }
}
