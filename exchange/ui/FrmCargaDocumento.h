#pragma once
#include "shell/ui/VentanaProvisional.h"

// Bulk load of withholding data from ".isr" files; its work comes later.
class FrmCargaDocumento : public VentanaProvisional {
    Q_OBJECT
public:
    explicit FrmCargaDocumento(QWidget* parent = nullptr);
};
