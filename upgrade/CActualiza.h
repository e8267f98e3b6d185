#pragma once
#include "platform/Mensajes.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The updater's plain side: the files it installs, its boxes and checks, and the run.

// One of the files the cabinet brings, in the order they are installed.
struct ArchivoActualizacion {
    QString nombre;
    bool en_reportes;  // goes to the "Reportes/" folder of the destination
};
const QList<ArchivoActualizacion>& archivos_actualizacion();

// The program file the installed tree is recognised by, and the cabinet beside the updater.
QString nombre_programa();
QString nombre_cabinete();
// The help file, which an installed tree must hold.
QString nombre_archivo_ayuda();
// The only program-file version an installed tree may carry.
QString version_instalada();

// The boxes of the updater. Lines are joined by "\r", as the texts are kept.
enum class Aviso { M1, Q1, M2, M3, M4, M5, M6, M7, M8, M9, NoInstalados };
struct Caja {
    QString texto;
    QString titulo;
    Icono icono;
    Botones botones;
};
// M8 names the folder; NoInstalados lists the files (each a progress line) and says that the
// update is incomplete.
Caja caja(Aviso aviso, const QString& carpeta = {}, const QStringList& archivos = {});
Respuesta muestra(const Caja& caja);

// The two lines of instructions above the folder.
QString instrucciones();
// The instructions once a run has finished with every file installed, and once it has not.
QString instrucciones_finales();
QString instrucciones_incompleta();
// What the folder browser asks.
QString pregunta_carpeta();

// "" when `carpeta` already ends in "/", "/" otherwise.
QString separador(const QString& carpeta);
// The cabinet beside the updater (its name as it is on disk), or the empty text when it is not there.
QString cabinete_junto_al_programa(const QString& carpeta_programa);
// The installed folder under `raiz` (ending in "/"), or the empty text.
QString busca_instalacion(const QString& raiz);

// The five checks of a folder text, in order; the first that fails gives its box (the
// version read may show its own box first). Nothing when the folder holds the installed program.
std::optional<Aviso> comprueba_carpeta(const QString& texto_carpeta);

// Installs the thirteen files from the cabinet beside the updater into the folder text
// (trimmed) and its "Reportes/" folder, never through a symbolic link at a folder inside it,
// after removing the hidden files a killed run left in both. `avance` receives each progress
// text: the start, then one line per file. Returns the progress line of every file that was not
// installed, followed by its reason in parentheses; a step that throws counts its file as not
// installed, and nothing is thrown.
QStringList actualiza(const QString& carpeta_programa, const QString& texto_carpeta,
                      const std::function<void(const QString&)>& avance);
