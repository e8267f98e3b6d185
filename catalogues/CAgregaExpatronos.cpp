/*
 * Reads and writes the former-employer rows of the working agent's employees in the annual
 * period's year file. Each row is keyed by employee NIT, agent and former-employer NIT. Queries
 * build Expatrono values through de_fila from kColumnas, and the grid pairs each row with its
 * fingerprint from huella_expatrono. A save first checks the period against the employee's own
 * dates in the main file and against the stored former jobs, then asks the user before a change.
 * Only after that does it open the write transaction, where the fingerprint taken under the lock
 * decides between update and insert and is compared with what the window loaded.
 */
#include "catalogues/CAgregaExpatronos.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include "platform/Mensajes.h"
#include "platform/Transaccion.h"
#include "shell/AccesoDatos.h"
#include "shell/Avisos.h"
#include "shell/CatalogoSujetos.h"
#include "shell/EliminaComparando.h"
#include "shell/Fechas.h"
#include "shell/Numeros.h"
#include "shell/Periodos.h"
#include <array>

namespace {

// Every routine here works on the year file of the current annual period; valida_periodo_sujeto is
// the one that reads the main file instead.
ConexionPtr abre_anio() { return abre_conexion_anio(anio_periodo_anual()); }

// The current row of a query that selects kColumnas.
Expatrono de_fila(const Recordset& rs)
{
    return {rs.campo("nitsujeto").toString(), rs.campo("nitexpatrono").toString(), rs.campo("nombreexpatrono").toString(),
            rs.campo("rentaneta").toDouble(), rs.campo("retencion").toDouble(),         fecha_de_bd(rs.campo("fechadesde")),
            fecha_de_bd(rs.campo("fechahasta"))};
}

// Ends in a blank so that a WHERE clause can be appended directly.
const QString kColumnas =
    QStringLiteral("SELECT nitsujeto, nitexpatrono, nombreexpatrono, rentaneta, retencion, fechadesde, fechahasta FROM expatrono ");

// After every date of a stored period, strictly.
bool despues_de(const QDate& desde, const QDate& hasta, const QDate& inicio, const QDate& fin)
{
    // Both ends of the new period must be later than both stored dates, and an equal date fails. A
    // slot never filled keeps 1900-01-01 for both dates, so any period after that day passes it.
    return desde > inicio && desde > fin && hasta > inicio && hasta > fin;
}

} // namespace

QStringList nits_sujeto()
{
    auto cn = abre_anio();
    // Grouping with min(rowid) lists an employee with several former employers once, placed where
    // its earliest row was stored.
    const Recordset rs = abre_consulta(
        {QStringLiteral("SELECT nitsujeto FROM expatrono WHERE nitagente = ? GROUP BY nitsujeto ORDER BY min(rowid)"), {agente()}}, *cn);
    QStringList nits;
    const int nitsujeto = rs.columna("nitsujeto");
    for (const auto& f : rs.filas())
        nits << f[nitsujeto].toString();
    return nits;
}

std::vector<Expatrono> expatronos_de(const QString& nit_sujeto)
{
    auto cn = abre_anio();
    Recordset rs = abre_consulta(
        {kColumnas + QStringLiteral("WHERE nitagente = ? AND nitsujeto = ? ORDER BY rowid"), {agente(), nit_sujeto.trimmed()}}, *cn);
    std::vector<Expatrono> filas;
    for (; !rs.eof(); rs.siguiente())
        filas.push_back(de_fila(rs));
    return filas;
}

QList<FilaGrid> filas_grid_expatronos(const QString& nit_sujeto)
{
    QList<FilaGrid> filas;
    const std::vector<Expatrono> expatronos = expatronos_de(nit_sujeto);
    // The list is read first, and a second connection then fingerprints each row; a row removed
    // between the two reads gets a null QVariant in place of its fingerprint.
    auto cn = abre_anio();
    for (const Expatrono& e : expatronos) {
        const HuellaFila huella = huella_expatrono(*cn, e.nit_sujeto, e.nit_expatrono);
        filas.append({{e.nit_expatrono, e.nombre, texto_simple(e.renta), texto_simple(e.retencion)},
                      {e.nit_sujeto, e.nit_expatrono, huella ? QVariant(*huella.fila()) : QVariant()}});
    }
    return filas;
}

std::optional<Expatrono> lee_expatrono(const QString& nit_sujeto, const QString& nit_expatrono)
{
    auto cn = abre_anio();
    const Recordset rs = abre_consulta({kColumnas + QStringLiteral("WHERE nitsujeto = ? AND nitagente = ? AND nitexpatrono = ?"),
                                        {nit_sujeto.trimmed(), agente(), nit_expatrono.trimmed()}},
                                       *cn);
    // Only the first matching row is used; no row gives nothing.
    if (rs.eof())
        return std::nullopt;
    return de_fila(rs);
}

bool hay_expatrono(const QString& nit_sujeto, const QString& nit_expatrono)
{
    return lee_expatrono(nit_sujeto, nit_expatrono).has_value();
}

bool valida_periodo_sujeto(const QDate& desde, const QDate& hasta, const QString& nit_sujeto)
{
    // The employee's start and end dates are read from the main file by trimmed NIT and the
    // working agent; when no such row exists, the period fails.
    const std::optional<FechasCatalogo> fechas = fechas_en_catalogo(*abre_conexion(), nit_sujeto.trimmed(), agente());
    if (!fechas)
        return false;
    const QDate inicio = fecha_de_bd(fechas->inicio);
    // An open end date is taken as 1 January 4000. All four comparisons are strict, so a former
    // job ending on the start date itself is rejected.
    const QDate fin = fechas->fin.isNull() ? QDate(4000, 1, 1) : fecha_de_bd(fechas->fin);
    return inicio > desde && fin > hasta && fin > desde && inicio > hasta;
}

bool valida_periodos_expatrono(const QDate& desde, const QDate& hasta, const QString& nit_expatrono,
                               const QString& nit_sujeto)
{
    struct Ranura {
        QString nit;
        QDate desde{1900, 1, 1};
        QDate hasta{1900, 1, 1};
    };
    // Only the first three stored rows fill slots, later rows are never examined, and unused slots
    // keep their empty NIT and default dates.
    std::array<Ranura, 3> r;
    auto cn = abre_anio();
    const Recordset rs = abre_consulta(
        {QStringLiteral("SELECT nitexpatrono, fechadesde, fechahasta FROM expatrono WHERE nitsujeto = ? AND nitagente = ? ORDER BY rowid"),
         {nit_sujeto.trimmed(), agente()}},
        *cn);
    const int n = rs.cuenta();
    // An employee without former employers accepts any period.
    if (n == 0)
        return true;
    const int nit = rs.columna("nitexpatrono");
    const int fecha_desde = rs.columna("fechadesde");
    const int fecha_hasta = rs.columna("fechahasta");
    for (int k = 0; k < n && k < 3; ++k) {
        const auto& f = rs.filas()[static_cast<size_t>(k)];
        r[static_cast<size_t>(k)] = {f[nit].toString(), fecha_de_bd(f[fecha_desde]), fecha_de_bd(f[fecha_hasta])};
    }
    const auto despues = [&](const Ranura& x) { return despues_de(desde, hasta, x.desde, x.hasta); };
    // The row being saved again is tested apart only when it is the last of at most three:
    // alone it always passes; second or third, its new period must not lie wholly after its
    // stored one.
    const bool c1 = (r[0].nit == nit_expatrono && n == 1) ? true : despues(r[0]);
    const bool c2 = (r[1].nit == nit_expatrono && n == 2) ? !despues(r[1]) : despues(r[1]);
    const bool c3 = (r[2].nit == nit_expatrono && n == 3) ? !despues(r[2]) : despues(r[2]);
    // Example: two rows are stored, and the second is the one being saved again. If its new period
    // lies wholly after its stored one, c2 is false and the save is refused.
    return c1 && c2 && c3;
}

HuellaFila huella_expatrono(Conexion& anio, const QString& nit_sujeto, const QString& nit_expatrono)
{
    // The fingerprint covers every column written here plus nitagente, with both NITs trimmed;
    // graba_expatrono reads an empty fingerprint as no row stored.
    return huella_de_tabla(anio, "expatrono",
                           QStringLiteral("nitagente, nitsujeto, nitexpatrono, nombreexpatrono, rentaneta, retencion, fechadesde, fechahasta"),
                           "nitsujeto = ? AND nitagente = ? AND nitexpatrono = ?",
                           {nit_sujeto.trimmed(), agente(), nit_expatrono.trimmed()});
}

HuellaFila huella_expatrono(const QString& nit_sujeto, const QString& nit_expatrono)
{
    return huella_expatrono(*abre_anio(), nit_sujeto, nit_expatrono);
}

Grabacion graba_expatrono(const Expatrono& e, Comparacion* c)
{
    const QString sujeto = e.nit_sujeto.trimmed();
    const QString expatrono = e.nit_expatrono.trimmed();
    try {
        // Both checks always run, in this order.
        const bool del_sujeto = valida_periodo_sujeto(e.desde, e.hasta, sujeto);
        const bool de_los_otros = valida_periodos_expatrono(e.desde, e.hasta, expatrono, sujeto);
        if (!del_sujeto || !de_los_otros) {
            avisa(QStringLiteral("La fecha ingresada no corresponde, favor de revisar los datos ingresados"), Icono::Critico);
            // The rejection is blamed on the employee's own dates only when the other former
            // employers accept the period. A failure of the other check, alone or together with
            // the first, gives PeriodosRechazados.
            return de_los_otros ? Grabacion::PeriodoRechazado : Grabacion::PeriodosRechazados;
        }
        const QVariantList valores = {e.nombre.trimmed(), e.renta, e.retencion, fecha_para_bd(e.desde), fecha_para_bd(e.hasta)};
        auto cn = abre_anio();
        // The question is about the row the window loaded; one another copy stored or deleted
        // meanwhile is found and asked about under the write lock below.
        const bool pregunta = !c || (c->cargada && !c->reemplazo_aceptado);
        // The existence test opens its own connection before the transaction starts, so the dialog
        // is shown without the write lock held; declining returns before anything is opened for
        // writing.
        if (pregunta && hay_expatrono(sujeto, expatrono) &&
            !confirma(QStringLiteral("La información ya existe, desea modificarla?"), Botones::AceptarCancelar))
            return Grabacion::Cancelada;
        Transaccion t(*cn);
        // The fingerprint is taken again under the lock, and it, not the earlier question, decides
        // whether the row is changed or inserted.
        const HuellaFila ahora = huella_expatrono(*cn, sujeto, expatrono);
        if (c && !sigue_como_cargada(*c, ahora))
            return Grabacion::DeOtraCopia;
        if (ahora) {
            // The key columns are set to the same trimmed values. If zero rows change, the row
            // vanished, and that is turned into a database error reported as Fallida.
            if (cn->ejecuta({QStringLiteral("UPDATE expatrono SET nitsujeto = ?, nitexpatrono = ?, nombreexpatrono = ?, rentaneta = ?, "
                                            "retencion = ?, fechadesde = ?, fechahasta = ? "
                                            "WHERE nitsujeto = ? AND nitagente = ? AND nitexpatrono = ?"),
                             QVariantList{sujeto, expatrono} + valores + QVariantList{sujeto, agente(), expatrono}}) == 0)
                throw ErrorBD(QStringLiteral("El expatrono no se encontró al modificarlo."));
        } else {
            cn->ejecuta({QStringLiteral("INSERT INTO expatrono (nitagente, nitsujeto, nitexpatrono, nombreexpatrono, rentaneta, "
                                        "retencion, fechadesde, fechahasta) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                         QVariantList{agente(), sujeto, expatrono} + valores});
        }
        // The commit is handed the fingerprint of the row as now written.
        confirma_escrita(t, c, huella_expatrono(*cn, sujeto, expatrono));
        if (ahora) {
            avisa(QStringLiteral("La información fue actualizada con éxito"), Icono::Informacion);
            return Grabacion::Actualizada;
        }
        avisa(QStringLiteral("La información fue guardada con éxito"), Icono::Informacion);
        return Grabacion::Guardada;
    } catch (const ErrorBD&) {
        // Any database error ends here with the failure message, including one raised by the
        // period checks or the question's read.
        avisa_falla_bd(QStringLiteral("Ocurrio algún error al guardar la información"), Icono::Critico);
        return Grabacion::Fallida;
    }
}

int elimina_expatrono(const QString& nit_sujeto, const QString& nit_expatrono, Comparacion* c)
{
    try {
        auto cn = abre_anio();
        Transaccion t(*cn);
        // Existence is checked before the comparison, so a row already gone gives
        // kExpatronoYaNoExiste even when a comparison is passed.
        const HuellaFila ahora = huella_expatrono(*cn, nit_sujeto, nit_expatrono);
        if (!ahora)
            return kExpatronoYaNoExiste;
        if (!sigue_para_eliminar(c, ahora))
            return 0;
        cn->ejecuta({QStringLiteral("DELETE FROM expatrono WHERE nitsujeto = ? AND nitagente = ? AND nitexpatrono = ?"),
                     {nit_sujeto, agente(), nit_expatrono}});
        t.confirma();
        return 1;
    } catch (const ErrorBD&) {
        // A database error gives 0, the same value as a refused comparison.
        return 0;
    }
}
