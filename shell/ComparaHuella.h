#pragma once
#include "platform/DefinicionTabla.h"
#include "platform/Sentencia.h"
#include <QStringList>
#include <algorithm>
#include <initializer_list>
#include "shell/HuellaFila.h"

class Conexion;
class Transaccion;

// What changed under an entry's key since the window loaded it, as a save finds it under the write
// lock: by another copy of the program, another window of this one or a load alike.
enum class CambioAjeno {
    Ninguno,    // stored as the window loaded it (or still nothing)
    Grabada,    // nothing was stored when the window loaded it; now something is
    Cambiada,   // stored then and now, but not as loaded
    Eliminada,  // stored then, gone now
    Fuentes,    // the entry's own rows as loaded, but not the rows its figures came from
};

CambioAjeno cambio_ajeno(const HuellaFila& cargada, const HuellaFila& guardada);

// The fingerprint of the rows a query gives: every column it names of every row, in order, type
// included; nothing when it gives no row. A read that fails throws ErrorBD.
HuellaFila huella_de(Conexion& conexion, const Sentencia& consulta);
// The same of the named columns (`columnas`, "a, b, c") of a table's rows that match `donde`
// (bound values), in stored order. Table, columns and condition are the program's own text.
HuellaFila huella_de_tabla(Conexion& conexion, const char* tabla, const QString& columnas, const char* donde, const QVariantList& valores);
// The same of a table's defined columns, those of the fields `sin` left out (a column no window
// shows or saves).
template <class Fila, std::size_t N>
HuellaFila huella_de_tabla(Conexion& conexion, const DefinicionTabla<Fila, N>& tabla, const char* donde, const QVariantList& valores,
                           std::initializer_list<QVariant Fila::*> sin = {})
{
    QStringList columnas;
    for (const ColumnaTabla<Fila>& c : tabla.columnas())
        if (std::find(sin.begin(), sin.end(), c.campo) == sin.end())
            columnas << QLatin1String(c.nombre);
    return huella_de_tabla(conexion, tabla.tabla(), columnas.join(QStringLiteral(", ")), donde, valores);
}
// Two fingerprints as one: a declaration and its detail rows. Nothing when the first is nothing.
HuellaFila une_huellas(const HuellaFila& fila, const HuellaFila& detalle);
// The text of a source's fingerprint, for HuellaFila's sources: its rows, or a mark of none (never
// empty, which stands for sources not read).
QString texto_de_fuente(const HuellaFila& fuente);

// One save's comparison: what the window loaded going in; coming out, what changed when that
// kept the save from writing, and what is stored under the key (after the write when
// one was made), which the window keeps as loaded.
struct Comparacion {
    HuellaFila cargada;
    bool reemplazo_aceptado = false;  // the user agreed to replace what changed
    CambioAjeno cambio = CambioAjeno::Ninguno;
    HuellaFila hallada;
    bool escrita = false;  // the save committed its write
};

// Inside the save's write transaction: compares what is stored now with what was loaded. False,
// with the change noted, when the rows (or those the figures came from) were stored, changed or
// deleted meanwhile: the save then writes nothing.
bool sigue_como_cargada(Comparacion& c, const HuellaFila& ahora);
// The save's commit: `escrita`, read inside the transaction after the write, becomes what the
// window keeps as loaded (when the save compares, `c`) only once the commit has gone through.
void confirma_escrita(Transaccion& t, Comparacion* c, const HuellaFila& escrita);
