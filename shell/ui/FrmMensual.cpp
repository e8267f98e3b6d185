#include "shell/ui/FrmMensual.h"

FrmMensual::FrmMensual(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmMensual"));
    setWindowTitle(QStringLiteral("Predeterminar periodo mensual"));
}
