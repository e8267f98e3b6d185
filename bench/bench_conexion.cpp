// Times a thousand "open, count query, close" operations on a keyed main file through the
// program's connections, and the same on an unencrypted SQLite file opened afresh each time,
// and prints the ratio (target: at most 3).
#include "bd/CreaBaseDatos.h"
#include "platform/AlmacenConexiones.h"
#include "platform/Contexto.h"
#include "shell/AccesoDatos.h"
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

namespace {

// Each side runs this many rounds; the keyed side expects 340 municipalities per round, so its
// total must be 340 × 1000 = 340000.
constexpr int kVeces = 1000;

double mide_cifrado(const QString& carpeta)
{
    AlmacenConexiones conexiones;
    Contexto contexto;
    contexto.conexiones = &conexiones;
    contexto.estado.carpeta_bd = carpeta + QStringLiteral("/");
    instala_contexto(&contexto);
    QElapsedTimer t;
    t.start();
    long long total = 0;
    for (int i = 0; i < kVeces; ++i) {
        // A new connection each round, leaving scope at the end of the loop body, so each round
        // pays for the open through the store.
        auto cn = abre_conexion();
        total += abre_consulta(Sentencia(QStringLiteral("SELECT count(*) FROM municipio")), *cn).unico().toLongLong();
    }
    const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    // The context is uninstalled before return because contexto and conexiones are locals that end
    // with this function.
    instala_contexto(nullptr);
    // A wrong total is only reported; the time is still returned and printed.
    if (total != 340LL * kVeces)
        std::fprintf(stderr, "cuenta inesperada\n");
    return ms;
}

double mide_sin_cifrar(const QString& ruta)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < kVeces; ++i) {
        sqlite3* db = nullptr;
        // Opened READWRITE without CREATE, so the file built in main must already exist.
        sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM municipio", -1, &st, nullptr);
        // count(*) yields a single row, so one step runs the whole query; its value is not read.
        sqlite3_step(st);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main()
{
    QTemporaryDir dir;
    // Creates the keyed files for the single year 2010 with the default key; mide_cifrado counts
    // the main file's municipio table.
    crea_base_datos(dir.path(), clave_bd_por_defecto(), 2010, 2010);
    // The same rows in a plain SQLite file.
    const QString plano = dir.filePath(QStringLiteral("plano.db"));
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(plano).constData(), &db);
    // The recursive CTE counts from 1 to 340 and inserts one row per number, so both sides count
    // the same 340 rows.
    sqlite3_exec(db, "CREATE TABLE municipio (codigo_municipio INTEGER, codigo_depto INTEGER, municipio TEXT);"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 340) "
                     "INSERT INTO municipio (codigo_municipio, codigo_depto, municipio) SELECT i, 1, 'm' FROM n;",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);

    // The ratio is cifrado / sin_cifrar: for example 300 ms against 120 ms prints 2.50, within the
    // target of 3.
    const double cifrado = mide_cifrado(dir.path());
    const double sin_cifrar = mide_sin_cifrar(plano);
    std::printf("abrir, contar y cerrar x%d: cifrado %.1f ms, sin cifrar %.1f ms, proporción %.2f (meta <= 3)\n", kVeces, cifrado,
                sin_cifrar, cifrado / sin_cifrar);
    return 0;
}
