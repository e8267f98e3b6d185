#pragma once
#include <QString>

// The names of the database files inside the database folder: one place for the program that
// opens them and the installation that creates them, so both always mean the same files.

// The main file: "Corvalin.mdb".
QString nombre_archivo_principal();
// The two digits yy that name a year's file ("10" for 2010). A year without four digits names no
// file: the empty text, which nombre_archivo_anio refuses.
QString yy_de_anio(int anio);
// The year file of the two digits yy: "corvalin<yy>.mdb". Anything but two digits (the empty
// text of no period chosen, of a year that is no year) names no file: it throws ErrorBD, so no
// caller opens, creates or names "corvalin.mdb" or a file outside the year files.
QString nombre_archivo_anio(const QString& yy);
