// A declaration's amount boxes go into their table's row with the blank rule of each column, and
// come back as the boxes show a stored amount, but for the boxes the window keeps on loading.
#include "withholding/comun/CasillaGuardada.h"
#include <gtest/gtest.h>

namespace {

// A case of monto_guardado: a box's text, the blank rule of its column and the variant the column
// should receive. A text result, such as an empty string under Rechaza, is a value the column's
// check refuses.
struct MontoGuardado {
    const char* nombre;
    const char* texto;
    SiVacia vacia;
    QVariant esperado;  // a text is what the column's check refuses
};

class MontoGuardadoDeCasilla : public ::testing::TestWithParam<MontoGuardado> {};

TEST_P(MontoGuardadoDeCasilla, SeGuardaComoDiceSuColumna)
{
    const MontoGuardado& c = GetParam();
    // The test compares nullness, type and string form, so a null QVariant and an empty QString
    // count as different results. A double 1000.0 and the text "1,000" are also told apart.
    const QVariant v = monto_guardado(QString::fromUtf8(c.texto), c.vacia);
    EXPECT_EQ(v.isNull(), c.esperado.isNull());
    EXPECT_EQ(v.typeId(), c.esperado.typeId());
    EXPECT_EQ(v.toString().toStdString(), c.esperado.toString().toStdString());
}

// Blanks around the text are dropped: " 800.25 " stores 800.25. Empty or all-blank text gives null
// under Nulo, 0.0 under Cero, and an empty string under Rechaza. Text that is not a number stays
// text under any rule, so "1,000" is kept as it is.
INSTANTIATE_TEST_SUITE_P(
    Casos, MontoGuardadoDeCasilla,
    ::testing::Values(MontoGuardado{"Monto", "1500", SiVacia::Rechaza, 1500.0},
                      MontoGuardado{"ConBlancos", " 800.25 ", SiVacia::Nulo, 800.25},
                      MontoGuardado{"Exponente", "1E3", SiVacia::Cero, 1000.0},
                      MontoGuardado{"Negativo", "-3", SiVacia::Cero, -3.0},
                      MontoGuardado{"VaciaNula", "", SiVacia::Nulo, QVariant()},
                      MontoGuardado{"VaciaCero", "", SiVacia::Cero, 0.0},
                      MontoGuardado{"SoloBlancosCero", "   ", SiVacia::Cero, 0.0},
                      MontoGuardado{"VaciaRechazada", "", SiVacia::Rechaza, QString(QLatin1String(""))},
                      MontoGuardado{"TextoNoEsCero", "abc", SiVacia::Cero, QStringLiteral("abc")},
                      MontoGuardado{"MilesNoSeLeen", "1,000", SiVacia::Nulo, QStringLiteral("1,000")}),
    [](const ::testing::TestParamInfo<MontoGuardado>& i) { return std::string(i.param.nombre); });

struct FilaPrueba {
    QVariant requerido, opcional, nulo;
};
inline constexpr DefinicionTabla kTablaPrueba{"prueba",
                                              {COLUMNA_DE(FilaPrueba, requerido, SiVacia::Rechaza),
                                               COLUMNA_DE(FilaPrueba, opcional, SiVacia::Cero), COLUMNA_DE(FilaPrueba, nulo)}};
struct ModeloPrueba {
    QString a, b, c;
};
// The false on the third entry stores box c but leaves it out of muestra_casillas. It is one of
// the boxes the window keeps on loading.
constexpr CasillaGuardada<FilaPrueba, ModeloPrueba> kCasillas[] = {
    {&FilaPrueba::requerido, &ModeloPrueba::a}, {&FilaPrueba::opcional, &ModeloPrueba::b}, {&FilaPrueba::nulo, &ModeloPrueba::c, false}};

TEST(CasillasGuardadas, CadaCasillaVaConLaReglaDeSuColumnaYVuelveSiSeCarga)
{
    FilaPrueba f;
    // "12.5" becomes 12.5. The empty box b goes to column opcional as 0.0 by its Cero rule. The
    // empty box c leaves column nulo null.
    guarda_casillas(kTablaPrueba, kCasillas, ModeloPrueba{"12.5", "", ""}, f);
    EXPECT_EQ(f.requerido, QVariant(12.5));
    EXPECT_EQ(f.opcional, QVariant(0.0));
    EXPECT_TRUE(f.nulo.isNull());

    ModeloPrueba m{"", "", "queda"};
    // A stored 0.1 + 0.2 shows as "0.3", not as every binary digit. The null opcional shows as an
    // empty string. Box c keeps "queda" because its entry is not put back.
    muestra_casillas(kCasillas, FilaPrueba{0.1 + 0.2, QVariant(), 7.0}, m);
    EXPECT_EQ(m.a, QStringLiteral("0.3"));
    EXPECT_EQ(m.b, QString());
    EXPECT_EQ(m.c, QStringLiteral("queda"));
}

} // namespace
