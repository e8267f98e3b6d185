#pragma once
#include "shell/ui/VentanaProvisional.h"

// Listing, deletion and printing of the employees' certificates; its work comes later.
class FrmImprimeConstAsalariado : public VentanaProvisional {
    Q_OBJECT
public:
    explicit FrmImprimeConstAsalariado(QWidget* parent = nullptr);
};
