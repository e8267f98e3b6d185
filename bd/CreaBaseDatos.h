#pragma once
#include <QString>
#include <QStringList>

// What a run of the installation did in the database folder.
struct ResultadoCreacion {
    QStringList creados;     // files created by this run
    QStringList existentes;  // files that were already there and were left untouched
};

// Creates, in `carpeta`, the main file Corvalin.mdb with its tables and reference rows
// (departments, municipalities and the annual periods from `primer_anio` to `ultimo_anio`),
// and one year file corvalin<yy>.mdb per annual period of the main file. Files that exist
// are never touched. Everything is keyed with `clave`. Throws ErrorBD on failure; a file
// that could not be completed is not left behind.
ResultadoCreacion crea_base_datos(const QString& carpeta, const QString& clave, int primer_anio = 2006,
                                  int ultimo_anio = 2035);

// The years a period may be added for: their file names corvalin<yy>.mdb are unambiguous.
constexpr int kPrimerAnioAdmitido = 2000;
constexpr int kUltimoAnioAdmitido = 2099;

// The message refusing a year outside those (as typed).
QString mensaje_anio_no_admitido(const QString& anio);

// Adds the annual period of `anio` to an existing main file (when it lacks it) and creates
// its year file (when missing). A year outside kPrimerAnioAdmitido..kUltimoAnioAdmitido
// throws ErrorBD and changes nothing.
ResultadoCreacion agrega_anio(const QString& carpeta, const QString& clave, int anio);

// The text of the annual period of a year: "Del 01/01/YYYY al 31/12/YYYY".
QString texto_periodo_anual(int anio);
