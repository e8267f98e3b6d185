#pragma once
#include "withholding/final/ModeloDefinitiva.h"
#include <QString>

// Starting a new final declaration from the employee's stored update or projection, and the
// employee's former employers. Each loader reads the working agent's rows in the working year file.

// From the stored update: boxes 21 to 42 and 52, and the update's other-employer rows (status "A").
// 1 when there is an update, 2 (no box of the declaration changed) when not; the rows are loaded
// all the same. Database errors reach the caller.
int carga_desde_actualizada(const QString& nit_sujeto, ModeloDefinitiva& modelo);
// The same from the stored projection (status "P"); box 35 is not set.
int carga_desde_proyectada_definitiva(const QString& nit_sujeto, ModeloDefinitiva& modelo);
// Up to three former-employer rows of the employee of box 3; rows beyond those found keep what
// they held. A read that fails throws ErrorBD and leaves the model as it was.
void carga_expatronos_definitiva(ModeloDefinitiva& modelo);

// The default of box 52 when a declaration starts from a source: `anteriores` is the planned
// withholding of the months before today's, `practicadas` that of the year, `anual` the source's
// stored annual tax subject to withholding.
enum class FuenteDefinitiva { Actualizada, Proyectada };
QString retenciones_por_defecto(FuenteDefinitiva fuente, bool antes_de_diciembre_del_periodo, double anteriores, double practicadas,
                                double anual);
