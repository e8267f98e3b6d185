#pragma once
#include <QDir>
#include <QFile>
#include <QString>

// Puts the shipped report template beside the test's program, as the installation does.
inline bool copia_plantilla(const QString& carpeta_programa, const QString& nombre)
{
    QDir().mkpath(carpeta_programa + QStringLiteral("/Reportes"));
    const QString destino = carpeta_programa + QStringLiteral("/Reportes/") + nombre;
    QFile::remove(destino);
    return QFile::copy(QStringLiteral(CORVALIN_REPORTES "/") + nombre, destino);
}
