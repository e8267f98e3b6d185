#include "exchange/ui/FrmCargaDocumento.h"

FrmCargaDocumento::FrmCargaDocumento(QWidget* parent)
    : VentanaProvisional(QStringLiteral("FrmCargaDocumento"), QStringLiteral("Carga de documentos"), parent)
{
    QGroupBox* Marco = marco(QStringLiteral("Marco"));
    QRadioButton* Definitiva = opcion(Marco, QStringLiteral("Definitiva"), QStringLiteral("Definitiva"));
    QRadioButton* Retenciones = opcion(Marco, QStringLiteral("Retenciones"), QStringLiteral("Retenciones Mercantiles"));
    QPushButton* Limpiar = boton(QStringLiteral("Limpiar"), QStringLiteral("Limpiar"));
    QPushButton* Cargar = boton(QStringLiteral("Cargar"), QStringLiteral("Cargar"));
    // Each kind of period loads its own kind of document only.
    switch (modo_periodo_con_agente()) {
    case ModoPeriodo::Mensual:
        Retenciones->setChecked(true);
        Definitiva->setEnabled(false);
        break;
    case ModoPeriodo::Anual:
        Definitiva->setChecked(true);
        Retenciones->setEnabled(false);
        break;
    case ModoPeriodo::Ninguno:
        avisa_falta_periodo(AvisoPeriodo::Periodo);
        deshabilita({Marco, Limpiar, Cargar});
        break;
    }
}
