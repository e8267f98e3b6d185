// The spreadsheets beside the program, read back as a spreadsheet program reads them: the load
// templates against the line formats the bulk load checks, and the department codes against the
// installation's own reference rows.
#include "exchange/CCargaDocumento.h"
#include "exchange/plantillas/FormatosCarga.h"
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
    QString carga(const QString& linea, int& resultado)
    {
        const QString archivo = entorno.carpeta() + QStringLiteral("/carga.isr");
        QFile f(archivo);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(linea.toLatin1() + "\r\n");
        f.close();
        resultado = carga_archivo(archivo, definitiva_).resultado;
        QFile log(ruta_log_carga(archivo));
        EXPECT_TRUE(log.open(QIODevice::ReadOnly));
        return QString::fromLatin1(log.readAll()).trimmed();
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

INSTANTIATE_TEST_SUITE_P(Formatos, Plantilla, ::testing::Values("definitiva", "retencion"));

// A bad value in one column of the sample row is refused by the load with a text naming that
// column's field, by its number and its name: the columns are the loader's fields, in its order.
struct CasoColumna {
    const char* formato;
    int campo;  // as the load numbers it
    const char* valor;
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
        {"retencion", 1, "1234"},       {"retencion", 2, "Rápidos#"},   {"retencion", 3, "7"},
        {"retencion", 4, "11"},         {"retencion", 5, "1.2.3"},      {"retencion", 6, "x"},
    };
    for (int campo = 16; campo <= 34; ++campo)
        r.push_back({"definitiva", campo, "12a"});
    return r;
}

INSTANTIATE_TEST_SUITE_P(Campos, ColumnaDeLaPlantilla, ::testing::ValuesIn(casos_columna()),
                         [](const auto& info) {
                             return std::string(info.param.formato) + "_" + std::to_string(info.param.campo);
                         });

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
