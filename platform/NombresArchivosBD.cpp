/*
 * Builds the database file names from fixed text and a year's two digits, refusing anything that
 * is not exactly two digits.
 */
#include "platform/NombresArchivosBD.h"
#include "platform/ErrorBD.h"

QString nombre_archivo_principal() { return QStringLiteral("Corvalin.mdb"); }

QString yy_de_anio(int anio)
{
    if (anio < 1000 || anio > 9999)
        return QString();
    // For 2005, the remainder 5 is padded to "05".
    return QString::number(anio % 100).rightJustified(2, QLatin1Char('0'));
}

QString nombre_archivo_anio(const QString& yy)
{
    // Each character is checked against '0'..'9', so only ASCII digits pass.
    const bool dos_digitos = yy.size() == 2 && yy[0] >= QLatin1Char('0') && yy[0] <= QLatin1Char('9') &&
                             yy[1] >= QLatin1Char('0') && yy[1] <= QLatin1Char('9');
    if (!dos_digitos)
        throw ErrorBD(QStringLiteral("No hay un periodo seleccionado: no se puede abrir el archivo del año"));
    return QStringLiteral("corvalin") + yy + QStringLiteral(".mdb");
}
