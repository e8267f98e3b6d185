/*
 * Checks how calcula_proyectada fills a ModeloProyectada. Boxes 31 and 33 plus the personal
 * deduction give boxes 39 and 40, and the annualised tax gives boxes 42 to 45 and the colours of
 * two labels. The ConMensajes fixture installs a Contexto whose message boxes go to a
 * MensajesGuion, so tests can count the boxes the computation shows. Seeded "antes" text and
 * kColorPrevio show which boxes and labels were left untouched. The cases cover a stop before the
 * tax (Detenido), an input with no employee (SinImpuesto), and refusals, which show one
 * exclamation box and leave the tax boxes as they were.
 */
#include "platform/Contexto.h"
#include "tests/support/MensajesGuion.h"
#include "tests/withholding/projected/EntradasPrueba.h"
#include "withholding/projected/CProyectada.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// The period is 2010, or the year of a later start.
EntradasAnualizacion empleado(QDate inicio, QDate fin = QDate(), std::vector<FilaExpatrono> expatronos = {})
{
    // For a start in 2011, for example, the period year becomes 2011 instead of 2010.
    return entradas(inicio, fin, std::move(expatronos), inicio.year() > 2010 ? inicio.year() : 2010);
}

// What a box or label held before the computation; seen again afterwards, it was not touched.
constexpr ColorBGR kColorPrevio = 0x00123456;

// One window case: box inputs, annualisation inputs, the expected ResultadoCalculo, and the text
// and colours expected afterwards.
struct Caso {
    const char* nombre;
    const char* nit;
    const char* c31;
    const char* c33;
    const char* c43_antes;
    EntradasAnualizacion entradas;
    ResultadoCalculo resultado;
    // Expected boxes.
    const char *c39, *c40, *c42, *c43, *c44, *c45;
    const char* caption_renta;  // caption of Renta_Imponible
    ColorBGR color_renta;
    ColorBGR color_impuesto;    // of IMPUESTO2
};

// Boxes go to a scripted message stand-in; the computation itself is fed its inputs.
class ConMensajes : public ::testing::Test {
protected:
    // The context must be installed before calcula_proyectada runs so its message boxes reach
    // mensajes. The destructor uninstalls it so nothing keeps pointing at this fixture's context
    // once it is destroyed.
    ConMensajes()
    {
        contexto.mensajes = &mensajes;
        instala_contexto(&contexto);
    }
    ~ConMensajes() override { instala_contexto(nullptr); }

    // Seeds each output box with an "antesNN" marker. Box 43's seed varies per case because an
    // empty box 43 stays empty and so changes what can be withheld.
    static ModeloProyectada modelo(const char* nit, const char* c31, const char* c33, const char* c43)
    {
        ModeloProyectada m;
        m.Casilla3 = QString::fromUtf8(nit);
        m.Casilla31 = QString::fromUtf8(c31);
        m.Casilla33 = QString::fromUtf8(c33);
        m.Casilla40 = QStringLiteral("antes40");
        m.Casilla42 = QStringLiteral("antes42");
        m.Casilla43 = QString::fromUtf8(c43);
        m.Casilla44 = QStringLiteral("antes44");
        m.Casilla45 = QStringLiteral("antes45");
        m.Renta_Imponible = {QStringLiteral("antes"), kColorPrevio};
        m.IMPUESTO2 = {caption_impuesto_sujeto(), kColorPrevio};
        return m;
    }

    MensajesGuion mensajes;
    Contexto contexto;
};

class CalculaProyectada : public ConMensajes, public ::testing::WithParamInterface<Caso> {};

TEST_P(CalculaProyectada, CasillasYEtiquetas)
{
    const Caso& c = GetParam();
    ModeloProyectada m = modelo(c.nit, c.c31, c.c33, c.c43_antes);
    EXPECT_EQ(calcula_proyectada(m, c.entradas), c.resultado);
    // Non-negative amounts are written with a leading space and negative ones with a minus sign,
    // as " 79200" and "-6000" show.
    EXPECT_EQ(m.Casilla39.toStdString(), c.c39);
    EXPECT_EQ(m.Casilla40.toStdString(), c.c40);
    EXPECT_EQ(m.Casilla42.toStdString(), c.c42);
    EXPECT_EQ(m.Casilla43.toStdString(), c.c43);
    EXPECT_EQ(m.Casilla44.toStdString(), c.c44);
    EXPECT_EQ(m.Casilla45.toStdString(), c.c45);
    EXPECT_EQ(m.Renta_Imponible.caption.toStdString(), c.caption_renta);
    EXPECT_EQ(m.Renta_Imponible.fondo, c.color_renta);
    EXPECT_EQ(m.IMPUESTO2.fondo, c.color_impuesto);
    EXPECT_EQ(m.IMPUESTO2.caption, caption_impuesto_sujeto());
    // Box 32 holds the personal deduction, and box 39 is that 36000 plus box 33.
    EXPECT_EQ(m.Casilla32, QStringLiteral("36000"));
    // None of these cases may show a message box; only refusals do.
    EXPECT_TRUE(mensajes.cajas().isEmpty());
}

using R = ResultadoCalculo;
const QDate sin_fin;
const char* const kRenta = "Renta Imponible";
const char* const kPerdida = "Pérdida Fiscal";

// Box 40 is box 31 less box 39, and box 43 is 6% of box 31 (120000 → 7200). Box 44 is box 42 less
// box 43, not below 0, less the former employers' withholding: 12590 − 7200 = 5390. Box 45 is box
// 44 divided by the months: 5390 / 12 = 449.17.
INSTANTIATE_TEST_SUITE_P(Casos, CalculaProyectada, ::testing::Values(
    // 120000 of income, 4800 of social security, the whole year.
    Caso{"EjemploDeTodoElAnio", "6K", " 120000", "4800", "0", empleado(d(1, 1, 2010)), R::Completo,
         " 40800", " 79200", " 12590", " 7200", " 5390", "449.166666666667", kRenta, kAzulEtiqueta, kAzulEtiqueta},
    Caso{"SinRentaTotalSoloLasDeducciones", "6K", "", "", "antes43", empleado(d(1, 1, 2010)), R::Detenido,
         " 36000", "antes40", "antes42", "antes43", "antes44", "antes45", "antes", kColorPrevio, kColorPrevio},
    Caso{"SoloLaDeduccionPersonal", "6K", "0", "", "antes43", empleado(d(1, 1, 2010)), R::Detenido,
         " 36000", "antes40", "antes42", "antes43", "antes44", "antes45", "antes", kColorPrevio, kColorPrevio},
    Caso{"CualquierDiferenciaDeMenos36000", "6K", "1000", "1000", "antes43", empleado(d(1, 1, 2010)), R::Detenido,
         " 37000", "antes40", "antes42", "antes43", "antes44", "antes45", "antes", kColorPrevio, kColorPrevio},
    Caso{"PerdidaFiscal", "6K", "30000", "", "0", empleado(d(1, 1, 2010)), R::Completo,
         " 36000", "-6000", " 0", " 1800", "0", "0", kPerdida, kRojoClaro, kRojoClaro},
    Caso{"RentaImponibleCero", "6K", "36000", "", "0", empleado(d(1, 1, 2010)), R::Completo,
         " 36000", " 0", " 0", " 2160", "0", "0", kPerdida, kRojoClaro, kRojoClaro},
    // Without an employee nothing of the tax is computed; "1,234" reads 1.
    Caso{"SinNITNiImpuesto", "  ", "50000", "1,234", "0", empleado(d(1, 1, 2010)), R::SinImpuesto,
         " 36001", " 13999", "antes42", " 3000", "antes44", "antes45", kRenta, kAzulEtiqueta, kColorPrevio},
    // A cleared window: box 43 stays empty, so there is nothing to withhold.
    Caso{"CreditoVacioTrasLimpiar", "6K", "0", "100", "", empleado(d(1, 1, 2010)), R::Completo,
         " 36100", "-36100", " 0", "", "0", "0", kPerdida, kRojoClaro, kColorPrevio},
    Caso{"CreditoConTodosSusDigitos", "6K", "12345.67", "", "0", empleado(d(1, 1, 2010)), R::Completo,
         " 36000", "-23654.33", " 0", " 740.7402", "0", "0", kPerdida, kRojoClaro, kRojoClaro},
    // By days, box 45 still divides by the whole months April to December.
    Caso{"PorDiasDivideEntreLosMeses", "6K", "116000", "", "0", empleado(d(16, 3, 2010)), R::Completo,
         " 36000", " 80000", " 13408.9", " 6960", " 6448.9", "716.544444444444", kRenta, kAzulEtiqueta, kAzulEtiqueta},
    Caso{"AnioCompletoPorDiasDivideEntreDoce", "6K", "116000", "", "0", empleado(d(1, 1, 2012), d(31, 12, 2012)), R::Completo,
         " 36000", " 80000", " 12741.1", " 6960", " 5781.1", "481.758333333333", kRenta, kAzulEtiqueta, kAzulEtiqueta},
    Caso{"CubiertoDivideEntreLosMesesQueFaltan", "6K", "116000", "", "0",
         empleado(d(15, 7, 2010), sin_fin, {{d(1, 1, 2010), d(14, 7, 2010), 0}}), R::Completo,
         " 36000", " 80000", " 12750", " 6960", " 5790", "1158", kRenta, kAzulEtiqueta, kAzulEtiqueta},
    // Former employers withheld: box 44 keeps its sign and the label its colour.
    Caso{"ExpatronosRetuvieronDeMas", "6K", "100000", "", "0",
         empleado(d(1, 7, 2010), sin_fin, {{d(1, 1, 2010), d(30, 6, 2010), 9000}}), R::Completo,
         " 36000", " 64000", " 9600", " 6000", "-5400", "0", kRenta, kAzulEtiqueta, kColorPrevio},
    // ... and box 45 spreads it over the months with this agent alone (July to December).
    Caso{"ExpatronosRetuvieronDivideEntreMesesConElAgente", "6K", "100000", "", "0",
         empleado(d(1, 7, 2010), sin_fin, {{d(1, 1, 2010), d(30, 6, 2010), 1000}}), R::Completo,
         " 36000", " 64000", " 9600", " 6000", " 2600", "433.333333333333", kRenta, kAzulEtiqueta, kColorPrevio},
    // A December start leaves no month to divide by, but nothing is left to withhold either.
    Caso{"SinMesesPeroSinNadaQueRetener", "6K", "40000", "", "0",
         empleado(d(15, 12, 2010), sin_fin, {{d(1, 1, 2010), d(14, 12, 2010), 0}}), R::Completo,
         " 36000", " 4000", " 600", " 2400", "0", "0", kRenta, kAzulEtiqueta, kRojoClaro}),
    [](const auto& i) { return std::string(i.param.nombre); });

struct Rechazo {
    const char* nombre;
    EntradasAnualizacion entradas;
    MotivoRechazo motivo;
};

// Both period dates are cleared, which makes the annualisation refuse with FechaInvalida.
EntradasAnualizacion sin_periodo()
{
    EntradasAnualizacion e = empleado(d(1, 1, 2010));
    e.inicio_periodo = e.fin_periodo = QDate();
    return e;
}

class RechazaProyectada : public ConMensajes, public ::testing::WithParamInterface<Rechazo> {};

TEST_P(RechazaProyectada, AvisaYDejaLasCasillasDelImpuesto)
{
    // Box 31 of 500000 gives box 40 of 500000 − 36000 = 464000 and box 43 of 6% = 30000.
    ModeloProyectada m = modelo("6K", "500000", "", "0");
    const ResultadoCalculo r = calcula_proyectada(m, GetParam().entradas);
    EXPECT_EQ(r, ResultadoCalculo::Rechazado);
    // A refused result must not allow saving.
    EXPECT_FALSE(permite_grabar(r));
    // What comes before the tax is computed as ever.
    EXPECT_EQ(m.Casilla39, QStringLiteral(" 36000"));
    EXPECT_EQ(m.Casilla40, QStringLiteral(" 464000"));
    EXPECT_EQ(m.Casilla43, QStringLiteral(" 30000"));
    EXPECT_EQ(m.Renta_Imponible.caption, caption_renta_imponible());
    // The tax boxes and their label are left as they were.
    EXPECT_EQ(m.Casilla42, QStringLiteral("antes42"));
    EXPECT_EQ(m.Casilla44, QStringLiteral("antes44"));
    EXPECT_EQ(m.Casilla45, QStringLiteral("antes45"));
    EXPECT_EQ(m.IMPUESTO2.fondo, kColorPrevio);
    ASSERT_EQ(mensajes.cajas().size(), 1);
    const MensajesGuion::Caja& caja = mensajes.cajas().first();
    // The box text must match the reason's own message and must not be empty.
    EXPECT_EQ(caja.texto, mensaje_rechazo(GetParam().motivo));
    EXPECT_FALSE(caja.texto.isEmpty());
    EXPECT_EQ(caja.titulo, QStringLiteral("Corvalin"));
    EXPECT_EQ(caja.icono, Icono::Exclamacion);
    EXPECT_EQ(caja.botones, Botones::Aceptar);
}

INSTANTIATE_TEST_SUITE_P(Casos, RechazaProyectada, ::testing::Values(
    Rechazo{"NingunDiaTrabajado", empleado(d(31, 12, 2012)), MotivoRechazo::DiasCero},
    // Former employers withheld and the first whole month would be January of next year.
    Rechazo{"NingunMesConElAgente", empleado(d(15, 12, 2010), QDate(), {{d(1, 1, 2010), d(30, 11, 2010), 500}}), MotivoRechazo::MesesCero},
    // The former employers cover the year up to a start in December: 12 - 12 months.
    Rechazo{"CubiertoConInicioEnDiciembre", empleado(d(15, 12, 2010), QDate(), {{d(1, 1, 2010), d(14, 12, 2010), 0}}), MotivoRechazo::MesesCero},
    Rechazo{"ContadorDeMesesDesbordado", empleado(d(1, 3, 2010), QDate(), {{d(1, 1, 1), d(31, 12, 2009), 0}, {d(1, 1, 1), d(31, 12, 2009), 0}}),
            MotivoRechazo::Desbordamiento},
    Rechazo{"SinPeriodoAnual", sin_periodo(), MotivoRechazo::FechaInvalida}),
    [](const auto& i) { return std::string(i.param.nombre); });

// total_renta_neta sums boxes 21, 24 and 30 and txt_renex2, and writes the result with a leading
// space: 100000 + 2000.5 + 1 + 300 = 102301.5. An empty model gives " 0".
TEST(TotalRentaNeta, SumaPropiaOtrosYExpatronosConBlancoInicial)
{
    ModeloProyectada m;
    m.casilla21 = QStringLiteral("100000");
    m.casilla24 = QStringLiteral("2000.5");
    m.casilla30 = QStringLiteral("1,000");  // reads 1
    m.txt_renex2 = QStringLiteral("300");
    EXPECT_EQ(total_renta_neta(m), QStringLiteral(" 102301.5"));
    EXPECT_EQ(total_renta_neta(ModeloProyectada{}), QStringLiteral(" 0"));
}

// A default model must match the window as it opens. The colour checks pin each component of the
// two label colours.
TEST(ModeloProyectada, AbreComoLaVentana)
{
    const ModeloProyectada m;
    EXPECT_EQ(m.Casilla32, QStringLiteral("36000"));
    EXPECT_EQ(m.Renta_Imponible.caption, QStringLiteral("Renta Imponible"));
    EXPECT_EQ(m.Renta_Imponible.fondo, kAzulEtiqueta);
    EXPECT_EQ(m.IMPUESTO2.fondo, kAzulEtiqueta);
    EXPECT_EQ(rojo_de(kAzulEtiqueta), 62);
    EXPECT_EQ(verde_de(kAzulEtiqueta), 109);
    EXPECT_EQ(azul_de(kAzulEtiqueta), 234);
    EXPECT_EQ(rojo_de(kRojoClaro), 255);
    EXPECT_EQ(verde_de(kRojoClaro), 128);
    EXPECT_EQ(azul_de(kRojoClaro), 128);
}

} // namespace
