#pragma once
#include "platform/Conexion.h"
#include "platform/ErrorBD.h"
#include "platform/Transaccion.h"
#include <algorithm>
#include <exception>

// Runs `cuantos` items inside the caller's open transaction so that each one is stored whole or
// not at all, without paying a savepoint per item: on an encrypted file every page a savepoint
// touches is encrypted again into its undo journal, which makes a load several times slower.
// Items go in groups under one savepoint. When one fails, the group is undone and run again one
// savepoint per item, so only the failing items are left out, in their order.
//
// `item(i)` writes item i and throws ErrorBD (or any std::exception) to refuse it; it may run
// twice, so it must not do anything outside the database (log lines, counters) itself.
// `falla(i, error)` is called once for each refused item, in order; `hecho(i)` once for each
// stored one, after its group is safe.
template <typename Item, typename Falla, typename Hecho>
void cada_uno_entero_o_nada(Conexion& conexion, int cuantos, Item item, Falla falla, Hecho hecho, int grupo = 64)
{
    for (int inicio = 0; inicio < cuantos; inicio += grupo) {
        const int fin = std::min(cuantos, inicio + grupo);
        bool entero = true;
        try {
            Transaccion parte(conexion);
            for (int i = inicio; i < fin; ++i)
                item(i);
            parte.confirma();
        } catch (const std::exception&) {
            entero = false;  // the group's savepoint has rolled back: run it again item by item
        }
        for (int i = inicio; i < fin; ++i) {
            if (!entero) {
                try {
                    Transaccion uno(conexion);
                    item(i);
                    uno.confirma();
                } catch (const std::exception& e) {
                    falla(i, e);
                    continue;
                }
            }
            hecho(i);
        }
    }
}
