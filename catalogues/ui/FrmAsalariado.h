#pragma once
#include "shell/ui/VentanaProvisional.h"

// Catalogue of the agent's salaried employees.
class FrmAsalariado : public VentanaProvisional {
    Q_OBJECT
public:
    explicit FrmAsalariado(QWidget* parent = nullptr);

    // From a declaration window: the form with `nit` in its NIT box, modal over `sobre`;
    // returns once it has closed. When the form is already open (from the menu) it is brought
    // forward instead and this returns at once. The caller then tests its NIT again.
    static void abre_modal(const QString& nit, QWidget* sobre);
    // From the update window: the form modeless and empty; returns at once.
    static void abre_sin_esperar();
};
