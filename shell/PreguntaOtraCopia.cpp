#include "shell/PreguntaOtraCopia.h"
#include "shell/Avisos.h"

QString texto_otra_copia(CambioAjeno cambio, const EntradaNombrada& que)
{
    const QString esta = QString::fromUtf8(que.esta);
    const QString la = que.femenina ? QStringLiteral("la") : QStringLiteral("lo");
    switch (cambio) {
    case CambioAjeno::Grabada:
        return QStringLiteral("Otra copia del programa grabó %1 mientras usted %2 ingresaba. ¿Desea reemplazar%2 con lo que ve en pantalla?")
            .arg(esta, la);
    case CambioAjeno::Eliminada:
        return QStringLiteral("Otra copia del programa eliminó %1 después de que usted %2 cargó. ¿Desea grabar%2 de nuevo con lo que ve en "
                              "pantalla?")
            .arg(esta, la);
    case CambioAjeno::Cambiada:
    case CambioAjeno::Ninguno:
        break;
    }
    return QStringLiteral("Otra copia del programa cambió %1 después de que usted %2 cargó. ¿Desea reemplazar%2 con lo que ve en pantalla?")
        .arg(esta, la);
}

bool acepta_reemplazo(Comparacion& c, const EntradaNombrada& que)
{
    if (!confirma(texto_otra_copia(c.cambio, que), Botones::SiNo))
        return false;
    c.cargada = c.hallada;
    c.reemplazo_aceptado = true;
    return true;
}
