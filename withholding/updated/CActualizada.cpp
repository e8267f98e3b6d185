/*
 * Stores, loads and deletes an employee's updated withholding declaration for the working agent,
 * and keeps the employee's monthly withholding plan in step with it. Loading reads either the
 * stored update or the projection through one template that maps table columns to model boxes,
 * then adds the other-employer rows of the matching status. Saving builds the row and a plan
 * statement and passes them, with a fingerprint function, to escritura_entera and
 * escribe_declaracion. The write can then be refused when another copy changed the data or the
 * projection is gone. Deletion runs in one transaction and rewrites the plan from the projection.
 */
#include "withholding/updated/CActualizada.h"
#include "bd/tablas/FilaActualizada.h"
#include "bd/tablas/FilaProyectada.h"
#include "bd/tablas/FilaRetenciones.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include "platform/Transaccion.h"
#include "platform/Mensajes.h"
#include "shell/AccesoDatos.h"
#include "shell/Avisos.h"
#include "shell/Busquedas.h"
#include "shell/CatalogoSujetos.h"
#include "shell/EliminaComparando.h"
#include "shell/ExisteDeclaracion.h"
#include "shell/Fechas.h"
#include "shell/Numeros.h"
#include "shell/Periodos.h"
#include "shell/Validaciones.h"
#include "withholding/comun/CasillaGuardada.h"
#include "withholding/comun/EscrituraDeclaracion.h"
#include "withholding/comun/OtrosPatronosDeclarados.h"
#include "withholding/comun/RetencionesPlan.h"
#include "withholding/updated/CasillasActualizada.h"
#include <vector>

namespace {

// Callers keep the returned pointer in a local so the year connection lives for the whole function
// that uses it.
ConexionPtr conexion_anio() { return abre_conexion_anio(anio_periodo_anual()); }

using M = ModeloActualizada;

// What a projection fills: the same boxes but 32 and 35 (it has no medical expenses).
constexpr CasillaGuardada<FilaProyectada, M> kDeProyectada[] = {
    {&FilaProyectada::renta_neta, &M::casilla21},
    {&FilaProyectada::total_renta_neta, &M::Casilla31},
    {&FilaProyectada::deduccion_cuotas, &M::Casilla33},
    {&FilaProyectada::primas_seguros, &M::Casilla34},
    {&FilaProyectada::cuotas_pensiones, &M::Casilla36},
    {&FilaProyectada::otras_deducciones, &M::Casilla37},
    {&FilaProyectada::otros_gastos, &M::Casilla38},
    {&FilaProyectada::total_deducciones, &M::Casilla39},
    {&FilaProyectada::renta_imponible, &M::Casilla40},
    {&FilaProyectada::impuesto_anual_pagar, &M::Casilla42},
    {&FilaProyectada::credito_estimado_iva, &M::Casilla43},
    {&FilaProyectada::impuesto_anual_retencion, &M::Casilla44},
    {&FilaProyectada::retencion_mensaul, &M::Casilla45},
};

// The employee's stored row of the working agent in the table, into its boxes, and the first
// three other-employer rows of `status`: 1, or 2 without a stored row (the rows load all the same).
template <class Fila, std::size_t N, class Casillas>
int carga_declaracion(const DefinicionTabla<Fila, N>& tabla, const Casillas& casillas, const QString& status,
                      const QString& nit_sujeto, ModeloActualizada& m)
{
    auto cn = conexion_anio();
    // Only the first row matching both employee and agent is used; with none, the boxes keep what
    // they held.
    const std::optional<Fila> fila = tabla.primera(*cn, "nit_sujeto = ? AND nit_agente = ?", {nit_sujeto, agente()});
    if (fila)
        muestra_casillas(casillas, *fila, m);
    // Other-employer rows load whether or not a declaration row exists, so a result of 2 can still
    // have changed the model.
    muestra_otros_patronos(m, lee_otros_patronos(*cn, nit_sujeto, agente(), status));
    // Callers test for 1; any other value means no declaration row was found.
    return fila ? 1 : 2;
}

} // namespace

bool existe_actualizada(const QString& nit_sujeto) { return existe_declaracion(Declaracion::Actualizada, nit_sujeto); }

int carga_actualizada(const QString& nit_sujeto, ModeloActualizada& m)
{
    // Status "A" selects the update's own other-employer rows, not the projection's "P" rows.
    const int resultado = carga_declaracion(kTablaActualizada, kCasillasActualizada, QStringLiteral("A"), nit_sujeto, m);
    // Only a loaded update switches the automatic VAT credit off; with no stored update (2) the
    // flag is left as it was.
    if (resultado == 1)
        estado_actualizada().credito_iva_automatico = false;
    return resultado;
}

RechazoGrabar comprueba_grabar_actualizada(const ModeloActualizada& m, const QDate& inicio_sujeto)
{
    // The checks run in a fixed order and the first failure wins, so an empty NIT is reported
    // before any amount problem.
    if (m.Casilla3.isEmpty())
        return {QStringLiteral("Debe seleccionar un NIT"), Icono::Critico, QStringLiteral("Casilla3")};
    if (m.casilla21.isEmpty())
        return {QStringLiteral("Debe Ingresar una renta neta"), Icono::Critico, QStringLiteral("casilla21")};
    // A text that is no month name would store month 0 and rewrite the whole year's plan.
    if (numero_mes(m.cmb_meses) == 0)
        return {QStringLiteral("Debe seleccionar el mes a partir de cual se actulizarán los datos..."), Icono::Exclamacion,
                QStringLiteral("cmb_meses")};
    if (!valida_mes_inicio(m.cmb_meses, inicio_sujeto))
        return {QStringLiteral("No puede seleccionar un més menor al que indica en su inicio de labores..."), Icono::Exclamacion,
                QStringLiteral("cmb_meses")};
    // otros_patronos is given a mutable copy because m is const; the rows are only read here.
    ModeloActualizada copia = m;
    const auto filas = otros_patronos(copia);
    // A row with an income but no name or NIT is refused at box 22+3i, for example box 25 for the
    // second row.
    for (int i = 0; i < 3; ++i)
        if (!filas[i].renta.isEmpty() && (filas[i].nombre.isEmpty() || filas[i].nit.isEmpty()))
            return {QStringLiteral("Debe ingresar los datos del patrono (NIT, Nombre)"), Icono::Exclamacion, nombre_casilla(22 + 3 * i)};
    std::vector<MontoAGrabar> rentas_otros;
    // Only complete rows have their income checked as an amount, under box 24+3i (24, 27 or 30).
    for (int i = 0; i < 3; ++i)
        if (!filas[i].nombre.isEmpty() && !filas[i].nit.isEmpty() && !filas[i].renta.isEmpty())
            rentas_otros.push_back({24 + 3 * i, filas[i].renta});
    // The stored boxes and these incomes are checked together, and the first amount that is not
    // valid refuses the save.
    const RechazoGrabar monto = primer_monto_invalido(montos_a_grabar(kTablaActualizada, kCasillasActualizada, m, std::move(rentas_otros)));
    if (monto.rechaza())
        return monto;
    // Box 31 may have changed since the credit was typed.
    if (revisa_credito_iva(m) == RevisionCredito::SobreLimite)
        return {QStringLiteral("El valor del Credito por IVA no puede ser mayor\nal 12% del total de su renta neta"), Icono::Informacion,
                QStringLiteral("Casilla43")};
    return {};
}

QString mensaje_sin_proyectada() { return QStringLiteral("Debe existir una proyectada para crear una actualización"); }

HuellaFila huella_actualizada(Conexion& anio, const QString& nit_sujeto)
{
    // The NIT is normalised so the fingerprint matches the rows the save writes.
    const QString nit = normaliza_nit(nit_sujeto);
    // Its figures come from the projection (a new update) and from the plan (the withholding of
    // the months before the update month), and its save rewrites the plan: all of it is compared.
    const HuellaFila proyectada = huella_declaracion(anio, "proyectada", QStringLiteral("P"), nit, agente());
    const HuellaFila plan = huella_de_tabla(anio, kTablaRetenciones, "nit_agente = ? AND nit_retenido = ?", {agente(), nit});
    // The update row plus the text of the projection and the plan: a change in any of the three
    // counts as a change since loading.
    return {huella_declaracion(anio, "actualizada", QStringLiteral("A"), nit, agente()).fila(),
            texto_de_fuente(proyectada) + texto_de_fuente(plan)};
}

HuellaFila huella_actualizada(const QString& nit_sujeto) { return huella_actualizada(*conexion_anio(), nit_sujeto); }

ResultadoGrabacion graba_actualizada(ModeloActualizada& m)
{
    // Without a caller's comparison, the fingerprint is taken as the save begins, so only changes
    // made during the save itself are caught.
    Comparacion c{.cargada = huella_actualizada(m.Casilla3)};
    return graba_actualizada(m, c);
}

ResultadoGrabacion graba_actualizada(ModeloActualizada& m, Comparacion& c)
{
    // The employee and the agent as every statement below names them.
    const QString nit = normaliza_nit(m.Casilla3);
    const QString& nit_agente = agente();
    const qint16 periodo = busca_codigo_periodo(ctx().estado.periodo_actual);

    // A name the main file's catalogue lacks goes in with the declaration, in the same transaction.
    const OtrosPatronosAGrabar otros =
        filas_otros_patronos(m, {.nit_sujeto = nit, .nit_agente = nit_agente, .periodo = periodo, .status = QStringLiteral("A")});

    // The caller has checked the month, so mes is 1 to 12 here, not 0.
    const int mes = numero_mes(m.cmb_meses);
    FilaActualizada fila{.nit_sujeto = nit, .nit_agente = nit_agente, .periodo = periodo, .Mes_Act = mes};  // no form number
    // The boxes are copied into the row first because the plan statement below reads
    // fila.retencion_mensual.
    guarda_casillas(kTablaActualizada, kCasillasActualizada, m, fila);
    // The plan from the update month on changes with the update, never without it.
    const Sentencia plan = kTablaRetenciones.actualiza_solo({.retencion_mensual = fila.retencion_mensual},
                                                            {&FilaRetenciones::retencion_mensual},
                                                            "nit_agente = ? AND nit_retenido = ? AND mes >= ?", {nit_agente, nit, mes});

    // The lambda recomputes the fingerprint on the transaction's own connection so it can be
    // compared with c under the lock.
    EscrituraDeclaracion e =
        escritura_entera([nit](Conexion& anio) { return huella_actualizada(anio, nit); }, kTablaActualizada, fila, nit, nit_agente, c,
                         QStringLiteral("A"), otros, plan,
                         {.reemplazada = QStringLiteral("La información fue actualizada con éxito"),
                          .nueva = QStringLiteral("La información fue guardada con éxito"),
                          .falla_reemplazo = QStringLiteral("Ocurrio algún error al actualizar la información"),
                          .falla_nueva = QStringLiteral("Ocurrio algún error al guardar la información")});
    // An update is never stored without the projection it updates, nor its plan.
    e.rechazo = {.rehusa = [=](Conexion& anio) { return !existe_declaracion(anio, Declaracion::Proyectada, nit, nit_agente); },
                 .texto = mensaje_sin_proyectada(),
                 .icono = Icono::Critico};
    const ResultadoGrabacion r = escribe_declaracion(e);
    // The model is cleared only on success; a refusal or failure leaves the user's entry in place.
    if (grabada(r))
        limpia_actualizada(m);
    return r;
}

FallaEliminacion elimina_actualizada_y_definitiva(const QString& nit_sujeto, Comparacion* c)
{
    // The employee as every statement below names it.
    const QString nit = normaliza_nit(nit_sujeto);
    // donde records the step in progress, so an ErrorBD thrown in restaura_retenciones returns
    // Plan and one in borra_definitiva_en returns Definitiva.
    FallaEliminacion donde = FallaEliminacion::Actualizada;
    try {
        auto cn = conexion_anio();
        Transaccion t(*cn);
        // Another copy may have deleted or changed it while the question was open: then nothing is removed.
        if (!sigue_para_eliminar(c, huella_actualizada(*cn, nit)) || borra_actualizada_en(*cn, nit) == 0)
            return FallaEliminacion::YaNoEstaba;
        donde = FallaEliminacion::Definitiva;
        borra_definitiva_en(*cn, nit);
        donde = FallaEliminacion::Plan;
        restaura_retenciones(*cn, nit);
        // Nothing in this function is committed before this call.
        t.confirma();
        return FallaEliminacion::Ninguna;
    } catch (const ErrorBD& e) {
        deja_error_bd(e);
        return donde;
    }
}

int mes_actualizacion(const QString& nit_sujeto)
{
    auto cn = conexion_anio();
    const std::optional<FilaActualizada> fila =
        kTablaActualizada.primera(*cn, "nit_sujeto = ? AND nit_agente = ?", {nit_sujeto, agente()});
    // Mes_Act is read back as an int; 0 also stands for no stored update.
    return fila ? fila->Mes_Act.toInt() : 0;
}

bool valida_mes_inicio(const QString& mes, const QDate& inicio_sujeto)
{
    const QDate fin = fecha_de_texto(fin_de_periodo(ctx().estado.periodo_actual));
    // An unknown start date or an unreadable period end accepts any month.
    if (!inicio_sujeto.isValid() || !fin.isValid())
        return true;
    // Only an employee who started in the period's year is limited: one who started in month 3 is
    // refused month 2 and allowed month 3, while one who started in an earlier year may choose any
    // month.
    return !(inicio_sujeto.year() == fin.year() && numero_mes(mes) < inicio_sujeto.month());
}

QDate inicio_sujeto_catalogo(const QString& nit_sujeto)
{
    // The catalogue lives in the main file, not the year file, and it is looked up by the trimmed
    // NIT and agent.
    const std::optional<FechasCatalogo> fechas = fechas_en_catalogo(*abre_conexion(), nit_sujeto.trimmed(), agente().trimmed());
    return fechas ? fecha_de_bd(fechas->inicio) : QDate();
}

// The update's figures go with the former employers the window brought for the employee.
void limpia_actualizada(ModeloActualizada& m)
{
    vacia_declaracion(kCasillasActualizada, m, {SeVacia::ConLosMontos, SeVacia::ConLosExpatronos, SeVacia::ConElEmpleado});
}

// Unlike limpia_actualizada, it keeps the employee so the window can reload figures for the same
// NIT.
void limpia_montos(ModeloActualizada& m) { vacia_declaracion(kCasillasActualizada, m, {SeVacia::ConLosMontos, SeVacia::ConLosExpatronos}); }

bool hay_proyectada(const QString& nit_sujeto) { return existe_declaracion(Declaracion::Proyectada, nit_sujeto); }

int carga_desde_proyectada(const QString& nit_sujeto, ModeloActualizada& m)
{
    return carga_declaracion(kTablaProyectada, kDeProyectada, QStringLiteral("P"), nit_sujeto, m);
}

void carga_expatronos_actualizada(ModeloActualizada& m)
{
    auto cn = conexion_anio();
    Recordset rs = abre_consulta({QStringLiteral("SELECT nitexpatrono, rentaneta, nombreexpatrono FROM expatrono "
                                                 "WHERE nitsujeto = ? AND nitagente = ? ORDER BY rowid"),
                                  {m.Casilla3.trimmed(), agente()}},
                                 *cn);
    // Into a copy, which becomes the model once every row is read.
    ModeloActualizada leido = m;
    // The loop stops at whichever runs out first, the query's rows or the window's former-employer
    // rows, taken in rowid order.
    for (FilaNitNombreRenta f : expatronos_ventana(leido)) {
        if (rs.eof())
            break;
        f.nit = rs.campo("nitexpatrono").toString();
        f.renta = texto_de_monto(rs.campo("rentaneta"));
        f.nombre = rs.campo("nombreexpatrono").toString();
        rs.siguiente();
    }
    // The model is replaced only after the loop, so an ErrorBD thrown mid-read leaves m as it was.
    m = leido;
}

void restaura_retenciones(Conexion& anio, const QString& nit_sujeto)
{
    const std::optional<FilaProyectada> proyectada =
        kTablaProyectada.primera(anio, "nit_sujeto = ? AND nit_agente = ?", {nit_sujeto, agente()});
    // Without a projection the plan is not touched at all, not even deleted.
    if (!proyectada)
        return;
    const double mensual = proyectada->retencion_mensaul.toDouble();  // null: 0
    // The old plan is removed before it is written again from month 1, so the months the update
    // changed go back to the projection's figure.
    borra_retenciones(anio, nit_sujeto);
    graba_retenciones(anio, nit_sujeto, 1, mensual);
}

QString nombre_otro_patrono(const QString& nit) { return busca_nombre_patrono(nit); }

QString nombre_expatrono(const QString& nit)
{
    auto cn = conexion_anio();
    // It matches on the former employer's NIT alone, whatever the employee or agent, and returns
    // the name from the earliest stored row.
    const Recordset rs = abre_consulta(
        {QStringLiteral("SELECT nombreexpatrono FROM expatrono WHERE nitexpatrono = ? ORDER BY rowid"), {nit}}, *cn);
    return rs.eof() ? QString() : rs.campo("nombreexpatrono").toString();
}

QString obtiene_nombre_agente(const QString& nit) { return busca_nombre_agente(nit); }

QStringList nits_sin_baja()
{
    // Only employees without an end date (ffin_sujeto IS NULL) are listed.
    return nits_de_sujetos(*abre_conexion(), "nit_agente = ? AND ffin_sujeto IS NULL", {agente()});
}

bool lee_sujeto_actualizada(const QString& nit, QString& nombre)
{
    const Recordset rs = sujeto_con_fechas(*abre_conexion(), nit.trimmed(), agente().trimmed());
    if (rs.eof())
        return false;
    nombre = rs.campo("nombre_sujeto").toString();
    // The dates are read only when a row exists, so a miss leaves both the name and the date
    // record unchanged.
    lee_fechas_sujeto_actualizada(rs);
    return true;
}
