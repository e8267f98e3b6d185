#pragma once
#include "platform/Conexion.h"
#include "platform/Sentencia.h"
#include "shell/ComparaHuella.h"
#include "shell/ExisteDeclaracion.h"
#include "withholding/comun/OtrosPatronosDeclarados.h"
#include "withholding/comun/RechazosDeclaracion.h"
#include <array>
#include <functional>

// The write of a declaration's save (the projection, the update, the final declaration). It runs in
// one write transaction over both files (the main file's connection with the working year file
// attached), which holds both write locks from its start (Conexion begins it IMMEDIATE): no other
// copy of the program can store, change or delete the declaration, or what it was computed from,
// between what the save reads there and the commit. There, in this order:
// - a refusal that still holds is told and nothing is written (a certificate generated for the
//   final declaration, the projection an update needs gone);
// - what is stored is compared with what the window loaded (Comparacion): a change since then
//   writes nothing, in either file, and is returned for the window to ask about (DeOtraCopia);
// - the declaration stored is replaced, or a new one stored when there is none, with the other
//   employers the main file's catalogue lacks.
// Every box comes after the transaction has ended, so no box is ever open while the lock is held.

// The texts of one declaration's boxes: success and failure of a replacement and of a new row.
struct TextosGrabacion {
    QString reemplazada;
    QString nueva;
    QString falla_reemplazo;
    QString falla_nueva;
};

// A refusal checked under the write lock: when `rehusa` holds, `texto` is told with `icono`.
struct RechazoBajoBloqueo {
    std::function<bool(Conexion&)> rehusa;
    QString texto;
    Icono icono = Icono::Informacion;
};

struct EscrituraDeclaracion {
    Comparacion* comparacion = nullptr;             // what the window loaded
    std::function<HuellaFila(Conexion&)> huella;    // what is stored under the key (and its sources) now
    RechazoBajoBloqueo rechazo;                     // may be empty
    Sentencia reemplaza;                            // the UPDATE of the stored row
    Sentencia nueva;                                // the INSERT of a new row
    // What goes before and after the row (may be empty); true when the row is replaced.
    std::function<void(Conexion&, bool)> antes;
    std::function<void(Conexion&, bool)> despues;
    TextosGrabacion textos;
    std::function<void()> antes_de_la_falla;        // boxes a failure owes before its text (may be empty)
};

// Runs the write in one transaction over the main file and the working year file, and tells the
// outcome in its box: Actualizada for a replacement, Guardada for a new row, Bloqueada for a
// refusal, Fallida (nothing written) for a database failure, whose description follows the
// failure's text; DeOtraCopia, with no box, for a change since the window loaded the declaration.
// Every statement of `e` names its tables bare: the two files have no table name in common.
ResultadoGrabacion escribe_declaracion(const EscrituraDeclaracion& e);

// The employee's declaration in `tabla` under the agent with its other-employer rows of
// `status`, as a window keeps it loaded: the columns the windows show or save (not the print's
// form number).
HuellaFila huella_declaracion(Conexion& anio, const char* tabla, const QString& status, const QString& nit, const QString& agente);

// The write of a declaration whose row is written whole (the update, the final declaration): the
// employee's row of `tabla` under the agent, replaced or inserted; then its other-employer rows
// of `status` (the old ones removed first when one was seen stored), with the catalogue's new
// names; then `ultima` (may be empty). `huella` reads what the window keeps as loaded.
template <class Tabla, class Fila>
EscrituraDeclaracion escritura_entera(std::function<HuellaFila(Conexion&)> huella, const Tabla& tabla, const Fila& fila, const QString& nit,
                                      const QString& agente, Comparacion& c, const QString& status, const OtrosPatronosAGrabar& otros,
                                      const Sentencia& ultima, TextosGrabacion textos)
{
    return {.comparacion = &c,
            .huella = std::move(huella),
            .rechazo = {},
            .reemplaza = tabla.actualiza(fila, "nit_sujeto = ? AND nit_agente = ?", {nit, agente}),
            .nueva = tabla.inserta(fila),
            .antes = {},
            .despues =
                [=](Conexion& anio, bool reemplaza) {
                    if (reemplaza)
                        anio.ejecuta({QStringLiteral("DELETE FROM otro_patrono_proye WHERE nit_sujeto = ? AND nit_agente = ? AND status = ?"),
                                      {nit, agente, status}});
                    escribe_otros_patronos(anio, otros);
                    anio.ejecuta(ultima);
                },
            .textos = std::move(textos),
            .antes_de_la_falla = {}};
}
