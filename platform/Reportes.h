#pragma once
#include <QString>

class TrabajoReporte;

// Where a report run ends up. Production opens a print preview window of its own (not modal)
// titled as the job says, from which the user prints or exports to PDF; tests record the job
// and the page it made. Callers never use this directly: they run TrabajoReporte::ejecuta().
class Reportes {
public:
    virtual ~Reportes() = default;
    // `html` is the job's template already filled with its values.
    virtual void muestra(const TrabajoReporte& trabajo, const QString& html) = 0;
};
