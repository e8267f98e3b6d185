#include "certificates/ui/FrmRetencionIPF.h"

FrmRetencionIPF::FrmRetencionIPF(QWidget* parent)
    : VentanaProvisional(QStringLiteral("FrmRetencionIPF"), QStringLiteral("Constancia Retención"), parent)
{
    QGroupBox* ingresos = marco(QStringLiteral("ingresos"), QStringLiteral("Información General"));
    QPushButton* Grabar = boton(QStringLiteral("Grabar"), QStringLiteral("Grabar"));
    QPushButton* Limpiar = boton(QStringLiteral("Limpiar"), QStringLiteral("Limpiar"));
    exige_periodo(periodo_mensual_elegido(), AvisoPeriodo::AntesMensual, {ingresos, Grabar, Limpiar});
}
