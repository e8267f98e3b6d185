#pragma once
#include "shell/ui/VentanaProvisional.h"

// Printing of an employee's projected, updated or final declaration; its work comes later.
class FrmImprimeDeclaracion : public VentanaProvisional {
    Q_OBJECT
public:
    explicit FrmImprimeDeclaracion(QWidget* parent = nullptr);
};
