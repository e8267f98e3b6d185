/*
 * Checks the updater's file helpers on real temporary folders: how parte_ruta splits a path, how
 * busca_archivo walks a tree, how abre_carpeta_bajo opens a folder below an open one, and how
 * extrae_archivo puts one cabinet entry in place. Cabinets come from arma_cabinete. Refusals are
 * checked by their exact reason text, and failed extractions also by what is left in the folder.
 */
#include "tests/support/FallasDisco.h"
#include "tests/upgrade/ApoyoActualiza.h"
#include "upgrade/Biblio.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// ---- parte_ruta -------------------------------------------------------------------------

struct CasoRuta {
    QString ruta;
    QString carpeta;  // kind 0
    QString ultimo;   // kind 1
};

class ParteRuta : public testing::TestWithParam<CasoRuta> {};

TEST_P(ParteRuta, PartesEnLaUltimaBarra)
{
    EXPECT_EQ(parte_ruta(0, GetParam().ruta), GetParam().carpeta);
    EXPECT_EQ(parte_ruta(1, GetParam().ruta), GetParam().ultimo);
    // Kind 7 is expected to give the same as kind 1: only 0 asks for the folder.
    EXPECT_EQ(parte_ruta(7, GetParam().ruta), GetParam().ultimo);
}

// A path ending in "/" has an empty last part, and the folder keeps its final "/"; a name with no
// "/" gives empty text for both kinds.
INSTANTIATE_TEST_SUITE_P(Casos, ParteRuta,
                         testing::Values(CasoRuta{"/opt/corvalin/Reportes/f1079.rpt", "/opt/corvalin/Reportes/", "f1079.rpt"},
                                         CasoRuta{"/opt/corvalin/", "/opt/corvalin/", ""},
                                         CasoRuta{"/", "/", ""},
                                         CasoRuta{"/Corvalin", "/", "Corvalin"},
                                         CasoRuta{"Corvalin", "", ""},
                                         CasoRuta{"", "", ""}));

// ---- busca_archivo ----------------------------------------------------------------------

class BuscaArchivo : public testing::Test {
protected:
    QTemporaryDir raiz;
    QString r(const QString& relativa) const { return raiz.filePath(relativa); }
    // Makes the parent folders, then a one-byte file; here and in carpeta and enlace a failed
    // ASSERT ends only the helper, and the test goes on.
    void archivo(const QString& relativa)
    {
        QDir().mkpath(QFileInfo(r(relativa)).path());
        ASSERT_TRUE(escribe(r(relativa), "x"));
    }
    void carpeta(const QString& relativa) { ASSERT_TRUE(QDir().mkpath(r(relativa))); }
    void enlace(const QString& destino, const QString& relativa)
    {
        QDir().mkpath(QFileInfo(r(relativa)).path());
        ASSERT_TRUE(QFile::link(destino, r(relativa)));
    }
};

TEST_F(BuscaArchivo, NadaBajoLaRaizDaTextoVacio)
{
    archivo("a/otro");
    carpeta("b/Corvalin");  // a folder of that name is no file
    EXPECT_EQ(busca_archivo(raiz.path(), "Corvalin"), QString());
    // A root that does not exist also gives empty text.
    EXPECT_EQ(busca_archivo(r("no_existe"), "Corvalin"), QString());
}

TEST_F(BuscaArchivo, PrimeroEnOrdenYSinMirarMayusculas)
{
    archivo("b/Corvalin");
    archivo("a/x/CORVALIN");
    archivo("a/y/Corvalin");
    // Folders in sorted order, depth first: a/x comes before a/y and b; the name as on disk.
    EXPECT_EQ(busca_archivo(raiz.path(), "Corvalin"), r("a/x/CORVALIN"));
    // Searched from b, a lowercase name still finds the file and returns its name in the disk's
    // case.
    EXPECT_EQ(busca_archivo(r("b"), "corvalin"), r("b/Corvalin"));
    // The files of a folder come before its subfolders.
    archivo("corvalin");
    // The root's own file now wins over every subfolder, though a/x/CORVALIN was found before.
    EXPECT_EQ(busca_archivo(raiz.path(), "Corvalin"), r("corvalin"));
    // A root given with its final "/" gives no double bar.
    EXPECT_EQ(busca_archivo(raiz.path() + "/", "Corvalin"), r("corvalin"));
}

TEST_F(BuscaArchivo, NoSigueEnlacesYUnCicloNoLaCuelga)
{
    archivo("real/Corvalin");
    enlace(r("real"), "a/atajo");                 // a link to the folder
    enlace(r("real/Corvalin"), "a/b/Corvalin");   // a link named like the file
    enlace(raiz.path(), "a/b/ciclo");             // a loop back to the root
    enlace(r("a"), "real/sub/ciclo");
    // Every entry under a is a link, so the search passes a without a hit and finds real/Corvalin;
    // the loops through a/b/ciclo and real/sub/ciclo must not be entered.
    EXPECT_EQ(busca_archivo(raiz.path(), "Corvalin"), r("real/Corvalin"));
    // From a alone nothing is found: a file reached only through links does not count.
    EXPECT_EQ(busca_archivo(r("a"), "Corvalin"), QString());
}

TEST_F(BuscaArchivo, NoBajaMasDeLaProfundidadDada)
{
    archivo("1/2/3/Corvalin");
    // The file sits three folders below the root: a depth of 2 stops before it and 3 reaches it,
    // so the depth counts folders descended.
    EXPECT_EQ(busca_archivo(raiz.path(), "Corvalin", 2), QString());
    EXPECT_EQ(busca_archivo(raiz.path(), "Corvalin", 3), r("1/2/3/Corvalin"));
}

TEST(BuscaArchivoSistema, SaltaLosSistemasDeArchivosDelNucleo)
{
    ASSERT_TRUE(QFileInfo::exists("/proc/self/status"));
    // /proc/self/status exists yet is not found, whether the search starts at /proc or at
    // /proc/self, so a kernel file system is skipped even when it is the root itself.
    EXPECT_EQ(busca_archivo("/proc", "status"), QString());
    EXPECT_EQ(busca_archivo("/proc/self", "status"), QString());
}

// ---- abre_carpeta_bajo ------------------------------------------------------------------

struct CasoCarpeta {
    const char* nombre;
    const char* reportes;  // what the installation holds as its templates folder: "carpeta", "enlace", "archivo" or "" (nothing)
    const char* en_disco;  // its name on disk
    const char* pedida;    // the folder asked for, below the installation
    const char* razon;     // why it is refused; nullptr: it opens, as the folder `en_disco`
};

class AbreCarpetaBajo : public BuscaArchivo, public testing::WithParamInterface<CasoCarpeta> {};

TEST_P(AbreCarpetaBajo, CadaNivelSinSeguirEnlaces)
{
    const CasoCarpeta& c = GetParam();
    carpeta("inst");
    carpeta("fuera");
    const QString en_disco = QStringLiteral("inst/") + c.en_disco;
    // The templates folder is made under the name en_disco as a folder, a link to fuera or a file;
    // "" leaves nothing there.
    if (QByteArray(c.reportes) == "carpeta")
        carpeta(en_disco);
    else if (QByteArray(c.reportes) == "enlace")
        enlace(r("fuera"), en_disco);
    else if (QByteArray(c.reportes) == "archivo") {
        ASSERT_TRUE(escribe(r(en_disco), "x"));
    }
    const CarpetaAbierta abierta = abre_carpeta_bajo(abre_carpeta(r("inst")), c.pedida);
    if (c.razon) {
        EXPECT_FALSE(abierta.abierta());
        EXPECT_EQ(abierta.razon(), QString::fromUtf8(c.razon));
        return;
    }
    ASSERT_TRUE(abierta.abierta()) << abierta.razon().toStdString();
    // Comparing the inode of en_disco with that of the opened descriptor proves that very folder
    // was opened, so a name asked for in another case must lead to the folder in the disk's case.
    struct stat esperada {}, hallada {};
    ASSERT_EQ(::stat(QFile::encodeName(r(en_disco)).constData(), &esperada), 0);
    ASSERT_EQ(::fstat(abierta.fd(), &hallada), 0);
    EXPECT_EQ(hallada.st_ino, esperada.st_ino);
}

// An empty request opens the installation itself; "Reportes/" finds a folder named reportes; a
// link is refused under its name as on disk, whatever case was asked; a file in its place, no
// folder and a path climbing out with ".." share one reason.
INSTANTIATE_TEST_SUITE_P(
    Casos, AbreCarpetaBajo,
    testing::Values(
        CasoCarpeta{"LaInstalacionMisma", "", "", "", nullptr},
        CasoCarpeta{"ReportesCarpeta", "carpeta", "Reportes", "Reportes", nullptr},
        CasoCarpeta{"ReportesCarpetaEnMinusculas", "carpeta", "reportes", "Reportes/", nullptr},
        CasoCarpeta{"ReportesEnlace", "enlace", "Reportes", "Reportes/",
                    "la carpeta Reportes es un enlace que podría llevarlo fuera de la instalación"},
        CasoCarpeta{"ReportesEnlaceEnMinusculas", "enlace", "reportes", "Reportes/",
                    "la carpeta reportes es un enlace que podría llevarlo fuera de la instalación"},
        CasoCarpeta{"ReportesArchivo", "archivo", "Reportes", "Reportes/", "el archivo o su carpeta no existe"},
        CasoCarpeta{"SinReportes", "", "", "Reportes/", "el archivo o su carpeta no existe"},
        CasoCarpeta{"SubeDeLaInstalacion", "", "", "../fuera", "el archivo o su carpeta no existe"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// ---- extrae_archivo ---------------------------------------------------------------------

class ExtraeArchivo : public testing::Test {
protected:
    QTemporaryDir dir;
    QString cab() const { return dir.filePath("Update.cab"); }
    QString destino() const { return dir.filePath("destino"); }
    QString en_destino(const QString& n) const { return dir.filePath("destino/" + n); }
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(destino())); }
    // Lists everything, hidden entries included, so a working file left behind would show.
    QStringList contenido_destino() const
    {
        return QDir(destino()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
};

TEST_F(ExtraeArchivo, ReemplazaElArchivoYConservaSuModo)
{
    const QByteArray nuevo = programa_con_version(1, 0, 0, 0, QByteArray(70000, 'n'));
    ASSERT_TRUE(arma_cabinete(cab(), {{"LicenciaISR.txt", "licencia nueva"}, {"Corvalin", nuevo}}));
    ASSERT_TRUE(escribe(en_destino("Corvalin"), "viejo"));
    // The old file's mode, 0750, must pass to the new one.
    ASSERT_EQ(::chmod(QFile::encodeName(en_destino("Corvalin")).constData(), 0750), 0);

    EXPECT_TRUE(extrae_archivo(cab(), destino(), "Corvalin"));
    EXPECT_EQ(lee(en_destino("Corvalin")), nuevo);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(en_destino("Corvalin")).constData(), &st), 0);
    // The special mode bits are compared too, not only the permissions.
    EXPECT_EQ(st.st_mode & 07777, 0750u);
    // A file that was not there is written; no working file is left behind.
    EXPECT_TRUE(extrae_archivo(cab(), destino() + "/", "LicenciaISR.txt"));
    EXPECT_EQ(lee(en_destino("LicenciaISR.txt")), "licencia nueva");
    EXPECT_EQ(contenido_destino(), (QStringList{"Corvalin", "LicenciaISR.txt"}));
}

TEST_F(ExtraeArchivo, NombresQueDifierenEnMayusculas)
{
    ASSERT_TRUE(arma_cabinete(cab(), {{"CORVALIN", "nuevo"}, {"f1068A.RPT", "plantilla"}}));
    ASSERT_TRUE(escribe(en_destino("corvalin"), "viejo"));
    ASSERT_TRUE(QDir().mkpath(en_destino("reportes")));

    // The cabinet's entry is found in any case and replaces the file under its name on disk.
    EXPECT_TRUE(extrae_archivo(cab(), destino(), "Corvalin"));
    // No CORVALIN appears beside corvalin, and nothing else is left.
    EXPECT_EQ(contenido_destino(), (QStringList{"corvalin", "reportes"}));
    EXPECT_EQ(lee(en_destino("corvalin")), "nuevo");
    // The folder too may differ in case.
    EXPECT_TRUE(extrae_archivo(cab(), destino() + "/Reportes/", "f1068A.rpt"));
    EXPECT_EQ(lee(en_destino("reportes/f1068A.rpt")), "plantilla");
}

// Every refusal leaves the old file as it was and nothing else in the folder.
struct CasoRechazo {
    const char* nombre;
    // Builds the cabinet at the given path; false means the case cannot start.
    std::function<bool(const QString& cab)> prepara;
    const char* razon;
    // The size cap handed to extrae_archivo.
    qint64 limite = limite_extraccion;
    qint64 disco = -1;  // the file-size limit while extracting, as a disk that fills up; -1: none
};

class RechazoDeExtraccion : public ExtraeArchivo, public testing::WithParamInterface<CasoRechazo> {};

TEST_P(RechazoDeExtraccion, ElArchivoViejoQueda)
{
    ASSERT_TRUE(GetParam().prepara(cab()));
    ASSERT_TRUE(escribe(en_destino("Corvalin"), "viejo"));
    // The file-size limit is held only around the extraction and dropped before the checks, so
    // reading the old file and listing the folder run without it.
    std::optional<LimiteTamano> disco;
    if (GetParam().disco >= 0)
        disco.emplace(GetParam().disco);
    QString razon;
    // The overload taking an open folder, the reason text and the size cap.
    EXPECT_FALSE(extrae_archivo(cab(), abre_carpeta(destino()), destino(), "Corvalin", &razon, GetParam().limite));
    disco.reset();
    EXPECT_EQ(razon, QString::fromUtf8(GetParam().razon));
    EXPECT_EQ(lee(en_destino("Corvalin")), "viejo");
    EXPECT_EQ(contenido_destino(), QStringList{"Corvalin"});
}

const QByteArray grande(300000, 'g');
// Going over the cap and a full disk must both give this same reason.
const char kLimite[] = "el archivo sobrepasa el tamaño permitido";

// A missing cabinet and a file that is not one give the same reason; an entry inside a folder does
// not match the plain name; a full disk refuses whether it fills at the first byte, halfway or one
// byte short of the end.
INSTANTIATE_TEST_SUITE_P(
    Casos, RechazoDeExtraccion,
    testing::Values(
        CasoRechazo{"falta_en_el_cabinete", [](const QString& c) { return arma_cabinete(c, {{"LicenciaISR.txt", "x"}}); },
                    "no está en Update.cab"},
        CasoRechazo{"cabinete_que_no_existe", [](const QString&) { return true; }, "no se pudo leer Update.cab"},
        CasoRechazo{"archivo_que_no_es_cabinete", [](const QString& c) { return escribe(c, QByteArray(4000, 'z')); },
                    "no se pudo leer Update.cab"},
        CasoRechazo{"bloque_daniado",
                    [](const QString& c) {
                        QByteArray datos;
                        // Varied numbers rather than one repeated byte, so compression leaves the
                        // cabinet long enough for dania_cabinete to reach its data.
                        for (int i = 0; i < 20000; ++i)
                            datos += QByteArray::number(i * 7919 % 10007) + ' ';
                        return arma_cabinete(c, {{"Corvalin", datos}}) && dania_cabinete(c);
                    },
                    "Update.cab está dañado"},
        CasoRechazo{"entrada_con_carpeta", [](const QString& c) { return arma_cabinete(c, {{"sub/Corvalin", "nuevo"}}); },
                    "no está en Update.cab"},
        CasoRechazo{"mayor_que_el_limite", [](const QString& c) { return arma_cabinete(c, {{"Corvalin", grande}}); }, kLimite, 1000},
        CasoRechazo{"disco_lleno_al_empezar", [](const QString& c) { return arma_cabinete(c, {{"Corvalin", grande}}); }, kLimite,
                    limite_extraccion, 0},
        CasoRechazo{"disco_lleno_a_la_mitad", [](const QString& c) { return arma_cabinete(c, {{"Corvalin", grande}}); }, kLimite,
                    limite_extraccion, grande.size() / 2},
        CasoRechazo{"disco_lleno_en_el_ultimo_byte", [](const QString& c) { return arma_cabinete(c, {{"Corvalin", grande}}); },
                    kLimite, limite_extraccion, grande.size() - 1}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(ExtraeArchivo, NoEscribeAtravesDeUnEnlace)
{
    ASSERT_TRUE(arma_cabinete(cab(), {{"Corvalin", "nuevo"}}));
    const QString fuera = dir.filePath("fuera");
    ASSERT_TRUE(escribe(fuera, "ajeno"));
    ASSERT_TRUE(QFile::link(fuera, en_destino("Corvalin")));
    // Refused: the file outside keeps its contents and the link stays a link.
    EXPECT_FALSE(extrae_archivo(cab(), destino(), "Corvalin"));
    EXPECT_EQ(lee(fuera), "ajeno");
    EXPECT_TRUE(QFileInfo(en_destino("Corvalin")).isSymLink());
    EXPECT_EQ(contenido_destino(), QStringList{"Corvalin"});
}

TEST_F(ExtraeArchivo, NoCreaCarpetasNiSaleDeLaDada)
{
    ASSERT_TRUE(arma_cabinete(cab(), {{"f1079.rpt", "plantilla"}, {"Corvalin", "nuevo"}}));
    // A missing Reportes folder is not created; the extraction fails instead.
    EXPECT_FALSE(extrae_archivo(cab(), destino() + "/Reportes/", "f1079.rpt"));
    EXPECT_FALSE(QFileInfo::exists(en_destino("Reportes")));
    // Only a plain name is taken: none that climbs out of the folder.
    for (const QString& nombre : {QString("../Corvalin"), QString("."), QString(".."), QString()})
        EXPECT_FALSE(extrae_archivo(cab(), destino(), nombre)) << nombre.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("Corvalin")));
    EXPECT_TRUE(contenido_destino().isEmpty());
}

} // namespace
