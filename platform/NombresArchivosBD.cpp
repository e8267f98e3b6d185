#include "platform/NombresArchivosBD.h"

QString nombre_archivo_principal() { return QStringLiteral("Corvalin.mdb"); }

QString yy_de_anio(int anio)
{
    if (anio < 1000 || anio > 9999)
        return QString();
    return QString::number(anio % 100).rightJustified(2, QLatin1Char('0'));
}

QString nombre_archivo_anio(const QString& yy) { return QStringLiteral("corvalin") + yy + QStringLiteral(".mdb"); }
