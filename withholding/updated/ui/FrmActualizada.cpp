#include "withholding/updated/ui/FrmActualizada.h"

FrmActualizada::FrmActualizada(QWidget* parent)
    : VentanaProvisional(QStringLiteral("FrmActualizada"), QStringLiteral("Actualizaciones"), parent)
{
    QGroupBox* Marco = marco(QStringLiteral("Marco"));
    QPushButton* Grabar = boton(QStringLiteral("Grabar"), QStringLiteral("Grabar"));
    QPushButton* Limpiar = boton(QStringLiteral("Limpiar"), QStringLiteral("Limpiar"));
    QPushButton* Calcular = boton(QStringLiteral("Calcular"), QStringLiteral("Calcular"));
    exige_periodo(periodo_anual_elegido(), AvisoPeriodo::Anual, {Marco, Grabar, Limpiar, Calcular});
}
