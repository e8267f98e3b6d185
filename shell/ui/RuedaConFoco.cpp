#include "shell/ui/RuedaConFoco.h"
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QWheelEvent>
#include <QWidget>

namespace {

const QString kNombreFiltro = QStringLiteral("RuedaConFoco");

// A control whose value a turn of the wheel changes.
bool cambia_con_la_rueda(const QObject* objeto)
{
    return qobject_cast<const QComboBox*>(objeto) || qobject_cast<const QAbstractSpinBox*>(objeto);
}

// Qt gives such a control the focus from the wheel before any filter hears the wheel, so the
// policy itself must leave the wheel out; the keyboard and the mouse's click still reach it.
void sin_foco_de_rueda(QWidget* control)
{
    if (control->focusPolicy() == Qt::WheelFocus)
        control->setFocusPolicy(Qt::StrongFocus);
}

// The focus is in the control: on it, or on the box inside it that types its text.
bool en_uso(const QWidget* control)
{
    const QWidget* foco = QApplication::focusWidget();
    return foco && (foco == control || control->isAncestorOf(foco));
}

// The scrolled part nearest around the control, inside its own window; null when none is.
QAbstractScrollArea* parte_que_desplaza(const QWidget* control)
{
    for (QWidget* w = control->isWindow() ? nullptr : control->parentWidget(); w;
         w = w->isWindow() ? nullptr : w->parentWidget())
        if (auto* parte = qobject_cast<QAbstractScrollArea*>(w))
            return parte;
    return nullptr;
}

// The wheel as the scrolled part's view hears it from the user, so it scrolls as over any
// other point of the part.
void desplaza(QAbstractScrollArea* parte, const QWheelEvent& rueda)
{
    QWidget* vista = parte->viewport();
    QWheelEvent sobre_vista(vista->mapFromGlobal(rueda.globalPosition()), rueda.globalPosition(), rueda.pixelDelta(),
                            rueda.angleDelta(), rueda.buttons(), rueda.modifiers(), rueda.phase(), rueda.inverted(),
                            rueda.source(), rueda.pointingDevice());
    QCoreApplication::sendEvent(vista, &sobre_vista);
}

// Hears every event of the program: the controls as they are polished for showing, and the
// wheel each one receives.
class FiltroRueda : public QObject {
public:
    explicit FiltroRueda(QObject* programa) : QObject(programa)
    {
        setObjectName(kNombreFiltro);
        // The controls already polished before the rule came.
        for (QWidget* w : QApplication::allWidgets())
            if (cambia_con_la_rueda(w))
                sin_foco_de_rueda(w);
        programa->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() != QEvent::Polish && evento->type() != QEvent::Wheel)
            return false;
        if (!cambia_con_la_rueda(objeto))
            return false;
        auto* control = static_cast<QWidget*>(objeto);
        if (evento->type() == QEvent::Polish) {
            sin_foco_de_rueda(control);
            return false;
        }
        if (en_uso(control))
            return false;
        if (QAbstractScrollArea* parte = parte_que_desplaza(control))
            desplaza(parte, *static_cast<QWheelEvent*>(evento));
        // Taken here, so the control's parents do not hear it again.
        evento->accept();
        return true;
    }
};

} // namespace

void instala_rueda_con_foco()
{
    if (qApp && !qApp->findChild<QObject*>(kNombreFiltro, Qt::FindDirectChildrenOnly))
        new FiltroRueda(qApp);
}
