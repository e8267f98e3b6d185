#pragma once
#include "shell/PeriodoDeVentana.h"
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

// Generation of the employees' certificates from the final declarations of a chosen period.
class FrmGeneraCAsalariado : public QWidget {
    Q_OBJECT
public:
    explicit FrmGeneraCAsalariado(QWidget* parent = nullptr);

private:
    void carga();
    void genera();

    QLineEdit* TxtDel;
    QLineEdit* TxtAl;
    QLineEdit* TxtNit;
    QLineEdit* Nombre;
    QComboBox* Cmb_periodo;
    QPushButton* Generar;

    // The agent and annual period shown at load.
    PeriodoDeVentana periodo_;  // the agent and period shown, to which the certificates belong
};
