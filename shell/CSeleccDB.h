#pragma once
#include <QString>

// Choice of the folder that holds the database files.

// Window load: carpeta_bd takes the folder stored in BD/Path, which is returned. A blank
// setting leaves carpeta_bd as start-up fixed it, so files are never looked for in the
// working folder.
QString carga_carpeta_bd();

// A folder as the program keeps it: ending in "/", since carpeta_bd is joined directly to
// the file names. The empty text stays empty.
QString carpeta_con_separador(const QString& ruta);

// Opens the folder browser: the folder picked, ending in "/", or `actual` when cancelled.
QString elige_carpeta_bd(const QString& actual);

// Stores the folder in BD/Path, says so and reloads carpeta_bd from it; the very next
// database operation opens its files there. False, after its message, when it is empty.
// The folder is not searched for the database files.
bool graba_carpeta_bd(const QString& carpeta);
