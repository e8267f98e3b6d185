// Generates the employees' certificates of 5,000 final declarations (a number, a certificate and
// the declaration's mark each, all or nothing per declaration) through the program's routine, and
// inserts the same 5,000 certificate rows through bare SQLite with one statement prepared once on
// other keyed year files: in one transaction (the limit) and committing where the program did
// (its own overhead); prints both ratios (target: at most 3 for each).
#include "bench/SqliteDirecto.h"
#include "bd/CreaBaseDatos.h"
#include "certificates/CGeneraCAsalariado.h"
#include "platform/AlmacenConexiones.h"
#include "platform/Contexto.h"
#include "platform/Mensajes.h"
#include "platform/Transaccion.h"
#include "shell/AccesoDatos.h"
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

namespace {

constexpr int kDeclaraciones = 5000;
const QString kAgente = QStringLiteral("35");

QString sujeto(int i) { return QStringLiteral("S%1").arg(i); }

// The boxes of a run are only counted.
class MensajesMudos : public Mensajes {
public:
    Respuesta muestra(const QString&, const QString&, Icono, Botones) override
    {
        ++cajas;
        return Respuesta::Aceptar;
    }
    int cajas = 0;
};

double mide_programa(const QString& carpeta, Cortes& cortes)
{
    AlmacenConexiones conexiones;
    MensajesMudos mensajes;
    Contexto contexto;
    contexto.conexiones = &conexiones;
    contexto.mensajes = &mensajes;
    contexto.estado.carpeta_bd = carpeta + QStringLiteral("/");
    contexto.estado.nit_agente_actual = kAgente;
    instala_contexto(&contexto);
    {
        // The store keeps keyed handles, the main one with the year file attached as the program's
        // earlier work leaves it: the keys are derived before the timed run.
        auto principal = abre_conexion();
        const auto adjunto = adjunta_anio(*principal, QStringLiteral("10"));
        principal->ejecuta(Sentencia(QStringLiteral("INSERT INTO rango_correlativo (de, a, no_resol, fecha_ingreso, actual, status, nit_agente) "
                                                    "VALUES (1, 999999, 'R', '2010-01-01', 1, 'A', ?)"), {kAgente}));
        auto anio = abre_conexion_anio(QStringLiteral("10"));
        Transaccion t(*anio);
        SentenciaPreparada inserta = anio->prepara(QStringLiteral(
            "INSERT INTO definitiva (nit_sujeto, nit_agente, renta_imponible, credito_por_iva, VALOR_CONSTANCIA) VALUES (?, ?, ?, ?, ?)"));
        for (int i = 0; i < kDeclaraciones; ++i)
            inserta.ejecuta({sujeto(i), kAgente, 50000.0 + i, 120.5, 300.0 + i});
        t.confirma();
    }
    RegistraCortes registro(contexto);
    QElapsedTimer t;
    t.start();
    genera_constancias_asalariados(QStringLiteral("10"), kAgente);
    const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    cortes = registro.cortes;
    const auto hechas = abre_conexion_anio(QStringLiteral("10"))
                            ->consulta(Sentencia(QStringLiteral("SELECT count(*) FROM retencion_asalariado")))
                            .unico()
                            .toInt();
    if (hechas != kDeclaraciones || mensajes.cajas != 1)
        std::fprintf(stderr, "%d constancias y %d cajas\n", hechas, mensajes.cajas);
    instala_contexto(nullptr);
    return ms;
}

double mide_sqlite(const QString& ruta, const Cortes& cortes)
{
    const char* const inserta = "INSERT INTO retencion_asalariado (nit_agente, nit_sujeto, correlativo_utilizado, renta_imponible, "
                                "credito_por_iva, VALOR_CONSTANCIA, fecha_constancia) VALUES ('35', ?, ?, ?, 120.5, ?, '2010-12-31')";
    return inserta_directo(ruta, inserta, kDeclaraciones, [](sqlite3_stmt* st, int i) {
        const QByteArray s = sujeto(i).toUtf8();
        sqlite3_bind_text(st, 1, s.constData(), s.size(), SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 2, i + 1);
        sqlite3_bind_double(st, 3, 50000.0 + i);
        sqlite3_bind_double(st, 4, 300.0 + i);
    }, cortes);
}

} // namespace

int main()
{
    compara_con_sqlite(QStringLiteral("constancias de %1 declaraciones definitivas").arg(kDeclaraciones), mide_programa, mide_sqlite, 3, 3);
    return 0;
}
