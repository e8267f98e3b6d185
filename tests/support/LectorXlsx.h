#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// Reads a spreadsheet file back the way a spreadsheet program does: unpacks it and parses the
// workbook, its shared texts and the sheet's cells. Independent of the library that wrote it.

// The names of the workbook's sheets, in order; empty when the file cannot be read.
QStringList hojas_xlsx(const QString& ruta);

// The rows of one sheet (by name), each as the texts of its cells from column A on (a number
// as written in the file, an empty cell as an empty text). Empty when the file or the sheet
// cannot be read.
QList<QStringList> filas_xlsx(const QString& ruta, const QString& hoja);
