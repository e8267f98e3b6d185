#pragma once
// The baseline every benchmark measures the program against: bare SQLite on a keyed file.
#include "bd/CreaBaseDatos.h"
#include "platform/Contexto.h"
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>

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

// Where a run of the program committed: the count of items committed at each commit, in order.
using Cortes = std::vector<int>;

// Records the commits of the program's batch runs while it lives.
class RegistraCortes {
public:
    explicit RegistraCortes(Contexto& contexto) : contexto_(contexto)
    {
        contexto_.tras_confirmar_lote = [this](int hasta) { cortes.push_back(hasta); };
    }
    ~RegistraCortes() { contexto_.tras_confirmar_lote = nullptr; }
    RegistraCortes(const RegistraCortes&) = delete;
    RegistraCortes& operator=(const RegistraCortes&) = delete;
    Cortes cortes;

private:
    Contexto& contexto_;
};

// Whether bare SQLite commits after row i (0-based): with no cuts, only after the last row.
inline bool corta_tras(const Cortes& cortes, int i, int filas)
{
    if (cortes.empty())
        return i + 1 == filas;
    return std::binary_search(cortes.begin(), cortes.end(), i + 1) || i + 1 == filas;
}

// The two ratios every bulk benchmark prints: against bare SQLite in one transaction (the limit)
// and against bare SQLite committing where the program did (the program's own overhead).
inline void imprime_proporciones(const char* que, double programa, double limite, double mismo_ritmo, double meta_limite,
                                 double meta_sobrecosto, size_t confirmaciones)
{
    std::printf("%s: programa %.1f ms (%zu commits); SQLite directo en una transacción %.1f ms, con los mismos commits %.1f ms\n", que,
                programa, confirmaciones, limite, mismo_ritmo);
    std::printf("  proporción contra el límite %.2f (meta <= %.0f); sobrecosto del programa %.2f (meta <= %.0f)\n", programa / limite,
                meta_limite, programa / mismo_ritmo, meta_sobrecosto);
}

// Milliseconds to insert `filas` rows with one statement prepared once, in one transaction or
// committing after the rows `cortes` gives; `enlaza` binds row i's values.
inline double inserta_directo(const QString& ruta, const char* sql, int filas,
                              const std::function<void(sqlite3_stmt*, int)>& enlaza, const Cortes& cortes = {})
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
        if (corta_tras(cortes, i, filas)) {
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            if (i + 1 < filas)
                sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        }
    }
    sqlite3_finalize(st);
    const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    sqlite3_close(db);
    return ms;
}

// A one-year-file benchmark: the program's run on the files of a new folder (returning its
// milliseconds and where it committed), then bare SQLite on two other year files of it, once in
// one transaction and once committing where the program did; prints both ratios.
inline void compara_con_sqlite(const QString& que, const std::function<double(const QString& carpeta, Cortes&)>& programa,
                               const std::function<double(const QString& ruta, const Cortes&)>& sqlite, double meta_limite,
                               double meta_sobrecosto)
{
    QTemporaryDir dir;
    crea_base_datos(dir.path(), clave_bd_por_defecto(), 2010, 2012);
    Cortes cortes;
    const double ms = programa(dir.path(), cortes);
    const double limite = sqlite(dir.filePath(QStringLiteral("corvalin11.mdb")), {});
    const double mismo_ritmo = sqlite(dir.filePath(QStringLiteral("corvalin12.mdb")), cortes);
    imprime_proporciones(que.toUtf8().constData(), ms, limite, mismo_ritmo, meta_limite, meta_sobrecosto, cortes.size());
}
