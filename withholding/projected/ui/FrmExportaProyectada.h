#pragma once
#include "shell/ui/VentanaProvisional.h"

// Carry-over of the agent's projections to a later period; its work comes later.
class FrmExportaProyectada : public VentanaProvisional {
    Q_OBJECT
public:
    explicit FrmExportaProyectada(QWidget* parent = nullptr);
};
