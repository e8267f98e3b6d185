/*
 * Lets the user pick the database folder and stores it in the settings. carpeta_bd is then
 * refreshed from the settings, and the connection store is emptied afterwards.
 */
#include "shell/CSeleccDB.h"
#include "platform/Ajustes.h"
#include "platform/AlmacenConexiones.h"
#include "platform/Contexto.h"
#include "platform/Dialogos.h"
#include "shell/Avisos.h"

namespace {

QString lee_ruta() { return ctx().ajustes->carpeta_bd(); }

} // namespace

QString carga_carpeta_bd()
{
    const QString ruta = lee_ruta();
    if (!ruta.trimmed().isEmpty())
        ctx().estado.carpeta_bd = ruta;  // used as it stands
    return ctx().estado.carpeta_bd;
}

QString carpeta_con_separador(const QString& ruta)
{
    // For example, "C:/datos" becomes "C:/datos/"; a path that already ends in "/" is returned
    // unchanged.
    if (ruta.isEmpty() || ruta.endsWith(QLatin1Char('/')))
        return ruta;
    return ruta + QLatin1Char('/');
}

QString elige_carpeta_bd(const QString& actual)
{
    const QString ruta = ctx().dialogos->elige_carpeta(
        QStringLiteral("Ubicación del subdirectorio donde se encuentra la Base de Datos..."), QString());
    // An empty result from the browser counts as a cancel and keeps the current folder.
    return ruta.isEmpty() ? actual : carpeta_con_separador(ruta);
}

bool graba_carpeta_bd(const QString& carpeta)
{
    if (carpeta.isEmpty()) {
        avisa(QStringLiteral("Debes de seleccionar la ubicación de la base de datos"), Icono::Critico);
        return false;
    }
    if (!ctx().ajustes->guarda_carpeta_bd(carpeta)) {
        avisa(ctx().ajustes->mensaje_no_guardado(), Icono::Critico);
        return false;
    }
    avisa(QStringLiteral("La base de datos se ha predeterminado con éxito\n") + carpeta, Icono::Exclamacion);
    // carpeta_bd is reread from the stored value before the connections are dropped, so it already
    // names the new folder.
    carga_carpeta_bd();
    // Handles kept open on the old folder's files are no longer wanted.
    ctx().conexiones->vacia();
    return true;
}
