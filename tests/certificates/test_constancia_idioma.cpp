#include "certificates/CImprimeConstAsalariado.h"
#include "platform/TrabajoReporte.h"
#include "tests/support/EntornoPrueba.h"
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QTextDocument>
#include <gtest/gtest.h>

// An employee's certificate reads the same on every machine: its month is Spanish whatever
// locale the user runs under. CTest runs this program under LANG=C and under a Spanish locale
// too; each run also sets other locales as the program's default.

namespace {

// "" leaves the machine's own locale (the run's LANG) as the program's.
const char* const kLocales[] = {"", "C", "en_US", "es_GT", "de_DE", "fr_FR"};

// The page is laid out by Qt's rich-text engine, which needs the application's fonts.
void aplicacion()
{
    static int argc = 1;
    static char nombre[] = "test_constancia_idioma";
    static char* argv[] = {nombre, nullptr};
    static QGuiApplication app(argc, argv);
}

class ConstanciaEnCadaIdioma : public ::testing::TestWithParam<const char*> {
protected:
    ~ConstanciaEnCadaIdioma() override { QLocale::setDefault(QLocale::system()); }
};

TEST(ConstanciaEnElIdiomaDelSistema, LaCorridaTieneElIdiomaPedido)
{
    // The runs under LANG must really be under that locale, or they prove nothing.
    const QByteArray lang = qgetenv("LANG");
    if (lang.startsWith("es")) {
        EXPECT_EQ(QLocale::system().language(), QLocale::Spanish);
    } else if (lang == "C") {
        EXPECT_NE(QLocale::system().language(), QLocale::Spanish);
    }
}

TEST_P(ConstanciaEnCadaIdioma, ElMesSeLeeEnEspanol)
{
    aplicacion();
    if (*GetParam())
        QLocale::setDefault(QLocale(QString::fromLatin1(GetParam())));
    EntornoPrueba entorno;
    entorno.agrega_sujeto(QStringLiteral("19"), QStringLiteral("1234560"), QStringLiteral("Ana Pérez"), QStringLiteral("2010-01-01"),
                          QStringLiteral("2010-03-05"));
    QDir().mkpath(entorno.carpeta() + QStringLiteral("/Reportes"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(CORVALIN_REPORTES "/f1068A.rpt"), entorno.carpeta() + QStringLiteral("/Reportes/f1068A.rpt")));

    TrabajoReporte r;
    const QStringList celdas{QString(),          QStringLiteral("1234560"), QStringLiteral("19"),     QStringLiteral("7"),
                             QStringLiteral("60000.12"), QStringLiteral("0"), QStringLiteral("1234.5"), QStringLiteral("05/03/2010")};
    prepara_constancia_asalariado(r, celdas, QDate(2010, 3, 5), QStringLiteral("1234560"), QStringLiteral("Patrono de Prueba"));
    EXPECT_EQ(r.formula(10), QStringLiteral("MES= 'marzo'"));
    QString error;
    QTextDocument pagina;
    pagina.setHtml(r.html(&error));
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const QString texto = pagina.toPlainText();
    EXPECT_TRUE(texto.contains(QStringLiteral("Fecha de la constancia: día 5 de marzo de 2010"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Q1,234.50"))) << texto.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Idiomas, ConstanciaEnCadaIdioma, ::testing::ValuesIn(kLocales));

} // namespace
