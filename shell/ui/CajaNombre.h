#pragma once
#include "shell/ui/CajaMostrada.h"

// A name only the program fills in (the agent's, in the header of every window that shows it):
// read-only, and read from its start. While the box has not the focus, a name wider than the
// box ends in "…"; the whole name is its tooltip, and a click into the box lets the user run
// through it.
class CajaNombre : public CajaMostrada {
    Q_OBJECT
public:
    explicit CajaNombre(QWidget* padre = nullptr);
    // The box under the window's name for it.
    CajaNombre(const QString& nombre, QWidget* padre);

    QString texto_mostrado() const override;
};
