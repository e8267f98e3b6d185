#include "certificates/ui/FrmCorrelativoConstancia.h"

FrmCorrelativoConstancia::FrmCorrelativoConstancia(QWidget* parent)
    : VentanaProvisional(QStringLiteral("FrmCorrelativoConstancia"), QStringLiteral("Ingreso de Correlativos"), parent)
{
}
