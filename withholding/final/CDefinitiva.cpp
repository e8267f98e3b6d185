/*
 * Reads, checks, saves and deletes an employee's final declaration for the working agent, in the
 * database of the annual period's year. Loading fills the model's boxes and its other-employer
 * rows. comprueba_grabar checks the model in a fixed order and returns the first refusal, together
 * with the box to focus. To save and to delete, a fingerprint of what the window loaded is
 * compared with one read again inside the write (huella_definitiva), so a declaration another copy
 * changed or removed meanwhile is asked about or left alone. A certificate already generated
 * blocks a save, both before the question and under the lock.
 */
#include "withholding/final/CDefinitiva.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include "platform/Transaccion.h"
#include "shell/AccesoDatos.h"
#include "shell/Avisos.h"
#include "shell/Busquedas.h"
#include "shell/CatalogoSujetos.h"
#include "shell/EliminaComparando.h"
#include "shell/ExisteDeclaracion.h"
#include "shell/Fechas.h"
#include "shell/Numeros.h"
#include "shell/Periodos.h"
#include "bd/tablas/FilaDefinitiva.h"
#include "shell/Validaciones.h"
#include "withholding/comun/CasillaGuardada.h"
#include "withholding/comun/EscrituraDeclaracion.h"
#include "withholding/comun/OtrosPatronosDeclarados.h"
#include "withholding/final/CalculoDefinitiva.h"
#include "withholding/final/CasillasDefinitiva.h"
#include <array>

namespace {

// With several rows for the period, the one inserted first (lowest rowid) wins. With none, an
// ErrorBD names the period, so a save stops before anything is written.
QVariant codigo_periodo()
{
    auto cn = abre_conexion();
    const Recordset rs = abre_consulta(
        {QStringLiteral("SELECT codigo_periodo FROM periodo_anual WHERE periodo = ? ORDER BY rowid"), {ctx().estado.periodo_actual}}, *cn);
    if (rs.eof())
        throw ErrorBD(QStringLiteral("No se encontró el periodo anual %1.").arg(ctx().estado.periodo_actual));
    return rs.campo("codigo_periodo").toInt();
}

} // namespace

bool existe_definitiva(const QString& nit_sujeto) { return existe_declaracion(Declaracion::Definitiva, nit_sujeto); }

// True only when exactly one row of this employee and agent has status 'G'. Because it takes the
// connection as given, the save can ask again inside its own transaction.
bool constancia_generada_en(Conexion& anio, const QString& nit_sujeto)
{
    const Recordset rs = abre_consulta({QStringLiteral("SELECT count(*) FROM definitiva WHERE nit_sujeto = ? AND nit_agente = ? "
                                                      "AND status = 'G'"),
                                       {nit_sujeto, agente()}},
                                      anio);
    return !rs.eof() && rs.unico().toLongLong() == 1;
}

bool tiene_constancia_generada(const QString& nit_sujeto) { return constancia_generada_en(*abre_conexion_anio(anio_periodo_anual()), nit_sujeto); }

bool tiene_actualizada(const QString& nit_sujeto) { return existe_declaracion(Declaracion::Actualizada, nit_sujeto); }

bool hay_proyectada_definitiva(const QString& nit_sujeto) { return existe_declaracion(Declaracion::Proyectada, nit_sujeto); }

int elimina_definitiva(const QString& nit_sujeto, Comparacion* c)
{
    try {
        auto cn = abre_conexion_anio(anio_periodo_anual());
        Transaccion transaccion(*cn);
        // Another copy may have deleted or changed it while the question was open: then nothing is removed.
        if (!sigue_para_eliminar(c, huella_definitiva(*cn, nit_sujeto)) || borra_definitiva_en(*cn, normaliza_nit(nit_sujeto)) == 0)
            return 2;
        // Reached only when the fingerprint still matches and at least one row was deleted. The
        // earlier `return 2` leaves the transaction unconfirmed.
        transaccion.confirma();
        return 1;
    } catch (const ErrorBD& e) {
        deja_error_bd(e);
        return 0;
    }
}

bool sujeto_en_catalogo(const QString& nit_sujeto) { return sujeto_del_agente(*abre_conexion(), nit_sujeto, agente()); }

// Adds up the withholdings of every former-employer row of this employee and agent; with no result
// row the sum is 0.
double suma_retencion_expatronos_definitiva(const QString& nit_sujeto)
{
    auto cn = abre_conexion_anio(anio_periodo_anual());
    const Recordset rs = abre_consulta(
        {QStringLiteral("SELECT sum(retencion) AS retencion FROM expatrono WHERE nitsujeto = ? AND nitagente = ?"), {nit_sujeto, agente()}},
        *cn);
    return rs.eof() ? 0.0 : rs.campo("retencion").toDouble();
}

// Refused only when the catalogue's sum exceeds box 50. For example, a sum of 100 against "90" is
// refused, and against "100" it passes.
RechazoGrabar compara_otros_creditos(const QString& casilla50, double retencion_expatronos)
{
    // The sum as the window writes it into the box (15 significant digits): a sum such as
    // 1.1 + 2.2 lies a hair above its own text "3.3", and the window's own fill must pass.
    if (lee_numero_inicial(texto_simple(retencion_expatronos)) <= lee_numero_inicial(casilla50))
        return {};
    return {QStringLiteral("El valor no puede ser menor al reportado en el catalogo de Expatronos...."), Icono::Exclamacion,
            QStringLiteral("Casilla50")};
}

RechazoGrabar rechaza_otros_creditos(const ModeloDefinitiva& m)
{
    const QString nit = m.Casilla3.trimmed();
    // With no employee NIT, or no former employers on file, box 50 is not compared at all.
    if (nit.isEmpty() || !tiene_expatronos(nit))
        return {};
    return compara_otros_creditos(m.Casilla50, suma_retencion_expatronos_definitiva(nit));
}

QString nombre_otro_patrono_definitiva(const QString& nit) { return busca_nombre_patrono(nit); }

void limpia_casillas_definitiva(ModeloDefinitiva& m)
{
    // Only the amounts are emptied, keeping the employee and the former employers;
    // limpia_definitiva below clears all three, as after a save or a refused replacement.
    vacia_declaracion(kCasillasDefinitiva, m, {SeVacia::ConLosMontos});
}

void limpia_definitiva(ModeloDefinitiva& m)
{
    vacia_declaracion(kCasillasDefinitiva, m, {SeVacia::ConLosMontos, SeVacia::ConLosExpatronos, SeVacia::ConElEmpleado});
}

// Returns 1 when a stored final declaration filled the boxes and 2 when none exists. The other
// employers declared under status "D" are loaded in both cases.
int carga_definitiva(const QString& nit_sujeto, ModeloDefinitiva& m)
{
    auto cn = abre_conexion_anio(anio_periodo_anual());
    const std::optional<FilaDefinitiva> fila = kTablaDefinitiva.primera(*cn, "nit_sujeto = ? AND nit_agente = ?", {nit_sujeto, agente()});
    if (fila)
        muestra_casillas(kCasillasDefinitiva, *fila, m, SiNoEsNumero::ComoEsta);
    muestra_otros_patronos(m, lee_otros_patronos(*cn, nit_sujeto, agente(), QStringLiteral("D")), SiNoEsNumero::ComoEsta);
    return fila ? 1 : 2;
}

RechazoGrabar rechaza_sin_retenciones(const ModeloDefinitiva& m)
{
    if (!m.Casilla52.trimmed().isEmpty())
        return {};
    return {QStringLiteral("Debe Ingresar Menos retenciones al impuesto practicadas"), Icono::Critico, QStringLiteral("Casilla52")};
}

// Each check returns at the first refusal, naming the box to focus: the net income, then the NIT,
// then box 52, then the other employers' rows, then every amount's format, and last the VAT
// credit.
RechazoGrabar comprueba_grabar(const ModeloDefinitiva& m)
{
    if (m.casilla21.trimmed().isEmpty())
        return {QStringLiteral("Debe Ingresar una renta neta"), Icono::Critico, QStringLiteral("casilla21")};
    if (m.Casilla3.trimmed().isEmpty())
        return {QStringLiteral("Debe seleccionar un NIT"), Icono::Critico, QStringLiteral("Casilla3")};
    if (const RechazoGrabar sin_retenciones = rechaza_sin_retenciones(m); sin_retenciones.rechaza())
        return sin_retenciones;
    ModeloDefinitiva copia = m;
    std::vector<MontoAGrabar> rentas_otros;
    // Row i names box 19 + 3i when its employer data is missing and sends its income as box 21 +
    // 3i. For row 2 that is box 25 and box 27. The row's fields point into `copia`, which lives
    // through the loop.
    for (int i = 1; i <= 3; ++i) {
        const FilaOtroPatrono f = fila_otro_patrono(copia, i);
        if (!f.renta->isEmpty() && (f.nit->isEmpty() || f.nombre->isEmpty()))
            return {QStringLiteral("Debe ingresar los datos del patrono (NIT, Nombre)"), Icono::Exclamacion, nombre_casilla(19 + 3 * i)};
        if (!f.renta->isEmpty())
            rentas_otros.push_back({21 + 3 * i, *f.renta});
    }
    const RechazoGrabar monto = primer_monto_invalido(montos_a_grabar(kTablaDefinitiva, kCasillasDefinitiva, m, std::move(rentas_otros)));
    if (monto.rechaza())
        return monto;
    // Box 31 may have changed since the credit was typed.
    if (excede_credito_iva(m))
        return {QStringLiteral("El valor de la planilla no puede exceder la tarifa\nvigente del IVA sobre la Renta Neta"), Icono::Informacion,
                QStringLiteral("Casilla48")};
    return {};
}

bool excede_credito_iva(const ModeloDefinitiva& m)
{
    // Both sides rounded to cents: a credit equal to the rounded limit passes.
    return redondea2(lee_numero_inicial(m.Casilla48)) > redondea2(limite_credito_iva(lee_numero_inicial(m.Casilla31)));
}

namespace {

const QString kConstanciaGenerada = QStringLiteral("Ya fue generada una constancia de retención para esta definitiva, \n"
                                                   "la información ya no puede modificarse. \n"
                                                   "Para poder modificar debe Eliminar la declaracion Definitiva y rehacerla.");

} // namespace

// An existing final declaration gives its own fingerprint. Otherwise there is no stored row, and
// the text records which source a new one would start from, prefixed "A" or "P", so a change in
// that source is still caught.
HuellaFila huella_definitiva(Conexion& anio, const QString& nit_sujeto)
{
    const QString nit = normaliza_nit(nit_sujeto);
    const HuellaFila definitiva = huella_declaracion(anio, "definitiva", QStringLiteral("D"), nit, agente());
    if (definitiva)
        return definitiva;
    // A new one starts from the update, else from the projection, as the window loads it.
    const HuellaFila actualizada = huella_declaracion(anio, "actualizada", QStringLiteral("A"), nit, agente());
    if (actualizada)
        return {std::nullopt, QStringLiteral("A") + texto_de_fuente(actualizada)};
    return {std::nullopt, QStringLiteral("P") + texto_de_fuente(huella_declaracion(anio, "proyectada", QStringLiteral("P"), nit, agente()))};
}

HuellaFila huella_definitiva(const QString& nit_sujeto) { return huella_definitiva(*abre_conexion_anio(anio_periodo_anual()), nit_sujeto); }

ResultadoGrabacion graba_definitiva(ModeloDefinitiva& m)
{
    // The fingerprint is read now rather than at load, so this overload only detects changes made
    // between this call and the write.
    Comparacion c{.cargada = huella_definitiva(m.Casilla3)};
    return graba_definitiva(m, c);
}

ResultadoGrabacion graba_definitiva(ModeloDefinitiva& m, Comparacion& c)
{
    // The employee and the agent as every statement below names them.
    const QString nit = normaliza_nit(m.Casilla3);
    const QString& nit_agente = agente();
    // Read first: a missing period throws here, before the model or the database is touched.
    const QVariant periodo = codigo_periodo();
    // Computed once, before anything is written, from the boxes as they stand and today's date.
    const double valor_constancia = calcula_valor_constancia(m);

    // A name the main file's catalogue lacks goes in with the declaration, in the same transaction.
    const OtrosPatronosAGrabar otros =
        filas_otros_patronos(m, {.nit_sujeto = nit, .nit_agente = nit_agente, .periodo = periodo, .status = QStringLiteral("D")});

    // Status and form number left empty.
    FilaDefinitiva fila{.nit_sujeto = nit, .nit_agente = nit_agente, .periodo = periodo, .VALOR_CONSTANCIA = valor_constancia};
    guarda_casillas(kTablaDefinitiva, kCasillasDefinitiva, m, fila);

    // The checks below run only over a stored declaration; a new one goes straight to the write,
    // which still re-reads the fingerprint and the certificate under the lock.
    const bool existe = existe_definitiva(nit);
    if (existe) {
        if (tiene_constancia_generada(nit)) {
            avisa(kConstanciaGenerada, Icono::Informacion);
            return ResultadoGrabacion::Bloqueada;
        }
        // The question is about the declaration the window loaded; one another copy stored or
        // deleted meanwhile is found and asked about under the write lock.
        if (c.cargada && !c.reemplazo_aceptado &&
            !confirma(QStringLiteral("La declaración ya existe!\nDesea modificarla?"), Botones::SiNo)) {
            // The whole model is emptied, employee included, and nothing is written.
            limpia_definitiva(m);
            return ResultadoGrabacion::NoModifica;
        }
    }

    const QString guardada = QStringLiteral("La información fue guardada con éxito");
    const QString falla = QStringLiteral("Ocurrio algún error al guardar la información");
    // The lambda lets the write re-read the fingerprint under the lock and compare it with `c`.
    // New and replacing saves report the same success and failure texts.
    EscrituraDeclaracion e =
        escritura_entera([nit](Conexion& anio) { return huella_definitiva(anio, nit); }, kTablaDefinitiva, fila, nit, nit_agente, c,
                         QStringLiteral("D"), otros, Sentencia(),
                         {.reemplazada = guardada, .nueva = guardada, .falla_reemplazo = falla, .falla_nueva = falla});
    // A certificate generated while the question was open, or as the save waited for the lock,
    // refuses the save as it refuses it above: its status and number are never overwritten.
    e.rechazo = {.rehusa = [=](Conexion& anio) { return constancia_generada_en(anio, nit); }, .texto = kConstanciaGenerada};
    const ResultadoGrabacion r = escribe_declaracion(e);
    // The model is emptied only when the result counts as saved; a refusal or failure leaves every
    // box for the user to correct.
    if (grabada(r))
        limpia_definitiva(m);
    return r;
}
