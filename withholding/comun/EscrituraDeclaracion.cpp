#include "withholding/comun/EscrituraDeclaracion.h"
#include "bd/tablas/FilaActualizada.h"
#include "bd/tablas/FilaDefinitiva.h"
#include "bd/tablas/FilaOtroPatronoProye.h"
#include "bd/tablas/FilaProyectada.h"
#include "platform/ArchivoAdjunto.h"
#include "platform/Conexion.h"
#include "platform/ErrorBD.h"
#include "platform/Transaccion.h"
#include "shell/AccesoDatos.h"
#include "shell/Avisos.h"
#include "shell/Periodos.h"

namespace {

template <class Fila, std::size_t N>
HuellaFila huella_de(Conexion& anio, const DefinicionTabla<Fila, N>& tabla, const QString& status, const QString& nit, const QString& agente)
{
    // The print stores its form number in the row: no window shows or saves it, so it is no change.
    return une_huellas(huella_de_tabla(anio, tabla, "nit_sujeto = ? AND nit_agente = ?", {nit, agente}, {&Fila::NoFormulario}),
                       huella_de_tabla(anio, kTablaOtroPatronoProye, "nit_sujeto = ? AND nit_agente = ? AND status = ?", {nit, agente, status}));
}

} // namespace

HuellaFila huella_declaracion(Conexion& anio, const char* tabla, const QString& status, const QString& nit, const QString& agente)
{
    const QLatin1String t(tabla);
    if (t == QLatin1String(kTablaProyectada.tabla()))
        return huella_de(anio, kTablaProyectada, status, nit, agente);
    if (t == QLatin1String(kTablaActualizada.tabla()))
        return huella_de(anio, kTablaActualizada, status, nit, agente);
    return huella_de(anio, kTablaDefinitiva, status, nit, agente);
}

ResultadoGrabacion escribe_declaracion(const EscrituraDeclaracion& e)
{
    bool reemplaza = false;
    try {
        // Both files under one transaction: a No, a refusal or a failure leaves both as they were.
        ConexionPtr cn = abre_conexion();
        const std::unique_ptr<ArchivoAdjunto> anio = adjunta_anio(*cn, anio_periodo_anual());
        Transaccion t(*cn);
        if (e.rechazo.rehusa && e.rechazo.rehusa(*cn)) {
            t.deshace();
            avisa(e.rechazo.texto, e.rechazo.icono);
            return ResultadoGrabacion::Bloqueada;
        }
        const HuellaFila ahora = e.huella(*cn);
        if (!sigue_como_cargada(*e.comparacion, ahora))
            return ResultadoGrabacion::DeOtraCopia;  // rolled back on the way out, before any box
        reemplaza = ahora.has_value();
        if (e.antes)
            e.antes(*cn, reemplaza);
        // The row was found under the write lock: an UPDATE that changes none has not saved.
        if (reemplaza) {
            if (cn->ejecuta(e.reemplaza) == 0)
                throw ErrorBD(QStringLiteral("La declaración guardada no se encontró al reemplazarla."));
        } else {
            cn->ejecuta(e.nueva);
        }
        if (e.despues)
            e.despues(*cn, reemplaza);
        confirma_escrita(t, e.comparacion, e.huella(*cn));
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
