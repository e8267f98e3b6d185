#include "shell/ui/FrmSeleccDB.h"

FrmSeleccDB::FrmSeleccDB(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmSeleccDB"));
    setWindowTitle(QStringLiteral("Ubicación de la Base de Datos"));
}
