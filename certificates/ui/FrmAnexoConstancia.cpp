#include "certificates/ui/FrmAnexoConstancia.h"

FrmAnexoConstancia::FrmAnexoConstancia(QWidget* parent)
    : VentanaProvisional(QStringLiteral("FrmAnexoConstancia"), QStringLiteral("Generación de Anexo a Constancias del ISR e IPF"), parent)
{
    QGroupBox* Frame1 = marco(QStringLiteral("Frame1"));
    QPushButton* Previsualizar = boton(QStringLiteral("Previsualizar"), QStringLiteral("Previsualizar"));
    QPushButton* Grabar = boton(QStringLiteral("Grabar"), QStringLiteral("Grabar"));
    QPushButton* Imprimir = boton(QStringLiteral("Imprimir"), QStringLiteral("Imprimir"));
    // Saving and printing wait for a preview.
    deshabilita({Grabar, Imprimir});
    exige_periodo(periodo_mensual_elegido(), AvisoPeriodo::Mensual, {Frame1, Previsualizar});
}
