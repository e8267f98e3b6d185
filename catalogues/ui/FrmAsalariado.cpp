#include "catalogues/ui/FrmAsalariado.h"

FrmAsalariado::FrmAsalariado(QWidget* parent)
    : VentanaProvisional(QStringLiteral("FrmAsalariado"), QStringLiteral("Catalogo Sujeto de Retención"), parent)
{
}
