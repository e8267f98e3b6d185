/*
 * Tests the choice of the database folder. carpeta_con_separador makes a folder end in exactly one
 * slash. carga_carpeta_bd takes the folder saved under BD/Path into the working state, and falls
 * back to the environment's folder when the saved path is empty or blank. graba_carpeta_bd refuses
 * an empty folder with a critical box; otherwise it saves the folder and switches the state to it
 * at once, so the very next query reads the new files.
 */
#include "shell/Busquedas.h"
#include "shell/CSeleccDB.h"
#include "tests/support/EntornoPrueba.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class SeleccDB : public ::testing::Test {
protected:
    // Reads the saved folder from the BD/Path key that carga_carpeta_bd and graba_carpeta_bd
    // share.
    QString ruta_guardada() const { return entorno.ajustes.lee(QStringLiteral("BD"), QStringLiteral("Path")); }
    EntornoPrueba entorno;
};

TEST(CarpetaConSeparador, TerminaEnUnaSolaBarra)
{
    EXPECT_EQ(carpeta_con_separador(QStringLiteral("/datos/corvalin")), QStringLiteral("/datos/corvalin/"));
    EXPECT_EQ(carpeta_con_separador(QStringLiteral("/datos/corvalin/")), QStringLiteral("/datos/corvalin/"));
    // A path that already ends in a slash is left alone, and an empty path stays empty rather than
    // becoming "/".
    EXPECT_EQ(carpeta_con_separador(QStringLiteral("/")), QStringLiteral("/"));
    EXPECT_EQ(carpeta_con_separador(QString()), QString());
}

TEST_F(SeleccDB, CargaTomaLaCarpetaGuardadaTalCual)
{
    entorno.ajustes.escribe(QStringLiteral("BD"), QStringLiteral("Path"), QStringLiteral("/otra/carpeta"));
    // On load, no slash is added: the saved path goes into the state exactly as it was written.
    EXPECT_EQ(carga_carpeta_bd(), QStringLiteral("/otra/carpeta"));
    EXPECT_EQ(entorno.contexto.estado.carpeta_bd, QStringLiteral("/otra/carpeta"));
}

TEST_F(SeleccDB, CargaSinCarpetaGuardadaNoDejaLaCarpetaVacia)
{
    // A null value and a blank-only value both count as no saved folder.
    for (const QString& vacia : {QString(), QStringLiteral("  ")}) {
        entorno.ajustes.escribe(QStringLiteral("BD"), QStringLiteral("Path"), vacia);
        EXPECT_EQ(carga_carpeta_bd(), entorno.carpeta_bd());
        EXPECT_EQ(entorno.contexto.estado.carpeta_bd, entorno.carpeta_bd());
    }
}

TEST_F(SeleccDB, GrabarSinCarpetaAvisaYNoGuarda)
{
    // The path is saved first so the test can show that the refusal leaves both the setting and
    // the state on it.
    entorno.ajustes.escribe(QStringLiteral("BD"), QStringLiteral("Path"), entorno.carpeta_bd());
    EXPECT_FALSE(graba_carpeta_bd(QString()));
    ASSERT_EQ(entorno.mensajes.cajas().size(), 1);
    const auto& caja = entorno.mensajes.cajas()[0];
    EXPECT_EQ(caja.texto, QStringLiteral("Debes de seleccionar la ubicación de la base de datos"));
    EXPECT_EQ(caja.titulo, QStringLiteral("Corvalin"));
    EXPECT_EQ(caja.icono, Icono::Critico);
    EXPECT_EQ(ruta_guardada(), entorno.carpeta_bd());
    EXPECT_EQ(entorno.contexto.estado.carpeta_bd, entorno.carpeta_bd());
}

// The files of another folder are the ones used by the very next database operation.
TEST_F(SeleccDB, GrabarCambiaLaCarpetaDeInmediato)
{
    // The copy is taken between the two additions, so "124" is in both folders and "6K" only in
    // the old one; after the switch, finding "124" and not finding "6K" proves that the new
    // folder's files are the ones read.
    entorno.agrega_agente(QStringLiteral("124"));  // only in the folder in use now
    const QString nueva = entorno.carpeta() + QStringLiteral("/copia/");
    QDir().mkpath(nueva);
    for (const QString& archivo : QDir(entorno.carpeta_bd()).entryList(QDir::Files))
        QFile::copy(entorno.carpeta_bd() + archivo, nueva + archivo);
    entorno.agrega_agente(QStringLiteral("6K"));   // only in the old folder
    ASSERT_TRUE(existe_agente(QStringLiteral("6K")));

    EXPECT_TRUE(graba_carpeta_bd(nueva));

    ASSERT_EQ(entorno.mensajes.cajas().size(), 1);
    const auto& caja = entorno.mensajes.cajas()[0];
    EXPECT_EQ(caja.texto, QStringLiteral("La base de datos se ha predeterminado con éxito\n") + nueva);
    EXPECT_EQ(caja.titulo, QStringLiteral("Corvalin"));
    // Success is reported with the exclamation icon, not an information icon, and the text ends
    // with the new folder.
    EXPECT_EQ(caja.icono, Icono::Exclamacion);
    EXPECT_EQ(ruta_guardada(), nueva);
    EXPECT_EQ(entorno.contexto.estado.carpeta_bd, nueva);
    EXPECT_TRUE(existe_agente(QStringLiteral("124")));
    EXPECT_FALSE(existe_agente(QStringLiteral("6K")));
}

TEST_F(SeleccDB, UnaCarpetaSinArchivosSeGuardaIgual)
{
    const QString vacia = entorno.carpeta() + QStringLiteral("/vacia/");
    QDir().mkpath(vacia);
    // The folder is not checked for database files before it is accepted.
    EXPECT_TRUE(graba_carpeta_bd(vacia));
    EXPECT_EQ(ruta_guardada(), vacia);
    EXPECT_EQ(entorno.contexto.estado.carpeta_bd, vacia);
}

} // namespace
