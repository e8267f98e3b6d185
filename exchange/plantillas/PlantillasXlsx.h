#pragma once
#include "exchange/plantillas/FormatosCarga.h"
#include <QString>

// Spreadsheets shipped beside the program, written with libxlsxwriter.

// A load template: one text column per field in line order, a header row naming each field
// (with its description as a note) and the sample row.
bool escribe_plantilla(const FormatoCarga& formato, const QString& ruta, QString& error);

// Every department and municipality code, from the same reference files the installation
// loads into the database: a sheet of departments and one of municipalities.
bool escribe_departamentos(const QString& departamentos_csv, const QString& municipios_csv, const QString& ruta,
                           QString& error);
