#pragma once
#include "platform/TrabajoReporte.h"
#include <QWidget>

class QComboBox;
class QGroupBox;
class QPushButton;

// Reprint of the working agent's stored form 108 or 107 for the working or an earlier period.
class FrmImprimeConcilia : public QWidget {
    Q_OBJECT
public:
    explicit FrmImprimeConcilia(QWidget* parent = nullptr);

private:
    void carga();
    bool comprueba_tipo();
    bool comprueba_periodo();
    void imprimir();
    void limpiar();

    QGroupBox* Marco;
    QComboBox *Cmb_periodo, *cmb_tipodecl;
    QPushButton *cmd_Imprimir, *cmd_Limpiar, *cmd_Salir;
    TrabajoReporte Cry108, CryConcilia;
    int tipo_reimpresion = 0;
};
