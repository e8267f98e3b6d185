/*
 * Tests the annex functions crea_anexo, recrea_anexo and existe_anexo against an EntornoPrueba
 * year database. The fixture's certificado stores one mercantile retention row for year "10", and
 * guardado reads back the stored master and detail rows for agent 35 as comparable strings. The
 * tests show that an annex takes only the given agent's certificates for the given month, with
 * master totals equal to the sums of its details. They also show that crea_anexo and recrea_anexo
 * return 1 on success, kAnexoSinConstancias when no certificates match while the stored annex is
 * kept, and 0 on a failed write while the previous annex is left whole.
 */
#include "certificates/CAnexoConstancia.h"
#include "tests/support/EntornoPrueba.h"
#include <gtest/gtest.h>

namespace {

const QString kAgente = QStringLiteral("35");
const QString kAnio = QStringLiteral("10");

class Anexo : public ::testing::Test {
protected:
    EntornoPrueba entorno;

    // Every row has concept 2 and the same certificate date; month and agent default to 3 and
    // agent 35, and numero becomes the certificate's number.
    void certificado(int numero, double base, double impuesto, int mes = 3, const QString& agente = kAgente)
    {
        entorno.inserta(kAnio, filas::retencion_mercantil(agente, QStringLiteral("P1"))
                                   .con({{"mes", mes}, {"correlativo_utilizado", numero}, {"concepto", 2}, {"monto", base},
                                         {"impuesto", impuesto}, {"fecha_constancia", QStringLiteral("2010-03-30")}}));
    }
    // The stored annex: master "base:tax:form" and details "number:base:tax:form", in stored order.
    QStringList guardado()
    {
        QStringList l;
        Recordset m = entorno.consulta_anio(kAnio, QStringLiteral("SELECT TOTAL_BASE, TOTAL_IMPUESTO, NO_FORMULARIO, anio, mes FROM maestro_anexo "
                                                                  "WHERE nit_agente = ?"), {kAgente});
        for (; !m.eof(); m.siguiente())
            l << QStringLiteral("M %1:%2:%3:%4/%5").arg(m.campo(QStringLiteral("TOTAL_BASE")).toString(), m.campo(QStringLiteral("TOTAL_IMPUESTO")).toString(), m.campo(QStringLiteral("NO_FORMULARIO")).toString(),
                                                      m.campo(QStringLiteral("mes")).toString(), m.campo(QStringLiteral("anio")).toString());
        Recordset d = entorno.consulta_anio(kAnio, QStringLiteral("SELECT CORRELATIVO, BASE, IMPUESTO, NO_FORMULARIO FROM detalle_anexo "
                                                                  "WHERE nit_agente = ? ORDER BY rowid"), {kAgente});
        for (; !d.eof(); d.siguiente())
            l << QStringLiteral("D %1:%2:%3:%4").arg(d.campo(QStringLiteral("CORRELATIVO")).toString(), d.campo(QStringLiteral("BASE")).toString(), d.campo(QStringLiteral("IMPUESTO")).toString(),
                                                   d.campo(QStringLiteral("NO_FORMULARIO")).toString());
        return l;
    }
};

TEST_F(Anexo, TotalesIgualesALaSumaDeLosDetalles)
{
    certificado(1, 0.1, 0.005);
    certificado(2, 0.2, 0.01);
    certificado(3, 1000, 50, 4);        // another month
    certificado(4, 7, 7, 3, QStringLiteral("99"));  // another agent
    EXPECT_FALSE(existe_anexo(kAnio, kAgente, 3, 2010));
    EXPECT_EQ(crea_anexo(kAnio, kAgente, 3, 2010, 555), 1);
    EXPECT_TRUE(existe_anexo(kAnio, kAgente, 3, 2010));
    // The master's totals are built from the same double sums through QVariant, so they match the
    // stored text exactly instead of a rounded 0.3 and 0.015.
    EXPECT_EQ(guardado(), (QStringList{QStringLiteral("M %1:%2:555:3/2010").arg(QVariant(0.1 + 0.2).toString(), QVariant(0.005 + 0.01).toString()),
                                       QStringLiteral("D 1:0.1:0.005:555"), QStringLiteral("D 2:0.2:0.01:555")}));
    // Checks the same equality inside the database: each comparison yields 1 when the totals equal
    // sum() over the details.
    Recordset suma = entorno.consulta_anio(kAnio, QStringLiteral("SELECT (SELECT TOTAL_BASE FROM maestro_anexo) = (SELECT sum(BASE) FROM detalle_anexo) AS base, "
                                                                 "(SELECT TOTAL_IMPUESTO FROM maestro_anexo) = (SELECT sum(IMPUESTO) FROM detalle_anexo) AS impuesto"));
    EXPECT_EQ(suma.campo(QStringLiteral("base")).toInt(), 1);
    EXPECT_EQ(suma.campo(QStringLiteral("impuesto")).toInt(), 1);
}

TEST_F(Anexo, ReemplazoConLosCertificadosActualesYSinEllosConservaElGuardado)
{
    certificado(1, 100, 5);
    ASSERT_EQ(crea_anexo(kAnio, kAgente, 3, 2010, 10), 1);
    certificado(2, 200, 10);
    // Certificate 1 is gone, so the recreated annex must hold only certificate 2 and the new form
    // number 11.
    entorno.sql_anio(kAnio, QStringLiteral("DELETE FROM retencion_mercantil WHERE correlativo_utilizado = 1"));
    EXPECT_EQ(recrea_anexo(kAnio, kAgente, 3, 2010, 11), 1);
    EXPECT_EQ(guardado(), (QStringList{QStringLiteral("M 200:10:11:3/2010"), QStringLiteral("D 2:200:10:11")}));

    entorno.sql_anio(kAnio, QStringLiteral("DELETE FROM retencion_mercantil"));
    // With no certificates left, recreation returns kAnexoSinConstancias and the annex with form
    // 11 stays as it was.
    EXPECT_EQ(recrea_anexo(kAnio, kAgente, 3, 2010, 12), kAnexoSinConstancias);
    EXPECT_EQ(guardado(), (QStringList{QStringLiteral("M 200:10:11:3/2010"), QStringLiteral("D 2:200:10:11")}));
    // No certificates for April, so no April annex is created.
    EXPECT_EQ(crea_anexo(kAnio, kAgente, 4, 2010, 13), kAnexoSinConstancias);
    EXPECT_FALSE(existe_anexo(kAnio, kAgente, 4, 2010));
}

TEST_F(Anexo, UnaFallaNoDejaNadaAMedias)
{
    certificado(1, 100, 5);
    ASSERT_EQ(crea_anexo(kAnio, kAgente, 3, 2010, 10), 1);
    certificado(2, 200, 10);
    // A trigger aborts every insert into maestro_anexo; recreation returns 0 and the old annex
    // with form 10 is still whole, with neither a deleted nor a partly written annex left behind.
    entorno.sql_anio(kAnio, QStringLiteral("CREATE TRIGGER rechaza BEFORE INSERT ON maestro_anexo BEGIN SELECT RAISE(ABORT, 'no'); END"));
    EXPECT_EQ(recrea_anexo(kAnio, kAgente, 3, 2010, 11), 0);
    EXPECT_EQ(guardado(), (QStringList{QStringLiteral("M 100:5:10:3/2010"), QStringLiteral("D 1:100:5:10")}));
}

} // namespace
