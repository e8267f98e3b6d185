/*
 * Checks that a SQLite file on an open handle is one of the program's own, and of the kind asked
 * for, by its user_version mark or, for an unmarked file, by a fixed set of tables. Every mismatch
 * becomes an ErrorBD naming the file, telling apart the other kind of file, an empty file and a
 * foreign one.
 */
#include "platform/MarcaArchivo.h"
#include "platform/ErrorBD.h"
#include "platform/ExplicaErrorBD.h"
#include <QSet>
#include <QStringList>
#include <memory>
#include <sqlite3.h>

namespace {

// Deleter that lets a unique_ptr finalize the statement on every way out of lee, the throw
// included.
struct Finaliza {
    void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};

// First column of every row of a fixed query.
QStringList lee(sqlite3* db, const QString& sql, const QString& ruta)
{
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr);
    // Owned at once, so the statement is finalized whether preparing failed, stepping threw or all
    // rows were read.
    const std::unique_ptr<sqlite3_stmt, Finaliza> propia(st);
    QStringList filas;
    // Starting from the prepare result lets a failed prepare reach the throw below; a step that
    // ends in anything but SQLITE_DONE also throws instead of returning the rows read so far.
    int paso = rc;
    if (rc == SQLITE_OK)
        while ((paso = sqlite3_step(st)) == SQLITE_ROW)
            filas << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    if (paso != SQLITE_DONE)
        throw error_del_motor(db, paso, OperacionBD::Leer, ruta);
    return filas;
}

// The tables each kind of file has held since its first version.
QStringList tablas_de_siempre(TipoArchivoBD tipo)
{
    if (tipo == TipoArchivoBD::Principal)
        return {QStringLiteral("departamento"), QStringLiteral("municipio"), QStringLiteral("periodo_anual"),
                QStringLiteral("agente_retenedor"), QStringLiteral("sujeto_retencion")};
    return {QStringLiteral("expatrono"), QStringLiteral("proyectada"), QStringLiteral("retenciones"),
            QStringLiteral("actualizada"), QStringLiteral("definitiva")};
}

// Names are lowercased before comparing, so a table stored with other capitals still counts; extra
// tables do not matter, only the absence of one of the listed ones.
bool tiene_tablas(const QStringList& tablas, TipoArchivoBD tipo)
{
    QSet<QString> presentes;
    for (const QString& t : tablas)
        presentes.insert(t.toLower());
    for (const QString& t : tablas_de_siempre(tipo))
        if (!presentes.contains(t))
            return false;
    return true;
}

QString nombre_de(TipoArchivoBD tipo)
{
    return tipo == TipoArchivoBD::Principal ? QStringLiteral("el archivo principal") : QStringLiteral("un archivo de año");
}

} // namespace

void verifica_marca(sqlite3* db, const QString& ruta, TipoArchivoBD tipo, const QString& esquema)
{
    // The schema is a name of the program's own, never one taken from input.
    const int marca = lee(db, QStringLiteral("PRAGMA \"%1\".user_version").arg(esquema), ruta).value(0).toInt();
    const TipoArchivoBD otro = tipo == TipoArchivoBD::Principal ? TipoArchivoBD::Anio : TipoArchivoBD::Principal;
    if (marca == marca_de(tipo))
        return;
    // A file carrying the other kind's mark gets its own message rather than the generic one.
    if (marca == marca_de(otro))
        throw ErrorBD(QStringLiteral("El archivo %1 es %2 de Corvalin, no %3").arg(ruta, nombre_de(otro), nombre_de(tipo)));
    // Only an unmarked file is judged by its tables; an unknown nonzero mark goes straight to the
    // generic refusal.
    if (marca == 0) {
        const QStringList tablas = lee(db, QStringLiteral("SELECT name FROM \"%1\".sqlite_master WHERE type = 'table'").arg(esquema), ruta);
        if (tablas.isEmpty())
            throw ErrorBD(QStringLiteral("El archivo %1 está vacío: no es una base de datos de Corvalin").arg(ruta));
        if (tiene_tablas(tablas, tipo))
            return;
        // An unmarked file with neither kind's tables falls through to the generic refusal below.
        if (tiene_tablas(tablas, otro))
            throw ErrorBD(QStringLiteral("El archivo %1 es %2 de Corvalin, no %3").arg(ruta, nombre_de(otro), nombre_de(tipo)));
    }
    throw ErrorBD(QStringLiteral("El archivo %1 no es una base de datos de Corvalin").arg(ruta));
}

QString clave_o_archivo_ajeno(const QString& ruta)
{
    return QStringLiteral("La clave de la base de datos no es correcta o el archivo %1 no es una base de datos de Corvalin").arg(ruta);
}
