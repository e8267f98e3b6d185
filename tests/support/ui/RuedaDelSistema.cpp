#include "tests/support/ui/RuedaDelSistema.h"
#include "tests/support/FallaPrueba.h"
#include "tests/support/ui/VentanaPrueba.h"
#include <QApplication>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>
#include <cstdlib>

namespace {

// One eighth of a degree per unit: a notch of the usual mouse turns fifteen degrees.
constexpr int kMuesca = 120;

// Notes the widget the window system hands a wheel to. Installed on the application after the
// program's own filters, it hears each event before them.
class OidoRueda : public QObject {
public:
    OidoRueda() { qApp->installEventFilter(this); }
    ~OidoRueda() override { qApp->removeEventFilter(this); }
    QWidget* receptor() const { return receptor_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Wheel && evento->spontaneous() && objeto->isWidgetType())
            receptor_ = static_cast<QWidget*>(objeto);
        return false;
    }

private:
    QPointer<QWidget> receptor_;
};

} // namespace

QWidget* gira_rueda_sobre(QWidget* control, int muescas)
{
    QWidget* ventana = control->window();
    QWindow* en_sistema = ventana->windowHandle();
    if (!en_sistema) {
        falla_prueba(QStringLiteral("La ventana %1 no tiene lugar en la plataforma").arg(ventana->objectName()));
        return nullptr;
    }
    const QPoint centro = control->rect().center();
    const QPointF en_ventana = control->mapTo(ventana, centro);
    const QPointF en_pantalla = control->mapToGlobal(centro);
    const QPoint giro(0, muescas > 0 ? kMuesca : -kMuesca);
    OidoRueda oido;
    for (int i = 0; i < std::abs(muescas); ++i) {
        QWindowSystemInterface::handleWheelEvent(en_sistema, en_ventana, en_pantalla, QPoint(), giro);
        QWindowSystemInterface::flushWindowSystemEvents();
        atiende_eventos();
    }
    return oido.receptor();
}
