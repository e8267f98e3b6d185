#pragma once
#include "shell/ui/VentanaProvisional.h"

// An employee's projected declaration; its work comes later.
class FrmProyectada : public VentanaProvisional {
    Q_OBJECT
public:
    explicit FrmProyectada(QWidget* parent = nullptr);
};
