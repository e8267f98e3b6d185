#include "reconciliation/ui/FrmGenera108.h"

FrmGenera108::FrmGenera108(QWidget* parent)
    : VentanaProvisional(QStringLiteral("FrmGenera108"), QStringLiteral("Generación del formulario 108 -- Conciliación Anual"), parent)
{
    QGroupBox* Marco = marco(QStringLiteral("Marco"));
    QPushButton* Limpiar = boton(QStringLiteral("Limpiar"), QStringLiteral("Limpiar"));
    QPushButton* Grabar = boton(QStringLiteral("Grabar"), QStringLiteral("Grabar"));
    QPushButton* Previsualizar = boton(QStringLiteral("Previsualizar"), QStringLiteral("Previsualizar"));
    exige_periodo(periodo_anual_elegido(), AvisoPeriodo::Anual, {Marco, Limpiar, Grabar, Previsualizar});
}
