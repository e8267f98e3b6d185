#pragma once
#include "shell/ui/CajaNombreEditable.h"

// A name only the program fills in (the agent's in the header of every window that shows it, a
// supplier's or an employee's it finds): read-only, and read from its start. While the box has
// not the focus, a name wider than the box ends in "…"; the whole name is its tooltip, and a
// click into the box lets the user run through it.
class CajaNombre : public CajaNombreEditable {
    Q_OBJECT
public:
    explicit CajaNombre(QWidget* padre = nullptr);
    // The box under the window's name for it.
    CajaNombre(const QString& nombre, QWidget* padre);
};
