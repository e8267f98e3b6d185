/*
 * Lets a delete compare what is stored with what the window loaded. After the user agrees, the
 * delete is tried again against what it found.
 */
#include "shell/EliminaComparando.h"
#include "shell/Avisos.h"

bool sigue_para_eliminar(Comparacion* c, const HuellaFila& ahora)
{
    // No comparison, nothing loaded, or nothing stored now all let the delete go ahead without
    // comparing.
    if (!c || !c->cargada || !ahora)
        return true;
    // A delete removes the rows alone: what an entry's figures came from is no concern of it.
    c->cargada = HuellaFila(c->cargada.fila(), QString());
    return sigue_como_cargada(*c, ahora);
}

QString texto_eliminar_cambiada(const EntradaNombrada& que)
{
    QString esta = QString::fromUtf8(que.esta);
    esta[0] = esta[0].toUpper();
    const QString la = que.femenina ? QStringLiteral("la") : QStringLiteral("lo");
    return QStringLiteral("%1 cambió después de que usted %2 cargó. ¿Desea eliminar%2 tal como está guardad%3 ahora?")
        .arg(esta, la, que.femenina ? QStringLiteral("a") : QStringLiteral("o"));
}

bool acepta_eliminar_cambiada(Comparacion& c, const EntradaNombrada& que)
{
    if (!confirma(texto_eliminar_cambiada(que), Botones::SiNo))
        return false;
    // The next run compares with this value, so only a further change asks the question again.
    c.cargada = c.hallada;
    return true;
}
