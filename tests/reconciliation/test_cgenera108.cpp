/*
 * GoogleTest suite for the annual form 108 reconciliation. It covers counting the year's leavers'
 * constancias, computing each employee's row from a final declaration, and saving or replacing the
 * conciliacion_anual master and detalle_conciliacion_anual detail in year file "10". The fixture
 * sets an annual 2010 period for agent 1234, records its period code, and adds agents 1234 and
 * 999. Helpers add employees with an optional end date and final declarations built from Decl, and
 * read tables as col=value text with the period written P. The save and replace functions return 1
 * when saved, 2 when nothing to save, 0 on failure.
 */
#include "reconciliation/CGenera108.h"
#include "platform/ErrorBD.h"
#include "tests/support/EntornoPrueba.h"
#include <gtest/gtest.h>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

const QString kAgente = QStringLiteral("1234");
const QString kYY = QStringLiteral("10");

// One employee's final declaration: the columns form 108 reads, the rest filled.
struct Decl {
    // Defaults for one final declaration, with otros starting null. Tests change single fields
    // with designated initializers.
    QVariant renta_neta = 50000, total_renta_neta = 60000, renta_imponible = 20000, impuesto = 1500, credito = 300,
             otros = QVariant(), retenciones = 1000, exceso = 0;
};

class Genera108 : public ::testing::Test {
protected:
    EntornoPrueba entorno;
    // Code of the current annual period, read once after setting it. Rows are written with it, and
    // filas masks it as P.
    qint16 periodo = 0;
    Genera108()
    {
        entorno.periodo_anual(2010, kAgente);
        periodo = codigo_periodo_exacto(entorno.contexto.estado.periodo_actual);
        entorno.agrega_agente(kAgente);
        entorno.agrega_agente(QStringLiteral("999"));
    }

    // Adds an employee of the given agent starting 2005-01-01. fin is the end date, null while
    // still employed.
    void empleado(const QString& nit, const QVariant& fin = QVariant(), const QString& agente = kAgente)
    {
        entorno.agrega_sujeto(nit, agente, QStringLiteral("Empleado ") + nit, QStringLiteral("2005-01-01"), fin);
    }
    void definitiva(const QString& nit, const Decl& d = {}, const QString& agente = kAgente)
    {
        entorno.inserta(kYY, filas::definitiva(nit, agente)
                                 .con({{"renta_neta", d.renta_neta}, {"total_renta_neta", d.total_renta_neta},
                                       {"renta_imponible", d.renta_imponible}, {"impuesto_anual_pagar", d.impuesto},
                                       {"credito_por_iva", d.credito}, {"menos_otros_creditos", d.otros},
                                       {"menos_retenciones_practicadas", d.retenciones}, {"impuesto_retenido_exceso", d.exceso}}));
    }
    // The leavers' count and sum are read from the database when datos is called, so callers add
    // their employees and declarations first.
    DatosConciliacion datos(const QString& cantidad, const QString& valor, const QString& numero = QStringLiteral("5001"))
    {
        const BajasConciliacion b = cuenta_constancias_bajas();
        return {cantidad, valor, numero, b.cantidad, b.suma};
    }
    // Every stored row of a table as "col=value;..." in stored order.
    // The period code is written P in the expected texts.
    QStringList filas(const QString& tabla)
    {
        // Any table name other than conciliacion_anual reads the detail columns.
        const QString columnas =
            tabla == QLatin1String("conciliacion_anual")
                ? QStringLiteral("nit_agente, periodo, fecha_fin_periodo, suma_renta_neta, suma_renta_imp, suma_impuesto_det, "
                                 "suma_credito_iva, suma_impuesto_suj, suma_por_patrono, suma_por_otros, suma_retenido_per, "
                                 "suma_no_retenido, suma_retenido_exceso, cantidad_constancias, valor_constancias, "
                                 "suma_constancias, total_por_patrono, total_retenido_per, no_formulario")
                : QStringLiteral("nit_agente, periodo, NIT_SUJETO, RENTA_NETA, RENTA_IMP, IMPUESTO_DET, CREDITO_IVA, IMPUESTO_SUJ, "
                                 "POR_PATRONO, POR_OTROS, RETENIDO_PER, NO_RETENIDO, RETENIDO_EXCESO, CORRELATIVO");
        Recordset rs = entorno.consulta_anio(kYY, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(columnas, tabla));
        QStringList r;
        for (; !rs.eof(); rs.siguiente()) {
            QStringList celdas;
            for (const QString& columna : rs.nombres())
                celdas << columna + QLatin1Char('=') + rs.campo(columna).toString();
            // periodo is always the second column, so its text is followed by ';' and the
            // replacement turns the code into P.
            r << celdas.join(QLatin1Char(';')).replace(QStringLiteral("periodo=") + QString::number(periodo) + QLatin1Char(';'),
                                                       QStringLiteral("periodo=P;"));
        }
        return r;
    }
    // The usual fixture: still employed, left during the year, leaving later, each with or
    // without a final declaration, and another agent's employee.
    void plantilla()
    {
        empleado(QStringLiteral("11"));
        definitiva(QStringLiteral("11"));
        empleado(QStringLiteral("12"));  // no declaration: no row
        // 21 and 23 left within 2010 with declarations, giving cantidad 2 and 700.25 + 299.5 =
        // 999.75.
        empleado(QStringLiteral("21"), QStringLiteral("2010-06-30"));
        definitiva(QStringLiteral("21"), Decl{.retenciones = 700.25});
        empleado(QStringLiteral("22"), QStringLiteral("2010-09-30"));  // left, no declaration: not counted
        empleado(QStringLiteral("23"), QStringLiteral("2010-10-31"));
        definitiva(QStringLiteral("23"), Decl{.retenciones = 299.5});
        empleado(QStringLiteral("31"), QStringLiteral("2011-03-31"));  // leaves after the year: still employed in it
        definitiva(QStringLiteral("31"), Decl{.total_renta_neta = 30000, .impuesto = 2000, .credito = 100, .otros = 50,
                                              .retenciones = 1700});
        empleado(QStringLiteral("41"), QVariant(), QStringLiteral("999"));
        definitiva(QStringLiteral("41"), {}, QStringLiteral("999"));
    }
};

TEST_F(Genera108, CuentaLasBajasDelAnioConDeclaracion)
{
    plantilla();
    const BajasConciliacion b = cuenta_constancias_bajas();
    EXPECT_EQ(b.cantidad, 2);
    EXPECT_DOUBLE_EQ(b.suma, 999.75);
}

TEST_F(Genera108, SinBajasCuentaCero)
{
    empleado(QStringLiteral("11"));
    definitiva(QStringLiteral("11"));
    // A leaver from 2009 is outside the year, so the count and sum are 0.
    empleado(QStringLiteral("21"), QStringLiteral("2009-06-30"));
    definitiva(QStringLiteral("21"));
    const BajasConciliacion b = cuenta_constancias_bajas();
    EXPECT_EQ(b.cantidad, 0);
    EXPECT_EQ(b.suma, 0);
}

TEST_F(Genera108, PrimeraGrabacionDetalleYMaestro)
{
    plantilla();
    // Detail rows go only to employees 11 and 31, employed through the year with a declaration.
    // For 11, RENTA_NETA takes total_renta_neta 60000, IMPUESTO_SUJ is 1500 − 300 = 1200,
    // RETENIDO_PER is 1000 + 0, and NO_RETENIDO is 1200 − 1000 = 200. For 31 the same steps give
    // 2000 − 100 = 1900, 1700 + 50 = 1750 and 1900 − 1750 = 150.
    EXPECT_EQ(graba_conciliacion(datos(QStringLiteral("2"), QStringLiteral("999.75"))), 1);
    EXPECT_EQ(filas(QStringLiteral("detalle_conciliacion_anual")),
              (QStringList{
                  "nit_agente=1234;periodo=P;NIT_SUJETO=11;RENTA_NETA=60000;RENTA_IMP=20000;IMPUESTO_DET=1500;CREDITO_IVA=300;"
                  "IMPUESTO_SUJ=1200;POR_PATRONO=1000;POR_OTROS=0;RETENIDO_PER=1000;NO_RETENIDO=200;RETENIDO_EXCESO=0;CORRELATIVO=5001",
                  "nit_agente=1234;periodo=P;NIT_SUJETO=31;RENTA_NETA=30000;RENTA_IMP=20000;IMPUESTO_DET=2000;CREDITO_IVA=100;"
                  "IMPUESTO_SUJ=1900;POR_PATRONO=1700;POR_OTROS=50;RETENIDO_PER=1750;NO_RETENIDO=150;RETENIDO_EXCESO=0;CORRELATIVO=5001"}));
    // The master sums both rows and adds the leavers' 999.75. total_por_patrono is 2700 + 999.75 =
    // 3699.75, and total_retenido_per is 2750 + 999.75 = 3749.75.
    EXPECT_EQ(filas(QStringLiteral("conciliacion_anual")),
              QStringList{"nit_agente=1234;periodo=P;fecha_fin_periodo=2010-12-31;suma_renta_neta=90000;suma_renta_imp=40000;"
                          "suma_impuesto_det=3500;suma_credito_iva=400;suma_impuesto_suj=3100;suma_por_patrono=2700;"
                          "suma_por_otros=50;suma_retenido_per=2750;suma_no_retenido=350;suma_retenido_exceso=0;"
                          "cantidad_constancias=2;valor_constancias=999.75;suma_constancias=999.75;total_por_patrono=3699.75;"
                          "total_retenido_per=3749.75;no_formulario=5001"});
}

TEST_F(Genera108, ReemplazoIgualAUnaPrimeraGrabacionYSoloDelAgenteYPeriodo)
{
    plantilla();
    ASSERT_EQ(graba_conciliacion(datos(QStringLiteral("2"), QStringLiteral("999.75"), QStringLiteral("5001"))), 1);
    const QStringList detalle = filas(QStringLiteral("detalle_conciliacion_anual"));
    const QStringList maestro = filas(QStringLiteral("conciliacion_anual"));
    // Another agent's form under the same number, and this agent's form of another period.
    entorno.sql_anio(kYY, QStringLiteral("INSERT INTO conciliacion_anual (nit_agente, periodo, no_formulario) VALUES ('999', ?, 5001)"), {periodo});
    entorno.sql_anio(kYY, QStringLiteral("INSERT INTO detalle_conciliacion_anual (nit_agente, periodo, NIT_SUJETO, CORRELATIVO) VALUES ('999', ?, '41', 5001)"), {periodo});
    entorno.sql_anio(kYY, QStringLiteral("INSERT INTO conciliacion_anual (nit_agente, periodo, no_formulario) VALUES ('1234', 77, 4000)"));

    // Replacing with number 6002 gives this agent and period the same rows as the first save, with
    // only the number changed. The rows of agent 999 and the period-77 form are kept.
    EXPECT_EQ(reemplaza_conciliacion(datos(QStringLiteral("2"), QStringLiteral("999.75"), QStringLiteral("6002"))), 1);
    QStringList esperado_detalle = detalle, esperado_maestro = maestro;
    esperado_detalle.replaceInStrings(QStringLiteral("CORRELATIVO=5001"), QStringLiteral("CORRELATIVO=6002"));
    esperado_maestro.replaceInStrings(QStringLiteral("no_formulario=5001"), QStringLiteral("no_formulario=6002"));
    const QStringList ahora = filas(QStringLiteral("detalle_conciliacion_anual"));
    EXPECT_EQ(ahora.filter(QStringLiteral("nit_agente=1234")), esperado_detalle);
    EXPECT_EQ(ahora.filter(QStringLiteral("nit_agente=999")).size(), 1);
    const QStringList maestros = filas(QStringLiteral("conciliacion_anual"));
    EXPECT_EQ(maestros.filter(QStringLiteral("nit_agente=1234;periodo=P")), esperado_maestro);
    EXPECT_EQ(maestros.filter(QStringLiteral("nit_agente=999")).size(), 1);
    EXPECT_EQ(maestros.filter(QStringLiteral("periodo=77")).size(), 1);
}

TEST_F(Genera108, NadaQueGrabar)
{
    empleado(QStringLiteral("11"));  // no declaration
    empleado(QStringLiteral("21"), QStringLiteral("2009-06-30"));
    definitiva(QStringLiteral("21"));
    // Return 2 means nothing to save. The only declaration belongs to a 2009 leaver, and employee
    // 11 has none.
    EXPECT_EQ(graba_conciliacion(datos(QStringLiteral("0"), QStringLiteral("0"))), 2);
    EXPECT_EQ(entorno.cuenta_anio(kYY, QStringLiteral("conciliacion_anual")), 0);
    // A stored form stays when the replacement finds nothing.
    entorno.sql_anio(kYY, QStringLiteral("INSERT INTO conciliacion_anual (nit_agente, periodo, no_formulario) VALUES ('1234', ?, 5001)"), {periodo});
    EXPECT_EQ(reemplaza_conciliacion(datos(QStringLiteral("0"), QStringLiteral("0"))), 2);
    EXPECT_EQ(filas(QStringLiteral("conciliacion_anual")).size(), 1);
}

TEST_F(Genera108, SoloBajasGuardaMaestroConSumasCero)
{
    empleado(QStringLiteral("21"), QStringLiteral("2010-06-30"));
    definitiva(QStringLiteral("21"), Decl{.retenciones = 500});
    // With only a leaver, no detail row is written. The master is still saved with zero sums, and
    // the 500 constancia goes into suma_constancias and total_retenido_per.
    EXPECT_EQ(graba_conciliacion(datos(QStringLiteral("1"), QStringLiteral("500"))), 1);
    EXPECT_EQ(entorno.cuenta_anio(kYY, QStringLiteral("detalle_conciliacion_anual")), 0);
    const Recordset rs = entorno.consulta_anio(kYY, QStringLiteral("SELECT suma_renta_neta, suma_constancias, total_retenido_per FROM conciliacion_anual"));
    EXPECT_EQ(rs.campo(QStringLiteral("suma_renta_neta")).toDouble(), 0);
    EXPECT_EQ(rs.campo(QStringLiteral("suma_constancias")).toDouble(), 500);
    EXPECT_EQ(rs.campo(QStringLiteral("total_retenido_per")).toDouble(), 500);
}

// Failures inside the transaction: nothing written, a stored form intact.
struct CasoFalla {
    const char* nombre;
    const char* cantidad;
    bool exceso_nulo;      // a declaration that needs its excess has none
    bool disparador;       // the detail insert fails for the second employee
};

class Falla108 : public Genera108, public ::testing::WithParamInterface<CasoFalla> {};

// Both save and replace return 0. The save leaves both tables empty, and the replace leaves the
// stored form 5001 and its detail row, whose null amounts read as empty fields.
TEST_P(Falla108, DevuelveCeroYNoTocaLoGuardado)
{
    const CasoFalla& c = GetParam();
    empleado(QStringLiteral("11"));
    definitiva(QStringLiteral("11"));
    empleado(QStringLiteral("12"));
    // Employee 12 owes 100 − 0 = 100 against 500 withheld, so its row takes the declaration's
    // excess, 400. exceso_nulo leaves that excess null instead.
    definitiva(QStringLiteral("12"), Decl{.impuesto = 100, .credito = 0, .retenciones = 500,
                                          .exceso = c.exceso_nulo ? QVariant() : QVariant(400)});
    if (c.disparador)
        entorno.sql_anio(kYY, QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON detalle_conciliacion_anual "
                                             "WHEN NEW.NIT_SUJETO = '12' BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    EXPECT_EQ(graba_conciliacion(datos(QString::fromUtf8(c.cantidad), QStringLiteral("0"))), 0);
    EXPECT_EQ(entorno.cuenta_anio(kYY, QStringLiteral("conciliacion_anual")), 0);
    EXPECT_EQ(entorno.cuenta_anio(kYY, QStringLiteral("detalle_conciliacion_anual")), 0);

    entorno.sql_anio(kYY, QStringLiteral("INSERT INTO conciliacion_anual (nit_agente, periodo, no_formulario) VALUES ('1234', ?, 5001)"), {periodo});
    entorno.sql_anio(kYY, QStringLiteral("INSERT INTO detalle_conciliacion_anual (nit_agente, periodo, NIT_SUJETO, CORRELATIVO) VALUES ('1234', ?, '11', 5001)"), {periodo});
    EXPECT_EQ(reemplaza_conciliacion(datos(QString::fromUtf8(c.cantidad), QStringLiteral("0"), QStringLiteral("6000"))), 0);
    EXPECT_EQ(filas(QStringLiteral("conciliacion_anual")).filter(QStringLiteral("no_formulario=5001")).size(), 1);
    EXPECT_EQ(filas(QStringLiteral("detalle_conciliacion_anual")),
              QStringList{"nit_agente=1234;periodo=P;NIT_SUJETO=11;RENTA_NETA=;RENTA_IMP=;IMPUESTO_DET=;CREDITO_IVA=;"
                          "IMPUESTO_SUJ=;POR_PATRONO=;POR_OTROS=;RETENIDO_PER=;NO_RETENIDO=;RETENIDO_EXCESO=;CORRELATIVO=5001"});
}

// 40000 is above 32767 and −32769 is below −32768, both outside the 16-bit range the count must
// fit. "-" is not a number.
INSTANTIATE_TEST_SUITE_P(Casos, Falla108,
                         ::testing::Values(CasoFalla{"CantidadFueraDe16Bits", "40000", false, false},
                                           CasoFalla{"CantidadNegativaFueraDe16Bits", "-32769", false, false},
                                           CasoFalla{"CantidadQueNoEsNumero", "-", false, false},
                                           CasoFalla{"ExcesoNulo", "0", true, false},
                                           CasoFalla{"SentenciaFallida", "0", false, true}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// One employee's row from its declaration.
struct CasoFila {
    // One declaration's amounts and the row values expected from calcula_fila.
    const char* nombre;
    double impuesto, credito;
    QVariant otros;
    double retenciones;
    QVariant exceso;
    double impuesto_suj, no_retenido, retenido_exceso;
};

class Fila108 : public ::testing::TestWithParam<CasoFila> {};

TEST_P(Fila108, CalculaLaFila)
{
    const CasoFila& c = GetParam();
    const FilaConciliacion f = calcula_fila(QStringLiteral("1"), {60000, 20000, c.impuesto, c.credito, c.otros, c.retenciones, c.exceso});
    EXPECT_DOUBLE_EQ(f.impuesto_suj, c.impuesto_suj);
    EXPECT_DOUBLE_EQ(f.no_retenido, c.no_retenido);
    EXPECT_DOUBLE_EQ(f.retenido_exceso, c.retenido_exceso);
    // retenido_per is retenciones plus otros, with a null otros counting as 0.
    EXPECT_DOUBLE_EQ(f.retenido_per, c.retenciones + c.otros.toDouble());
}

// In FaltaRetener, 1000.005 − 500 leaves 500 not withheld and no excess is needed, so a null
// excess is accepted. In OtrosNulosCuentanCero, 1000 − 1200 = −200, so nothing is owed and the
// declaration's 200 excess is taken.
INSTANTIATE_TEST_SUITE_P(
    Casos, Fila108,
    ::testing::Values(
        // Credit above the tax: stored 0, yet d is taken from -200, so the excess is the declaration's.
        CasoFila{"CreditoMayorQueImpuesto", 1000, 1200, QVariant(), 0, 35, 0, 0, 35},
        CasoFila{"DiferenciaCeroTomaElExcesoEnPositivo", 1000, 0, 200, 800, -12.5, 1000, 0, 12.5},
        CasoFila{"FaltaRetener", 1000.005, 0, QVariant(), 500, QVariant(), 1000.005, 500, 0},
        // Ties round to even on both sides before the difference.
        CasoFila{"EmpateAlPar", 10.125, 0, QVariant(), 10.115, 0, 10.125, 0, 0},
        CasoFila{"OtrosNulosCuentanCero", 1000, 0, QVariant(), 1200, 200, 1000, 0, 200}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(Fila108Nula, UnaColumnaNecesariaNulaFalla)
{
    // A null first value or a null retenciones makes calcula_fila throw ErrorBD rather than count
    // it as 0.
    EXPECT_THROW(calcula_fila(QStringLiteral("1"), {QVariant(), 1, 1, 0, 0, 1, 0}), ErrorBD);
    EXPECT_THROW(calcula_fila(QStringLiteral("1"), {1, 1, 1, 0, 0, QVariant(), 0}), ErrorBD);
}

TEST(NumeroEscrito, QuinceCifras)
{
    // 0.1 + 0.2 is 0.30000000000000004 as a double. Equality with 0.3 holds because numero_escrito
    // keeps fifteen significant digits.
    EXPECT_EQ(numero_escrito(0.1 + 0.2), 0.3);
    EXPECT_EQ(numero_escrito(1234.5), 1234.5);
}

} // namespace
