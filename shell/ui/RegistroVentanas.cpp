#include "shell/ui/RegistroVentanas.h"
#include "shell/ui/VentanaUnica.h"

QWidget* RegistroVentanas::abierta(const QString& nombre) const
{
    QWidget* ventana = ventanas_.value(nombre);
    // A closed window may wait for its deletion a moment: it no longer counts as open.
    if (ventana && ventana->isVisible())
        return ventana;
    // Another window may have opened it (a declaration window opens the employee form).
    return ventana_abierta(nombre);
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
