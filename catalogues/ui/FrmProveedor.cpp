#include "catalogues/ui/FrmProveedor.h"

FrmProveedor::FrmProveedor(QWidget* parent)
    : VentanaProvisional(QStringLiteral("FrmProveedor"), QStringLiteral("Catalogo Régimen General"), parent)
{
}
