#include "shell/ui/RegistroVentanas.h"

namespace {

void trae_al_frente(QWidget* ventana)
{
    if (ventana->isMinimized())
        ventana->showNormal();
    else
        ventana->show();
    ventana->raise();
    ventana->activateWindow();
}

} // namespace

QWidget* RegistroVentanas::abierta(const QString& nombre) const
{
    QWidget* ventana = ventanas_.value(nombre);
    // A closed window may wait for its deletion a moment: it no longer counts as open.
    return ventana && ventana->isVisible() ? ventana : nullptr;
}

QWidget* RegistroVentanas::muestra(const QString& nombre, const Fabrica& crea)
{
    QWidget* ventana = abierta(nombre);
    if (!ventana) {
        ventana = crea();
        ventana->setAttribute(Qt::WA_DeleteOnClose);
        ventanas_.insert(nombre, ventana);
    }
    trae_al_frente(ventana);
    return ventana;
}
