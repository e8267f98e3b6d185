#include "printing/ui/FrmImprimeDeclaracion.h"

FrmImprimeDeclaracion::FrmImprimeDeclaracion(QWidget* parent)
    : VentanaProvisional(QStringLiteral("FrmImprimeDeclaracion"), QStringLiteral("Impresión de declaraciones ante el patrono"), parent)
{
    QGroupBox* Marco = marco(QStringLiteral("Marco"));
    QPushButton* cmd_Imprimir = boton(QStringLiteral("cmd_Imprimir"), QStringLiteral("Imprimir"));
    QPushButton* cmd_Limpiar = boton(QStringLiteral("cmd_Limpiar"), QStringLiteral("Limpiar"));
    exige_periodo(periodo_anual_elegido(), AvisoPeriodo::Anual, {Marco, cmd_Imprimir, cmd_Limpiar});
}
