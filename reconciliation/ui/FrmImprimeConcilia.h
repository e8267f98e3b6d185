#pragma once
#include "shell/ui/VentanaProvisional.h"

// Reprint of forms 108 and 107 of a chosen period; its work comes later.
class FrmImprimeConcilia : public VentanaProvisional {
    Q_OBJECT
public:
    explicit FrmImprimeConcilia(QWidget* parent = nullptr);
};
