#include "certificates/CGeneraCAsalariado.h"
#include "certificates/CImprimeConstAsalariado.h"
#include "tests/support/EntornoPrueba.h"
#include <gtest/gtest.h>

namespace {

const QString kAgente = QStringLiteral("35");
const QString kAnio = QStringLiteral("10");
const QString kExito = QStringLiteral("La información ha sido almacenada con éxito");
const QString kSinRango = QStringLiteral("Se acabaron los correlativos, favor de solicitar mas");

class Generacion : public ::testing::Test {
protected:
    EntornoPrueba entorno;
    Generacion() { entorno.periodo_anual(2010, kAgente); }

    void rango(qint64 de, qint64 a, qint64 actual = -1)
    {
        entorno.sql_principal(QStringLiteral("INSERT INTO rango_correlativo (de, a, no_resol, fecha_ingreso, actual, status, nit_agente) "
                                             "VALUES (?, ?, ?, '2010-01-01', ?, 'A', ?)"),
                              {de, a, QStringLiteral("R%1").arg(de), actual < 0 ? de : actual, kAgente});
    }
    // A final declaration with the amounts the certificate copies.
    void definitiva(const QString& sujeto, double valor, const QVariant& credito = 120.5, const QVariant& status = QVariant(),
                    const QString& agente = kAgente)
    {
        entorno.sql_anio(kAnio, QStringLiteral("INSERT INTO definitiva (nit_sujeto, nit_agente, renta_imponible, credito_por_iva, "
                                               "VALOR_CONSTANCIA, status) VALUES (?, ?, 50000.25, ?, ?, ?)"),
                         {sujeto, agente, credito, valor, status});
    }
    // Every certificate as "employee:number:credit:value:date", in stored order.
    QStringList constancias()
    {
        Recordset rs = entorno.consulta_anio(kAnio, QStringLiteral("SELECT nit_sujeto, correlativo_utilizado, credito_por_iva, "
                                                                   "VALOR_CONSTANCIA, fecha_constancia, nit_agente, renta_imponible "
                                                                   "FROM retencion_asalariado ORDER BY rowid"));
        QStringList l;
        for (; !rs.eof(); rs.siguiente()) {
            EXPECT_EQ(rs.campo(QStringLiteral("nit_agente")).toString(), kAgente);
            EXPECT_EQ(rs.campo(QStringLiteral("renta_imponible")).toDouble(), 50000.25);
            l << QStringLiteral("%1:%2:%3:%4:%5").arg(rs.campo(QStringLiteral("nit_sujeto")).toString(), rs.campo(QStringLiteral("correlativo_utilizado")).toString(), rs.campo(QStringLiteral("credito_por_iva")).toString(),
                                                      rs.campo(QStringLiteral("VALOR_CONSTANCIA")).toString(), rs.campo(QStringLiteral("fecha_constancia")).toString());
        }
        return l;
    }
    QStringList marcas()
    {
        Recordset rs = entorno.consulta_anio(kAnio, QStringLiteral("SELECT nit_sujeto || ':' || ifnull(status, '') AS valor FROM definitiva ORDER BY rowid"));
        QStringList l;
        for (; !rs.eof(); rs.siguiente())
            l << rs.campo(QStringLiteral("valor")).toString();
        return l;
    }
};

TEST_F(Generacion, CertificaLasAptasConFechaCreditoYMarca)
{
    rango(1, 100);
    entorno.agrega_sujeto(QStringLiteral("A1"), kAgente, QStringLiteral("Se fue"), QStringLiteral("2010-01-01"), QStringLiteral("2010-06-15"));
    entorno.agrega_sujeto(QStringLiteral("B2"), kAgente, QStringLiteral("Sigue"), QStringLiteral("2010-01-01"));
    definitiva(QStringLiteral("A1"), 300);
    definitiva(QStringLiteral("B2"), 400, QVariant());                        // no VAT credit: stored as 0
    definitiva(QStringLiteral("C3"), 0);                                      // nothing to certify
    definitiva(QStringLiteral("D4"), 500, 1, QStringLiteral("G"));            // already certified
    definitiva(QStringLiteral("E5"), 600, 2, QString());                      // empty status counts as none; no catalogue row
    definitiva(QStringLiteral("F6"), 700, 3, QVariant(), QStringLiteral("99"));  // another agent
    int ultimo = 0;
    EXPECT_EQ(genera_constancias_asalariados(kAnio, kAgente, [&](int hechas, int total) {
                  EXPECT_EQ(total, 3);
                  EXPECT_GT(hechas, ultimo);
                  ultimo = hechas;
              }),
              kGeneracionHecha);
    EXPECT_EQ(ultimo, 3);
    EXPECT_EQ(constancias(), (QStringList{QStringLiteral("A1:1:120.5:300:2010-06-15"), QStringLiteral("B2:2:0:400:2010-12-31"),
                                          QStringLiteral("E5:3:2:600:2010-12-31")}));
    EXPECT_EQ(marcas(), (QStringList{QStringLiteral("A1:G"), QStringLiteral("B2:G"), QStringLiteral("C3:"), QStringLiteral("D4:G"),
                                     QStringLiteral("E5:G"), QStringLiteral("F6:")}));
    // The one left without a certificate is named, and why.
    EXPECT_EQ(entorno.mensajes.textos(), QStringList{kExito + QStringLiteral("\n\nQuedó sin constancia esta declaración definitiva, porque "
                                                                             "su valor de constancia está vacío o no es mayor que 0:\nNIT C3")});

    // A second run finds nothing left, also after a certificate was deleted.
    entorno.mensajes.olvida();
    const ConstanciaAsalariado primera = carga_constancias_asalariados(kAnio, kAgente).first();
    EXPECT_EQ(elimina_constancia_asalariado(kAnio, primera), 1);
    EXPECT_EQ(elimina_constancia_asalariado(kAnio, primera), 0);
    EXPECT_EQ(genera_constancias_asalariados(kAnio, kAgente), kSinDeclaracionesAptas);
    EXPECT_EQ(constancias().size(), 2);
    EXPECT_TRUE(entorno.mensajes.cajas().isEmpty());
}

TEST_F(Generacion, ElRangoSeAcabaALaTerceraYLaSiguienteCorridaHaceElResto)
{
    rango(1, 3);
    for (const char* s : {"S1", "S2", "S3", "S4", "S5"})
        definitiva(QString::fromLatin1(s), 100);
    EXPECT_EQ(genera_constancias_asalariados(kAnio, kAgente), kGeneracionHecha);
    EXPECT_EQ(constancias().size(), 3);
    EXPECT_EQ(marcas(), (QStringList{QStringLiteral("S1:G"), QStringLiteral("S2:G"), QStringLiteral("S3:G"), QStringLiteral("S4:"),
                                     QStringLiteral("S5:")}));
    const QString aviso = QStringLiteral("Es necesario que solicite una nueva resolución, ya que solo le quedan %1 correlativos ");
    EXPECT_EQ(entorno.mensajes.textos(), (QStringList{aviso.arg(2), aviso.arg(1), kSinRango}));

    entorno.mensajes.olvida();
    entorno.sql_principal(QStringLiteral("INSERT INTO rango_correlativo (de, a, no_resol, fecha_ingreso, actual, status, nit_agente) "
                                         "VALUES (10, 40, 'R10', '2010-02-01', 10, 'A', ?)"), {kAgente});
    EXPECT_EQ(genera_constancias_asalariados(kAnio, kAgente), kGeneracionHecha);
    EXPECT_EQ(constancias().mid(3), (QStringList{QStringLiteral("S4:10:120.5:100:2010-12-31"), QStringLiteral("S5:11:120.5:100:2010-12-31")}));
    EXPECT_EQ(entorno.mensajes.textos(), QStringList{kExito});
}

TEST_F(Generacion, UnaFallaAlGuardarDeshaceEsaDeclaracionYPara)
{
    rango(1, 100);
    for (const char* s : {"S1", "S2", "S3"})
        definitiva(QString::fromLatin1(s), 100);
    entorno.sql_anio(kAnio, QStringLiteral("CREATE TRIGGER rechaza BEFORE INSERT ON retencion_asalariado WHEN NEW.nit_sujeto = 'S2' "
                                           "BEGIN SELECT RAISE(ABORT, 'rechazada'); END"));
    EXPECT_EQ(genera_constancias_asalariados(kAnio, kAgente), kGeneracionHecha);
    EXPECT_EQ(constancias(), QStringList{QStringLiteral("S1:1:120.5:100:2010-12-31")});
    EXPECT_EQ(marcas(), (QStringList{QStringLiteral("S1:G"), QStringLiteral("S2:"), QStringLiteral("S3:")}));
    EXPECT_EQ(entorno.mensajes.textos(), QStringList{QStringLiteral("Error en la BD")});
    EXPECT_EQ(entorno.mensajes.cajas().first().icono, Icono::Critico);
    // The failed declaration's number went back with it.
    EXPECT_EQ(entorno.consulta_principal(QStringLiteral("SELECT actual FROM rango_correlativo")).campo(QStringLiteral("actual")).toInt(), 2);
}

TEST_F(Generacion, SinRangoNoCertificaNada)
{
    definitiva(QStringLiteral("S1"), 100);
    EXPECT_EQ(genera_constancias_asalariados(kAnio, kAgente), kGeneracionHecha);
    EXPECT_TRUE(constancias().isEmpty());
    EXPECT_EQ(marcas(), QStringList{QStringLiteral("S1:")});
    EXPECT_EQ(entorno.mensajes.textos(), QStringList{kSinRango});
}

TEST_F(Generacion, DieciseisUltimosNumerosAvisanDeQuinceAUno)
{
    rango(1, 100, 85);
    for (int i = 0; i < 16; ++i)
        definitiva(QStringLiteral("S%1").arg(i), 10);
    EXPECT_EQ(genera_constancias_asalariados(kAnio, kAgente), kGeneracionHecha);
    QStringList esperado;
    for (int n = 15; n >= 1; --n)
        esperado << QStringLiteral("Es necesario que solicite una nueva resolución, ya que solo le quedan %1 correlativos ").arg(n);
    esperado << kExito;
    EXPECT_EQ(entorno.mensajes.textos(), esperado);
    EXPECT_EQ(entorno.consulta_principal(QStringLiteral("SELECT status FROM rango_correlativo")).campo(QStringLiteral("status")).toString(), QStringLiteral("T"));
}

TEST(FechaImpresa, DiaSinCeroMesEnEspanolYAnio)
{
    const FechaImpresa f = fecha_impresa(QDate(2010, 3, 5));
    EXPECT_EQ(f.dia, QStringLiteral("5"));
    EXPECT_EQ(f.mes, QStringLiteral("marzo"));
    EXPECT_EQ(f.anio, QStringLiteral("2010"));
    const FechaImpresa vacia = fecha_impresa(QDate());
    EXPECT_TRUE(vacia.dia.isEmpty() && vacia.mes.isEmpty() && vacia.anio.isEmpty());
}

} // namespace
