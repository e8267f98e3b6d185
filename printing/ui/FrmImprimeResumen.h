#pragma once
#include "shell/ui/VentanaProvisional.h"

// The monthly ISR summary report, for either kind of period; its work comes later.
class FrmImprimeResumen : public VentanaProvisional {
    Q_OBJECT
public:
    explicit FrmImprimeResumen(QWidget* parent = nullptr);
};
