#include "tests/support/ui/EntornoVentanas.h"
#include "tests/support/FallaPrueba.h"
#include "tests/support/ui/VentanaPrueba.h"
#include <QApplication>
#include <QPointer>
#include <QWidget>

EntornoVentanas::~EntornoVentanas() { revisa_ventanas_abiertas(); }

void EntornoVentanas::revisa_ventanas_abiertas()
{
    atiende_eventos();  // windows closed with a deferred deletion are gone by now
    QStringList nombres;
    QList<QPointer<QWidget>> abiertas;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType tipo = w->windowType();
        if (w->isVisible() && tipo != Qt::Popup && tipo != Qt::ToolTip) {
            nombres << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
            abiertas << w;
        }
    }
    if (abiertas.isEmpty())
        return;
    falla_prueba(QStringLiteral("La prueba dejó abiertas las ventanas: %1").arg(nombres.join(QStringLiteral(", "))));
    // Hidden first, while each window is whole: deleting a visible window moves the focus out of
    // its boxes from inside the base destructor, and a focus handler would run on half an object.
    for (const QPointer<QWidget>& w : abiertas)
        if (w)
            w->hide();
    for (const QPointer<QWidget>& w : abiertas)
        delete w.data();
}
