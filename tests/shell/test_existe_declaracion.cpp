// Whether an employee has a declaration of a kind: the one question the catalogues, the
// declarations and the printing ask of the year file.
#include "shell/AccesoDatos.h"
#include "shell/ExisteDeclaracion.h"
#include "tests/support/EntornoPrueba.h"
#include <gtest/gtest.h>

namespace {

const QString kAgente = QStringLiteral("124");
const QString kOtro = QStringLiteral("35");
const QString kYY = QStringLiteral("10");

class ExisteDeclaracion : public ::testing::Test {
protected:
    ExisteDeclaracion()
    {
        e.inserta(kYY, filas::proyectada(QStringLiteral("6K"), kAgente));
        e.inserta(kYY, filas::actualizada(QStringLiteral("6K"), kOtro));
        e.inserta(kYY, filas::definitiva(QStringLiteral("19"), kAgente));
    }
    EntornoPrueba e;
};

TEST_F(ExisteDeclaracion, DeCadaTipoDelEmpleadoBajoElAgente)
{
    const struct {
        Declaracion tipo;
        const char* nit;
        QString agente;
        bool existe;
    } casos[] = {
        {Declaracion::Proyectada, "6K", kAgente, true},
        {Declaracion::Proyectada, "6k", kAgente, true},     // NITs compare without case
        {Declaracion::Actualizada, "6K", kAgente, false},   // another agent's update
        {Declaracion::Actualizada, "6K", kOtro, true},
        {Declaracion::Definitiva, "6K", kAgente, false},    // a projection is no final declaration
        {Declaracion::Definitiva, "19", kAgente, true},
        {Declaracion::Proyectada, "19", kAgente, false},
        {Declaracion::Definitiva, "99", kAgente, false},
    };
    auto anio = abre_conexion_anio(kYY);
    for (const auto& c : casos)
        EXPECT_EQ(existe_declaracion(*anio, c.tipo, QString::fromLatin1(c.nit), c.agente), c.existe)
            << c.nit << " / " << c.agente.toStdString() << " / " << tabla_declaracion(c.tipo);
}

TEST_F(ExisteDeclaracion, SinConexionPreguntaAlAnioYAlAgenteDeTrabajo)
{
    e.periodo_anual(2010, kAgente);
    EXPECT_TRUE(existe_declaracion(Declaracion::Proyectada, QStringLiteral("6K")));
    EXPECT_FALSE(existe_declaracion(Declaracion::Actualizada, QStringLiteral("6K")));
    e.periodo_anual(2010, kOtro);
    EXPECT_TRUE(existe_declaracion(Declaracion::Actualizada, QStringLiteral("6K")));
    EXPECT_FALSE(existe_declaracion(Declaracion::Proyectada, QStringLiteral("6K")));
    // Another year's file holds none of them.
    e.periodo_anual(2009, kAgente);
    EXPECT_FALSE(existe_declaracion(Declaracion::Proyectada, QStringLiteral("6K")));
}

} // namespace
