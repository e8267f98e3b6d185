#include "shell/PreguntaOtraCopia.h"
#include "shell/Avisos.h"

namespace {

// "esta declaración" at the head of the question.
QString al_comienzo(const char* texto)
{
    QString s = QString::fromUtf8(texto);
    if (!s.isEmpty())
        s[0] = s[0].toUpper();
    return s;
}

} // namespace

QString texto_otra_copia(CambioAjeno cambio, const EntradaNombrada& que)
{
    // The save cannot tell who made the change (another copy, another window of this one, a
    // load): the question says only what it found.
    const QString esta = al_comienzo(que.esta);
    const QString la = que.femenina ? QStringLiteral("la") : QStringLiteral("lo");
    QString texto;
    switch (cambio) {
    case CambioAjeno::Grabada:
        texto = QStringLiteral("%1 se grabó mientras usted %2 ingresaba. ¿Desea reemplazar%2 con lo que ve en pantalla?").arg(esta, la);
        break;
    case CambioAjeno::Eliminada:
        return QStringLiteral("%1 se eliminó después de que usted %2 cargó. ¿Desea grabar%2 de nuevo con lo que ve en pantalla?").arg(esta, la);
    case CambioAjeno::Fuentes:
        if (que.fuentes)
            return QStringLiteral("%1 después de que usted %2 cargó. ¿Desea grabar%2 con lo que ve en pantalla?")
                .arg(QString::fromUtf8(que.fuentes), la);
        [[fallthrough]];
    case CambioAjeno::Cambiada:
    case CambioAjeno::Ninguno:
        texto = QStringLiteral("%1 cambió después de que usted %2 cargó. ¿Desea reemplazar%2 con lo que ve en pantalla?").arg(esta, la);
        break;
    }
    // A Sí here replaces what is stored: what goes with it is told in the same question.
    if (que.aviso_al_reemplazar)
        texto += QLatin1Char('\n') + QString::fromUtf8(que.aviso_al_reemplazar);
    return texto;
}

bool acepta_reemplazo(Comparacion& c, const EntradaNombrada& que)
{
    if (!confirma(texto_otra_copia(c.cambio, que), Botones::SiNo))
        return false;
    c.cargada = c.hallada;
    c.reemplazo_aceptado = true;
    return true;
}
