#include "catalogues/ui/FrmAgregaExpatronos.h"

FrmAgregaExpatronos::FrmAgregaExpatronos(QWidget* parent)
    : VentanaProvisional(QStringLiteral("FrmAgregaExpatronos"), QStringLiteral("Agregar Expatronos..."), parent)
{
}
