#pragma once
#include "exchange/CGeneraXML.h"
#include "shell/ui/InfoPredeterminada.h"
#include <QWidget>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The electronic submission of a stored form 107 or 108 (annual period) or of the monthly annex
// (monthly period): the user picks the form and a destination folder and generates.
class FrmGeneraXML : public QWidget {
    Q_OBJECT
public:
    explicit FrmGeneraXML(QWidget* parent = nullptr);

private:
    void construye();
    void carga();
    void elige_destino();
    void genera();
    FormularioEnvio forma_elegida() const;

    QGroupBox* Marco;
    InfoPredeterminada info;
    QRadioButton* Op_1089;
    QRadioButton* Op_1079;
    QRadioButton* Op_anexo;
    QLineEdit* txtFileDest;
    QLineEdit* txt_anio;
    QLineEdit* txt_dire;
    QPushButton* cmd_dir;
    QPushButton* Generar;
    QPushButton* Salir;
    qint16 modo = 0;  // 0 no period, 1 annual, 2 monthly
};
