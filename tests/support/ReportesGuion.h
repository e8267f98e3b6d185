#pragma once
#include "platform/Reportes.h"
#include "platform/TrabajoReporte.h"
#include <QList>

// Records every report run: a copy of the job as it stood, and the page it made.
class ReportesGuion : public Reportes {
public:
    struct Corrida {
        TrabajoReporte trabajo;
        QString html;
    };
    void muestra(const TrabajoReporte& trabajo, const QString& html) override { corridas << Corrida{trabajo, html}; }
    QList<Corrida> corridas;
};
