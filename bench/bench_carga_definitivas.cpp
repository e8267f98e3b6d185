// Loads a generated ".isr" file of 100,000 valid final-declaration lines through carga_archivo,
// twice: into empty files (every employee new), then again once the declarations are removed
// (every employee known). The baseline is a bare SQLite insert of the same employee and
// declaration rows, one statement each prepared once, on other pairs of keyed files with the
// load's page cache: in one transaction per file (the limit) and committing both files where the
// load did (the load's own overhead). Prints both ratios of each load (targets: at most 3 against
// the limit, at most 2 overhead).
#include "bench/ContextoBench.h"
#include "bench/SqliteDirecto.h"
#include "bd/CreaBaseDatos.h"
#include "exchange/CCargaDocumento.h"
#include "platform/AlmacenConexiones.h"
#include "platform/Contexto.h"
#include "platform/Mensajes.h"
#include "platform/Reloj.h"
#include "shell/AccesoDatos.h"
#include "shell/Busquedas.h"
#include "tests/support/LineasCarga.h"
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>
#include <vector>

namespace {

int kLineas = 100000;  // another count may be given as the first argument
const QString kAgente = QStringLiteral("35");

// A load that runs well shows no box; one that does is reported, not answered.
class MensajesConsola : public Mensajes {
public:
    Respuesta muestra(const QString& texto, const QString&, Icono, Botones) override
    {
        std::fprintf(stderr, "caja: %s\n", qPrintable(texto));
        return Respuesta::Aceptar;
    }
};

QStringList campos(int i)
{
    QStringList f = definitiva_valida(nit(QString::number(1000000 + i)));
    f[2] = QStringLiteral("Empleado %1").arg(i);
    for (int k = 16; k <= 34; ++k)
        f[k] = QString::number(i % 1000 + k * 10.5, 'f', 2);
    return f;
}

double mide_carga(const QString& archivo)
{
    QElapsedTimer t;
    t.start();
    const ResultadoCarga r = carga_archivo(archivo, true);
    const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    if (r.resultado != kCargaCompleta)
        std::fprintf(stderr, "la carga terminó con %d (%d errores)\n", r.resultado, r.errores);
    return ms;
}

sqlite3* abre_crudo(const QString& ruta)
{
    sqlite3* db = abre_con_clave(ruta);  // derives the key outside the timing
    // The page cache a load runs with, so that both sides differ only in what the load does.
    sqlite3_exec(db, "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
    return db;
}

void paso(sqlite3* db, sqlite3_stmt* st, int i)
{
    if (sqlite3_step(st) != SQLITE_DONE)
        std::fprintf(stderr, "fallo en la fila %d: %s\n", i, sqlite3_errmsg(db));
    sqlite3_reset(st);
}

// The same rows the load stores, already as values, inserted bare into new files, committing
// where `cortes` says (once at the end when it is empty).
double mide_sqlite(qint64 periodo, const Cortes& cortes = {})
{
    QTemporaryDir dir;
    const QString carpeta = dir.path();
    crea_base_datos(carpeta, clave_bd_por_defecto(), 2010, 2010);
    struct Fila {
        QByteArray nit, nombre;
        double importes[19];
    };
    std::vector<Fila> filas;
    filas.reserve(kLineas);
    for (int i = 0; i < kLineas; ++i) {
        const QStringList f = campos(i);
        Fila fila{f[1].toUtf8(), f[2].toUtf8(), {}};
        for (int k = 16; k <= 34; ++k)
            fila.importes[k - 16] = f[k].toDouble();
        filas.push_back(fila);
    }
    sqlite3* principal = abre_crudo(carpeta + QStringLiteral("/Corvalin.mdb"));
    sqlite3* anio = abre_crudo(carpeta + QStringLiteral("/corvalin10.mdb"));
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* sujeto = nullptr;
    sqlite3_stmt* definitiva = nullptr;
    sqlite3_prepare_v2(principal, "INSERT INTO sujeto_retencion "
                                  "(nit_sujeto, nit_agente, nombre_sujeto, calle_sujeto, casa_sujeto, apto_sujeto, zona_sujeto, colonia_sujeto, "
                                  "municipio_sujeto, depto_sujeto, telefonos_sujeto, fax_sujeto, postal_sujeto, email_sujeto, finicio_sujeto, "
                                  "ffin_sujeto) "
                                  "VALUES (?, ?, ?, 'Calle 1', '5-20', '', 10, 'Centro', 2, 1, '2222', '', "
                                  "'01010', 'a@b.com', '2009-02-01', NULL)", -1, &sujeto, nullptr);
    sqlite3_prepare_v2(anio, "INSERT INTO definitiva "
                             "(nit_sujeto, nit_agente, periodo, renta_neta, total_renta_neta, deduccion_personal, deduccion_cuotas, "
                             "primas_seguros, gastos_medicos, cuotas_pensiones, otras_deducciones, otros_gastos, total_deducciones, "
                             "renta_imponible, impuesto_anual_pagar, credito_por_iva, impuesto_anual_definitivo, menos_otros_creditos, "
                             "subtotal, menos_retenciones_practicadas, impuesto_a_retener, impuesto_retenido_exceso, VALOR_CONSTANCIA, "
                             "status, NoFormulario) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, NULL, NULL)",
                       -1, &definitiva, nullptr);
    const QByteArray agente = kAgente.toUtf8();
    sqlite3_exec(principal, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_exec(anio, "BEGIN", nullptr, nullptr, nullptr);
    for (int i = 0; i < kLineas; ++i) {
        const Fila& f = filas[i];
        sqlite3_bind_text(sujeto, 1, f.nit.constData(), f.nit.size(), SQLITE_STATIC);
        sqlite3_bind_text(sujeto, 2, agente.constData(), agente.size(), SQLITE_STATIC);
        sqlite3_bind_text(sujeto, 3, f.nombre.constData(), f.nombre.size(), SQLITE_STATIC);
        paso(principal, sujeto, i);
        sqlite3_bind_text(definitiva, 1, f.nit.constData(), f.nit.size(), SQLITE_STATIC);
        sqlite3_bind_text(definitiva, 2, agente.constData(), agente.size(), SQLITE_STATIC);
        sqlite3_bind_int64(definitiva, 3, periodo);
        for (int k = 0; k < 19; ++k)
            sqlite3_bind_double(definitiva, 4 + k, f.importes[k]);
        paso(anio, definitiva, i);
        if (corta_tras(cortes, i, kLineas)) {
            sqlite3_exec(anio, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_exec(principal, "COMMIT", nullptr, nullptr, nullptr);
            if (i + 1 < kLineas) {
                sqlite3_exec(principal, "BEGIN", nullptr, nullptr, nullptr);
                sqlite3_exec(anio, "BEGIN", nullptr, nullptr, nullptr);
            }
        }
    }
    sqlite3_finalize(sujeto);
    sqlite3_finalize(definitiva);
    const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    sqlite3_close(anio);
    sqlite3_close(principal);
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        kLineas = std::atoi(argv[1]);
    QTemporaryDir dir;
    crea_base_datos(dir.path(), clave_bd_por_defecto(), 2010, 2010);

    MensajesConsola mensajes;
    double nuevos = 0, conocidos = 0;
    Cortes cortes_nuevos, cortes_conocidos;
    qint64 periodo = 0;
    {
        ContextoBench entorno(dir.path(), kAgente, &mensajes);
        const QString archivo = dir.filePath(QStringLiteral("definitivas.isr"));
        {
            QFile f(archivo);
            f.open(QIODevice::WriteOnly);
            for (int i = 0; i < kLineas; ++i)
                f.write(une(campos(i)).toLatin1() + "\r\n");
        }
        // The store keeps keyed handles for the process: the keys are derived before the load starts.
        abre_conexion();
        abre_conexion_anio(QStringLiteral("10"));
        periodo = busca_codigo_periodo(entorno.contexto.estado.periodo_actual);

        {
            RegistraCortes registro(entorno.contexto);
            nuevos = mide_carga(archivo);
            cortes_nuevos = registro.cortes;
        }
        abre_conexion_anio(QStringLiteral("10"))->ejecuta(Sentencia(QStringLiteral("DELETE FROM definitiva")));
        {
            RegistraCortes registro(entorno.contexto);
            conocidos = mide_carga(archivo);
            cortes_conocidos = registro.cortes;
        }
    }

    const double limite = mide_sqlite(periodo);
    const QByteArray que_nuevos = QStringLiteral("carga de %1 definitivas, empleados nuevos").arg(kLineas).toUtf8();
    imprime_proporciones(que_nuevos.constData(), nuevos, limite, mide_sqlite(periodo, cortes_nuevos), 3, 2, cortes_nuevos.size());
    const QByteArray que_conocidos = QStringLiteral("carga de %1 definitivas, empleados conocidos").arg(kLineas).toUtf8();
    imprime_proporciones(que_conocidos.constData(), conocidos, limite, mide_sqlite(periodo, cortes_conocidos), 3, 2,
                         cortes_conocidos.size());
    return 0;
}
