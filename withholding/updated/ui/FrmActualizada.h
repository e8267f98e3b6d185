#pragma once
#include "shell/ui/VentanaProvisional.h"

// Mid-year update of an employee's projection; its work comes later.
class FrmActualizada : public VentanaProvisional {
    Q_OBJECT
public:
    explicit FrmActualizada(QWidget* parent = nullptr);
};
