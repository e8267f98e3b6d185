#include "withholding/final/ui/FrmDefinitiva.h"

FrmDefinitiva::FrmDefinitiva(QWidget* parent)
    : VentanaProvisional(QStringLiteral("FrmDefinitiva"), QStringLiteral("Declaración Definitiva"), parent)
{
    QGroupBox* Marco = marco(QStringLiteral("Marco"));
    QPushButton* Grabar = boton(QStringLiteral("Grabar"), QStringLiteral("Grabar"));
    QPushButton* Limpiar = boton(QStringLiteral("Limpiar"), QStringLiteral("Limpiar"));
    QPushButton* Calcular = boton(QStringLiteral("Calcular"), QStringLiteral("Calcular"));
    exige_periodo(periodo_anual_elegido(), AvisoPeriodo::Anual, {Marco, Grabar, Limpiar, Calcular});
}
