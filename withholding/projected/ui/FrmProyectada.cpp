#include "withholding/projected/ui/FrmProyectada.h"

FrmProyectada::FrmProyectada(QWidget* parent)
    : VentanaProvisional(QStringLiteral("FrmProyectada"), QStringLiteral("Ingreso de información para la Proyectada"), parent)
{
}
