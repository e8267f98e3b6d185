#include "withholding/comun/EscrituraDeclaracion.h"
#include "platform/Conexion.h"
#include "platform/ErrorBD.h"
#include "platform/Transaccion.h"
#include "shell/Avisos.h"

const QString kGrabadaPorOtroUsuario =
    QStringLiteral("Otro usuario grabó esta declaración mientras usted la preparaba: la que quedó guardada no se modificó.\n"
                   "Elija de nuevo el NIT para verla.");

namespace {

enum class Destino { Reemplaza, Nueva, Ajena };

} // namespace

ResultadoGrabacion escribe_declaracion(Conexion& anio, const EscrituraDeclaracion& e)
{
    Destino destino = e.vista ? Destino::Reemplaza : Destino::Nueva;
    try {
        Transaccion t(anio);
        if (!e.guardada(anio))
            destino = Destino::Nueva;
        else if (!e.vista)
            destino = Destino::Ajena;
        if (destino != Destino::Ajena) {
            if (e.antes)
                e.antes(anio);
            // The row was found under the write lock: an UPDATE that changes none has not saved.
            if (destino == Destino::Reemplaza) {
                if (anio.ejecuta(e.reemplaza) == 0)
                    throw ErrorBD(QStringLiteral("La declaración guardada no se encontró al reemplazarla."));
            } else {
                anio.ejecuta(e.nueva);
            }
            if (e.despues)
                e.despues(anio);
            t.confirma();
        }
        // Ajena: the transaction rolls back here, before the box.
    } catch (const ErrorBD& falla) {
        deja_error_transaccion(falla);
        if (e.antes_de_la_falla)
            e.antes_de_la_falla();
        avisa_falla_bd(destino == Destino::Reemplaza ? e.textos.falla_reemplazo : e.textos.falla_nueva, Icono::Critico);
        return ResultadoGrabacion::Fallida;
    }
    switch (destino) {
    case Destino::Reemplaza:
        avisa(e.textos.reemplazada, Icono::Informacion);
        return ResultadoGrabacion::Actualizada;
    case Destino::Nueva:
        avisa(e.textos.nueva, Icono::Informacion);
        return ResultadoGrabacion::Guardada;
    case Destino::Ajena:
        break;
    }
    avisa(kGrabadaPorOtroUsuario, Icono::Exclamacion);
    return ResultadoGrabacion::Fallida;
}
