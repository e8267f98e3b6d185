#pragma once
#include "shell/ui/VentanaProvisional.h"

// The agent's ranges of authorised certificate numbers; its work comes later.
class FrmCorrelativoConstancia : public VentanaProvisional {
    Q_OBJECT
public:
    explicit FrmCorrelativoConstancia(QWidget* parent = nullptr);
};
