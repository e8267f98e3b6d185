/*
 * Opens a new preview window per run, raised and activated over the others.
 */
#include "platform/ui/ReportesQt.h"
#include "platform/ui/VisorReporte.h"

void ReportesQt::muestra(const TrabajoReporte& trabajo, const QString& html)
{
    auto* visor = new VisorReporte(trabajo, html);
    visor->show();
    visor->raise();
    visor->activateWindow();
}
