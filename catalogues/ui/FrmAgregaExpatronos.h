#pragma once
#include "shell/ui/VentanaProvisional.h"

// Former employers of an employee; its work comes later.
class FrmAgregaExpatronos : public VentanaProvisional {
    Q_OBJECT
public:
    explicit FrmAgregaExpatronos(QWidget* parent = nullptr);
};
