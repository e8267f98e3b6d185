#pragma once
#include <QString>
#include <functional>

class QWidget;

// How a window opens a window of another subsystem without including it (a declaration window
// opens the employee form, the supplier certificate window the supplier form): one function per
// kind of window, registered by the program at start-up (and by a window test for what its
// window opens). Windows ask through the abre_* routines below.
struct Abridores {
    // The employee form with `nit` in its NIT box, modal over `sobre`; returns once it has closed.
    std::function<void(const QString& nit, QWidget* sobre)> asalariado_modal;
    // The employee form, empty and modeless; returns at once.
    std::function<void()> asalariado_sin_esperar;
    // The supplier form with `nit` in its NIT box, modal over `sobre`; returns once it has closed.
    std::function<void(const QString& nit, QWidget* sobre)> proveedor_modal;
    // The former-employer form for employee `nit_sujeto` with `nit_expatrono` typed, modal over
    // `sobre`; returns once it has closed.
    std::function<void(const QString& nit_sujeto, const QString& nit_expatrono, QWidget* sobre)> expatronos_modal;
};

// Replaces the registered openers. A window asking for one that was never registered is a fault
// of the program: it stops there, naming the missing opener.
void registra_abridores(Abridores abridores);

void abre_asalariado_modal(const QString& nit, QWidget* sobre);
void abre_asalariado_sin_esperar();
void abre_proveedor_modal(const QString& nit, QWidget* sobre);
void abre_expatronos_modal(const QString& nit_sujeto, const QString& nit_expatrono, QWidget* sobre);
