// A certificate number a load line gives is stored as it comes, whatever the agent's ranges and
// the certificates stored hold, and a file loaded again is stored again: the help tells the user
// so, and these tests hold the load to it.
#include "certificates/CAnexoConstancia.h"
#include "exchange/CCargaDocumento.h"
#include "tests/exchange/PruebaCarga.h"
#include "tests/support/Filas.h"
#include "tests/support/LineasCarga.h"
#include <gtest/gtest.h>

namespace {

using namespace prueba_carga;

QList<qint64> numeros(Recordset rs)
{
    QList<qint64> r;
    for (; !rs.eof(); rs.siguiente())
        r << rs.campo(QStringLiteral("correlativo_utilizado")).toLongLong();
    return r;
}

long long actual_del_rango(EntornoPrueba& entorno)
{
    return entorno.consulta_principal(QStringLiteral("SELECT actual FROM rango_correlativo")).campo(QStringLiteral("actual")).toLongLong();
}

// Two suppliers' certificates "5" in one month, one beyond the agent's range, and a certificate
// 5 already stored: every line is stored with its own number, the range gives none, and the
// month's annex lists them all. Loaded again, the file is stored a second time.
TEST_F(CargaRetencion, UnNumeroDadoNoSeComparaYUnArchivoCargadoDosVecesSeGuardaDosVeces)
{
    entorno.inserta(filas::rango(1, 100, kAgente).con("actual", 5));
    const QString uno = nit(QStringLiteral("771")), dos = nit(QStringLiteral("772"));
    entorno.sql_anio(kAnio, QStringLiteral("INSERT INTO retencion_mercantil (nit_agente, mes, anio, nit_proveedor, correlativo_utilizado, "
                                           "actividad, concepto, tarifa, monto, impuesto) VALUES (?, 6, 2010, ?, 5, 1, 1, 5, 10, 0.5)"),
                     {kAgente, uno});
    const QByteArray datos = QStringLiteral("5|%1|Uno|1|1|1000|50\r\n5|%2|Dos|1|1|2000|100\r\n500|%2|Dos|1|1|3000|150\r\n")
                                 .arg(uno, dos)
                                 .toLatin1();
    const QString sql = QStringLiteral("SELECT correlativo_utilizado FROM retencion_mercantil ORDER BY rowid");

    ASSERT_EQ(carga_archivo(escribe(datos), false).resultado, kCargaCompleta);
    EXPECT_EQ(numeros(entorno.consulta_anio(kAnio, sql)), (QList<qint64>{5, 5, 5, 500}));
    ASSERT_EQ(carga_archivo(escribe(datos), false).resultado, kCargaCompleta);
    EXPECT_EQ(numeros(entorno.consulta_anio(kAnio, sql)), (QList<qint64>{5, 5, 5, 500, 5, 5, 500}));
    EXPECT_EQ(actual_del_rango(entorno), 5);
    EXPECT_EQ(cuenta_principal(QStringLiteral("proveedor")), 2);
    EXPECT_TRUE(entorno.mensajes.cajas().isEmpty());

    ASSERT_EQ(crea_anexo(kAnio, kAgente, 6, 2010, 77), 1);
    QList<qint64> anexo;
    for (Recordset rs = entorno.consulta_anio(kAnio, QStringLiteral("SELECT CORRELATIVO FROM detalle_anexo ORDER BY rowid")); !rs.eof();
         rs.siguiente())
        anexo << rs.campo(QStringLiteral("CORRELATIVO")).toLongLong();
    EXPECT_EQ(anexo, (QList<qint64>{5, 5, 5, 500, 5, 5, 500}));
}

// Two employees' certificates "5": both stored, the range untouched. The same file again finds
// each employee with a final declaration, and stores nothing more.
TEST_F(CargaDefinitiva, UnNumeroDadoNoSeComparaYUnaDefinitivaCargadaDosVecesSeRechaza)
{
    entorno.inserta(filas::rango(1, 100, kAgente).con("actual", 5));
    QByteArray datos;
    for (const QString& cuerpo : {QStringLiteral("101"), QStringLiteral("102")}) {
        QStringList f = definitiva_valida(nit(cuerpo));
        f[35] = QStringLiteral("5");
        f[36] = QStringLiteral("100");
        datos += une(f).toUtf8() + "\r\n";
    }
    const QString sql = QStringLiteral("SELECT correlativo_utilizado FROM retencion_asalariado ORDER BY rowid");

    ASSERT_EQ(carga_archivo(escribe(datos), true).resultado, kCargaCompleta);
    EXPECT_EQ(numeros(entorno.consulta_anio(kAnio, sql)), (QList<qint64>{5, 5}));
    const ResultadoCarga otra = carga_archivo(escribe(datos), true);
    EXPECT_EQ(otra.resultado, kCargaConErrores);
    EXPECT_EQ(otra.errores, 2);
    EXPECT_EQ(numeros(entorno.consulta_anio(kAnio, sql)), (QList<qint64>{5, 5}));
    EXPECT_EQ(entorno.cuenta_anio(kAnio, QStringLiteral("definitiva")), 2);
    EXPECT_EQ(actual_del_rango(entorno), 5);
}

} // namespace
