/*
 * Test fixture that owns the main window and drives it through its menu actions. `construye`
 * builds the window, `arranca` shows it and waits until it is active, and `abre` triggers a named
 * action and records the window it opened in `abiertas_`. Windows are found by objectName among
 * the visible top-level widgets. A second Ajustes over the same settings file plays another
 * running copy of the program.
 */
#include "tests/support/ui/EntornoPrincipal.h"
#include "app/AbridoresPrograma.h"
#include "app/MDICorvalin.h"
#include "bd/CreaBaseDatos.h"
#include "tests/support/FallaPrueba.h"
#include "tests/support/ui/VentanaPrueba.h"
#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTest>

EntornoPrincipal::EntornoPrincipal(QDate hoy) : EntornoVentanas(hoy) { registra_abridores_del_programa(); }

EntornoPrincipal::~EntornoPrincipal()
{
    // Each window recorded by `abre` is closed while the main window still exists.
    for (const QString& nombre : std::as_const(abiertas_))
        cierra_ventana(nombre);
    // The main window goes before the check, which would otherwise report it as left shown, since
    // `arranca` shows it.
    principal_.reset();
    revisa_ventanas_abiertas();
    // Hidden windows kept by nobody (closed without being deleted) go quietly.
    QList<QPointer<QWidget>> restantes;
    for (QWidget* w : QApplication::topLevelWidgets())
        restantes << w;
    // Deleting one window may delete others it owns; their QPointer then reads null, and deleting
    // null does nothing.
    for (const QPointer<QWidget>& w : restantes)
        delete w.data();
}

void EntornoPrincipal::configura(const QString& nombre, const QString& valor)
{
    ajustes.escribe(QStringLiteral("Configuracion"), nombre, valor);
}

MDICorvalin& EntornoPrincipal::construye()
{
    principal_ = std::make_unique<MDICorvalin>();
    return *principal_;
}

MDICorvalin& EntornoPrincipal::arranca()
{
    // A window already built by `construye` is reused, so its start-up runs only once.
    if (!principal_)
        construye();
    principal_->showMaximized();
    espera_activa(principal_.get());
    return *principal_;
}

bool EntornoPrincipal::otra_copia_elige_periodo_anual(const QString& nit, int anio, QWidget* volver)
{
    // A separate Ajustes object on the same file writes the period; this copy's own `ajustes`
    // object is not touched.
    Ajustes otra_copia(ajustes.archivo());
    if (!otra_copia.guarda_periodo_anual(nit, texto_periodo_anual(anio)))
        return false;
    // This short-circuits: when the main window never becomes active, `volver` is not shown.
    return muestra_activa(principal_.get()) && muestra_activa(volver);
}

// This dereferences `principal_`, so `construye` or `arranca` must have run first.
QAction* EntornoPrincipal::item(const QString& nombre) const { return principal_->findChild<QAction*>(nombre); }

QWidget* EntornoPrincipal::elige(const QString& nombre_item, const QString& nombre_ventana)
{
    // With no such item nothing is triggered, and the lookup returns any window of that name
    // already shown, or nullptr.
    if (QAction* a = item(nombre_item))
        a->trigger();
    return ventana(nombre_ventana);
}

QWidget* EntornoPrincipal::abre(const QString& nombre_item, const QString& nombre_ventana)
{
    // A window that was only built by `construye` is not visible yet, so it is shown here.
    if (!principal_ || !principal_->isVisible())
        arranca();
    QWidget* w = elige(nombre_item, nombre_ventana);
    if (!w)
        return nullptr;
    // A name is recorded once even when the same window is opened again, so the destructor closes
    // it once.
    if (!abiertas_.contains(nombre_ventana))
        abiertas_ << nombre_ventana;
    espera_activa(w);
    return w;
}

QWidget* EntornoPrincipal::ventana(const QString& nombre)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == nombre && w->isVisible())
            return w;
    return nullptr;
}
