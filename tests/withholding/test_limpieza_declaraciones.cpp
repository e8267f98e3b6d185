#include "withholding/final/CDefinitiva.h"
#include "withholding/final/CasillasDefinitiva.h"
#include "withholding/projected/CProyectada.h"
#include "withholding/projected/CasillasProyectada.h"
#include "withholding/updated/CActualizada.h"
#include "withholding/updated/CasillasActualizada.h"
#include <gtest/gtest.h>
#include <map>
#include <set>

// What each declaration's clear empties and what it keeps: every box is filled, the label
// colours changed, and the clear must leave exactly the kept boxes as they were.
namespace {

using Campos = std::map<std::string, QString*>;

// Every box of the model, as its declaration's description names them.
template <class Modelo, class Casillas>
Campos campos(const Casillas& casillas, Modelo& m)
{
    Campos c;
    for (const auto& casilla : casillas)
        c.emplace(casilla.nombre, &(m.*casilla.casilla));
    return c;
}
Campos campos(ModeloProyectada& m) { return campos(kCasillasProyectada, m); }
Campos campos(ModeloActualizada& m) { return campos(kCasillasActualizada, m); }
Campos campos(ModeloDefinitiva& m) { return campos(kCasillasDefinitiva, m); }

const std::set<std::string> kEmpleado{"Casilla3", "Casilla4"};
const std::set<std::string> kExpatronos{"txt_nitex1", "txt_nomex1", "txt_renex1", "txt_nitex2", "txt_nomex2",
                                        "txt_renex2", "txt_nitex3", "txt_nomex3", "txt_renex3"};

std::set<std::string> mas(std::set<std::string> a, const std::set<std::string>& b)
{
    a.insert(b.begin(), b.end());
    return a;
}

// What a clear does to the two labels: the update and the final declaration give back only the
// colour, the captions staying as the computation left them; the projection gives them back as
// the window opens.
enum class Etiquetas { SoloElColor, ComoAlAbrir };

template <class M>
void comprueba(void (*limpia)(M&), const std::set<std::string>& quedan, Etiquetas etiquetas = Etiquetas::SoloElColor)
{
    M m;
    for (auto& [nombre, c] : campos(m))
        *c = QString::fromStdString("v_" + nombre);
    m.Renta_Imponible = {QStringLiteral("Pérdida Fiscal"), 0x0000FF};
    m.IMPUESTO2 = {QStringLiteral("Otro"), 0x0000FF};
    limpia(m);
    for (auto& [nombre, c] : campos(m))
        EXPECT_EQ(*c, quedan.count(nombre) ? QString::fromStdString("v_" + nombre) : QString()) << nombre;
    const bool al_abrir = etiquetas == Etiquetas::ComoAlAbrir;
    EXPECT_EQ(m.Renta_Imponible.caption, al_abrir ? M().Renta_Imponible.caption : QStringLiteral("Pérdida Fiscal"));
    EXPECT_EQ(m.Renta_Imponible.fondo, kAzulEtiqueta);
    EXPECT_EQ(m.IMPUESTO2.caption, al_abrir ? M().IMPUESTO2.caption : QStringLiteral("Otro"));
    EXPECT_EQ(m.IMPUESTO2.fondo, kAzulEtiqueta);
}

} // namespace

TEST(LimpiezaDeclaraciones, CadaLimpiezaVaciaLoSuyoYGuardaLoDemas)
{
    const std::set<std::string> actualizada{"Casilla32", "cmb_meses"};
    const std::set<std::string> definitiva{"Casilla32", "Casilla19", "Casilla20"};
    {
        SCOPED_TRACE("limpia_montos_proyectada");
        comprueba<ModeloProyectada>(limpia_montos_proyectada, mas({"Casilla19", "Casilla32"}, kEmpleado), Etiquetas::ComoAlAbrir);
    }
    {
        SCOPED_TRACE("limpia_actualizada");
        comprueba<ModeloActualizada>(limpia_actualizada, actualizada);
    }
    {
        SCOPED_TRACE("limpia_montos");
        comprueba<ModeloActualizada>(limpia_montos, mas(actualizada, kEmpleado));
    }
    {
        SCOPED_TRACE("limpia_definitiva");
        comprueba<ModeloDefinitiva>(limpia_definitiva, definitiva);
    }
    {
        SCOPED_TRACE("limpia_casillas_definitiva");
        comprueba<ModeloDefinitiva>(limpia_casillas_definitiva, mas(mas(definitiva, kEmpleado), kExpatronos));
    }
}
