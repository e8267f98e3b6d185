#pragma once
#include "shell/ui/VentanaProvisional.h"

// Generation of form 108, the annual reconciliation; its work comes later.
class FrmGenera108 : public VentanaProvisional {
    Q_OBJECT
public:
    explicit FrmGenera108(QWidget* parent = nullptr);
};
