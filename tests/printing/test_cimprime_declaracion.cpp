/*
 * Tests that printing a yearly withholding declaration of each type fills the report template with
 * the right formulas, keeps and reuses its form number, and reports the error cases in message
 * boxes. Each test gets a fresh EntornoPrueba holding an agent, its 2010 period, one employee and
 * a copy of the f1109.rpt template. `declaracion` stores one declaration row in a yearly file, and
 * `imprime` calls `imprime_declaracion` for the employee. Results are read back from the report
 * runs the environment records, the NoFormulario column, the form counter and the message boxes
 * shown. A test can swap in `FormulariosFijos` to control the form number that gets issued.
 */
#include "printing/CImprimeDeclaracion.h"
#include "platform/ErrorBD.h"
#include "platform/TrabajoReporte.h"
#include "shell/Numeros.h"
#include "shell/Periodos.h"
#include "tests/printing/Plantillas.h"
#include "tests/support/EntornoPrueba.h"
#include "withholding/final/CasillasDefinitiva.h"
#include "withholding/projected/CasillasProyectada.h"
#include "withholding/updated/CasillasActualizada.h"
#include <gtest/gtest.h>

namespace {

// The agent and employee NITs are shared by the SetUp rows and by every query and print.
const QString kAgente = QStringLiteral("124");
const QString kNit = QStringLiteral("1000");
// `yy_de_periodo` maps this text to "10", so prints that use the default period read and write the
// 2010 yearly file.
const QString kPeriodo = QStringLiteral("Del 01/01/2010 al 31/12/2010");

// Amounts by column place: whole thousands with a tie in the cents, so that each column prints
// a value of its own and rounding shows (k000.125 prints k000.12, k000.375 prints k000.38).
double valor_columna(int k) { return k * 1000 + (k % 2 ? 0.125 : 0.375); }

// One declaration type: the name passed to `imprime`, the yearly table `declaracion` inserts into,
// and its formulas beyond `kComunes`. The value of `columnas` (16, 17 or 21) is also how
// `declaracion` tells the three tables apart.
struct CasoTipo {
    const char* tipo;
    const char* tabla;
    int columnas;  // amounts from place 3 up to this one, before the form number
    // These are expected formulas keyed by template place, merged over `kComunes`, and they
    // replace any entry with the same key.
    QMap<int, QString> propias;
};

// These formulas are expected for every type. Places 17 and 19 come from columns 3 and 5:
// valor_columna(3) = 3000.125 prints as 3000.12. Place 90 holds the first number a fresh counter
// issues, and place 18 is absent from the map.
const QMap<int, QString> kComunes{
    {0, "NIT = '1000'"},           {1, "Nombre = 'Ana López'"},   {2, "ANIO = '2010'"},
    {3, "Calle = '5a. avenida'"},  {4, "Casa = '12-30'"},         {5, "Calle = '5a. avenida'"},
    {6, "Apto = ''"},              {7, "Zona = '10'"},            {8, "Colonia = 'Centro'"},
    {9, "Muni = 'Santa Catarina Pinula'"}, {10, "Depto = 'Guatemala'"}, {11, "Tel = '2222-3333'"},
    {12, "Fax = ''"},              {13, "Postal = 'Z1'"},         {14, "Email = 'ana@correo.gt'"},
    {15, "Casilla19 = '124'"},     {16, "Casilla20 = 'Patrono S.A.'"},
    {17, "Casilla21 = 3000.12"},   {19, "Casilla32 = 5000.12"},   {90, "Correlativo = '1'"}};

// Place 6 (box 33) is stored null: it prints as 0.
const CasoTipo kTipos[] = {
    {"Proyectada", "proyectada", 16,
     {{20, "Casilla33 = 0"}, {21, "Casilla34 = 7000.12"}, {22, "Casilla36 = 8000.38"}, {23, "Casilla37 = 9000.12"},
      {24, "OtrosGastos = 10000.38"}, {50, "TotalDedu = 11000.12"}, {25, "Casilla40 = 12000.38"}, {79, "Casilla42 = 13000.12"},
      {80, "Casilla43 = 14000.38"}, {81, "Casilla44 = 15000.12"}, {82, "Retencion = 16000.38"}}},
    {"Actualizada", "actualizada", 17,
     {{20, "Casilla33 = 0"}, {21, "Casilla34 = 7000.12"}, {109, "Casilla35 = 8000.38"}, {22, "Casilla36 = 9000.12"},
      {23, "Casilla37 = 10000.38"}, {24, "OtrosGastos = 11000.12"}, {50, "TotalDedu = 12000.38"}, {25, "Casilla40 = 13000.12"},
      {26, "Casilla42 = 14000.38"}, {27, "Casilla43 = 15000.12"}, {28, "Casilla44 = 16000.38"}, {29, "Retencion = 17000.12"}}},
    {"Definitiva", "definitiva", 21,
     {{20, "Casilla33 = 0"}, {21, "Casilla34 = 7000.12"}, {22, "Casilla35 = 8000.38"}, {23, "Casilla36 = 9000.12"},
      {24, "Casilla37 = 10000.38"}, {25, "OtrosGastos = 11000.12"}, {50, "TotalDedu = 12000.38"}, {26, "Casilla40 = 13000.12"},
      {27, "Casilla42 = 14000.38"}, {70, "Casilla46 = 14000.38"}, {29, "Casilla48 = 15000.12"}, {75, "Casilla49 = 16000.38"},
      {74, "Casilla50 = 17000.12"}, {71, "Casilla51 = 18000.38"}, {72, "Casilla52 = 19000.12"}, {73, "Casilla53 = 20000.38"},
      {78, "Casilla54 = 21000.12"}}},
};

// A form-number issuer that answers what the test says.
class FormulariosFijos : public Formularios {
public:
    // Counts each request, then either throws ErrorBD like a failing service would or returns
    // `numero` unchanged, even when it is zero or negative.
    qint32 ObtieneCorrelativo() override
    {
        ++pedidos;
        if (falla)
            throw ErrorBD(QStringLiteral("servicio no disponible"));
        return numero;
    }
    // This is the number returned while `falla` is false.
    qint32 numero = 0;
    bool falla = false;
    // This counts every call, including the ones that throw.
    int pedidos = 0;
};

// Each test gets its own environment, report job and loaded employee data.
class ImpresionDeclaracion : public ::testing::Test {
protected:
    EntornoPrueba entorno;
    TrabajoReporte reporte;
    DatosSujeto sujeto;

    // The agent and its annual period go in first, then the employee row that names that agent.
    // Only after that insert can `carga_datos_sujeto` read the row back.
    void SetUp() override
    {
        entorno.agrega_agente(kAgente);
        entorno.periodo_anual(2010, kAgente);
        // The apartment and fax are NULL, and zone, municipality and department are stored as
        // numbers. The last test checks how these are read back: empty text, "10", "Santa Catarina
        // Pinula" and "Guatemala".
        entorno.sql_principal(QStringLiteral("INSERT INTO sujeto_retencion (nit_sujeto, nit_agente, nombre_sujeto, calle_sujeto, "
                                             "casa_sujeto, apto_sujeto, zona_sujeto, colonia_sujeto, municipio_sujeto, depto_sujeto, "
                                             "telefonos_sujeto, fax_sujeto, postal_sujeto, email_sujeto, finicio_sujeto, ffin_sujeto) "
                                             "VALUES (?, ?, 'Ana López', '5a. avenida', '12-30', NULL, 10, "
                                             "'Centro', 2, 1, '2222-3333', NULL, 'Z1', 'ana@correo.gt', '2009-01-01', NULL)"),
                              {kNit, kAgente});
        sujeto = carga_datos_sujeto(kNit);
        // Without the template beside the test program, every print would end with the
        // missing-template box instead.
        ASSERT_TRUE(copia_plantilla(entorno.carpeta(), QStringLiteral("f1109.rpt")));
    }

    // Inserts one declaration for period 1 in the yearly file `yy`, using one placeholder per
    // value. Column 6 is always NULL. The taxable-income column is 12 for the projected table and
    // 13 for the others, and a valid `renta_imponible` replaces only that column. Example for the
    // projected table: column 12 is 12000.375, which prints as "Casilla40 = 12000.38".
    void declaracion(const CasoTipo& c, const QString& yy = QStringLiteral("10"), const QVariant& renta_imponible = QVariant())
    {
        QVariantList valores{kNit, kAgente, 1};
        QStringList marcas{"?", "?", "?"};
        for (int k = 3; k <= c.columnas; ++k) {
            QVariant v = k == 6 ? QVariant() : QVariant(valor_columna(k));
            const bool imponible = (c.columnas == 16 && k == 12) || (c.columnas != 16 && k == 13);
            if (imponible && renta_imponible.isValid())
                v = renta_imponible;
            valores << v;
            marcas << "?";
        }
        // The placeholder list starts with three entries for NIT, agent and period, and the loop
        // adds one per amount. For the projected table that makes 3 + 14 = 17.
        const QString sql = QStringLiteral("INSERT INTO %1 VALUES (%2").arg(QLatin1String(c.tabla), marcas.join(QLatin1Char(',')));
        // the columns after the amounts: Mes_Act; VALOR_CONSTANCIA and status; then NoFormulario
        const QString resto = c.columnas == 16 ? QStringLiteral(", NULL)") : c.columnas == 17 ? QStringLiteral(", 1, NULL)")
                                                                                                  : QStringLiteral(", 0, NULL, NULL)");
        // The trailing NULL in every case leaves NoFormulario empty, so the first print has to
        // request a number.
        entorno.sql_anio(yy, sql + resto, valores);
    }

    // The test tables hold a single row, so this reads that declaration's stored form number from
    // the yearly file `yy`.
    QVariant numero_guardado(const char* tabla, const QString& yy = QStringLiteral("10"))
    {
        return entorno.consulta_anio(yy, QStringLiteral("SELECT NoFormulario FROM %1").arg(QLatin1String(tabla))).campo(QStringLiteral("NoFormulario"));
    }

    // The yearly file comes from the period text, so changing `periodo` changes which file is read
    // and written. The agent name passed here is the one expected at place 16.
    ResultadoImpresion imprime(const char* tipo, const QString& periodo = kPeriodo)
    {
        return imprime_declaracion(kNit, yy_de_periodo(periodo), QString::fromUtf8(tipo), periodo, sujeto,
                                   QStringLiteral("Patrono S.A."), reporte);
    }
    // Returns the formulas of the `corrida`-th recorded print. Each successful print adds one run,
    // so the second print is index 1.
    QMap<int, QString> formulas(int corrida = 0) const { return entorno.reportes.corridas.at(corrida).trabajo.formulas(); }
};

// Runs the same test once for each entry of `kTipos`.
class ImpresionPorTipo : public ImpresionDeclaracion, public ::testing::WithParamInterface<CasoTipo> {};

// The whole formula map must match, so an extra formula or one at a shifted place fails the test,
// not only a wrong value.
TEST_P(ImpresionPorTipo, CadaCasillaEnSuLugarComoTextoExacto)
{
    const CasoTipo& c = GetParam();
    declaracion(c);
    ASSERT_EQ(imprime(c.tipo), ResultadoImpresion::Mostrada);
    ASSERT_EQ(entorno.reportes.corridas.size(), 1);
    QMap<int, QString> esperadas = kComunes;
    esperadas.insert(c.propias);
    EXPECT_EQ(formulas(), esperadas);
    EXPECT_TRUE(entorno.reportes.corridas[0].trabajo.ruta_plantilla().endsWith(QStringLiteral("/Reportes/f1109.rpt")));
    EXPECT_EQ(numero_guardado(c.tabla).toLongLong(), 1);
    // The page the template made shows the values.
    const QString& html = entorno.reportes.corridas[0].html;
    // "Q7,000.12" is box 34's 7000.125 after the template formats it as currency.
    for (const char* visto : {"Ana López", "Santa Catarina Pinula", "Patrono S.A.", "Q7,000.12"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(visto))) << visto;
    EXPECT_TRUE(entorno.mensajes.cajas().isEmpty());
}

// Names each instance after its type, such as "Proyectada".
INSTANTIATE_TEST_SUITE_P(Tipos, ImpresionPorTipo, ::testing::ValuesIn(kTipos),
                         [](const ::testing::TestParamInfo<CasoTipo>& i) { return std::string(i.param.tipo); });

// `valor` is the taxable income stored in the projected declaration, and `formula` is the text
// expected at place 25.
struct CasoImponible {
    double valor;
    const char* formula;
};
class LimiteCasilla40 : public ImpresionDeclaracion, public ::testing::WithParamInterface<CasoImponible> {};

// Place 25 shows box 40 for a positive amount and box 41 for zero or below: 0.01 goes to box 40,
// while 0 and -250.5 go to box 41. Both ties land on an even cent: 10.125 prints as 10.12 and
// 10.375 as 10.38.
TEST_P(LimiteCasilla40, RentaImponibleCeroOMenosVaALa41)
{
    declaracion(kTipos[0], QStringLiteral("10"), GetParam().valor);
    ASSERT_EQ(imprime("Proyectada"), ResultadoImpresion::Mostrada);
    EXPECT_EQ(formulas().value(25), QString::fromUtf8(GetParam().formula));
}

INSTANTIATE_TEST_SUITE_P(Bordes, LimiteCasilla40,
                         ::testing::Values(CasoImponible{0, "Casilla41 = 0"}, CasoImponible{0.01, "Casilla40 = 0.01"},
                                           CasoImponible{-250.5, "Casilla41 = -250.5"}, CasoImponible{10.125, "Casilla40 = 10.12"},
                                           CasoImponible{10.375, "Casilla40 = 10.38"}));

// Each declaration's stored amounts print where its description puts them: every column a box
// stores holds an amount of its own.
TEST_F(ImpresionDeclaracion, CadaMontoSeImprimeDondeDiceLaDescripcion)
{
    // `corrida` advances once per print, because each print adds one recorded run.
    int corrida = 0;
    // For one type, builds a row from its table definition and gives box i an amount of
    // 1000*(i+1)+0.25, so box 0 holds 1000.25 and box 1 holds 2000.25. It stores and prints that
    // row, then checks that every place each box describes shows that box's own value.
    const auto comprueba = [&]<class Fila, std::size_t N, class Casillas>(const char* tipo, const DefinicionTabla<Fila, N>& tabla,
                                                                           const Casillas& casillas) {
        SCOPED_TRACE(tipo);
        Fila fila{};
        fila.nit_sujeto = kNit;
        fila.nit_agente = kAgente;
        fila.periodo = 1;
        // A box with no `campo` stores nothing and keeps the zero-initialized row value.
        for (std::size_t i = 0; i < casillas.size(); ++i)
            if (casillas[i].campo)
                fila.*casillas[i].campo = 1000.0 * static_cast<double>(i + 1) + 0.25;
        // Each of the three types goes into a different table of the same "10" file, so the
        // earlier rows do not affect the later prints.
        entorno.sql_anio(QStringLiteral("10"), tabla.texto_inserta(), tabla.valores(fila));
        ASSERT_EQ(imprime(tipo), ResultadoImpresion::Mostrada);
        const QMap<int, QString> impresas = formulas(corrida++);
        for (const auto& c : casillas)
            for (const Impresa& i : c.impresas)
                if (i.formula) {
                    EXPECT_EQ(impresas.value(i.lugar).toStdString(),
                              QStringLiteral("%1 = %2").arg(QLatin1String(i.formula), texto_simple((fila.*c.campo).toDouble())).toStdString())
                        << c.nombre << " does not print where its description says";
                }
    };
    // The calls run in order, and that order lines up with the run indices 0, 1 and 2.
    comprueba("Proyectada", kTablaProyectada, kCasillasProyectada);
    comprueba("Actualizada", kTablaActualizada, kCasillasActualizada);
    comprueba("Definitiva", kTablaDefinitiva, kCasillasDefinitiva);
}

// First print: a number is issued and stored. Second print: the stored 1 is reused and the counter
// stays at 1, which shows no new request was made. After NoFormulario is set to NULL, the third
// print issues 2.
TEST_F(ImpresionDeclaracion, ElNumeroSeGuardaSeReusaYSeRenuevaTrasGrabar)
{
    declaracion(kTipos[2]);
    ASSERT_EQ(imprime("Definitiva"), ResultadoImpresion::Mostrada);
    EXPECT_EQ(numero_guardado("definitiva").toLongLong(), 1);
    ASSERT_EQ(imprime("Definitiva"), ResultadoImpresion::Mostrada);
    EXPECT_EQ(formulas(1).value(90), QStringLiteral("Correlativo = '1'"));
    EXPECT_EQ(entorno.consulta_principal(QStringLiteral("SELECT ultimo FROM contador_formulario")).campo(QStringLiteral("ultimo")).toLongLong(), 1);
    // Saving the declaration again clears its number: the next print takes a new one.
    entorno.sql_anio(QStringLiteral("10"), QStringLiteral("UPDATE definitiva SET NoFormulario = NULL"));
    ASSERT_EQ(imprime("Definitiva"), ResultadoImpresion::Mostrada);
    EXPECT_EQ(formulas(2).value(90), QStringLiteral("Correlativo = '2'"));
    EXPECT_EQ(numero_guardado("definitiva").toLongLong(), 2);
}

// The number is taken and stored before the report runs, so it stays even though the missing
// template stops the print with NoMostrada.
TEST_F(ImpresionDeclaracion, ElNumeroQuedaAunqueElReporteFalle)
{
    declaracion(kTipos[0]);
    ASSERT_TRUE(QFile::remove(entorno.carpeta() + QStringLiteral("/Reportes/f1109.rpt")));
    EXPECT_EQ(imprime("Proyectada"), ResultadoImpresion::NoMostrada);
    EXPECT_EQ(numero_guardado("proyectada").toLongLong(), 1);
    ASSERT_EQ(entorno.mensajes.cajas().size(), 1);
    EXPECT_TRUE(entorno.mensajes.cajas()[0].texto.startsWith(QStringLiteral("No se encuentra la plantilla del reporte")));
}

// Both yearly files hold a projected declaration, but the 2009 period prints ANIO '2009' and
// stores a number only in file 09.
TEST_F(ImpresionDeclaracion, OtroPeriodoLeeYEscribeSoloSuArchivo)
{
    declaracion(kTipos[0], QStringLiteral("09"));
    declaracion(kTipos[0], QStringLiteral("10"));
    ASSERT_EQ(imprime("Proyectada", QStringLiteral("Del 01/01/2009 al 31/12/2009")), ResultadoImpresion::Mostrada);
    EXPECT_EQ(formulas().value(2), QStringLiteral("ANIO = '2009'"));
    EXPECT_EQ(numero_guardado("proyectada", QStringLiteral("09")).toLongLong(), 1);
    EXPECT_TRUE(numero_guardado("proyectada", QStringLiteral("10")).isNull());
}

// Without a row of the requested type, nothing is printed and the counter stays at 0, so no form
// number was used up.
TEST_F(ImpresionDeclaracion, SinDeclaracionDelTipoAvisaYNoPideNumero)
{
    declaracion(kTipos[0]);
    EXPECT_EQ(imprime("Actualizada"), ResultadoImpresion::SinDeclaracion);
    EXPECT_EQ(entorno.mensajes.textos(), QStringList{QStringLiteral("No existe declaración para ese periodo")});
    EXPECT_EQ(entorno.mensajes.cajas()[0].icono, Icono::Informacion);
    EXPECT_EQ(entorno.mensajes.cajas()[0].titulo, QStringLiteral("Corvalin"));
    EXPECT_TRUE(entorno.reportes.corridas.isEmpty());
    EXPECT_EQ(entorno.consulta_principal(QStringLiteral("SELECT ultimo FROM contador_formulario")).campo(QStringLiteral("ultimo")).toLongLong(), 0);
}

// Four other employers with status 'P' are stored, but only the first three print at places 38 to
// 46, three places each. The amount is nit*10+0.125, so 201 prints as 2010.12. The fourth, "204",
// must not appear anywhere in the page.
TEST_F(ImpresionDeclaracion, OtrosPatronosYExpatronos)
{
    declaracion(kTipos[0]);
    const QString yy = QStringLiteral("10");
    for (const char* nit : {"201", "202", "203", "204"}) {
        entorno.sql_principal(QStringLiteral("INSERT INTO otro_patrono (nit_otro_patrono, nombre_patrono) "
                                             "VALUES (?, ?)"), {QString::fromUtf8(nit), QStringLiteral("Patrono ") + nit});
        entorno.sql_anio(yy, QStringLiteral("INSERT INTO otro_patrono_proye (nit_sujeto, nit_agente, periodo, nit_otro_patrono, "
                                            "renta_neta, status) "
                                            "VALUES (?, ?, 1, ?, ?, 'P')"),
                         {kNit, kAgente, QString::fromUtf8(nit), QString::fromUtf8(nit).toInt() * 10 + 0.125});
    }
    entorno.sql_principal(QStringLiteral("INSERT INTO otro_patrono (nit_otro_patrono, nombre_patrono) "
                                         "VALUES ('299', 'De la actualizada')"));
    entorno.sql_anio(yy, QStringLiteral("INSERT INTO otro_patrono_proye (nit_sujeto, nit_agente, periodo, nit_otro_patrono, "
                                        "renta_neta, status) "
                                        "VALUES (?, ?, 1, '299', 5, 'A')"), {kNit, kAgente});
    ASSERT_EQ(imprime("Proyectada"), ResultadoImpresion::Mostrada);
    const QMap<int, QString> f = formulas();
    const QMap<int, QString> otros{{38, "Casilla22 = '201'"}, {39, "Casilla23 = 'Patrono 201'"}, {40, "Casilla24 = 2010.12"},
                                   {41, "Casilla25 = '202'"}, {42, "Casilla26 = 'Patrono 202'"}, {43, "Casilla27 = 2020.12"},
                                   {44, "Casilla28 = '203'"}, {45, "Casilla29 = 'Patrono 203'"}, {46, "Casilla30 = 2030.12"}};
    for (auto it = otros.cbegin(); it != otros.cend(); ++it)
        EXPECT_EQ(f.value(it.key()), it.value());
    // With no former-employer rows, places 100 to 108 stay out of the formulas.
    for (int p = 100; p <= 108; ++p)
        EXPECT_FALSE(f.contains(p)) << p;
    EXPECT_FALSE(entorno.reportes.corridas[0].html.contains(QStringLiteral("204")));

    // Former employers are stored in the yearly file. The third row belongs to agent "35", so only
    // the first two print, at places 100 to 105, and 106 to 108 stay empty.
    entorno.sql_anio(yy, QStringLiteral("INSERT INTO expatrono (nitagente, nitsujeto, nitexpatrono, nombreexpatrono, rentaneta, "
                                        "retencion, fechadesde, fechahasta) "
                                        "VALUES (?, ?, '301', 'Antiguo S.A.', 1234.565, 0, NULL, NULL)"), {kAgente, kNit});
    entorno.sql_anio(yy, QStringLiteral("INSERT INTO expatrono (nitagente, nitsujeto, nitexpatrono, nombreexpatrono, rentaneta, "
                                        "retencion, fechadesde, fechahasta) "
                                        "VALUES (?, ?, '302', 'Previo Ltda.', 500, 0, NULL, NULL)"), {kAgente, kNit});
    entorno.sql_anio(yy, QStringLiteral("INSERT INTO expatrono (nitagente, nitsujeto, nitexpatrono, nombreexpatrono, rentaneta, "
                                        "retencion, fechadesde, fechahasta) "
                                        "VALUES ('35', ?, '303', 'De otro agente', 1, 0, NULL, NULL)"), {kNit});
    ASSERT_EQ(imprime("Proyectada"), ResultadoImpresion::Mostrada);
    const QMap<int, QString> g = formulas(1);
    EXPECT_EQ(g.value(100), QStringLiteral("NitEx1 = '301'"));
    EXPECT_EQ(g.value(101), QStringLiteral("NombreEx1 = 'Antiguo S.A.'"));
    EXPECT_EQ(g.value(102), QStringLiteral("RentaEx1 = 1234.56"));
    EXPECT_EQ(g.value(103), QStringLiteral("NitEx2 = '302'"));
    EXPECT_EQ(g.value(104), QStringLiteral("NombreEx2 = 'Previo Ltda.'"));
    EXPECT_EQ(g.value(105), QStringLiteral("RentaEx2 = 500"));
    for (int p = 106; p <= 108; ++p)
        EXPECT_FALSE(g.contains(p)) << p;
}

// A form-number case that must stop the print.
struct CasoNumeroMalo {
    const char* nombre;
    QVariant guardado;       // stored before the print (null: none)
    qint32 emitido;          // what the issuer answers
    bool falla;              // the issuer fails
    const char* mensaje;     // the box's text begins so
};
class NumeroNoValido : public ImpresionDeclaracion, public ::testing::WithParamInterface<CasoNumeroMalo> {};

// The fixed issuer replaces the environment's number source through
// `entorno.contexto.formularios`. Each case ends with SinNumero, no recorded run, one exclamation
// box, and the stored number left as it was, including NULL staying NULL.
TEST_P(NumeroNoValido, NiSeGuardaNiSeImprime)
{
    const CasoNumeroMalo& c = GetParam();
    FormulariosFijos fijos;
    fijos.numero = c.emitido;
    fijos.falla = c.falla;
    entorno.contexto.formularios = &fijos;
    declaracion(kTipos[1]);
    entorno.sql_anio(QStringLiteral("10"), QStringLiteral("UPDATE actualizada SET NoFormulario = ?"), {c.guardado});
    EXPECT_EQ(imprime("Actualizada"), ResultadoImpresion::SinNumero);
    EXPECT_TRUE(entorno.reportes.corridas.isEmpty());
    const QVariant despues = numero_guardado("actualizada");
    EXPECT_EQ(despues.isNull(), c.guardado.isNull());
    if (!c.guardado.isNull()) {
        EXPECT_EQ(despues.toDouble(), c.guardado.toDouble());
    }
    ASSERT_EQ(entorno.mensajes.cajas().size(), 1);
    EXPECT_TRUE(entorno.mensajes.cajas()[0].texto.startsWith(QString::fromUtf8(c.mensaje))) << qPrintable(entorno.mensajes.cajas()[0].texto);
    EXPECT_EQ(entorno.mensajes.cajas()[0].icono, Icono::Exclamacion);
}

// A zero or negative issued number, or an issuer that throws, is rejected, and the error text
// follows on the next line. A stored 12.5 or 3000000000 (beyond the qint32 maximum of 2147483647)
// also stops the print, even though the issuer would answer 5.
INSTANTIATE_TEST_SUITE_P(
    Casos, NumeroNoValido,
    ::testing::Values(
        CasoNumeroMalo{"emitido_cero", QVariant(), 0, false, "No se pudo obtener un número de formulario."},
        CasoNumeroMalo{"emitido_negativo", QVariant(), -7, false, "No se pudo obtener un número de formulario."},
        CasoNumeroMalo{"emisor_falla", QVariant(), 0, true, "No se pudo obtener un número de formulario.\nservicio no disponible"},
        CasoNumeroMalo{"guardado_con_decimales", QVariant(12.5), 5, false, "El número de formulario guardado en la declaración (12.5)"},
        CasoNumeroMalo{"guardado_fuera_de_32_bits", QVariant(3000000000.0), 5, false,
                       "El número de formulario guardado en la declaración (3000000000)"}),
    [](const ::testing::TestParamInfo<CasoNumeroMalo>& i) { return std::string(i.param.nombre); });

// A stored negative number, unlike the cases above, does not stop the print: a fresh number
// replaces it, and in a new environment that number is 1.
TEST_F(ImpresionDeclaracion, UnNumeroGuardadoNegativoSeReemplaza)
{
    declaracion(kTipos[0]);
    entorno.sql_anio(QStringLiteral("10"), QStringLiteral("UPDATE proyectada SET NoFormulario = -4"));
    ASSERT_EQ(imprime("Proyectada"), ResultadoImpresion::Mostrada);
    EXPECT_EQ(numero_guardado("proyectada").toLongLong(), 1);
}

// Checks how the SetUp employee row is read back and what the lookup helpers accept. The period
// match is exact: lowercase "del" with a trailing space is not found. A subject of another agent
// does not count as a declarant, and "proyectada" in lowercase maps to TipoDeclaracion::Ninguna.
TEST_F(ImpresionDeclaracion, DatosDelEmpleadoYSusComprobaciones)
{
    EXPECT_EQ(sujeto.nombre, QStringLiteral("Ana López"));
    EXPECT_EQ(sujeto.zona, QStringLiteral("10"));
    EXPECT_EQ(sujeto.apto, QString());
    EXPECT_EQ(sujeto.depto, QStringLiteral("Guatemala"));
    EXPECT_EQ(sujeto.muni, QStringLiteral("Santa Catarina Pinula"));
    EXPECT_EQ(sujeto.email, QStringLiteral("ana@correo.gt"));
    EXPECT_TRUE(existe_sujeto_declaracion(kNit));
    entorno.agrega_agente(QStringLiteral("35"));
    entorno.agrega_sujeto(QStringLiteral("2000"), QStringLiteral("35"), QStringLiteral("De otro"), QStringLiteral("2009-01-01"));
    EXPECT_FALSE(existe_sujeto_declaracion(QStringLiteral("2000")));  // another agent's
    EXPECT_EQ(nits_sujetos_declaracion(), QStringList{kNit});
    EXPECT_TRUE(existe_periodo_anual(kPeriodo));
    EXPECT_FALSE(existe_periodo_anual(QStringLiteral("del 01/01/2010 al 31/12/2010 ")));
    EXPECT_EQ(yy_de_periodo(kPeriodo), QStringLiteral("10"));
    EXPECT_EQ(cuatro_digitos_de_periodo(kPeriodo), QStringLiteral("2010"));
    EXPECT_EQ(tipo_declaracion(QStringLiteral("proyectada")), TipoDeclaracion::Ninguna);
}

} // namespace
