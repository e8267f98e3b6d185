/*
 * Hands out certificate numbers from the current agent's active range in rango_correlativo. Both
 * siguiente_correlativo forms go through numera, which opens the main file, attaches the year file
 * only when there is a callback, and takes the number and runs the callback in one transaction.
 * TomaCorrelativos reads the active range once, moves its counter in memory and writes it with
 * asienta. Handing out a range's last number closes that range and activates the earliest pending
 * one before the commit.
 */
#include "certificates/Correlativos.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include "platform/Transaccion.h"
#include "shell/AccesoDatos.h"
#include "shell/Avisos.h"

namespace {

// A failure in any step, the callback's included, leaves before confirma, so nothing is committed
// and kFallaCorrelativo is returned.
qint32 numera(const std::function<void(Conexion&, qint32)>& graba, const QString& yy)
{
    const QString nit = ctx().estado.nit_agente_actual;
    CorrelativoTomado tomado;
    try {
        ConexionPtr principal = abre_conexion();
        std::unique_ptr<ArchivoAdjunto> anio;
        // With no callback there is nothing to store, so the year file is not attached and yy goes
        // unused.
        if (graba)
            anio = adjunta_anio(*principal, yy);
        Transaccion t(*principal);
        tomado = toma_correlativo(*principal, nit);
        // Leaves before confirma, with no warning shown.
        if (tomado.numero == kSinRangoActivo)
            return kSinRangoActivo;
        if (graba)
            graba(*principal, tomado.numero);
        t.confirma();
    } catch (const ErrorBD& e) {
        deja_error_bd(e);  // the caller's text for the failure comes first
        return kFallaCorrelativo;
    }
    // The warning is shown only after the transaction's scope has closed, never while it is open.
    const QString aviso = aviso_pocos_correlativos(tomado.restantes);
    if (!aviso.isEmpty())
        avisa(aviso, Icono::Informacion);
    return tomado.numero;
}

} // namespace

QString aviso_pocos_correlativos(qint64 restantes)
{
    // Warns for 1 to 15 left only, since 0 means the number just taken closed its range. Example:
    // a = 100 and actual 90 give 10 left, so the warning names 10.
    if (restantes < 1 || restantes > 15)
        return QString();
    return QStringLiteral("Es necesario que solicite una nueva resolución, ya que solo le quedan ") + QString::number(restantes)
           + QStringLiteral(" correlativos ");
}

CorrelativoTomado toma_correlativo(Conexion& principal, const QString& nit)
{
    TomaCorrelativos numeros(principal, nit);
    const CorrelativoTomado tomado = numeros.toma();
    numeros.asienta();
    return tomado;
}

TomaCorrelativos::TomaCorrelativos(Conexion& principal, const QString& nit)
    : principal_(principal), nit_(nit),
      // Writing first makes the transaction take the file's write lock before it reads anything,
      // so a second taker waits for this commit instead of reading the same number.
      reserva_(principal.prepara(QStringLiteral("UPDATE rango_correlativo SET actual = actual WHERE nit_agente = ? AND status = 'A'"))),
      activo_(principal.prepara(
          QStringLiteral("SELECT rowid AS fila, a, actual FROM rango_correlativo WHERE nit_agente = ? AND status = 'A' ORDER BY rowid"))),
      cierra_(principal.prepara(QStringLiteral("UPDATE rango_correlativo SET status = 'T' WHERE rowid = ?"))),
      avanza_(principal.prepara(QStringLiteral("UPDATE rango_correlativo SET actual = ? WHERE rowid = ?")))
{
}

CorrelativoTomado TomaCorrelativos::toma()
{
    // The no-op write runs once per object; later takes in the same transaction already hold the
    // lock.
    if (!reservado_)
        reserva_.ejecuta({nit_});
    reservado_ = true;
    CorrelativoTomado tomado;
    if (!leido_) {
        const Recordset activo = activo_.consulta({nit_});
        if (activo.cuenta() == 0)
            return tomado;
        fila_ = activo.campo("fila").toLongLong();
        a_ = activo.campo("a").toLongLong();
        actual_ = activo.campo("actual").toLongLong();
        leido_ = true;
    }
    // Example: a range ending at 100 with counter 42 hands out 42 with 58 left, and the counter
    // becomes 43 in memory only. With counter 100 it hands out 100 with 0 left and closes the
    // range.
    tomado.numero = static_cast<qint32>(actual_);
    tomado.restantes = a_ - actual_;
    if (actual_ == a_) {
        asienta();  // a closed range keeps its last number as its counter
        leido_ = false;
        cierra_.ejecuta({fila_});
        activa_rango_pendiente(principal_, nit_);
    } else {
        ++actual_;
        pendiente_ = true;
    }
    return tomado;
}

void TomaCorrelativos::asienta()
{
    if (!pendiente_)
        return;
    avanza_.ejecuta({actual_, fila_});
    pendiente_ = false;
}

bool activa_rango_pendiente(Conexion& principal, const QString& nit)
{
    // Ranges of one date activate in the order they were entered.
    const Recordset pendiente = principal.consulta(Sentencia(
        QStringLiteral("SELECT rowid AS fila FROM rango_correlativo WHERE nit_agente = ? AND status = 'P' "
                       "ORDER BY fecha_ingreso, rowid LIMIT 1"),
        {nit}));
    if (pendiente.cuenta() == 0)
        return false;
    principal.ejecuta(Sentencia(QStringLiteral("UPDATE rango_correlativo SET status = 'A' WHERE rowid = ?"), {pendiente.campo("fila")}));
    return true;
}

qint32 siguiente_correlativo() { return numera({}, QString()); }

qint32 siguiente_correlativo(const QString& yy, const std::function<void(Conexion&, qint32)>& graba)
{
    return numera(graba, yy);
}

