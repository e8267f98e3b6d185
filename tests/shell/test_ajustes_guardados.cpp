/*
 * Checks how saving the working period and the database folder behaves when the settings file
 * cannot be written, and that activation rereads a settings file changed by another writer. Each
 * failing save case points the shared context at an Ajustes whose path lies under a plain file. It
 * then expects one critical box naming that file, an unchanged working state and nothing readable
 * back from those settings. Another test rewrites the whole file with QSaveFile and activates
 * again, and a last one checks the group and other permission bits after a save.
 */
#include "platform/Ajustes.h"
#include "shell/CAnual.h"
#include "shell/CMDICorvalin.h"
#include "shell/CMensual.h"
#include "shell/CSeleccDB.h"
#include "tests/support/EntornoPrueba.h"
#include <QFile>
#include <QSaveFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Settings files the program cannot write: the folder that should hold them is a plain file.
class AjustesGuardados : public ::testing::Test {
protected:
    // Creates an empty regular file in the test folder and returns a path that treats it as a
    // folder, so any write there fails; the returned text still names the settings file the
    // failure message must quote.
    QString ruta_imposible()
    {
        QFile estorbo(entorno.carpeta() + QStringLiteral("/no_es_carpeta"));
        EXPECT_TRUE(estorbo.open(QIODevice::WriteOnly));
        return estorbo.fileName() + QStringLiteral("/Corvalin.ini");
    }
    // Another running copy of the program writes the whole file behind this one's back.
    void escribe_desde_fuera(const QByteArray& ini)
    {
        // QSaveFile writes to a temporary file and replaces the target only on commit, so the
        // program sees the new file whole.
        QSaveFile f(entorno.ajustes.archivo());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ini);
        ASSERT_TRUE(f.commit());
    }
    EntornoPrueba entorno;
};

struct CasoGuardado {
    const char* nombre;
    std::function<bool()> guarda;
};

class GuardadoFallido : public AjustesGuardados, public ::testing::WithParamInterface<CasoGuardado> {};

TEST_P(GuardadoFallido, AvisaNombrandoElArchivoYNoDaPorGuardadoNada)
{
    // The agent is registered so the NIT check passes and the failure can only come from writing
    // the settings.
    entorno.agrega_agente(QStringLiteral("124"));
    Ajustes imposible(ruta_imposible());
    entorno.contexto.ajustes = &imposible;
    // Copied before the save so the period, month and folder can be compared afterwards and shown
    // to be unchanged.
    const EstadoTrabajo antes = entorno.contexto.estado;

    EXPECT_FALSE(GetParam().guarda());

    ASSERT_EQ(entorno.mensajes.cajas().size(), 1);
    const auto& caja = entorno.mensajes.cajas()[0];
    EXPECT_EQ(caja.texto, QStringLiteral("No se pudo guardar la configuración en el archivo:\n") + imposible.archivo() +
                              QStringLiteral("\nRevise que el archivo y su carpeta se puedan escribir."));
    EXPECT_EQ(caja.icono, Icono::Critico);
    EXPECT_EQ(entorno.contexto.estado.periodo_actual, antes.periodo_actual);
    EXPECT_EQ(entorno.contexto.estado.mes_actual, antes.mes_actual);
    EXPECT_EQ(entorno.contexto.estado.carpeta_bd, antes.carpeta_bd);
    // Nothing unsaved is read back as if it were kept.
    EXPECT_EQ(imposible.periodo().tipo, QString());
    EXPECT_EQ(imposible.carpeta_bd(), QString());
}

INSTANTIATE_TEST_SUITE_P(Casos, GuardadoFallido, ::testing::Values(
    CasoGuardado{"anual", [] { return graba_periodo_anual(QStringLiteral("124"), QStringLiteral("Del 01/01/2010 al 31/12/2010")); }},
    CasoGuardado{"mensual", [] { return graba_periodo_mensual(QStringLiteral("2010"), QStringLiteral("Marzo"), QStringLiteral("124")); }},
    CasoGuardado{"carpeta", [] { return graba_carpeta_bd(QStringLiteral("/datos/corvalin/")); }}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(AjustesGuardados, LaActivacionLeeLoQueOtraCopiaDelProgramaGuardo)
{
    entorno.ajustes.guarda_periodo_anual(QStringLiteral("124"), QStringLiteral("Del 01/01/2009 al 31/12/2009"));
    EXPECT_EQ(activa_programa(), QStringLiteral("Corvalin - Periodo Anual Del 01/01/2009 al 31/12/2009 - NIT 124"));

    // The file now says PERACT=2, ANIO=2010, MES=3 and NIT=6K; the next activation must follow it,
    // so the title turns monthly (month 3 is Marzo) and the annual period is cleared.
    escribe_desde_fuera("[Configuracion]\nPERACT=2\nANIO=2010\nMES=3\nNIT=6K\n");

    EXPECT_EQ(activa_programa(), QStringLiteral("Corvalin - Mes de Marzo - Año 2010 - NIT '6K'"));
    EXPECT_EQ(entorno.contexto.estado.nit_agente_actual, QStringLiteral("6K"));
    EXPECT_EQ(entorno.contexto.estado.periodo_actual, QString());
    EXPECT_EQ(entorno.contexto.estado.mes_actual, 3);
}

TEST_F(AjustesGuardados, ElArchivoDeAjustesLoLeeSoloSuDueno)
{
    ASSERT_TRUE(entorno.ajustes.guarda_carpeta_bd(QStringLiteral("/datos/")));
    // Masks the group and other read and write bits; an empty result means only the owner can read
    // or write the file.
    EXPECT_EQ(QFile::permissions(entorno.ajustes.archivo()) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
}

} // namespace
