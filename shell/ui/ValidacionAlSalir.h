#pragma once
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QAbstractButton;
class QWidget;

// The checks a window runs when a field loses the focus. The check is queued, so that its
// box is never shown in the middle of a focus change. Focus moves caused by a popup (a list
// opening) or by the window losing activation (another window, a box) are not leaving the
// field. While a check's box is up or the focus is being given back, further focus moves in
// this window start no check. Another window a check opens (a catalogue form to add a missing
// NIT) has checks and buttons of its own, which work as usual. A refused field gets the focus back.
class ValidacionAlSalir : public QObject {
    Q_OBJECT
public:
    // True when the value may stay; false after the check has shown its message.
    using Comprobacion = std::function<bool()>;

    explicit ValidacionAlSalir(QObject* padre);

    void vigila(QWidget* campo, Comprobacion comprobacion);

    // Every button's click goes through here: the checks still waiting run first (a mouse
    // click moves the focus and clicks before the queue is served), and the action runs only
    // when they pass and the button is still enabled after them. When they pass but have turned
    // the button off, `si_lo_apagan` runs instead, when given, so that a click that did nothing
    // can say why; unless those checks have shown a notice themselves (a computation refused),
    // which has told the user already: one box for one refusal. An error in either is shown.
    void comprueba_y_ejecuta(QAbstractButton* boton, std::function<void()> accion, std::function<void()> si_lo_apagan = {});

    // Runs the waiting checks in the order the fields were left; false at the first refusal.
    bool resuelve_pendientes();

    // The whole window is being left: the field of `ventana` that holds the focus counts as
    // left too (after the fields left before it), then the waiting checks run as above.
    bool resuelve_al_dejar(QWidget* ventana);

    // Runs `trabajo` (a question about the whole window) with the checks held: a check queued
    // meanwhile waits for the next resolution, and no focus move starts one, so that no check's
    // box comes up over the question.
    void en_espera(const std::function<void()>& trabajo);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QHash<QObject*, Comprobacion> comprobaciones_;
    QList<QPointer<QWidget>> pendientes_;
    bool en_curso_ = false;
};
