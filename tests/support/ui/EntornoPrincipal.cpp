#include "tests/support/ui/EntornoPrincipal.h"
#include "app/AbridoresPrograma.h"
#include "app/MDICorvalin.h"
#include "bd/CreaBaseDatos.h"
#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTest>

EntornoPrincipal::EntornoPrincipal(QDate hoy) : EntornoVentanas(hoy) { registra_abridores_del_programa(); }

EntornoPrincipal::~EntornoPrincipal()
{
    principal_.reset();
    revisa_ventanas_abiertas();
    // Hidden windows kept by nobody (closed without being deleted) go quietly.
    QList<QPointer<QWidget>> restantes;
    for (QWidget* w : QApplication::topLevelWidgets())
        restantes << w;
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
    if (!principal_)
        construye();
    principal_->showMaximized();
    principal_->activateWindow();
    if (!QTest::qWaitForWindowActive(principal_.get()))
        qWarning("La ventana principal no llegó a ser la activa");
    return *principal_;
}

bool EntornoPrincipal::otra_copia_elige_periodo_anual(const QString& nit, int anio, QWidget* volver)
{
    Ajustes otra_copia(ajustes.archivo());
    if (!otra_copia.guarda_periodo_anual(nit, texto_periodo_anual(anio)))
        return false;
    principal_->activateWindow();
    if (!QTest::qWaitForWindowActive(principal_.get()))
        return false;
    volver->activateWindow();
    return QTest::qWaitForWindowActive(volver);
}

QAction* EntornoPrincipal::item(const QString& nombre) const { return principal_->findChild<QAction*>(nombre); }

QWidget* EntornoPrincipal::elige(const QString& nombre_item, const QString& nombre_ventana)
{
    if (QAction* a = item(nombre_item))
        a->trigger();
    return ventana(nombre_ventana);
}

QWidget* EntornoPrincipal::ventana(const QString& nombre)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == nombre && w->isVisible())
            return w;
    return nullptr;
}
