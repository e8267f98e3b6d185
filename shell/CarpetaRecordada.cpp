/*
 * Keeps each dialog's starting folder in the settings. It falls back to the home folder when the
 * stored one is empty or is no longer a folder.
 */
#include "shell/CarpetaRecordada.h"
#include "platform/Contexto.h"
#include <QDir>
#include <QFileInfo>

QString carpeta_inicial(CarpetaDialogo dialogo)
{
    const QString guardada = ctx().ajustes->carpeta_dialogo(dialogo);
    return !guardada.isEmpty() && QFileInfo(guardada).isDir() ? guardada : QDir::homePath();
}

void recuerda_carpeta(CarpetaDialogo dialogo, const QString& carpeta) { ctx().ajustes->guarda_carpeta_dialogo(dialogo, carpeta); }
