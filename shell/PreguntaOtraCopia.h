#pragma once
#include "shell/ComparaHuella.h"
#include <QString>
#include <optional>
#include <utility>

// The question of a save that found the entry's rows stored, changed or deleted by another copy
// of the program since the window loaded them: one for every entry window, through the
// program's boxes (Sí/No).

// How the question names the entry: "esta declaración", "este agente retenedor"... and whether
// the word is feminine ("cargó" la / lo).
struct EntradaNombrada {
    const char* esta;
    bool femenina;
};
inline constexpr EntradaNombrada kEstaDeclaracion{"esta declaración", true};
inline constexpr EntradaNombrada kEsteAgente{"este agente retenedor", false};
inline constexpr EntradaNombrada kEsteAsalariado{"este asalariado", false};
inline constexpr EntradaNombrada kEsteProveedor{"este proveedor", false};
inline constexpr EntradaNombrada kEsteExpatrono{"este expatrono", false};

// The question's text for what another copy did (never Ninguno).
QString texto_otra_copia(CambioAjeno cambio, const EntradaNombrada& que);

// Asks the question. Sí: what was found becomes what the save compares with, so that running the
// save again replaces it, while a further change by another copy asks again; true. No: false,
// and the entry stays on screen unsaved.
bool acepta_reemplazo(Comparacion& c, const EntradaNombrada& que);

// Runs a save `graba(Comparacion&)` comparing with what the window loaded (`cargada`), asking
// while another copy's change keeps it from writing; after a write `cargada` is what is stored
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
