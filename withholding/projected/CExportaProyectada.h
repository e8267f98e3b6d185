#pragma once
#include <QString>
#include <QStringList>

// Carry-over of the working agent's projections, with their monthly plan and their "P" rows,
// from the working annual period's year file into the year file of a later period.

// The annual periods after the working one, in code order, leaving out any whose year file is
// the working one (copying a file onto itself would only delete).
QStringList periodos_destino();

// True when the target year file holds any projection of the working agent.
bool existen_proyectadas_destino(const QString& yy);

// True when the working period holds any projection of the working agent.
bool hay_proyectadas_origen();

enum class ResultadoExporta {
    Copiado,       // every projection copied
    SinOrigen,     // the working period holds none: the target was not touched
    FallaBorrado,  // deleting the target's projections failed: the target is as it was
    FallaCopia,    // a copy failed: the target is as it was
};

// Copies every projection of the agent into the year file yy under the period `periodo`:
// the projection (that period's code, no form number, optional deductions below 0 or null as 0),
// twelve plan rows of its monthly withholding and its "P" rows. With `reemplaza`, the agent's
// projections, plan rows and "P" rows there are deleted first; updates and final declarations
// stay. Deletion and copy are one transaction on the target. Database errors opening either file
// reach the caller.
ResultadoExporta copia_proyectadas(const QString& yy, const QString& periodo, bool reemplaza);
