#pragma once
#include "platform/Conexion.h"
#include "platform/Sentencia.h"
#include "shell/ExisteDeclaracion.h"
#include "withholding/comun/RechazosDeclaracion.h"
#include <array>
#include <functional>

// The write of a declaration's save (the projection, the update, the final declaration). Whether
// the declaration's row is replaced or stored anew is decided inside the write transaction, which
// holds the year file's write lock from its start (Conexion begins it IMMEDIATE): no other copy of
// the program can store or delete that row between the decision and the commit. What the save saw
// when it began, and asked the user about, is checked against it:
// - seen and still there: the row is replaced;
// - seen, and gone since (another copy deleted it while the question was open): the row is stored
//   anew, since what the user asked for is the figures shown, saved; the box says it was stored;
// - not seen, and there now (another copy saved it meanwhile): nothing is written and the user is
//   told; a row nobody here has seen is never overwritten.
// Every box comes after the transaction has ended, so no box is ever open while the lock is held.

// The texts of one declaration's boxes: success and failure of a replacement and of a new row.
struct TextosGrabacion {
    QString reemplazada;
    QString nueva;
    QString falla_reemplazo;
    QString falla_nueva;
};

struct EscrituraDeclaracion {
    bool vista = false;                         // stored when the save began
    std::function<bool(Conexion&)> guardada;    // stored now: asked inside the transaction
    Sentencia reemplaza;                        // the UPDATE of the stored row
    Sentencia nueva;                            // the INSERT of a new row
    std::function<void(Conexion&)> antes;       // what goes before the row (may be empty)
    std::function<void(Conexion&)> despues;     // what goes after it (may be empty)
    TextosGrabacion textos;
    std::function<void()> antes_de_la_falla;    // boxes a failure owes before its text (may be empty)
};

// What the user is told when another copy saved the declaration while this save was under way.
extern const QString kGrabadaPorOtroUsuario;

// Runs the write in one transaction on `anio` and tells the outcome in its box: Actualizada for
// a replacement, Guardada for a new row, Fallida (nothing written) for a declaration another copy
// saved meanwhile or for a database failure, whose description follows the failure's text.
ResultadoGrabacion escribe_declaracion(Conexion& anio, const EscrituraDeclaracion& e);

// The write of a declaration whose row is written whole (the update, the final declaration): the
// employee's row of `tabla` under the agent, replaced or inserted; then its other-employer rows
// of `status`, the old ones removed first when one was seen stored; then `ultima` (may be empty).
template <class Tabla, class Fila>
EscrituraDeclaracion escritura_entera(Declaracion tipo, const Tabla& tabla, const Fila& fila, const QString& nit, const QString& agente,
                                      bool vista, const QString& status, const std::array<Sentencia, 3>& filas, const Sentencia& ultima,
                                      TextosGrabacion textos)
{
    return {.vista = vista,
            .guardada = [=](Conexion& anio) { return existe_declaracion(anio, tipo, nit, agente); },
            .reemplaza = tabla.actualiza(fila, "nit_sujeto = ? AND nit_agente = ?", {nit, agente}),
            .nueva = tabla.inserta(fila),
            .antes = {},
            .despues =
                [=](Conexion& anio) {
                    if (vista)
                        anio.ejecuta({QStringLiteral("DELETE FROM otro_patrono_proye WHERE nit_sujeto = ? AND nit_agente = ? AND status = ?"),
                                      {nit, agente, status}});
                    for (const Sentencia& f : filas)
                        anio.ejecuta(f);
                    anio.ejecuta(ultima);
                },
            .textos = std::move(textos),
            .antes_de_la_falla = {}};
}
