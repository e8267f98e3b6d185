#include "withholding/comun/EscrituraDeclaracion.h"
#include "platform/Conexion.h"
#include "platform/ErrorBD.h"
#include "platform/Transaccion.h"
#include "shell/Avisos.h"

HuellaFila huella_declaracion(Conexion& anio, const char* tabla, const QString& status, const QString& nit, const QString& agente)
{
    return une_huellas(huella_de_tabla(anio, tabla, "nit_sujeto = ? AND nit_agente = ?", {nit, agente}),
                       huella_de_tabla(anio, "otro_patrono_proye", "nit_sujeto = ? AND nit_agente = ? AND status = ?", {nit, agente, status}));
}

ResultadoGrabacion escribe_declaracion(Conexion& anio, const EscrituraDeclaracion& e)
{
    bool reemplaza = false;
    try {
        Transaccion t(anio);
        if (e.rechazo.rehusa && e.rechazo.rehusa(anio)) {
            t.deshace();
            avisa(e.rechazo.texto, e.rechazo.icono);
            return ResultadoGrabacion::Bloqueada;
        }
        const HuellaFila ahora = e.huella(anio);
        if (!sigue_como_cargada(*e.comparacion, ahora))
            return ResultadoGrabacion::DeOtraCopia;  // rolled back on the way out, before any box
        reemplaza = ahora.has_value();
        if (e.antes)
            e.antes(anio, reemplaza);
        // The row was found under the write lock: an UPDATE that changes none has not saved.
        if (reemplaza) {
            if (anio.ejecuta(e.reemplaza) == 0)
                throw ErrorBD(QStringLiteral("La declaración guardada no se encontró al reemplazarla."));
        } else {
            anio.ejecuta(e.nueva);
        }
        if (e.despues)
            e.despues(anio, reemplaza);
        confirma_escrita(t, e.comparacion, e.huella(anio));
    } catch (const ErrorBD& falla) {
        deja_error_transaccion(falla);
        if (e.antes_de_la_falla)
            e.antes_de_la_falla();
        avisa_falla_bd(reemplaza ? e.textos.falla_reemplazo : e.textos.falla_nueva, Icono::Critico);
        return ResultadoGrabacion::Fallida;
    }
    if (reemplaza) {
        avisa(e.textos.reemplazada, Icono::Informacion);
        return ResultadoGrabacion::Actualizada;
    }
    avisa(e.textos.nueva, Icono::Informacion);
    return ResultadoGrabacion::Guardada;
}
