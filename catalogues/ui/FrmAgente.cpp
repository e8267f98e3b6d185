#include "catalogues/ui/FrmAgente.h"

FrmAgente::FrmAgente(QWidget* parent)
    : VentanaProvisional(QStringLiteral("FrmAgente"), QStringLiteral("Catalogo Agente Retenedor"), parent)
{
}
