#pragma once
#include "shell/ui/CajaMostrada.h"

// A name the user types (an agent's, an employee's, a supplier's, a former employer's) that
// reads from its start whenever it is not being edited: after the program fills it (loading a
// record) and once the user leaves it, the box shows the name's beginning, a name wider than the
// box ending in "…". The whole name is its tooltip. While the user edits it, it is a plain line
// edit, its cursor where the user puts it.
class CajaNombreEditable : public CajaMostrada {
    Q_OBJECT
public:
    explicit CajaNombreEditable(QWidget* padre = nullptr);

    QString texto_mostrado() const override;

protected:
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;

private:
    // The box is the one its window works in (a message box or a menu over it for a moment
    // leaves it so).
    bool en_edicion() const { return window()->focusWidget() == this; }

    bool tecleado_ = false;  // the text changing now is the user's typing
};
