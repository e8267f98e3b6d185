/*
 * Test helpers that reach files directly: raw SQL through SQLite, a count of open descriptors from
 * /proc/self/fd, and whole-file reads and writes through QFile.
 */
#include "tests/support/ArchivoCrudo.h"
#include "tests/support/FallaPrueba.h"
#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

void sql_crudo(const QString& ruta, const QString& clave, const char* sql)
{
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The key is set only when the open succeeded and a key is given, passed as UTF-8 bytes with
    // their length.
    if (rc == SQLITE_OK && !clave.isEmpty()) {
        const QByteArray k = clave.toUtf8();
        rc = sqlite3_key(db, k.constData(), k.size());
    }
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    // A failure in open, key or exec prints the engine's message and aborts the whole process.
    if (rc != SQLITE_OK) {
        std::fprintf(stderr, "sql_crudo %s: %s\n", qPrintable(ruta), sqlite3_errmsg(db));
        std::abort();
    }
    sqlite3_close(db);
}

// Counts the entries of /proc/self/fd; where that directory does not exist the list is empty and
// the count is zero.
int descriptores_abiertos() { return static_cast<int>(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size()); }

QByteArray crudo::lee(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no está)");
}

void crudo::pon(const QString& ruta, const QByteArray& datos)
{
    QFile f(ruta);
    // A short write fails the test just as a failed open does.
    if (!f.open(QIODevice::WriteOnly) || f.write(datos) != datos.size())
        falla_prueba(QStringLiteral("no se pudo escribir ") + ruta);
}
