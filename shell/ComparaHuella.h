#pragma once
#include "platform/Sentencia.h"
#include "shell/HuellaFila.h"

class Conexion;
class Transaccion;

// What another copy of the program did to the rows under an entry's key since the window loaded
// them, as a save finds it under the write lock.
enum class CambioAjeno {
    Ninguno,    // stored as the window loaded it (or still nothing)
    Grabada,    // nothing was stored when the window loaded it; now something is
    Cambiada,   // stored then and now, but not as loaded
    Eliminada,  // stored then, gone now
};

CambioAjeno cambio_ajeno(const HuellaFila& cargada, const HuellaFila& guardada);

// The fingerprint of the rows a query gives: every column of every row, in order, type
// included; nothing when it gives no row. A read that fails throws ErrorBD.
HuellaFila huella_de(Conexion& conexion, const Sentencia& consulta);
// The same of every column of a table's rows that match `donde` (bound values), in stored order.
HuellaFila huella_de_tabla(Conexion& conexion, const char* tabla, const char* donde, const QVariantList& valores);
// Two fingerprints as one: a declaration and its detail rows. Nothing when the first is nothing.
HuellaFila une_huellas(const HuellaFila& fila, const HuellaFila& detalle);

// One save's comparison: what the window loaded going in; coming out, what another copy did
// when that kept the save from writing, and what is stored under the key (after the write when
// one was made), which the window keeps as loaded.
struct Comparacion {
    HuellaFila cargada;
    bool reemplazo_aceptado = false;  // the user agreed to replace what another copy left
    CambioAjeno cambio = CambioAjeno::Ninguno;
    HuellaFila hallada;
    bool escrita = false;  // the save committed its write
};

// Inside the save's write transaction: compares what is stored now with what was loaded. False,
// with the change noted, when another copy stored, changed or deleted the rows meanwhile: the
// save then writes nothing.
bool sigue_como_cargada(Comparacion& c, const HuellaFila& ahora);
// The save's commit: `escrita`, read inside the transaction after the write, becomes what the
// window keeps as loaded (when the save compares, `c`) only once the commit has gone through.
void confirma_escrita(Transaccion& t, Comparacion* c, const HuellaFila& escrita);
