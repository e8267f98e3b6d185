#include "bd/CreaBaseDatos.h"
#include "platform/AlmacenConexiones.h"
#include "platform/DetalleCodigoBD.h"
#include "platform/ErrorBD.h"
#include "platform/MarcaArchivo.h"
#include "platform/NombresArchivosBD.h"
#include <memory>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

static void inicia_recursos() { Q_INIT_RESOURCE(bd); }

namespace {

QString lee_recurso(const QString& nombre)
{
    inicia_recursos();
    QFile f(QStringLiteral(":/bd/") + nombre);
    if (!f.open(QIODevice::ReadOnly))
        throw ErrorBD(QStringLiteral("No se encuentra el recurso de instalación %1").arg(nombre));
    return QString::fromUtf8(f.readAll());
}

struct CierraManejador {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizaSentencia {
    void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};
using Manejador = std::unique_ptr<sqlite3, CierraManejador>;
using Paso = std::unique_ptr<sqlite3_stmt, FinalizaSentencia>;

// A raw handle for the installation only: unlike the program, it may create files. Handle and
// statements are owned from the moment the engine hands them out, so a failure anywhere
// releases them; every failure names the file.
class Archivo {
public:
    // `nombre` is the file the messages name (a file being built lives under a temporary name).
    Archivo(const QString& ruta, const QString& clave, bool crear, const QString& nombre = QString())
        : ruta_(nombre.isEmpty() ? ruta : nombre)
    {
        const int banderas = SQLITE_OPEN_READWRITE | (crear ? SQLITE_OPEN_CREATE : 0);
        sqlite3* db = nullptr;
        const int rc = sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, banderas, nullptr);
        db_.reset(db);  // the engine may hand out a handle even when it fails
        if (rc != SQLITE_OK)
            falla(crear ? QStringLiteral("No se pudo crear el archivo %1: %2") : QStringLiteral("No se pudo abrir el archivo %1: %2"));
        const QByteArray k = clave.toUtf8();
        if (sqlite3_key(db_.get(), k.constData(), k.size()) != SQLITE_OK)
            falla(QStringLiteral("No se pudo aplicar la clave al archivo %1: %2"));
        if (sqlite3_exec(db_.get(), "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK)
            falla(QStringLiteral("La clave no es correcta o el archivo %1 no es una base de datos de Corvalin: %2"));
    }

    void ejecuta(const QString& sql)
    {
        if (sqlite3_exec(db_.get(), sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            falla(QStringLiteral("Error en el archivo %1: %2"));
    }

    // Refuses an existing file that is not ours or not of this kind, before anything is written.
    void verifica(TipoArchivoBD tipo) { verifica_marca(db_.get(), ruta_, tipo); }

    // Marks the file as one of ours, of the given kind (the value is one of our constants).
    void marca(TipoArchivoBD tipo) { ejecuta(QStringLiteral("PRAGMA user_version = %1").arg(marca_de(tipo))); }

    // Runs one statement with text values (a whole number goes as a number) and returns the
    // first column of every row.
    QVariantList consulta(const char* sql, const QStringList& valores = {})
    {
        sqlite3_stmt* st = nullptr;
        const int rc = sqlite3_prepare_v2(db_.get(), sql, -1, &st, nullptr);
        const Paso paso(st);
        if (rc != SQLITE_OK || !st)
            falla(QStringLiteral("Error en el archivo %1: %2"));
        for (int i = 0; i < valores.size(); ++i) {
            bool numero = false;
            const qlonglong n = valores[i].toLongLong(&numero);
            const QByteArray texto = valores[i].toUtf8();
            const int enlace = numero ? sqlite3_bind_int64(st, i + 1, n)
                                      : sqlite3_bind_text(st, i + 1, texto.constData(), texto.size(), SQLITE_TRANSIENT);
            if (enlace != SQLITE_OK)
                falla(QStringLiteral("Error en el archivo %1: %2"));
        }
        QVariantList primera;
        int paso_rc;
        while ((paso_rc = sqlite3_step(st)) == SQLITE_ROW)
            primera << (sqlite3_column_type(st, 0) == SQLITE_INTEGER
                            ? QVariant(static_cast<qlonglong>(sqlite3_column_int64(st, 0)))
                            : QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)))));
        if (paso_rc != SQLITE_DONE)
            falla(QStringLiteral("Error en el archivo %1: %2"));
        return primera;
    }

    // Inserts one row of text values, in the order the statement names its columns.
    void inserta(const char* sql, const QStringList& valores) { consulta(sql, valores); }

    QList<int> anios_de_periodos()
    {
        QList<int> anios;
        for (const QVariant& periodo : consulta("SELECT periodo FROM periodo_anual ORDER BY codigo_periodo")) {
            const QString texto = periodo.toString();
            const QString fin = texto.mid(texto.indexOf(QStringLiteral("al")) + 2).trimmed();
            anios << fin.mid(6, 4).toInt();
        }
        return anios;
    }

    bool tiene_periodo(const QString& texto)
    {
        return consulta("SELECT count(*) FROM periodo_anual WHERE periodo = ?", {texto}).value(0).toLongLong() > 0;
    }

    int siguiente_codigo() { return consulta("SELECT coalesce(max(codigo_periodo), 0) + 1 FROM periodo_anual").value(0).toInt(); }

private:
    [[noreturn]] void falla(const QString& plantilla)
    {
        // The engine's result code in Spanish, never its own English text.
        const QString texto = db_ ? detalle_codigo_bd(sqlite3_extended_errcode(db_.get())) : QStringLiteral("sin memoria");
        throw ErrorBD(plantilla.arg(ruta_, texto));
    }
    QString ruta_;
    Manejador db_;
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

// Builds a new file under a temporary name and moves it into place only once it is complete
// and marked with its kind.
template <typename Llenar>
void crea_archivo(const QString& ruta, const QString& clave, TipoArchivoBD tipo, Llenar llenar)
{
    const QString temporal = ruta + QStringLiteral(".nuevo");
    const auto descarta = [&] {
        QFile::remove(temporal);
        QFile::remove(temporal + QStringLiteral("-journal"));
    };
    descarta();  // left by a run that was stopped
    // The file holds the agent's records: its owner alone reads it, from its first byte on
    // (the engine keeps these permissions for its journal too).
    const int fd = ::open(QFile::encodeName(temporal).constData(), O_CREAT | O_EXCL | O_WRONLY, 0600);
    if (fd < 0)
        throw ErrorBD(QStringLiteral("No se pudo crear el archivo %1: %2").arg(ruta, QString::fromLocal8Bit(std::strerror(errno))));
    ::close(fd);
    try {
        Archivo db(temporal, clave, true, ruta);
        db.ejecuta(QStringLiteral("BEGIN"));
        llenar(db);
        db.marca(tipo);
        db.ejecuta(QStringLiteral("COMMIT"));
    } catch (...) {
        descarta();
        throw;
    }
    if (!QFile::rename(temporal, ruta)) {
        descarta();
        throw ErrorBD(QStringLiteral("No se pudo crear el archivo %1").arg(ruta));
    }
}

QString ruta_anio(const QString& carpeta, int anio)
{
    return QDir(carpeta).filePath(nombre_archivo_anio(yy_de_anio(anio)));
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
    crea_archivo(ruta, clave, TipoArchivoBD::Anio, [&](Archivo& db) { db.ejecuta(esquema); });
    r.creados << ruta;
}

void inserta_periodo(Archivo& db, int codigo, int anio)
{
    db.inserta("INSERT INTO periodo_anual (codigo_periodo, periodo) VALUES (?, ?)", {QString::number(codigo), texto_periodo_anual(anio)});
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
    const QString ruta = QDir(carpeta).filePath(nombre_archivo_principal());
    const QString existente = busca_archivo_sin_mayusculas(ruta);
    if (!existente.isEmpty()) {
        r.existentes << existente;
    } else {
        crea_archivo(ruta, clave, TipoArchivoBD::Principal, [&](Archivo& db) {
            db.ejecuta(lee_recurso(QStringLiteral("principal.sql")));
            carga_csv(db, QStringLiteral("departamentos.csv"),
                      "INSERT INTO departamento (codigo_departamento, departamento) VALUES (?, ?)", {0, 1});
            // The file lists the department first; the table keeps the municipality code first.
            carga_csv(db, QStringLiteral("municipios.csv"),
                      "INSERT INTO municipio (codigo_municipio, codigo_depto, municipio) VALUES (?, ?, ?)", {1, 0, 2});
            for (int anio = primer_anio; anio <= ultimo_anio; ++anio)
                inserta_periodo(db, anio - primer_anio + 1, anio);
        });
        r.creados << ruta;
    }
    Archivo principal(busca_archivo_sin_mayusculas(ruta), clave, false);
    principal.verifica(TipoArchivoBD::Principal);
    for (int anio : principal.anios_de_periodos())
        crea_anio_si_falta(carpeta, clave, anio, r);
    return r;
}

ResultadoCreacion agrega_anio(const QString& carpeta, const QString& clave, int anio)
{
    // A year file is named by its last two digits: only one century keeps the name unambiguous.
    if (anio < kPrimerAnioAdmitido || anio > kUltimoAnioAdmitido)
        throw ErrorBD(mensaje_anio_no_admitido(QString::number(anio)));
    const QString esperada = QDir(carpeta).filePath(nombre_archivo_principal());
    const QString ruta = busca_archivo_sin_mayusculas(esperada);
    if (ruta.isEmpty())
        throw ErrorBD(QStringLiteral("No se encuentra el archivo de base de datos %1").arg(esperada));
    {
        Archivo principal(ruta, clave, false);
        principal.verifica(TipoArchivoBD::Principal);
        if (!principal.tiene_periodo(texto_periodo_anual(anio)))
            inserta_periodo(principal, principal.siguiente_codigo(), anio);
    }
    ResultadoCreacion r;
    crea_anio_si_falta(carpeta, clave, anio, r);
    return r;
}
