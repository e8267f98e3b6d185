#pragma once
#include "shell/ui/VentanaProvisional.h"

// Catalogue of the agent's salaried employees; its work comes later.
class FrmAsalariado : public VentanaProvisional {
    Q_OBJECT
public:
    explicit FrmAsalariado(QWidget* parent = nullptr);
};
