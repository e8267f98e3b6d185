/*
 * Tests the annual-period choice: reading the NIT and period lists, refusing a period that ends
 * after the running fiscal year, and saving the choice. graba_periodo_anual checks the period
 * before the NIT against the agent catalogue, and on refusal shows one box and changes nothing. On
 * success it stores NIT, PER and PERACT=1, keeps the stored ANIO and MES, sets the annual period
 * and NIT in the working state and zeroes its year and month. A missing database throws ErrorBD
 * before anything is written.
 */
#include "platform/ErrorBD.h"
#include "shell/CAnual.h"
#include "tests/support/EntornoPrueba.h"
#include <gtest/gtest.h>

namespace {

// The period of the fixture's current year, 2010.
const QString kPeriodo2010 = QStringLiteral("Del 01/01/2010 al 31/12/2010");

class Anual : public ::testing::Test {
protected:
    QString configuracion(const QString& nombre) const { return entorno.ajustes.lee(QStringLiteral("Configuracion"), nombre); }
    void configura(const QString& nombre, const QString& valor) { entorno.ajustes.escribe(QStringLiteral("Configuracion"), nombre, valor); }
    EntornoPrueba entorno;  // today is 15/06/2010
};

TEST_F(Anual, ListasPeriodosPorCodigoYNitsOrdenados)
{
    for (const char* nit : {"6K", "35", "124", "1000017"})
        entorno.agrega_agente(QString::fromUtf8(nit));
    const ListasAnual listas = lee_listas_anual();
    // NITs sort as text, not as numbers: "1000017" comes before "124", and "6K" comes last.
    EXPECT_EQ(listas.nits, (QStringList{"1000017", "124", "35", "6K"}));
    // Thirty periods in code order, one for each year from 2006 to 2035.
    ASSERT_EQ(listas.periodos.size(), 30);
    EXPECT_EQ(listas.periodos.first(), QStringLiteral("Del 01/01/2006 al 31/12/2006"));
    EXPECT_EQ(listas.periodos.last(), QStringLiteral("Del 01/01/2035 al 31/12/2035"));
}

TEST_F(Anual, ListasSinBaseDeDatosEsUnErrorDeBase)
{
    entorno.contexto.estado.carpeta_bd = entorno.carpeta() + QStringLiteral("/no_existe/");
    EXPECT_THROW(lee_listas_anual(), ErrorBD);
}

struct CasoAnio {
    const char* periodo;
    bool admisible;
};

class AnioDelPeriodo : public ::testing::TestWithParam<CasoAnio> {};

TEST_P(AnioDelPeriodo, NoPuedeTerminarDespuesDelAnioEnCurso)
{
    // Only the year of the date after "al" is compared with the given date's year, so a period
    // that starts in 2010 but ends in 2011 is refused; blanks around "al" and at the end are
    // tolerated.
    EXPECT_EQ(periodo_anual_admisible(QString::fromUtf8(GetParam().periodo), QDate(2010, 6, 15)), GetParam().admisible)
        << GetParam().periodo;
}

INSTANTIATE_TEST_SUITE_P(Casos, AnioDelPeriodo, ::testing::Values(
    CasoAnio{"Del 01/01/2010 al 31/12/2010", true},
    CasoAnio{"Del 01/01/2009 al 31/12/2009", true},
    CasoAnio{"Del 01/01/2011 al 31/12/2011", false},
    CasoAnio{"Del 01/07/2010 al 30/06/2011", false},
    CasoAnio{"Del 01/01/2011   al   31/12/2011  ", false},
    CasoAnio{"", true},                                 // nothing chosen yet
    CasoAnio{"Del 01/01/2011 hasta 31/12/2011", true}));  // no "al": no end date to judge

TEST_F(Anual, ComprobacionAvisaSoloUnPeriodoFuturo)
{
    EXPECT_TRUE(comprueba_periodo_anual(kPeriodo2010));
    EXPECT_TRUE(entorno.mensajes.cajas().isEmpty());
    EXPECT_FALSE(comprueba_periodo_anual(QStringLiteral("Del 01/01/2011 al 31/12/2011")));
    ASSERT_EQ(entorno.mensajes.cajas().size(), 1);
    const auto& caja = entorno.mensajes.cajas()[0];
    EXPECT_EQ(caja.texto, QStringLiteral("El periodo a predeterminar no puede ser \nmayor al año fiscal en curso"));
    EXPECT_EQ(caja.titulo, QStringLiteral("Corvalin"));
    EXPECT_EQ(caja.icono, Icono::Exclamacion);
    // Next year's period passes once the clock reaches it.
    entorno.reloj.fija(QDate(2011, 1, 3));
    EXPECT_TRUE(comprueba_periodo_anual(QStringLiteral("Del 01/01/2011 al 31/12/2011")));
}

struct CasoRechazo {
    const char* nombre;
    const char* nit;
    const char* periodo;
    const char* mensaje;
    Icono icono;
};

class GrabaAnualRechazada : public Anual, public ::testing::WithParamInterface<CasoRechazo> {};

TEST_P(GrabaAnualRechazada, AvisaYNoGuardaNada)
{
    entorno.agrega_agente(QStringLiteral("124"));
    // The settings and the working state both hold a monthly choice before the attempt, so each
    // rejection can be seen to leave both as they were.
    configura(QStringLiteral("PERACT"), QStringLiteral("2"));
    entorno.periodo_mensual(2009, 4, QStringLiteral("35"));
    const CasoRechazo& c = GetParam();
    EXPECT_FALSE(graba_periodo_anual(QString::fromUtf8(c.nit), QString::fromUtf8(c.periodo)));
    ASSERT_EQ(entorno.mensajes.cajas().size(), 1);
    EXPECT_EQ(entorno.mensajes.cajas()[0].texto, QString::fromUtf8(c.mensaje));
    EXPECT_EQ(entorno.mensajes.cajas()[0].titulo, QStringLiteral("Corvalin"));
    EXPECT_EQ(entorno.mensajes.cajas()[0].icono, c.icono);
    EXPECT_EQ(configuracion(QStringLiteral("PERACT")), QStringLiteral("2"));
    EXPECT_EQ(configuracion(QStringLiteral("NIT")), QString());
    EXPECT_EQ(configuracion(QStringLiteral("PER")), QString());
    const EstadoTrabajo& e = entorno.contexto.estado;
    EXPECT_EQ(e.nit_agente_actual, QStringLiteral("35"));
    EXPECT_EQ(e.periodo_actual, QString());
    EXPECT_EQ(e.anio_actual, 2009);
    EXPECT_EQ(e.mes_actual, 4);
}

const char* const kSinPeriodo = "Debe seleccionar un período";
const char* const kNitInvalido = "El NIT que selecciono no es válido o no esta registrado";

// With both fields empty only the missing period is reported, so the period is checked first; a
// NIT with a trailing blank or with SQL text fails the catalogue check like an unregistered one.
INSTANTIATE_TEST_SUITE_P(Casos, GrabaAnualRechazada, ::testing::Values(
    CasoRechazo{"ambos_vacios_solo_el_periodo", "", "", kSinPeriodo, Icono::Informacion},
    CasoRechazo{"sin_periodo", "124", "", kSinPeriodo, Icono::Informacion},
    CasoRechazo{"sin_nit", "", "Del 01/01/2010 al 31/12/2010", kNitInvalido, Icono::Critico},
    CasoRechazo{"nit_no_registrado", "125", "Del 01/01/2010 al 31/12/2010", kNitInvalido, Icono::Critico},
    CasoRechazo{"nit_con_blanco", "124 ", "Del 01/01/2010 al 31/12/2010", kNitInvalido, Icono::Critico},
    CasoRechazo{"nit_que_intenta_sql", "' OR '1'='1", "Del 01/01/2010 al 31/12/2010", kNitInvalido, Icono::Critico}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Anual, GrabaGuardaLaEleccionYDejaElPeriodoMensual)
{
    entorno.agrega_agente(QStringLiteral("124"));
    // ANIO and MES stay in the settings through the annual save, while the working state's year
    // and month are set to 0.
    configura(QStringLiteral("ANIO"), QStringLiteral("2009"));
    configura(QStringLiteral("MES"), QStringLiteral("4"));
    configura(QStringLiteral("PERACT"), QStringLiteral("2"));
    entorno.periodo_mensual(2009, 4, QStringLiteral("35"));

    EXPECT_TRUE(graba_periodo_anual(QStringLiteral("124"), kPeriodo2010));

    ASSERT_EQ(entorno.mensajes.cajas().size(), 1);
    const auto& caja = entorno.mensajes.cajas()[0];
    // The stored text is matched exactly, the trailing blank included.
    EXPECT_EQ(caja.texto, QStringLiteral("Se ha establecido el período Del 01/01/2010 al 31/12/2010\ny el NIT 124 como predeterminados para trabajar "));
    EXPECT_EQ(caja.titulo, QStringLiteral("Corvalin"));
    EXPECT_EQ(caja.icono, Icono::Informacion);
    EXPECT_EQ(configuracion(QStringLiteral("NIT")), QStringLiteral("124"));
    EXPECT_EQ(configuracion(QStringLiteral("PER")), kPeriodo2010);
    EXPECT_EQ(configuracion(QStringLiteral("PERACT")), QStringLiteral("1"));
    EXPECT_EQ(configuracion(QStringLiteral("ANIO")), QStringLiteral("2009"));
    EXPECT_EQ(configuracion(QStringLiteral("MES")), QStringLiteral("4"));
    const EstadoTrabajo& e = entorno.contexto.estado;
    EXPECT_EQ(e.nit_agente_actual, QStringLiteral("124"));
    EXPECT_EQ(e.periodo_actual, kPeriodo2010);
    EXPECT_EQ(e.anio_actual, 0);
    EXPECT_EQ(e.mes_actual, 0);
    // titulo_anual_guardado builds the title from the saved settings, the same text an annual
    // activation returns.
    EXPECT_EQ(titulo_anual_guardado(), QStringLiteral("Corvalin - Periodo Anual Del 01/01/2010 al 31/12/2010 - NIT 124"));
}

TEST_F(Anual, GrabaSinBaseDeDatosNoGuardaNada)
{
    // With no database the NIT cannot be checked: the save throws, and neither PERACT nor PER is
    // written.
    entorno.contexto.estado.carpeta_bd = entorno.carpeta() + QStringLiteral("/no_existe/");
    EXPECT_THROW(graba_periodo_anual(QStringLiteral("124"), kPeriodo2010), ErrorBD);
    EXPECT_EQ(configuracion(QStringLiteral("PERACT")), QString());
    EXPECT_EQ(configuracion(QStringLiteral("PER")), QString());
    EXPECT_EQ(entorno.contexto.estado.periodo_actual, QString());
}

} // namespace
