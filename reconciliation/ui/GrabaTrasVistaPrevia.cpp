/*
 * Shows a notice to preview first unless Grabar is enabled, and returns whether it was.
 */
#include "reconciliation/ui/GrabaTrasVistaPrevia.h"
#include "shell/Avisos.h"
#include <QAbstractButton>

bool hay_vista_previa(const QAbstractButton* grabar)
{
    if (grabar->isEnabled())
        return true;
    avisa(QStringLiteral("Presione Vista Previa antes de grabar el formulario."), Icono::Exclamacion);
    return false;
}
