// Runs killed, or failed, at each file operation, as a user's machine can die or its disk give
// up, and drives that refuse hard links. The generation and the load run in a child program
// (conductor_fallas) with a preloaded library that kills it at the Nth operation, or fails that
// one; then comes what the next run does first, and what is on disk is checked: the submission
// set whole new or whole previous, the load's log whole, the two database files agreeing, and
// nothing hidden of the program left.
#include "exchange/CCargaDocumento.h"
#include "platform/Empaquetado.h"
#include "platform/ExplicaErrorBD.h"
#include "platform/RestosDeTrabajo.h"
#include "tests/support/ArchivoCrudo.h"
#include "tests/support/EntornoPrueba.h"
#include "tests/support/LineasCarga.h"
#include <QDir>
#include <QFile>
#include <QMap>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

extern char** environ;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '{' << l.join(QStringLiteral(" | ")).toStdString() << '}'; }

namespace {

using crudo::lee;
using crudo::pon;

const QString kAgente = QStringLiteral("124");

// The envelope a final archive holds: the archive's own bytes carry the time it was packed.
QByteArray envoltura_en_zip(const QString& ruta)
{
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(ruta).constData(), ZIP_RDONLY, &error);
    if (!z)
        return "(zip ilegible)";
    QByteArray datos = "(sin FileXML.dta)";
    zip_stat_t st;
    if (zip_stat(z, "FileXML.dta", 0, &st) == 0) {
        datos = QByteArray(static_cast<qsizetype>(st.size), Qt::Uninitialized);
        zip_file_t* f = zip_fopen(z, "FileXML.dta", 0);
        if (!f || zip_fread(f, datos.data(), st.size) != static_cast<zip_int64_t>(st.size))
            datos = "(zip ilegible)";
        if (f)
            zip_fclose(f);
    }
    zip_discard(z);
    return datos;
}

// Every entry of a folder, hidden ones included, with what tells its version apart.
QMap<QString, QByteArray> contenido(const QString& carpeta)
{
    QMap<QString, QByteArray> c;
    for (const QString& n : QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        c.insert(n, n.endsWith(QLatin1String(".zip")) ? envoltura_en_zip(carpeta + n) : lee(carpeta + n));
    return c;
}

QStringList ocultos(const QString& carpeta)
{
    return QDir(carpeta).entryList({QStringLiteral(".*")}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// What is done to the child: the Nth file operation kills it or fails; hard links may be refused;
// a folder may be on a full disk.
struct Falla {
    long en = 0;  // 0: nothing
    bool muere = true;
    bool sin_enlaces = false;
    QString lleno;
};

// How a child run ended, and what it printed.
struct Hijo {
    int senal = 0;    // the signal that ended it, or 0
    int codigo = -1;  // its exit code when it ended by itself
    QString salida;
    long operaciones = -1;  // counted when it ended by itself

    // It ended by itself before reaching the operation that was to fail.
    bool sin_tocar(const Falla& f) const { return senal == 0 && operaciones >= 0 && operaciones < f.en; }
    QStringList cajas() const
    {
        QStringList c;
        for (const QString& l : salida.split(u'\n'))
            if (l.startsWith(QLatin1String("caja: ")))
                c << l.mid(6);
        return c;
    }
};

class MuerteAMedias : public ::testing::Test {
protected:
    explicit MuerteAMedias(int anio, int mes) : entorno(QDate(anio, mes, 5)), anio_(anio), mes_(mes) {}

    EntornoPrueba entorno;

    // One run of the child program on this test's files.
    Hijo corre(const QString& orden, const QString& hora, const QString& ruta, const Falla& falla)
    {
        entorno.conexiones.vacia();
        const QString salida = entorno.carpeta() + QStringLiteral("/salida.txt");
        QList<QByteArray> args{CORVALIN_CONDUCTOR, orden.toUtf8(), QFile::encodeName(entorno.ajustes.archivo()),
                               QFile::encodeName(entorno.carpeta_bd()), kAgente.toUtf8(), QByteArray::number(anio_),
                               QByteArray::number(mes_), hora.toUtf8(), QFile::encodeName(ruta)};
        QList<QByteArray> env;
        for (char** e = environ; *e; ++e)
            if (!QByteArray(*e).startsWith("LD_PRELOAD=") && !QByteArray(*e).startsWith("ASAN_OPTIONS=") &&
                !QByteArray(*e).startsWith("CORVALIN_"))
                env << QByteArray(*e);
        env << "LD_PRELOAD=" CORVALIN_FALLA_LLAMADAS << "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"
            << (falla.muere ? "CORVALIN_MATA_EN=" : "CORVALIN_FALLA_EN=") + QByteArray::number(falla.en);
        if (falla.sin_enlaces)
            env << "CORVALIN_SIN_ENLACES=1";
        if (!falla.lleno.isEmpty())
            env << "CORVALIN_LLENO=" + QFile::encodeName(falla.lleno);
        std::vector<char*> argv, envp;
        for (QByteArray& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        for (QByteArray& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        const QByteArray archivo_salida = QFile::encodeName(salida);

        const pid_t pid = ::fork();
        if (pid == 0) {
            const int fd = ::open(archivo_salida.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(fd, 1);
            ::dup2(fd, 2);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        Hijo h;
        int estado = 0;
        if (pid < 0 || ::waitpid(pid, &estado, 0) != pid)
            return h;
        h.senal = WIFSIGNALED(estado) ? WTERMSIG(estado) : 0;
        h.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
        h.salida = QString::fromUtf8(lee(salida));
        const qsizetype i = h.salida.lastIndexOf(QStringLiteral("operaciones: "));
        if (i >= 0)
            h.operaciones = h.salida.mid(i + 13).trimmed().toLong();
        return h;
    }

private:
    int anio_, mes_;
};

struct CasoFalla {
    const char* nombre;
    bool muere;
    bool sin_enlaces;
};

void PrintTo(const CasoFalla& c, std::ostream* os) { *os << c.nombre; }

const CasoFalla kCasos[] = {{"MuereConEnlaces", true, false},
                            {"MuereSinEnlaces", true, true},
                            {"FallaConEnlaces", false, false},
                            {"FallaSinEnlaces", false, true}};

// ---- The submission set: the annex of March 2011, put again in place of an earlier one.

class Envio : public MuerteAMedias {
protected:
    Envio() : MuerteAMedias(2011, 3) {}

    QString destino, carpeta;

    void SetUp() override
    {
        entorno.agrega_agente(kAgente, QStringLiteral("Patrono Uno"));
        entorno.inserta(filas::proveedor(QStringLiteral("35"), kAgente, QStringLiteral("Ferretería Central")));
        entorno.inserta(QStringLiteral("11"), filas::maestro_anexo(kAgente, 2011, 3).con({{"TOTAL_BASE", 4000}, {"NO_FORMULARIO", 88}}));
        agrega_certificado(15);
        destino = entorno.carpeta() + QStringLiteral("/destino/");
        carpeta = destino + kAgente + QStringLiteral("/Marzo2011/");
        ASSERT_TRUE(QDir().mkpath(destino));
    }
    // A certificate more: every file of the next set differs from the last one.
    void agrega_certificado(int correlativo)
    {
        entorno.inserta(QStringLiteral("11"), filas::detalle_anexo(kAgente, 2011, 3)
                                                  .con({{"NIT_PROVEEDOR", QStringLiteral("35")}, {"ACTIVIDAD", 1}, {"CONCEPTO", 2},
                                                        {"TARIFA", 5}, {"BASE", 1000 * correlativo}, {"CORRELATIVO", correlativo},
                                                        {"NO_FORMULARIO", 88}}));
    }
    Hijo genera(const QString& hora, const Falla& falla) { return corre(QStringLiteral("genera"), hora, destino, falla); }

    // The period folder made to hold exactly these files, byte for byte.
    void pon_carpeta(const QMap<QString, QByteArray>& crudos)
    {
        ASSERT_TRUE(QDir(carpeta).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(carpeta));
        for (auto it = crudos.begin(); it != crudos.end(); ++it)
            pon(carpeta + it.key(), it.value());
    }
    QMap<QString, QByteArray> crudos() const
    {
        QMap<QString, QByteArray> c;
        for (const QString& n : QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            c.insert(n, lee(carpeta + n));
        return c;
    }
};

class EnvioTocado : public Envio, public ::testing::WithParamInterface<CasoFalla> {};

TEST_P(EnvioTocado, CadaOperacionDejaElConjuntoEnteroYNadaOculto)
{
    const CasoFalla& c = GetParam();
    ASSERT_EQ(genera(QStringLiteral("08:00:00"), {}).codigo, 0);
    const QMap<QString, QByteArray> anterior = contenido(carpeta), anterior_crudo = crudos();
    ASSERT_EQ(anterior.size(), 4);
    agrega_certificado(16);

    // What the period folder holds after each run and what the next run does first, and how
    // the run ended.
    struct Tras {
        QMap<QString, QByteArray> carpeta;
        bool exito = false;
    };
    QMap<long, Tras> tras;
    QMap<QString, QByteArray> nuevo;
    for (long n = 1;; ++n) {
        ASSERT_LT(n, 300) << "the run never ends";
        const Falla f{n, c.muere, c.sin_enlaces};
        pon_carpeta(anterior_crudo);
        const Hijo h = genera(QStringLiteral("09:00:00"), f);
        if (h.sin_tocar(f)) {
            ASSERT_EQ(h.codigo, 0) << h.salida.toStdString();
            nuevo = contenido(carpeta);
            break;
        }
        if (c.muere) {
            ASSERT_EQ(h.senal, SIGKILL) << "operation " << f.en << ": " << h.salida.toStdString();
        } else {
            // A failure is told, or did no harm.
            ASSERT_EQ(h.senal, 0) << "operation " << f.en;
            EXPECT_EQ(h.cajas().size(), h.codigo == 0 ? 0 : 1) << "operation " << f.en << ": " << h.salida.toStdString();
        }
        limpia_restos_de_trabajo(carpeta);
        EXPECT_EQ(ocultos(carpeta), QStringList()) << "operation " << f.en;
        tras.insert(f.en, {contenido(carpeta), h.senal == 0 && h.codigo == 0});
    }
    ASSERT_EQ(nuevo.size(), 4);
    for (const QString& nombre : nuevo.keys())
        EXPECT_TRUE(nuevo[nombre] != anterior[nombre]) << nombre.toStdString();
    int anteriores = 0, nuevos = 0;
    for (auto it = tras.begin(); it != tras.end(); ++it) {
        const Tras& t = it.value();
        anteriores += t.carpeta == anterior;
        nuevos += t.carpeta == nuevo;
        EXPECT_TRUE(t.carpeta == anterior || t.carpeta == nuevo)
            << "operation " << it.key() << ", the folder holds: " << t.carpeta.keys().join(u' ').toStdString();
        // A run that said it failed left the previous set; one that said it succeeded, the new.
        if (!c.muere) {
            EXPECT_EQ(t.carpeta == nuevo, t.exito) << "operation " << it.key();
        }
    }
    // Faults fell both before the set began to change and once it could be completed.
    EXPECT_GT(anteriores, 0);
    EXPECT_GT(nuevos, 0);
}

INSTANTIATE_TEST_SUITE_P(Casos, EnvioTocado, ::testing::ValuesIn(kCasos), [](const auto& info) { return std::string(info.param.nombre); });

// A drive that refuses hard links (FAT, exFAT): the set is generated again over itself, and once
// more killed midway; each time the folder holds one whole set.
TEST_F(Envio, SinEnlacesSeGeneraDeNuevoSobreElConjunto)
{
    const Falla sin_enlaces{0, true, true};
    ASSERT_EQ(genera(QStringLiteral("08:00:00"), sin_enlaces).codigo, 0);
    const QMap<QString, QByteArray> primero = contenido(carpeta);
    agrega_certificado(16);
    const Hijo segunda = genera(QStringLiteral("09:00:00"), sin_enlaces);
    EXPECT_EQ(segunda.codigo, 0);
    EXPECT_EQ(segunda.cajas(), QStringList());
    const QMap<QString, QByteArray> segundo = contenido(carpeta);
    ASSERT_EQ(segundo.size(), 4);
    for (const QString& nombre : segundo.keys())
        EXPECT_TRUE(segundo[nombre] != primero[nombre]) << nombre.toStdString();

    // Killed halfway through its operations, then run again.
    agrega_certificado(17);
    const Falla a_medias{segunda.operaciones / 2, true, true};
    ASSERT_EQ(genera(QStringLiteral("10:00:00"), a_medias).senal, SIGKILL);
    const Hijo otra = genera(QStringLiteral("11:00:00"), sin_enlaces);
    EXPECT_EQ(otra.codigo, 0);
    EXPECT_EQ(otra.cajas(), QStringList());
    EXPECT_EQ(ocultos(carpeta), QStringList());
    // The four files of one run: the envelope carries the packed block, the archive the envelope.
    const QMap<QString, QByteArray> tercero = crudos();
    ASSERT_EQ(tercero.keys(), segundo.keys());
    const QByteArray xml = tercero.value("FileXML.dta"), tzi = tercero.value("FiletoZip.tzi");
    EXPECT_TRUE(tzi.contains(">17<"));
    EXPECT_TRUE(tercero.value("FileZip.cry") == desinfla(tzi));
    EXPECT_TRUE(xml.contains(tercero.value("FileZip.cry").toBase64()));
    EXPECT_TRUE(xml.contains("11:00:00"));
    EXPECT_TRUE(envoltura_en_zip(carpeta + QStringLiteral("DQX-124-1219-Marzo-2011-88.zip")) == xml);
}

// ---- The load: withholdings of June 2010 beside an earlier load's log, three lines stored and
// one refused.

class Carga : public MuerteAMedias {
protected:
    Carga() : MuerteAMedias(2010, 6) {}

    QString cargas, archivo, log;

    void SetUp() override
    {
        entorno.agrega_agente(kAgente);
        entorno.sql_principal(QStringLiteral("INSERT INTO rango_correlativo (de, a, no_resol, fecha_ingreso, actual, status, nit_agente) "
                                             "VALUES (1, 1000000, 'R1', '2010-01-01', 1, 'A', ?)"),
                              {kAgente});
        cargas = entorno.carpeta() + QStringLiteral("/cargas/");
        archivo = cargas + QStringLiteral("carga.isr");
        log = cargas + QStringLiteral("carga.log");
        ASSERT_TRUE(QDir().mkpath(cargas));
        QByteArray lineas;
        for (int i = 1; i <= 4; ++i)
            lineas += (i == 3 ? QStringLiteral("|%1|Retenido 3|1|1|1000|50").arg(nit(QStringLiteral("300")) + u'9')
                              : QStringLiteral("|%1|Retenido %2|1|1|1000|50").arg(nit(QString::number(100 + i))).arg(i))
                          .toLatin1() +
                      "\r\n";
        pon(archivo, lineas);
    }
    long long guardadas()
    {
        return entorno.consulta_anio(QStringLiteral("10"), QStringLiteral("SELECT count(*) AS valor FROM retencion_mercantil WHERE nit_agente = ?"),
                                     {kAgente})
            .campo(QStringLiteral("valor"))
            .toLongLong();
    }
    long long siguiente_numero()
    {
        return entorno.consulta_principal(QStringLiteral("SELECT actual FROM rango_correlativo")).campo(QStringLiteral("actual")).toLongLong();
    }
};

TEST_F(Carga, CadaMuerteDejaLaBitacoraEnteraYLosArchivosDeAcuerdo)
{
    const QByteArray anterior = QStringLiteral("Línea #9: de una carga anterior\r\n").toLatin1();
    QMap<long, QByteArray> bitacoras;  // the log after each kill and what the next load does first
    QByteArray nueva;
    int restos_antes_de_guardar = 0;
    for (long n = 1; nueva.isEmpty(); ++n) {
        ASSERT_LT(n, 400) << "the load never ends";
        const Falla f{n, true, false};
        pon(log, anterior);
        const long long antes = guardadas();
        const Hijo h = corre(QStringLiteral("carga"), QStringLiteral("10:00:00"), archivo, f);
        const long long nuevas = guardadas() - antes;
        if (h.sin_tocar(f)) {
            EXPECT_EQ(h.codigo, kCargaConErrores & 0xff) << h.salida.toStdString();
            EXPECT_EQ(nuevas, 3);
            nueva = lee(log);
            break;
        }
        ASSERT_EQ(h.senal, SIGKILL) << "operation " << n << ": " << h.salida.toStdString();
        // The log is made once the lines are stored: before, only the trial of its folder, gone
        // at once, can be caught in the middle.
        if (nuevas == 0 && !ocultos(cargas).isEmpty())
            ++restos_antes_de_guardar;
        limpia_restos_de_trabajo(cargas);
        EXPECT_EQ(ocultos(cargas), QStringList()) << "operation " << n;
        bitacoras.insert(n, lee(log));
        // The lines went in together or not at all, in both files: the range handed out exactly
        // the numbers stored.
        EXPECT_TRUE(nuevas == 0 || nuevas == 3) << "operation " << n << ": " << nuevas;
        EXPECT_EQ(siguiente_numero(), guardadas() + 1) << "operation " << n;
    }
    EXPECT_LE(restos_antes_de_guardar, 1);
    EXPECT_TRUE(nueva.startsWith("L\xednea #3: El NIT del retenido es inv\xe1lido")) << nueva.toStdString();
    EXPECT_EQ(nueva.count('\n'), 1);
    int anteriores = 0, nuevas = 0;
    for (auto it = bitacoras.begin(); it != bitacoras.end(); ++it) {
        anteriores += it.value() == anterior;
        nuevas += it.value() == nueva;
        EXPECT_TRUE(it.value() == anterior || it.value() == nueva) << "operation " << it.key() << ": " << it.value().toStdString();
    }
    EXPECT_GT(anteriores, 0);
    EXPECT_GT(nuevas, 0);
}

// The year file alone on a full disk (the database folder holds a link to it there), the main
// file's disk with room: the load is told that the year file's disk is full, and neither file
// keeps any of its lines or numbers.
TEST_F(Carga, UnDiscoLlenoBajoElArchivoDelAnioNombraEseArchivo)
{
    const QString lleno = entorno.carpeta() + QStringLiteral("/lleno/");
    ASSERT_TRUE(QDir().mkpath(lleno));
    const QString enlace = entorno.carpeta_bd() + QStringLiteral("corvalin10.mdb");
    const QString anio = lleno + QStringLiteral("corvalin10.mdb");
    entorno.conexiones.vacia();
    ASSERT_TRUE(QFile::rename(enlace, anio));
    ASSERT_TRUE(QFile::link(anio, enlace));

    const Hijo h = corre(QStringLiteral("carga"), QStringLiteral("10:00:00"), archivo, Falla{0, true, false, lleno});
    ASSERT_EQ(h.senal, 0) << h.salida.toStdString();
    EXPECT_EQ(h.codigo, kCargaDetenida & 0xff) << h.salida.toStdString();
    ASSERT_FALSE(h.cajas().isEmpty()) << h.salida.toStdString();
    EXPECT_EQ(h.cajas().first(), explica_falla_bd(FallaArchivoBD::DiscoLleno, anio)) << h.salida.toStdString();
    EXPECT_FALSE(h.salida.contains(QStringLiteral("Corvalin.mdb"))) << h.salida.toStdString();
    EXPECT_EQ(guardadas(), 0);
    EXPECT_EQ(siguiente_numero(), 1);
}

} // namespace
