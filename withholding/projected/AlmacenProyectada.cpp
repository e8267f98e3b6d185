#include "withholding/projected/AlmacenProyectada.h"
#include "bd/tablas/FilaProyectada.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include "platform/Mensajes.h"
#include "platform/Transaccion.h"
#include "shell/AccesoDatos.h"
#include "shell/Avisos.h"
#include "shell/Busquedas.h"
#include "shell/EliminaComparando.h"
#include "shell/Numeros.h"
#include "shell/Periodos.h"
#include "shell/Validaciones.h"
#include "withholding/projected/CasillasProyectada.h"
#include "withholding/projected/PlanRetenciones.h"
#include "withholding/comun/CasillaGuardada.h"
#include "withholding/comun/RetencionesPlan.h"
#include "withholding/comun/BorraDeclaraciones.h"
#include "withholding/comun/EscrituraDeclaracion.h"
#include "withholding/comun/OtrosPatronosDeclarados.h"
#include <optional>
#include <vector>

namespace {

// One other-employer row of the window.
struct OtroPatrono {
    QString ModeloProyectada::*nombre;
    QString ModeloProyectada::*nit;
    QString ModeloProyectada::*renta;
};
constexpr OtroPatrono kOtros[] = {
    {&ModeloProyectada::Casilla23, &ModeloProyectada::Casilla22, &ModeloProyectada::casilla24},
    {&ModeloProyectada::Casilla26, &ModeloProyectada::Casilla25, &ModeloProyectada::casilla27},
    {&ModeloProyectada::Casilla29, &ModeloProyectada::Casilla28, &ModeloProyectada::casilla30},
};

struct Expatrono {
    QString ModeloProyectada::*nit;
    QString ModeloProyectada::*nombre;
    QString ModeloProyectada::*renta;
};
constexpr Expatrono kExpatronos[] = {
    {&ModeloProyectada::txt_nitex1, &ModeloProyectada::txt_nomex1, &ModeloProyectada::txt_renex1},
    {&ModeloProyectada::txt_nitex2, &ModeloProyectada::txt_nomex2, &ModeloProyectada::txt_renex2},
    {&ModeloProyectada::txt_nitex3, &ModeloProyectada::txt_nomex3, &ModeloProyectada::txt_renex3},
};

bool fila_completa(const ModeloProyectada& m, const OtroPatrono& o)
{
    return !(m.*o.nit).isEmpty() && !(m.*o.nombre).isEmpty() && !(m.*o.renta).isEmpty();
}

// The employee as every statement of this module names it. The agent is the working agent
// (agente()), never box 19: the window checks before it saves or deletes that the working agent
// is still the one it loaded (PeriodoDeVentana), and the plan and the deletions of the update
// and the final declaration read it too, so one value names the agent in every statement.
QString nit_sujeto(const ModeloProyectada& m) { return normaliza_nit(m.Casilla3); }

// The employee's update and final declaration, each with its other-employer rows, as stored: what
// replacing the projection deletes. Never nothing, so that a change from none to one is seen.
HuellaFila huella_posteriores(Conexion& anio, const QString& nit)
{
    return texto_de_fuente(huella_declaracion(anio, "actualizada", QStringLiteral("A"), nit, agente())) +
           texto_de_fuente(huella_declaracion(anio, "definitiva", QStringLiteral("D"), nit, agente()));
}

FilaProyectada fila_de(const ModeloProyectada& m, qint16 periodo)
{
    FilaProyectada f{.nit_sujeto = nit_sujeto(m), .nit_agente = agente(), .periodo = periodo};  // no form number
    guarda_casillas(kTablaProyectada, kCasillasProyectada, m, f);
    return f;
}

bool hay_proyectada_en(Conexion& anio, const QString& nit, qint16 periodo)
{
    const Recordset rs = abre_consulta(
        {QStringLiteral("SELECT 1 FROM proyectada WHERE nit_sujeto = ? AND nit_agente = ? AND periodo = ?"), {nit, agente(), periodo}},
        anio);
    return !rs.eof();
}

// The update and the final declaration of the employee, inside the caller's transaction;
// `donde` names the step under way, for the message of a failure.
void borra_declaraciones(Conexion& anio, const QString& nit, FallaEliminacion& donde)
{
    donde = FallaEliminacion::Actualizada;
    borra_actualizada_en(anio, nit);
    donde = FallaEliminacion::Definitiva;
    borra_definitiva_en(anio, nit);
    donde = FallaEliminacion::Proyectada;
}

} // namespace

qint16 codigo_periodo_actual() { return busca_codigo_periodo(ctx().estado.periodo_actual); }

int existe_proyectada_en(const ModeloProyectada& m, Conexion& anio)
{
    return hay_proyectada_en(anio, nit_sujeto(m), codigo_periodo_actual()) ? 1 : 0;
}

int existe_proyectada(const ModeloProyectada& m)
{
    auto cn = abre_conexion_anio(anio_periodo_anual());
    return existe_proyectada_en(m, *cn);
}

int carga_proyectada(ModeloProyectada& m)
{
    const qint16 periodo = codigo_periodo_actual();
    auto cn = abre_conexion_anio(anio_periodo_anual());
    const std::optional<FilaProyectada> fila = kTablaProyectada.primera(
        *cn, "nit_sujeto = ? AND nit_agente = ? AND periodo = ?", {nit_sujeto(m), agente(), periodo});
    if (!fila)
        return 0;
    std::vector<FilaOtroPatronoProye> otros = lee_otros_patronos(*cn, nit_sujeto(m), agente(), QStringLiteral("P"));
    // Everything read: the declaration goes into the boxes whole.
    muestra_casillas(kCasillasProyectada, *fila, m);
    // This window shows a missing income as 0.
    for (FilaOtroPatronoProye& o : otros)
        o.renta_neta = o.renta_neta.toDouble();
    muestra_otros_patronos(m, otros);
    return 1;
}

void carga_expatronos(ModeloProyectada& m)
{
    auto cn = abre_conexion_anio(anio_periodo_anual());
    Recordset rs = abre_consulta(
        {QStringLiteral("SELECT nitexpatrono, rentaneta, nombreexpatrono FROM expatrono "
                        "WHERE nitsujeto = ? AND nitagente = ? ORDER BY rowid"),
         {nit_sujeto(m), ctx().estado.nit_agente_actual}},
        *cn);
    ModeloProyectada leido = m;
    for (const Expatrono& e : kExpatronos) {
        if (rs.eof())
            break;
        leido.*e.nit = rs.campo("nitexpatrono").toString();
        leido.*e.nombre = rs.campo("nombreexpatrono").toString();
        leido.*e.renta = texto_simple(rs.campo("rentaneta").toDouble());
        rs.siguiente();
    }
    m = leido;
}

const QString kRentaOtroInvalida = QStringLiteral("La renta neta de otro patrono no es un monto válido.");

QString rechazo_grabar(const ModeloProyectada& m)
{
    const RechazoGrabar r = primer_monto_invalido(montos_a_grabar(kTablaProyectada, kCasillasProyectada, m));
    if (r.rechaza())
        return r.texto;
    for (const OtroPatrono& o : kOtros)
        if (fila_completa(m, o) && !monto_de_casilla(m.*o.renta))
            return kRentaOtroInvalida;
    return QString();
}

RechazoGrabar comprueba_grabar_proyectada(const ModeloProyectada& m)
{
    static const char* const kNombres[][2] = {{"Casilla23", "Casilla22"}, {"Casilla26", "Casilla25"}, {"Casilla29", "Casilla28"}};
    for (int i = 0; i < 3; ++i) {
        const OtroPatrono& o = kOtros[i];
        const int llenas = !(m.*o.nombre).isEmpty() + !(m.*o.nit).isEmpty() + !(m.*o.renta).isEmpty();
        if (llenas != 0 && llenas != 3)
            return {QStringLiteral("No puede ingresar una renta si la información del patrono no esta completa"), Icono::Informacion,
                    QString::fromLatin1(kNombres[i][(m.*o.nombre).isEmpty() ? 0 : 1])};
    }
    if (m.Casilla3.trimmed().isEmpty())
        return {QStringLiteral("Debe de ingresar un NIT"), Icono::Exclamacion, QStringLiteral("Casilla3")};
    const RechazoGrabar r = primer_monto_invalido(montos_a_grabar(kTablaProyectada, kCasillasProyectada, m));
    if (r.rechaza())
        return r;
    for (int i = 0; i < 3; ++i)
        if (fila_completa(m, kOtros[i]) && !monto_de_casilla(m.*kOtros[i].renta))
            return {kRentaOtroInvalida, Icono::Exclamacion, nombre_casilla(24 + 3 * i)};
    return {};
}

HuellaFila huella_proyectada(Conexion& anio, const QString& nit_sujeto)
{
    return huella_declaracion(anio, "proyectada", QStringLiteral("P"), normaliza_nit(nit_sujeto), agente());
}

HuellaFila huella_proyectada(const QString& nit_sujeto) { return huella_proyectada(*abre_conexion_anio(anio_periodo_anual()), nit_sujeto); }

ResultadoGrabacion graba_proyectada(ModeloProyectada& m)
{
    Comparacion c{.cargada = huella_proyectada(m.Casilla3)};
    return graba_proyectada(m, c);
}

ResultadoGrabacion graba_proyectada(ModeloProyectada& m, Comparacion& c)
{
    const QString rechazo = rechazo_grabar(m);
    if (!rechazo.isEmpty()) {
        avisa(rechazo, Icono::Exclamacion);
        return ResultadoGrabacion::Fallida;
    }
    const QString nit = nit_sujeto(m);
    qint16 periodo = 0;
    OtrosPatronosAGrabar otros;
    int primer_mes = 0;
    bool existe = false;
    try {
        periodo = codigo_periodo_actual();
        otros = filas_otros_patronos(m, {.nit_sujeto = nit, .nit_agente = agente(), .periodo = periodo, .status = QStringLiteral("P")});
        primer_mes = primer_mes_plan_sujeto(nit, agente());
        existe = hay_proyectada_en(*abre_conexion_anio(anio_periodo_anual()), nit, periodo);
    } catch (const ErrorBD& e) {
        muestra_error_bd(e);
        return ResultadoGrabacion::Fallida;
    }
    const FilaProyectada fila = fila_de(m, periodo);

    // The question is about the projection the window loaded; one stored, changed or deleted since
    // is found and asked about under the write lock, in a question that carries the same warning.
    // The update and the final it warns of are those stored as it is asked: the replace deletes
    // those or nothing.
    HuellaFila posteriores_al_preguntar;
    if (existe && c.cargada && !c.reemplazo_aceptado) {
        try {
            posteriores_al_preguntar = huella_posteriores(*abre_conexion_anio(anio_periodo_anual()), nit);
        } catch (const ErrorBD& e) {
            muestra_error_bd(e);
            return ResultadoGrabacion::Fallida;
        }
        if (!confirma(QStringLiteral("La declaración ya existe! Desea modificarla?\nesto eliminará su actualización y "
                                     "definitiva si tuviera..."),
                      Botones::SiNo)) {
            m.Casilla3.clear();
            return ResultadoGrabacion::NoModifica;
        }
    }
    // The plan, the update and the final declaration go with the projection they belong to:
    // either everything below is written or nothing changes.
    FallaEliminacion donde = FallaEliminacion::Proyectada;
    return escribe_declaracion(
        {.comparacion = &c,
         .huella = [&](Conexion& anio) { return huella_proyectada(anio, nit); },
         .rechazo = {.rehusa =
                         [&](Conexion& anio) { return posteriores_al_preguntar && huella_posteriores(anio, nit) != posteriores_al_preguntar; },
                     .texto = QStringLiteral("La actualización o la definitiva de este asalariado cambió después de que se le preguntó si "
                                             "deseaba modificar la declaración. No se grabó nada: vuelva a grabar para decidir sobre lo "
                                             "que está guardado ahora."),
                     .icono = Icono::Exclamacion},
         .reemplaza = kTablaProyectada.actualiza(fila, "nit_sujeto = ? AND nit_agente = ?", {nit, agente()},
                                                 {&FilaProyectada::nit_sujeto, &FilaProyectada::nit_agente}),
         .nueva = kTablaProyectada.inserta(fila),
         .antes =
             [&](Conexion& anio, bool reemplaza) {
                 borra_retenciones(anio, nit);
                 // What the user agreed to when asked about replacing.
                 if (reemplaza)
                     borra_declaraciones(anio, nit, donde);
             },
         .despues =
             [&](Conexion& anio, bool reemplaza) {
                 if (reemplaza)
                     anio.ejecuta({QStringLiteral("DELETE FROM otro_patrono_proye WHERE nit_sujeto = ? AND nit_agente = ?"), {nit, agente()}});
                 escribe_otros_patronos(anio, otros);
                 graba_retenciones(anio, nit, primer_mes, fila.retencion_mensaul.toDouble());
             },
         .textos = {.reemplazada = QStringLiteral("La información fue actualizada con éxito"),
                    .nueva = QStringLiteral("La información fue grabada con éxito"),
                    .falla_reemplazo = QStringLiteral("Ocurrio algún error al actualizar la información"),
                    .falla_nueva = QStringLiteral("Ocurrio algún error al grabar la información")},
         .antes_de_la_falla =
             [&] {
                 if (donde == FallaEliminacion::Actualizada)
                     avisa_falla_bd(QStringLiteral("No se pudo eliminar la actualizada"), Icono::Informacion);
                 else if (donde == FallaEliminacion::Definitiva)
                     avisa_falla_bd(QStringLiteral("No se pudo eliminar la definitiva"), Icono::Informacion);
             }});
}

FallaEliminacion elimina_proyectada(const ModeloProyectada& m, Comparacion* c)
{
    // The employee as every statement below names it.
    const QString nit = nit_sujeto(m);
    FallaEliminacion donde = FallaEliminacion::Proyectada;
    try {
        auto cn = abre_conexion_anio(anio_periodo_anual());
        Transaccion t(*cn);
        if (!sigue_para_eliminar(c, huella_proyectada(*cn, nit)))
            return FallaEliminacion::YaNoEstaba;
        borra_retenciones(*cn, nit);
        borra_declaraciones(*cn, nit, donde);
        // Another copy may have deleted it while the question was open: then nothing is removed.
        if (cn->ejecuta({QStringLiteral("DELETE FROM proyectada WHERE nit_agente = ? AND nit_sujeto = ?"), {agente(), nit}}) == 0)
            return FallaEliminacion::YaNoEstaba;
        cn->ejecuta({QStringLiteral("DELETE FROM otro_patrono_proye WHERE nit_agente = ? AND nit_sujeto = ? AND status = 'P'"),
                     {agente(), nit}});
        t.confirma();
        return FallaEliminacion::Ninguna;
    } catch (const ErrorBD& e) {
        deja_error_transaccion(e);
        return donde;
    }
}
