// Loads 100,000 one-row inserts into a keyed year file the way a bulk load does (batches closed
// by the work done, each one commit, each line all or nothing, one prepared statement) through the
// program's connections and batch guard, and the same rows through bare SQLite with one
// statement prepared once on other keyed year files: in one transaction (the limit) and
// committing where the program did (its own overhead); prints both ratios (targets: at most 3
// against the limit, at most 2 overhead).
#include "bench/SqliteDirecto.h"
#include "bd/CreaBaseDatos.h"
#include "platform/AlmacenConexiones.h"
#include "platform/LoteEnteroONada.h"
#include "platform/Contexto.h"
#include "shell/AccesoDatos.h"
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kFilas = 100000;
const char* const kInserta = "INSERT INTO retenciones (nit_agente, nit_retenido, mes, retencion_mensual) VALUES ('1234567', ?, ?, ?)";

QString retenido(int i) { return QStringLiteral("S%1").arg(i / 12); }

double mide_programa(const QString& carpeta, Cortes& cortes)
{
    AlmacenConexiones conexiones;
    Contexto contexto;
    contexto.conexiones = &conexiones;
    contexto.estado.carpeta_bd = carpeta + QStringLiteral("/");
    instala_contexto(&contexto);
    RegistraCortes registro(contexto);
    QElapsedTimer t;
    {
        // The store keeps keyed handles for the process: the key is derived before the load starts.
        auto cn = abre_conexion_anio(QStringLiteral("10"));
        t.start();
        SentenciaPreparada inserta = cn->prepara(QString::fromLatin1(kInserta));
        int fallidas = 0;
        LoteEnteroONada lote(*cn, 64);
        const FinLote fin = lote.corre(
            kFilas, [&](int i) { inserta.ejecuta({retenido(i), i % 12 + 1, i * 1.25}); },
            [&](int, const std::exception&) {
                ++fallidas;
                return TrasFalla::Sigue;
            },
            [](int) {});
        if (fallidas || fin.parada >= 0)
            std::fprintf(stderr, "%d líneas rechazadas; parada en %d: %s\n", fallidas, fin.parada, qPrintable(fin.error));
    }
    const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    cortes = registro.cortes;
    instala_contexto(nullptr);
    return ms;
}

double mide_sqlite(const QString& ruta, const Cortes& cortes)
{
    return inserta_directo(ruta, kInserta, kFilas, [](sqlite3_stmt* st, int i) {
        const QByteArray r = retenido(i).toUtf8();
        sqlite3_bind_text(st, 1, r.constData(), r.size(), SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 2, i % 12 + 1);
        sqlite3_bind_double(st, 3, i * 1.25);
    }, cortes);
}

} // namespace

int main()
{
    compara_con_sqlite(QStringLiteral("carga de %1 líneas, cada una entera o nada").arg(kFilas), mide_programa, mide_sqlite, 3, 2);
    return 0;
}
