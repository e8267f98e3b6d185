#pragma once
#include "shell/ui/VentanaProvisional.h"

// An employee's final annual declaration; its work comes later.
class FrmDefinitiva : public VentanaProvisional {
    Q_OBJECT
public:
    explicit FrmDefinitiva(QWidget* parent = nullptr);
};
