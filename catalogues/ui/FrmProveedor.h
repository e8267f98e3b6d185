#pragma once
#include "shell/ui/VentanaProvisional.h"

// Catalogue of the suppliers of the general regime; its work comes later.
class FrmProveedor : public VentanaProvisional {
    Q_OBJECT
public:
    explicit FrmProveedor(QWidget* parent = nullptr);
};
