#include "shell/ui/FrmAnual.h"

FrmAnual::FrmAnual(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmAnual"));
    setWindowTitle(QStringLiteral("Predeterminar periodo anual"));
}
