#include "tests/support/EntornoPrueba.h"
#include "bd/CreaBaseDatos.h"
#include "platform/ErrorBD.h"
#include "platform/ExplicaErrorBD.h"
#include "shell/Periodos.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <sqlite3.h>

namespace {

// Keying a new file is slow, so the build runs the installation once into a model folder and
// each test copies the files it uses from it; without that folder, the installation runs once
// per program.
QString carpeta_modelo()
{
#ifdef CORVALIN_MODELO_BD
    // The build's folder counts only once its ".hecho" marker exists, so a half-made folder is not
    // used; otherwise a temporary model is made here.
    if (QFile::exists(QStringLiteral(CORVALIN_MODELO_BD ".hecho")))
        return QStringLiteral(CORVALIN_MODELO_BD);
#endif
    // Both statics live until the program ends, so the installation runs at most once per program
    // and every world copies from the same folder.
    static QTemporaryDir modelo;
    static bool hecho = false;
    if (!hecho) {
        try {
            // Every test copies from this folder, so a failure to make it ends the program instead
            // of letting tests run on nothing.
            crea_base_datos(modelo.path(), clave_bd_por_defecto());
        } catch (const ErrorBD& e) {
            std::fprintf(stderr, "No se pudo crear la base de prueba: %s\n", qPrintable(e.descripcion()));
            std::abort();
        }
        hecho = true;
    }
    return modelo.path();
}

QString ruta_ajustes(const QTemporaryDir& dir) { return dir.filePath(QStringLiteral("Corvalin.ini")); }

// The installed files, read once per program.
const QStringList& archivos_modelo()
{
    // The list is taken on first use and never refreshed; only plain files count, not subfolders.
    static const QStringList archivos = QDir(carpeta_modelo()).entryList(QDir::Files);
    return archivos;
}

} // namespace

// dir_ is declared first, so it exists before ajustes and rutas are built from its path.
// formularios opens the main file through abre_conexion whenever it needs a connection.
EntornoPrueba::EntornoPrueba(QDate hoy, BaseDatos bd)
    : ajustes(ruta_ajustes(dir_)), reloj(hoy), rutas(dir_.path()), formularios([] { return abre_conexion(); }), bd_(bd)
{
    // With BaseDatos::Ninguna no db/ folder is made, so any attempt to open a file fails.
    if (bd_ == BaseDatos::Copia)
        QDir().mkpath(ruta_bd());
    contexto.ajustes = &ajustes;
    contexto.mensajes = &mensajes;
    contexto.documentos = &documentos;
    contexto.reloj = &reloj;
    contexto.rutas = &rutas;
    contexto.conexiones = &conexiones;
    contexto.reportes = &reportes;
    contexto.formularios = &formularios;
    contexto.estado.carpeta_bd = ruta_bd();
    // Only lookups whose cleaned absolute folder is the db/ folder serve a file. For a lookup of
    // db/CORVALIN10.MDB, the name CORVALIN10.MDB goes to sirve, which matches it against the model
    // names in any case.
    contexto.antes_de_buscar_archivo = [this](const QString& ruta) {
        const QFileInfo info(ruta);
        if (QDir::cleanPath(info.absolutePath()) == QDir::cleanPath(ruta_bd()))
            sirve(info.fileName());
    };
    instala_contexto(&contexto);
}

EntornoPrueba::~EntornoPrueba() { instala_contexto(nullptr); }

QString rechazo_al_guardar(const QString& archivo)
{
    // SQLITE_CONSTRAINT_TRIGGER is the extended code SQLite reports when a trigger's RAISE(ABORT)
    // stops a statement, so the text is the one the program builds for that refusal.
    return describe_otra_falla_bd(OperacionBD::Guardar, {archivo}, SQLITE_CONSTRAINT_TRIGGER);
}

QString rechazo_al_guardar(const QString& principal, const QString& anio)
{
    return describe_otra_falla_bd(OperacionBD::Guardar, {principal, anio}, SQLITE_CONSTRAINT_TRIGGER);
}

// A missing table or column fails while the statement is prepared, with SQLite's generic
// SQLITE_ERROR.
QString falta_tabla(const QString& archivo) { return describe_otra_falla_bd(OperacionBD::Preparar, {archivo}, SQLITE_ERROR); }

QString EntornoPrueba::carpeta_bd() const
{
    // Serves every model file first, so a test that lists, copies or changes the folder sees the
    // whole installation.
    sirve_todos();
    return ruta_bd();
}

void EntornoPrueba::sirve(const QString& nombre) const
{
    // Names are compared in lower case, so db/corvalin.mdb and db/Corvalin.mdb are one file to
    // serve.
    const QString llave = nombre.toLower();
    const std::lock_guard<std::mutex> cerrojo(sirviendo_);  // threads of a test look files up at once
    // A name served once is never copied again, even if the test has deleted or changed the file
    // since.
    if (bd_ == BaseDatos::Ninguna || servidos_.contains(llave))
        return;
    // A name that matches no model file is left unmarked, so it is looked up again on the next
    // request.
    for (const QString& modelo : archivos_modelo()) {
        if (modelo.toLower() != llave)
            continue;
        // The name is marked before the presence check, so a file the test put there itself is
        // kept now and on every later lookup.
        servidos_.insert(llave);
        const QStringList presentes = QDir(ruta_bd()).entryList(QDir::Files);
        for (const QString& p : presentes)
            if (p.toLower() == llave)
                return;  // the test put its own file under that name
        // The copy keeps the model's own spelling, and ruta_bd ends in "/", so plain concatenation
        // gives the full path. A failed copy aborts, since the test would otherwise run without
        // the file.
        if (!QFile::copy(QDir(carpeta_modelo()).filePath(modelo), ruta_bd() + modelo)) {
            std::fprintf(stderr, "No se pudo copiar %s de la base de prueba\n", qPrintable(modelo));
            std::abort();
        }
        return;
    }
}

void EntornoPrueba::sirve_todos() const
{
    if (bd_ == BaseDatos::Ninguna)
        return;
    for (const QString& modelo : archivos_modelo())
        sirve(modelo);
}

void EntornoPrueba::periodo_anual(int anio, const QString& nit_agente)
{
    // An annual period is kept as its text with year and month at zero. periodo_mensual does the
    // reverse and clears the text, so only one kind is set at a time.
    contexto.estado.periodo_actual = texto_periodo_anual(anio);
    contexto.estado.nit_agente_actual = nit_agente;
    contexto.estado.anio_actual = 0;
    contexto.estado.mes_actual = 0;
}

void EntornoPrueba::periodo_mensual(int anio, int mes, const QString& nit_agente)
{
    contexto.estado.periodo_actual.clear();
    contexto.estado.nit_agente_actual = nit_agente;
    contexto.estado.anio_actual = static_cast<qint16>(anio);
    contexto.estado.mes_actual = static_cast<qint16>(mes);
}

void EntornoPrueba::sql_principal(const QString& sql, const QVariantList& valores) { abre_conexion()->ejecuta({sql, valores}); }

void EntornoPrueba::sql_anio(const QString& yy, const QString& sql, const QVariantList& valores)
{
    abre_conexion_anio(yy)->ejecuta({sql, valores});
}

Recordset EntornoPrueba::consulta_principal(const QString& sql, const QVariantList& valores)
{
    return abre_conexion()->consulta({sql, valores});
}

Recordset EntornoPrueba::consulta_anio(const QString& yy, const QString& sql, const QVariantList& valores)
{
    return abre_conexion_anio(yy)->consulta({sql, valores});
}

long long EntornoPrueba::cuenta_anio(const QString& yy, const QString& tabla)
{
    // The table name is joined into the text, not bound, so it must be a plain table name; the
    // count comes back in column n.
    return consulta_anio(yy, QStringLiteral("SELECT count(*) AS n FROM ") + tabla).campo(QStringLiteral("n")).toLongLong();
}

void EntornoPrueba::inserta(const Fila& fila)
{
    // Each overload refuses a row built for the other file with std::logic_error naming its table,
    // so a row never lands in the wrong file.
    if (fila.archivo() != Fila::Archivo::Principal)
        throw std::logic_error(("la tabla del archivo del año necesita su año: " + fila.tabla()).toStdString());
    fila.inserta_en(*abre_conexion());
}

void EntornoPrueba::inserta(const QString& yy, const Fila& fila)
{
    if (fila.archivo() != Fila::Archivo::Anio)
        throw std::logic_error(("la tabla es del archivo principal: " + fila.tabla()).toStdString());
    fila.inserta_en(*abre_conexion_anio(yy));
}

QStringList EntornoPrueba::lista_anio(const QString& yy, const QString& sql, const QVariantList& valores)
{
    QStringList r;
    for (Recordset rs = consulta_anio(yy, sql, valores); !rs.eof(); rs.siguiente())
        r << rs.campo(QStringLiteral("fila")).toString();
    return r;
}

namespace {

// Every row of the tables of the file `consulta` reads, every column in the schema's order.
std::string foto(const std::function<Recordset(const QString&)>& consulta, const QStringList& tablas)
{
    std::string s;
    for (const QString& t : tablas) {
        QStringList columnas;
        for (Recordset rs = consulta(QStringLiteral("PRAGMA table_info(%1)").arg(t)); !rs.eof(); rs.siguiente())
            columnas << rs.campo(QStringLiteral("name")).toString();
        // Ordering by rowid keeps rows in the same order between two snapshots of the same data.
        const Recordset rs = consulta(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(columnas.join(QStringLiteral(", ")), t));
        // Each table is a header line "name:" followed by one line per row, with every value
        // followed by "|". For example, a row (1, NULL, 'a') becomes "1|null|a|".
        s += t.toStdString() + ":\n";
        for (const auto& fila : rs.filas()) {
            for (const QVariant& v : fila)
                s += (v.isNull() ? QStringLiteral("null") : v.toString()).toStdString() + "|";
            s += "\n";
        }
    }
    return s;
}

}  // namespace

std::string EntornoPrueba::foto_principal(const QStringList& tablas)
{
    return foto([this](const QString& sql) { return consulta_principal(sql); }, tablas);
}

std::string EntornoPrueba::foto_anio(const QString& yy, const QStringList& tablas)
{
    return foto([this, &yy](const QString& sql) { return consulta_anio(yy, sql); }, tablas);
}

std::string EntornoPrueba::foto_declaraciones(const QString& yy)
{
    return foto_anio(yy, {QStringLiteral("proyectada"), QStringLiteral("otro_patrono_proye"), QStringLiteral("retenciones"),
                          QStringLiteral("actualizada"), QStringLiteral("definitiva")});
}

void EntornoPrueba::agrega_agente(const QString& nit, const QString& nombre) { inserta(filas::agente(nit, nombre)); }

void EntornoPrueba::agrega_sujeto(const QString& nit, const QString& agente, const QString& nombre, const QString& inicio_iso,
                                  const QVariant& fin_iso)
{
    // The row's default start date and null end date are replaced in place by the given ones; an
    // empty fin_iso leaves the end date null.
    inserta(filas::sujeto(nit, agente, nombre).con(QStringLiteral("finicio_sujeto"), inicio_iso).con(QStringLiteral("ffin_sujeto"), fin_iso));
}
