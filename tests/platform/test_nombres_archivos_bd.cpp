#include "platform/ErrorBD.h"
#include "platform/NombresArchivosBD.h"
#include <gtest/gtest.h>

namespace {

// The year file's name is made in one place, so every caller (the connections, the reports that
// name their data file, the installation) gets a year file or a refusal: two digits name a file,
// anything else (no period chosen, a year that is no year, a text that would reach outside the
// year files) names none.
TEST(NombreArchivoAnio, SoloDosDigitosNombranUnArchivo)
{
    EXPECT_EQ(nombre_archivo_anio(QStringLiteral("10")), QStringLiteral("corvalin10.mdb"));
    EXPECT_EQ(nombre_archivo_anio(QStringLiteral("00")), QStringLiteral("corvalin00.mdb"));
    EXPECT_EQ(nombre_archivo_anio(yy_de_anio(2009)), QStringLiteral("corvalin09.mdb"));
    for (const char* yy : {"", "1", "100", "1a", " 10", "10 ", "/.", "１０"}) {
        try {
            const QString nombre = nombre_archivo_anio(QString::fromUtf8(yy));
            ADD_FAILURE() << "\"" << yy << "\" names " << nombre.toStdString();
        } catch (const ErrorBD& e) {
            EXPECT_EQ(e.descripcion(), QStringLiteral("No hay un periodo seleccionado: no se puede abrir el archivo del año")) << yy;
        }
    }
    EXPECT_THROW(nombre_archivo_anio(yy_de_anio(999)), ErrorBD);
}

} // namespace
