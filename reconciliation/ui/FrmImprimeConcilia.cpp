#include "reconciliation/ui/FrmImprimeConcilia.h"

FrmImprimeConcilia::FrmImprimeConcilia(QWidget* parent)
    : VentanaProvisional(QStringLiteral("FrmImprimeConcilia"), QStringLiteral("Impresión de Formularios Conciliación ISR Asalariados"), parent)
{
    QGroupBox* Marco = marco(QStringLiteral("Marco"));
    QPushButton* cmd_Imprimir = boton(QStringLiteral("cmd_Imprimir"), QStringLiteral("Imprimir"));
    QPushButton* cmd_Limpiar = boton(QStringLiteral("cmd_Limpiar"), QStringLiteral("Limpiar"));
    exige_periodo(periodo_anual_elegido(), AvisoPeriodo::Anual, {Marco, cmd_Imprimir, cmd_Limpiar});
}
