// Carries 5,000 projections of one agent (twelve plan rows and two "P" rows each) from the year
// file 2010 to the year file 2011 through the program's carry-over, and the same rows with plain
// INSERT ... SELECT statements between the same two keyed files; prints the ratio (target: at most 3).
#include "bench/SqliteDirecto.h"
#include "bench/ContextoBench.h"
#include "bd/CreaBaseDatos.h"
#include "platform/AlmacenConexiones.h"
#include "platform/Contexto.h"
#include "shell/AccesoDatos.h"
#include "withholding/projected/CExportaProyectada.h"
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

namespace {

// Each projection adds 1 proyectada row, 12 retenciones rows and 2 otro_patrono_proye rows, so
// 5000 × 15 = 75000 rows are carried.
constexpr int kProyectadas = 5000;
// The INSERT ... SELECT statements repeat this NIT as a literal, so the two must stay the same
// text.
const char* const kAgente = "1234567";

sqlite3* abre(const QString& ruta) { return abre_con_clave(ruta); }

// On failure the SQL and the engine's message go to stderr and the message is freed; the caller
// carries on either way.
void ejecuta(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error);
        sqlite3_free(error);
    }
}

// The source year: the agent's projections with their plan and "P" rows.
void llena_origen(const QString& ruta)
{
    sqlite3* db = abre(ruta);
    // One transaction around all 75000 inserts, so the fill does not commit row by row.
    ejecuta(db, "BEGIN");
    sqlite3_stmt* p = nullptr;
    sqlite3_stmt* r = nullptr;
    sqlite3_stmt* o = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO proyectada (nit_sujeto, nit_agente, periodo, renta_neta, total_renta_neta, "
                           "deduccion_personal, deduccion_cuotas, primas_seguros, cuotas_pensiones, otras_deducciones, "
                           "otros_gastos, total_deducciones, renta_imponible, impuesto_anual_pagar, credito_estimado_iva, "
                           "impuesto_anual_retencion, retencion_mensaul, NoFormulario) "
                           "VALUES (?, ?, 5, 100000, 100000, 36000, 1500, 0, 0, 0, 0, 37500, 62500, 9375, 6000, "
                           "3375, 281.25, NULL)", -1, &p, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO retenciones (nit_agente, nit_retenido, mes, retencion_mensual) VALUES (?, ?, ?, 281.25)", -1,
                       &r, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO otro_patrono_proye (nit_sujeto, nit_agente, periodo, nit_otro_patrono, renta_neta, status) "
                           "VALUES (?, ?, 5, ?, 1000, 'P')", -1, &o, nullptr);
    for (int i = 0; i < kProyectadas; ++i) {
        // Subjects run from 100000 to 104999, so every NIT is distinct.
        const QByteArray nit = QByteArray::number(100000 + i);
        sqlite3_bind_text(p, 1, nit.constData(), nit.size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(p, 2, kAgente, -1, SQLITE_STATIC);
        sqlite3_step(p);
        sqlite3_reset(p);
        for (int mes = 1; mes <= 12; ++mes) {
            sqlite3_bind_text(r, 1, kAgente, -1, SQLITE_STATIC);
            sqlite3_bind_text(r, 2, nit.constData(), nit.size(), SQLITE_TRANSIENT);
            sqlite3_bind_int(r, 3, mes);
            sqlite3_step(r);
            sqlite3_reset(r);
        }
        // Both rows carry status 'P', so the status = 'P' filter of the plain copy keeps all 10000
        // of them.
        for (const char* otro : {"5-5", "6-6"}) {
            sqlite3_bind_text(o, 1, nit.constData(), nit.size(), SQLITE_TRANSIENT);
            sqlite3_bind_text(o, 2, kAgente, -1, SQLITE_STATIC);
            sqlite3_bind_text(o, 3, otro, -1, SQLITE_STATIC);
            sqlite3_step(o);
            sqlite3_reset(o);
        }
    }
    ejecuta(db, "COMMIT");
    for (sqlite3_stmt* s : {p, r, o})
        sqlite3_finalize(s);
    sqlite3_close(db);
}

// The same rows with INSERT ... SELECT from the source attached (its key bound, never in the text).
double mide_insert_select(const QString& origen, const QString& destino)
{
    sqlite3* db = abre(destino);
    sqlite3_stmt* adjunta = nullptr;
    // The source path and key are bound parameters of ATTACH, so the key never appears in the SQL
    // text.
    sqlite3_prepare_v2(db, "ATTACH DATABASE ? AS origen KEY ?", -1, &adjunta, nullptr);
    const QByteArray ruta = QFile::encodeName(origen);
    const QByteArray clave = clave_bd_por_defecto().toUtf8();
    sqlite3_bind_text(adjunta, 1, ruta.constData(), ruta.size(), SQLITE_TRANSIENT);
    sqlite3_bind_text(adjunta, 2, clave.constData(), clave.size(), SQLITE_TRANSIENT);
    if (sqlite3_step(adjunta) != SQLITE_DONE)
        std::fprintf(stderr, "ATTACH: %s\n", sqlite3_errmsg(db));
    sqlite3_finalize(adjunta);
    // Reads the attached schema once before the timer starts, so that first access stays outside
    // the measured span.
    ejecuta(db, "SELECT count(*) FROM origen.sqlite_master");
    QElapsedTimer t;
    t.start();
    ejecuta(db, "BEGIN");
    // The period changes from 5 in the source to 6 in the target, and NoFormulario is left null.
    ejecuta(db, "INSERT INTO proyectada (nit_sujeto, nit_agente, periodo, renta_neta, total_renta_neta, deduccion_personal, "
                "deduccion_cuotas, primas_seguros, cuotas_pensiones, otras_deducciones, otros_gastos, total_deducciones, "
                "renta_imponible, impuesto_anual_pagar, credito_estimado_iva, impuesto_anual_retencion, retencion_mensaul, "
                "NoFormulario) SELECT nit_sujeto, nit_agente, 6, renta_neta, total_renta_neta, deduccion_personal, "
                "deduccion_cuotas, primas_seguros, cuotas_pensiones, otras_deducciones, otros_gastos, total_deducciones, "
                "renta_imponible, impuesto_anual_pagar, credito_estimado_iva, impuesto_anual_retencion, retencion_mensaul, NULL "
                "FROM origen.proyectada WHERE nit_agente = '1234567'");
    ejecuta(db, "INSERT INTO retenciones (nit_agente, nit_retenido, mes, retencion_mensual) "
                "SELECT nit_agente, nit_retenido, mes, retencion_mensual FROM origen.retenciones WHERE nit_agente = '1234567'");
    ejecuta(db, "INSERT INTO otro_patrono_proye (nit_sujeto, nit_agente, periodo, nit_otro_patrono, renta_neta, status) "
                "SELECT nit_sujeto, nit_agente, 6, nit_otro_patrono, renta_neta, status "
                "FROM origen.otro_patrono_proye WHERE nit_agente = '1234567' AND status = 'P'");
    ejecuta(db, "COMMIT");
    // The measured span covers BEGIN through COMMIT of the three copies, not the attach or the
    // cleanup.
    const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    // Leaves the target empty again for the program's run.
    ejecuta(db, "BEGIN");
    for (const char* tabla : {"proyectada", "retenciones", "otro_patrono_proye"})
        ejecuta(db, QByteArray("DELETE FROM ").append(tabla).constData());
    ejecuta(db, "COMMIT");
    ejecuta(db, "DETACH DATABASE origen");
    sqlite3_close(db);
    return ms;
}

double mide_programa(const QString& carpeta)
{
    // ContextoBench sets up the environment for the folder and the agent for the rest of this
    // function.
    ContextoBench entorno(carpeta, QString::fromLatin1(kAgente));
    // The store keeps keyed handles for the process: the keys are derived before timing.
    abre_conexion();
    abre_conexion_anio(QStringLiteral("10"));
    abre_conexion_anio(QStringLiteral("11"));
    QElapsedTimer t;
    t.start();
    const ResultadoExporta r = copia_proyectadas(QStringLiteral("11"), texto_periodo_anual(2011), false);
    const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    // A result other than Copiado is only reported; the time is still returned.
    if (r != ResultadoExporta::Copiado)
        std::fprintf(stderr, "la copia no terminó\n");
    return ms;
}

} // namespace

int main()
{
    QTemporaryDir dir;
    // Creates years 2010 and 2011, which are the corvalin10.mdb and corvalin11.mdb files named
    // below.
    crea_base_datos(dir.path(), clave_bd_por_defecto(), 2010, 2011);
    const QString origen = dir.filePath(QStringLiteral("corvalin10.mdb"));
    llena_origen(origen);
    // The plain copy runs first and empties the target afterwards; in the other order the
    // program's rows would still be in corvalin11.mdb when the plain copy inserts.
    const double plano = mide_insert_select(origen, dir.filePath(QStringLiteral("corvalin11.mdb")));
    const double programa = mide_programa(dir.path());
    // For example 600 ms for the program against 250 ms for the plain copy prints 2.40.
    std::printf("traslado de %d proyectadas (12 meses y 2 filas P cada una): programa %.1f ms, INSERT ... SELECT %.1f ms, "
                "proporción %.2f (meta <= 3)\n",
                kProyectadas, programa, plano, programa / plano);
    return 0;
}
