/*
 * Describes once, in a static table, every box and button the three declaration windows share: the
 * model field each is bound to, whether it holds text or an amount, and, per window (projection,
 * update, final), its hint and the control Enter moves to. casillas_declaracion copies this table
 * into a window's own table, taking the column for its Declaracion. leyendas_comunes gives the
 * fixed captions of the shared figure boxes.
 */
#include "withholding/comun/ui/CasillasDeclaracion.h"

namespace {
using D = ModeloDeclaracion;
}

namespace {

using Textos = std::array<const char*, 3>;  // projection, update, final

constexpr Textos ninguno{nullptr, nullptr, nullptr};
constexpr Textos igual(const char* texto) { return {texto, texto, texto}; }

// One other-employer row: name, NIT and net income, Enter going on to `tras_renta`.
void otro_patrono(std::vector<CasillaComun>& v, const char* nombre, QString D::*c_nombre, const char* nit, QString D::*c_nit,
                  const char* renta, QString D::*c_renta, Textos tras_renta)
{
    // Enter runs name to NIT to income in every window. Only the income's next control differs,
    // and the caller passes it.
    v.push_back({nombre, c_nombre, Conversion::Texto, {"Ingrese nombre otro patrono...", "Ingrese nombre del patrono...", "Ingrese nombre otro patrono..."}, igual(nit)});
    v.push_back({nit, c_nit, Conversion::Texto, {"Ingrese NIT otro patrono...", "Ingrese NIT del patrono...", "Ingrese NIT otro patrono..."}, igual(renta)});
    v.push_back({renta, c_renta, Conversion::Monto, {"Ingrese renta neta otro patrono...", "Ingrese renta neta...", "Ingrese renta neta otro patrono..."}, tras_renta});
}

std::vector<CasillaComun> describe()
{
    const Conversion texto = Conversion::Texto;
    const Conversion monto = Conversion::Monto;
    // Only the final declaration's NIT list sends Enter on to the employee's net income, and box
    // 21 has no hint in the projection.
    std::vector<CasillaComun> v{
        {"Casilla3", &D::Casilla3, texto, {"Seleccione NIT del empleado...", "Seleccione NIT...", "Seleccione NIT del empleado..."},
         {nullptr, nullptr, "casilla21"}},
        {"Casilla4", &D::Casilla4, texto, ninguno, ninguno},
        {"casilla21", &D::casilla21, monto, {nullptr, "Ingrese Renta Neta...", "Ingrese renta neta..."}, igual("Casilla23")},
    };
    // The calls chain the rows: the first income goes to the second row's name box Casilla26, and
    // the second income to Casilla29. The third income goes to the first former employer's NIT in
    // the projection, and straight to IGSS dues in Casilla33 elsewhere.
    otro_patrono(v, "Casilla23", &D::Casilla23, "Casilla22", &D::Casilla22, "casilla24", &D::casilla24, igual("Casilla26"));
    otro_patrono(v, "Casilla26", &D::Casilla26, "Casilla25", &D::Casilla25, "casilla27", &D::casilla27, igual("Casilla29"));
    otro_patrono(v, "Casilla29", &D::Casilla29, "Casilla28", &D::Casilla28, "casilla30", &D::casilla30,
                 {"txt_nitex1", "Casilla33", "Casilla33"});
    // The former employers' NIT boxes chain 1 to 2 to 3, then to Casilla33, with no hint in any
    // window.
    const std::pair<const char*, QString D::*> nits_ex[] = {{"txt_nitex1", &D::txt_nitex1}, {"txt_nitex2", &D::txt_nitex2}, {"txt_nitex3", &D::txt_nitex3}};
    const char* const tras_nit_ex[] = {"txt_nitex2", "txt_nitex3", "Casilla33"};
    for (int i = 0; i < 3; ++i)
        v.push_back({nits_ex[i].first, nits_ex[i].second, texto, ninguno, igual(tras_nit_ex[i])});
    // What the program fills: the former employers' names and incomes, the totals.
    const std::pair<const char*, QString D::*> llenadas[] = {
        {"txt_nomex1", &D::txt_nomex1}, {"txt_nomex2", &D::txt_nomex2}, {"txt_nomex3", &D::txt_nomex3},
        {"txt_renex1", &D::txt_renex1}, {"txt_renex2", &D::txt_renex2}, {"txt_renex3", &D::txt_renex3},
        {"Casilla31", &D::Casilla31},
    };
    // The txt_nomex prefix makes the name boxes text and the rest amounts. None of these has a
    // hint or an Enter move.
    for (const auto& [nombre, campo] : llenadas)
        v.push_back({nombre, campo, QByteArray(nombre).startsWith("txt_nomex") ? texto : monto, ninguno, ninguno});
    // Box 32 has no hint, and only in the final declaration does Enter move it on, to the first
    // former employer's NIT.
    v.push_back({"Casilla32", &D::Casilla32, monto, ninguno, {nullptr, nullptr, "txt_nitex1"}});
    // Box 34 goes on to 36 in the projection and to 35, which is not a common box, in the other
    // two. Box 38 ends at Calcular except in the final declaration, which goes on to Casilla48.
    const CasillaComun deducciones[] = {
        {"Casilla33", &D::Casilla33, monto, {"Ingrese cuotas IGSS...", "Ingrese valor por cuotas IGSS...", "Ingrese valor cuotas IGSS..."},
         igual("Casilla34")},
        {"Casilla34", &D::Casilla34, monto,
         {"Ingrese valor por primas de seguros...", "Ingrese valor por coutas de seguros...",
          "Ingrese valor por coutas de seguro y gastos médicos..."},
         {"Casilla36", "Casilla35", "Casilla35"}},
        {"Casilla36", &D::Casilla36, monto,
         {"Ingrese gastos médicos...", "Ingrese valor por coutas de pensiones alimenticias...", "Ingrese valor cuotas por pensión alimenticia..."},
         igual("Casilla37")},
        {"Casilla37", &D::Casilla37, monto,
         {"Ingrese otras deducciones (aguinaldo, bono 14 y prestaciones IGSS)...", "Ingrese valor otras deducciones...",
          "Ingrese otras deducciones (Aguinaldo, Bono 14 y prestaciones IGSS)..."},
         igual("Casilla38")},
        {"Casilla38", &D::Casilla38, monto,
         {"Ingrese otros gastos (donaciones, fianzas, colegiaturas profesionales y otros)...", "Ingrese valor otros gastos...",
          "Ingrese otros gastos (donaciones, fianzas, colegiaturas profesionales y otros)..."},
         {"Calcular", "Calcular", "Casilla48"}},
    };
    v.insert(v.end(), std::begin(deducciones), std::end(deducciones));
    for (const auto& [nombre, campo] : {std::pair{"Casilla39", &D::Casilla39}, {"Casilla40", &D::Casilla40}, {"Casilla42", &D::Casilla42}})
        v.push_back({nombre, campo, monto, ninguno, ninguno});
    const std::pair<const char*, Textos> botones[] = {
        {"Calcular", {"Presione para calcular la información...", "Si desea grabar, presione antes calcular...",
                      "Presione para calcular los datos ingresados..."}},
        {"Grabar", {"Presione para grabar la proyectada...", "Presione para grabar la actualización...", "Presione para grabar la definitiva..."}},
        {"Eliminar", {"Presione para eliminar la proyectada actual...", "Presione para eliminar esta actualización...",
                      "Presione para eliminar la definitiva actual..."}},
        {"Limpiar", igual("Presione para limpiar pantalla...")},
        {"Command4", igual("Presione para salir...")},
    };
    // Buttons carry a null field, which casillas_declaracion takes as a button and binds with no
    // conversion.
    for (const auto& [nombre, pistas] : botones)
        v.push_back({nombre, nullptr, texto, pistas, ninguno});
    return v;
}

} // namespace

const std::vector<CasillaComun>& casillas_comunes()
{
    // Built on first use and kept for the program's life, so every caller shares the one vector.
    static const std::vector<CasillaComun> casillas = describe();
    return casillas;
}

const std::vector<LeyendaComun>& leyendas_comunes()
{
    // Casilla40 has no fixed caption because its label's caption changes with the computation, so
    // leyenda_comun gives null for it.
    static const std::vector<LeyendaComun> leyendas{
        {&D::Casilla31, "Total Renta Neta"},
        {&D::Casilla32, "Deducciones personales (Art. 37 ley ISR)"},
        {&D::Casilla33, "Deducción valor de cuotas por contribuciones de seguro social y otros planes de previsión social"},
        {&D::Casilla34, "Valor primas por seguros de vida no dotales, accidentes, personales y de gastos médicos"},
        {&D::Casilla36, "Valor cuotas de pensiones alimenticias fijadas por sentencia judicial"},
        {&D::Casilla37, "Otras deducciones (aguinaldo, bono14, prestaciones IGSS y otros)"},
        {&D::Casilla38, "Otros gastos: (donaciones, fianzas, colegiaturas profesionales y otros)"},
        {&D::Casilla39, "Total de deducciones"},
        {&D::Casilla40, nullptr},
        {&D::Casilla42, "Impuesto anual a pagar"},
    };
    return leyendas;
}

void pinta_etiqueta(QLabel* etiqueta, const EtiquetaDeclaracion& estado)
{
    etiqueta->setText(estado.caption);
    const ColorBGR c = estado.fondo;
    // The BGR value is split into its red, green and blue bytes for the style sheet, so
    // kAzulEtiqueta gives rgb(62, 109, 234).
    etiqueta->setStyleSheet(
        QStringLiteral("background-color: rgb(%1, %2, %3); color: white;").arg(rojo_de(c)).arg(verde_de(c)).arg(azul_de(c)));
}
