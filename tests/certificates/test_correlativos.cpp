/*
 * Checks how numbers are handed out from an agent's ranges in rango_correlativo. Each call returns
 * the active range's current number and advances it, and a box warns when 1 to 15 numbers remain.
 * A used-up range is closed with status "T" and the pending range with the earliest entry date is
 * made active. Every test runs in the June 2010 monthly period for agent "35", writes rows through
 * rango and compares whole tables as strings through rangos. The failure cases check that a number
 * and the caller's record are kept together or dropped together, and the last test runs two
 * separate connection stores on one file at once.
 */
#include "certificates/Correlativos.h"
#include "platform/ErrorBD.h"
#include "shell/Avisos.h"
#include "platform/Transaccion.h"
#include "tests/support/EntornoPrueba.h"
#include <QFile>
#include <gtest/gtest.h>
#include <set>
#include <thread>

namespace {

const QString kAgente = QStringLiteral("35");

class Correlativos : public ::testing::Test {
protected:
    EntornoPrueba entorno;
    Correlativos() { entorno.periodo_mensual(2010, 6, kAgente); }

    // Stores one range whose resolution number comes from its start, e.g. "2010-01-01-R201" for de
    // = 201; status and entry date are passed as text so each test decides which pending range is
    // the oldest.
    void rango(qint64 de, qint64 a, qint64 actual, const char* status, const char* fecha, const QString& agente = kAgente)
    {
        entorno.sql_principal(QStringLiteral("INSERT INTO rango_correlativo (de, a, no_resol, fecha_ingreso, actual, status, nit_agente) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                              {de, a, QStringLiteral("2010-01-01-R%1").arg(de), QString::fromUtf8(fecha), actual,
                               QString::fromUtf8(status), agente});
    }
    // Every range as "de-a:actual:status", in stored order.
    QStringList rangos()
    {
        // Rows come in rowid order, so the list follows insertion order; each entry also ends with
        // nit_agente, e.g. "1-100:85:A:35".
        Recordset rs = entorno.consulta_principal(QStringLiteral("SELECT de, a, actual, status, nit_agente FROM rango_correlativo ORDER BY rowid"));
        QStringList filas;
        for (; !rs.eof(); rs.siguiente())
            filas << QStringLiteral("%1-%2:%3:%4:%5").arg(rs.campo(QStringLiteral("de")).toString(), rs.campo(QStringLiteral("a")).toString(), rs.campo(QStringLiteral("actual")).toString(),
                                                       rs.campo(QStringLiteral("status")).toString(), rs.campo(QStringLiteral("nit_agente")).toString());
        return filas;
    }
    static QString aviso(int n)
    {
        // The trailing space belongs to the expected text, so it must match the box text exactly.
        return QStringLiteral("Es necesario que solicite una nueva resolución, ya que solo le quedan %1 correlativos ").arg(n);
    }
};

struct CasoAviso {
    qint64 de, a, actual;
    int aviso;  // 0: none
    const char* despues;
};

class AvisoCorrelativos : public Correlativos, public ::testing::WithParamInterface<CasoAviso> {};

// The count shown is a minus the number taken: 85 from 1-100 shows 15, 84 leaves 16 and shows
// nothing, and taking 100 shows nothing because that call closes the range to "T" with actual left
// at 100.
TEST_P(AvisoCorrelativos, AvisaCuandoQuedanDeUnoAQuince)
{
    const CasoAviso& c = GetParam();
    rango(c.de, c.a, c.actual, "A", "2010-01-01");
    EXPECT_EQ(siguiente_correlativo(), c.actual);
    EXPECT_EQ(rangos(), QStringList{QString::fromUtf8(c.despues)});
    if (c.aviso == 0) {
        EXPECT_TRUE(entorno.mensajes.cajas().isEmpty());
    } else {
        ASSERT_EQ(entorno.mensajes.cajas().size(), 1);
        const auto& caja = entorno.mensajes.cajas().first();
        EXPECT_EQ(caja.texto, aviso(c.aviso));
        EXPECT_EQ(caja.titulo, QStringLiteral("Corvalin"));
        EXPECT_EQ(caja.icono, Icono::Informacion);
        EXPECT_EQ(caja.botones, Botones::Aceptar);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, AvisoCorrelativos,
    ::testing::Values(CasoAviso{1, 100, 84, 0, "1-100:85:A:35"}, CasoAviso{1, 100, 85, 15, "1-100:86:A:35"},
                      CasoAviso{1, 100, 99, 1, "1-100:100:A:35"}, CasoAviso{1, 100, 100, 0, "1-100:100:T:35"},
                      // Nine-digit bounds behave like small ones.
                      CasoAviso{999999000, 999999999, 999999990, 9, "999999000-999999999:999999991:A:35"},
                      CasoAviso{999999000, 999999999, 999999999, 0, "999999000-999999999:999999999:T:35"}));

// B, C and D are pending. When the active range hands out 100 it is closed and C is made active in
// the same call, because its entry date 2010-02-01 is the earliest even though B was inserted
// first; D, with C's date but inserted later, stays pending.
TEST_F(Correlativos, HastaElFinDelRangoYLuegoElPendienteMasAntiguo)
{
    rango(1, 100, 85, "A", "2009-01-01");
    rango(101, 200, 101, "P", "2010-03-01");  // B, entered first
    rango(201, 300, 201, "P", "2010-02-01");  // C, an earlier resolution
    rango(301, 400, 301, "P", "2010-02-01");  // D, same date as C, entered after it
    // Sixteen numbers, 85 to 100: the first fifteen warn from 15 down to 1, and 100 gives no
    // warning.
    for (int n = 85; n <= 100; ++n)
        ASSERT_EQ(siguiente_correlativo(), n);
    QStringList esperados;
    for (int quedan = 15; quedan >= 1; --quedan)
        esperados << aviso(quedan);
    EXPECT_EQ(entorno.mensajes.textos(), esperados);
    EXPECT_EQ(rangos(), (QStringList{"1-100:100:T:35", "101-200:101:P:35", "201-300:201:A:35", "301-400:301:P:35"}));
    EXPECT_EQ(siguiente_correlativo(), 201);

    // C used up: D, of the same date as C, comes before B, of a later one.
    entorno.sql_principal(QStringLiteral("UPDATE rango_correlativo SET actual = 300 WHERE de = 201"));
    // With actual forced to 300 this call returns C's last number and closes C, so the next call
    // must find another pending range.
    EXPECT_EQ(siguiente_correlativo(), 300);
    EXPECT_EQ(siguiente_correlativo(), 301);
}

// A pending range is not made active when the agent has no active range, and agent "6K"'s active
// range is not used; the call returns kSinRangoActivo with no row changed and no box.
TEST_F(Correlativos, SinRangoActivoMenosUnoSinTocarNada)
{
    rango(1, 10, 10, "T", "2009-01-01");
    rango(11, 20, 11, "P", "2009-02-01");           // waits behind a deleted active range
    rango(21, 30, 21, "A", "2009-02-01", QStringLiteral("6K"));  // another agent's
    const QStringList antes = rangos();
    EXPECT_EQ(siguiente_correlativo(), kSinRangoActivo);
    EXPECT_EQ(rangos(), antes);
    EXPECT_TRUE(entorno.mensajes.cajas().isEmpty());

    // The last number of the only range: closed, and the next call finds none.
    entorno.sql_principal(QStringLiteral("DELETE FROM rango_correlativo WHERE de = 11"));
    // A two-number range already at its last number: the call returns 32, and with no pending
    // range left the next call finds nothing.
    rango(31, 32, 32, "A", "2009-03-01");
    EXPECT_EQ(siguiente_correlativo(), 32);
    EXPECT_EQ(siguiente_correlativo(), kSinRangoActivo);
}

struct CasoFalla {
    const char* nombre;
    qint64 actual;     // of the active range 1 to 10
    const char* sql;   // behind the program's back
    bool falla_al_grabar;
};

class FallaCorrelativo : public Correlativos, public ::testing::WithParamInterface<CasoFalla> {};

TEST_P(FallaCorrelativo, NoGastaNada)
{
    const CasoFalla& c = GetParam();
    // With actual 5 a successful call would warn that 5 remain; with actual 10 it would close 1-10
    // and make 11-20 active, which is the step the "Cierre" and "Activacion" triggers abort.
    rango(1, 10, c.actual, "A", "2009-01-01");
    rango(11, 20, 11, "P", "2009-02-01");
    if (*c.sql)
        entorno.sql_principal(QString::fromUtf8(c.sql));
    // The "Lectura" case renames the table, so rangos() could not read it; that case keeps no
    // snapshot and skips the row comparison below.
    const QStringList antes = *c.sql == 'A' ? QStringList() : rangos();
    // The callback inserts the certificate row on the connection used for the range update, so the
    // zero count below shows that its insert is undone together with the number.
    const qint32 n = siguiente_correlativo(QStringLiteral("10"), [&](Conexion& cn, qint32 numero) {
        cn.ejecuta(Sentencia(QStringLiteral("INSERT INTO retencion_mercantil (nit_agente, correlativo_utilizado) VALUES (?, ?)"),
                             {kAgente, numero}));
        if (c.falla_al_grabar)
            throw ErrorBD(QStringLiteral("falla al grabar"));
    });
    EXPECT_EQ(n, kFallaCorrelativo);
    if (!antes.isEmpty()) {
        EXPECT_EQ(rangos(), antes);
    }
    EXPECT_EQ(entorno.cuenta_anio(QStringLiteral("10"), QStringLiteral("retencion_mercantil")), 0);
    // The description alone, no icon and no title of its own, once it is not waiting for the
    // caller's own text any more; no warning.
    EXPECT_TRUE(entorno.mensajes.cajas().isEmpty());
    // The failure box is held back until muestra_falla_debida is called, then shown once, titled
    // "PlurexISR" instead of the "Corvalin" of the warnings.
    muestra_falla_debida();
    ASSERT_EQ(entorno.mensajes.cajas().size(), 1);
    EXPECT_EQ(entorno.mensajes.cajas()[0].icono, Icono::Ninguno);
    EXPECT_EQ(entorno.mensajes.cajas()[0].titulo, QStringLiteral("PlurexISR"));
    EXPECT_FALSE(entorno.mensajes.cajas()[0].texto.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Pasos, FallaCorrelativo,
    ::testing::Values(
        CasoFalla{"Lectura", 5, "ALTER TABLE rango_correlativo RENAME TO otro", false},
        CasoFalla{"Contador", 5,
                  "CREATE TRIGGER f BEFORE UPDATE ON rango_correlativo WHEN NEW.actual <> OLD.actual BEGIN SELECT RAISE(ABORT, 'x'); END",
                  false},
        CasoFalla{"Cierre", 10,
                  "CREATE TRIGGER f BEFORE UPDATE ON rango_correlativo WHEN NEW.status = 'T' BEGIN SELECT RAISE(ABORT, 'x'); END", false},
        CasoFalla{"Activacion", 10,
                  "CREATE TRIGGER f BEFORE UPDATE ON rango_correlativo WHEN NEW.status = 'A' AND OLD.status = 'P' "
                  "BEGIN SELECT RAISE(ABORT, 'x'); END",
                  false},
        CasoFalla{"Grabacion", 10, "", true}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Correlativos, ElNumeroYLaConstanciaSeGrabanJuntosEnLosDosArchivos)
{
    rango(1, 10, 9, "A", "2009-01-01");
    auto graba = [&](Conexion& cn, qint32 numero) {
        cn.ejecuta(Sentencia(QStringLiteral("INSERT INTO retencion_mercantil (nit_agente, correlativo_utilizado) VALUES (?, ?)"),
                             {kAgente, numero}));
    };
    // Taking 9 leaves one number in 1-10, so the warning for 1 comes with the stored row.
    EXPECT_EQ(siguiente_correlativo(QStringLiteral("10"), graba), 9);
    EXPECT_EQ(entorno.mensajes.textos(), QStringList{aviso(1)});
    EXPECT_EQ(entorno.consulta_anio(QStringLiteral("10"), QStringLiteral("SELECT correlativo_utilizado FROM retencion_mercantil")).campo(QStringLiteral("correlativo_utilizado")).toInt(), 9);

    // A missing year file: nothing taken.
    entorno.mensajes.olvida();
    // Deleting the year "11" file makes that call fail; the range stays at actual 10, so no number
    // is spent.
    ASSERT_TRUE(QFile::remove(entorno.carpeta_bd() + QStringLiteral("corvalin11.mdb")));
    EXPECT_EQ(siguiente_correlativo(QStringLiteral("11"), graba), kFallaCorrelativo);
    EXPECT_EQ(rangos(), QStringList{"1-10:10:A:35"});
    EXPECT_TRUE(entorno.mensajes.cajas().isEmpty());  // it waits for the caller's own text
    muestra_falla_debida();
    ASSERT_EQ(entorno.mensajes.cajas().size(), 1);
    EXPECT_TRUE(entorno.mensajes.cajas()[0].texto.contains(QStringLiteral("corvalin11.mdb")));

    // The connection came back clean: the next one attaches again.
    EXPECT_EQ(siguiente_correlativo(QStringLiteral("10"), graba), 10);
    EXPECT_EQ(entorno.cuenta_anio(QStringLiteral("10"), QStringLiteral("retencion_mercantil")), 2);
}

TEST_F(Correlativos, DosProgramasALaVezNuncaTomanElMismoNumero)
{
    constexpr int kPorHilo = 120;
    rango(1, 100, 1, "A", "2009-01-01");
    rango(101, 1000, 101, "P", "2009-02-01");
    const QString ruta = ruta_principal();
    const QString clave = clave_bd();
    std::vector<qint32> tomados[2];
    // Each thread opens a connection and commits a transaction for every number it takes, so the
    // two threads race on the file 120 times each.
    auto toma = [&](std::vector<qint32>* destino) {
        AlmacenConexiones propia;  // a program of its own: its own handles on the file
        for (int i = 0; i < kPorHilo; ++i) {
            auto cn = propia.abre(ruta, clave, TipoArchivoBD::Principal);
            Transaccion t(*cn);
            destino->push_back(toma_correlativo(*cn, kAgente).numero);
            t.confirma();
        }
    };
    std::thread a(toma, &tomados[0]);
    std::thread b(toma, &tomados[1]);
    a.join();
    b.join();
    std::set<qint32> todos(tomados[0].begin(), tomados[0].end());
    todos.insert(tomados[1].begin(), tomados[1].end());
    // 240 distinct numbers from 1 to 240 mean none was returned twice and none skipped: 1 to 100
    // from the first range, 101 to 240 from the promoted one, whose actual ends at 241.
    EXPECT_EQ(todos.size(), 2u * kPorHilo);
    EXPECT_EQ(*todos.begin(), 1);
    EXPECT_EQ(*todos.rbegin(), 2 * kPorHilo);
    EXPECT_EQ(rangos(), (QStringList{"1-100:100:T:35", QStringLiteral("101-1000:%1:A:35").arg(2 * kPorHilo + 1)}));
}

} // namespace
