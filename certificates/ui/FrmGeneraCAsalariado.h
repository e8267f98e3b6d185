#pragma once
#include "shell/ui/VentanaProvisional.h"

// Generation of the employees' certificates from their final declarations; its work comes later.
class FrmGeneraCAsalariado : public VentanaProvisional {
    Q_OBJECT
public:
    explicit FrmGeneraCAsalariado(QWidget* parent = nullptr);
};
