#include "certificates/ui/FrmImprimeConstAsalariado.h"

FrmImprimeConstAsalariado::FrmImprimeConstAsalariado(QWidget* parent)
    : VentanaProvisional(QStringLiteral("FrmImprimeConstAsalariado"), QStringLiteral("Impresión de Constancias de Retención"), parent)
{
    QGroupBox* Frame2 = marco(QStringLiteral("Frame2"));
    QPushButton* Imprimir = boton(QStringLiteral("Imprimir"), QStringLiteral("Imprimir"));
    exige_periodo(periodo_anual_elegido(), AvisoPeriodo::Anual, {Frame2, Imprimir});
}
