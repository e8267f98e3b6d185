/*
 * Exercises program start-up and activation against settings with no database behind them.
 * inicia_programa picks and stores the database folder, removes working files left by dead runs in
 * that folder and decides whether the quick guide opens. activa_programa rereads the Configuracion
 * section on every call, sets agent, period, year and month in the shared working state, and
 * returns the window title. The fixture's guarda writes one Configuracion key in the stored form
 * that activation reads.
 */
#include "shell/CMDICorvalin.h"
#include "platform/ApoyoArchivos.h"
#include "tests/support/EntornoPrueba.h"
#include "tests/support/FallasDisco.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class Arranque_ : public ::testing::Test {
protected:
    void guarda(const QString& nombre, const QString& valor) { entorno.ajustes.escribe(QStringLiteral("Configuracion"), nombre, valor); }
    EntornoSinBD entorno;
};

TEST_F(Arranque_, SinRutaGuardadaUsaLaCarpetaDelProgramaYLaGuarda)
{
    // An absent path and a path of blanks both count as no path: each falls back to the db
    // subfolder of the program folder, with a trailing slash, and that value is written back to
    // the settings.
    for (const QString& vacia : {QString(), QStringLiteral("   ")}) {
        entorno.ajustes.escribe(QStringLiteral("BD"), QStringLiteral("Path"), vacia);
        const Arranque r = inicia_programa();
        EXPECT_EQ(entorno.contexto.estado.carpeta_bd, entorno.carpeta() + QStringLiteral("/db/"));
        EXPECT_EQ(entorno.ajustes.lee(QStringLiteral("BD"), QStringLiteral("Path")), entorno.carpeta() + QStringLiteral("/db/"));
        EXPECT_EQ(r.archivo_ayuda, entorno.carpeta() + QStringLiteral("/Corvalin.html"));
    }
}

TEST_F(Arranque_, UnaRutaGuardadaSeUsaTalCual)
{
    // The leading blank and the missing trailing slash are kept: a stored path that is not blank
    // is neither trimmed nor completed.
    entorno.ajustes.escribe(QStringLiteral("BD"), QStringLiteral("Path"), QStringLiteral(" /datos/corvalin"));
    inicia_programa();
    EXPECT_EQ(entorno.contexto.estado.carpeta_bd, QStringLiteral(" /datos/corvalin"));
    EXPECT_EQ(entorno.ajustes.lee(QStringLiteral("BD"), QStringLiteral("Path")), QStringLiteral(" /datos/corvalin"));
}

// A run killed while writing beside the database files left its working file there.
TEST_F(Arranque_, LoQueDejoUnaCorridaMuertaEnLaCarpetaDeDatosSeQuita)
{
    const QString bd = entorno.carpeta() + QStringLiteral("/datos/");
    ASSERT_TRUE(QDir().mkpath(bd));
    entorno.ajustes.escribe(QStringLiteral("BD"), QStringLiteral("Path"), bd);
    // Named after a process that no longer runs, so start-up treats it as an abandoned working
    // file and deletes it.
    const QString muerto = bd + QStringLiteral(".corvalin~%1~Corvalin.mdb.Ab12Cd").arg(proceso_muerto());
    // Built from the program's own working-file template with its six X replaced, as this run
    // would name it; it must survive start-up.
    const QString propio = plantilla_de_trabajo(QDir::cleanPath(bd), QStringLiteral("x")).replace(QStringLiteral("XXXXXX"), QStringLiteral("Ab12Cd"));
    for (const QString& r : {muerto, propio, bd + QStringLiteral("Corvalin.mdb"), bd + QStringLiteral(".oculto")}) {
        QFile f(r);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << r.toStdString();
    }
    inicia_programa();
    EXPECT_FALSE(QFile::exists(muerto));
    // Of the four files only the dead run's is gone; this run's working file, the database and the
    // unrelated hidden file remain, giving three entries once hidden files are listed.
    EXPECT_EQ(QDir(bd).entryList(QDir::Files | QDir::Hidden, QDir::Name).size(), 3);
}

struct CasoGuia {
    const char* peract;  // nullptr: never stored
    bool guia;
};

class GuiaRapida : public Arranque_, public ::testing::WithParamInterface<CasoGuia> {};

TEST_P(GuiaRapida, SeAbreSoloSinTipoDePeriodo)
{
    if (GetParam().peract)
        guarda(QStringLiteral("PERACT"), QString::fromUtf8(GetParam().peract));
    // The guide opens unless PERACT reads as 1, 2 or 3: a missing, empty, zero, negative,
    // non-numeric or too-large value opens it.
    EXPECT_EQ(inicia_programa().muestra_guia, GetParam().guia) << (GetParam().peract ? GetParam().peract : "(nada)");
}

INSTANTIATE_TEST_SUITE_P(Casos, GuiaRapida, ::testing::Values(
    CasoGuia{nullptr, true}, CasoGuia{"", true}, CasoGuia{"0", true}, CasoGuia{"-1", true}, CasoGuia{"abc", true},
    CasoGuia{"1", false}, CasoGuia{"2", false}, CasoGuia{"3", false}, CasoGuia{"99999", true}));

TEST_F(Arranque_, ActivacionAnual)
{
    guarda(QStringLiteral("PERACT"), QStringLiteral("1"));
    guarda(QStringLiteral("PER"), QStringLiteral("Del 01/01/2010 al 31/12/2010"));
    guarda(QStringLiteral("NIT"), QStringLiteral("124"));
    guarda(QStringLiteral("ANIO"), QStringLiteral("2009"));
    guarda(QStringLiteral("MES"), QStringLiteral("4"));
    // Year and month are set before activation to show that an annual activation zeroes them, even
    // though ANIO and MES are still in the settings.
    entorno.contexto.estado.anio_actual = 2009;
    entorno.contexto.estado.mes_actual = 4;
    EXPECT_EQ(activa_programa(), QStringLiteral("Corvalin - Periodo Anual Del 01/01/2010 al 31/12/2010 - NIT 124"));
    const EstadoTrabajo& e = entorno.contexto.estado;
    EXPECT_EQ(e.nit_agente_actual, QStringLiteral("124"));
    EXPECT_EQ(e.periodo_actual, QStringLiteral("Del 01/01/2010 al 31/12/2010"));
    EXPECT_EQ(e.anio_actual, 0);
    EXPECT_EQ(e.mes_actual, 0);
}

TEST_F(Arranque_, ActivacionMensual)
{
    guarda(QStringLiteral("PERACT"), QStringLiteral("2"));
    guarda(QStringLiteral("PER"), QStringLiteral("Del 01/01/2010 al 31/12/2010"));
    guarda(QStringLiteral("NIT"), QStringLiteral("6K"));
    guarda(QStringLiteral("ANIO"), QStringLiteral("2011"));
    guarda(QStringLiteral("MES"), QStringLiteral("3"));
    // A leftover annual period in the state must be cleared by a monthly activation.
    entorno.contexto.estado.periodo_actual = QStringLiteral("algo");
    EXPECT_EQ(activa_programa(), QStringLiteral("Corvalin - Mes de Marzo - Año 2011 - NIT '6K'"));
    const EstadoTrabajo& e = entorno.contexto.estado;
    EXPECT_EQ(e.nit_agente_actual, QStringLiteral("6K"));
    EXPECT_EQ(e.periodo_actual, QString());
    EXPECT_EQ(e.anio_actual, 2011);
    EXPECT_EQ(e.mes_actual, 3);
}

TEST_F(Arranque_, UnMesFueraDeRangoDaUnNombreVacio)
{
    guarda(QStringLiteral("PERACT"), QStringLiteral("2"));
    guarda(QStringLiteral("NIT"), QStringLiteral("6K"));
    guarda(QStringLiteral("ANIO"), QStringLiteral("2011"));
    guarda(QStringLiteral("MES"), QStringLiteral("13"));
    // Month 13 has no name, so the title keeps the blank between "Mes de" and the dash, while the
    // state still takes 13 as stored.
    EXPECT_EQ(activa_programa(), QStringLiteral("Corvalin - Mes de  - Año 2011 - NIT '6K'"));
    EXPECT_EQ(entorno.contexto.estado.mes_actual, 13);
}

TEST_F(Arranque_, SinTipoDePeriodoElEstadoQuedaComoEstaba)
{
    // PERACT 0, 3, empty and non-numeric all count as no period at activation, so the title says
    // nothing is selected and the stored NIT 999 is not applied; 3 still hides the guide at
    // start-up.
    for (const QString& tipo : {QStringLiteral("0"), QStringLiteral("3"), QString(), QStringLiteral("x")}) {
        guarda(QStringLiteral("PERACT"), tipo);
        guarda(QStringLiteral("NIT"), QStringLiteral("999"));
        // The monthly state is set after the settings are written, so the checks show that
        // activation left it alone, NIT included.
        entorno.periodo_mensual(2010, 5, QStringLiteral("124"));
        EXPECT_EQ(activa_programa(), QStringLiteral("Corvalin - PERIODO Y NIT NO SELECCIONADO")) << tipo.toStdString();
        EXPECT_EQ(entorno.contexto.estado.nit_agente_actual, QStringLiteral("124"));
        EXPECT_EQ(entorno.contexto.estado.anio_actual, 2010);
        EXPECT_EQ(entorno.contexto.estado.mes_actual, 5);
    }
}

TEST_F(Arranque_, UnMesOAnioIlegiblesCuentanComoSinPeriodo)
{
    guarda(QStringLiteral("PERACT"), QStringLiteral("2"));
    // A year that does not read as a number makes the monthly setting unusable, so activation acts
    // as with no period and the annual period already in the state stays.
    guarda(QStringLiteral("ANIO"), QStringLiteral("dos mil"));
    guarda(QStringLiteral("MES"), QStringLiteral("3"));
    entorno.periodo_anual(2010, QStringLiteral("124"));
    EXPECT_EQ(activa_programa(), QStringLiteral("Corvalin - PERIODO Y NIT NO SELECCIONADO"));
    EXPECT_EQ(entorno.contexto.estado.periodo_actual, QStringLiteral("Del 01/01/2010 al 31/12/2010"));
}

TEST_F(Arranque_, CadaActivacionReleeLosAjustes)
{
    guarda(QStringLiteral("PERACT"), QStringLiteral("1"));
    guarda(QStringLiteral("PER"), QStringLiteral("Del 01/01/2010 al 31/12/2010"));
    guarda(QStringLiteral("NIT"), QStringLiteral("124"));
    activa_programa();
    // Changed after the first activation; the second must show 19, so nothing read earlier is
    // reused.
    guarda(QStringLiteral("NIT"), QStringLiteral("19"));
    EXPECT_EQ(activa_programa(), QStringLiteral("Corvalin - Periodo Anual Del 01/01/2010 al 31/12/2010 - NIT 19"));
    EXPECT_EQ(entorno.contexto.estado.nit_agente_actual, QStringLiteral("19"));
}

} // namespace
