#pragma once
#include "shell/ui/CabeceraPeriodo.h"
#include <QWidget>

class QComboBox;

// Carry-over of the working agent's projections to a later annual period.
class FrmExportaProyectada : public QWidget {
    Q_OBJECT
public:
    explicit FrmExportaProyectada(QWidget* parent = nullptr);

private:
    void abre();
    void genera();

    QComboBox* Cmb_periodo = nullptr;
    CajasCabecera cabecera_{};
};
