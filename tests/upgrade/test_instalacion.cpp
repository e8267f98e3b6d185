// The updater against what the build really ships: the cabinet beside it and a program folder
// laid out as the build leaves it.
#include "tests/upgrade/ApoyoActualiza.h"
#include "upgrade/Biblio.h"
#include "upgrade/CActualiza.h"
#include "upgrade/VersionStuff.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kPrograma = QStringLiteral(CORVALIN_CARPETA_PROGRAMA);
const QString kActualizador = QStringLiteral(CORVALIN_CARPETA_ACTUALIZADOR);

QStringList nombres_actualizacion()
{
    QStringList n;
    for (const ArchivoActualizacion& a : archivos_actualizacion())
        n << a.nombre;
    return n;
}

// The members of a cabinet, in its order, as gcab lists them.
QStringList miembros(const QString& cabinete)
{
    QProcess gcab;
    gcab.start(QStringLiteral(CORVALIN_GCAB), {QStringLiteral("-t"), cabinete});
    if (!gcab.waitForFinished(60000) || gcab.exitCode() != 0)
        return {};
    return QString::fromUtf8(gcab.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// A copy of the program folder as the build leaves it: its files and its Reportes folder (the
// build's own folders and the database folder left out).
bool copia_instalacion(const QString& destino)
{
    const QDir origen(kPrograma);
    for (const QString& f : origen.entryList(QDir::Files))
        if (!QFile::copy(origen.filePath(f), destino + f))
            return false;
    QDir().mkpath(destino + QStringLiteral("Reportes"));
    for (const QString& f : QDir(origen.filePath(QStringLiteral("Reportes"))).entryList(QDir::Files))
        if (!QFile::copy(origen.filePath(QStringLiteral("Reportes/") + f), destino + QStringLiteral("Reportes/") + f))
            return false;
    return QFile::setPermissions(destino + nombre_programa(), QFile::permissions(origen.filePath(nombre_programa())));
}

TEST(UpdateCab, GuardaLosTreceArchivosEnSuOrden)
{
    const QStringList trece = nombres_actualizacion();
    ASSERT_EQ(trece.size(), 13);
    EXPECT_EQ(miembros(kActualizador + QStringLiteral("/Update.cab")), trece);
}

// Each file of the cabinet is the one the build left beside the program (the program file
// without its debugging data), so an updated tree is the tree the build made.
TEST(UpdateCab, CadaArchivoEsElDeLaConstruccion)
{
    EntornoActualiza e;
    QTemporaryDir destino;
    for (const ArchivoActualizacion& a : archivos_actualizacion()) {
        ASSERT_TRUE(extrae_archivo(kActualizador + QStringLiteral("/Update.cab"), destino.path(), a.nombre)) << a.nombre.toStdString();
        if (a.nombre == nombre_programa())
            continue;
        const QString construido = kPrograma + (a.en_reportes ? QStringLiteral("/Reportes/") : QStringLiteral("/")) + a.nombre;
        EXPECT_EQ(lee(destino.filePath(a.nombre)), lee(construido)) << a.nombre.toStdString();
        EXPECT_FALSE(lee(construido).isEmpty()) << a.nombre.toStdString();
    }
    EXPECT_EQ(version_archivo(destino.filePath(nombre_programa())), version_instalada());
}

// A folder laid out by the build passes every check of the updater, and the run that follows
// installs all thirteen files into it.
TEST(Instalacion, PasaLasComprobacionesYSeActualiza)
{
    EntornoActualiza e;
    QTemporaryDir dir;
    const QString instalada = dir.filePath(QStringLiteral("Corvalin")) + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(instalada));
    ASSERT_TRUE(copia_instalacion(instalada));

    EXPECT_EQ(comprueba_carpeta(instalada), std::nullopt);
    EXPECT_TRUE(e.mensajes.cajas().isEmpty());

    // What the run will replace is made different first, so the extraction shows on disk.
    for (const ArchivoActualizacion& a : archivos_actualizacion())
        if (a.nombre != nombre_programa()) {
            ASSERT_TRUE(escribe(instalada + (a.en_reportes ? QStringLiteral("Reportes/") : QString()) + a.nombre, "3.1"));
        }
    QStringList avance;
    const QStringList fallidos = actualiza(kActualizador, instalada, [&](const QString& t) { avance << t; });
    EXPECT_TRUE(fallidos.isEmpty()) << fallidos.join(u',').toStdString();
    EXPECT_EQ(avance.size(), 14);
    for (const ArchivoActualizacion& a : archivos_actualizacion()) {
        const QString relativa = (a.en_reportes ? QStringLiteral("Reportes/") : QString()) + a.nombre;
        if (a.nombre != nombre_programa()) {
            EXPECT_EQ(lee(instalada + relativa), lee(kPrograma + QLatin1Char('/') + relativa)) << relativa.toStdString();
        }
    }
    // The tree stays an installed one: the checks pass again, as the button's second press needs.
    EXPECT_EQ(comprueba_carpeta(instalada), std::nullopt);
    EXPECT_TRUE(e.mensajes.cajas().isEmpty());
}

}  // namespace
