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

struct CasoApartar {
    const char* nombre;
    QRect ventana;
    QRect esperado;
};

class ApartaParaLaAyuda : public ::testing::TestWithParam<CasoApartar> {};

// Where the window goes so that the narrowest help fits beside it; once there, the help placed
// beside it covers none of it, and both stay on the screen.
TEST_P(ApartaParaLaAyuda, SoloLoNecesario)
{
    const CasoApartar& c = GetParam();
    const QRect apartada = aparta_para(c.ventana, kMinimo, kPantalla);
    EXPECT_EQ(apartada, c.esperado);
    if (apartada != c.ventana) {
        EXPECT_TRUE(kPantalla.contains(apartada));
        const QRect ayuda = lugar_junto_a(apartada, kDeseado, kMinimo, kPantalla);
        EXPECT_FALSE(ayuda.intersects(apartada));
        EXPECT_TRUE(kPantalla.contains(ayuda));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ventanas, ApartaParaLaAyuda,
    ::testing::Values(
        // One side has room already: the window stays.
        CasoApartar{"UnLadoTieneLugar", QRect(50, 100, 500, 400), QRect(50, 100, 500, 400)},
        CasoApartar{"JustoElMinimoALaDerecha", QRect(400, 100, 760, 400), QRect(400, 100, 760, 400)},
        // Centred with too little room on each side: it moves to the left, just enough.
        CasoApartar{"CentradaSeCorreALaIzquierda", QRect(400, 150, 800, 600), QRect(360, 150, 800, 600)},
        // More room on the left: it moves to the right.
        CasoApartar{"SeCorreALaDerecha", QRect(420, 150, 800, 600), QRect(440, 150, 800, 600)},
        // The window and the narrowest help take the whole width: the window goes to the edge.
        CasoApartar{"AmbasJustoCaben", QRect(220, 150, 1160, 600), QRect(0, 150, 1160, 600)},
        // No room for both: the window stays and the help covers part of it.
        CasoApartar{"SinLugarParaAmbas", QRect(200, 100, 1200, 500), QRect(200, 100, 1200, 500)},
        CasoApartar{"Maximizada", QRect(0, 30, 1600, 970), QRect(0, 30, 1600, 970)}),
    [](const ::testing::TestParamInfo<CasoApartar>& i) { return std::string(i.param.nombre); });

}  // namespace
