// The spreadsheets beside the program, read back as a spreadsheet program reads them: the load
// templates against the line formats the bulk load checks, and the department codes against the
// installation's own reference rows.
#include "exchange/CCargaDocumento.h"
#include "exchange/LecturaCarga.h"
#include "exchange/LineaCarga.h"
#include "exchange/plantillas/FormatosCarga.h"
#include "tests/support/LineasCarga.h"
#include "withholding/final/CalculoDefinitiva.h"
#include "tests/support/EntornoPrueba.h"
#include "tests/support/LectorXlsx.h"
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QString kAgente = QStringLiteral("76543218");

QString en_programa(const QString& nombre) { return QStringLiteral(CORVALIN_CARPETA_PROGRAMA "/") + nombre; }

const QList<FormatoCarga>& formatos()
{
    static const QList<FormatoCarga> f = [] {
        QList<FormatoCarga> r;
        QString error;
        if (!lee_formatos_carga(QStringLiteral(CORVALIN_FORMATOS_CARGA), r, error))
            ADD_FAILURE() << error.toStdString();
        return r;
    }();
    return f;
}

FormatoCarga formato(const QString& clave)
{
    for (const FormatoCarga& f : formatos())
        if (f.clave == clave)
            return f;
    ADD_FAILURE() << "no hay formato " << clave.toStdString();
    return {};
}

// The template's rows as a spreadsheet program reads them.
QList<QStringList> filas_plantilla(const FormatoCarga& f) { return filas_xlsx(en_programa(f.plantilla), f.hoja); }

// A world with the agent and the period the format loads into.
class Mundo {
public:
    explicit Mundo(const FormatoCarga& f) : definitiva_(f.clave == QLatin1String("definitiva"))
    {
        entorno.agrega_agente(kAgente);
        if (definitiva_)
            entorno.periodo_anual(2010, kAgente);
        else
            entorno.periodo_mensual(2010, 6, kAgente);
    }
    // Loads one line through the bulk load as a file would bring it; the log's text, or empty.
    QString carga(const QString& linea, int& resultado) { return carga_archivo_de(linea.toLatin1() + "\r\n", resultado); }
    // Loads a whole file of these bytes; the log's text (as the viewer reads it), or empty.
    QString carga_archivo_de(const QByteArray& datos, int& resultado)
    {
        const QString archivo = entorno.carpeta() + QStringLiteral("/carga.isr");
        QFile f(archivo);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(datos);
        f.close();
        resultado = carga_archivo(archivo, definitiva_).resultado;
        QFile log(ruta_log_carga(archivo));
        EXPECT_TRUE(log.open(QIODevice::ReadOnly));
        return lineas_carga(log.readAll()).join(u'\n').trimmed();
    }
    EntornoPrueba entorno;

private:
    bool definitiva_;
};

class Plantilla : public ::testing::TestWithParam<const char*> {};

TEST_P(Plantilla, UnaColumnaPorCampoConSuNombreYUnaFilaDeEjemplo)
{
    const FormatoCarga f = formato(QString::fromLatin1(GetParam()));
    EXPECT_EQ(hojas_xlsx(en_programa(f.plantilla)), QStringList{f.hoja});
    const QList<QStringList> filas = filas_plantilla(f);
    ASSERT_EQ(filas.size(), 2);
    QStringList nombres, ejemplos;
    for (const CampoCarga& c : f.campos) {
        nombres << c.nombre;
        ejemplos << c.ejemplo;
    }
    // Empty trailing cells are not written; the sample row may end in an empty field.
    QStringList ejemplo_leido = filas[1];
    while (ejemplo_leido.size() < ejemplos.size())
        ejemplo_leido << QString();
    EXPECT_EQ(filas[0], nombres);
    EXPECT_EQ(ejemplo_leido, ejemplos);
}

// The sample row, written out as a line of a load file, loads whole.
TEST_P(Plantilla, LaFilaDeEjemploSeCargaSinRechazo)
{
    const FormatoCarga f = formato(QString::fromLatin1(GetParam()));
    QStringList ejemplo = filas_plantilla(f).value(1);
    while (ejemplo.size() < f.campos.size())
        ejemplo << QString();
    Mundo m(f);
    int resultado = 0;
    EXPECT_EQ(m.carga(ejemplo.join(u'|'), resultado), QString());
    EXPECT_EQ(resultado, kCargaCompleta);
    const bool definitiva = f.clave == QLatin1String("definitiva");
    const QString tabla = definitiva ? QStringLiteral("definitiva") : QStringLiteral("retencion_mercantil");
    EXPECT_EQ(m.entorno.cuenta_anio(QStringLiteral("10"), tabla), 1);
}


// Each field the load checks by its rule alone says in the description what the rule does: its
// name, whether it is required, whether an empty amount counts 0, a net income above 0, the most
// characters it takes and the whole numbers it takes. The most characters of an amount, the same
// for all, the saving note says once.
TEST_P(Plantilla, LaDescripcionDiceLaReglaDeCadaCampo)
{
    const FormatoCarga f = formato(QString::fromLatin1(GetParam()));
    const QList<ReglaCampo> reglas = f.clave == QLatin1String("definitiva") ? reglas_definitiva() : reglas_retencion();
    ASSERT_FALSE(reglas.isEmpty());
    for (const ReglaCampo& r : reglas) {
        const qsizetype i = r.numero - f.campos.first().numero;
        ASSERT_TRUE(i >= 0 && i < f.campos.size()) << r.numero;
        const CampoCarga& c = f.campos[i];
        SCOPED_TRACE(c.nombre.toStdString());
        EXPECT_EQ(c.nombre, QString::fromUtf8(r.nombre));
        const bool requerido = r.vacio == SiVacio::Obligatorio || r.vacio == SiVacio::NoValido;
        EXPECT_EQ(c.uso.startsWith(QStringLiteral("Obligatorio")), requerido) << c.uso.toStdString();
        EXPECT_EQ(c.uso.contains(QStringLiteral("vacío cuenta 0")), r.vacio == SiVacio::Cero) << c.uso.toStdString();
        EXPECT_EQ(c.uso.contains(QStringLiteral("mayor que 0")), r.prueba == Prueba::ImportePositivo) << c.uso.toStdString();
        const bool importe = r.prueba == Prueba::Importe || r.prueba == Prueba::ImportePositivo;
        const int largo = importe ? 0 : r.largo;
        EXPECT_EQ(c.descripcion.contains(QStringLiteral("a lo más ")), largo > 0) << c.descripcion.toStdString();
        if (largo > 0) {
            EXPECT_TRUE(c.descripcion.contains(QStringLiteral("a lo más %1").arg(largo))) << c.descripcion.toStdString();
        }
        if (importe && r.largo > 0) {
            EXPECT_TRUE(f.guardar.contains(QStringLiteral("a lo más %1 caracteres").arg(r.largo))) << f.guardar.toStdString();
        }
        if (r.prueba == Prueba::Entero) {
            EXPECT_TRUE(c.descripcion.contains(QStringLiteral("número entero del 0 al %1").arg(r.mayor))) << c.descripcion.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formatos, Plantilla, ::testing::Values("definitiva", "retencion"));

// The final-declaration template filled as a user fills it, each value put in the column its
// header names, for three employees with 0, 1 and 2 other employers, and saved as a spreadsheet
// saves "|" text here: UTF-8, every column of the sheet on every line, LF line ends.
TEST(PlantillaLlena, TresEmpleadosConCeroUnoYDosOtrosPatronosSeCarganSinRechazo)
{
    const FormatoCarga f = formato(QStringLiteral("definitiva"));
    const QList<QStringList> hoja = filas_plantilla(f);
    ASSERT_EQ(hoja.size(), 2);
    const QStringList titulos = hoja[0];
    ASSERT_EQ(titulos.size(), 45);
    auto columna = [&](const QString& titulo) {
        const qsizetype i = titulos.indexOf(titulo);
        EXPECT_GE(i, 0) << titulo.toStdString();
        return i;
    };
    struct Empleado {
        QString nit, nombre;
        int otros;
    };
    const Empleado empleados[] = {{nit(QStringLiteral("201")), QStringLiteral("Castillo Méndez, Julio César"), 0},
                                  {nit(QStringLiteral("202")), QStringLiteral("López Ramírez, Sofía"), 1},
                                  {nit(QStringLiteral("203")), QStringLiteral("Peña Núñez, José"), 2}};
    QByteArray archivo;
    int constancia = 1501;
    for (const Empleado& e : empleados) {
        QStringList fila = hoja[1];
        while (fila.size() < titulos.size())
            fila << QString();
        fila[columna(QStringLiteral("NIT del sujeto"))] = e.nit;
        fila[columna(QStringLiteral("Nombre Asalariado"))] = e.nombre;
        fila[columna(QStringLiteral("Numero de Constancia"))] = QString::number(constancia++);
        for (int k = e.otros + 1; k <= 3; ++k)
            for (const QString& parte : {QStringLiteral("NIT del patrono %1"), QStringLiteral("Nombre del patrono %1"),
                                         QStringLiteral("Renta del patrono %1")})
                fila[columna(parte.arg(k))].clear();
        archivo += fila.join(u'|').toUtf8() + '\n';
    }
    Mundo m(f);
    int resultado = 0;
    EXPECT_EQ(m.carga_archivo_de(archivo, resultado), QString());
    EXPECT_EQ(resultado, kCargaCompleta);
    EXPECT_EQ(m.entorno.lista_anio(QStringLiteral("10"), QStringLiteral("SELECT d.nit_sujeto || ' ' || (SELECT count(*) FROM otro_patrono_proye o "
                                                                       "WHERE o.nit_sujeto = d.nit_sujeto) AS fila FROM definitiva d ORDER BY d.rowid")),
              (QStringList{empleados[0].nit + QStringLiteral(" 0"), empleados[1].nit + QStringLiteral(" 1"), empleados[2].nit + QStringLiteral(" 2")}));
    for (const Empleado& e : empleados)
        EXPECT_EQ(m.entorno.consulta_principal(QStringLiteral("SELECT nombre_sujeto FROM sujeto_retencion WHERE nit_sujeto = ?"), {e.nit})
                      .campo(QStringLiteral("nombre_sujeto")).toString(),
                  e.nombre);
}

// The sample row's figures are the ones the final declaration computes from its typed amounts
// with the program's own scale, and its certificate value the one the declaration would store:
// a user who copies the sample learns the right tax.
TEST(PlantillaEjemplo, SusCifrasSonLasQueCalculaLaDefinitiva)
{
    QStringList e = filas_plantilla(formato(QStringLiteral("definitiva"))).value(1);
    while (e.size() < 45)
        e << QString();
    e.prepend(QString());  // fields numbered from 1
    ModeloDefinitiva m;
    m.casilla21 = e[16];
    m.casilla24 = e[39];
    m.casilla27 = e[42];
    m.casilla30 = e[45];
    QString* deducciones[] = {&m.Casilla32, &m.Casilla33, &m.Casilla34, &m.Casilla35, &m.Casilla36, &m.Casilla37, &m.Casilla38};
    for (int i = 0; i < 7; ++i)
        *deducciones[i] = e[18 + i];
    m.Casilla48 = e[28];
    m.Casilla50 = e[30];
    m.Casilla52 = e[32];
    EntradasDefinitiva entradas;
    entradas.fin_periodo = QDate(2010, 12, 31);
    entradas.inicio = QDate::fromString(e[14], QStringLiteral("dd/MM/yyyy"));
    entradas.fin = e[15];
    const ResultadoDefinitiva r = calcula_definitiva(m, entradas);
    ASSERT_TRUE(r.completo);
    const std::pair<int, const QString*> calculados[] = {{17, &m.Casilla31}, {25, &m.Casilla39}, {26, &m.Casilla40}, {27, &m.Casilla42},
                                                         {29, &m.Casilla49}, {31, &m.Casilla51}, {33, &m.Casilla53}, {34, &m.Casilla54}};
    for (const auto& [campo, casilla] : calculados)
        EXPECT_EQ(e[campo].toDouble(), casilla->trimmed().toDouble()) << "campo " << campo;
    EXPECT_EQ(e[36].toDouble(), calcula_valor_constancia(m, 0));
}

// A bad value in one column of the sample row is refused by the load with a text naming that
// column's field, by its number and its name: the columns are the loader's fields, in its order.
struct CasoColumna {
    const char* formato;
    int campo;  // as the load numbers it
    const char* valor;
    const char* caso = "";  // tells apart two values of one field
};

class ColumnaDeLaPlantilla : public ::testing::TestWithParam<CasoColumna> {};

TEST_P(ColumnaDeLaPlantilla, ElRechazoNombraSuCampo)
{
    const CasoColumna& c = GetParam();
    const FormatoCarga f = formato(QString::fromLatin1(c.formato));
    QStringList fila = filas_plantilla(f).value(1);
    while (fila.size() < f.campos.size())
        fila << QString();
    const int i = c.campo - f.campos.first().numero;
    ASSERT_TRUE(i >= 0 && i < fila.size());
    fila[i] = QString::fromUtf8(c.valor);
    Mundo m(f);
    int resultado = 0;
    const QString texto = m.carga(fila.join(u'|'), resultado);
    EXPECT_EQ(resultado, kCargaConErrores) << texto.toStdString();
    // The field's name as the template's header shows it, and its number where the text gives one.
    const QString nombre = filas_plantilla(f).value(0).value(i).trimmed();
    EXPECT_TRUE(texto.contains(nombre, Qt::CaseInsensitive)) << texto.toStdString() << " / " << nombre.toStdString();
    const QRegularExpressionMatch numero = QRegularExpression(QStringLiteral("campo (\\d+)")).match(texto);
    if (numero.hasMatch()) {
        EXPECT_EQ(numero.captured(1).toInt(), c.campo) << texto.toStdString();
    }
}

const std::string kNombre81(81, 'N');

std::vector<CasoColumna> casos_columna()
{
    std::vector<CasoColumna> r = {
        {"definitiva", 1, ""},          {"definitiva", 2, "Ana#"},      {"definitiva", 3, ""},
        {"definitiva", 4, "5/20"},      {"definitiva", 5, "(3)"},       {"definitiva", 6, ""},
        {"definitiva", 7, "Centro!"},   {"definitiva", 8, "99"},        {"definitiva", 9, "999"},
        {"definitiva", 10, ""},         {"definitiva", 11, "22=1"},     {"definitiva", 13, "sin-arroba"},
        {"definitiva", 14, "32/13/2009"}, {"definitiva", 15, "31/02/2010"}, {"definitiva", 35, "abc"},
        {"definitiva", 36, "-5"},       {"definitiva", 37, "1234"},     {"definitiva", 38, "Flores?"},
        {"definitiva", 39, "seis mil"}, {"definitiva", 40, ""},         {"definitiva", 41, ""},
        {"definitiva", 42, "x"},        {"definitiva", 43, "1234"},     {"definitiva", 44, "Unidos#"},
        {"definitiva", 45, ""},
        {"retencion", 0, "-5"},         {"retencion", 0, "0", "cero"},  {"retencion", 2, kNombre81.c_str(), "largo"},
        {"definitiva", 6, "100", "larga"},
        {"retencion", 1, "1234"},       {"retencion", 2, "Rápidos#"},   {"retencion", 3, "7"},
        {"retencion", 4, "11"},         {"retencion", 5, "1.2.3"},      {"retencion", 6, "x"},
    };
    for (int campo = 16; campo <= 34; ++campo)
        r.push_back({"definitiva", campo, "12a"});
    return r;
}

INSTANTIATE_TEST_SUITE_P(Campos, ColumnaDeLaPlantilla, ::testing::ValuesIn(casos_columna()),
                         [](const auto& info) {
                             return std::string(info.param.formato) + "_" + std::to_string(info.param.campo) +
                                    (*info.param.caso ? "_" + std::string(info.param.caso) : std::string());
                         });

// The template's note says where a Tab within a cell is dropped: in every column of the
// certificates' template and in columns 1 to 34 of the final declarations'. There the sample row
// with a Tab inside one cell stores what the sample row stores; in an other employer's NIT or
// name it refuses the line.
struct CasoTabulador {
    const char* formato;
    int campo;
    bool se_quita;
};

void PrintTo(const CasoTabulador& c, std::ostream* os) { *os << c.formato << "_" << c.campo; }

// The sample row, padded to every field, loaded alone, with a Tab put in the field numbered
// `campo` when one is given (after its first character, if it has one): the log's text, the
// outcome and what both files hold then.
struct CargaDeLaMuestra {
    QString log;
    int resultado = 0;
    std::string guardado;
};

CargaDeLaMuestra carga_muestra(const FormatoCarga& f, int campo = -1)
{
    QStringList fila = filas_plantilla(f).value(1);
    while (fila.size() < f.campos.size())
        fila << QString();
    if (campo >= 0) {
        QString& v = fila[campo - f.campos.first().numero];
        v.insert(std::min<qsizetype>(1, v.size()), u'\t');
    }
    Mundo m(f);
    CargaDeLaMuestra r;
    r.log = m.carga_archivo_de(fila.join(u'|').toUtf8() + "\r\n", r.resultado);
    r.guardado = m.entorno.foto_principal({QStringLiteral("sujeto_retencion"), QStringLiteral("otro_patrono"), QStringLiteral("proveedor")}) +
                 m.entorno.foto_anio(QStringLiteral("10"), {QStringLiteral("definitiva"), QStringLiteral("retencion_asalariado"),
                                                            QStringLiteral("otro_patrono_proye"), QStringLiteral("retencion_mercantil")});
    return r;
}

class TabuladorEnUnaCelda : public ::testing::TestWithParam<CasoTabulador> {};

TEST_P(TabuladorEnUnaCelda, SeQuitaORechazaLaLineaComoDiceLaNota)
{
    const CasoTabulador& c = GetParam();
    const FormatoCarga f = formato(QString::fromLatin1(c.formato));
    const CargaDeLaMuestra con_tabulador = carga_muestra(f, c.campo);
    if (c.se_quita) {
        EXPECT_EQ(con_tabulador.log, QString());
        EXPECT_EQ(con_tabulador.resultado, kCargaCompleta);
        EXPECT_EQ(con_tabulador.guardado, carga_muestra(f).guardado);
    } else {
        EXPECT_EQ(con_tabulador.resultado, kCargaConErrores);
        EXPECT_TRUE(con_tabulador.log.endsWith(QStringLiteral("contiene caracteres de control (invisibles)"))) << con_tabulador.log.toStdString();
    }
}

std::vector<CasoTabulador> casos_tabulador()
{
    std::vector<CasoTabulador> r;
    for (int campo = 0; campo <= 6; ++campo)
        r.push_back({"retencion", campo, true});
    for (int campo = 1; campo <= 34; ++campo)
        r.push_back({"definitiva", campo, true});
    r.push_back({"definitiva", 37, false});
    r.push_back({"definitiva", 38, false});
    return r;
}

INSTANTIATE_TEST_SUITE_P(Campos, TabuladorEnUnaCelda, ::testing::ValuesIn(casos_tabulador()),
                         [](const auto& info) { return std::string(info.param.formato) + "_" + std::to_string(info.param.campo); });

// Every department and municipality the program knows, with the same codes and names.
TEST(Departamentos, LaHojaTieneLosCodigosDeLaInstalacion)
{
    EntornoPrueba e;
    const QString ruta = en_programa(QStringLiteral("Departamentos.xlsx"));
    EXPECT_EQ(hojas_xlsx(ruta), QStringList({QStringLiteral("Departamentos"), QStringLiteral("Municipios")}));

    QList<QStringList> esperados{{QStringLiteral("Codigo Departamento"), QStringLiteral("Departamento")}};
    for (Recordset rs = e.consulta_principal(QStringLiteral("SELECT codigo_departamento, departamento FROM departamento "
                                                            "ORDER BY codigo_departamento"));
         !rs.eof(); rs.siguiente())
        esperados << QStringList{rs.campo(QStringLiteral("codigo_departamento")).toString(), rs.campo(QStringLiteral("departamento")).toString()};
    EXPECT_GT(esperados.size(), 1);
    EXPECT_EQ(filas_xlsx(ruta, QStringLiteral("Departamentos")), esperados);

    esperados = {{QStringLiteral("Codigo Departamento"), QStringLiteral("Departamento"), QStringLiteral("Codigo Municipio"),
                  QStringLiteral("Municipio")}};
    for (Recordset rs = e.consulta_principal(QStringLiteral(
             "SELECT m.codigo_depto, d.departamento, m.codigo_municipio, m.municipio FROM municipio m "
             "JOIN departamento d ON d.codigo_departamento = m.codigo_depto ORDER BY m.codigo_depto, m.codigo_municipio"));
         !rs.eof(); rs.siguiente())
        esperados << QStringList{rs.campo(QStringLiteral("codigo_depto")).toString(), rs.campo(QStringLiteral("departamento")).toString(), rs.campo(QStringLiteral("codigo_municipio")).toString(), rs.campo(QStringLiteral("municipio")).toString()};
    EXPECT_GT(esperados.size(), 1);
    EXPECT_EQ(filas_xlsx(ruta, QStringLiteral("Municipios")), esperados);
}

}  // namespace
