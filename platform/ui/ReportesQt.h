#pragma once
#include "platform/Reportes.h"

// Shows each run in a print preview window of its own.
class ReportesQt : public Reportes {
public:
    void muestra(const TrabajoReporte& trabajo, const QString& html) override;
};
