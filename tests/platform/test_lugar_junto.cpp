// Where the help goes beside the window it explains.
#include "platform/LugarJunto.h"
#include <gtest/gtest.h>

namespace {

struct CasoLugar {
    const char* nombre;
    QRect ventana;
    QRect esperado;
};

// A screen of 1600 x 1000 whose free area starts below a panel 30 pixels high; the help asks
// for 1000 x 680 and takes no less than 440 of width.
const QRect kPantalla(0, 30, 1600, 970);
const QSize kDeseado(1000, 680);
constexpr int kMinimo = 440;

class LugarJunto : public ::testing::TestWithParam<CasoLugar> {};

TEST_P(LugarJunto, AlLadoYDentroDeLaPantalla)
{
    const CasoLugar& c = GetParam();
    const QRect lugar = lugar_junto_a(c.ventana, kDeseado, kMinimo, kPantalla);
    EXPECT_EQ(lugar, c.esperado);
    EXPECT_TRUE(kPantalla.contains(lugar)) << "fuera de la pantalla";
}

INSTANTIATE_TEST_SUITE_P(
    Ventanas, LugarJunto,
    ::testing::Values(
        // Room enough on the right: beside it there, at the window's height, at full size.
        CasoLugar{"CabeALaDerecha", QRect(50, 100, 500, 400), QRect(550, 100, 1000, 680)},
        // Room enough only on the left.
        CasoLugar{"CabeSoloALaIzquierda", QRect(1050, 100, 500, 400), QRect(50, 100, 1000, 680)},
        // A centred window: neither side has the full width; the wider side, narrowed to it.
        CasoLugar{"CentradaSeAngostaAlLadoMayor", QRect(450, 150, 700, 600), QRect(1150, 150, 450, 680)},
        CasoLugar{"MasEspacioALaIzquierda", QRect(700, 150, 700, 600), QRect(0, 150, 700, 680)},
        // Less room than the narrowest help on both sides: it covers part of the window rather
        // than leaving the screen.
        CasoLugar{"SinEspacioCubrePocoDeLaVentana", QRect(300, 100, 1000, 500), QRect(1160, 100, 440, 680)},
        CasoLugar{"VentanaMaximizada", QRect(0, 30, 1600, 970), QRect(1160, 30, 440, 680)},
        // Near the bottom it rises so that it ends on the screen; above the panel it drops to it.
        CasoLugar{"SubeParaNoSalirPorAbajo", QRect(50, 600, 500, 300), QRect(550, 320, 1000, 680)},
        CasoLugar{"BajaHastaElAreaLibre", QRect(50, 0, 500, 300), QRect(550, 30, 1000, 680)},
        // A window partly off the screen: the help still goes beside it, on the screen.
        CasoLugar{"VentanaSalidaPorLaIzquierda", QRect(-200, 100, 500, 400), QRect(300, 100, 1000, 680)}),
    [](const ::testing::TestParamInfo<CasoLugar>& i) { return std::string(i.param.nombre); });

// A screen lower than the help asks for: the help takes its whole height, no more.
TEST(LugarJuntoPantallaChica, NoPasaDeLaPantalla)
{
    const QRect pantalla(0, 0, 800, 600);
    const QRect lugar = lugar_junto_a(QRect(100, 100, 300, 200), kDeseado, kMinimo, pantalla);
    EXPECT_EQ(lugar, QRect(360, 0, 440, 600));
}

}  // namespace
