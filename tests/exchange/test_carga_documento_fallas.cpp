// The bulk load against the ways things fail for users: a commit that fails, a full disk, a
// kill in the middle of a commit, another program holding the files, two loads at once. What
// is checked is what the files hold afterwards.
#include "exchange/CCargaDocumento.h"
#include "platform/ExplicaErrorBD.h"
#include "platform/Transaccion.h"
#include "tests/support/EntornoPrueba.h"
#include "tests/support/LineasCarga.h"
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

const QString kAgente = QStringLiteral("35");
const QString kAnio = QStringLiteral("10");
constexpr int kLineasPorLote = 512;

// Every connection the process opens gets a commit hook. Armed with n, the nth commit of a
// connection that has the year file attached (the load's) fails: the engine rolls it back.
std::atomic<int> confirmaciones_hasta_falla{0};

int al_confirmar(void* db)
{
    if (confirmaciones_hasta_falla.load() <= 0 || !sqlite3_db_filename(static_cast<sqlite3*>(db), "anio"))
        return 0;
    return --confirmaciones_hasta_falla == 0 ? 1 : 0;
}

int pon_gancho(sqlite3* db, char**, const sqlite3_api_routines*)
{
    sqlite3_commit_hook(db, al_confirmar, db);
    return SQLITE_OK;
}

// The default file system, but telling when a connection waits for a lock: the engine's busy
// handler sleeps through it.
std::atomic<int> esperas{0};
sqlite3_vfs* vfs_original = nullptr;
sqlite3_vfs vfs_que_cuenta;

int duerme(sqlite3_vfs*, int microsegundos)
{
    ++esperas;
    return vfs_original->xSleep(vfs_original, microsegundos);
}

void instala_ganchos()
{
    static const bool hecho = [] {
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(pon_gancho));
        vfs_original = sqlite3_vfs_find(nullptr);
        vfs_que_cuenta = *vfs_original;
        vfs_que_cuenta.zName = "cuenta_esperas";
        vfs_que_cuenta.xSleep = duerme;
        sqlite3_vfs_register(&vfs_que_cuenta, 1);
        return true;
    }();
    (void)hecho;
}

// Boxes of a load run in a process of its own: none is expected, none is answered but with OK.
class SinCajas : public Mensajes {
public:
    Respuesta muestra(const QString&, const QString&, Icono, Botones) override { return Respuesta::Aceptar; }
};

enum class Tipo { Definitiva, Retencion };

class CargaQueFalla : public ::testing::Test {
protected:
    CargaQueFalla() { instala_ganchos(); }
    ~CargaQueFalla() override { confirmaciones_hasta_falla = 0; }

    void prepara(Tipo tipo)
    {
        tipo_ = tipo;
        entorno.agrega_agente(kAgente);
        if (tipo == Tipo::Definitiva)
            entorno.periodo_anual(2010, kAgente);
        else
            entorno.periodo_mensual(2010, 6, kAgente);
        entorno.sql_principal(QStringLiteral("INSERT INTO rango_correlativo (de, a, no_resol, fecha_ingreso, actual, status, nit_agente) "
                                             "VALUES (1, 1000000, 'R1', '2010-01-01', 1, 'A', ?)"), {kAgente});
        // Handles the fixture opened go: every connection from here on has the hooks.
        entorno.conexiones.vacia();
        // Batches of a known size, so that what a failure leaves is known to the line.
        entorno.contexto.items_por_confirmacion = kLineasPorLote;
    }

    // Line i of a file: each one a new employee with certificate number 1000 + i, or a
    // withholding for a new withholdee that takes its number from the range.
    QString linea(int i, int serie = 1) const
    {
        const QString cuerpo = QString::number(serie * 100000 + i);
        if (tipo_ == Tipo::Retencion)
            return QStringLiteral("|%1|Retenido %2|1|1|1000|50").arg(nit(cuerpo)).arg(i);
        QStringList f = definitiva_valida(nit(cuerpo));
        f[35] = QString::number(serie * 100000 + i);
        f[36] = QStringLiteral("150");
        return une(f);
    }
    QString nit_de(int i, int serie = 1) const { return nit(QString::number(serie * 100000 + i)); }

    QString escribe(int lineas, const QString& nombre = QStringLiteral("carga.isr"), int serie = 1) const
    {
        const QString ruta = entorno.carpeta() + u'/' + nombre;
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        for (int i = 1; i <= lineas; ++i)
            f.write(linea(i, serie).toLatin1() + "\r\n");
        return ruta;
    }
    QByteArray log(const QString& archivo) const
    {
        QFile f(ruta_log_carga(archivo));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // What the load left in each file.
    long long en_anio()
    {
        return entorno.cuenta_anio(kAnio, tipo_ == Tipo::Definitiva ? QStringLiteral("definitiva") : QStringLiteral("retencion_mercantil"));
    }
    long long en_principal()
    {
        const QString tabla = tipo_ == Tipo::Definitiva ? QStringLiteral("sujeto_retencion") : QStringLiteral("proveedor");
        return entorno.consulta_principal(QStringLiteral("SELECT count(*) AS valor FROM %1 WHERE nit_agente = ?").arg(tabla), {kAgente})
            .campo(QStringLiteral("valor"))
            .toLongLong();
    }
    long long siguiente_numero()
    {
        return entorno.consulta_principal(QStringLiteral("SELECT actual FROM rango_correlativo")).campo(QStringLiteral("actual")).toLongLong();
    }
    // Certificate numbers stored more than once.
    long long repetidos()
    {
        const QString tabla = tipo_ == Tipo::Definitiva ? QStringLiteral("retencion_asalariado") : QStringLiteral("retencion_mercantil");
        return entorno
            .consulta_anio(kAnio, QStringLiteral("SELECT count(*) AS repetidos FROM (SELECT correlativo_utilizado FROM %1 "
                                                 "GROUP BY correlativo_utilizado HAVING count(*) > 1)")
                                      .arg(tabla))
            .campo(QStringLiteral("repetidos"))
            .toLongLong();
    }
    // Both files tell the same story: each line stored is whole in both, and the range has
    // handed out exactly the numbers stored.
    void verifica_coherencia()
    {
        const long long con_nit =
            tipo_ == Tipo::Definitiva
                ? en_anio()
                : entorno.consulta_anio(kAnio, QStringLiteral("SELECT count(DISTINCT nit_proveedor) AS valor FROM retencion_mercantil")).campo(QStringLiteral("valor")).toLongLong();
        EXPECT_EQ(con_nit, en_principal());
        EXPECT_EQ(repetidos(), 0);
        if (tipo_ == Tipo::Retencion) {
            EXPECT_EQ(siguiente_numero(), en_anio() + 1);
        } else {
            EXPECT_EQ(entorno.cuenta_anio(kAnio, QStringLiteral("retencion_asalariado")), en_anio());
        }
    }

    QString ultima_linea(int n) const
    {
        return QStringLiteral("Línea #%1: Esta fue la última línea procesada y se proceso con error Línea = %1\r\n").arg(n);
    }

    Tipo tipo_ = Tipo::Definitiva;
    EntornoPrueba entorno;
};

// How the second batch of a 700-line load (lines 513 to 700) is made to fail.
enum class Falla {
    DisparadorDeshaceTodo,  // the main-file part of line 600 makes the engine drop the transaction
    Confirmacion,           // the commit of that batch fails
    SentenciaRechazada      // the main-file part of line 600 is refused: the load stops on it
};

struct CasoFalla {
    const char* nombre;
    Tipo tipo;
    Falla falla;
};

void PrintTo(const CasoFalla& c, std::ostream* os) { *os << c.nombre; }

class FallaEnUnLote : public CargaQueFalla, public ::testing::WithParamInterface<CasoFalla> {};

TEST_P(FallaEnUnLote, NingunArchivoGuardaParteDeLoQueFallo)
{
    const CasoFalla& c = GetParam();
    prepara(c.tipo);
    const QString tabla = c.tipo == Tipo::Definitiva ? QStringLiteral("sujeto_retencion") : QStringLiteral("proveedor");
    const QString columna = c.tipo == Tipo::Definitiva ? QStringLiteral("nit_sujeto") : QStringLiteral("nit_proveedor");
    if (c.falla == Falla::Confirmacion)
        confirmaciones_hasta_falla = 2;
    else
        entorno.sql_principal(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON %1 WHEN NEW.%2 = '%3' "
                                             "BEGIN SELECT RAISE(%4, 'falla inyectada'); END")
                                  .arg(tabla, columna, nit_de(600),
                                       c.falla == Falla::SentenciaRechazada ? QStringLiteral("ABORT") : QStringLiteral("ROLLBACK")));
    const QString archivo = escribe(700);

    EXPECT_EQ(carga_archivo(archivo, c.tipo == Tipo::Definitiva).resultado, kCargaDetenida);
    const int guardadas = c.falla == Falla::SentenciaRechazada ? 599 : 512;
    EXPECT_EQ(en_anio(), guardadas);
    EXPECT_EQ(en_principal(), guardadas);
    EXPECT_EQ(log(archivo), ultima_linea(guardadas + 1).toLatin1());
    ASSERT_EQ(entorno.mensajes.cajas().size(), 2);
    EXPECT_EQ(entorno.mensajes.cajas()[0].titulo, QStringLiteral("PlurexISR"));
    verifica_coherencia();

    // Loaded again once the fault is gone, every line ends stored once, and no certificate
    // number the failure left behind is handed out again.
    entorno.sql_principal(QStringLiteral("DROP TRIGGER IF EXISTS falla"));
    confirmaciones_hasta_falla = 0;
    const ResultadoCarga otra = carga_archivo(archivo, c.tipo == Tipo::Definitiva);
    EXPECT_NE(otra.resultado, kCargaDetenida);
    if (c.tipo == Tipo::Definitiva) {
        EXPECT_EQ(otra.errores, guardadas);  // the lines already stored are refused
        EXPECT_EQ(en_anio(), 700);
    } else {
        EXPECT_EQ(en_anio(), 700 + guardadas);  // a withholding file loaded twice stores its lines twice
    }
    verifica_coherencia();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FallaEnUnLote,
    ::testing::Values(CasoFalla{"DefinitivaMotorDeshace", Tipo::Definitiva, Falla::DisparadorDeshaceTodo},
                      CasoFalla{"DefinitivaConfirmacion", Tipo::Definitiva, Falla::Confirmacion},
                      CasoFalla{"DefinitivaSentencia", Tipo::Definitiva, Falla::SentenciaRechazada},
                      CasoFalla{"RetencionMotorDeshace", Tipo::Retencion, Falla::DisparadorDeshaceTodo},
                      CasoFalla{"RetencionConfirmacion", Tipo::Retencion, Falla::Confirmacion},
                      CasoFalla{"RetencionSentencia", Tipo::Retencion, Falla::SentenciaRechazada}),
    [](const auto& info) { return std::string(info.param.nombre); });

// A load in a process of its own, as another program would run it; returns how it ended
// (the result of carga_archivo as the process's exit code, or the signal that killed it).
struct FinHijo {
    bool terminado = false;
    int codigo = 0;
    int senal = 0;
};

template <typename Antes, typename Despues = void (*)()>
pid_t carga_en_otro_proceso(const QString& archivo, bool definitiva, Antes antes, Despues despues = [] {})
{
    const pid_t hijo = fork();
    if (hijo != 0)
        return hijo;
    // Nothing of the test's world runs here but the load: connections of its own, no boxes.
    static AlmacenConexiones propias;
    static SinCajas cajas;
    ctx().conexiones = &propias;
    ctx().mensajes = &cajas;
    antes();
    const int resultado = carga_archivo(archivo, definitiva).resultado;
    despues();
    _exit(resultado & 0xff);
}

FinHijo espera(pid_t hijo)
{
    int estado = 0;
    FinHijo fin;
    if (waitpid(hijo, &estado, 0) != hijo)
        return fin;
    fin.terminado = WIFEXITED(estado);
    fin.codigo = WIFEXITED(estado) ? static_cast<qint8>(WEXITSTATUS(estado)) : 0;
    fin.senal = WIFSIGNALED(estado) ? WTERMSIG(estado) : 0;
    return fin;
}

// How a copy ended, for a failure's message.
std::string como_termino(const FinHijo& fin)
{
    if (fin.terminado)
        return "it ended with status " + std::to_string(fin.codigo);
    if (fin.senal)
        return "it was killed by signal " + std::to_string(fin.senal);
    return "it could not be waited for";
}

// A pipe from a forked copy to the test. Each side closes the end it does not use as soon as
// the copy exists: once a copy that dies has gone, the test's read ends at once, with nothing.
class Tubo {
public:
    Tubo() { abierto_ = ::pipe(fd_) == 0; }
    ~Tubo()
    {
        cierra(fd_[0]);
        cierra(fd_[1]);
    }
    Tubo(const Tubo&) = delete;
    Tubo& operator=(const Tubo&) = delete;

    bool abierto() const { return abierto_; }
    // In the test, once the copy is made; in the copy, at its start.
    void solo_lee() { cierra(fd_[1]); }
    void solo_escribe() { cierra(fd_[0]); }

    template <typename T>
    void envia(const T& valor)
    {
        (void)!::write(fd_[1], &valor, sizeof valor);
    }
    // False when the copy closed its end (or died) before it sent the whole value.
    template <typename T>
    bool recibe(T& valor)
    {
        auto* destino = reinterpret_cast<char*>(&valor);
        size_t leidos = 0;
        while (leidos < sizeof valor) {
            const ssize_t n = ::read(fd_[0], destino + leidos, sizeof valor - leidos);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            leidos += static_cast<size_t>(n);
        }
        return true;
    }

private:
    static void cierra(int& fd)
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    int fd_[2] = {-1, -1};
    bool abierto_ = false;
};

// A load whose files cannot grow past a limit, as on a full disk: either it is told so (the
// write fails) or it is killed at that write, in the middle of a commit. The main file is made
// the larger one, so the limit stops its part of a commit while the year file's part fits.
struct CasoDisco {
    const char* nombre;
    Tipo tipo;
    int holgura;    // bytes the main file may still grow
    bool muere;     // killed at the write that passes the limit
    int guardadas;  // lines left stored: the batches committed before
};

void PrintTo(const CasoDisco& c, std::ostream* os) { *os << c.nombre; }

class DiscoLleno : public CargaQueFalla, public ::testing::WithParamInterface<CasoDisco> {};

TEST_P(DiscoLleno, LosDosArchivosQuedanCoherentesYUnaNuevaCargaLosCompleta)
{
    const CasoDisco& c = GetParam();
    prepara(c.tipo);
    const bool definitiva = c.tipo == Tipo::Definitiva;
    const QString archivo = escribe(1500);
    entorno.sql_principal(QStringLiteral("INSERT INTO proveedor (nit_proveedor, nombre_proveedor, nit_agente) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
                                         "SELECT 'relleno' || i, hex(zeroblob(400)), 'otro agente' FROM n"));
    const qint64 principal = QFileInfo(abre_conexion()->archivo()).size();
    abre_conexion_anio(kAnio);
    entorno.conexiones.vacia();

    const FinHijo fin = espera(carga_en_otro_proceso(archivo, definitiva, [&] {
        std::signal(SIGXFSZ, c.muere ? SIG_DFL : SIG_IGN);
        rlimit limite{};
        getrlimit(RLIMIT_FSIZE, &limite);
        limite.rlim_cur = static_cast<rlim_t>(principal + c.holgura);
        setrlimit(RLIMIT_FSIZE, &limite);
    }));
    if (c.muere) {
        EXPECT_EQ(fin.senal, SIGXFSZ);
    } else {
        EXPECT_EQ(fin.codigo, kCargaDetenida);
    }
    // Whatever a commit left half done is undone when the files are next opened.
    EXPECT_EQ(en_anio(), c.guardadas);
    verifica_coherencia();

    const long long antes = en_anio();
    const ResultadoCarga otra = carga_archivo(archivo, definitiva);
    EXPECT_NE(otra.resultado, kCargaDetenida);
    EXPECT_EQ(en_anio(), definitiva ? 1500 : antes + 1500);
    verifica_coherencia();
}

INSTANTIATE_TEST_SUITE_P(Casos, DiscoLleno,
                         ::testing::Values(CasoDisco{"DefinitivaSinLugar", Tipo::Definitiva, 0, false, 0},
                                           CasoDisco{"DefinitivaEnElSegundoLote", Tipo::Definitiva, 80000, false, 512},
                                           CasoDisco{"DefinitivaMuereAlConfirmar", Tipo::Definitiva, 80000, true, 512},
                                           CasoDisco{"RetencionSinLugar", Tipo::Retencion, 0, false, 0},
                                           CasoDisco{"RetencionEnElSegundoLote", Tipo::Retencion, 30000, false, 512},
                                           CasoDisco{"RetencionMuereAlConfirmar", Tipo::Retencion, 30000, true, 512}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Another program holding the write lock of one of the files.
struct CasoBloqueo {
    const char* nombre;
    bool anio;    // the year file, else the main file
    bool suelta;  // it lets go once the load waits; otherwise it keeps the lock throughout
};

void PrintTo(const CasoBloqueo& c, std::ostream* os) { *os << c.nombre; }

class OtroProgramaBloquea : public CargaQueFalla, public ::testing::WithParamInterface<CasoBloqueo> {};

TEST_P(OtroProgramaBloquea, LaCargaEsperaYTerminaOSeDetieneSinGuardarNada)
{
    const CasoBloqueo& c = GetParam();
    prepara(Tipo::Retencion);
    const QString archivo = escribe(20);
    const QString ruta = c.anio ? abre_conexion_anio(kAnio)->archivo() : abre_conexion()->archivo();
    entorno.conexiones.vacia();

    sqlite3* otro = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(ruta).constData(), &otro, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const QByteArray clave = clave_bd().toUtf8();
    sqlite3_key(otro, clave.constData(), clave.size());
    ASSERT_EQ(sqlite3_exec(otro, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Its commit may meet the load's read lock of a moment between two tries: it waits for it,
    // as a program with a busy time-out would, instead of failing and keeping the lock.
    sqlite3_busy_timeout(otro, 10000);
    esperas = 0;
    std::atomic<bool> listo{false};
    std::thread suelta;
    if (c.suelta)
        suelta = std::thread([&] {
            // It lets go only once the load has waited for it.
            for (int i = 0; i < 20000 && esperas.load() == 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            listo = sqlite3_exec(otro, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        });

    const ResultadoCarga r = carga_archivo(archivo, false);
    if (suelta.joinable())
        suelta.join();
    if (!c.suelta)
        sqlite3_exec(otro, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(otro);

    EXPECT_GT(esperas.load(), 0);
    if (c.suelta) {
        EXPECT_TRUE(listo.load());
        EXPECT_EQ(r.resultado, kCargaCompleta);
        EXPECT_EQ(en_anio(), 20);
    } else {
        EXPECT_EQ(r.resultado, kCargaDetenida);
        EXPECT_EQ(log(archivo), ultima_linea(1).toLatin1());
        ASSERT_EQ(entorno.mensajes.cajas().size(), 2);
        EXPECT_EQ(entorno.mensajes.cajas()[0].texto,
                  describe_falla_bd(FallaArchivoBD::Bloqueado, ruta, SQLITE_BUSY));
        EXPECT_EQ(en_anio(), 0);
    }
    verifica_coherencia();
}

INSTANTIATE_TEST_SUITE_P(Casos, OtroProgramaBloquea,
                         ::testing::Values(CasoBloqueo{"PrincipalSuelta", false, true}, CasoBloqueo{"AnioSuelta", true, true},
                                           CasoBloqueo{"PrincipalNoSuelta", false, false}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Whether another process holds the write lock of a database file. The engine takes it as a
// write lock on the one byte after its pending byte (at 1 GiB, past any data), which the
// system reports to another process without taking it.
bool otro_proceso_escribe_en(const QString& ruta)
{
    constexpr off_t kByteReservado = 0x40000001;
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock bloqueo = {};
    bloqueo.l_type = F_WRLCK;
    bloqueo.l_whence = SEEK_SET;
    bloqueo.l_start = kByteReservado;
    bloqueo.l_len = 1;
    const bool tomado = ::fcntl(fd, F_GETLK, &bloqueo) == 0 && bloqueo.l_type != F_UNLCK;
    ::close(fd);  // this process holds no lock on the file that closing it could drop
    return tomado;
}

// Another copy of the program saves the agent while a long load runs, with the batches the
// program makes (closed by the work done): it finds the file held, waits, and gets in between
// two batches, before the load's last commit; its save holds and the load goes on to the end.
// How long it waits depends on the machine: that is not checked here.
TEST_F(CargaQueFalla, OtraCopiaGrabaMientrasUnaCargaLargaCorre)
{
    prepara(Tipo::Definitiva);
    entorno.contexto.items_por_confirmacion = 0;
    constexpr int kLineas = 40000;
    const QString archivo = escribe(kLineas);
    abre_conexion_anio(kAnio);
    const QString principal = abre_conexion()->archivo();
    entorno.conexiones.vacia();

    struct Informe {
        bool grabo = false;
        int esperas = 0;  // times it found the file locked
        int vistas = -1;  // the load's employees stored when it got in
    };
    Tubo tubo;
    ASSERT_TRUE(tubo.abierto());
    pid_t hijo = -1;
    bool bifurcado = false;
    // The hook stays as it is while it runs, in both processes: the copy ends inside it.
    entorno.contexto.tras_confirmar_lote = [&](int) {
        if (bifurcado)
            return;
        bifurcado = true;
        hijo = fork();
        if (hijo != 0)
            return;
        // The other copy: connections of its own, opened (its key derived) before it looks; it
        // saves once the load holds the lock for its next batch, however long the load takes to
        // get there (a load that never does has failed: the copy gives up looking after a minute
        // and the checks below say so).
        tubo.solo_escribe();
        static AlmacenConexiones propias;
        static SinCajas cajas;
        ctx().conexiones = &propias;
        ctx().mensajes = &cajas;
        Informe inf;
        try {
            auto cn = abre_conexion();
            for (int i = 0; i < 60000 && !otro_proceso_escribe_en(principal); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            esperas = 0;
            Transaccion graba(*cn);
            cn->ejecuta(Sentencia(QStringLiteral("UPDATE agente_retenedor SET nombre_agente = ? WHERE nit_agente = ?"),
                                  {QStringLiteral("Grabado por la otra copia"), kAgente}));
            // Read inside its own write transaction: what the load had committed when it got in.
            inf.vistas = cn->consulta(Sentencia(QStringLiteral("SELECT count(*) AS n FROM sujeto_retencion WHERE nit_agente = ?"), {kAgente}))
                             .campo(QStringLiteral("n"))
                             .toInt();
            graba.confirma();
            inf.grabo = true;
        } catch (const std::exception&) {
            inf.grabo = false;
        }
        inf.esperas = esperas.load();
        tubo.envia(inf);
        _exit(0);
    };

    const ResultadoCarga r = carga_archivo(archivo, true);
    entorno.contexto.tras_confirmar_lote = nullptr;
    tubo.solo_lee();
    ASSERT_GT(hijo, 0);
    const FinHijo fin = espera(hijo);
    Informe inf;
    const bool informo = tubo.recibe(inf);
    ASSERT_TRUE(fin.terminado && fin.codigo == 0) << "the other copy failed: " << como_termino(fin);
    ASSERT_TRUE(informo) << "the other copy sent no report";

    // It met the load at work and waited for it; it got in while the load still had lines to
    // commit, and its save is in the file.
    EXPECT_GT(inf.esperas, 0);
    EXPECT_TRUE(inf.grabo);
    EXPECT_GT(inf.vistas, 0);
    EXPECT_LT(inf.vistas, kLineas);
    EXPECT_EQ(entorno.consulta_principal(QStringLiteral("SELECT nombre_agente FROM agente_retenedor WHERE nit_agente = ?"), {kAgente})
                  .campo(QStringLiteral("nombre_agente"))
                  .toString(),
              QStringLiteral("Grabado por la otra copia"));
    // The load went on after it, to the end.
    EXPECT_EQ(r.resultado, kCargaCompleta);
    EXPECT_EQ(en_anio(), kLineas);
    verifica_coherencia();
}

TEST_F(CargaQueFalla, DosCargasALaVezNoSeMezclanNiRepitenNumeros)
{
    prepara(Tipo::Retencion);
    const QString nuestra = escribe(1200, QStringLiteral("nuestra.isr"), 1);
    const QString suya = escribe(1200, QStringLiteral("suya.isr"), 2);
    abre_conexion_anio(kAnio);
    entorno.conexiones.vacia();

    Tubo tubo, vuelta;
    ASSERT_TRUE(tubo.abierto() && vuelta.abierto());
    esperas = 0;
    const pid_t hijo = carga_en_otro_proceso(
        suya, false,
        [&] {
            tubo.solo_escribe();
            vuelta.solo_escribe();
            tubo.envia(char(1));
        },
        [&] { vuelta.envia(esperas.load()); });
    ASSERT_GT(hijo, 0);
    tubo.solo_lee();
    vuelta.solo_lee();
    char listo = 0;
    if (!tubo.recibe(listo))  // both start together
        FAIL() << "the other load never began: " << como_termino(espera(hijo));
    const ResultadoCarga r = carga_archivo(nuestra, false);
    const FinHijo fin = espera(hijo);
    int suyas = 0;
    ASSERT_TRUE(vuelta.recibe(suyas)) << "the other load sent no count: " << como_termino(fin);

    // The two met: one waited for the other's batch, and one that waited too long stops saying
    // that the file is held by another program.
    EXPECT_GT(esperas.load() + suyas, 0);
    ASSERT_TRUE(fin.terminado);
    EXPECT_TRUE(fin.codigo == kCargaCompleta || fin.codigo == kCargaDetenida) << fin.codigo;
    EXPECT_TRUE(r.resultado == kCargaCompleta || r.resultado == kCargaDetenida);
    EXPECT_TRUE(r.resultado == kCargaCompleta || fin.codigo == kCargaCompleta);
    if (r.resultado == kCargaDetenida) {
        const QString texto = entorno.mensajes.cajas().value(0).texto;
        EXPECT_TRUE(texto.startsWith(QStringLiteral("El archivo de base de datos ")) &&
                    texto.endsWith(QStringLiteral("\n\nDetalle: el archivo está en uso por otro programa (código 5).")))
            << texto.toStdString();
    }
    auto de_la_serie = [&](int serie) {
        return entorno.consulta_anio(kAnio, QStringLiteral("SELECT count(*) AS valor FROM retencion_mercantil WHERE nit_proveedor LIKE ?"),
                                     {QString::number(serie) + u'%'})
            .campo(QStringLiteral("valor"))
            .toLongLong();
    };
    if (r.resultado == kCargaCompleta) {
        EXPECT_EQ(de_la_serie(1), 1200);
    }
    if (fin.codigo == kCargaCompleta) {
        EXPECT_EQ(de_la_serie(2), 1200);
    }
    // A load that stopped kept whole batches only.
    EXPECT_EQ(de_la_serie(1) % 512 == 0 || de_la_serie(1) == 1200, true);
    EXPECT_EQ(de_la_serie(2) % 512 == 0 || de_la_serie(2) == 1200, true);
    verifica_coherencia();
}

} // namespace
