#include "certificates/ui/FrmGeneraCAsalariado.h"

FrmGeneraCAsalariado::FrmGeneraCAsalariado(QWidget* parent)
    : VentanaProvisional(QStringLiteral("FrmGeneraCAsalariado"), QStringLiteral("Generación de Constacias de Retención"), parent)
{
    QGroupBox* Marco = marco(QStringLiteral("Marco"));
    QPushButton* Generar = boton(QStringLiteral("Generar"), QStringLiteral("Generar"));
    exige_periodo(periodo_anual_elegido(), AvisoPeriodo::Anual, {Generar, Marco});
}
