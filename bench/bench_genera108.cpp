// Builds and stores form 108 for an agent with 10,000 employees with final declarations (8,000
// still employed, 1,000 who left during the year, 1,000 who leave the next year) through the
// program, and reads the same declarations once with a plain query on the same keyed file;
// prints both times and their ratio (target: the program in at most 1 second).
#include "bench/SqliteDirecto.h"
#include "bench/ContextoBench.h"
#include "bd/CreaBaseDatos.h"
#include "platform/AlmacenConexiones.h"
#include "platform/Contexto.h"
#include "reconciliation/CGenera108.h"
#include "shell/AccesoDatos.h"
#include "shell/Numeros.h"
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

namespace {

// The employees are split by i % 10: remainder 8 (1000 of them) ends on 2010-06-30, remainder 9
// (1000) on 2011-03-31, and the other 8000 have no end date.
constexpr int kEmpleados = 10000;
const char* const kAgente = "1234567";

sqlite3* abre(const QString& ruta) { return abre_con_clave(ruta); }

// Puts the employees in the main file and one final declaration each in the year file, with one
// transaction per file.
void llena(const QString& principal, const QString& anio)
{
    sqlite3* p = abre(principal);
    sqlite3* a = abre(anio);
    sqlite3_exec(p, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_exec(a, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_stmt* d = nullptr;
    sqlite3_prepare_v2(p, "INSERT INTO sujeto_retencion "
                          "(nit_sujeto, nit_agente, nombre_sujeto, calle_sujeto, casa_sujeto, apto_sujeto, zona_sujeto, colonia_sujeto, "
                          "municipio_sujeto, depto_sujeto, telefonos_sujeto, fax_sujeto, postal_sujeto, email_sujeto, finicio_sujeto, "
                          "ffin_sujeto) "
                          "VALUES (?, ?, 'Empleado', 'Calle', '1', ' ', 1, 'Centro', 1, 1, '2222', ' ', ' ', ' ', "
                          "'2005-01-01', ?)", -1, &s, nullptr);
    sqlite3_prepare_v2(a, "INSERT INTO definitiva "
                          "(nit_sujeto, nit_agente, periodo, renta_neta, total_renta_neta, deduccion_personal, deduccion_cuotas, "
                          "primas_seguros, gastos_medicos, cuotas_pensiones, otras_deducciones, otros_gastos, total_deducciones, "
                          "renta_imponible, impuesto_anual_pagar, credito_por_iva, impuesto_anual_definitivo, menos_otros_creditos, "
                          "subtotal, menos_retenciones_practicadas, impuesto_a_retener, impuesto_retenido_exceso, VALOR_CONSTANCIA, "
                          "status, NoFormulario) "
                          "VALUES (?, ?, 5, 50000, 60000, 36000, 0, 0, 0, 0, 0, 0, 36000, 24000, 1800.5, 300, "
                          "1500.5, 25, 1475.5, 1400.25, 75.25, 0, 1400.25, NULL, NULL)", -1, &d, nullptr);
    for (int i = 0; i < kEmpleados; ++i) {
        const QByteArray nit = QByteArray::number(100000 + i);
        // With i from 0, remainder 8 picks 8, 18, 28 and so on, which gives exactly 1000 employees
        // per end date.
        const char* fin = i % 10 == 8 ? "2010-06-30" : i % 10 == 9 ? "2011-03-31" : nullptr;
        sqlite3_bind_text(s, 1, nit.constData(), nit.size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, kAgente, -1, SQLITE_STATIC);
        if (fin)
            sqlite3_bind_text(s, 3, fin, -1, SQLITE_STATIC);
        else
            sqlite3_bind_null(s, 3);
        sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_bind_text(d, 1, nit.constData(), nit.size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(d, 2, kAgente, -1, SQLITE_STATIC);
        sqlite3_step(d);
        sqlite3_reset(d);
    }
    sqlite3_finalize(s);
    sqlite3_finalize(d);
    // Both statements are finalized before the two commits, and each file gets its own commit.
    sqlite3_exec(p, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_exec(a, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(p);
    sqlite3_close(a);
}

// Every declaration of the agent read once, each column of the row touched.
double mide_lectura(const QString& anio)
{
    sqlite3* db = abre(anio);
    QElapsedTimer t;
    // The timer starts before the prepare, so compiling the SELECT falls inside the measured span.
    t.start();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT renta_neta, total_renta_neta, deduccion_personal, deduccion_cuotas, primas_seguros, gastos_medicos, "
                       "cuotas_pensiones, otras_deducciones, otros_gastos, total_deducciones, renta_imponible, impuesto_anual_pagar, "
                       "credito_por_iva, impuesto_anual_definitivo, menos_otros_creditos, subtotal, menos_retenciones_practicadas, "
                       "impuesto_a_retener, impuesto_retenido_exceso, VALOR_CONSTANCIA FROM definitiva WHERE nit_agente = ?",
                       -1, &st, nullptr);
    sqlite3_bind_text(st, 1, kAgente, -1, SQLITE_STATIC);
    double suma = 0;
    int filas = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        // Every column is read as a double, so all 20 values of each row are touched; the sum is
        // only printed when the row count is wrong.
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            suma += sqlite3_column_double(st, c);
        ++filas;
    }
    sqlite3_finalize(st);
    const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    sqlite3_close(db);
    // Expects one declaration per employee, 10000 rows.
    if (filas != kEmpleados)
        std::fprintf(stderr, "leídas %d declaraciones (%g)\n", filas, suma);
    return ms;
}

double mide_programa(const QString& carpeta)
{
    ContextoBench entorno(carpeta, QString::fromLatin1(kAgente));
    // Both connections are opened before the timer, so key derivation stays outside the measured
    // span.
    abre_conexion();
    abre_conexion_anio(QStringLiteral("10"));
    QElapsedTimer t;
    t.start();
    // The measured span covers counting the leavers and storing the form.
    const BajasConciliacion b = cuenta_constancias_bajas();
    // The record gets the count as text, the sum formatted by texto_simple, the text "1", and then
    // the raw count and sum.
    const int r = graba_conciliacion({QString::number(b.cantidad), texto_simple(b.suma), QStringLiteral("1"), b.cantidad, b.suma});
    const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    // Expects r to be 1 and exactly 10000 / 10 = 1000 leavers, the size of one group of employees
    // with an end date.
    if (r != 1 || b.cantidad != kEmpleados / 10)
        std::fprintf(stderr, "el formulario no se grabó (%d, %d bajas)\n", r, b.cantidad);
    return ms;
}

} // namespace

int main()
{
    QTemporaryDir dir;
    crea_base_datos(dir.path(), clave_bd_por_defecto(), 2010, 2010);
    const QString anio = dir.filePath(QStringLiteral("corvalin10.mdb"));
    // The main file is Corvalin.mdb and the year file is corvalin10.mdb, both made by
    // crea_base_datos above.
    llena(dir.filePath(QStringLiteral("Corvalin.mdb")), anio);
    // The plain read runs first and the program runs afterwards on the same filled files.
    const double lectura = mide_lectura(anio);
    const double programa = mide_programa(dir.path());
    // For example 800 ms for the program against 40 ms for the read prints 800.0, 40.0 and a ratio
    // of 20.0; the target applies to the program's time alone.
    std::printf("formulario 108 de %d empleados (conteo de bajas, detalle y maestro): programa %.1f ms (meta <= 1000 ms), "
                "lectura de las mismas declaraciones %.1f ms, proporción %.1f\n",
                kEmpleados, programa, lectura, programa / lectura);
    return 0;
}
