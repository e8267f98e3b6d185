#pragma once
#include <QString>

// Start-up and activation of the main window, as plain routines over the settings and
// the working state; the window shows what they return.

struct Arranque {
    bool muestra_guia = false;  // no period kind stored yet: open the quick guide
    QString archivo_ayuda;      // program folder + "/" + nombre_ayuda()
};

// The help file and the user manual, both in the program folder.
QString nombre_ayuda();
QString nombre_manual();

// Reads the period kind, fixes carpeta_bd from BD/Path (a blank value becomes the program
// folder + "/db/", which is stored) and names the help file.
Arranque inicia_programa();

// Reloads the working state from the settings for period kinds 1 and 2 and returns the
// main window's caption. Any other kind leaves the state as it is.
QString activa_programa();

// The period kind stored in Configuracion/PERACT; 0 when it is missing or no number.
int tipo_periodo_guardado();

// Captions of the main window for an annual and a monthly choice.
QString titulo_periodo_anual(const QString& periodo, const QString& nit);
QString titulo_periodo_mensual(const QString& mes, const QString& anio, const QString& nit);
