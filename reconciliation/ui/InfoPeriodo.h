#pragma once
#include "shell/ui/CabeceraPeriodo.h"
#include <QString>

class QGroupBox;
class QWidget;

// What the reconciliation windows share: the disabled frame that shows the working period's
// dates and the agent (filled by muestra_cabecera).

// The frame with its labels and four locked boxes TxtDel, TxtAl, `nombre_nit` and Nombre.
QGroupBox* crea_info_periodo(QWidget* padre, const QString& nombre_marco, const QString& titulo, const QString& nombre_nit,
                             CajasCabecera& cajas);
