/*
 * Tests the two guards a period window uses. PeriodoDeVentana::actual captures the working period
 * when the window opens, and vigente or comprueba_vigente later tell whether the state still holds
 * that same period. admite_periodo lets a window load only when the kind of period it needs is
 * chosen, and otherwise shows one warning. Estado and pon write the four state fields directly, so
 * each case can open under one state, change to another, and compare the silent answer with the
 * one that warns.
 */
#include "shell/PeriodoDeVentana.h"
#include "tests/support/EntornoPrueba.h"
#include <gtest/gtest.h>

namespace {

// The only box comprueba_vigente shows, when the captured period no longer matches the state.
const char* const kCambiado = "El periodo de trabajo cambió desde que abrió esta ventana. "
                              "Ciérrela y vuelva a abrirla para trabajar en el periodo elegido.";
const char* const k2010 = "Del 01/01/2010 al 31/12/2010";
const char* const k2011 = "Del 01/01/2011 al 31/12/2011";

// A working state as the period windows set it: an annual period clears the month and year,
// a month clears the annual period.
struct Estado {
    const char* nit;
    const char* periodo;
    qint16 mes;
    qint16 anio;
};
constexpr Estado kNinguno{"", "", 0, 0};

// Writes all four fields every time, so nothing from the previous state remains to affect the next
// check.
void pon(EstadoTrabajo& e, const Estado& s)
{
    e.nit_agente_actual = QString::fromUtf8(s.nit);
    e.periodo_actual = QString::fromUtf8(s.periodo);
    e.mes_actual = s.mes;
    e.anio_actual = s.anio;
}

// A window opened in one state works in another: which refusal it gives, if any.
struct CasoVigente {
    const char* caso;
    Estado al_abrir;
    Estado despues;
    bool vigente;
};

class Vigente_ : public ::testing::TestWithParam<CasoVigente> {
protected:
    EntornoSinBD entorno;
};

TEST_P(Vigente_, SoloUnPeriodoCambiadoSeRechazaConSuAviso)
{
    const CasoVigente& c = GetParam();
    pon(entorno.contexto.estado, c.al_abrir);
    // The capture happens between the two pon calls, so only the state at opening is kept.
    const PeriodoDeVentana periodo = PeriodoDeVentana::actual();
    pon(entorno.contexto.estado, c.despues);
    EXPECT_EQ(periodo.vigente(), c.vigente);
    // vigente answers without showing a box; the box comes only from comprueba_vigente, which the
    // next line checks.
    EXPECT_TRUE(entorno.mensajes.cajas().isEmpty());
    EXPECT_EQ(periodo.comprueba_vigente(), c.vigente);
    EXPECT_EQ(entorno.mensajes.textos(), c.vigente ? QStringList() : QStringList{QString::fromUtf8(kCambiado)});
    if (!c.vigente) {
        EXPECT_EQ(entorno.mensajes.cajas().first().icono, Icono::Exclamacion);
        EXPECT_EQ(entorno.mensajes.cajas().first().botones, Botones::Aceptar);
    }
}

// Any difference refuses: another agent, period text, month or year, or a switch between the
// kinds. "anual_a_mensual" is refused even though month 12 of 2010 falls inside the captured
// annual period of 2010.
INSTANTIATE_TEST_SUITE_P(
    Casos, Vigente_,
    ::testing::Values(CasoVigente{"anual_igual", {"124", k2010, 0, 0}, {"124", k2010, 0, 0}, true},
                      CasoVigente{"anual_otro_agente", {"124", k2010, 0, 0}, {"125", k2010, 0, 0}, false},
                      CasoVigente{"anual_otro_periodo", {"124", k2010, 0, 0}, {"124", k2011, 0, 0}, false},
                      CasoVigente{"anual_a_mensual", {"124", k2010, 0, 0}, {"124", "", 12, 2010}, false},
                      CasoVigente{"anual_a_ninguno", {"124", k2010, 0, 0}, kNinguno, false},
                      CasoVigente{"mensual_igual", {"124", "", 3, 2010}, {"124", "", 3, 2010}, true},
                      CasoVigente{"mensual_otro_agente", {"124", "", 3, 2010}, {"125", "", 3, 2010}, false},
                      CasoVigente{"mensual_otro_mes", {"124", "", 3, 2010}, {"124", "", 4, 2010}, false},
                      CasoVigente{"mensual_otro_anio", {"124", "", 3, 2010}, {"124", "", 3, 2011}, false},
                      CasoVigente{"mensual_a_anual", {"124", "", 12, 2010}, {"124", k2010, 0, 0}, false}),
    [](const auto& info) { return std::string(info.param.caso); });

// The refusal at load: the kind a window needs against the kind chosen.
enum class Pide { Anual, Mensual };

// The kind of period the window asks for, the state to set, and the text of the warning expected.
struct CasoAdmite {
    const char* caso;
    Pide pide;
    Estado estado;
    const char* aviso;  // nullptr: admitted without a box
};

class Admite_ : public ::testing::TestWithParam<CasoAdmite> {
protected:
    EntornoSinBD entorno;
};

TEST_P(Admite_, SinElPeriodoQuePideAvisaUnaVez)
{
    const CasoAdmite& c = GetParam();
    pon(entorno.contexto.estado, c.estado);
    // The test works out the choice from the period queries and passes it to admite_periodo with
    // the matching warning, which is shown only when that choice is false.
    const bool elegido = c.pide == Pide::Anual ? periodo_anual_elegido() : periodo_mensual_elegido();
    const AvisoPeriodo aviso = c.pide == Pide::Anual ? AvisoPeriodo::Anual : AvisoPeriodo::Mensual;
    EXPECT_EQ(admite_periodo(elegido, aviso), c.aviso == nullptr);
    EXPECT_EQ(entorno.mensajes.textos(), c.aviso ? QStringList{QString::fromUtf8(c.aviso)} : QStringList());
}

const char* const kPideAnual = "Para ingresar a esta opción debe seleccionar un periodo anual!";
const char* const kPideMensual = "Para ingresar a esta opción debe seleccionar un periodo mensual!";

// A monthly period without an agent is refused, because the monthly query needs a NIT. A year and
// a month do not satisfy a window that needs an annual period.
INSTANTIATE_TEST_SUITE_P(Casos, Admite_,
                         ::testing::Values(CasoAdmite{"anual_sin_periodo", Pide::Anual, kNinguno, kPideAnual},
                                           CasoAdmite{"anual_con_mes", Pide::Anual, {"124", "", 3, 2010}, kPideAnual},
                                           CasoAdmite{"anual_con_anual", Pide::Anual, {"124", k2010, 0, 0}, nullptr},
                                           CasoAdmite{"mensual_sin_periodo", Pide::Mensual, kNinguno, kPideMensual},
                                           CasoAdmite{"mensual_con_anual", Pide::Mensual, {"124", k2010, 0, 0}, kPideMensual},
                                           CasoAdmite{"mensual_sin_agente", Pide::Mensual, {"", "", 3, 2010}, kPideMensual},
                                           CasoAdmite{"mensual_con_mes", Pide::Mensual, {"124", "", 3, 2010}, nullptr}),
                         [](const auto& info) { return std::string(info.param.caso); });

} // namespace
