#include "certificates/ui/FrmImprimeConstancia.h"

FrmImprimeConstancia::FrmImprimeConstancia(QWidget* parent)
    : VentanaProvisional(QStringLiteral("FrmImprimeConstancia"), QStringLiteral("Impresión de Constancias de Retención"), parent)
{
    QGroupBox* Frame2 = marco(QStringLiteral("Frame2"));
    QPushButton* Imprimir = boton(QStringLiteral("Imprimir"), QStringLiteral("Imprimir"));
    exige_periodo(periodo_mensual_elegido(), AvisoPeriodo::Mensual, {Frame2, Imprimir});
}
