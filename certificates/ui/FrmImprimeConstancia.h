#pragma once
#include "shell/ui/VentanaProvisional.h"

// Listing and printing of the general-regime certificates of the working month; its work comes later.
class FrmImprimeConstancia : public VentanaProvisional {
    Q_OBJECT
public:
    explicit FrmImprimeConstancia(QWidget* parent = nullptr);
};
