/*
 * Wraps one SQLite prepared statement for repeated use: the constructor prepares a single
 * statement, enlaza checks the count and binds each value, and ejecuta or consulta steps it to
 * SQLITE_DONE. Query rows are converted column by column into QVariants and gathered into a
 * Recordset. Each run first creates a Rearma, so on every exit, a throw included, the statement is
 * reset and the write turn is told the run is over. Engine failures are thrown through
 * error_del_motor, tagged as a read or a save by operacion_de.
 */
#include "platform/SentenciaPreparada.h"
#include "platform/TurnoEscritura.h"
#include "platform/ErrorBD.h"
#include "platform/ExplicaErrorBD.h"
#include <QDate>
#include <cctype>
#include <sqlite3.h>

namespace {

// Follows the storage class of this row's value, not the declared column type: integers become
// qlonglong, text is decoded from UTF-8 using the byte count, and blobs are copied; NULL gives an
// invalid QVariant.
QVariant lee_columna(sqlite3_stmt* st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, i));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                          sqlite3_column_bytes(st, i)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i)));
    default:
        return QVariant();
    }
}

// `n` is the 1-based parameter index. A null or invalid value binds SQL NULL, and bool and the
// integer types bind as int64, so true binds 1; any type not listed binds its toString() text.
int enlaza_valor(sqlite3_stmt* st, int n, const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return sqlite3_bind_null(st, n);
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(st, n, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(st, n, v.toDouble());
    case QMetaType::QDate: {
        // Dates are stored as yyyy-mm-dd text.
        const QByteArray t = v.toDate().toString(Qt::ISODate).toUtf8();
        // SQLITE_TRANSIENT makes the engine copy the bytes, because `t` is destroyed when this
        // case returns.
        return sqlite3_bind_text(st, n, t.constData(), t.size(), SQLITE_TRANSIENT);
    }
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return sqlite3_bind_blob(st, n, b.constData(), b.size(), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray t = v.toString().toUtf8();
        return sqlite3_bind_text(st, n, t.constData(), t.size(), SQLITE_TRANSIENT);
    }
    }
}

// What running the statement does to the files: a statement that writes, and the transaction
// statements, on which every write waits, save; any other reads.
OperacionBD operacion_de(sqlite3_stmt* st)
{
    // sqlite3_stmt_readonly calls transaction-control statements read-only, so those are caught by
    // their first word below.
    if (!sqlite3_stmt_readonly(st))
        return OperacionBD::Guardar;
    const QByteArray sql = QByteArray(sqlite3_sql(st)).trimmed();
    // Counts the leading letters: "commit;" gives letras 6, and primera is "COMMIT".
    qsizetype letras = 0;
    while (letras < sql.size() && std::isalpha(static_cast<unsigned char>(sql[letras])))
        ++letras;
    const QByteArray primera = sql.left(letras).toUpper();
    for (const char* transaccion : {"BEGIN", "COMMIT", "END", "ROLLBACK", "SAVEPOINT", "RELEASE"})
        if (primera == transaccion)
            return OperacionBD::Guardar;
    return OperacionBD::Leer;
}

// Puts the statement back to its first step whatever happens to the caller; a wait for the
// write lock the run went through is over.
struct Rearma {
    sqlite3_stmt* st;
    TurnoEscritura* turno;
    ~Rearma()
    {
        // Runs on success and on a throw alike, so the next call always starts from the first
        // step.
        sqlite3_reset(st);
        if (turno)
            turno->termina_espera();
    }
};

} // namespace

void SentenciaPreparada::Finaliza::operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }

SentenciaPreparada::SentenciaPreparada(sqlite3* db, TurnoEscritura* turno, const QString& sql) : db_(db), turno_(turno)
{
    const QByteArray texto = sql.toUtf8();
    const char* resto = nullptr;
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare_v2(db, texto.constData(), texto.size(), &st, &resto);
    st_.reset(st);  // owned before anything else can throw
    if (rc != SQLITE_OK)
        throw error_del_motor(db, rc, OperacionBD::Preparar);
    // A text of only blanks or comments prepares with SQLITE_OK but no statement.
    if (!st_)
        throw ErrorBD(QStringLiteral("La sentencia está vacía"));
    // `resto` points past the first statement. "SELECT 1;" leaves only blanks there, while "SELECT
    // 1; SELECT 2" leaves a second statement and throws.
    if (resto && QByteArray(resto).trimmed().size() > 0)
        throw ErrorBD(QStringLiteral("Se esperaba una sola sentencia SQL"));
}

SentenciaPreparada::SentenciaPreparada(SentenciaPreparada&&) noexcept = default;
SentenciaPreparada& SentenciaPreparada::operator=(SentenciaPreparada&&) noexcept = default;
SentenciaPreparada::~SentenciaPreparada() = default;

void SentenciaPreparada::enlaza(const QVariantList& valores)
{
    sqlite3_stmt* st = st_.get();
    const int esperados = sqlite3_bind_parameter_count(st);
    // "a = ? AND b = ?" with one value throws before any value is bound.
    if (esperados != valores.size())
        throw ErrorBD(QStringLiteral("La sentencia espera %1 valores y recibió %2").arg(esperados).arg(valores.size()));
    for (int i = 0; i < valores.size(); ++i) {
        const int rc = enlaza_valor(st, i + 1, valores[i]);
        if (rc != SQLITE_OK)
            throw error_del_motor(db_, rc, OperacionBD::Preparar);
    }
}

void SentenciaPreparada::ejecuta(const QVariantList& valores)
{
    // Made before binding, so a binding error also resets the statement and ends the wait.
    Rearma rearma{st_.get(), turno_};
    enlaza(valores);
    int rc;
    // Rows returned by a writing statement are stepped through and dropped.
    while ((rc = sqlite3_step(st_.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        throw error_del_motor(db_, rc, operacion_de(st_.get()));
    afectadas_ = sqlite3_changes(db_);
}

Recordset SentenciaPreparada::consulta(const QVariantList& valores)
{
    Rearma rearma{st_.get(), turno_};
    enlaza(valores);
    sqlite3_stmt* st = st_.get();
    // Names are read before stepping, so a query with no rows still carries its columns.
    const int n = sqlite3_column_count(st);
    QStringList nombres;
    for (int i = 0; i < n; ++i)
        nombres << QString::fromUtf8(sqlite3_column_name(st, i));
    std::vector<std::vector<QVariant>> filas;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::vector<QVariant> fila;
        fila.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            fila.push_back(lee_columna(st, i));
        filas.push_back(std::move(fila));
    }
    if (rc != SQLITE_DONE)
        throw error_del_motor(db_, rc, operacion_de(st_.get()));
    return Recordset(std::move(nombres), std::move(filas));
}

// Zero before the first successful ejecuta(); a failed run keeps the previous count.
int SentenciaPreparada::filas_afectadas() const { return afectadas_; }
