#pragma once
#include "shell/ui/VentanaProvisional.h"

// The monthly annex of the general-regime certificates; its work comes later.
class FrmAnexoConstancia : public VentanaProvisional {
    Q_OBJECT
public:
    explicit FrmAnexoConstancia(QWidget* parent = nullptr);
};
