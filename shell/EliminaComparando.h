#pragma once
#include "shell/ComparaHuella.h"
#include "shell/PreguntaOtraCopia.h"
#include <optional>
#include <utility>

// A delete decides under its own write lock: what is stored under the entry's key is compared
// there with what the window loaded, so a row changed since is never removed without the user
// seeing that it changed, and a row already gone is told as gone, never as deleted.

// What a delete found under its write lock, and did.
enum class Eliminacion {
    Hecha,        // removed
    YaNoExiste,   // nothing stored under the key any more: nothing removed
    Dependiente,  // something stored depends on it (an employee's declaration, an agent's employee): nothing removed
    Cambiada,     // stored, but not as the window loaded it: nothing removed (see elimina_comparando)
};

// Inside the delete's write transaction, with what is stored now (`ahora`, nothing when no row
// is): whether it is stored as the window loaded it (`c`; no comparison, or nothing loaded,
// takes what is stored). False when it changed: `c` notes what was found.
bool sigue_para_eliminar(Comparacion* c, const HuellaFila& ahora);

// The question about deleting what changed: true words whoever changed it (another copy, another
// window, a load).
QString texto_eliminar_cambiada(const EntradaNombrada& que);

// Asks it. Sí: what was found becomes what the delete compares with; true.
bool acepta_eliminar_cambiada(Comparacion& c, const EntradaNombrada& que);

// Runs a delete `elimina(Comparacion&)` comparing with what the window loaded (`cargada`), asking
// while it finds the row changed (sigue_para_eliminar false): Sí deletes what is stored then, a
// further change asks again. Returns the last run's result, or nothing after No: nothing removed.
template <class Elimina>
auto elimina_comparando(const HuellaFila& cargada, const EntradaNombrada& que, Elimina elimina)
    -> std::optional<decltype(elimina(std::declval<Comparacion&>()))>
{
    Comparacion c{.cargada = cargada};
    for (;;) {
        c.cambio = CambioAjeno::Ninguno;
        auto r = elimina(c);
        if (c.cambio != CambioAjeno::Cambiada)
            return r;
        if (!acepta_eliminar_cambiada(c, que))
            return std::nullopt;
    }
}
