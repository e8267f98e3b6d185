#pragma once
#include "shell/ui/VentanaProvisional.h"

// Former employers of an employee.
class FrmAgregaExpatronos : public VentanaProvisional {
    Q_OBJECT
public:
    explicit FrmAgregaExpatronos(QWidget* parent = nullptr);

    // From a declaration window: the form with the employee's and the former employer's NITs
    // in their boxes, modal over `sobre`; returns once it has closed. When the form is already
    // open (from the menu) it is brought forward instead and this returns at once.
    static void abre_modal(const QString& nit_sujeto, const QString& nit_expatrono, QWidget* sobre);
};
