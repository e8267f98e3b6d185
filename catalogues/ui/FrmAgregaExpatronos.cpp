#include "catalogues/ui/FrmAgregaExpatronos.h"
#include "shell/ui/VentanaUnica.h"

FrmAgregaExpatronos::FrmAgregaExpatronos(QWidget* parent)
    : VentanaProvisional(QStringLiteral("FrmAgregaExpatronos"), QStringLiteral("Agregar Expatronos..."), parent)
{
}

void FrmAgregaExpatronos::abre_modal(const QString&, const QString&, QWidget* sobre)
{
    muestra_modal_unica(new FrmAgregaExpatronos, sobre);
}
