/*
 * Covers the mercantile withholding certificates: activity and concept captions with their rates,
 * the tax computed from rate and base, the certificate date, and saving, listing and deleting
 * certificates in real database files. A save takes the next range number, writes the row into the
 * year "10" file and returns 1; a refused value or a database failure returns kConstanciaNoGrabada
 * and leaves the number unspent. The fixture sets today to 2010-06-15 and the period to March
 * 2010, so saved certificates fall outside today's month.
 */
#include "certificates/CRetencionIPF.h"
#include "certificates/Correlativos.h"
#include "tests/support/EntornoPrueba.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString kAgente = QStringLiteral("35");
const QString kProveedor = QStringLiteral("5550009");

// --- rate, tax and date rules -------------------------------------------------------------

TEST(ReglasIPF, ConceptosPorActividadYTarifa)
{
    // "3. Otros Conceptos" holds only concepts 9 and 10; the caption must match exactly, so a
    // change of case gives an empty list.
    EXPECT_EQ(leyendas_conceptos(QStringLiteral("3. Otros Conceptos")),
              (QStringList{QStringLiteral("9. Premios por loterías, rifas, sorteos, bingos y eventos similares (Importe Neto)"),
                           QStringLiteral("10. Intereses afectos (Decreto 26-95)")}));
    EXPECT_EQ(leyendas_conceptos(QStringLiteral("2. No Mercantiles")).size(), 5);
    EXPECT_TRUE(leyendas_conceptos(QStringLiteral("2. No mercantiles")).isEmpty());  // exact caption only
    // Every concept of the first two activities has rate "5", and every concept of the third has
    // "10".
    for (int a = 1; a <= 3; ++a)
        for (const QString& concepto : leyendas_conceptos(leyendas_actividades()[a - 1]))
            EXPECT_EQ(tarifa_de_concepto(concepto), a == 3 ? QStringLiteral("10") : QStringLiteral("5")) << concepto.toStdString();
    // The grid's wording differs from the list's where the forms word it so.
    EXPECT_EQ(nombre_concepto(4),
              QStringLiteral("4. Servicios profesionales, técnicos o de naturaleza no mercantil prestados por personas individuales"));
    // The list caption has a capital "S" and two spaces before "no", unlike nombre_concepto(4).
    EXPECT_EQ(leyendas_conceptos(QStringLiteral("2. No Mercantiles"))[0],
              QStringLiteral("4. Servicios Profesionales, técnicos o de naturaleza  no mercantil prestados por personas individuales"));
    EXPECT_EQ(nombre_concepto(10), QStringLiteral("10. Intereses afectos (Decreto No. 26-95)"));
    // nombre_concepto(11) is empty, while nombre_actividad(7) gives the same name as activity 3.
    EXPECT_EQ(nombre_concepto(11), QString());
    EXPECT_EQ(nombre_actividad(3), QStringLiteral("3. Otros Conceptos de Retención del ISR"));
    EXPECT_EQ(nombre_actividad(7), QStringLiteral("3. Otros Conceptos de Retención del ISR"));
    // numero_de_leyenda returns the caption's leading number, 10 here.
    EXPECT_EQ(numero_de_leyenda(QStringLiteral("10. Intereses afectos (Decreto 26-95)")), 10);
}

struct CasoImpuesto {
    const char* tarifa;
    const char* base;
    const char* al_cambiar;  // rate changed: unrounded
    const char* al_salir;    // base left: rounded half to even
};

class ImpuestoIPF : public ::testing::TestWithParam<CasoImpuesto> {};

// Rate 5 on base 333.33 gives 16.6665 while the rate is edited and 16.67 once the base field is
// left; the exact halves 0.025 and 0.035 go to the even cent, 0.02 and 0.04. An empty rate or base
// gives "0", and "12abc" counts as 12, so 10% of it gives 1.2.
TEST_P(ImpuestoIPF, SinRedondearAlCambiarLaTarifaYRedondeadoAlSalirDeLaBase)
{
    const CasoImpuesto& c = GetParam();
    EXPECT_EQ(impuesto_al_cambiar_tarifa(QString::fromUtf8(c.tarifa), QString::fromUtf8(c.base)), QString::fromUtf8(c.al_cambiar));
    EXPECT_EQ(impuesto_al_salir_de_base(QString::fromUtf8(c.tarifa), QString::fromUtf8(c.base)), QString::fromUtf8(c.al_salir));
}

INSTANTIATE_TEST_SUITE_P(Casos, ImpuestoIPF,
                         ::testing::Values(CasoImpuesto{"10", "333.33", "33.333", "33.33"},
                                           CasoImpuesto{"5", "333.33", "16.6665", "16.67"},
                                           CasoImpuesto{"5", "0.5", "0.025", "0.02"},   // a tie goes to the even cent
                                           CasoImpuesto{"5", "0.7", "0.035", "0.04"},
                                           CasoImpuesto{"5", "1500", "75", "75"},
                                           CasoImpuesto{"5", "", "0", "0"},
                                           CasoImpuesto{"", "1500", "0", "0"},
                                           CasoImpuesto{"10", "12abc", "1.2", "1.2"}));  // the leading number

struct CasoFecha {
    int mes, anio;
    QDate hoy;
    QDate esperada;
};

class FechaConstanciaIPF : public ::testing::TestWithParam<CasoFecha> {};

// When mes equals today's month the date is today, whatever the year; otherwise it is day 30 of
// mes in anio, or day 28 in February, even in the leap year 2012.
TEST_P(FechaConstanciaIPF, HoyEnElMesEnCursoSinoFinDeMesFijo)
{
    const CasoFecha& c = GetParam();
    EXPECT_EQ(fecha_constancia(c.mes, c.anio, c.hoy), c.esperada);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FechaConstanciaIPF,
    ::testing::Values(CasoFecha{6, 2010, QDate(2010, 6, 15), QDate(2010, 6, 15)},
                      CasoFecha{6, 2009, QDate(2010, 6, 15), QDate(2010, 6, 15)},  // the year is not compared
                      CasoFecha{3, 2010, QDate(2010, 6, 15), QDate(2010, 3, 30)},
                      CasoFecha{1, 2010, QDate(2010, 6, 15), QDate(2010, 1, 30)},  // 31-day month: the 30th
                      CasoFecha{12, 2010, QDate(2010, 6, 15), QDate(2010, 12, 30)},
                      CasoFecha{2, 2012, QDate(2010, 6, 15), QDate(2012, 2, 28)},  // leap year: still the 28th
                      CasoFecha{2, 2010, QDate(2010, 2, 3), QDate(2010, 2, 3)}));

// --- save, listing, deletion on real files -------------------------------------------------

class ConstanciasIPF : public ::testing::Test {
protected:
    EntornoPrueba entorno{QDate(2010, 6, 15)};
    ConstanciasIPF() { entorno.periodo_mensual(2010, 3, kAgente); }

    void rango(qint64 de, qint64 a, qint64 actual)
    {
        entorno.inserta(filas::rango(1, 1, kAgente).con({{"de", de}, {"a", a}, {"actual", actual}}));  // 64-bit numbers
    }
    qint64 actual()
    {
        return entorno.consulta_principal(QStringLiteral("SELECT actual FROM rango_correlativo")).campo(QStringLiteral("actual")).toLongLong();
    }
    ConstanciaIPF constancia(const char* tarifa = "5", const char* monto = "333.33", const char* impuesto = "16.6665")
    {
        ConstanciaIPF c;
        // Agent and provider carry stray spaces; the saved row holds them trimmed, as "35" and
        // kProveedor.
        c.nit_agente = QStringLiteral(" 35 ");
        c.mes = 3;
        c.anio = 2010;
        c.nit_proveedor = kProveedor + QStringLiteral(" ");
        c.actividad = QStringLiteral("1. Mercantiles");
        c.concepto = QStringLiteral("2. Servicios Empresariales");
        c.tarifa = QString::fromUtf8(tarifa);
        c.monto = QString::fromUtf8(monto);
        c.impuesto = QString::fromUtf8(impuesto);
        return c;
    }
    // Counts every certificate row in year "10", whatever its agent.
    long long guardadas() { return entorno.cuenta_anio(QStringLiteral("10"), QStringLiteral("retencion_mercantil")); }
};

TEST_F(ConstanciasIPF, GrabaConElNumeroSiguienteYLaFilaEnSuOrden)
{
    // The range stands at 7, so the save uses 7 and moves actual to 8.
    rango(1, 100, 7);
    ASSERT_EQ(graba_constancia(constancia()), 1);
    EXPECT_EQ(actual(), 8);
    Recordset rs = entorno.consulta_anio(QStringLiteral("10"), QStringLiteral("SELECT nit_agente, mes, anio, nit_proveedor, correlativo_utilizado, actividad, concepto, tarifa, monto, impuesto, fecha_constancia FROM retencion_mercantil"));
    ASSERT_EQ(rs.cuenta(), 1);
    // Captions are stored as their leading numbers, 1 and 2; the rate as 5.0; the tax 16.6665
    // rounded to 16.67; and the date as 2010-03-30, because March is not the month of 2010-06-15.
    const std::vector<std::pair<const char*, QVariant>> esperado{
        {"nit_agente", QStringLiteral("35")}, {"mes", 3}, {"anio", 2010}, {"nit_proveedor", kProveedor}, {"correlativo_utilizado", 7},
        {"actividad", 1}, {"concepto", 2}, {"tarifa", 5.0}, {"monto", 333.33}, {"impuesto", 16.67},
        {"fecha_constancia", QStringLiteral("2010-03-30")}};
    for (const auto& [columna, valor] : esperado)
        EXPECT_EQ(rs.campo(columna).toString(), valor.toString()) << columna;

    // Listing turns the stored values back into display text: month "Marzo", rate "5%", and the
    // date as dd/MM/yyyy.
    const QList<FilaConstanciaIPF> filas = lista_constancias(QStringLiteral("10"), kAgente, kProveedor);
    ASSERT_EQ(filas.size(), 1);
    EXPECT_EQ(fila_constancia(filas[0]).textos,
              (QStringList{QStringLiteral("35"), QStringLiteral("Marzo"), QStringLiteral("2010"), kProveedor, QStringLiteral("7"),
                           QStringLiteral("1. Mercantiles"), QStringLiteral("2. Servicios Empresariales"), QStringLiteral("5%"),
                           QStringLiteral("333.33"), QStringLiteral("16.67"), QStringLiteral("30/03/2010")}));
}

struct CasoRechazo {
    const char* nombre;
    const char* tarifa;
    const char* monto;
    const char* impuesto;
};

class RechazoIPF : public ConstanciasIPF, public ::testing::WithParamInterface<CasoRechazo> {};

// A value that is no number refuses the save before a number is taken.
TEST_P(RechazoIPF, NoGastaNumero)
{
    const CasoRechazo& c = GetParam();
    rango(1, 100, 7);
    // The tax helpers read "12abc" as 12, but a save refuses a base of "1a" or a tax of "5..0"; no
    // number is taken and no box is shown.
    EXPECT_EQ(graba_constancia(constancia(c.tarifa, c.monto, c.impuesto)), kConstanciaNoGrabada);
    EXPECT_EQ(actual(), 7);
    EXPECT_EQ(guardadas(), 0);
    EXPECT_TRUE(entorno.mensajes.cajas().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Casos, RechazoIPF,
                         ::testing::Values(CasoRechazo{"TarifaVacia", "", "100", "5"}, CasoRechazo{"BaseConLetras", "5", "1a", "5"},
                                           CasoRechazo{"ImpuestoVacio", "5", "100", ""},
                                           CasoRechazo{"ImpuestoNoNumero", "5", "100", "5..0"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(ConstanciasIPF, FallaDeLaBDNoGastaNumero)
{
    rango(1, 100, 7);
    // The trigger refuses every insert into retencion_mercantil, so the number drawn for the save
    // is given back and actual stays 7.
    entorno.sql_anio(QStringLiteral("10"), QStringLiteral("CREATE TRIGGER rechaza BEFORE INSERT ON retencion_mercantil "
                                                          "BEGIN SELECT RAISE(ABORT, 'rechazada'); END"));
    EXPECT_EQ(graba_constancia(constancia()), kConstanciaNoGrabada);
    EXPECT_EQ(actual(), 7);
    EXPECT_EQ(guardadas(), 0);
}

TEST_F(ConstanciasIPF, SinRangoActivoNiArchivoDelAnio)
{
    // With no range stored the save returns kSinRangoActivo and no row is written.
    EXPECT_EQ(graba_constancia(constancia()), kSinRangoActivo);
    EXPECT_EQ(guardadas(), 0);
    rango(1, 100, 7);
    // The year "10" file is deleted and the connection store emptied; the save then returns
    // kConstanciaNoGrabada and the range stays at 7.
    QFile::remove(entorno.carpeta_bd() + QStringLiteral("corvalin10.mdb"));
    entorno.conexiones.vacia();
    EXPECT_EQ(graba_constancia(constancia()), kConstanciaNoGrabada);
    EXPECT_EQ(actual(), 7);
}

TEST_F(ConstanciasIPF, EliminaPorLosValoresGuardadosDeLaFila)
{
    rango(1, 100, 1);
    ASSERT_EQ(graba_constancia(constancia("5", "100.1", "5.005")), 1);
    ASSERT_EQ(graba_constancia(constancia("5", "200", "10")), 1);
    // Another agent's certificate with the same number stays.
    entorno.inserta(QStringLiteral("10"), filas::retencion_mercantil(QStringLiteral("99"), kProveedor)
                                              .con({{"mes", 3}, {"monto", 100.1}, {"impuesto", 5}, {"fecha_constancia", QVariant()}}));
    QList<FilaConstanciaIPF> filas = lista_constancias(QStringLiteral("10"), kAgente, kProveedor);
    ASSERT_EQ(filas.size(), 2);
    // The row to delete is rebuilt from the listed row's stored values. Afterwards only number 2
    // is listed for this agent, while guardadas still counts 2 because agent "99"'s row stays.
    const FilaConstanciaIPF primera = constancia_de_valores(fila_constancia(filas[0]).valores);
    EXPECT_EQ(elimina_constancia(QStringLiteral("10"), primera), 1);
    EXPECT_EQ(elimina_constancia(QStringLiteral("10"), primera), 0);  // gone
    filas = lista_constancias(QStringLiteral("10"), kAgente, kProveedor);
    ASSERT_EQ(filas.size(), 1);
    EXPECT_EQ(filas[0].correlativo, 2);
    EXPECT_EQ(guardadas(), 2);
    // Listing of one month only.
    EXPECT_TRUE(lista_constancias(QStringLiteral("10"), kAgente, kProveedor, 4).isEmpty());
    EXPECT_EQ(lista_constancias(QStringLiteral("10"), kAgente, kProveedor, 3).size(), 1);
}

TEST_F(ConstanciasIPF, SinFechaSeListaVacia)
{
    entorno.inserta(QStringLiteral("10"), filas::retencion_mercantil(kAgente, kProveedor)
                                              .con({{"mes", 3}, {"correlativo_utilizado", 5}, {"monto", 100}, {"impuesto", 5},
                                                    {"fecha_constancia", QVariant()}}));
    // A row with NULL fecha_constancia is still listed, with an empty string as its date text.
    const QList<FilaConstanciaIPF> filas = lista_constancias(QStringLiteral("10"), kAgente, kProveedor);
    ASSERT_EQ(filas.size(), 1);
    EXPECT_EQ(fila_constancia(filas[0]).textos.last(), QString());
}

} // namespace
