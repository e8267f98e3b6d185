#pragma once
#include "shell/ui/VentanaProvisional.h"

// Entry of the general-regime withholding certificates of the working month; its work comes later.
class FrmRetencionIPF : public VentanaProvisional {
    Q_OBJECT
public:
    explicit FrmRetencionIPF(QWidget* parent = nullptr);
};
