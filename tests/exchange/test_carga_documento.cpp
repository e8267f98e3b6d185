/*
 * Tests the load of pipe-separated files into the databases, for final salaried-employee
 * declarations (the CargaDefinitiva fixture, with `true`) and for general-regime withholdings (the
 * CargaRetencion fixture, with `false`), all through carga_archivo. Most tests start from a line
 * that definitiva_valida makes valid and change one or a few fields. They join the fields with
 * une, write the bytes with escribe, load the file, then check the result code, the error count,
 * the exact bytes that log() reads from the error log, and the rows stored in the main file and in
 * the year file. Other tests cover character sets, line ends, stops that keep earlier lines, a
 * disk that cannot take the log, connection settings, certificate dates and how the log viewer
 * reads its lines back.
 */
#include "certificates/CGeneraCAsalariado.h"
#include "certificates/CImprimeConstAsalariado.h"
#include "certificates/CRetencionIPF.h"
#include "exchange/CCargaDocumento.h"
#include "platform/ExplicaErrorBD.h"
#include "tests/exchange/PruebaCarga.h"
#include "tests/support/EntornoPrueba.h"
#include "tests/support/FallasDisco.h"
#include "tests/support/LineasCarga.h"
#include "withholding/final/CasillasDefinitiva.h"
#include <QDir>
#include <QFile>
#include <bit>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using namespace prueba_carga;

// One refusal case: a single bad field (or a whole bad line) and the exact log text that must
// follow "Línea #1".
struct CasoRechazo {
    int campo;      // field to change (0: the line is given whole in `valor`)
    const char* valor;
    const char* texto;
};

// Combines the final-declaration load fixture with one CasoRechazo per instance.
class RechazoDefinitiva : public CargaDefinitiva, public ::testing::WithParamInterface<CasoRechazo> {};

TEST_P(RechazoDefinitiva, RegistraElTextoYNoGuardaNada)
{
    const CasoRechazo& c = GetParam();
    QStringList f = definitiva_valida(nit(QStringLiteral("123")));
    QString linea;
    // Case 0 replaces the whole line, which is how a line with too few fields is built.
    if (c.campo == 0) {
        linea = QString::fromUtf8(c.valor);
    } else {
        // Pads the valid line with empty fields until index `campo` exists. For example, campo 38
        // appends fields 37 and 38, so the line carries an other employer's name with an empty
        // NIT.
        while (f.size() <= c.campo)
            f << QString();
        f[c.campo] = QString::fromUtf8(c.valor);
        linea = une(f);
    }
    // The line goes out as Latin-1 bytes ended by CR LF, and `true` loads it as final
    // declarations.
    const ResultadoCarga r = carga_archivo(escribe(linea.toLatin1() + "\r\n"), true);
    EXPECT_EQ(r.resultado, kCargaConErrores);
    // A refused line counts as exactly one error, not one per bad field.
    EXPECT_EQ(r.errores, 1);
    EXPECT_EQ(log(), (QStringLiteral("Línea #1") + QString::fromUtf8(c.texto)).toLatin1() + "\r\n");
    // A refused line leaves no declaration in the year file and no employee in the main file's
    // catalogue.
    EXPECT_EQ(entorno.cuenta_anio(kAnio, QStringLiteral("definitiva")), 0);
    EXPECT_EQ(cuenta_principal(QStringLiteral("sujeto_retencion")), 0);
}

// Field numbers in the messages match the index in the list. Note that "1|2|3" is reported as 2
// records, and that an empty start date (14) is "not valid" rather than "required".
INSTANTIATE_TEST_SUITE_P(
    Campos, RechazoDefinitiva,
    ::testing::Values(
        CasoRechazo{0, "1|2|3", ": Número de Registros Incompleto! solamente incluye 2 registros"},
        CasoRechazo{1, "", ": El campo 1 (NIT del sujeto) es obligatorio"},
        CasoRechazo{1, "0", ": El NIT 0 es inválido."},
        CasoRechazo{1, "1234", ": El NIT 1234 es inválido."},
        CasoRechazo{2, "", ": El campo 2 (Nombre Asalariado) es obligatorio"},
        CasoRechazo{2, "Ana (x)", ": El campo 2 (Nombre Asalariado) no es válido"},
        CasoRechazo{5, "#3", ": El campo 5 (Apartamento) no es válido"},
        CasoRechazo{6, "", ": El campo 6 (Zona) es obligatorio"},
        CasoRechazo{8, "99", ": El campo 8 (Codigo Departamento) no es válido"},
        CasoRechazo{9, "", ": El campo 9 (Codigo Municipio) es obligatorio"},
        CasoRechazo{9, "999", ": El campo 9 (Codigo Municipio) no es válido"},
        CasoRechazo{10, "", ": El campo 10 (Telefono) es obligatorio"},
        CasoRechazo{13, "ab.com", ": El campo 13 (Email) no es válido"},
        CasoRechazo{14, "", ": El campo 14 (Fecha Inicio Labores(DD/MM/AAAA)) no es válido"},
        CasoRechazo{15, "31/02/2009", ": El campo 15 (Fecha Fin Labores(DD/MM/AAAA)) no es válido"},
        CasoRechazo{16, "", ": El campo 16 (Renta Neta) es obligatorio"},
        CasoRechazo{21, "1a", ": El campo 21 (Gastos Médicos) no es válido"},
        CasoRechazo{30, "x", ": El campo 30 (Menos Otros Créditos ) no es válido"},
        CasoRechazo{34, "", ": El campo 34 (Impuesto Retenido en Exceso) es obligatorio"},
        CasoRechazo{35, "abc", ": El campo 35 (Numero de Constancia) no es válido, debe ser un número entero del 1 al 999999999"},
        CasoRechazo{35, "7", ": El campo 36 (Valor de Constancia) debe ser mayor a 0, si incluyo un numero de constancia."},
        CasoRechazo{38, "Patrono Uno", ": El NIT del patrono 1 es un campo obligatorio"}));

// A zone, department or municipality code that is no whole number, no existing code, or holds a
// control character refuses its line, and the load goes on with the next one.
struct CasoCodigo {
    // Index of the field replaced: 6 is the zone, 8 the department and 9 the municipality, as the
    // messages name them.
    int campo;
    const char* valor;
    // Message part after "Línea #1"; the second line of each case must be stored without a log
    // entry.
    const char* log;  // of the first line
};

// Final-declaration fixture run once per CasoCodigo.
class CodigoDeLugar : public CargaDefinitiva, public ::testing::WithParamInterface<CasoCodigo> {};

TEST_P(CodigoDeLugar, RechazaLaLineaYLaCargaSigue)
{
    const CasoCodigo& c = GetParam();
    QStringList f = definitiva_valida(nit(QStringLiteral("101")));
    f[c.campo] = QString::fromUtf8(c.valor);
    // A valid second line with another NIT follows the bad one. It has no line end, so the last
    // line is read without one.
    const QByteArray datos = une(f).toLatin1() + "\r\n" + une(definitiva_valida(nit(QStringLiteral("102")))).toLatin1();
    const ResultadoCarga r = carga_archivo(escribe(datos), true);
    EXPECT_EQ(r.resultado, kCargaConErrores);
    EXPECT_EQ(log(), (QStringLiteral("Línea #1") + QString::fromUtf8(c.log) + QStringLiteral("\r\n")).toLatin1());
    // Only the second line's declaration is stored, proving the refusal did not stop the load.
    EXPECT_EQ(entorno.lista_anio(kAnio, QStringLiteral("SELECT nit_sujeto AS fila FROM definitiva")), QStringList{nit(QStringLiteral("102"))});
    // Only the second employee reaches the main catalogue.
    EXPECT_EQ(cuenta_principal(QStringLiteral("sujeto_retencion")), 1);
    // Line refusals go to the log only; no message box is raised for them.
    EXPECT_TRUE(entorno.mensajes.cajas().isEmpty());
}

// Shared refusal texts. A zone that is not a whole number gets the range message, while department
// and municipality get a plain "not valid".
const char* const kZonaDel0Al99 = ": El campo 6 (Zona) no es válido, debe ser un número entero del 0 al 99";
const char* const kControlEnLaZona = ": El campo 6 (Zona) no es válido, contiene caracteres de control (invisibles)";
const char* const kDepartamentoNoValido = ": El campo 8 (Codigo Departamento) no es válido";
const char* const kMunicipioNoValido = ": El campo 9 (Codigo Municipio) no es válido";

// "1.5" and "2e5" are numbers but not whole ones, "2x" starts with a digit, and "-1" in the zone
// has its own negative message.
INSTANTIATE_TEST_SUITE_P(
    Codigos, CodigoDeLugar,
    ::testing::Values(CasoCodigo{8, "1.5", kDepartamentoNoValido}, CasoCodigo{9, "1.5", kMunicipioNoValido},
                      CasoCodigo{9, "2e5", kMunicipioNoValido}, CasoCodigo{8, "uno", kDepartamentoNoValido},
                      CasoCodigo{9, "2x", kMunicipioNoValido}, CasoCodigo{6, "x", kZonaDel0Al99}, CasoCodigo{6, "1.5", kZonaDel0Al99},
                      CasoCodigo{6, "-1", ": El campo 6 (Zona) no puede ser negativo, debe ser un número entero del 0 al 99"},
                      // A control character, invisible, refuses its line as in any other field.
                      CasoCodigo{6, "1\x01", kControlEnLaZona}, CasoCodigo{6, "\x1f" "10", kControlEnLaZona},
                      CasoCodigo{8, "1\x02", ": El campo 8 (Codigo Departamento) no es válido, contiene caracteres de control (invisibles)"},
                      CasoCodigo{9, "2\x7f", ": El campo 9 (Codigo Municipio) no es válido, contiene caracteres de control (invisibles)"}));

// Loads one full line with three other-employer groups (fields 37 to 45) and reads back each table
// it writes.
TEST_F(CargaDefinitiva, GuardaCadaColumnaDeLaLinea)
{
    QStringList f = definitiva_valida(nit(QStringLiteral("123")));
    f[12] = QStringLiteral("01'010");  // a quote is stored as the text it is
    f[19] = QString();                 // optional amounts count as 0
    f[28] = QString();
    // A certificate number with leading zeros; it is stored below as the integer 12.
    f[35] = QStringLiteral("0012");
    f[36] = QStringLiteral("150.5");
    // Three groups of NIT, name and income, in field order 37, 38, 39 and so on.
    f << QStringLiteral("19") << QStringLiteral("Patrono Uno") << QStringLiteral("100") << QStringLiteral("27")
      << QStringLiteral("Patrono Dos") << QStringLiteral("200") << QStringLiteral("43") << QStringLiteral("Patrono Tres")
      << QStringLiteral("300");
    const ResultadoCarga r = carga_archivo(escribe(une(f).toLatin1() + "\r\n"), true);
    ASSERT_EQ(r.resultado, kCargaCompleta);
    // A fully stored file leaves an empty log.
    EXPECT_EQ(log(), QByteArray());

    Recordset s = entorno.consulta_principal(QStringLiteral(
        "SELECT nombre_sujeto, zona_sujeto, municipio_sujeto, depto_sujeto, postal_sujeto, finicio_sujeto, ffin_sujeto FROM sujeto_retencion"));
    ASSERT_FALSE(s.eof());
    EXPECT_EQ(s.campo(QStringLiteral("nombre_sujeto")).toString(), QStringLiteral("Ana Pérez"));
    // Zone, municipality and department come from the valid line's defaults, stored as numbers.
    EXPECT_EQ(s.campo(QStringLiteral("zona_sujeto")).toDouble(), 10);
    EXPECT_EQ(s.campo(QStringLiteral("municipio_sujeto")).toInt(), 2);
    EXPECT_EQ(s.campo(QStringLiteral("depto_sujeto")).toInt(), 1);
    EXPECT_EQ(s.campo(QStringLiteral("postal_sujeto")).toString(), QStringLiteral("01'010"));
    // The start date typed as DD/MM/AAAA is stored in ISO form, and no end date is stored.
    EXPECT_EQ(s.campo(QStringLiteral("finicio_sujeto")).toString(), QStringLiteral("2009-02-01"));
    EXPECT_TRUE(s.campo(QStringLiteral("ffin_sujeto")).isNull());

    Recordset d = entorno.consulta_anio(kAnio, QStringLiteral(
        "SELECT periodo, renta_neta, deduccion_cuotas, credito_por_iva, impuesto_retenido_exceso, VALOR_CONSTANCIA, status, NoFormulario FROM definitiva"));
    ASSERT_FALSE(d.eof());
    EXPECT_GT(d.campo(QStringLiteral("periodo")).toInt(), 0);
    // Field k of the default line holds 10·k, so field 16 (net income) gives 160 and field 34
    // gives 340.
    EXPECT_EQ(d.campo(QStringLiteral("renta_neta")).toDouble(), 160);
    // These two columns read 0, matching the two optional amounts emptied above.
    EXPECT_EQ(d.campo(QStringLiteral("deduccion_cuotas")).toDouble(), 0);
    EXPECT_EQ(d.campo(QStringLiteral("credito_por_iva")).toDouble(), 0);
    EXPECT_EQ(d.campo(QStringLiteral("impuesto_retenido_exceso")).toDouble(), 340);
    EXPECT_EQ(d.campo(QStringLiteral("VALOR_CONSTANCIA")).toDouble(), 150.5);
    EXPECT_EQ(d.campo(QStringLiteral("status")).toString(), QStringLiteral("G"));
    EXPECT_TRUE(d.campo(QStringLiteral("NoFormulario")).isNull());

    Recordset k = entorno.consulta_anio(kAnio, QStringLiteral(
        "SELECT correlativo_utilizado, renta_imponible, credito_por_iva, VALOR_CONSTANCIA, fecha_constancia FROM retencion_asalariado"));
    ASSERT_FALSE(k.eof());
    // The certificate row takes its number from the text "0012" with the leading zeros dropped,
    // and the value 150.5 from field 36.
    EXPECT_EQ(k.campo(QStringLiteral("correlativo_utilizado")).toLongLong(), 12);
    EXPECT_EQ(k.campo(QStringLiteral("renta_imponible")).toDouble(), 260);
    EXPECT_EQ(k.campo(QStringLiteral("VALOR_CONSTANCIA")).toDouble(), 150.5);
    // A certificate brought by the load is stored without a date; the section on certificate dates
    // below covers how it prints.
    EXPECT_TRUE(k.campo(QStringLiteral("fecha_constancia")).isNull());

    QStringList otros;
    // Reads the other employers in insertion order (rowid) as "nit:income:status", so the order of
    // the groups in the line must be kept.
    for (Recordset o = entorno.consulta_anio(kAnio, QStringLiteral("SELECT nit_otro_patrono, renta_neta, status FROM otro_patrono_proye ORDER BY rowid"));
         !o.eof(); o.siguiente())
        otros << o.campo(QStringLiteral("nit_otro_patrono")).toString() + u':' + o.campo(QStringLiteral("renta_neta")).toString() + u':' + o.campo(QStringLiteral("status")).toString();
    EXPECT_EQ(otros, (QStringList{QStringLiteral("19:100:D"), QStringLiteral("27:200:D"), QStringLiteral("43:300:D")}));
    // Each of the three other employers also gets one row in the main file's catalogue.
    EXPECT_EQ(cuenta_principal(QStringLiteral("otro_patrono")), 3);
}

// Each amount of the line lands in the column of the box its field brings, as the final
// declaration's description says.
TEST_F(CargaDefinitiva, CadaImporteVaALaColumnaDeSuCasilla)
{
    const QString sujeto = nit(QStringLiteral("123"));
    // Declares the table's rule in a form other tests use: with field 20, for example, the box
    // loaded from it must hold 200.
    const QStringList f = definitiva_valida(sujeto);  // field k holds 10 k
    ASSERT_EQ(carga_archivo(escribe(une(f).toLatin1() + "\r\n"), true).resultado, kCargaCompleta);
    const std::optional<FilaDefinitiva> fila = definitiva_de(sujeto);
    ASSERT_TRUE(fila);
    // kCasillasDefinitiva pairs each box's member pointer in FilaDefinitiva with the load field it
    // comes from. Entries with field 0 are boxes the load does not fill, so they are skipped.
    for (const auto& c : kCasillasDefinitiva)
        if (c.carga.numero != 0) {
            EXPECT_EQ(((*fila).*c.campo).toDouble(), 10.0 * c.carga.numero) << c.nombre << " is not loaded from field " << c.carga.numero;
        }
}

// Every amount is stored as the double Qt reads from its text, to the last bit, whatever its
// form: plain decimals of every length, signs, leading zeros, exponents.
TEST_F(CargaDefinitiva, CadaImporteGuardaElDobleQueDiceSuTexto)
{
    // Nineteen texts, one for each amount field from 16 to 34 in order; the list index is the
    // field minus 16.
    const QStringList textos{QStringLiteral("0.1"), QStringLiteral("1234.565"), QStringLiteral("-0.000001"),
                             QStringLiteral("99999999999999999999.5"), QStringLiteral("0012.50"), QStringLiteral("-0.5"),
                             QStringLiteral("1E+5"), QStringLiteral("2.5E3"), QStringLiteral("0.30000000000000004"),
                             QStringLiteral("123456789012345678901234567890.123"), QStringLiteral("4.35"), QStringLiteral("7"),
                             QStringLiteral("1.7976931348623157E+308"), QStringLiteral("0.000000000000000000000001"),
                             QStringLiteral("5.0000000000000000000000000000001"), QStringLiteral("-12.345678901234567"),
                             QStringLiteral("3.14159265358979323846"), QStringLiteral("1E5"), QStringLiteral("68000.005")};
    const QString sujeto = nit(QStringLiteral("123"));
    QStringList f = definitiva_valida(sujeto);
    for (int k = 16; k <= 34; ++k)
        f[k] = textos[k - 16];
    ASSERT_EQ(carga_archivo(escribe(une(f).toLatin1() + "\r\n"), true).resultado, kCargaCompleta);
    const std::optional<FilaDefinitiva> fila = definitiva_de(sujeto);
    ASSERT_TRUE(fila);
    for (const auto& c : kCasillasDefinitiva)
        if (c.carga.numero != 0) {
            // Maps the box's field back to the text written there, for example field 20 to
            // textos[4], "0012.50".
            const QString& texto = textos[c.carga.numero - 16];
            const double guardado = ((*fila).*c.campo).toDouble();
            EXPECT_EQ(std::bit_cast<quint64>(guardado), std::bit_cast<quint64>(texto.toDouble())) << texto.toStdString();
        }
}

// ---- Other employers, fields 37 to 45: a group whose three fields are empty is no group,
// wherever it stands; a group with any of them given keeps every check.

struct CasoGrupos {
    // Used as the test name suffix.
    const char* nombre;
    // Appended after the valid line's last field, so campos[0] is field 37, and each three entries
    // are one group: NIT, name, income.
    std::vector<const char*> campos;  // fields 37 on
    const char* texto;                // refusal; empty: stored
    QStringList otros;                // other-employer rows stored, by NIT
    long long patronos;               // rows of the main file's other employers afterwards
};

// Final-declaration fixture run once per other-employer layout.
class GruposDeOtrosPatronos : public CargaDefinitiva, public ::testing::WithParamInterface<CasoGrupos> {};

TEST_P(GruposDeOtrosPatronos, UnGrupoVacioNoCuentaYUnoIncompletoSeRechaza)
{
    const CasoGrupos& c = GetParam();
    QStringList f = definitiva_valida(nit(QStringLiteral("123")));
    // Fewer than nine values make a shorter line, as in the cases that stop at field 38.
    for (const char* v : c.campos)
        f << QString::fromUtf8(v);
    const ResultadoCarga r = carga_archivo(escribe(une(f).toLatin1() + "\r\n"), true);
    // An empty refusal text means the line must load without errors.
    if (*c.texto) {
        EXPECT_EQ(r.resultado, kCargaConErrores);
        EXPECT_EQ(log(), (QStringLiteral("Línea #1") + QString::fromUtf8(c.texto)).toLatin1() + "\r\n");
    } else {
        EXPECT_EQ(r.resultado, kCargaCompleta);
        EXPECT_EQ(log(), QByteArray());
    }
    // The declaration exists only when the line was stored.
    EXPECT_EQ(entorno.cuenta_anio(kAnio, QStringLiteral("definitiva")), *c.texto ? 0 : 1);
    // Rows of the year file's other-employer table, compared in insertion order.
    EXPECT_EQ(entorno.lista_anio(kAnio, QStringLiteral("SELECT nit_otro_patrono AS fila FROM otro_patrono_proye ORDER BY rowid")), c.otros);
    // An other employer new to the main file stays there even when its line is refused.
    EXPECT_EQ(cuenta_principal(QStringLiteral("otro_patrono")), c.patronos);
}

// "TresEnBlanco" shows that spaces count as empty. "SoloElNombreDelSegundo" keeps employer 19 in
// the main file, because group 1 was valid when group 2 refused the line. "TerceroSinRenta" counts
// an income of " " as missing.
INSTANTIATE_TEST_SUITE_P(
    Grupos, GruposDeOtrosPatronos,
    ::testing::Values(
        CasoGrupos{"TresVacios", {"", "", "", "", "", "", "", "", ""}, "", {}, 0},
        CasoGrupos{"TresEnBlanco", {" ", "  ", " ", " ", " ", " ", " ", " ", " "}, "", {}, 0},
        CasoGrupos{"SoloElSegundo", {"", "", "", "27", "Patrono Dos", "200", "", "", ""}, "", {"27"}, 1},
        CasoGrupos{"PrimeroYTercero", {"19", "Patrono Uno", "100", "", "", "", "43", "Patrono Tres", "300"}, "", {"19", "43"}, 2},
        CasoGrupos{"TreintaYOchoCamposVacios", {"", ""}, "", {}, 0},
        CasoGrupos{"SoloElNombreDelPrimero", {"", "Patrono Uno", "", "", "", "", "", "", ""},
                   ": El NIT del patrono 1 es un campo obligatorio", {}, 0},
        CasoGrupos{"SoloLaRentaDelPrimero", {"", "", "100", "", "", "", "", "", ""}, ": El NIT del patrono 1 es un campo obligatorio", {}, 0},
        CasoGrupos{"SoloElNombreDelSegundo", {"19", "Patrono Uno", "100", "", "Patrono Dos", "", "", "", ""},
                   ": El NIT del patrono 2 es un campo obligatorio", {}, 1},
        CasoGrupos{"TerceroSinNombre", {"", "", "", "", "", "", "43", "", "300"}, ": El nombre del patrono 3 es un campo obligatorio", {}, 0},
        CasoGrupos{"TerceroSinRenta", {"", "", "", "", "", "", "43", "Patrono Tres", " "}, ": La renta del patrono 3 es un campo obligatorio", {}, 0},
        CasoGrupos{"TreintaYOchoSinRenta", {"19", "Patrono Uno"}, ": La renta del patrono 1 es un campo obligatorio", {}, 0}),
    [](const auto& info) { return std::string(info.param.nombre); });

// ---- The character set of each line of a load file: UTF-8 as a spreadsheet saves it here, else
// Windows-1252; the log is written in UTF-8 once a line was read so, and the viewer reads either.

const QString kConAcentos1 = QStringLiteral("Castillo Méndez, Julio César");
// The accented names are written to the file in each set, and they must read back the same.
const QString kConAcentos2 = QStringLiteral("López Ramírez, Sofía");
const QString kPatronoConAcentos = QStringLiteral("Servicios Técnicos Unidos");

// How the test writes its three lines: all UTF-8, UTF-8 after a byte-order mark, all Latin-1, or
// the first line UTF-8 and the rest Latin-1.
enum class Juego { Utf8, Utf8ConMarca, Latin1, Mezclado };

struct CasoJuego {
    const char* nombre;
    Juego juego;
};

// Final-declaration fixture run once per character-set layout.
class JuegoDeCaracteres : public CargaDefinitiva, public ::testing::WithParamInterface<CasoJuego> {};

TEST_P(JuegoDeCaracteres, LosNombresConAcentosSeGuardanComoSeEscribieron)
{
    const Juego juego = GetParam().juego;
    QStringList uno = definitiva_valida(nit(QStringLiteral("101")));
    uno[2] = kConAcentos1;
    // The first line also brings an other employer with an accented name, stored in the main
    // catalogue.
    uno << QStringLiteral("19") << kPatronoConAcentos << QStringLiteral("100");
    QStringList dos = definitiva_valida(nit(QStringLiteral("102")));
    dos[2] = kConAcentos2;
    // A third line with NIT "0" is always refused, so every layout ends with errors and exactly
    // one log entry to check the log's set.
    const QString tres = une(definitiva_valida(QStringLiteral("0")));
    QByteArray datos;
    switch (juego) {
    case Juego::Utf8:
        datos = (une(uno) + "\r\n" + une(dos) + "\r\n" + tres).toUtf8();
        break;
    case Juego::Utf8ConMarca:
        datos = "\xEF\xBB\xBF" + (une(uno) + "\r\n" + une(dos) + "\r\n" + tres).toUtf8();
        break;
    case Juego::Latin1:
        // Latin-1 and Windows-1252 give the same bytes for these accented letters, so this is a
        // Windows-1252 file too.
        datos = (une(uno) + "\r\n" + une(dos) + "\r\n" + tres).toLatin1();
        break;
    case Juego::Mezclado:  // each line is read in its own set
        datos = une(uno).toUtf8() + "\r\n" + une(dos).toLatin1() + "\r\n" + tres.toLatin1();
        break;
    }
    ASSERT_EQ(carga_archivo(escribe(datos), true).resultado, kCargaConErrores);

    EXPECT_EQ(entorno.lista_anio(kAnio, QStringLiteral("SELECT nit_sujeto AS fila FROM definitiva ORDER BY rowid")).size(), 2);
    // The name must match in the main catalogue whatever set the line used.
    EXPECT_EQ(entorno.consulta_principal(QStringLiteral("SELECT nombre_sujeto FROM sujeto_retencion WHERE nit_sujeto = ?"),
                                         {nit(QStringLiteral("101"))}).campo(QStringLiteral("nombre_sujeto")).toString(),
              kConAcentos1);
    EXPECT_EQ(entorno.consulta_principal(QStringLiteral("SELECT nombre_sujeto FROM sujeto_retencion WHERE nit_sujeto = ?"),
                                         {nit(QStringLiteral("102"))}).campo(QStringLiteral("nombre_sujeto")).toString(),
              kConAcentos2);
    EXPECT_EQ(entorno.consulta_principal(QStringLiteral("SELECT nombre_patrono FROM otro_patrono")).campo(QStringLiteral("nombre_patrono")).toString(),
              kPatronoConAcentos);

    const QString rechazo = QStringLiteral("Línea #3: El NIT 0 es inválido.\r\n");
    // UTF-8 once any line was read so.
    const bool utf8 = juego != Juego::Latin1;
    // In the Latin-1 layout the accented letters of "Línea" and "inválido" are single bytes; in
    // the others they are UTF-8 pairs.
    EXPECT_EQ(log(), utf8 ? rechazo.toUtf8() : rechazo.toLatin1());
    QList<FilaGrid> filas;
    // The viewer must read either form of the log and split it into line number and message,
    // keeping the space after the colon.
    ASSERT_TRUE(lee_log_carga(ruta_log_carga(archivo()), filas));
    ASSERT_EQ(filas.size(), 1);
    EXPECT_EQ(filas[0].textos, (QStringList{QStringLiteral("3"), QStringLiteral(" El NIT 0 es inválido.")}));
}

INSTANTIATE_TEST_SUITE_P(Juegos, JuegoDeCaracteres,
                         ::testing::Values(CasoJuego{"Utf8", Juego::Utf8}, CasoJuego{"Utf8ConMarca", Juego::Utf8ConMarca},
                                           CasoJuego{"Latin1", Juego::Latin1}, CasoJuego{"Mezclado", Juego::Mezclado}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A file a spreadsheet saved on a Spanish Windows system: Windows-1252, whose bytes 0x80 to 0x9F
// are the signs such a sheet is full of. They are stored as typed, the log quotes them in the
// same bytes, and the viewer reads them back.
const QByteArray kNombreWindows = "O\x92" "Brien \x93La T\xED" "a\x94 \x96 Pe\xF1" "a \x97 \x80" "5";
// The text the bytes above must read as, in the catalogue and in the viewer.
const QString kNombreWindowsLeido = QStringLiteral("O’Brien “La Tía” – Peña — €5");

// Only Windows-1252 lines are written here, so the log must stay in single bytes too.
TEST_F(CargaDefinitiva, UnaLineaEnWindows1252GuardaSusSignosYElLogLosCitaIgual)
{
    QStringList f = definitiva_valida(nit(QStringLiteral("101")));
    f[2] = QString::fromLatin1(kNombreWindows);  // each byte as the character of its number, written back as that byte
    // Field 7 is stored as colonia_sujeto; its quote bytes must be read the same way as the
    // name's.
    f[7] = QString::fromLatin1("Colonia \x93" "El Sol\x94");
    f << QStringLiteral("19") << QString::fromLatin1("Servicios \x93T\xE9" "cnicos\x94") << QStringLiteral("100");
    // A NIT with a sign in it, quoted by its refusal.
    const QString mala = une(definitiva_valida(QString::fromLatin1("\x92" "5")));
    // Both lines are Latin-1 bytes, so no line is read as UTF-8; the second line is refused.
    const QByteArray datos = une(f).toLatin1() + "\r\n" + mala.toLatin1() + "\r\n";
    ASSERT_EQ(carga_archivo(escribe(datos), true).resultado, kCargaConErrores);

    Recordset s = entorno.consulta_principal(QStringLiteral("SELECT nombre_sujeto, colonia_sujeto FROM sujeto_retencion"));
    ASSERT_FALSE(s.eof());
    EXPECT_EQ(s.campo(QStringLiteral("nombre_sujeto")).toString(), kNombreWindowsLeido);
    EXPECT_EQ(s.campo(QStringLiteral("colonia_sujeto")).toString(), QStringLiteral("Colonia “El Sol”"));
    EXPECT_EQ(entorno.consulta_principal(QStringLiteral("SELECT nombre_patrono FROM otro_patrono")).campo(QStringLiteral("nombre_patrono")).toString(),
              QStringLiteral("Servicios “Técnicos”"));
    // The refused NIT is quoted in the log with its original byte, not converted to UTF-8.
    EXPECT_EQ(log(), QByteArray("L\xEDnea #2: El NIT \x92" "5 es inv\xE1lido.\r\n"));
    QList<FilaGrid> filas;
    ASSERT_TRUE(lee_log_carga(ruta_log_carga(archivo()), filas));
    ASSERT_EQ(filas.size(), 1);
    // The viewer turns that byte back into the sign it stands for in Windows-1252.
    EXPECT_EQ(filas[0].textos, (QStringList{QStringLiteral("2"), QStringLiteral(" El NIT ’5 es inválido.")}));
}

// The withholding load reads a Windows-1252 supplier name in the same way.
TEST_F(CargaRetencion, UnaLineaEnWindows1252GuardaElNombreComoSeEscribio)
{
    // Fields: certificate number, supplier NIT, name, activity, concept, base and tax, ended by CR
    // LF.
    const QByteArray datos = "0012|" + nit(QStringLiteral("777")).toLatin1() + "|" + kNombreWindows + "|1|1|1000|50\r\n";
    ASSERT_EQ(carga_archivo(escribe(datos), false).resultado, kCargaCompleta);
    EXPECT_EQ(entorno.consulta_principal(QStringLiteral("SELECT nombre_proveedor FROM proveedor")).campo(QStringLiteral("nombre_proveedor")).toString(),
              kNombreWindowsLeido);
}

// ---- A certificate the load brings is stored without a date, and prints dated as generation
// dates it for the same declaration: the employee's end date with the agent, else the 31st of
// December of the year.

struct CasoFecha {
    // Used as the test name suffix.
    const char* nombre;
    bool registrado;       // the agent has the employee already
    const char* fin_bd;    // its stored end date (registered employee), or null
    const char* campo15;   // the line's end date
    const char* fecha;     // the date generation stores, and the loaded certificate prints
};

// Final-declaration fixture run once per employee situation.
class FechaDeConstanciaCargada : public CargaDefinitiva, public ::testing::WithParamInterface<CasoFecha> {};

TEST_P(FechaDeConstanciaCargada, NoSeGuardaYSeImprimeLaQueDariaLaGeneracion)
{
    const CasoFecha& c = GetParam();
    // One employee certified by the load, one whose certificate is generated afterwards.
    const QString cargado = nit(QStringLiteral("101")), generado = nit(QStringLiteral("102"));
    QByteArray datos;
    for (const QString& s : {cargado, generado}) {
        // A registered employee is put in the catalogue before the load, with a start date and,
        // when the case gives one, an end date.
        if (c.registrado)
            entorno.agrega_sujeto(s, kAgente, QStringLiteral("Registrado"), QStringLiteral("2009-01-01"),
                                  c.fin_bd ? QVariant(QString::fromLatin1(c.fin_bd)) : QVariant());
        QStringList f = definitiva_valida(s);
        f[15] = QString::fromLatin1(c.campo15);
        // Only the first employee's line carries a certificate number; the second one's
        // certificate is left for generation.
        f[35] = s == cargado ? QStringLiteral("7") : QString();
        f[36] = QStringLiteral("500");
        datos += une(f).toLatin1() + "\r\n";
    }
    // Both lines are stored, so the load stores the first certificate, and generation later
    // creates the second.
    ASSERT_EQ(carga_archivo(escribe(datos), true).resultado, kCargaCompleta);
    // A range from 1 to 100, current number 1, for the agent, so generation has numbers to give.
    entorno.sql_principal(QStringLiteral("INSERT INTO rango_correlativo (de, a, no_resol, fecha_ingreso, actual, status, nit_agente) "
                                         "VALUES (1, 100, 'R1', '2010-01-01', 1, 'A', ?)"), {kAgente});
    ASSERT_EQ(genera_constancias_asalariados(kAnio, kAgente), kGeneracionHecha);
    // The loaded certificate's row keeps a null date, shown here as "(nula)"; the generated one
    // stores the case's date.
    EXPECT_EQ(entorno.lista_anio(kAnio, QStringLiteral("SELECT nit_sujeto || ' ' || ifnull(fecha_constancia, '(nula)') AS fila "
                                                       "FROM retencion_asalariado ORDER BY rowid")),
              (QStringList{cargado + QStringLiteral(" (nula)"), generado + u' ' + QString::fromLatin1(c.fecha)}));
    const QList<ConstanciaAsalariado> constancias = carga_constancias_asalariados(kAnio, kAgente);
    ASSERT_EQ(constancias.size(), 2);
    // The loaded certificate has no date, and column 7 of its grid row is left empty.
    EXPECT_FALSE(constancias[0].fecha.isValid());
    EXPECT_TRUE(fila_constancia_asalariado(constancias[0]).textos.value(7).isEmpty());
    const QDate esperada = QDate::fromString(QString::fromLatin1(c.fecha), Qt::ISODate);
    // Both certificates must print the same date, so the loaded one prints what generation would
    // have stored for it.
    EXPECT_EQ(fecha_constancia_impresa(constancias[0], kAnio), esperada);
    EXPECT_EQ(fecha_constancia_impresa(constancias[1], kAnio), esperada);
}

// A new employee's line end date is stored and used ("NuevoQueSeFue"). A registered employee keeps
// the catalogue's end date, and with none, December 31 of the year ("RegistradoSinFin").
INSTANTIATE_TEST_SUITE_P(
    Sujetos, FechaDeConstanciaCargada,
    ::testing::Values(CasoFecha{"NuevoSinFin", false, nullptr, "", "2010-12-31"},
                      CasoFecha{"NuevoQueSeFue", false, nullptr, "15/06/2010", "2010-06-15"},
                      CasoFecha{"RegistradoQueSeFue", true, "2010-09-30", "", "2010-09-30"},
                      // The line's dates of a registered employee are not stored: the catalogue's count.
                      CasoFecha{"RegistradoSinFin", true, nullptr, "15/06/2010", "2010-12-31"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(CargaDefinitiva, LineasEnBlancoCuentanYCadaFinDeLineaCorta)
{
    const QString a = une(definitiva_valida(nit(QStringLiteral("101"))));
    const QString b = une(definitiva_valida(nit(QStringLiteral("102"))));
    QStringList mala = definitiva_valida(nit(QStringLiteral("103")));
    mala[16].clear();
    // CR LF, a blank line, lone LF, a line of Tabs (not blank), lone CR.
    const QByteArray datos = a.toLatin1() + "\r\n   \r\n" + b.toLatin1() + "\n\t\t\r" + une(mala).toLatin1();
    const ResultadoCarga r = carga_archivo(escribe(datos), true);
    EXPECT_EQ(r.resultado, kCargaConErrores);
    EXPECT_EQ(r.errores, 2);
    EXPECT_EQ(log(), QStringLiteral("Línea #4: Número de Registros Incompleto! solamente incluye 0 registros\r\n"
                                    "Línea #5: El campo 16 (Renta Neta) es obligatorio\r\n")
                         .toLatin1());
    EXPECT_EQ(entorno.cuenta_anio(kAnio, QStringLiteral("definitiva")), 2);
}

TEST_F(CargaDefinitiva, LaMismaPersonaDosVecesYUnArchivoVacio)
{
    const QString a = une(definitiva_valida(nit(QStringLiteral("101"))));
    // The same line twice: the first is stored, and the second is refused as a second declaration
    // for the same person, agent and period.
    EXPECT_EQ(carga_archivo(escribe(a.toLatin1() + "\r\n" + a.toLatin1()), true).resultado, kCargaConErrores);
    EXPECT_EQ(log(), (QStringLiteral("Línea #2: El sujeto con NIT '") + nit(QStringLiteral("101")) +
                      QStringLiteral(" Ya cuenta con una definitiva para este Agente y Período'\r\n"))
                         .toLatin1());
    // A file of spaces and blank lines has no data, and it leaves an empty log.
    EXPECT_EQ(carga_archivo(escribe("  \r\n\r\n"), true).resultado, kCargaSinDatos);
    EXPECT_EQ(log(), QByteArray());
}

// A NIT with quotes is refused, as the declaration windows' NIT box refuses it; where the load
// takes them (a postal code) they are stored as text.
TEST_F(CargaDefinitiva, UnTextoConComillasSeGuardaComoTextoOSeRechaza)
{
    // A text that holds a quote, a semicolon and SQL comment marks.
    const QString malicioso = QStringLiteral("1'); DROP TABLE definitiva; --");
    QStringList f = definitiva_valida(nit(QStringLiteral("101")));
    f[12] = malicioso;
    const QByteArray datos = une(definitiva_valida(nit(malicioso))).toLatin1() + "\r\n" + une(f).toLatin1();
    EXPECT_EQ(carga_archivo(escribe(datos), true).resultado, kCargaConErrores);
    EXPECT_EQ(log(), QStringLiteral("Línea #1: El campo 1 (NIT del sujeto) no es válido, contiene alguno de los caracteres !#%&$'()[]?¡¿=/\r\n")
                         .toLatin1());
    EXPECT_EQ(entorno.consulta_anio(kAnio, QStringLiteral("SELECT nit_sujeto FROM definitiva")).campo(QStringLiteral("nit_sujeto")).toString(),
              nit(QStringLiteral("101")));
    // The postal code holds the text character for character.
    EXPECT_EQ(entorno.consulta_principal(QStringLiteral("SELECT postal_sujeto FROM sujeto_retencion")).campo(QStringLiteral("postal_sujeto")).toString(),
              malicioso);
}

// A bad certificate value stops the whole load rather than refusing one line.
TEST_F(CargaDefinitiva, UnaParadaGuardaLasLineasAnterioresYNadaDeLaQueFalla)
{
    QStringList mala = definitiva_valida(nit(QStringLiteral("103")));
    mala[36] = QStringLiteral("1'");  // a certificate value that is no number
    const QByteArray datos = une(definitiva_valida(nit(QStringLiteral("101")))).toLatin1() + "\r\n" +
                             une(definitiva_valida(nit(QStringLiteral("102")))).toLatin1() + "\r\n" + une(mala).toLatin1() +
                             "\r\n" + une(definitiva_valida(nit(QStringLiteral("104")))).toLatin1();
    const ResultadoCarga r = carga_archivo(escribe(datos), true);
    // The stop is not counted as a line error.
    EXPECT_EQ(r.resultado, kCargaDetenida);
    EXPECT_EQ(r.errores, 0);
    EXPECT_EQ(entorno.cuenta_anio(kAnio, QStringLiteral("definitiva")), 2);
    EXPECT_EQ(cuenta_principal(QStringLiteral("sujeto_retencion")), 2);
    // The log names the line the load stopped on.
    EXPECT_EQ(log(), QStringLiteral("Línea #3: Esta fue la última línea procesada y se proceso con error Línea = 3\r\n").toLatin1());
    // The stop raises two message boxes with the same text.
    ASSERT_EQ(entorno.mensajes.cajas().size(), 2);
    EXPECT_EQ(entorno.mensajes.cajas()[0].titulo, QStringLiteral("PlurexISR"));
    EXPECT_EQ(entorno.mensajes.cajas()[0].texto, entorno.mensajes.cajas()[1].texto);
}

TEST_F(CargaDefinitiva, UnaParadaEntreMuchasLineasGuardaCadaLineaAnteriorUnaVez)
{
    QByteArray datos;
    // Seventy lines with NITs 1001 to 1070, so each line has its own person.
    for (int i = 1; i <= 70; ++i) {
        QStringList f = definitiva_valida(nit(QString::number(1000 + i)));
        if (i == 2)
            f[16].clear();
        if (i == 65)
            f[1] = QStringLiteral("0");
        if (i == 66)  // an other employer new to the main file, before the failing line
            f << QStringLiteral("19") << QStringLiteral("Patrono Nuevo") << QStringLiteral("100");
        if (i == 68)
            f[36] = QStringLiteral("x");
        datos += une(f).toLatin1() + "\r\n";
    }
    EXPECT_EQ(carga_archivo(escribe(datos), true).resultado, kCargaDetenida);
    EXPECT_EQ(log(), QStringLiteral("Línea #2: El campo 16 (Renta Neta) es obligatorio\r\n"
                                    "Línea #65: El NIT 0 es inválido.\r\n"
                                    "Línea #68: Esta fue la última línea procesada y se proceso con error Línea = 68\r\n")
                         .toLatin1());
    // A count of exactly 65 shows that no earlier line was stored twice when the load stopped.
    EXPECT_EQ(entorno.cuenta_anio(kAnio, QStringLiteral("definitiva")), 65);
    EXPECT_EQ(cuenta_principal(QStringLiteral("sujeto_retencion")), 65);
    EXPECT_EQ(entorno.cuenta_anio(kAnio, QStringLiteral("otro_patrono_proye")), 1);
    EXPECT_EQ(entorno.consulta_principal(QStringLiteral("SELECT nombre_patrono FROM otro_patrono")).campo(QStringLiteral("nombre_patrono")).toString(),
              QStringLiteral("Patrono Nuevo"));
    // The line just before the one that stopped the load (i = 67) is among those kept.
    EXPECT_FALSE(entorno.consulta_anio(kAnio, QStringLiteral("SELECT 1 FROM definitiva WHERE nit_sujeto = ?"), {nit(QStringLiteral("1067"))}).eof());
}

TEST_F(CargaDefinitiva, LasConexionesVuelvenAlAlmacenConLaCacheQueTenian)
{
    // Opens a connection, reads its cache_size, and drops it at the end of the lambda when the
    // unique_ptr goes.
    auto cache = [](std::unique_ptr<Conexion> cn) { return cn->consulta(Sentencia(QStringLiteral("PRAGMA cache_size"))).campo(QStringLiteral("cache_size")).toLongLong(); };
    // Values before the load, one for the main file and one for the year file.
    const qint64 principal = cache(abre_conexion()), anio = cache(abre_conexion_anio(kAnio));
    ASSERT_EQ(carga_archivo(escribe(une(definitiva_valida(nit(QStringLiteral("101")))).toLatin1()), true).resultado, kCargaCompleta);
    // Connections handed out after the load must report the cache_size they had before it.
    EXPECT_EQ(cache(abre_conexion()), principal);
    EXPECT_EQ(cache(abre_conexion_anio(kAnio)), anio);
}

TEST_F(CargaDefinitiva, ArchivosQueNoSePuedenAbrirNoTocanNada)
{
    // A missing file does not start the load and creates no log beside it.
    EXPECT_EQ(carga_archivo(entorno.carpeta() + QStringLiteral("/falta.isr"), true).resultado, kCargaNoIniciada);
    EXPECT_FALSE(QFile::exists(entorno.carpeta() + QStringLiteral("/falta.log")));
    // A file whose log would be itself is refused before it is emptied.
    const QString mismo = entorno.carpeta() + QStringLiteral("/datos.log");
    QFile f(mismo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    EXPECT_EQ(carga_archivo(mismo, true).resultado, kCargaNoIniciada);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file keeps its byte, so it was not emptied before it was refused.
    EXPECT_EQ(f.readAll(), QByteArray("x"));
    // The two refusals together leave exactly two message boxes.
    EXPECT_EQ(entorno.mensajes.cajas().size(), 2);
}

// ---- An error log the disk cannot take: the load says so, with what it stored and refused, and
// the stored lines stay. Each stored line is followed by thousands of refused ones, so that the
// log outgrows what the database files need while they are written.

enum class PuntoLog { PrimeraEscritura, Medio, UltimoByte };

// Parameters: the point where the log hits the size limit, and whether a log from an earlier load
// exists.
class LogQueNoSeEscribe : public CargaDefinitiva, public ::testing::WithParamInterface<std::tuple<PuntoLog, bool>> {};

TEST_P(LogQueNoSeEscribe, DiceLoGuardadoYLoRechazadoYNoDejaMedioLog)
{
    const auto [punto, habia_log] = GetParam();
    // With 3200 refusals after each stored line, the file has 3 × 3201 = 9603 lines.
    constexpr int kRechazadasTras = 3200;  // after each stored line
    const QByteArray mala = une(definitiva_valida(QStringLiteral("1234"))).toLatin1() + "\r\n";
    QByteArray datos, log_esperado;
    // n is the file's line number: the stored lines are 1, 3202 and 6403, and every other line is
    // a refusal logged with its own number.
    for (int i = 1, n = 1; i <= 3; ++i) {
        datos += une(definitiva_valida(nit(QString::number(100 + i)))).toLatin1() + "\r\n";
        ++n;
        for (int k = 0; k < kRechazadasTras; ++k, ++n) {
            datos += mala;
            log_esperado += QStringLiteral("Línea #%1: El NIT 1234 es inválido.\r\n").arg(n).toLatin1();
        }
    }
    escribe(datos);
    const QString ruta_log = ruta_log_carga(archivo());
    // The earlier log must survive a failed write unchanged.
    if (habia_log) {
        QFile f(ruta_log);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("log de la carga anterior\r\n");
    }
    // The limit is 100000 bytes, half the log the load would write, or one byte less than all of
    // it, so only the last byte fails.
    const qint64 limite = punto == PuntoLog::PrimeraEscritura ? 100000
                          : punto == PuntoLog::Medio          ? log_esperado.size() / 2
                                                              : log_esperado.size() - 1;
    ResultadoCarga r;
    {
        // The limit holds only inside this block, so the second load below runs without it.
        LimiteTamano limitado(limite);
        r = carga_archivo(archivo(), true);
    }
    EXPECT_EQ(r.resultado, kCargaSinBitacora);
    // Exactly one message reports the log path, the reason, 3 stored lines and 9600 refused ones.
    EXPECT_EQ(entorno.mensajes.textos(),
              QStringList{QStringLiteral("No se pudo escribir el archivo de errores ") + ruta_log +
                          QStringLiteral("\r\nMotivo: el archivo sobrepasa el tamaño permitido.\r\nLíneas guardadas: 3. Líneas rechazadas: %1.")
                              .arg(3 * kRechazadasTras)});
    EXPECT_EQ(entorno.mensajes.cajas()[0].titulo, QStringLiteral("Corvalin"));
    EXPECT_EQ(entorno.mensajes.cajas()[0].icono, Icono::Critico);
    // The stored lines stay in both files even though the log failed.
    EXPECT_EQ(entorno.cuenta_anio(kAnio, QStringLiteral("definitiva")), 3);
    EXPECT_EQ(cuenta_principal(QStringLiteral("sujeto_retencion")), 3);
    // Without an earlier log no file is left, so no partial log remains.
    EXPECT_EQ(QFile::exists(ruta_log), habia_log);
    if (habia_log) {
        EXPECT_EQ(log(), QByteArray("log de la carga anterior\r\n"));
    }
    // No hidden ".carga" files are left in the folder.
    EXPECT_EQ(QDir(entorno.carpeta()).entryList({QStringLiteral(".carga*")}, QDir::Files | QDir::Hidden), QStringList());
    // With room on the disk the same file loads again: its lines are there already.
    entorno.mensajes.olvida();
    EXPECT_EQ(carga_archivo(archivo(), true).resultado, kCargaConErrores);
    EXPECT_TRUE(log().startsWith("L\xednea #1: El sujeto con NIT"));
}

INSTANTIATE_TEST_SUITE_P(Puntos, LogQueNoSeEscribe,
                         ::testing::Combine(::testing::Values(PuntoLog::PrimeraEscritura, PuntoLog::Medio, PuntoLog::UltimoByte),
                                            ::testing::Bool()));

// Each line holds a %1 for the supplier NIT. These are namespace-scope strings, so the c_str()
// pointers in the cases stay valid for the whole run.
const std::string kRetencionConBaseLarga = "0012|%1|Prov|1|1|" + std::string(10000, '9') + "|50";
const std::string kRetencionConNombre80 = "0012|%1|" + std::string(80, 'P') + "|1|1|1000|50";
const std::string kRetencionConNombre81 = "0012|%1|" + std::string(81, 'P') + "|1|1|1000|50";

// One withholding line with the refusal it must produce, or the values it must store.
struct CasoRetencion {
    const char* linea;  // %1: a valid withholdee NIT
    const char* texto;  // empty: stored
    // Expected stored activity, concept and rate; the rate is not in the line, so it follows from
    // the activity and concept.
    int actividad = 0, concepto = 0, tarifa = 0;
    // Expected stored certificate number; 12 matches the "0012" most lines begin with.
    qint64 numero = 12;
};

// Withholding load fixture run once per line.
class LineaRetencion : public CargaRetencion, public ::testing::WithParamInterface<CasoRetencion> {};

TEST_P(LineaRetencion, RechazaOGuarda)
{
    const CasoRetencion& c = GetParam();
    const QString linea = QString::fromUtf8(c.linea).arg(nit(QStringLiteral("777")));
    // One line with no line end, loaded as withholdings.
    const ResultadoCarga r = carga_archivo(escribe(linea.toLatin1()), false);
    // Any refusal must leave no withholding row and no supplier.
    if (*c.texto) {
        EXPECT_EQ(r.resultado, kCargaConErrores);
        EXPECT_EQ(log(), (QStringLiteral("Línea #1") + QString::fromUtf8(c.texto)).toLatin1() + "\r\n");
        EXPECT_EQ(entorno.cuenta_anio(kAnio, QStringLiteral("retencion_mercantil")), 0);
        EXPECT_EQ(cuenta_principal(QStringLiteral("proveedor")), 0);
        return;
    }
    ASSERT_EQ(r.resultado, kCargaCompleta);
    Recordset rs = entorno.consulta_anio(kAnio, QStringLiteral(
        "SELECT mes, anio, correlativo_utilizado, actividad, concepto, tarifa, monto, impuesto, fecha_constancia FROM retencion_mercantil"));
    ASSERT_FALSE(rs.eof());
    // Month, year and certificate date are not in the line; the load takes them from its setup.
    EXPECT_EQ(rs.campo(QStringLiteral("mes")).toInt(), 6);
    EXPECT_EQ(rs.campo(QStringLiteral("anio")).toInt(), 2010);
    EXPECT_EQ(rs.campo(QStringLiteral("correlativo_utilizado")).toLongLong(), c.numero);
    EXPECT_EQ(rs.campo(QStringLiteral("actividad")).toInt(), c.actividad);
    EXPECT_EQ(rs.campo(QStringLiteral("concepto")).toInt(), c.concepto);
    EXPECT_EQ(rs.campo(QStringLiteral("tarifa")).toInt(), c.tarifa);
    EXPECT_EQ(rs.campo(QStringLiteral("monto")).toDouble(), 1000);
    EXPECT_EQ(rs.campo(QStringLiteral("impuesto")).toDouble(), 50);
    EXPECT_EQ(rs.campo(QStringLiteral("fecha_constancia")).toString(), QStringLiteral("2010-06-15"));
    EXPECT_EQ(cuenta_principal(QStringLiteral("proveedor")), 1);
}

// Activity "2.6" is stored as 3, which is rounding, while "3.5" rounds to 4 and is out of range. A
// trailing "|" adds an eighth field. With no number and no range, the line is refused with code
// -10023. "+5", "5.0" and "0000000012" are whole numbers, while 2147483648 and 1000000000 are out
// of range.
INSTANTIATE_TEST_SUITE_P(
    Campos, LineaRetencion,
    ::testing::Values(
        CasoRetencion{"0012|%1|Prov|3|1|1000|50", "", 3, 1, 10},
        CasoRetencion{"0012|%1|Prov|2.6|10|1000|50", "", 3, 10, 5},
        CasoRetencion{"0012|%1|Prov|1|9|1000|50|", ": Número de Registros Incorrecto!"},
        CasoRetencion{"0012|1234|Prov|1|9|1000|50", ": El NIT del retenido es inválido"},
        CasoRetencion{"0012|%1|Pro?v|1|9|1000|50", ": El campo 2 (Nombre Retenido) no es válido"},
        CasoRetencion{"0012|%1|Prov|3.5|9|1000|50", ": El campo 3 (Actividad) Debe de ser un número del 1 al 3"},
        CasoRetencion{"0012|%1|Prov|1|11|1000|50", ": El campo 4 (Concepto) Debe de ser un número del 1 al 10"},
        // A code that is no number refuses its line, one that begins with a number as one that does not.
        CasoRetencion{"0012|%1|Prov|abc|1|1000|50", ": El campo 3 (Actividad) Debe de ser un número del 1 al 3"},
        CasoRetencion{"0012|%1|Prov|2x|1|1000|50", ": El campo 3 (Actividad) Debe de ser un número del 1 al 3"},
        CasoRetencion{"0012|%1|Prov|1|3x|1000|50", ": El campo 4 (Concepto) Debe de ser un número del 1 al 10"},
        CasoRetencion{"0012|%1|Prov|1|1||50", ": El campo 5 (Base) No es un número válido"},
        CasoRetencion{"0012|%1|Prov|1|1|1000|5x", ": El campo 6(Impuesto) No es un número válido"},
        CasoRetencion{"|%1|Prov|1|1|1000|50", ": Hubo un problema con los correlativos, favor revise!! Codigo de error=-10023"},
        // A given number is one a range can hold, as in the final declarations' load, written as a
        // spreadsheet writes a whole number.
        CasoRetencion{"1|%1|Prov|1|1|1000|50", "", 1, 1, 5, 1},
        CasoRetencion{"999999999|%1|Prov|1|1|1000|50", "", 1, 1, 5, 999999999},
        CasoRetencion{"+5|%1|Prov|1|1|1000|50", "", 1, 1, 5, 5},
        CasoRetencion{"5.0|%1|Prov|1|1|1000|50", "", 1, 1, 5, 5},
        // Leading zeros do not count toward a whole number's length.
        CasoRetencion{"0000000012|%1|Prov|1|1|1000|50", "", 1, 1, 5, 12},
        // A control character in a code, invisible, refuses its line as in the final declarations.
        CasoRetencion{"0012|%1|Prov|1\x01|1|1000|50",
                      ": El campo 3 (Actividad) Debe de ser un número del 1 al 3, contiene caracteres de control (invisibles)"},
        CasoRetencion{"0012|%1|Prov|1|2\x1b|1000|50",
                      ": El campo 4 (Concepto) Debe de ser un número del 1 al 10, contiene caracteres de control (invisibles)"},
        // The check digit counts a sign as 0: the declaration windows' NIT box refuses it.
        CasoRetencion{"0012|77#70|Prov|1|1|1000|50", ": El NIT del retenido es inválido, contiene alguno de los caracteres !#%&$'()[]?¡¿=/"},
        CasoRetencion{"0|%1|Prov|1|1|1000|50", ": El campo 0 (Numero de constancia) no es válido, debe ser un número entero del 1 al 999999999"},
        CasoRetencion{"-5|%1|Prov|1|1|1000|50",
                      ": El campo 0 (Numero de constancia) no puede ser negativo, debe ser un número entero del 1 al 999999999"},
        CasoRetencion{"1000000000|%1|Prov|1|1|1000|50",
                      ": El campo 0 (Numero de constancia) no es válido, debe ser un número entero del 1 al 999999999"},
        CasoRetencion{"2147483648|%1|Prov|1|1|1000|50",
                      ": El campo 0 (Numero de constancia) no es válido, debe ser un número entero del 1 al 999999999"},
        CasoRetencion{"5.5|%1|Prov|1|1|1000|50", ": El campo 0 (Numero de constancia) no es válido, debe ser un número entero del 1 al 999999999"},
        CasoRetencion{"abc|%1|Prov|1|1|1000|50", ": El campo 0 (Numero de constancia) no es válido, debe ser un número entero del 1 al 999999999"},
        CasoRetencion{kRetencionConBaseLarga.c_str(), ": El campo 5 (Base) No es un número válido"},
        // The suppliers' catalogue takes names of up to 80 characters.
        CasoRetencion{kRetencionConNombre80.c_str(), "", 1, 1, 5},
        CasoRetencion{kRetencionConNombre81.c_str(),
                      ": El campo 2 (Nombre Retenido) no es válido, tiene 81 caracteres y admite 80 como máximo"}));

// With a range from 1 to 100 at current number 1, a line with no number takes 1 and moves current
// to 2.
TEST_F(CargaRetencion, SinNumeroTomaElSiguienteDelRangoYUnaParadaNoLoGasta)
{
    entorno.sql_principal(QStringLiteral("INSERT INTO rango_correlativo (de, a, no_resol, fecha_ingreso, actual, status, nit_agente) "
                                         "VALUES (1, 100, 'R1', '2010-01-01', 1, 'A', ?)"), {kAgente});
    const QString p = nit(QStringLiteral("777"));
    // A base of a lone "." passes the amount test but is no number: the load stops on it.
    const QByteArray datos = QStringLiteral("|%1|Prov|1|1|1000|50\r\n|%1|Prov|1|1|.|50\r\n").arg(p).toLatin1();
    // The second line stops the load on its base of ".".
    EXPECT_EQ(carga_archivo(escribe(datos), false).resultado, kCargaDetenida);
    Recordset rs = entorno.consulta_anio(kAnio, QStringLiteral("SELECT correlativo_utilizado FROM retencion_mercantil"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.campo(QStringLiteral("correlativo_utilizado")).toInt(), 1);
    rs.siguiente();
    EXPECT_TRUE(rs.eof());
    // The number the stopped line would have taken is not used up: current stays at 2.
    EXPECT_EQ(entorno.consulta_principal(QStringLiteral("SELECT actual FROM rango_correlativo")).campo(QStringLiteral("actual")).toInt(), 2);
}

TEST_F(CargaRetencion, UnaFallaDelCorrelativoRechazaSuLineaYLaCargaSigue)
{
    entorno.sql_principal(QStringLiteral("INSERT INTO rango_correlativo (de, a, no_resol, fecha_ingreso, actual, status, nit_agente) "
                                         "VALUES (1, 100, 'R1', '2010-01-01', 1, 'A', ?)"), {kAgente});
    entorno.sql_principal(QStringLiteral("CREATE TRIGGER bloquea BEFORE UPDATE OF actual ON rango_correlativo WHEN NEW.actual = 3 "
                                         "BEGIN SELECT RAISE(ABORT, 'rango bloqueado'); END"));
    const QByteArray datos = QStringLiteral("|%1|Uno|1|1|1000|50\r\n|%2|Dos|1|1|1000|50\r\n50|%3|Tres|1|1|1000|50\r\n")
                                 .arg(nit(QStringLiteral("771")), nit(QStringLiteral("772")), nit(QStringLiteral("773")))
                                 .toLatin1();
    const ResultadoCarga r = carga_archivo(escribe(datos), false);
    EXPECT_EQ(r.resultado, kCargaConErrores);
    EXPECT_EQ(r.errores, 1);
    // The refusal carries code -20023 and the description that describe_otra_falla_bd gives for a
    // trigger constraint on the two files.
    EXPECT_EQ(log(), QStringLiteral("Línea #2: Hubo un problema con los correlativos, favor revise!! Codigo de error=-20023 (%1)\r\n")
                         .arg(describe_otra_falla_bd(OperacionBD::Guardar, {entorno.archivo_principal(), entorno.archivo_anio(kAnio)},
                                                     SQLITE_CONSTRAINT_TRIGGER))
                         .toLatin1());
    QList<qint64> numeros;
    for (Recordset rs = entorno.consulta_anio(kAnio, QStringLiteral("SELECT correlativo_utilizado FROM retencion_mercantil ORDER BY rowid"));
         !rs.eof(); rs.siguiente())
        numeros << rs.campo(QStringLiteral("correlativo_utilizado")).toLongLong();
    // Rows 1 and 50 are stored; the failed line left no row and did not stop the lines after it.
    EXPECT_EQ(numeros, (QList<qint64>{1, 50}));
    // Current stays at 2, since the aborted update was not kept.
    EXPECT_EQ(entorno.consulta_principal(QStringLiteral("SELECT actual FROM rango_correlativo")).campo(QStringLiteral("actual")).toInt(), 2);
    // Two suppliers remain, one for each stored row.
    EXPECT_EQ(cuenta_principal(QStringLiteral("proveedor")), 2);
    EXPECT_TRUE(entorno.mensajes.cajas().isEmpty());
}

// Both writers of a general-regime certificate store its date as yyyy-mm-dd; the listing reads
// those and the dd/mm/yyyy of rows stored before.
enum class Escritor { Carga, Ventana, FilaAntigua };

// Withholding fixture run once per way of writing the certificate.
class FechaDeConstancia : public CargaRetencion, public ::testing::WithParamInterface<Escritor> {};

TEST_P(FechaDeConstancia, SeGuardaIsoYSeLeeDeAmbasFormas)
{
    const QString proveedor = nit(QStringLiteral("777"));
    entorno.sql_principal(QStringLiteral("INSERT INTO rango_correlativo (de, a, no_resol, fecha_ingreso, actual, status, nit_agente) "
                                         "VALUES (1, 100, 'R1', '2010-01-01', 1, 'A', ?)"), {kAgente});
    switch (GetParam()) {
    case Escritor::Carga:
        // The load takes number 1 from the range inserted above.
        ASSERT_EQ(carga_archivo(escribe(QStringLiteral("|%1|Prov|1|1|1000|50").arg(proveedor).toLatin1()), false).resultado, kCargaCompleta);
        break;
    case Escritor::Ventana: {
        entorno.sql_principal(QStringLiteral("INSERT INTO proveedor (nit_proveedor, nombre_proveedor, nit_agente) "
                                             "VALUES (?, 'Prov', ?)"), {proveedor, kAgente});
        // The window's writer gets the same values as text, with the activity and concept as their
        // numbered labels.
        ConstanciaIPF c{kAgente, 6, 2010, proveedor, QStringLiteral("1. Mercantiles"), QStringLiteral("1. Ventas"),
                        QStringLiteral("5"), QStringLiteral("1000"), QStringLiteral("50")};
        ASSERT_EQ(graba_constancia(c), 1);
        break;
    }
    case Escritor::FilaAntigua:
        // A row stored directly with the dd/mm/yyyy form.
        entorno.sql_anio(kAnio, QStringLiteral("INSERT INTO retencion_mercantil (nit_agente, mes, anio, nit_proveedor, "
                                               "correlativo_utilizado, actividad, concepto, tarifa, monto, impuesto, fecha_constancia) "
                                               "VALUES (?, 6, 2010, ?, 1, 1, 1, 5, 1000, 50, '15/06/2010')"),
                         {kAgente, proveedor});
        break;
    }
    const QString guardada =
        entorno.consulta_anio(kAnio, QStringLiteral("SELECT fecha_constancia FROM retencion_mercantil")).campo(QStringLiteral("fecha_constancia")).toString();
    EXPECT_EQ(guardada, GetParam() == Escritor::FilaAntigua ? QStringLiteral("15/06/2010") : QStringLiteral("2010-06-15"));
    // The listing must parse both stored forms to the same date.
    const QList<FilaConstanciaIPF> filas = lista_constancias(kAnio, kAgente, proveedor);
    ASSERT_EQ(filas.size(), 1);
    EXPECT_EQ(filas[0].fecha, QDate(2010, 6, 15));
}

INSTANTIATE_TEST_SUITE_P(Escritores, FechaDeConstancia, ::testing::Values(Escritor::Carga, Escritor::Ventana, Escritor::FilaAntigua));

// A raw log line and the two grid columns the viewer must make from it.
struct CasoLog {
    const char* linea;
    const char* numero;
    const char* mensaje;
};

// Needs no database; fila_log_carga works on text alone.
class FilaLog : public ::testing::TestWithParam<CasoLog> {};

TEST_P(FilaLog, NumeroYMensajeDeLaLinea)
{
    const FilaGrid f = fila_log_carga(QString::fromUtf8(GetParam().linea));
    EXPECT_EQ(f.textos, (QStringList{QString::fromUtf8(GetParam().numero), QString::fromUtf8(GetParam().mensaje)}));
}

// The number is the text after "#" up to the first ":", and the message runs from that ":" up to
// the next one. With no "#" the number is empty. With no ":" the rest of the line is the number
// and the message is empty.
INSTANTIATE_TEST_SUITE_P(
    Lineas, FilaLog,
    ::testing::Values(CasoLog{"Línea #12: El campo 2 (Nombre Asalariado) es obligatorio", "12", " El campo 2 (Nombre Asalariado) es obligatorio"},
                      // A message holding ":" shows only up to it.
                      CasoLog{"Línea #3: Hubo un problema: favor revise", "3", " Hubo un problema"},
                      CasoLog{"Línea #70000: Esta fue la última línea procesada y se proceso con error Línea = 70000", "70000",
                              " Esta fue la última línea procesada y se proceso con error Línea = 70000"},
                      CasoLog{"sin numero: texto", "", " texto"},
                      CasoLog{"Línea #5 sin dos puntos", "5 sin dos puntos", ""},
                      CasoLog{"", "", ""}));

// The leading blank line makes the missing-name line number 2 and the NIT-0 line number 3.
TEST_F(CargaDefinitiva, ElVisorLeeElLogQueDejaLaCarga)
{
    QStringList mala = definitiva_valida(nit(QStringLiteral("103")));
    mala[2].clear();
    const QByteArray datos = "\r\n" + une(mala).toLatin1() + "\r\n" + une(definitiva_valida(QStringLiteral("0"))).toLatin1();
    ASSERT_EQ(carga_archivo(escribe(datos), true).resultado, kCargaConErrores);
    QList<FilaGrid> filas;
    ASSERT_TRUE(lee_log_carga(ruta_log_carga(archivo()), filas));
    ASSERT_EQ(filas.size(), 2);
    EXPECT_EQ(filas[0].textos, (QStringList{QStringLiteral("2"), QStringLiteral(" El campo 2 (Nombre Asalariado) es obligatorio")}));
    EXPECT_EQ(filas[1].textos, (QStringList{QStringLiteral("3"), QStringLiteral(" El NIT 0 es inválido.")}));
    // A log that does not exist makes lee_log_carga return false.
    EXPECT_FALSE(lee_log_carga(entorno.carpeta() + QStringLiteral("/falta.log"), filas));
}

}  // namespace
