#pragma once
#include "shell/ui/VentanaProvisional.h"

// Generation of form 107, the annual declaration of the reconciliation; its work comes later.
class FrmGenera107 : public VentanaProvisional {
    Q_OBJECT
public:
    explicit FrmGenera107(QWidget* parent = nullptr);
};
