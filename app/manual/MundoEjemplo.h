#pragma once
#include <QHash>
#include <QImage>
#include <QString>

// Opens the program's real windows offscreen over a database folder of sample data (an agent,
// employees, a projection, ranges and suppliers) made in a temporary folder, and takes their
// pictures for the manual, each under its name. `ayuda` is the help file the help viewer shows.
// False with `error` set when a window could not be opened or the data could not be made.
bool toma_capturas(const QString& ayuda, QHash<QString, QImage>& capturas, QString& error);
