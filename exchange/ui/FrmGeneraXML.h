#pragma once
#include "shell/ui/VentanaProvisional.h"

// Generation of the electronic submission file; its work comes later.
class FrmGeneraXML : public VentanaProvisional {
    Q_OBJECT
public:
    explicit FrmGeneraXML(QWidget* parent = nullptr);
};
