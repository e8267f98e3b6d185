#pragma once
#include "shell/ui/VentanaProvisional.h"

// Catalogue of the withholding agents; its work comes later.
class FrmAgente : public VentanaProvisional {
    Q_OBJECT
public:
    explicit FrmAgente(QWidget* parent = nullptr);
};
