#include "platform/Conexion.h"
#include "platform/AlmacenConexiones.h"
#include "platform/ErrorBD.h"
#include <QDate>
#include <QDateTime>
#include <sqlite3.h>

namespace {

QString descripcion(sqlite3* db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

class Preparada {
public:
    Preparada(sqlite3* db, const Sentencia& s) : db_(db)
    {
        const QByteArray texto = s.sql.toUtf8();
        const char* resto = nullptr;
        const int rc = sqlite3_prepare_v2(db, texto.constData(), texto.size(), &st_, &resto);
        if (rc != SQLITE_OK)
            throw ErrorBD(descripcion(db), rc);
        if (st_ == nullptr)
            throw ErrorBD(QStringLiteral("La sentencia está vacía"));
        if (resto && QByteArray(resto).trimmed().size() > 0)
            throw ErrorBD(QStringLiteral("Se esperaba una sola sentencia SQL"));
        const int esperados = sqlite3_bind_parameter_count(st_);
        if (esperados != s.parametros.size())
            throw ErrorBD(QStringLiteral("La sentencia espera %1 valores y recibió %2").arg(esperados).arg(s.parametros.size()));
        for (int i = 0; i < s.parametros.size(); ++i)
            enlaza(i + 1, s.parametros[i]);
    }
    ~Preparada() { sqlite3_finalize(st_); }
    sqlite3_stmt* st() const { return st_; }

private:
    void enlaza(int n, const QVariant& v)
    {
        int rc = SQLITE_OK;
        if (v.isNull() || !v.isValid()) {
            rc = sqlite3_bind_null(st_, n);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
                rc = sqlite3_bind_int64(st_, n, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(st_, n, v.toDouble());
                break;
            case QMetaType::QDate: {
                // Dates are stored as yyyy-mm-dd text.
                const QByteArray t = v.toDate().toString(Qt::ISODate).toUtf8();
                rc = sqlite3_bind_text(st_, n, t.constData(), t.size(), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                rc = sqlite3_bind_blob(st_, n, b.constData(), b.size(), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray t = v.toString().toUtf8();
                rc = sqlite3_bind_text(st_, n, t.constData(), t.size(), SQLITE_TRANSIENT);
            }
            }
        }
        if (rc != SQLITE_OK)
            throw ErrorBD(descripcion(db_), rc);
    }

    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
};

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

} // namespace

Conexion::Conexion(AlmacenConexiones* almacen, QString llave, QString archivo, sqlite3* manejador)
    : almacen_(almacen), llave_(std::move(llave)), archivo_(std::move(archivo)), manejador_(manejador)
{
}

Conexion::~Conexion() { cierra(); }

void Conexion::cierra()
{
    if (!manejador_)
        return;
    almacen_->devuelve(llave_, manejador_);
    manejador_ = nullptr;
    nivel_ = 0;
}

sqlite3* Conexion::requiere_manejador() const
{
    if (!manejador_)
        throw ErrorBD(QStringLiteral("La conexión con %1 está cerrada").arg(archivo_));
    return manejador_;
}

void Conexion::ejecuta_texto(const char* sql)
{
    sqlite3* db = requiere_manejador();
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw ErrorBD(descripcion(db), rc);
}

void Conexion::comienza_transaccion()
{
    if (nivel_ == 0)
        ejecuta_texto("BEGIN");
    else
        ejecuta_texto(QStringLiteral("SAVEPOINT nivel%1").arg(nivel_).toUtf8().constData());
    ++nivel_;
}

void Conexion::confirma_transaccion()
{
    if (nivel_ == 0)
        throw ErrorBD(QStringLiteral("No hay una transacción abierta"));
    if (nivel_ == 1)
        ejecuta_texto("COMMIT");
    else
        ejecuta_texto(QStringLiteral("RELEASE nivel%1").arg(nivel_ - 1).toUtf8().constData());
    --nivel_;
}

void Conexion::deshace_transaccion()
{
    if (nivel_ == 0)
        return;  // nothing left to undo: a runner may already have rolled back
    if (nivel_ == 1) {
        // The engine may already have rolled back on its own after some errors.
        if (!sqlite3_get_autocommit(requiere_manejador()))
            ejecuta_texto("ROLLBACK");
    } else {
        const QByteArray punto = QStringLiteral("nivel%1").arg(nivel_ - 1).toUtf8();
        ejecuta_texto(("ROLLBACK TO " + punto).constData());
        ejecuta_texto(("RELEASE " + punto).constData());
    }
    --nivel_;
}

void Conexion::ejecuta(const Sentencia& sentencia)
{
    sqlite3* db = requiere_manejador();
    if (sentencia.vacia())
        return;  // an empty statement does nothing
    Preparada p(db, sentencia);
    int rc;
    while ((rc = sqlite3_step(p.st())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        throw ErrorBD(descripcion(db), rc);
}

Recordset Conexion::consulta(const Sentencia& sentencia)
{
    sqlite3* db = requiere_manejador();
    Preparada p(db, sentencia);
    const int n = sqlite3_column_count(p.st());
    QStringList nombres;
    for (int i = 0; i < n; ++i)
        nombres << QString::fromUtf8(sqlite3_column_name(p.st(), i));
    std::vector<std::vector<QVariant>> filas;
    int rc;
    while ((rc = sqlite3_step(p.st())) == SQLITE_ROW) {
        std::vector<QVariant> fila;
        fila.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            fila.push_back(lee_columna(p.st(), i));
        filas.push_back(std::move(fila));
    }
    if (rc != SQLITE_DONE)
        throw ErrorBD(descripcion(db), rc);
    return Recordset(std::move(nombres), std::move(filas));
}
