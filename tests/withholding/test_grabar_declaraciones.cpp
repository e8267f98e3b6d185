/*
 * Runs each declaration's pre-save check on a model that would pass, changes it one case at a
 * time, and compares the first refusal returned: its text, icon and the box that gets focus. Each
 * suite builds a base model with con_casillas and applies the case's change. It then calls the
 * matching comprueba_grabar function and hands the RechazoGrabar to comprueba. The update suite
 * needs a working period in its fixture because its month check reads it. A last test gives the
 * three tax computations the same oversized former-employer periods and expects the same overflow
 * refusal and message from each.
 */
#include "tests/support/CasillasDeclaracion.h"
#include "tests/support/EntornoPrueba.h"
#include "withholding/final/CDefinitiva.h"
#include "withholding/final/CalculoDefinitiva.h"
#include "withholding/projected/AlmacenProyectada.h"
#include "withholding/projected/AnualizacionProyectada.h"
#include "withholding/updated/CActualizada.h"
#include "withholding/updated/CalculoActualizada.h"
#include <functional>
#include <gtest/gtest.h>

// The check each declaration makes of its model before it is stored, without a window: the
// first reason not to save, with its icon and the box the focus goes to.

namespace {

// Takes day, month and year in the order the dates are written here, and builds the QDate, whose
// constructor wants the year first.
QDate d(int dia, int mes, int anio) { return QDate(anio, mes, dia); }

// The text shared by the projection and update cases when box 42 is emptied; the final declaration
// names its own box 53 instead.
const char* const kDetenida = "La casilla 42 no contiene un monto válido. Presione Calcular antes de grabar.";

// One case: what is changed in a model that may be saved, and what the check then says.
template <class Modelo>
struct Caso {
    // Becomes the gtest case name through nombre_de, so it may hold only letters, digits and
    // underscores.
    const char* nombre;
    // Applied to a fresh copy of the base model, so no case sees another case's change.
    std::function<void(Modelo&)> cambia;
    const char* texto;  // empty: may be saved
    // Compared only when texto is not empty.
    Icono icono;
    // The name of the model member that gets focus, spelled as the member is, so casilla24 and
    // Casilla26 differ in case.
    const char* control;
};

template <class Modelo>
void comprueba(const Caso<Modelo>& c, const RechazoGrabar& r)
{
    EXPECT_EQ(r.texto.toStdString(), c.texto) << c.nombre;
    // An empty expected text means the model may be saved, so the icon and control of those cases
    // are never compared.
    if (!*c.texto)
        return;
    EXPECT_EQ(r.icono, c.icono) << c.nombre;
    EXPECT_EQ(r.control.toStdString(), c.control) << c.nombre;
}

template <class Modelo>
std::string nombre_de(const ::testing::TestParamInfo<Caso<Modelo>>& i)
{
    return i.param.nombre;
}

// ---- Projection

ModeloProyectada proyectada()
{
    using M = ModeloProyectada;
    // The base projection passes the check: a net income of 120000, with boxes 43 to 45 filled so
    // that each case can change a single box.
    return con_casillas<M>(
        {.nit = "19", .renta = "120000", .total_renta = " 120000", .deducciones = " 36000", .imponible = " 84000", .impuesto = " 13550"},
        {{&M::Casilla43, " 7200"}, {&M::Casilla44, " 6350"}, {&M::Casilla45, "529.166666666667"}});
}

using CasoProyectada = Caso<ModeloProyectada>;
class GrabarProyectada : public ::testing::TestWithParam<CasoProyectada> {};

TEST_P(GrabarProyectada, PrimerMotivo)
{
    ModeloProyectada m = proyectada();
    GetParam().cambia(m);
    comprueba(GetParam(), comprueba_grabar_proyectada(m));
}

// Completa is the base model unchanged; every other case shows which refusal comes first after one
// change.
INSTANTIATE_TEST_SUITE_P(
    Casos, GrabarProyectada,
    ::testing::Values(
        CasoProyectada{"Completa", [](ModeloProyectada&) {}, "", Icono::Ninguno, ""},
        CasoProyectada{"OtroPatronoCompleto",
                       [](ModeloProyectada& m) {
                           // A complete second-employer row (NIT in 22, name in 23, income in 24)
                           // is accepted, unlike the partly filled rows below.
                           m.Casilla23 = QStringLiteral("Otra S.A.");
                           m.Casilla22 = QStringLiteral("35");
                           m.casilla24 = QStringLiteral("5000");
                       },
                       "", Icono::Ninguno, ""},
        // A row filled in part goes to its name, or to its NIT when the name is there.
        CasoProyectada{"FilaSinNombre", [](ModeloProyectada& m) { m.Casilla25 = QStringLiteral("35"); },
                       "No puede ingresar una renta si la información del patrono no esta completa", Icono::Informacion, "Casilla26"},
        CasoProyectada{"FilaSinNit", [](ModeloProyectada& m) { m.Casilla29 = QStringLiteral("Otra S.A."); },
                       "No puede ingresar una renta si la información del patrono no esta completa", Icono::Informacion, "Casilla28"},
        CasoProyectada{"SinEmpleado", [](ModeloProyectada& m) { m.Casilla3 = QStringLiteral("  "); }, "Debe de ingresar un NIT",
                       Icono::Exclamacion, "Casilla3"},
        // What a stopped or refused computation leaves is never stored.
        CasoProyectada{"CalculoDetenido", [](ModeloProyectada& m) { m.Casilla42.clear(); }, kDetenida, Icono::Exclamacion, "Casilla42"},
        CasoProyectada{"RentaDeOtroPatronoNoEsMonto",
                       [](ModeloProyectada& m) {
                           m.Casilla23 = QStringLiteral("Otra S.A.");
                           m.Casilla22 = QStringLiteral("35");
                           // The row is complete, so the refusal comes from the income 5x not
                           // reading as an amount, and focus goes to the lower-case casilla24
                           // member.
                           m.casilla24 = QStringLiteral("5x");
                       },
                       "La renta neta de otro patrono no es un monto válido.", Icono::Exclamacion, "casilla24"}),
    nombre_de<ModeloProyectada>);

// ---- Update (its month check reads the working period: 2010)

ModeloActualizada actualizada()
{
    using M = ModeloActualizada;
    // The base update has a net income of 100000 and April as the month to update from; April is
    // after the March date the test passes, so the month check lets it through.
    return con_casillas<M>(
        {.nit = "6K", .renta = "100000", .total_renta = " 100000", .deducciones = " 36000", .imponible = " 64000", .impuesto = " 9600"},
        {{&M::cmb_meses, "Abril"}, {&M::Casilla43, " 6000"}, {&M::Casilla44, " 3600"}, {&M::Casilla45, " 316.666666666667"}});
}

using CasoActualizada = Caso<ModeloActualizada>;
class GrabarActualizada : public ::testing::TestWithParam<CasoActualizada> {
protected:
    // Sets the working period to 2010 for agent 124; the month check reads this period.
    GrabarActualizada() { entorno.periodo_anual(2010, QStringLiteral("124")); }
    EntornoSinBD entorno;
};

TEST_P(GrabarActualizada, PrimerMotivo)
{
    ModeloActualizada m = actualizada();
    GetParam().cambia(m);
    // The 15 March 2010 date is what the chosen month is checked against: February falls before it
    // and is refused, while the base model's April is accepted.
    comprueba(GetParam(), comprueba_grabar_actualizada(m, d(15, 3, 2010)));
}

// The credit limit is 12% of the net income of 100000, so 12000 is accepted and 12000.01 is
// refused with an information icon. A missing NIT or net income here gets a critical icon, where
// the projection's blank NIT gets an exclamation.
INSTANTIATE_TEST_SUITE_P(
    Casos, GrabarActualizada,
    ::testing::Values(
        CasoActualizada{"Completa", [](ModeloActualizada&) {}, "", Icono::Ninguno, ""},
        CasoActualizada{"SinEmpleado", [](ModeloActualizada& m) { m.Casilla3.clear(); }, "Debe seleccionar un NIT", Icono::Critico,
                        "Casilla3"},
        CasoActualizada{"SinRentaNeta", [](ModeloActualizada& m) { m.casilla21.clear(); }, "Debe Ingresar una renta neta", Icono::Critico,
                        "casilla21"},
        CasoActualizada{"MesQueNoEsMes", [](ModeloActualizada& m) { m.cmb_meses = QStringLiteral("Juni"); },
                        "Debe seleccionar el mes a partir de cual se actulizarán los datos...", Icono::Exclamacion, "cmb_meses"},
        CasoActualizada{"MesAntesDelInicio", [](ModeloActualizada& m) { m.cmb_meses = QStringLiteral("Febrero"); },
                        "No puede seleccionar un més menor al que indica en su inicio de labores...", Icono::Exclamacion, "cmb_meses"},
        CasoActualizada{"RentaDeOtroSinNombre",
                        [](ModeloActualizada& m) {
                            m.Casilla25 = QStringLiteral("35");
                            m.casilla27 = QStringLiteral("100");
                        },
                        "Debe ingresar los datos del patrono (NIT, Nombre)", Icono::Exclamacion, "Casilla25"},
        CasoActualizada{"CalculoRechazado", [](ModeloActualizada& m) { m.Casilla42.clear(); }, kDetenida, Icono::Exclamacion, "Casilla42"},
        CasoActualizada{"DeduccionNoEsMonto", [](ModeloActualizada& m) { m.Casilla35 = QStringLiteral("1-2"); },
                        "La casilla 35 no contiene un monto válido. Presione Calcular antes de grabar.", Icono::Exclamacion, "Casilla35"},
        // The credit typed under one income and kept after the income went down.
        CasoActualizada{"CreditoSobreElLimite", [](ModeloActualizada& m) { m.Casilla43 = QStringLiteral("12000.01"); },
                        "El valor del Credito por IVA no puede ser mayor\nal 12% del total de su renta neta", Icono::Informacion,
                        "Casilla43"},
        CasoActualizada{"CreditoEnElLimite", [](ModeloActualizada& m) { m.Casilla43 = QStringLiteral("12000"); }, "", Icono::Ninguno,
                        ""}),
    nombre_de<ModeloActualizada>);

// ---- Final declaration

ModeloDefinitiva definitiva()
{
    using M = ModeloDefinitiva;
    // The base final declaration has a net income of 5000, below the 36000 deduction, which gives
    // a taxable amount of -31000 and a tax of 0; boxes 49 and 51 to 54 are set to zero so that
    // each can be cleared.
    return con_casillas<M>(
        {.nit = "5550009", .renta = "5000", .total_renta = " 5000", .deducciones = " 36000", .imponible = "-31000", .impuesto = "0"},
        {{&M::Casilla49, "0"}, {&M::Casilla51, "0"}, {&M::Casilla52, "0"}, {&M::Casilla53, "0"}, {&M::Casilla54, "0"}});
}

using CasoDefinitiva = Caso<ModeloDefinitiva>;
class GrabarDefinitiva : public ::testing::TestWithParam<CasoDefinitiva> {};

TEST_P(GrabarDefinitiva, PrimerMotivo)
{
    ModeloDefinitiva m = definitiva();
    GetParam().cambia(m);
    comprueba(GetParam(), comprueba_grabar(m));
}

// With a net income of 5000, the credit cases put the limit at 600, which is 12% of it: 600 passes
// and 600.01 is refused. A row with only another employer's name and income sends focus to its NIT
// box, Casilla28.
INSTANTIATE_TEST_SUITE_P(
    Casos, GrabarDefinitiva,
    ::testing::Values(
        CasoDefinitiva{"Completa", [](ModeloDefinitiva&) {}, "", Icono::Ninguno, ""},
        CasoDefinitiva{"SinRentaNeta", [](ModeloDefinitiva& m) { m.casilla21.clear(); }, "Debe Ingresar una renta neta", Icono::Critico,
                       "casilla21"},
        CasoDefinitiva{"SinRetenciones", [](ModeloDefinitiva& m) { m.Casilla52.clear(); },
                       "Debe Ingresar Menos retenciones al impuesto practicadas", Icono::Critico, "Casilla52"},
        CasoDefinitiva{"RentaDeOtroSinNit",
                       [](ModeloDefinitiva& m) {
                           m.Casilla29 = QStringLiteral("Otra S.A.");
                           m.casilla30 = QStringLiteral("100");
                       },
                       "Debe ingresar los datos del patrono (NIT, Nombre)", Icono::Exclamacion, "Casilla28"},
        CasoDefinitiva{"CalculoRechazado", [](ModeloDefinitiva& m) { m.Casilla53.clear(); },
                       "La casilla 53 no contiene un monto válido. Presione Calcular antes de grabar.", Icono::Exclamacion, "Casilla53"},
        CasoDefinitiva{"CreditoSobreElLimite", [](ModeloDefinitiva& m) { m.Casilla48 = QStringLiteral("600.01"); },
                       "El valor de la planilla no puede exceder la tarifa\nvigente del IVA sobre la Renta Neta", Icono::Informacion,
                       "Casilla48"},
        CasoDefinitiva{"CreditoEnElLimite", [](ModeloDefinitiva& m) { m.Casilla48 = QStringLiteral("600"); }, "", Icono::Ninguno, ""}),
    nombre_de<ModeloDefinitiva>);

// ---- The former employers' counters refuse the same overflow in the three computations

// Two whole-month periods of two thousand years: 48216 months.
std::vector<FilaExpatrono> dos_mil_anios() { return {{d(1, 1, 1), d(31, 12, 2009)}, {d(1, 1, 1), d(31, 12, 2009)}}; }

// The three input structs name their fields differently, but each gets a period ending 31 December
// 2010, a start on 1 March 2010, the same two former-employer periods and an income of 80000.
TEST(DesbordamientoDeExpatronos, LasTresDeclaracionesRechazanConElMismoMensaje)
{
    EntradasAnualizacion p;
    p.inicio_periodo = d(1, 1, 2010);
    p.fin_periodo = d(31, 12, 2010);
    p.fechas.fecha_inicio_sujeto = d(1, 3, 2010);
    p.tiene_expatronos = true;
    p.expatronos = dos_mil_anios();
    p.inicio_catalogo = d(1, 3, 2010);
    EXPECT_EQ(anualiza_impuesto_proyectado(80000, p).rechazo, MotivoRechazo::Desbordamiento);

    EntradasActualizada a;
    a.fin_periodo = d(31, 12, 2010);
    a.inicio_sujeto = d(1, 3, 2010);
    a.tiene_expatronos = true;
    a.expatronos = dos_mil_anios();
    EXPECT_EQ(calcula_impuesto_proporcional(80000, a).rechazo, MotivoRechazo::Desbordamiento);

    EntradasDefinitiva f;
    f.fin_periodo = d(31, 12, 2010);
    f.inicio = d(1, 3, 2010);
    f.tiene_expatronos = true;
    f.expatronos = dos_mil_anios();
    EXPECT_EQ(calcula_impuesto_proporcional_definitiva(80000, f).rechazo, MotivoRechazo::Desbordamiento);

    // The one message for this refusal, shared by the three declarations.
    EXPECT_EQ(mensaje_rechazo(MotivoRechazo::Desbordamiento),
              QStringLiteral("No se puede calcular la declaración: las fechas del empleado o de sus expatronos "
                             "quedan fuera del intervalo que admite el cálculo."));
}

} // namespace
