// A table that gains a column at its end (a newer file) still takes and gives back its rows
// through the routines that write it: they name their columns, so the new one keeps its default.
#include "catalogues/CAgente.h"
#include "catalogues/CAgregaExpatronos.h"
#include "catalogues/CAsalariado.h"
#include "catalogues/CProveedor.h"
#include "certificates/CAnexoConstancia.h"
#include "certificates/CCorrelativoConstancia.h"
#include "certificates/CRetencionIPF.h"
#include "withholding/comun/RetencionesPlan.h"
#include "withholding/projected/PlanRetenciones.h"
#include "tests/support/EntornoPrueba.h"
#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace {

const QString kAgente = QStringLiteral("1234567");
const QString kSujeto = QStringLiteral("6K");
const QString kYY = QStringLiteral("10");

enum class Archivo { Principal, Anio };

struct Tabla {
    Archivo archivo;
    const char* nombre;
};

struct Caso {
    const char* nombre;
    std::vector<Tabla> tablas;                    // each gains the column "agregada" before the routine runs
    std::function<void(EntornoPrueba&)> prueba;  // writes through the routine and checks what it reads back
};

void agente_nuevo(EntornoPrueba&)
{
    Agente a{kAgente + QStringLiteral("9"), QStringLiteral("Otro Agente"), QStringLiteral("5a. Calle"), QStringLiteral("1-2"),
             QString(), QStringLiteral("4"), QStringLiteral("Centro"), QStringLiteral("Santa Catarina Pinula"),
             QStringLiteral("Guatemala"), QStringLiteral("2222"), QString(), QString(), QStringLiteral("a@b.com")};
    ASSERT_EQ(inserta_agente(a), AgenteGrabado);
    const std::optional<Agente> leido = lee_agente(a.nit);
    ASSERT_TRUE(leido);
    EXPECT_EQ(leido->nombre, a.nombre);
    EXPECT_EQ(leido->zona, QStringLiteral("4"));
    EXPECT_EQ(leido->municipio, QStringLiteral("2"));
    EXPECT_EQ(leido->departamento, QStringLiteral("1"));
    EXPECT_EQ(leido->email, a.email);
}

void asalariado_nuevo(EntornoPrueba&)
{
    const Asalariado a{.nit = QStringLiteral("9"), .nombre = QStringLiteral("Luis"), .calle = QStringLiteral("4a. Calle"),
                       .casa = QStringLiteral("3-15"), .zona = QStringLiteral("1"), .colonia = QStringLiteral("Centro"),
                       .telefonos = QStringLiteral("5555"), .inicio = QDate(2010, 2, 1)};
    ASSERT_FALSE(graba_asalariado(a, 1, 2));  // false: a new row
    const std::optional<Asalariado> leido = lee_asalariado(a.nit);
    ASSERT_TRUE(leido);
    EXPECT_EQ(leido->nombre, a.nombre);
    EXPECT_EQ(leido->municipio, QStringLiteral("Santa Catarina Pinula"));
    EXPECT_EQ(leido->inicio, a.inicio);
    EXPECT_FALSE(leido->fin.isValid());
}

void proveedor_nuevo(EntornoPrueba&)
{
    ASSERT_EQ(graba_proveedor(QStringLiteral("5"), QStringLiteral("Transportes")), 1);
    const std::optional<Proveedor> leido = lee_proveedor(QStringLiteral("5"));
    ASSERT_TRUE(leido);
    EXPECT_EQ(leido->nombre, QStringLiteral("Transportes"));
}

void expatrono_nuevo(EntornoPrueba& e)
{
    const Expatrono x{kSujeto, QStringLiteral("8"), QStringLiteral("Empresa"), 5000.5, 100.25, QDate(2010, 1, 1), QDate(2010, 1, 31)};
    ASSERT_EQ(graba_expatrono(x), Grabacion::Guardada) << e.mensajes.textos().join(QLatin1Char('|')).toStdString();
    const std::optional<Expatrono> leido = lee_expatrono(kSujeto, x.nit_expatrono);
    ASSERT_TRUE(leido);
    EXPECT_EQ(leido->nombre, x.nombre);
    EXPECT_DOUBLE_EQ(leido->renta, x.renta);
    EXPECT_DOUBLE_EQ(leido->retencion, x.retencion);
    EXPECT_EQ(leido->hasta, x.hasta);
}

void constancia_y_anexo(EntornoPrueba&)
{
    ASSERT_EQ(graba_rango(10, 20, QStringLiteral("R-1"), QDate(2010, 1, 5)), 1);
    const QList<FilaRango> rangos = carga_rangos();
    ASSERT_EQ(rangos.size(), 1);
    EXPECT_EQ(rangos[0].de, 10);
    EXPECT_EQ(rangos[0].a, 20);
    EXPECT_EQ(rangos[0].actual, 10);

    const QString actividad = leyendas_actividades().value(0);
    const ConstanciaIPF c{kAgente,           3, 2010, QStringLiteral("5"), actividad, leyendas_conceptos(actividad).value(0),
                          QStringLiteral("5"), QStringLiteral("1000"), QStringLiteral("50")};
    ASSERT_EQ(graba_constancia(c), 1);
    const QList<FilaConstanciaIPF> filas = lista_constancias(kYY, kAgente, QStringLiteral("5"));
    ASSERT_EQ(filas.size(), 1);
    EXPECT_EQ(filas[0].correlativo, 10);
    EXPECT_EQ(filas[0].concepto, 1);
    EXPECT_DOUBLE_EQ(filas[0].monto, 1000);
    EXPECT_DOUBLE_EQ(filas[0].impuesto, 50);

    ASSERT_EQ(crea_anexo(kYY, kAgente, 3, 2010, 77), 1);
    EXPECT_TRUE(existe_anexo(kYY, kAgente, 3, 2010));
}

void plan_de_retenciones(EntornoPrueba&)
{
    {
        auto anio = abre_conexion_anio(kYY);
        graba_retenciones(*anio, kSujeto, 10, 250.5);
    }
    EXPECT_DOUBLE_EQ(suma_plan_antes_de(kSujeto, 13), 3 * 250.5);
}

class ColumnaAgregada : public ::testing::TestWithParam<Caso> {};

TEST_P(ColumnaAgregada, LaRutinaEscribeYLeeSinTocarla)
{
    EntornoPrueba e;
    e.agrega_agente(kAgente);
    e.periodo_anual(2010, kAgente);
    e.agrega_sujeto(kSujeto, kAgente, QStringLiteral("Ana"), QStringLiteral("2010-06-01"));
    const Caso& c = GetParam();
    const QString agrega = QStringLiteral("ALTER TABLE %1 ADD COLUMN agregada TEXT DEFAULT 'sin tocar'");
    for (const Tabla& t : c.tablas) {
        const QString sql = agrega.arg(QLatin1String(t.nombre));
        t.archivo == Archivo::Principal ? e.sql_principal(sql) : e.sql_anio(kYY, sql);
    }

    c.prueba(e);

    for (const Tabla& t : c.tablas) {
        const QString sql =
            QStringLiteral("SELECT count(*) AS filas, total(agregada = 'sin tocar') AS intactas FROM %1").arg(QLatin1String(t.nombre));
        const Recordset rs = t.archivo == Archivo::Principal ? e.consulta_principal(sql) : e.consulta_anio(kYY, sql);
        EXPECT_GT(rs.campo("filas").toLongLong(), 0) << t.nombre;
        EXPECT_EQ(rs.campo("intactas").toLongLong(), rs.campo("filas").toLongLong()) << t.nombre;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tablas, ColumnaAgregada,
    ::testing::Values(Caso{"Agente", {{Archivo::Principal, "agente_retenedor"}}, agente_nuevo},
                      Caso{"Asalariado", {{Archivo::Principal, "sujeto_retencion"}}, asalariado_nuevo},
                      Caso{"Proveedor", {{Archivo::Principal, "proveedor"}}, proveedor_nuevo},
                      Caso{"Expatrono", {{Archivo::Anio, "expatrono"}}, expatrono_nuevo},
                      Caso{"ConstanciaYAnexo",
                           {{Archivo::Principal, "rango_correlativo"},
                            {Archivo::Anio, "retencion_mercantil"},
                            {Archivo::Anio, "maestro_anexo"},
                            {Archivo::Anio, "detalle_anexo"}},
                           constancia_y_anexo},
                      Caso{"PlanDeRetenciones", {{Archivo::Anio, "retenciones"}}, plan_de_retenciones}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

} // namespace
