#include "bd/CreaBaseDatos.h"
#include "platform/AlmacenConexiones.h"
#include "platform/ErrorBD.h"
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

static void inicia_recursos() { Q_INIT_RESOURCE(bd); }

namespace {

const QString kPrincipal = QStringLiteral("Corvalin.mdb");

QString lee_recurso(const QString& nombre)
{
    inicia_recursos();
    QFile f(QStringLiteral(":/bd/") + nombre);
    if (!f.open(QIODevice::ReadOnly))
        throw ErrorBD(QStringLiteral("No se encuentra el recurso de instalación %1").arg(nombre));
    return QString::fromUtf8(f.readAll());
}

// A raw handle for the installation only: unlike the program, it may create files.
class Archivo {
public:
    Archivo(const QString& ruta, const QString& clave, bool crear)
    {
        const int banderas = SQLITE_OPEN_READWRITE | (crear ? SQLITE_OPEN_CREATE : 0);
        if (sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db_, banderas, nullptr) != SQLITE_OK)
            falla(ruta);
        const QByteArray k = clave.toUtf8();
        sqlite3_key(db_, k.constData(), k.size());
        ejecuta("SELECT count(*) FROM sqlite_master");
    }
    ~Archivo() { sqlite3_close(db_); }

    void ejecuta(const QString& sql)
    {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            const QString texto = QString::fromUtf8(error ? error : "error");
            sqlite3_free(error);
            throw ErrorBD(texto);
        }
    }

    // Inserts one row of text values into a table (columns in stored order).
    void inserta(const char* sql, const QStringList& valores)
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK)
            throw ErrorBD(QString::fromUtf8(sqlite3_errmsg(db_)));
        for (int i = 0; i < valores.size(); ++i) {
            bool numero = false;
            const qlonglong n = valores[i].toLongLong(&numero);
            if (numero)
                sqlite3_bind_int64(st, i + 1, n);
            else
                sqlite3_bind_text(st, i + 1, valores[i].toUtf8().constData(), -1, SQLITE_TRANSIENT);
        }
        const int rc = sqlite3_step(st);
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE)
            throw ErrorBD(QString::fromUtf8(sqlite3_errmsg(db_)));
    }

    QList<int> anios_de_periodos()
    {
        QList<int> anios;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db_, "SELECT periodo FROM periodo_anual ORDER BY codigo_periodo", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QString texto = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            const int al = texto.indexOf(QStringLiteral("al"));
            const QString fin = texto.mid(al + 2).trimmed();
            anios << fin.mid(6, 4).toInt();
        }
        sqlite3_finalize(st);
        return anios;
    }

    bool tiene_periodo(const QString& texto)
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db_, "SELECT count(*) FROM periodo_anual WHERE periodo = ?", -1, &st, nullptr);
        const QByteArray t = texto.toUtf8();
        sqlite3_bind_text(st, 1, t.constData(), t.size(), SQLITE_TRANSIENT);
        const bool hay = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) > 0;
        sqlite3_finalize(st);
        return hay;
    }

    int siguiente_codigo()
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db_, "SELECT coalesce(max(codigo_periodo), 0) + 1 FROM periodo_anual", -1, &st, nullptr);
        sqlite3_step(st);
        const int codigo = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        return codigo;
    }

private:
    [[noreturn]] void falla(const QString& ruta)
    {
        const QString texto = QString::fromUtf8(sqlite3_errmsg(db_));
        throw ErrorBD(QStringLiteral("No se pudo crear el archivo %1: %2").arg(ruta, texto));
    }
    sqlite3* db_ = nullptr;
};

void carga_csv(Archivo& db, const QString& recurso, const char* sql, const QList<int>& orden)
{
    const QStringList lineas = lee_recurso(recurso).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (int i = 1; i < lineas.size(); ++i) {  // the first line names the columns
        const QStringList campos = lineas[i].trimmed().split(QLatin1Char(','));
        QStringList valores;
        for (int j : orden)
            valores << campos.value(j).trimmed();
        db.inserta(sql, valores);
    }
}

// Builds a new file under a temporary name and moves it into place only once it is complete.
template <typename Llenar>
void crea_archivo(const QString& ruta, const QString& clave, Llenar llenar)
{
    const QString temporal = ruta + QStringLiteral(".nuevo");
    QFile::remove(temporal);
    // The file holds the agent's records: its owner alone reads it, from its first byte on
    // (the engine keeps these permissions for its journal too).
    const int fd = ::open(QFile::encodeName(temporal).constData(), O_CREAT | O_EXCL | O_WRONLY, 0600);
    if (fd < 0)
        throw ErrorBD(QStringLiteral("No se pudo crear el archivo %1").arg(ruta));
    ::close(fd);
    try {
        Archivo db(temporal, clave, true);
        db.ejecuta(QStringLiteral("BEGIN"));
        llenar(db);
        db.ejecuta(QStringLiteral("COMMIT"));
    } catch (...) {
        QFile::remove(temporal);
        throw;
    }
    if (!QFile::rename(temporal, ruta)) {
        QFile::remove(temporal);
        throw ErrorBD(QStringLiteral("No se pudo crear el archivo %1").arg(ruta));
    }
}

QString ruta_anio(const QString& carpeta, int anio)
{
    return QDir(carpeta).filePath(QStringLiteral("corvalin%1.mdb").arg(anio % 100, 2, 10, QLatin1Char('0')));
}

void crea_anio_si_falta(const QString& carpeta, const QString& clave, int anio, ResultadoCreacion& r)
{
    const QString ruta = ruta_anio(carpeta, anio);
    const QString existente = busca_archivo_sin_mayusculas(ruta);
    if (!existente.isEmpty()) {
        r.existentes << existente;
        return;
    }
    const QString esquema = lee_recurso(QStringLiteral("anio.sql"));
    crea_archivo(ruta, clave, [&](Archivo& db) { db.ejecuta(esquema); });
    r.creados << ruta;
}

void inserta_periodo(Archivo& db, int codigo, int anio)
{
    db.inserta("INSERT INTO periodo_anual VALUES (?, ?)", {QString::number(codigo), texto_periodo_anual(anio)});
}

} // namespace

QString mensaje_anio_no_admitido(const QString& anio)
{
    return QStringLiteral("El año \"%1\" no es válido: se admiten los años %2 a %3")
        .arg(anio)
        .arg(kPrimerAnioAdmitido)
        .arg(kUltimoAnioAdmitido);
}

QString texto_periodo_anual(int anio) { return QStringLiteral("Del 01/01/%1 al 31/12/%1").arg(anio); }

ResultadoCreacion crea_base_datos(const QString& carpeta, const QString& clave, int primer_anio, int ultimo_anio)
{
    if (!QDir().mkpath(carpeta))
        throw ErrorBD(QStringLiteral("No se pudo crear la carpeta %1").arg(carpeta));
    ResultadoCreacion r;
    const QString ruta = QDir(carpeta).filePath(kPrincipal);
    const QString existente = busca_archivo_sin_mayusculas(ruta);
    if (!existente.isEmpty()) {
        r.existentes << existente;
    } else {
        crea_archivo(ruta, clave, [&](Archivo& db) {
            db.ejecuta(lee_recurso(QStringLiteral("principal.sql")));
            carga_csv(db, QStringLiteral("departamentos.csv"), "INSERT INTO departamento VALUES (?, ?)", {0, 1});
            // The file lists the department first; the table keeps the municipality code first.
            carga_csv(db, QStringLiteral("municipios.csv"), "INSERT INTO municipio VALUES (?, ?, ?)", {1, 0, 2});
            for (int anio = primer_anio; anio <= ultimo_anio; ++anio)
                inserta_periodo(db, anio - primer_anio + 1, anio);
        });
        r.creados << ruta;
    }
    Archivo principal(busca_archivo_sin_mayusculas(ruta), clave, false);
    for (int anio : principal.anios_de_periodos())
        crea_anio_si_falta(carpeta, clave, anio, r);
    return r;
}

ResultadoCreacion agrega_anio(const QString& carpeta, const QString& clave, int anio)
{
    // A year file is named by its last two digits: only one century keeps the name unambiguous.
    if (anio < kPrimerAnioAdmitido || anio > kUltimoAnioAdmitido)
        throw ErrorBD(mensaje_anio_no_admitido(QString::number(anio)));
    const QString ruta = busca_archivo_sin_mayusculas(QDir(carpeta).filePath(kPrincipal));
    if (ruta.isEmpty())
        throw ErrorBD(QStringLiteral("No se encuentra el archivo de base de datos %1").arg(QDir(carpeta).filePath(kPrincipal)));
    {
        Archivo principal(ruta, clave, false);
        if (!principal.tiene_periodo(texto_periodo_anual(anio)))
            inserta_periodo(principal, principal.siguiente_codigo(), anio);
    }
    ResultadoCreacion r;
    crea_anio_si_falta(carpeta, clave, anio, r);
    return r;
}
