/*
 * Holds one registry of opener functions per program. Registering replaces all four at once, and
 * each abre_* routine checks that its function is set before calling it.
 */
#include "shell/ui/Abridores.h"
#include <QtGlobal>

namespace {

Abridores& registrados()
{
    // This is a function-local static, built on first use and shared by registering and opening.
    static Abridores abridores;
    return abridores;
}

template <typename Funcion>
Funcion registrado(const Funcion& abridor, const char* nombre)
{
    // An empty std::function ends the program here through qFatal, naming the opener.
    if (!abridor)
        qFatal("No se registró el abridor %s", nombre);
    return abridor;
}

} // namespace

// The whole set is replaced, so any opener left empty in the argument becomes unregistered.
void registra_abridores(Abridores abridores) { registrados() = std::move(abridores); }

void abre_asalariado_modal(const QString& nit, QWidget* sobre)
{
    registrado(registrados().asalariado_modal, "asalariado_modal")(nit, sobre);
}

void abre_asalariado_sin_esperar() { registrado(registrados().asalariado_sin_esperar, "asalariado_sin_esperar")(); }

void abre_proveedor_modal(const QString& nit, QWidget* sobre)
{
    registrado(registrados().proveedor_modal, "proveedor_modal")(nit, sobre);
}

void abre_expatronos_modal(const QString& nit_sujeto, const QString& nit_expatrono, QWidget* sobre)
{
    registrado(registrados().expatronos_modal, "expatronos_modal")(nit_sujeto, nit_expatrono, sobre);
}
