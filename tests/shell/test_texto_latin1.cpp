#include "shell/TextoLatin1.h"
#include <gtest/gtest.h>

namespace {

struct Caso {
    const char* nombre;
    QString texto;
    QByteArray bytes;
};

class TextoLatin1 : public ::testing::TestWithParam<Caso> {};

TEST_P(TextoLatin1, UnSignoPorCaracterQueNoCabe)
{
    EXPECT_EQ(a_latin1(GetParam().texto), GetParam().bytes);
    EXPECT_EQ(linea_latin1(GetParam().texto), GetParam().bytes + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Textos, TextoLatin1,
    ::testing::Values(Caso{"Ascii", QStringLiteral("Calle 5 #3"), "Calle 5 #3"},
                      Caso{"AcentosDelJuego", QStringLiteral("Ñandú Pérez ¿ü?"), "\xD1" "and\xFA P\xE9rez \xBF\xFC?"},
                      Caso{"FueraDelJuego", QStringLiteral("Łódź €5"), "?\xF3" "d? ?5"},
                      // A character outside the 16-bit range is one "?", not one per half.
                      Caso{"ParSustituto", QStringLiteral("a😀b"), "a?b"},
                      Caso{"MitadSuelta", QString(QChar(0xD800)) + QStringLiteral("x"), "?x"},
                      Caso{"Vacio", QString(), ""}),
    [](const auto& info) { return std::string(info.param.nombre); });

} // namespace
