/*
 * Gives the folder passed in, else the running executable's folder.
 */
#include "platform/Rutas.h"
#include <QCoreApplication>

QString Rutas::carpeta_programa() const
{
    if (!carpeta_.isEmpty())
        return carpeta_;
    return QCoreApplication::applicationDirPath();
}
