#include "withholding/final/CDefinitiva.h"
#include "withholding/updated/CActualizada.h"
#include <gtest/gtest.h>
#include <map>
#include <set>

// What each declaration's clear empties and what it keeps: every box is filled, the label
// colours changed, and the clear must leave exactly the kept boxes as they were.
namespace {

using Campos = std::map<std::string, QString*>;

Campos comunes(ModeloDeclaracion& m)
{
    return {{"Casilla3", &m.Casilla3},     {"Casilla4", &m.Casilla4},     {"casilla21", &m.casilla21},  {"Casilla22", &m.Casilla22},
            {"Casilla23", &m.Casilla23},   {"casilla24", &m.casilla24},   {"Casilla25", &m.Casilla25},  {"Casilla26", &m.Casilla26},
            {"casilla27", &m.casilla27},   {"Casilla28", &m.Casilla28},   {"Casilla29", &m.Casilla29},  {"casilla30", &m.casilla30},
            {"txt_nitex1", &m.txt_nitex1}, {"txt_nomex1", &m.txt_nomex1}, {"txt_renex1", &m.txt_renex1}, {"txt_nitex2", &m.txt_nitex2},
            {"txt_nomex2", &m.txt_nomex2}, {"txt_renex2", &m.txt_renex2}, {"txt_nitex3", &m.txt_nitex3}, {"txt_nomex3", &m.txt_nomex3},
            {"txt_renex3", &m.txt_renex3}, {"Casilla31", &m.Casilla31},   {"Casilla32", &m.Casilla32},  {"Casilla33", &m.Casilla33},
            {"Casilla34", &m.Casilla34},   {"Casilla36", &m.Casilla36},   {"Casilla37", &m.Casilla37},  {"Casilla38", &m.Casilla38},
            {"Casilla39", &m.Casilla39},   {"Casilla40", &m.Casilla40},   {"Casilla42", &m.Casilla42}};
}

Campos campos(ModeloActualizada& m)
{
    Campos c = comunes(m);
    c.insert({{"cmb_meses", &m.cmb_meses}, {"Casilla35", &m.Casilla35}, {"Casilla43", &m.Casilla43}, {"Casilla44", &m.Casilla44},
              {"Casilla45", &m.Casilla45}, {"txt_retenacum", &m.txt_retenacum}, {"txt_subtotal", &m.txt_subtotal}});
    return c;
}

Campos campos(ModeloDefinitiva& m)
{
    Campos c = comunes(m);
    c.insert({{"Casilla19", &m.Casilla19}, {"Casilla20", &m.Casilla20}, {"Casilla35", &m.Casilla35}, {"Casilla48", &m.Casilla48},
              {"Casilla49", &m.Casilla49}, {"Casilla50", &m.Casilla50}, {"Casilla51", &m.Casilla51}, {"Casilla52", &m.Casilla52},
              {"Casilla53", &m.Casilla53}, {"Casilla54", &m.Casilla54}});
    return c;
}

const std::set<std::string> kEmpleado{"Casilla3", "Casilla4"};
const std::set<std::string> kExpatronos{"txt_nitex1", "txt_nomex1", "txt_renex1", "txt_nitex2", "txt_nomex2",
                                        "txt_renex2", "txt_nitex3", "txt_nomex3", "txt_renex3"};

std::set<std::string> mas(std::set<std::string> a, const std::set<std::string>& b)
{
    a.insert(b.begin(), b.end());
    return a;
}

template <class M>
void comprueba(void (*limpia)(M&), const std::set<std::string>& quedan)
{
    M m;
    for (auto& [nombre, c] : campos(m))
        *c = QString::fromStdString("v_" + nombre);
    m.Renta_Imponible = {QStringLiteral("Pérdida Fiscal"), 0x0000FF};
    m.IMPUESTO2 = {QStringLiteral("Otro"), 0x0000FF};
    limpia(m);
    for (auto& [nombre, c] : campos(m))
        EXPECT_EQ(*c, quedan.count(nombre) ? QString::fromStdString("v_" + nombre) : QString()) << nombre;
    // Only the colour goes back: the captions stay as the computation left them.
    EXPECT_EQ(m.Renta_Imponible.caption, QStringLiteral("Pérdida Fiscal"));
    EXPECT_EQ(m.Renta_Imponible.fondo, kAzulEtiqueta);
    EXPECT_EQ(m.IMPUESTO2.caption, QStringLiteral("Otro"));
    EXPECT_EQ(m.IMPUESTO2.fondo, kAzulEtiqueta);
}

} // namespace

TEST(LimpiezaDeclaraciones, CadaLimpiezaVaciaLoSuyoYGuardaLoDemas)
{
    const std::set<std::string> actualizada{"Casilla32", "cmb_meses"};
    const std::set<std::string> definitiva{"Casilla32", "Casilla19", "Casilla20"};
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
