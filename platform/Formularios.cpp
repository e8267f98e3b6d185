#include "platform/Formularios.h"
#include "platform/Conexion.h"
#include "platform/Contexto.h"
#include "platform/Empaquetado.h"
#include "platform/ErrorBD.h"
#include "platform/FallaSinMostrar.h"
#include "platform/Mensajes.h"
#include "platform/Transaccion.h"
#include <limits>

qint32 FormulariosBD::ObtieneCorrelativo()
{
    std::unique_ptr<Conexion> conexion = abre_principal_();
    // The update comes first, so the transaction holds the write lock before it reads: a
    // second taker waits for the commit instead of reading the same value.
    Transaccion t(*conexion);
    conexion->ejecuta(Sentencia(QStringLiteral("UPDATE contador_formulario SET ultimo = ultimo + 1")));
    const Recordset r = conexion->consulta(Sentencia(QStringLiteral("SELECT ultimo FROM contador_formulario")));
    if (r.cuenta() != 1)
        throw ErrorBD(QStringLiteral("El contador de formularios está dañado"));
    const qint64 numero = r.campo("ultimo").toLongLong();
    if (numero < 1 || numero > std::numeric_limits<qint32>::max())
        throw ErrorBD(QStringLiteral("Se agotaron los números de formulario"));
    t.confirma();
    return static_cast<qint32>(numero);
}

qint32 obtiene_numero_formulario()
{
    try {
        return ctx().formularios->ObtieneCorrelativo();
    } catch (const ErrorBD& e) {
        // A box an earlier failure owes comes first; this failure's explanation is in the box.
        adelanta_falla_debida();
        olvida_explicacion();
        ctx().mensajes->muestra(QStringLiteral("No se pudo obtener un número de formulario.\n") + e.descripcion(),
                                titulo_corvalin(), Icono::Exclamacion, Botones::Aceptar);
        return 0;
    }
}

QString Formularios::EmpaquetaDatos(const QString& carpeta, const QString& origen, const QString& destino)
{
    razon_falla_.clear();
    return empaqueta_archivo(carpeta, origen, destino, &razon_falla_);
}

bool Formularios::GeneraArchivo(const QString& carpeta, const QString& xml, const QString& nombre)
{
    razon_falla_.clear();
    return escribe_archivo_envio(carpeta, xml, nombre, &razon_falla_);
}
