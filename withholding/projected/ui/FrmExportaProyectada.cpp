#include "withholding/projected/ui/FrmExportaProyectada.h"

FrmExportaProyectada::FrmExportaProyectada(QWidget* parent)
    : VentanaProvisional(QStringLiteral("FrmExportaProyectada"), QStringLiteral("Exportar Proyectadas al siguiente periodo fiscal..."), parent)
{
}
