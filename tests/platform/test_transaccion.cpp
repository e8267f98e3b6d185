#include "platform/LoteEnteroONada.h"
#include "platform/ErrorBD.h"
#include "platform/Transaccion.h"
#include "tests/support/EntornoPrueba.h"
#include <gtest/gtest.h>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

class Escritura : public ::testing::Test {
protected:
    EntornoPrueba entorno;
    ConexionPtr cn = abre_conexion_anio(QStringLiteral("10"));
    long long filas() { return cn->consulta(Sentencia(QStringLiteral("SELECT count(*) AS valor FROM retenciones"))).campo(QStringLiteral("valor")).toLongLong(); }
    void inserta(int mes) { cn->ejecuta({QStringLiteral("INSERT INTO retenciones (nit_agente, nit_retenido, mes, retencion_mensual) "
                                                        "VALUES ('A', 'B', ?, 1.5)"), {mes}}); }
};

TEST_F(Escritura, LaTransaccionConfirmaSoloConConfirma)
{
    {
        Transaccion t(*cn);
        inserta(1);
        t.confirma();
    }
    EXPECT_EQ(filas(), 1);
    auto sin_confirmar = [&] {
        Transaccion t(*cn);
        inserta(2);
        return;  // an early return rolls back
    };
    sin_confirmar();
    EXPECT_EQ(filas(), 1);
    EXPECT_THROW(({
                     Transaccion t(*cn);
                     inserta(3);
                     throw std::runtime_error("otra cosa");
                 }),
                 std::runtime_error);
    EXPECT_EQ(filas(), 1);
    EXPECT_EQ(cn->nivel_transaccion(), 0);
}

TEST_F(Escritura, UnaTransaccionDentroDeOtraEsUnPuntoDeGuardado)
{
    Transaccion fuera(*cn);
    inserta(1);
    for (int mes : {2, 2, 3}) {  // the second 2 breaks the key: only that item is undone
        try {
            Transaccion item(*cn);
            inserta(mes);
            item.confirma();
        } catch (const ErrorBD&) {
        }
    }
    EXPECT_EQ(cn->nivel_transaccion(), 1);
    fuera.confirma();
    EXPECT_EQ(filas(), 3);
}

TEST_F(Escritura, SiElMotorYaDeshizoTodoNadaFalla)
{
    // A caller's own rollback inside the guard leaves it nothing to undo.
    Transaccion fuera(*cn);
    Transaccion dentro(*cn);
    inserta(1);
    cn->ejecuta(Sentencia(QStringLiteral("ROLLBACK")));  // the engine's whole transaction is gone
    cn->deshace_transaccion();
    EXPECT_EQ(cn->nivel_transaccion(), 0);
    EXPECT_EQ(filas(), 0);
}

TEST_F(Escritura, LaSentenciaPreparadaSeReusa)
{
    SentenciaPreparada ins = cn->prepara(QStringLiteral("INSERT INTO retenciones (nit_agente, nit_retenido, mes, retencion_mensual) "
                                                        "VALUES ('A', ?, ?, ?)"));
    Transaccion t(*cn);
    for (int mes = 1; mes <= 12; ++mes)
        ins.ejecuta({QStringLiteral("S"), mes, mes * 10.0});
    EXPECT_EQ(ins.filas_afectadas(), 1);
    // A failed run (duplicate key, wrong count) leaves it ready for the next one.
    EXPECT_THROW(ins.ejecuta({QStringLiteral("S"), 1, 0.0}), ErrorBD);
    EXPECT_THROW(ins.ejecuta({QStringLiteral("S")}), ErrorBD);
    ins.ejecuta({QStringLiteral("T"), 1, 5.0});
    t.confirma();
    SentenciaPreparada suma = cn->prepara(QStringLiteral("SELECT sum(retencion_mensual) AS valor FROM retenciones WHERE nit_retenido = ?"));
    EXPECT_DOUBLE_EQ(suma.consulta({QStringLiteral("S")}).campo(QStringLiteral("valor")).toDouble(), 780.0);
    EXPECT_DOUBLE_EQ(suma.consulta({QStringLiteral("T")}).campo(QStringLiteral("valor")).toDouble(), 5.0);
}

struct Rechazo {
    const char* caso;
    const char* sql;
    int valores;
};

class SentenciasRechazadas : public Escritura, public ::testing::WithParamInterface<Rechazo> {};

TEST_P(SentenciasRechazadas, NoDejanNadaAbierto)
{
    const int antes = cn->sentencias_vivas();
    QVariantList valores;
    for (int i = 0; i < GetParam().valores; ++i)
        valores << i;
    for (int i = 0; i < 50; ++i)
        EXPECT_THROW(cn->ejecuta({QString::fromUtf8(GetParam().sql), valores}), ErrorBD);
    EXPECT_EQ(cn->sentencias_vivas(), antes);
    // The handle still goes back to the store and is lent again.
    cn->cierra();
    EXPECT_EQ(entorno.conexiones.libres(), 1);
}

INSTANTIATE_TEST_SUITE_P(Casos, SentenciasRechazadas,
                         ::testing::Values(Rechazo{"dos", "DELETE FROM retenciones; DELETE FROM expatrono", 0},
                                           Rechazo{"cuenta", "INSERT INTO retenciones (nit_agente, nit_retenido, mes, retencion_mensual) "
                                                             "VALUES (?, ?, 1, 2)", 1},
                                           Rechazo{"motor", "SELECT x FROM no_existe", 0},
                                           Rechazo{"sin_sentencia", "-- solo un comentario", 0}),
                         [](const auto& info) { return std::string(info.param.caso); });

} // namespace

namespace {

// Each item writes two rows (months 1 and 2 of one employee); the items named in `malos` write
// the second row twice, so they fail half-way and must leave nothing behind.
class CadaUno : public Escritura, public ::testing::WithParamInterface<std::pair<int, std::vector<int>>> {};

TEST_P(CadaUno, SoloLosRechazadosQuedanFueraYSeAvisanUnaVez)
{
    const auto [grupo, malos] = GetParam();
    const int cuantos = 10;
    SentenciaPreparada ins = cn->prepara(QStringLiteral("INSERT INTO retenciones (nit_agente, nit_retenido, mes, retencion_mensual) "
                                                        "VALUES ('A', ?, ?, 1)"));
    std::vector<int> fallas, hechos;
    LoteEnteroONada lote(*cn, grupo, 3);
    const FinLote fin = lote.corre(
        cuantos,
        [&](int i) {
            const QString nit = QStringLiteral("S%1").arg(i);
            ins.ejecuta({nit, 1});
            ins.ejecuta({nit, std::count(malos.begin(), malos.end(), i) ? 1 : 2});
        },
        [&](int i, const std::exception&) {
            fallas.push_back(i);
            return TrasFalla::Sigue;
        },
        [&](int i) { hechos.push_back(i); });
    EXPECT_EQ(fin.parada, -1);
    EXPECT_EQ(cn->nivel_transaccion(), 0);
    EXPECT_EQ(fallas, malos);
    EXPECT_EQ(static_cast<int>(hechos.size()), cuantos - static_cast<int>(malos.size()));
    EXPECT_EQ(filas(), 2 * (cuantos - static_cast<long long>(malos.size())));
    for (int i : malos)
        EXPECT_EQ(cn->consulta({QStringLiteral("SELECT count(*) AS valor FROM retenciones WHERE nit_retenido = ?"), {QStringLiteral("S%1").arg(i)}})
                      .campo(QStringLiteral("valor"))
                      .toInt(),
                  0);
}

INSTANTIATE_TEST_SUITE_P(Grupos, CadaUno,
                         ::testing::Values(std::make_pair(4, std::vector<int>{}), std::make_pair(4, std::vector<int>{0, 5, 9}),
                                           std::make_pair(1, std::vector<int>{3}), std::make_pair(64, std::vector<int>{2, 3})));

} // namespace

namespace {

// Ten items of one row each, in groups of two and batches of four: 0-3, 4-7, 8-9. What is set up
// in the file makes item 5 fail in one way or another.
struct Detencion {
    const char* caso;
    std::vector<const char*> preparacion;
    int parada;          // the first item not stored
    bool sin_confirmar;  // the batch of that item was lost whole
    const char* error;   // part of what the run says stopped it
};

class LoteQueSeDetiene : public Escritura, public ::testing::WithParamInterface<Detencion> {};

TEST_P(LoteQueSeDetiene, GuardaLoAnteriorYNadaDeLoQueFallo)
{
    const Detencion& d = GetParam();
    for (const char* sql : d.preparacion)
        cn->ejecuta(Sentencia(sql));
    SentenciaPreparada ins = cn->prepara(QStringLiteral("INSERT INTO retenciones (nit_agente, nit_retenido, mes, retencion_mensual) "
                                                        "VALUES ('A', ?, 1, 1)"));
    std::vector<int> hechos, fallas;
    LoteEnteroONada lote(*cn, 2, 4);
    const FinLote fin = lote.corre(
        10, [&](int i) { ins.ejecuta({QStringLiteral("S%1").arg(i)}); },
        [&](int i, const std::exception&) {
            fallas.push_back(i);
            return TrasFalla::Para;
        },
        [&](int i) { hechos.push_back(i); });
    EXPECT_EQ(fin.parada, d.parada);
    EXPECT_EQ(fin.sin_confirmar, d.sin_confirmar);
    EXPECT_TRUE(fin.error.contains(QString::fromUtf8(d.error))) << fin.error.toStdString();
    EXPECT_EQ(cn->nivel_transaccion(), 0);
    EXPECT_EQ(filas(), d.parada);
    EXPECT_EQ(cn->consulta(Sentencia(QStringLiteral("SELECT count(*) AS valor FROM retenciones WHERE nit_retenido = 'S5'"))).campo(QStringLiteral("valor")).toInt(), 0);
    EXPECT_EQ(fallas, d.sin_confirmar ? std::vector<int>{} : std::vector<int>{5});
    // The connection goes on working afterwards.
    EXPECT_EQ(ejecuta_sql(Sentencia(QStringLiteral("DELETE FROM retenciones")), *cn), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LoteQueSeDetiene,
    ::testing::Values(
        Detencion{"item_rechazado",
                  {"CREATE TEMP TRIGGER falla BEFORE INSERT ON retenciones WHEN NEW.nit_retenido = 'S5' "
                   "BEGIN SELECT RAISE(ABORT, 'item rechazado'); END"},
                  5, false, "los datos no cumplen una regla de la base de datos (código 19)"},
        Detencion{"motor_deshace_el_lote",
                  {"CREATE TEMP TRIGGER falla BEFORE INSERT ON retenciones WHEN NEW.nit_retenido = 'S5' "
                   "BEGIN SELECT RAISE(ROLLBACK, 'disco lleno'); END"},
                  4, true, "los datos no cumplen una regla de la base de datos (código 19)"},
        // A deferred constraint fails only at the commit of the batch that broke it.
        Detencion{"confirmacion_falla",
                  {"PRAGMA foreign_keys = ON", "CREATE TEMP TABLE padre (x INTEGER PRIMARY KEY)",
                   "CREATE TEMP TABLE hijo (x INTEGER REFERENCES padre (x) DEFERRABLE INITIALLY DEFERRED)",
                   "CREATE TEMP TRIGGER falla AFTER INSERT ON retenciones WHEN NEW.nit_retenido = 'S5' "
                   "BEGIN INSERT INTO hijo (x) VALUES (1); END"},
                  4, true, "un dato se refiere a un registro que no existe (código 19)"}),
    [](const auto& info) { return std::string(info.param.caso); });

} // namespace

namespace {

// Where a run commits: by the work done (items that take 30 ms each, a batch closing at the end of
// the group in which it has worked 100 ms), by a count, once at the end, or at the count a test
// fixes in the context for runs that leave it to the work.
struct Ritmo {
    const char* caso;
    int por_confirmacion;
    int ms;
    int fijo_en_contexto;
};

class RitmoDelLote : public Escritura, public ::testing::WithParamInterface<Ritmo> {};

TEST_P(RitmoDelLote, ConfirmaSoloAlFinDeUnGrupoYGuardaTodo)
{
    const Ritmo& r = GetParam();
    entorno.contexto.items_por_confirmacion = r.fijo_en_contexto;
    std::vector<int> cortes;
    entorno.contexto.tras_confirmar_lote = [&](int hasta) {
        EXPECT_EQ(cn->nivel_transaccion(), 0);  // a commit, not a savepoint's release
        cortes.push_back(hasta);
    };
    SentenciaPreparada ins = cn->prepara(QStringLiteral("INSERT INTO retenciones (nit_agente, nit_retenido, mes, retencion_mensual) "
                                                        "VALUES ('A', ?, 1, 1)"));
    LoteEnteroONada lote(*cn, 2, r.por_confirmacion, r.ms);
    const FinLote fin = lote.corre(
        10,
        [&](int i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            ins.ejecuta({QStringLiteral("S%1").arg(i)});
        },
        [](int, const std::exception&) { return TrasFalla::Para; }, [](int) {});
    entorno.contexto.tras_confirmar_lote = nullptr;
    EXPECT_EQ(fin.parada, -1);
    EXPECT_EQ(filas(), 10);
    ASSERT_FALSE(cortes.empty());
    EXPECT_EQ(cortes.back(), 10);
    for (int c : cortes)
        EXPECT_EQ(c % 2 == 0, true) << c;  // only between groups
    if (std::string(r.caso) == "trabajo") {
        // 300 ms of work in batches of at least 100 ms, far below the cap of items: the clock
        // closed them.
        EXPECT_GE(cortes.size(), 2u);
    } else if (r.por_confirmacion == 0) {
        EXPECT_EQ(cortes, std::vector<int>({10}));
    } else {
        EXPECT_EQ(cortes, std::vector<int>({4, 8, 10}));
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, RitmoDelLote,
                         ::testing::Values(Ritmo{"trabajo", LoteEnteroONada::kPorTrabajo, 100, 0},
                                           Ritmo{"cuenta", 4, 0, 0},
                                           Ritmo{"cuenta_antes_que_el_tiempo", 4, 60000, 0},
                                           Ritmo{"una_vez", 0, 100, 0},
                                           Ritmo{"fijo_en_el_contexto", LoteEnteroONada::kPorTrabajo, 100, 4}),
                         [](const auto& info) { return std::string(info.param.caso); });

} // namespace
