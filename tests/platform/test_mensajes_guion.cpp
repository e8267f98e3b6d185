#include "tests/support/MensajesGuion.h"
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// The scripted boxes fail the test on what it did not script, so that a forgotten answer can
// never pass for the default one.
TEST(MensajesGuion, UnaPreguntaSinRespuestaHaceFallarLaPruebaYSeRespondeLoQueMenosCambia)
{
    MensajesGuion mensajes;
    Respuesta r = Respuesta::Si;
    EXPECT_NONFATAL_FAILURE(r = mensajes.muestra(QStringLiteral("¿Borrar?"), QString(), Icono::Pregunta, Botones::SiNo),
                            "Pregunta sin respuesta en el guion: \"¿Borrar?\"");
    EXPECT_EQ(r, Respuesta::No);
    EXPECT_NONFATAL_FAILURE(r = mensajes.muestra(QStringLiteral("¿Seguir?"), QString(), Icono::Pregunta, Botones::AceptarCancelar),
                            "¿Seguir?");
    EXPECT_EQ(r, Respuesta::Cancelar);
    EXPECT_EQ(mensajes.inesperadas().size(), 2);
}

TEST(MensajesGuion, UnaRespuestaQueLaCajaNoOfreceHaceFallarLaPrueba)
{
    MensajesGuion mensajes;
    mensajes.responde(Respuesta::Si);
    EXPECT_NONFATAL_FAILURE(mensajes.muestra(QStringLiteral("Grabado"), QString(), Icono::Informacion, Botones::Aceptar),
                            "La caja \"Grabado\" no ofrece la respuesta del guion");
}

TEST(MensajesGuion, LoGuionadoYLosAvisosPasanEnSuOrden)
{
    MensajesGuion mensajes;
    mensajes.responde(Respuesta::Si);
    EXPECT_EQ(mensajes.muestra(QStringLiteral("¿Borrar?"), QString(), Icono::Pregunta, Botones::SiNoCancelar), Respuesta::Si);
    EXPECT_EQ(mensajes.muestra(QStringLiteral("Borrado"), QStringLiteral("Corvalin"), Icono::Informacion, Botones::Aceptar),
              Respuesta::Aceptar);
    EXPECT_EQ(mensajes.textos(), (QStringList{QStringLiteral("¿Borrar?"), QStringLiteral("Borrado")}));
    EXPECT_TRUE(mensajes.inesperadas().isEmpty());
}

// An answer scripted for a box that never came: the test did not see what it meant to check.
TEST(MensajesGuion, UnaRespuestaQueNingunaCajaPidioHaceFallarLaPrueba)
{
    EXPECT_NONFATAL_FAILURE(
        {
            MensajesGuion mensajes;
            mensajes.responde(Respuesta::Si);
        },
        "El guion tiene 1 respuesta(s) que ninguna caja pidió");
    MensajesGuion mensajes;
    mensajes.responde(Respuesta::Si);
    mensajes.responde(Respuesta::No);
    EXPECT_EQ(mensajes.muestra(QStringLiteral("¿Grabar?"), QString(), Icono::Pregunta, Botones::SiNo), Respuesta::Si);
    EXPECT_NONFATAL_FAILURE(mensajes.olvida(), "1 respuesta(s) que ninguna caja pidió; la última caja fue: \"¿Grabar?\"");
    // The forgotten answer is gone: the next question is unscripted.
    EXPECT_NONFATAL_FAILURE(mensajes.muestra(QStringLiteral("¿Borrar?"), QString(), Icono::Pregunta, Botones::SiNo),
                            "Pregunta sin respuesta en el guion");
}

} // namespace
