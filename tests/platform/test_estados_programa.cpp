#include "platform/Contexto.h"
#include <gtest/gtest.h>

namespace {

// Counts its live copies, so a test sees when a record is made and when it goes.
struct Registro {
    static inline int vivos = 0;
    int valor = 7;
    Registro() { ++vivos; }
    ~Registro() { --vivos; }
};
struct OtroRegistro {
    int valor = 0;
};

TEST(EstadosPrograma, UnRegistroPorTipoYContextoHechoAlPedirloYDestruidoConElContexto)
{
    {
        Contexto uno;
        EXPECT_EQ(Registro::vivos, 0);
        Registro& r = uno.estados.de<Registro>();
        EXPECT_EQ(Registro::vivos, 1);
        r.valor = 9;
        EXPECT_EQ(&uno.estados.de<Registro>(), &r);
        uno.estados.de<OtroRegistro>().valor = 3;  // another type, another record
        EXPECT_EQ(uno.estados.de<Registro>().valor, 9);

        Contexto dos;
        EXPECT_EQ(dos.estados.de<Registro>().valor, 7);
        EXPECT_EQ(dos.estados.de<OtroRegistro>().valor, 0);
        EXPECT_EQ(Registro::vivos, 2);
    }
    EXPECT_EQ(Registro::vivos, 0);
}

} // namespace
