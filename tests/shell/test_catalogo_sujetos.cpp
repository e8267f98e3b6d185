// The catalogue questions every subsystem asks through one routine each: whether an agent has
// an employee, whether the employee still works (for the agent, or for exactly one agent), the
// employee's dates as stored, and the NITs of the employees a condition takes.
#include "shell/AccesoDatos.h"
#include "shell/CatalogoSujetos.h"
#include "tests/support/EntornoPrueba.h"
#include <gtest/gtest.h>
#include <optional>

namespace {

const QString kAgente = QStringLiteral("124");
const QString kOtro = QStringLiteral("35");

// One catalogue for every case: employees present, absent, with another agent, with two
// agents, with an end date, without a start date.
class CatalogoSujetos : public ::testing::Test {
protected:
    CatalogoSujetos()
    {
        e.agrega_agente(kAgente);
        e.agrega_agente(kOtro);
        e.agrega_sujeto(QStringLiteral("6K"), kAgente, QStringLiteral("Activa aquí"), QStringLiteral("2010-01-01"));
        e.agrega_sujeto(QStringLiteral("6K"), kOtro, QStringLiteral("De baja allá"), QStringLiteral("2009-01-01"),
                        QStringLiteral("2009-12-31"));
        e.agrega_sujeto(QStringLiteral("0"), kOtro, QStringLiteral("Solo allá"), QStringLiteral("2010-01-01"));
        e.agrega_sujeto(QStringLiteral("19"), kAgente, QStringLiteral("Con dos agentes"), QStringLiteral("2010-03-01"));
        e.agrega_sujeto(QStringLiteral("19"), kOtro, QStringLiteral("Con dos agentes"), QStringLiteral("2010-04-01"));
        e.agrega_sujeto(QStringLiteral("27"), kAgente, QStringLiteral("De baja aquí"), QStringLiteral("2010-02-01"),
                        QStringLiteral("2010-05-31"));
        e.inserta(filas::sujeto(QStringLiteral("31"), kAgente).con("finicio_sujeto", QVariant()));
    }
    EntornoPrueba e;
};

struct CasoSujeto {
    const char* nit;
    std::optional<QString> agente;  // none: any agent
    bool del_agente;                // sujeto_del_agente (with an agent only)
    bool activo;                    // sujeto_activo
};

TEST_F(CatalogoSujetos, SujetoDelAgenteYSujetoActivo)
{
    const CasoSujeto casos[] = {
        {"6K", kAgente, true, true},
        {"6k", kAgente, true, true},     // NITs compare without case
        {"6K", kOtro, true, false},      // ended with that agent
        {"0", kAgente, false, false},    // another agent's employee
        {"0", kOtro, true, true},
        {"19", kAgente, true, true},     // one row for each agent
        {"27", kAgente, true, false},    // an end date: in the catalogue, no longer working
        {"31", kAgente, true, true},
        {"99", kAgente, false, false},   // nowhere
        // Without an agent, exactly one row without an end date among every agent's.
        {"6K", std::nullopt, false, true},  // the ended row elsewhere does not count
        {"0", std::nullopt, false, true},
        {"19", std::nullopt, false, false}, // working for two agents
        {"27", std::nullopt, false, false},
        {"99", std::nullopt, false, false},
    };
    auto cn = abre_conexion();
    for (const CasoSujeto& c : casos) {
        const QString nit = QString::fromLatin1(c.nit);
        const std::string de = c.nit + std::string(" / ") + c.agente.value_or(QStringLiteral("cualquiera")).toStdString();
        if (c.agente)
            EXPECT_EQ(sujeto_del_agente(*cn, nit, *c.agente), c.del_agente) << de;
        EXPECT_EQ(sujeto_activo(*cn, nit, c.agente), c.activo) << de;
    }
}

// A stored value as the case table writes it: "null" for a null.
QString texto(const QVariant& v) { return v.isNull() ? QStringLiteral("null") : v.toString(); }

TEST_F(CatalogoSujetos, FechasComoEstanGuardadas)
{
    const struct {
        const char* nit;
        QString agente;
        const char* fechas;  // "inicio fin", or nullptr when the agent has no such employee
    } casos[] = {
        {"6K", kAgente, "2010-01-01 null"},  // still working: no end
        {"6k", kAgente, "2010-01-01 null"},
        {"6K", kOtro, "2009-01-01 2009-12-31"},
        {"19", kOtro, "2010-04-01 null"},    // the agent's own row of an employee of two agents
        {"27", kAgente, "2010-02-01 2010-05-31"},
        {"31", kAgente, "null null"},        // in the catalogue without a start date
        {"0", kAgente, nullptr},             // another agent's employee
        {"99", kAgente, nullptr},
    };
    auto cn = abre_conexion();
    for (const auto& c : casos) {
        const std::optional<FechasCatalogo> f = fechas_en_catalogo(*cn, QString::fromLatin1(c.nit), c.agente);
        if (!c.fechas) {
            EXPECT_FALSE(f.has_value()) << c.nit;
            continue;
        }
        ASSERT_TRUE(f.has_value()) << c.nit;
        EXPECT_EQ(texto(f->inicio) + u' ' + texto(f->fin), QString::fromLatin1(c.fechas)) << c.nit;
    }
}

// The readers that take a row get the same row with the employee's name.
TEST_F(CatalogoSujetos, FilaConNombreYFechas)
{
    auto cn = abre_conexion();
    const Recordset rs = sujeto_con_fechas(*cn, QStringLiteral("19"), kOtro);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.campo("nombre_sujeto").toString(), QStringLiteral("Con dos agentes"));
    EXPECT_EQ(rs.campo("finicio_sujeto").toString(), QStringLiteral("2010-04-01"));
    EXPECT_TRUE(rs.campo("ffin_sujeto").isNull());
    EXPECT_TRUE(sujeto_con_fechas(*cn, QStringLiteral("0"), kAgente).eof());
}

TEST_F(CatalogoSujetos, NitsDeSujetosEnElOrdenPedido)
{
    auto cn = abre_conexion();
    const QStringList guardados{QStringLiteral("6K"), QStringLiteral("19"), QStringLiteral("27"), QStringLiteral("31")};
    EXPECT_EQ(nits_de_sujetos(*cn, "nit_agente = ?", {kAgente}), guardados);
    EXPECT_EQ(nits_de_sujetos(*cn, "nit_agente = ?", {kAgente}, "nit_sujeto"),
              (QStringList{QStringLiteral("19"), QStringLiteral("27"), QStringLiteral("31"), QStringLiteral("6K")}));
    EXPECT_EQ(nits_de_sujetos(*cn, "nit_agente = ? AND ffin_sujeto IS NULL", {kAgente}),
              (QStringList{QStringLiteral("6K"), QStringLiteral("19"), QStringLiteral("31")}));
    EXPECT_TRUE(nits_de_sujetos(*cn, "nit_agente = ?", {QStringLiteral("999")}).isEmpty());
}

} // namespace
