#pragma once
#include <QString>

// The names of the database files inside the database folder: one place for the program that
// opens them and the installation that creates them, so both always mean the same files.

// The main file: "Corvalin.mdb".
QString nombre_archivo_principal();
// The two digits yy that name a year's file ("10" for 2010). A year without four digits names no
// file: the empty text, which opening a year file refuses.
QString yy_de_anio(int anio);
// The year file of the two digits yy: "corvalin<yy>.mdb".
QString nombre_archivo_anio(const QString& yy);
