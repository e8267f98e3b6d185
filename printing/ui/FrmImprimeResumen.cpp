#include "printing/ui/FrmImprimeResumen.h"

FrmImprimeResumen::FrmImprimeResumen(QWidget* parent)
    : VentanaProvisional(QStringLiteral("FrmImprimeResumen"), QStringLiteral("Reporte Resumen del ISR Mensual"), parent)
{
    QGroupBox* Marco = marco(QStringLiteral("Marco"));
    QPushButton* Imprimir = boton(QStringLiteral("Imprimir"), QStringLiteral("Imprimir"));
    exige_periodo(modo_periodo() != ModoPeriodo::Ninguno, AvisoPeriodo::PeriodoYNit, {Marco, Imprimir});
}
