/*
 * Starts a final declaration's model from the employee's stored update row or stored projection
 * row. Each source has a field-to-box table, and one template does the rest for either source: it
 * reads the row, copies the mapped fields into the boxes and derives box 52 through
 * `retenciones_por_defecto`. It then loads the source's other-employer rows, whose status letter
 * depends on the source. `carga_expatronos_definitiva` separately fills up to three
 * former-employer rows from the `expatrono` table.
 */
#include "withholding/final/FuentesDefinitiva.h"
#include "bd/tablas/FilaActualizada.h"
#include "bd/tablas/FilaProyectada.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include "platform/Reloj.h"
#include "shell/AccesoDatos.h"
#include "shell/Avisos.h"
#include "shell/Fechas.h"
#include "shell/Numeros.h"
#include "shell/Periodos.h"
#include "withholding/comun/CasillaGuardada.h"
#include "withholding/comun/OtrosPatronosDeclarados.h"
#include "withholding/final/CDefinitiva.h"
#include "withholding/final/CalculoDefinitiva.h"

namespace {

using M = ModeloDefinitiva;

// What each source fills: boxes 21 to 42 (the projection has no medical expenses).
constexpr CasillaGuardada<FilaActualizada, M> kDeActualizada[] = {
    {&FilaActualizada::renta_neta, &M::casilla21},        {&FilaActualizada::total_renta_neta, &M::Casilla31},
    {&FilaActualizada::deduccion_cuotas, &M::Casilla33},  {&FilaActualizada::primas_seguros, &M::Casilla34},
    {&FilaActualizada::gastos_medicos, &M::Casilla35},    {&FilaActualizada::cuotas_pensiones, &M::Casilla36},
    {&FilaActualizada::otras_deducciones, &M::Casilla37}, {&FilaActualizada::otros_gastos, &M::Casilla38},
    {&FilaActualizada::total_deducciones, &M::Casilla39}, {&FilaActualizada::renta_imponible, &M::Casilla40},
    {&FilaActualizada::impuesto_anual_pagar, &M::Casilla42}};
// The projection's table has no medical-expenses entry, so on this path box 35 keeps whatever the
// model held before the call.
constexpr CasillaGuardada<FilaProyectada, M> kDeProyectada[] = {
    {&FilaProyectada::renta_neta, &M::casilla21},        {&FilaProyectada::total_renta_neta, &M::Casilla31},
    {&FilaProyectada::deduccion_cuotas, &M::Casilla33},  {&FilaProyectada::primas_seguros, &M::Casilla34},
    {&FilaProyectada::cuotas_pensiones, &M::Casilla36},  {&FilaProyectada::otras_deducciones, &M::Casilla37},
    {&FilaProyectada::otros_gastos, &M::Casilla38},      {&FilaProyectada::total_deducciones, &M::Casilla39},
    {&FilaProyectada::renta_imponible, &M::Casilla40},   {&FilaProyectada::impuesto_anual_pagar, &M::Casilla42}};

// The source's stored row into the boxes, box 52 from its annual tax subject to withholding, and
// its other-employer rows (`status`).
template <class Fila, std::size_t N, std::size_t C>
int carga_desde(const DefinicionTabla<Fila, N>& tabla, const CasillaGuardada<Fila, M> (&casillas)[C], const char* status,
                FuenteDefinitiva fuente, const QString& nit, ModeloDefinitiva& m)
{
    // Both the source row and the other-employer rows are filtered by the working agent's NIT,
    // taken from the shared context.
    const QString& agente = ctx().estado.nit_agente_actual;
    auto cn = abre_conexion_anio(anio_periodo_anual());
    // Only the first matching row is used. When no row matches, no box and not box 52 is touched,
    // but the other-employer rows are still read below.
    const std::optional<Fila> fila = tabla.primera(*cn, "nit_sujeto = ? AND nit_agente = ?", {nit, agente});
    if (fila) {
        muestra_casillas(casillas, *fila, m, SiNoEsNumero::ComoEsta);

        const QDate hoy = ctx().reloj->hoy();
        const QDate fin = fecha_de_texto(fin_de_periodo(ctx().estado.periodo_actual));
        // True only when the period's end date parses, falls in today's calendar year and today is
        // in months 1 to 11. For example, with today in month 6 of the period's year it is true;
        // in month 12, or with an unparseable end date, it is false.
        const bool antes_de_diciembre = fin.isValid() && fin.year() == hoy.year() && hoy.month() < 12;
        // Exactly one of the two sums is queried: the months before today's while the year is
        // running, otherwise the whole year's practised withholdings. The sum that is not queried
        // is passed as 0.
        const double anteriores = antes_de_diciembre ? suma_retenciones_definitiva(nit, hoy.month()) : 0.0;
        const double practicadas = antes_de_diciembre ? 0.0 : suma_retenciones_practicadas(nit);
        // The annual tax subject to withholding is read from the row here and is used only as the
        // fallback of box 52. It is not one of the mapped boxes.
        m.Casilla52 =
            retenciones_por_defecto(fuente, antes_de_diciembre, anteriores, practicadas, fila->impuesto_anual_retencion.toDouble());
    }
    // This runs whether or not the source row exists. The letter ("A" or "P") picks which stored
    // other-employer rows belong to this source.
    muestra_otros_patronos(m, lee_otros_patronos(*cn, nit, agente, QString::fromLatin1(status)), SiNoEsNumero::ComoEsta);
    // 1 means the source row was found and shown, 2 means it was not.
    return fila ? 1 : 2;
}

} // namespace

// Worked cases with `anual` = 1500. Before December with `anteriores` 0, both sources give "1500".
// After December with `practicadas` 0, the update gives the text of 0, while the projection falls
// back to "1500". With `practicadas` 812.456, the projection gives the value after `redondea2` and
// the update gives it unrounded.
QString retenciones_por_defecto(FuenteDefinitiva fuente, bool antes_de_diciembre, double anteriores, double practicadas, double anual)
{
    // The two sources differ here alone: the projection's amounts are rounded, and it falls back
    // on its annual withholding also when the year's sum is 0; the update takes that sum as it is.
    const bool redondea = fuente == FuenteDefinitiva::Proyectada;
    // Rounding applies only to the two sums. The annual fallback is always shown unrounded,
    // whichever the source.
    auto texto = [redondea](double v) { return texto_simple(redondea ? redondea2(v) : v); };
    if (antes_de_diciembre)
        return anteriores > 0 ? texto(anteriores) : texto_simple(anual);
    if (fuente == FuenteDefinitiva::Actualizada || practicadas > 0)
        return texto(practicadas);
    return texto_simple(anual);
}

int carga_desde_actualizada(const QString& nit_sujeto, ModeloDefinitiva& modelo)
{
    return carga_desde(kTablaActualizada, kDeActualizada, "A", FuenteDefinitiva::Actualizada, nit_sujeto, modelo);
}

int carga_desde_proyectada_definitiva(const QString& nit_sujeto, ModeloDefinitiva& modelo)
{
    return carga_desde(kTablaProyectada, kDeProyectada, "P", FuenteDefinitiva::Proyectada, nit_sujeto, modelo);
}

void carga_expatronos_definitiva(ModeloDefinitiva& m)
{
    auto cn = abre_conexion_anio(anio_periodo_anual());
    // Rows come in `rowid` order, so the first three stored rows for this employee and agent fill
    // window rows 1 to 3. The employee is the NIT in box 3, trimmed.
    Recordset rs = abre_consulta({QStringLiteral("SELECT nitexpatrono, rentaneta, nombreexpatrono FROM expatrono "
                                                 "WHERE nitsujeto = ? AND nitagente = ? ORDER BY rowid"),
                                  {m.Casilla3.trimmed(), ctx().estado.nit_agente_actual}},
                                 *cn);
    // Into a copy, which becomes the model once every row is read.
    ModeloDefinitiva leido = m;
    // Reading stops at the third row or at the end of the result, whichever comes first. With two
    // rows found, row 3 of the model keeps its previous NIT, name and income.
    for (int i = 1; i <= 3 && !rs.eof(); ++i, rs.siguiente()) {
        const FilaOtroPatrono f = fila_expatrono(leido, i);
        *f.nit = rs.campo("nitexpatrono").toString();
        *f.nombre = rs.campo("nombreexpatrono").toString();
        *f.renta = texto_de_monto(rs.campo("rentaneta"), SiNoEsNumero::ComoEsta);
    }
    // The copy replaces the model only after the loop has finished without throwing.
    m = leido;
}
