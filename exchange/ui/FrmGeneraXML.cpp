#include "exchange/ui/FrmGeneraXML.h"

FrmGeneraXML::FrmGeneraXML(QWidget* parent)
    : VentanaProvisional(QStringLiteral("FrmGeneraXML"), QStringLiteral("Generación del archivo para envío electrónico"), parent)
{
    QGroupBox* Marco = marco(QStringLiteral("Marco"));
    QRadioButton* Op_1089 = opcion(Marco, QStringLiteral("Op_1089"), QStringLiteral("Formulario 108"));
    QRadioButton* Op_1079 = opcion(Marco, QStringLiteral("Op_1079"), QStringLiteral("Formulario 107"));
    QRadioButton* Op_anexo = opcion(Marco, QStringLiteral("Op_anexo"), QStringLiteral("Anexo a constacias"));
    QPushButton* Generar = boton(QStringLiteral("Generar"), QStringLiteral("Generar"));
    // The annual forms go with an annual period, the annex with a monthly one.
    switch (modo_periodo()) {
    case ModoPeriodo::Anual:
        Op_anexo->setEnabled(false);
        break;
    case ModoPeriodo::Mensual:
        deshabilita({Op_1089, Op_1079});
        break;
    case ModoPeriodo::Ninguno:
        avisa_falta_periodo(AvisoPeriodo::PeriodoYNit);
        deshabilita({Marco, Generar});
        break;
    }
}
