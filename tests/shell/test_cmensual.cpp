/*
 * Tests the choice of a monthly working period: the month and year lists, the NIT list read from
 * the database folder, the rule that the chosen year may not be later than the current one, and
 * the saving of a year, month and NIT. The Mensual fixture wraps an EntornoPrueba that records
 * every message box, so each test checks first the boxes a call showed and then the
 * "Configuracion" settings and the EstadoTrabajo it left. A refused save must leave both the
 * settings and the state exactly as they were.
 */
#include "platform/ErrorBD.h"
#include "shell/CMDICorvalin.h"
#include "shell/CMensual.h"
#include "tests/support/EntornoPrueba.h"
#include <gtest/gtest.h>

namespace {

class Mensual : public ::testing::Test {
protected:
    // Reads one key of the "Configuracion" section; a key that was never written compares equal to
    // an empty QString in these tests.
    QString configuracion(const QString& nombre) const { return entorno.ajustes.lee(QStringLiteral("Configuracion"), nombre); }
    EntornoPrueba entorno;  // today is 15/06/2010
};

TEST(ListasMensual, MesesEnOrdenYAniosHastaElSiguienteAlEnCurso)
{
    EXPECT_EQ(meses_mensual(), (QStringList{"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto",
                                            "Septiembre", "Octubre", "Noviembre", "Diciembre"}));
    // Each year carries a leading blank, as the list shows it, and the list runs from 2006 to the
    // year after the given date: for 15/06/2010 that gives 2006 through 2011, six entries.
    EXPECT_EQ(anios_mensual(QDate(2010, 6, 15)), (QStringList{" 2006", " 2007", " 2008", " 2009", " 2010", " 2011"}));
    // The years must follow the clock, not stop at a fixed one.
    const QStringList hoy = anios_mensual(QDate(2025, 1, 1));
    // From 1/1/2025 the list still starts at 2006 and ends one year ahead at 2026, so 2026 - 2006
    // + 1 = 21 entries.
    EXPECT_EQ(hoy.first(), QStringLiteral(" 2006"));
    EXPECT_EQ(hoy.last(), QStringLiteral(" 2026"));
    EXPECT_EQ(hoy.size(), 21);
    EXPECT_TRUE(hoy.contains(QStringLiteral(" 2025")));
}

TEST_F(Mensual, NitsEnElOrdenGuardado)
{
    // The agents go in unsorted on purpose, so the test shows that the list keeps the stored order
    // instead of sorting it.
    for (const char* nit : {"6K", "35", "124"})
        entorno.agrega_agente(QString::fromUtf8(nit));
    EXPECT_EQ(nits_mensual(), (QStringList{"6K", "35", "124"}));
    // A folder that does not exist makes the read throw ErrorBD rather than return an empty list.
    entorno.contexto.estado.carpeta_bd = entorno.carpeta() + QStringLiteral("/no_existe/");
    EXPECT_THROW(nits_mensual(), ErrorBD);
}

// A year text as the list shows it, the current year to test against, and whether that year is
// admitted.
struct CasoAnio {
    const char* anio;
    int anio_hoy;
    bool admisible;
};

class AnioMensual : public ::testing::TestWithParam<CasoAnio> {};

TEST_P(AnioMensual, NoPuedeSerPosteriorAlEnCurso)
{
    const CasoAnio& c = GetParam();
    EXPECT_EQ(anio_mensual_admisible(QString::fromUtf8(c.anio), QDate(c.anio_hoy, 6, 15)), c.admisible) << c.anio;
}

// Only a year after the current one is refused: " 2026" fails in 2025 even though the 2025 list
// offers it, and an empty text passes this check.
INSTANTIATE_TEST_SUITE_P(Casos, AnioMensual, ::testing::Values(
    CasoAnio{" 2010", 2010, true}, CasoAnio{" 2006", 2010, true}, CasoAnio{" 2011", 2010, false},
    CasoAnio{" 2025", 2025, true}, CasoAnio{" 2026", 2025, false}, CasoAnio{"", 2010, true}));

TEST_F(Mensual, ComprobacionDelAnioAvisa)
{
    EXPECT_TRUE(comprueba_anio_mensual(QStringLiteral(" 2010")));
    EXPECT_FALSE(comprueba_anio_mensual(QStringLiteral(" 2011")));
    // The admitted " 2010" shows no box, so the single box comes from the refused " 2011".
    ASSERT_EQ(entorno.mensajes.cajas().size(), 1);
    const auto& caja = entorno.mensajes.cajas()[0];
    EXPECT_EQ(caja.texto, QStringLiteral("El año a predeterminar no puede ser \nmayor al año fiscal en curso"));
    EXPECT_EQ(caja.titulo, QStringLiteral("Corvalin"));
    EXPECT_EQ(caja.icono, Icono::Exclamacion);
}

// The three texts as the selection lists would pass them, and the text of the single warning
// expected.
struct CasoFalta {
    const char* anio;
    const char* mes;
    const char* nit;
    const char* mensaje;
};

class GrabaMensualIncompleta : public Mensual, public ::testing::WithParamInterface<CasoFalta> {};

TEST_P(GrabaMensualIncompleta, AvisaLoPrimeroQueFaltaYNoGuarda)
{
    // An annual period is set first so the test can show that a refused save leaves that period
    // and the settings untouched.
    entorno.periodo_anual(2009, QStringLiteral("35"));
    const CasoFalta& c = GetParam();
    EXPECT_FALSE(graba_periodo_mensual(QString::fromUtf8(c.anio), QString::fromUtf8(c.mes), QString::fromUtf8(c.nit)));
    ASSERT_EQ(entorno.mensajes.cajas().size(), 1);
    EXPECT_EQ(entorno.mensajes.cajas()[0].texto, QString::fromUtf8(c.mensaje));
    EXPECT_EQ(entorno.mensajes.cajas()[0].icono, Icono::Exclamacion);
    EXPECT_EQ(entorno.mensajes.cajas()[0].titulo, QStringLiteral("Corvalin"));
    for (const char* nombre : {"ANIO", "MES", "NIT", "PERACT"})
        EXPECT_EQ(configuracion(QString::fromUtf8(nombre)), QString()) << nombre;
    EXPECT_EQ(entorno.contexto.estado.periodo_actual, QStringLiteral("Del 01/01/2009 al 31/12/2009"));
    EXPECT_EQ(entorno.contexto.estado.anio_actual, 0);
}

// The fields are checked in the order year, month, NIT, and only the first missing one is
// reported: with everything empty, the warning is about the year. The month name must match
// exactly, so a lowercase "marzo" is refused.
INSTANTIATE_TEST_SUITE_P(Casos, GrabaMensualIncompleta, ::testing::Values(
    CasoFalta{"", "", "", "Debe seleccionar un año válido"},
    CasoFalta{"", "Marzo", "124", "Debe seleccionar un año válido"},
    CasoFalta{" 2010", "", "", "Debe seleccionar un mes válido"},
    CasoFalta{" 2010", "", "124", "Debe seleccionar un mes válido"},
    CasoFalta{" 2010", "Marzo", "", "Debe seleccionar un NIT válido"},
    // Not what the lists offer: refused rather than stored as year or month 0.
    CasoFalta{"dos mil", "Marzo", "124", "Debe seleccionar un año válido"},
    CasoFalta{" 2010", "marzo", "124", "Debe seleccionar un mes válido"}));

TEST_F(Mensual, GrabaGuardaLaEleccionYDejaElPeriodoAnual)
{
    // PER is preset so the test can show that saving a month keeps the stored annual period text,
    // even though the state's period is cleared.
    entorno.ajustes.escribe(QStringLiteral("Configuracion"), QStringLiteral("PER"), QStringLiteral("Del 01/01/2009 al 31/12/2009"));
    entorno.periodo_anual(2009, QStringLiteral("35"));

    EXPECT_TRUE(graba_periodo_mensual(QStringLiteral(" 2010"), QStringLiteral("Marzo"), QStringLiteral("124")));

    ASSERT_EQ(entorno.mensajes.cajas().size(), 1);
    const auto& caja = entorno.mensajes.cajas()[0];
    EXPECT_EQ(caja.texto, QStringLiteral("Se ha establecido el mes de Marzo del año 2010 y NIT '124' \ncomo predeterminados para trabajar "));
    EXPECT_EQ(caja.icono, Icono::Informacion);
    EXPECT_EQ(caja.titulo, QStringLiteral("Corvalin"));
    // The year is stored without its leading blank, and the month as its position in the list:
    // Marzo becomes 3.
    EXPECT_EQ(configuracion(QStringLiteral("ANIO")), QStringLiteral("2010"));
    EXPECT_EQ(configuracion(QStringLiteral("MES")), QStringLiteral("3"));
    EXPECT_EQ(configuracion(QStringLiteral("NIT")), QStringLiteral("124"));
    EXPECT_EQ(configuracion(QStringLiteral("PERACT")), QStringLiteral("2"));
    EXPECT_EQ(configuracion(QStringLiteral("PER")), QStringLiteral("Del 01/01/2009 al 31/12/2009"));
    const EstadoTrabajo& e = entorno.contexto.estado;
    EXPECT_EQ(e.anio_actual, 2010);
    EXPECT_EQ(e.mes_actual, 3);
    EXPECT_EQ(e.nit_agente_actual, QStringLiteral("124"));
    // The working state switches to the monthly period, so its annual period text is emptied,
    // while the PER setting stays as it was.
    EXPECT_EQ(e.periodo_actual, QString());
}

TEST(TituloMensual, DosBlancosAntesDelAnioTalComoLoMuestraLaLista)
{
    // The year goes in as the list shows it, with its leading blank, so the title ends up with two
    // blanks after "Año".
    EXPECT_EQ(titulo_periodo_mensual(QStringLiteral("Marzo"), QStringLiteral(" 2010"), QStringLiteral("124")),
              QStringLiteral("Corvalin - Mes de Marzo - Año  2010 - NIT '124'"));
}

} // namespace
