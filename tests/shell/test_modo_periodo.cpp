/*
 * Tests how the four fields of the working state that say which period is chosen (the annual
 * period text, the agent's NIT, the year and the month) are turned into the answers the menus ask
 * for, and the warning box shown for each kind of missing period. Each ModoPeriodo_ case writes
 * those fields into a state with no database, then checks all four queries at once. The Avisos_
 * cases check the text, title, icon and button of each warning.
 */
#include "shell/ModoPeriodo.h"
#include "tests/support/EntornoPrueba.h"
#include <gtest/gtest.h>

namespace {

// A named state with the expected answers: whether an annual or a monthly period is chosen, the
// mode on its own, and the mode when an agent is also required.
struct CasoModo {
    const char* caso;
    const char* periodo;
    const char* nit;
    qint16 anio;
    qint16 mes;
    bool anual;
    bool mensual;
    ModoPeriodo modo;
    ModoPeriodo con_agente;
};

class ModoPeriodo_ : public ::testing::TestWithParam<CasoModo> {
protected:
    EntornoSinBD entorno;
};

TEST_P(ModoPeriodo_, LeeElEstadoDeTrabajo)
{
    const CasoModo& c = GetParam();
    EstadoTrabajo& e = entorno.contexto.estado;
    e.periodo_actual = QString::fromUtf8(c.periodo);
    e.nit_agente_actual = QString::fromUtf8(c.nit);
    e.anio_actual = c.anio;
    e.mes_actual = c.mes;
    // An annual period needs only its text, which is why "anual_sin_nit" counts as chosen; a
    // monthly period needs a year, a month and a NIT, which is why "mensual_sin_nit", "solo_mes"
    // and "solo_anio" do not.
    EXPECT_EQ(periodo_anual_elegido(), c.anual);
    EXPECT_EQ(periodo_mensual_elegido(), c.mensual);
    // A year or a month on its own is enough for modo_periodo to give Mensual, while
    // modo_periodo_con_agente gives Ninguno unless the period is complete and has a NIT.
    EXPECT_EQ(modo_periodo(), c.modo);
    EXPECT_EQ(modo_periodo_con_agente(), c.con_agente);
}

constexpr auto N = ModoPeriodo::Ninguno;
constexpr auto A = ModoPeriodo::Anual;
constexpr auto M = ModoPeriodo::Mensual;
const char* const kPeriodo = "Del 01/01/2010 al 31/12/2010";

// Each case's caso string becomes the test's name. In "ambos", modo_periodo prefers Anual while
// the agent-aware query prefers Mensual.
INSTANTIATE_TEST_SUITE_P(
    Casos, ModoPeriodo_,
    ::testing::Values(CasoModo{"nada", "", "", 0, 0, false, false, N, N},
                      CasoModo{"anual", kPeriodo, "124", 0, 0, true, false, A, A},
                      CasoModo{"anual_sin_nit", kPeriodo, "", 0, 0, true, false, A, N},
                      CasoModo{"mensual", "", "124", 2010, 3, false, true, M, M},
                      CasoModo{"mensual_sin_nit", "", "", 2010, 3, false, false, M, N},
                      CasoModo{"solo_mes", "", "124", 0, 3, false, false, M, N},
                      CasoModo{"solo_anio", "", "124", 2010, 0, false, false, M, N},
                      // Both kinds at once: each test keeps its own order of preference.
                      CasoModo{"ambos", kPeriodo, "124", 2010, 3, true, true, A, M}),
    [](const auto& info) { return std::string(info.param.caso); });

// A kind of missing period, and the exact text its warning must show.
struct CasoAviso {
    AvisoPeriodo aviso;
    const char* texto;
};

class Avisos_ : public ::testing::TestWithParam<CasoAviso> {
protected:
    EntornoSinBD entorno;
};

TEST_P(Avisos_, CajaDeExclamacionTituladaCorvalin)
{
    // Each call shows exactly one box, with the exclamation icon and a single Aceptar button.
    avisa_falta_periodo(GetParam().aviso);
    ASSERT_EQ(entorno.mensajes.cajas().size(), 1);
    const MensajesGuion::Caja& caja = entorno.mensajes.cajas().first();
    EXPECT_EQ(caja.texto, QString::fromUtf8(GetParam().texto));
    EXPECT_EQ(caja.titulo, QStringLiteral("Corvalin"));
    EXPECT_EQ(caja.icono, Icono::Exclamacion);
    EXPECT_EQ(caja.botones, Botones::Aceptar);
}

INSTANTIATE_TEST_SUITE_P(
    Textos, Avisos_,
    ::testing::Values(
        CasoAviso{AvisoPeriodo::Anual, "Para ingresar a esta opción debe seleccionar un periodo anual!"},
        CasoAviso{AvisoPeriodo::Mensual, "Para ingresar a esta opción debe seleccionar un periodo mensual!"},
        CasoAviso{AvisoPeriodo::AntesMensual, "Para ingresar a esta opción debe seleccionar antes un periodo mensual!"},
        CasoAviso{AvisoPeriodo::Periodo, "Para ingresar a esta opción debe seleccionar un periodo!"},
        CasoAviso{AvisoPeriodo::PeriodoYNit, "Para ingresar a esta opción debe seleccionar un periodo y NIT!"}));

} // namespace
