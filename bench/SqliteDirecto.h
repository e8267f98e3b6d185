#pragma once
// The baseline every benchmark measures the program against: bare SQLite on a keyed file.
#include "platform/Contexto.h"
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <cstdio>
#include <functional>
#include <sqlite3.h>

// Opens a keyed file with the installation's key; the key is derived here, outside any timing.
inline sqlite3* abre_con_clave(const QString& ruta)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const QByteArray clave = clave_bd_por_defecto().toUtf8();
    sqlite3_key(db, clave.constData(), clave.size());
    sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    return db;
}

// Milliseconds to insert `filas` rows with one statement prepared once, in one transaction;
// `enlaza` binds row i's values.
inline double inserta_directo(const QString& ruta, const char* sql, int filas,
                              const std::function<void(sqlite3_stmt*, int)>& enlaza)
{
    sqlite3* db = abre_con_clave(ruta);
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (int i = 0; i < filas; ++i) {
        enlaza(st, i);
        if (sqlite3_step(st) != SQLITE_DONE)
            std::fprintf(stderr, "fallo en la fila %d: %s\n", i, sqlite3_errmsg(db));
        sqlite3_reset(st);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(st);
    const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    sqlite3_close(db);
    return ms;
}
