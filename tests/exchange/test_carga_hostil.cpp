// Load files made to hurt: control characters in a name or a NIT (the C1 ones too, and the bytes
// Windows-1252 leaves undefined), values thousands of characters long, amounts and certificate
// numbers the windows refuse, files in UTF-16 or in two character sets. Each refused line leaves
// nothing stored and its log line short; the load goes on with the next line.
#include "exchange/CCargaDocumento.h"
#include "exchange/LecturaCarga.h"
#include "tests/exchange/PruebaCarga.h"
#include "tests/support/LineasCarga.h"
#include <QFile>
#include <QStringEncoder>
#include <gtest/gtest.h>
#include <string>

using namespace std::string_literals;

namespace {

using namespace prueba_carga;

// Longer than anything a message about one value should carry.
constexpr qsizetype kTextoCorto = 160;

const std::string kDiezMilCifras(10000, '1');

QString texto(const std::string& s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }
QByteArray bytes(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

class CargaHostilDefinitiva : public CargaDefinitiva {
protected:
    // What the file left: employees, declarations, certificates, other employers and their rows.
    QStringList guardado()
    {
        QStringList r;
        for (const char* t : {"sujeto_retencion", "otro_patrono"})
            r << QString::fromLatin1(t) + u'=' + QString::number(cuenta_principal(QString::fromLatin1(t)));
        for (const char* t : {"definitiva", "retencion_asalariado", "otro_patrono_proye"})
            r << QString::fromLatin1(t) + u'=' + QString::number(entorno.cuenta_anio(kAnio, QString::fromLatin1(t)));
        return r;
    }
    void sin_cajas_largas()
    {
        for (const auto& c : entorno.mensajes.cajas())
            EXPECT_LE(c.texto.size(), kTextoCorto) << c.texto.left(200).toStdString();
    }
};

// ---- A field made hostile in an otherwise valid line for a new employee, followed by a valid line.

struct CasoHostil {
    const char* nombre;
    int campo;          // the field changed; 37 on: the first other employer's group is added
    std::string valor;  // one character a byte; may hold NUL
    const char* texto;  // the refusal after "Línea #1"
    bool digito = false;  // the value is a NIT body: its check character is added
    bool utf8 = false;    // the file is UTF-8 (else every character is its own byte)
};

void PrintTo(const CasoHostil& c, std::ostream* os) { *os << c.nombre; }

class LineaHostil : public CargaHostilDefinitiva, public ::testing::WithParamInterface<CasoHostil> {};

TEST_P(LineaHostil, SeRechazaConSuRazonYNoGuardaNadaDeElla)
{
    const CasoHostil& c = GetParam();
    QStringList f = definitiva_valida(nit(QStringLiteral("101")));
    f << QStringLiteral("19") << QStringLiteral("Patrono Uno") << QStringLiteral("100");
    const QString valor = c.digito ? nit(texto(c.valor)) : texto(c.valor);
    f[c.campo] = valor;
    if (c.campo == 35)
        f[36] = QStringLiteral("100");
    const QString buena = une(definitiva_valida(nit(QStringLiteral("102"))));
    const QString datos = une(f) + QStringLiteral("\r\n") + buena + QStringLiteral("\r\n");
    const ResultadoCarga r = carga_archivo(escribe(c.utf8 ? datos.toUtf8() : datos.toLatin1()), true);

    EXPECT_EQ(r.resultado, kCargaConErrores);
    EXPECT_EQ(r.errores, 1);
    // The log is in the file's set: a single-byte one writes the "…" of a value it cut as the
    // byte Windows-1252 has for it.
    const QString esperado = QStringLiteral("Línea #1%1\r\n").arg(QString::fromUtf8(c.texto));
    EXPECT_EQ(log(), c.utf8 ? esperado.toUtf8() : QString(esperado).replace(u'…', QChar(0x85)).toLatin1());
    EXPECT_LE(log().size(), kTextoCorto);
    // Only the valid line is stored: nothing of the hostile one, not even its new other employer.
    EXPECT_EQ(guardado(), (QStringList{QStringLiteral("sujeto_retencion=1"), QStringLiteral("otro_patrono=0"), QStringLiteral("definitiva=1"),
                                       QStringLiteral("retencion_asalariado=0"), QStringLiteral("otro_patrono_proye=0")}));
    EXPECT_EQ(entorno.lista_anio(kAnio, QStringLiteral("SELECT nit_sujeto AS fila FROM definitiva")), QStringList{nit(QStringLiteral("102"))});
    EXPECT_TRUE(entorno.mensajes.cajas().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LineaHostil,
    ::testing::Values(
        CasoHostil{"NulEnElNombre", 2, "Ana\0Perez"s, ": El campo 2 (Nombre Asalariado) no es válido, contiene caracteres de control (invisibles)"},
        CasoHostil{"NombreQueEmpiezaConNul", 2, "\0Ana"s, ": El campo 2 (Nombre Asalariado) no es válido, contiene caracteres de control (invisibles)"},
        CasoHostil{"EscapeEnLaCalle", 3, "Calle\x1b 1", ": El campo 3 (Nombre de calle) no es válido, contiene caracteres de control (invisibles)"},
        CasoHostil{"SupresionEnLaColonia", 7, "Centro\x7f", ": El campo 7 (Colonia) no es válido, contiene caracteres de control (invisibles)"},
        CasoHostil{"ControlEnElTelefono", 10, "22\x07" "22", ": El campo 10 (Telefono) no es válido, contiene caracteres de control (invisibles)"},
        CasoHostil{"NulEnElCodigoPostal", 12, "01\0" "10"s, ": El campo 12 (Codigo Postal) no es válido, contiene caracteres de control (invisibles)"},
        CasoHostil{"ControlEnElCorreo", 13, "a\x01@b.com", ": El campo 13 (Email) no es válido, contiene caracteres de control (invisibles)"},
        // The check digit counts what is no digit as 0: the NIT passes it with the NUL inside.
        CasoHostil{"NulEnElNit", 1, "12\0" "3"s, ": El campo 1 (NIT del sujeto) no es válido, contiene caracteres de control (invisibles)", true},
        CasoHostil{"NitDeDiezMilCifras", 1, kDiezMilCifras,
                   ": El NIT 1111111111111111111111111111111111111111… es inválido."},
        CasoHostil{"NitConNulQueNoCuadra", 1, "99\0" "999"s, ": El campo 1 (NIT del sujeto) no es válido, contiene caracteres de control (invisibles)"},
        CasoHostil{"NulEnElNombreDeUnPatronoNuevo", 38, "Patrono\0Uno"s,
                   ": El nombre del patrono 1 no es válido, contiene caracteres de control (invisibles)"},
        CasoHostil{"TabEnElNombreDeUnPatronoNuevo", 38, "Patrono\tUno",
                   ": El nombre del patrono 1 no es válido, contiene caracteres de control (invisibles)"},
        CasoHostil{"NulEnElNitDeUnPatrono", 37, "1\0" "9"s, ": El NIT del patrono 1 es inválido, contiene caracteres de control (invisibles)", true},
        // A single-byte line is Windows-1252: its five undefined bytes are C1 controls. A C1
        // control written in UTF-8 is one too.
        CasoHostil{"Byte81EnElNombre", 2, "Ana\x81Perez", ": El campo 2 (Nombre Asalariado) no es válido, contiene caracteres de control (invisibles)"},
        CasoHostil{"Byte8DEnLaCalle", 3, "Calle\x8D 1", ": El campo 3 (Nombre de calle) no es válido, contiene caracteres de control (invisibles)"},
        CasoHostil{"Byte8FEnLaColonia", 7, "Centro\x8F", ": El campo 7 (Colonia) no es válido, contiene caracteres de control (invisibles)"},
        CasoHostil{"Byte90EnElCodigoPostal", 12, "01\x90" "10", ": El campo 12 (Codigo Postal) no es válido, contiene caracteres de control (invisibles)"},
        CasoHostil{"Byte9DEnElNombreDeUnPatronoNuevo", 38, "Patrono\x9DUno",
                   ": El nombre del patrono 1 no es válido, contiene caracteres de control (invisibles)"},
        CasoHostil{"NelUtf8EnElNombre", 2, "Ana\x85Perez", ": El campo 2 (Nombre Asalariado) no es válido, contiene caracteres de control (invisibles)",
                   false, true},
        CasoHostil{"NelUtf8EnElCorreo", 13, "a\x85@b.com", ": El campo 13 (Email) no es válido, contiene caracteres de control (invisibles)", false, true},
        CasoHostil{"CsiUtf8EnElNit", 1, "12\x9B" "3", ": El campo 1 (NIT del sujeto) no es válido, contiene caracteres de control (invisibles)", true,
                   true},
        CasoHostil{"RentaNetaCero", 16, "0", ": El campo 16 (Renta Neta) no puede ser menor o igual a cero"},
        CasoHostil{"RentaNetaNegativa", 16, "-5", ": El campo 16 (Renta Neta) no puede ser menor o igual a cero"},
        // An amount too long for a double to hold is no amount: neither 0 nor a sign.
        CasoHostil{"RentaNetaDeDiezMilCifras", 16, kDiezMilCifras,
                   ": El campo 16 (Renta Neta) no es válido, tiene 10000 caracteres y admite 64 como máximo"},
        CasoHostil{"RentaNetaNegativaDeDiezMilCifras", 16, "-" + kDiezMilCifras,
                   ": El campo 16 (Renta Neta) no es válido, tiene 10001 caracteres y admite 64 como máximo"},
        CasoHostil{"DeduccionDeDiezMilCifras", 18, kDiezMilCifras,
                   ": El campo 18 (Deduccion Personal) no es válido, tiene 10000 caracteres y admite 64 como máximo"},
        CasoHostil{"ValorDeConstanciaDeDiezMilCifras", 36, kDiezMilCifras,
                   ": El campo 36 (Valor de Constancia) no es válido, tiene 10000 caracteres y admite 64 como máximo"},
        // Longer than the declaration window's amount boxes take, though a double holds it.
        CasoHostil{"RentaNetaDe65Cifras", 16, std::string(65, '1'),
                   ": El campo 16 (Renta Neta) no es válido, tiene 65 caracteres y admite 64 como máximo"},
        CasoHostil{"OtrosCreditosDe300Cifras", 30, std::string(300, '2'),
                   ": El campo 30 (Menos Otros Créditos ) no es válido, tiene 300 caracteres y admite 64 como máximo"},
        CasoHostil{"ValorDeConstanciaDe65Cifras", 36, std::string(65, '1'),
                   ": El campo 36 (Valor de Constancia) no es válido, tiene 65 caracteres y admite 64 como máximo"},
        CasoHostil{"ValorDeConstanciaDe65Letras", 36, std::string(65, 'x'),
                   ": El campo 36 (Valor de Constancia) no es válido, tiene 65 caracteres y admite 64 como máximo"},
        // More than the employees' catalogue takes: a zone is a whole number of two digits.
        CasoHostil{"ZonaDeTresCifras", 6, "100", ": El campo 6 (Zona) no es válido, debe ser un número entero del 0 al 99"},
        CasoHostil{"ZonaDeDiezMilCifras", 6, std::string(10000, '9'), ": El campo 6 (Zona) no es válido, debe ser un número entero del 0 al 99"},
        // A control character in a code refuses its line, as in any other field.
        CasoHostil{"NulEnLaZona", 6, "1\0"s, ": El campo 6 (Zona) no es válido, contiene caracteres de control (invisibles)"},
        CasoHostil{"NulEnElDepartamento", 8, "1\0"s,
                   ": El campo 8 (Codigo Departamento) no es válido, contiene caracteres de control (invisibles)"},
        CasoHostil{"Byte81EnElMunicipio", 9, "2\x81",
                   ": El campo 9 (Codigo Municipio) no es válido, contiene caracteres de control (invisibles)"},
        CasoHostil{"DepartamentoDeDiezMilCaracteres", 8, std::string(9999, '9') + "x", ": El campo 8 (Codigo Departamento) no es válido"},
        // The check digit counts a sign as 0: the declaration windows' NIT box refuses it.
        CasoHostil{"SignoEnElNit", 1, "12#3", ": El campo 1 (NIT del sujeto) no es válido, contiene alguno de los caracteres !#%&$'()[]?¡¿=/",
                   true},
        // A NIT is one key: a sign, a hyphen or a blank before the check digit would count 0 in it,
        // and "+99956780" would be another employee beside 99956780.
        CasoHostil{"MasAntesDelNit", 1, "+9995678", ": El NIT +99956780 es inválido.", true},
        CasoHostil{"GuionDentroDelNit", 1, "999567-8", ": El NIT 999567-8K es inválido.", true},
        CasoHostil{"BlancoDentroDelNit", 1, "9995 678", ": El NIT 9995 6781 es inválido.", true},
        CasoHostil{"MasAntesDelNitDeUnPatrono", 37, "+9995678", ": El NIT del patrono 1 es inválido", true},
        CasoHostil{"InterrogacionEnElNitDeUnPatrono", 37, "1\xBF", ": El NIT del patrono 1 es inválido, contiene alguno de los caracteres !#%&$'()[]?¡¿=/",
                   true},
        CasoHostil{"CorreoDe51Caracteres", 13, std::string(45, 'a') + "@b.com",
                   ": El campo 13 (Email) no es válido, tiene 51 caracteres y admite 50 como máximo"},
        // A certificate number is one a range can hold.
        CasoHostil{"ConstanciaCero", 35, "0", ": El campo 35 (Numero de Constancia) no es válido, debe ser un número entero del 1 al 999999999"},
        CasoHostil{"ConstanciaNegativa", 35, "-5",
                   ": El campo 35 (Numero de Constancia) no puede ser negativo, debe ser un número entero del 1 al 999999999"},
        CasoHostil{"ConstanciaMayorQueLosRangos", 35, "1000000000",
                   ": El campo 35 (Numero de Constancia) no es válido, debe ser un número entero del 1 al 999999999"},
        CasoHostil{"ConstanciaConDecimales", 35, "12.5",
                   ": El campo 35 (Numero de Constancia) no es válido, debe ser un número entero del 1 al 999999999"},
        CasoHostil{"ConstanciaConExponente", 35, "1E+3",
                   ": El campo 35 (Numero de Constancia) no es válido, debe ser un número entero del 1 al 999999999"},
        CasoHostil{"ConstanciaDeDiezMilCifras", 35, kDiezMilCifras,
                   ": El campo 35 (Numero de Constancia) no es válido, debe ser un número entero del 1 al 999999999"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// What the refusals above leave in: the bounds of the ranges, a net income just above 0, and a
// Tab in a field the line cleans (it is dropped, as from every field up to the 34th).
struct CasoAdmitido {
    const char* nombre;
    int campo;
    const char* valor;
    const char* columna;  // of the stored employee, declaration or certificate
    const char* guardado;
};

void PrintTo(const CasoAdmitido& c, std::ostream* os) { *os << c.nombre; }

class LineaAdmitida : public CargaHostilDefinitiva, public ::testing::WithParamInterface<CasoAdmitido> {};

TEST_P(LineaAdmitida, SeGuardaComoViene)
{
    const CasoAdmitido& c = GetParam();
    QStringList f = definitiva_valida(nit(QStringLiteral("101")));
    f[c.campo] = QString::fromLatin1(c.valor);
    if (c.campo == 35)
        f[36] = QStringLiteral("100");
    ASSERT_EQ(carga_archivo(escribe(une(f).toLatin1()), true).resultado, kCargaCompleta);
    const QString columna = QString::fromLatin1(c.columna);
    const QString sql = QStringLiteral("SELECT %1 AS fila FROM %2").arg(columna);
    const QStringList leido = c.campo <= 15 ? QStringList{entorno.consulta_principal(sql.arg(QStringLiteral("sujeto_retencion")))
                                                             .campo(QStringLiteral("fila"))
                                                             .toString()}
                              : c.campo == 35 ? entorno.lista_anio(kAnio, sql.arg(QStringLiteral("retencion_asalariado")))
                                              : entorno.lista_anio(kAnio, sql.arg(QStringLiteral("definitiva")));
    EXPECT_EQ(leido, QStringList{QString::fromLatin1(c.guardado)});
}

INSTANTIATE_TEST_SUITE_P(Casos, LineaAdmitida,
                         ::testing::Values(CasoAdmitido{"PrimeraConstancia", 35, "1", "correlativo_utilizado", "1"},
                                           CasoAdmitido{"UltimaConstancia", 35, "999999999", "correlativo_utilizado", "999999999"},
                                           CasoAdmitido{"ConstanciaConCeros", 35, "0012", "correlativo_utilizado", "12"},
                                           // As a spreadsheet writes a whole number.
                                           CasoAdmitido{"ConstanciaConSigno", 35, "+5", "correlativo_utilizado", "5"},
                                           CasoAdmitido{"ConstanciaConUnDecimalCero", 35, "5.0", "correlativo_utilizado", "5"},
                                           CasoAdmitido{"ConstanciaConSignoYDecimales", 35, "+5.00", "correlativo_utilizado", "5"},
                                           // Leading zeros do not count toward a whole number's length,
                                           // and a spreadsheet's "10.0" is 10 in every whole number.
                                           CasoAdmitido{"ConstanciaDeDiezCaracteresConCeros", 35, "0000000012", "correlativo_utilizado", "12"},
                                           CasoAdmitido{"ZonaConCeros", 6, "0000000012", "zona_sujeto", "12"},
                                           CasoAdmitido{"ZonaConUnDecimalCero", 6, "10.0", "zona_sujeto", "10"},
                                           CasoAdmitido{"ZonaConSigno", 6, "+7", "zona_sujeto", "7"},
                                           CasoAdmitido{"ZonaDeDosCifras", 6, "99", "zona_sujeto", "99"},
                                           CasoAdmitido{"DepartamentoConUnDecimalCero", 8, "1.0", "depto_sujeto", "1"},
                                           // As many characters as the window's amount box takes.
                                           CasoAdmitido{"RentaNetaDe64Caracteres",  16, "00000000000000000000000000000000000000000000000000000000000001.5",
                                                        "renta_neta", "1.5"},
                                           CasoAdmitido{"CorreoDe50Caracteres", 13, "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa@b.com",
                                                        "email_sujeto", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa@b.com"},
                                           CasoAdmitido{"RentaNetaDeUnCentavo", 16, "0.01", "renta_neta", "0.01"},
                                           CasoAdmitido{"TabEnElNombre", 2, "Ana\tPerez", "nombre_sujeto", "AnaPerez"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A value that stops the load is quoted short in both boxes, with no control character in it.
struct CasoParada {
    const char* nombre;
    int campo;
    std::string valor;
    const char* caja;
};

void PrintTo(const CasoParada& c, std::ostream* os) { *os << c.nombre; }

class ValorQueParaLaCarga : public CargaHostilDefinitiva, public ::testing::WithParamInterface<CasoParada> {};

TEST_P(ValorQueParaLaCarga, LaCajaYElLogLoCitanCorto)
{
    const CasoParada& c = GetParam();
    QStringList f = definitiva_valida(nit(QStringLiteral("101")));
    f[c.campo] = texto(c.valor);
    const ResultadoCarga r = carga_archivo(escribe(une(f).toLatin1() + "\r\n"), true);
    EXPECT_EQ(r.resultado, kCargaDetenida);
    ASSERT_EQ(entorno.mensajes.cajas().size(), 2);
    EXPECT_TRUE(entorno.mensajes.cajas()[0].texto.contains(QString::fromUtf8(c.caja))) << entorno.mensajes.cajas()[0].texto.left(200).toStdString();
    sin_cajas_largas();
    EXPECT_EQ(log(), QByteArray("L\xEDnea #1: Esta fue la \xFAltima l\xEDnea procesada y se proceso con error L\xEDnea = 1\r\n"));
    EXPECT_EQ(guardado(), (QStringList{QStringLiteral("sujeto_retencion=0"), QStringLiteral("otro_patrono=0"), QStringLiteral("definitiva=0"),
                                       QStringLiteral("retencion_asalariado=0"), QStringLiteral("otro_patrono_proye=0")}));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ValorQueParaLaCarga,
    ::testing::Values(CasoParada{"ValorDeConstanciaDe64Caracteres", 36, std::string(63, '9') + "x",
                                 "El valor '9999999999999999999999999999999999999999…' no es un número"},
                      CasoParada{"ValorDeConstanciaConNul", 36, "1\0"s, "El valor '1\xEF\xBF\xBD' no es un número"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// ---- Lines a file put together from others brings: a line in two character sets, a second byte
// order mark, the Unicode line breaks text pasted from other programs holds. Each refuses its
// own line, nothing of it stored; the lines around it load.

struct CasoJuntado {
    const char* nombre;
    bool utf8;          // the file begins with a byte order mark and its first line is UTF-8
    std::string linea;  // the second line's bytes, %1: a valid NIT
    const char* texto;  // its refusal, after "Línea #2"
};

void PrintTo(const CasoJuntado& c, std::ostream* os) { *os << c.nombre; }

class LineaJuntada : public CargaHostilDefinitiva, public ::testing::WithParamInterface<CasoJuntado> {};

// A line of fields 1 to 36 for the NIT whose other fields are those of a valid line, but for
// field 2 (the name), given as bytes.
QByteArray linea_con_nombre(const QString& nit_sujeto, const std::string& nombre)
{
    QStringList f = definitiva_valida(nit_sujeto);
    f[2] = QStringLiteral("@NOMBRE@");
    return une(f).toLatin1().replace("@NOMBRE@", bytes(nombre));
}

TEST_P(LineaJuntada, SoloSuLineaSeRechazaYNadaDeEllaSeGuarda)
{
    const CasoJuntado& c = GetParam();
    const QByteArray buena = (c.utf8 ? "\xEF\xBB\xBF" : "") + linea_con_nombre(nit(QStringLiteral("102")), c.utf8 ? "Jos\xC3\xA9" : "Jos\xE9");
    const QByteArray hostil = bytes(c.linea).replace("%1", nit(QStringLiteral("1001")).toLatin1());
    const ResultadoCarga r = carga_archivo(escribe(buena + "\r\n" + hostil + "\r\n"), true);
    EXPECT_EQ(r.resultado, kCargaConErrores);
    EXPECT_EQ(r.errores, 1);
    // The log is in the set of the file's lines: UTF-8 when one was.
    const QString esperado = QStringLiteral("Línea #2%1\r\n").arg(QString::fromUtf8(c.texto));
    EXPECT_EQ(log(), c.utf8 ? esperado.toUtf8() : esperado.toLatin1());
    EXPECT_EQ(entorno.lista_anio(kAnio, QStringLiteral("SELECT nit_sujeto AS fila FROM definitiva")), QStringList{nit(QStringLiteral("102"))});
    EXPECT_EQ(guardado(), (QStringList{QStringLiteral("sujeto_retencion=1"), QStringLiteral("otro_patrono=0"), QStringLiteral("definitiva=1"),
                                       QStringLiteral("retencion_asalariado=0"), QStringLiteral("otro_patrono_proye=0")}));
    EXPECT_TRUE(entorno.mensajes.cajas().isEmpty());
}

const char* const kMezcla =
    ": La línea mezcla caracteres en UTF-8 y en Windows-1252, guárdela toda en uno de los dos juegos de caracteres";
const char* const kMarca =
    ": La línea contiene una marca de orden de bytes de UTF-8 (BOM), un carácter invisible que queda al unir dos archivos";
const char* const kControlEnElNombre = ": El campo 2 (Nombre Asalariado) no es válido, contiene caracteres de control (invisibles)";

std::string linea_juntada(const std::string& nombre)
{
    const QByteArray l = linea_con_nombre(QStringLiteral("%1"), nombre);
    return std::string(l.constData(), static_cast<std::size_t>(l.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LineaJuntada,
    ::testing::Values(
        // A UTF-8 "ñ" beside a single-byte no-break blank.
        CasoJuntado{"EnieUtf8YBlancoWindows1252", true, linea_juntada("Pe\xC3\xB1" "a \xA0"), kMezcla},
        // Windows-1252 letters between UTF-8 quotes, in a file otherwise single-byte.
        // In a file with a UTF-8 line, a letter of two bytes beside Windows-1252 ones: "ć", "Š", Cyrillic.
        CasoJuntado{"EnieWindows1252YCUtf8", true, linea_juntada("Pe\xF1" "a Kova\xC4\x87"), kMezcla},
        CasoJuntado{"EnieWindows1252YSUtf8", true, linea_juntada("Pe\xF1" "a \xC5\xA0imi\xC4\x87"), kMezcla},
        CasoJuntado{"EnieWindows1252YCirilicoUtf8", true, linea_juntada("Pe\xF1" "a \xD0\x94\xD0\xBC\xD0\xB8\xD1\x82\xD1\x80\xD0\xB8\xD0\xB9"),
                    kMezcla},
        CasoJuntado{"ComillasUtf8YEnieWindows1252", false, linea_juntada("\xE2\x80\x9C" "Pe\xF1" "a\xE2\x80\x9D"), kMezcla},
        // Two files joined: the second's byte order mark begins a line, before the NIT.
        CasoJuntado{"SegundaMarcaUtf8", true, "\xEF\xBB\xBF" + linea_juntada("Pe\xC3\xB1" "a"), kMarca},
        CasoJuntado{"SegundaMarcaAntesDeWindows1252", false, "\xEF\xBB\xBF" + linea_juntada("Pe\xF1" "a"), kMarca},
        // The Unicode line and paragraph separators are control characters, as NEL is.
        CasoJuntado{"SeparadorDeLineasUnicode", true, linea_juntada("Ana\xE2\x80\xA8P\xC3\xA9rez"), kControlEnElNombre},
        CasoJuntado{"SeparadorDeParrafosUnicode", true, linea_juntada("Ana\xE2\x80\xA9P\xC3\xA9rez"), kControlEnElNombre}),
    [](const auto& info) { return std::string(info.param.nombre); });

// A file without a UTF-8 line is Windows-1252: an accented capital before a sign, which is also
// a well-formed UTF-8 pair, is kept as written in every line.
TEST_F(CargaHostilDefinitiva, UnArchivoWindows1252GuardaSusMayusculasAntesDeUnSigno)
{
    const QByteArray datos = linea_con_nombre(nit(QStringLiteral("101")), "JOS\xC9\xA0Pe\xF1" "a") + "\r\n" +
                             linea_con_nombre(nit(QStringLiteral("102")), "\x93" "CAF\xC9\x94 Mu\xF1oz") + "\r\n";
    ASSERT_EQ(carga_archivo(escribe(datos), true).resultado, kCargaCompleta);
    Recordset rs = entorno.consulta_principal(QStringLiteral("SELECT nombre_sujeto FROM sujeto_retencion ORDER BY rowid"));
    QStringList nombres;
    for (; !rs.eof(); rs.siguiente())
        nombres << rs.campo(QStringLiteral("nombre_sujeto")).toString();
    EXPECT_EQ(nombres, (QStringList{QStringLiteral("JOSÉ\u00A0Peña"), QStringLiteral("“CAFÉ” Muñoz")}));
}

// ---- The withholdings' line: its NIT and its name.

struct CasoRetencionHostil {
    const char* nombre;
    std::string nit_cuerpo;  // with its check character added
    std::string nombre_retenido;
    const char* texto;
};

void PrintTo(const CasoRetencionHostil& c, std::ostream* os) { *os << c.nombre; }

class RetencionHostil : public CargaRetencion, public ::testing::WithParamInterface<CasoRetencionHostil> {};

TEST_P(RetencionHostil, SeRechazaYNoGuardaNadaDeElla)
{
    const CasoRetencionHostil& c = GetParam();
    const QString hostil = QStringLiteral("0012|%1|%2|1|1|1000|50").arg(nit(texto(c.nit_cuerpo)), texto(c.nombre_retenido));
    const QString buena = QStringLiteral("0013|%1|Prov|1|1|1000|50").arg(nit(QStringLiteral("778")));
    const ResultadoCarga r = carga_archivo(escribe(hostil.toLatin1() + "\r\n" + buena.toLatin1()), false);
    EXPECT_EQ(r.resultado, kCargaConErrores);
    EXPECT_EQ(QString::fromLatin1(log()), QStringLiteral("Línea #1%1\r\n").arg(QString::fromUtf8(c.texto)));
    EXPECT_EQ(entorno.lista_anio(kAnio, QStringLiteral("SELECT nit_proveedor AS fila FROM retencion_mercantil")),
              QStringList{nit(QStringLiteral("778"))});
    EXPECT_EQ(cuenta_principal(QStringLiteral("proveedor")), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RetencionHostil,
    ::testing::Values(CasoRetencionHostil{"NulEnElNombre", "777", "Pro\0v"s,
                                          ": El campo 2 (Nombre Retenido) no es válido, contiene caracteres de control (invisibles)"},
                      CasoRetencionHostil{"Byte9DEnElNombre", "777", "Pro\x9Dv",
                                          ": El campo 2 (Nombre Retenido) no es válido, contiene caracteres de control (invisibles)"},
                      CasoRetencionHostil{"Byte81EnElNit", "77\x81" "7", "Prov",
                                          ": El NIT del retenido es inválido, contiene caracteres de control (invisibles)"},
                      // Longer than the suppliers' catalogue takes.
                      CasoRetencionHostil{"NombreDe81Caracteres", "777", std::string(81, 'P'),
                                          ": El campo 2 (Nombre Retenido) no es válido, tiene 81 caracteres y admite 80 como máximo"},
                      CasoRetencionHostil{"NombreDeDiezMilCaracteres", "777", std::string(10000, 'P'),
                                          ": El campo 2 (Nombre Retenido) no es válido, tiene 10000 caracteres y admite 80 como máximo"},
                      CasoRetencionHostil{"NulEnElNit", "77\0" "7"s, "Prov", ": El NIT del retenido es inválido, contiene caracteres de control (invisibles)"},
                      CasoRetencionHostil{"MasAntesDelNit", "+9995678", "Prov", ": El NIT del retenido es inválido"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// ---- The file's character set.

enum class Utf16 { LeConMarca, BeConMarca, LeSinMarca, BeSinMarca };

struct CasoUtf16 {
    const char* nombre;
    Utf16 forma;
    const char* juego;
};

void PrintTo(const CasoUtf16& c, std::ostream* os) { *os << c.nombre; }

class ArchivoUtf16 : public CargaHostilDefinitiva, public ::testing::WithParamInterface<CasoUtf16> {};

TEST_P(ArchivoUtf16, SeRechazaUnaVezNombrandoSuJuegoYNoGuardaNada)
{
    const CasoUtf16& c = GetParam();
    const QString lineas = une(definitiva_valida(nit(QStringLiteral("101")))) + QStringLiteral("\r\n") +
                           une(definitiva_valida(nit(QStringLiteral("102")))) + QStringLiteral("\r\n");
    const bool le = c.forma == Utf16::LeConMarca || c.forma == Utf16::LeSinMarca;
    const bool marca = c.forma == Utf16::LeConMarca || c.forma == Utf16::BeConMarca;
    QStringEncoder codifica(le ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE,
                            marca ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
    const QByteArray datos = codifica(lineas);
    const ResultadoCarga r = carga_archivo(escribe(datos), true);

    EXPECT_EQ(r.resultado, kCargaNoIniciada);
    ASSERT_EQ(entorno.mensajes.cajas().size(), 1);
    const QString caja = entorno.mensajes.cajas()[0].texto;
    EXPECT_EQ(caja, QStringLiteral("El archivo %1 está guardado en %2 (el «Texto Unicode» de la hoja de cálculo), un juego de caracteres que "
                                   "la carga no lee: no se cargó ninguna línea.\r\nGuárdelo como texto UTF-8, o como indica la plantilla "
                                   "de carga, y cárguelo de nuevo.")
                        .arg(archivo(), QString::fromLatin1(c.juego)));
    EXPECT_EQ(entorno.mensajes.cajas()[0].icono, Icono::Critico);
    EXPECT_FALSE(QFile::exists(ruta_log_carga(archivo())));
    EXPECT_EQ(guardado(), (QStringList{QStringLiteral("sujeto_retencion=0"), QStringLiteral("otro_patrono=0"), QStringLiteral("definitiva=0"),
                                       QStringLiteral("retencion_asalariado=0"), QStringLiteral("otro_patrono_proye=0")}));
}

INSTANTIATE_TEST_SUITE_P(Formas, ArchivoUtf16,
                         ::testing::Values(CasoUtf16{"LeConMarca", Utf16::LeConMarca, "UTF-16 LE"},
                                           CasoUtf16{"BeConMarca", Utf16::BeConMarca, "UTF-16 BE"},
                                           CasoUtf16{"LeSinMarca", Utf16::LeSinMarca, "UTF-16 LE"},
                                           CasoUtf16{"BeSinMarca", Utf16::BeSinMarca, "UTF-16 BE"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Single-byte files with a NUL here and there, or none, are no UTF-16.
TEST(JuegoUtf16, SoloLoReconoceConMarcaOConCeroEnCadaPar)
{
    EXPECT_EQ(juego_utf16(QByteArray()), QString());
    EXPECT_EQ(juego_utf16(bytes("123|Ana\0Perez|Calle 1|5-20||10|Centro|1|2|2222"s)), QString());
    EXPECT_EQ(juego_utf16(bytes("\xEF\xBB\xBF" "123|Ana"s)), QString());
    EXPECT_EQ(juego_utf16(QByteArray(300, '\0')), QString());
    EXPECT_EQ(juego_utf16(bytes("1\0" "2\0" "3\0|\0"s)), QStringLiteral("UTF-16 LE"));
    EXPECT_EQ(juego_utf16(bytes("\0" "1\0" "2\0" "3\0|"s)), QStringLiteral("UTF-16 BE"));
}

}  // namespace
