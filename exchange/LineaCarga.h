#pragma once
#include "exchange/ContextoCarga.h"
#include "exchange/ReglasCarga.h"
#include <QList>
#include <QString>

// The two load lines: final declarations (annual period) and general-regime withholdings
// (monthly period), one record per line, fields separated by "|".

// Each parser checks one line and, when every check passes, stores it through the context's
// connection and returns an empty text; otherwise it returns the log text
// "Línea #<n>: ..." and has stored nothing of the line but the other employers new to the
// main file. A value that cannot be stored throws (the load stops). A parser may run a line
// twice (see carga_archivo): it shows nothing itself.
QString carga_linea_definitiva(const QString& linea, ContextoCarga& c, int n);
QString carga_linea_retencion(const QString& linea, ContextoCarga& c, int n);
// The fields each parser checks by their rule alone, in the line's order (the final
// declarations' fields 2 to 34, the withholdings' field 2): what the load description says of
// them must be what these rules do.
QList<ReglaCampo> reglas_definitiva();
QList<ReglaCampo> reglas_retencion();
