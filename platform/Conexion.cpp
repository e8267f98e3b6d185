/*
 * Wraps one handle lent by AlmacenConexiones and counts open transaction levels: the first runs
 * BEGIN IMMEDIATE and ends in COMMIT or ROLLBACK, and each deeper one is a savepoint named after
 * its depth. Control statements are prepared on first use and cached. A failed rollback marks the
 * handle so that cierra hands it back as unfit.
 */
#include "platform/Conexion.h"
#include "platform/AlmacenConexiones.h"
#include "platform/ErrorBD.h"
#include "platform/TurnoEscritura.h"
#include <sqlite3.h>

Conexion::Conexion(AlmacenConexiones* almacen, QString llave, QString archivo, sqlite3* manejador)
    : almacen_(almacen), llave_(std::move(llave)), archivo_(std::move(archivo)), manejador_(manejador),
      turno_(almacen->turno_de(manejador))
{
}

Conexion::~Conexion() { cierra(); }

void Conexion::cierra()
{
    if (!manejador_)
        return;
    // Statements prepared on the handle go before it leaves this connection.
    begin_.reset();
    commit_.reset();
    rollback_.reset();
    niveles_.clear();
    // The flag tells the store whether the handle may be lent again.
    almacen_->devuelve(llave_, manejador_, !averiado_);
    // A second call, such as the destructor's after an explicit cierra, then returns at once.
    manejador_ = nullptr;
    nivel_ = 0;
}

sqlite3* Conexion::requiere_manejador() const
{
    if (!manejador_)
        throw ErrorBD(QStringLiteral("La conexión con %1 está cerrada").arg(archivo_));
    return manejador_;
}

int Conexion::sentencias_vivas() const
{
    int n = 0;
    for (sqlite3_stmt* st = sqlite3_next_stmt(requiere_manejador(), nullptr); st; st = sqlite3_next_stmt(manejador_, st))
        ++n;
    return n;
}

SentenciaPreparada Conexion::prepara(const QString& sql) { return SentenciaPreparada(requiere_manejador(), turno_, sql); }

SentenciaPreparada& Conexion::control(std::unique_ptr<SentenciaPreparada>& cache, const char* sql)
{
    if (!cache)
        cache = std::make_unique<SentenciaPreparada>(prepara(QString::fromLatin1(sql)));
    return *cache;
}

Conexion::Nivel& Conexion::nivel(int n)
{
    // Entry i's savepoint is named nivel followed by i: with nivel_ at 3, nivel0 and nivel1 are
    // open. Entries sit behind pointers so references returned earlier survive reallocation.
    while (static_cast<int>(niveles_.size()) <= n) {
        const QString punto = QStringLiteral("nivel%1").arg(niveles_.size());
        niveles_.push_back(std::make_unique<Nivel>(Nivel{prepara(QStringLiteral("SAVEPOINT ") + punto),
                                                         prepara(QStringLiteral("RELEASE ") + punto),
                                                         prepara(QStringLiteral("ROLLBACK TO ") + punto),
                                                         prepara(QStringLiteral("RELEASE ") + punto)}));
    }
    return *niveles_[static_cast<size_t>(n)];
}

void Conexion::comienza_transaccion()
{
    if (nivel_ == 0)
        control(begin_, "BEGIN IMMEDIATE").ejecuta();
    else
        nivel(nivel_ - 1).abre.ejecuta();
    ++nivel_;
}

void Conexion::confirma_transaccion()
{
    if (nivel_ == 0)
        throw ErrorBD(QStringLiteral("No hay una transacción abierta"));
    // At nivel_ 2 the innermost savepoint is nivel0, hence the index nivel_ - 2.
    if (nivel_ == 1)
        control(commit_, "COMMIT").ejecuta();
    else
        nivel(nivel_ - 2).confirma.ejecuta();
    --nivel_;
}

void Conexion::deshace_o_descarta(SentenciaPreparada& sentencia)
{
    try {
        sentencia.ejecuta();
    } catch (...) {
        // A handle that could not roll back may hold half a transaction: never lend it again.
        averiado_ = true;
        // Later deshace_transaccion calls then do nothing and confirma_transaccion throws.
        nivel_ = 0;
        throw;
    }
}

bool Conexion::transaccion_viva()
{
    // A nonzero autocommit means the engine holds no transaction, so the stored level is stale.
    if (nivel_ > 0 && sqlite3_get_autocommit(requiere_manejador()))
        nivel_ = 0;
    return nivel_ > 0;
}

void Conexion::cede_turno()
{
    if (nivel_ == 0 && requiere_manejador() && turno_)
        turno_->cede();
}

void Conexion::deshace_transaccion()
{
    if (nivel_ == 0)
        return;  // nothing left to undo: a runner may already have rolled back
    // After some errors the engine rolls the whole transaction back on its own: then every
    // level is gone, savepoints included.
    if (!transaccion_viva())
        return;
    if (nivel_ == 1) {
        deshace_o_descarta(control(rollback_, "ROLLBACK"));
    } else {
        // ROLLBACK TO keeps the savepoint on the engine's stack, so RELEASE follows to drop it;
        // with nivel_ at 3 both run on nivel1.
        Nivel& n = nivel(nivel_ - 2);
        deshace_o_descarta(n.deshace);
        deshace_o_descarta(n.suelta);
    }
    --nivel_;
}

int Conexion::ejecuta(const Sentencia& sentencia)
{
    if (sentencia.vacia()) {
        // Still throws when the connection is closed.
        requiere_manejador();
        return 0;  // an empty statement does nothing
    }
    SentenciaPreparada s = prepara(sentencia.sql);
    s.ejecuta(sentencia.parametros);
    return s.filas_afectadas();
}

Recordset Conexion::consulta(const Sentencia& sentencia) { return prepara(sentencia.sql).consulta(sentencia.parametros); }
