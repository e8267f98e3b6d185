/*
 * A read-only name box, optionally given its object name by the window.
 */
#include "shell/ui/CajaNombre.h"

CajaNombre::CajaNombre(QWidget* padre) : CajaNombreEditable(padre)
{
    setReadOnly(true);
}

CajaNombre::CajaNombre(const QString& nombre, QWidget* padre) : CajaNombre(padre)
{
    setObjectName(nombre);
}
