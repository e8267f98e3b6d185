#pragma once
#include <QObject>
#include <QPointer>

class QWidget;

// The control of a window the user last put the focus in by a click (or a shortcut key), as
// opposed to one the focus reached along the tab order or by the program's own move: a box the
// user chose to go to, which the program's next move of the focus should leave alone.
class ClicDelUsuario : public QObject {
    Q_OBJECT
public:
    explicit ClicDelUsuario(QWidget* ventana);

    // Whether the control holding the focus now is the one the user clicked into.
    bool foco_puesto_por_el_usuario() const;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QWidget* ventana_;
    QPointer<QWidget> puesto_;
};
