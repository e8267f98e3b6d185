#include "tests/support/CasillasDeclaracion.h"
#include "tests/support/EntornoPrueba.h"
#include "tests/support/OtraCopia.h"
#include "withholding/final/CDefinitiva.h"
#include "withholding/projected/AlmacenProyectada.h"
#include "withholding/updated/CActualizada.h"
#include <functional>
#include <gtest/gtest.h>

// A declaration's save while another copy of the program, on the same folder, deletes or stores
// the same declaration: afterwards the rows on disk hold the figures saved, or the other copy's
// untouched with the failure told; never a success told over nothing, nor another's declaration
// overwritten without a question.

namespace {

const QString kAnio = QStringLiteral("10");
const QString kAgente = QStringLiteral("124");
const QString kSujeto = QStringLiteral("6K");
constexpr int kPeriodo = 5;  // the code of the annual period of 2010

const char* const kGrabadaPorOtro =
    "Otro usuario grabó esta declaración mientras usted la preparaba: la que quedó guardada no se modificó.\n"
    "Elija de nuevo el NIT para verla.";

// A declaration as its save sees it, saved with 100000 of net income and other employer 5-5.
struct DeclaracionPrueba {
    const char* tabla;
    const char* status;    // of its other-employer rows
    const char* pregunta;  // asked before a stored one is replaced; nullptr: none
    const char* grabada;   // the box of a new one stored
    std::function<Fila()> fila;
    std::function<ResultadoGrabacion()> graba;
};

ResultadoGrabacion graba_una_proyectada()
{
    using M = ModeloProyectada;
    M m = con_casillas<M>({.nit = kSujeto, .renta = "100000", .otro_nit = "5-5", .otro_nombre = "Otra S.A.", .otra_renta = "20000",
                           .total_renta = " 120000", .deducciones = " 37500", .imponible = " 82500", .impuesto = " 13250"},
                          {{&M::Casilla43, " 7200"}, {&M::Casilla44, " 6050"}, {&M::Casilla45, "504.166666666667"}});
    m.Casilla19 = kAgente;
    return graba_proyectada(m);
}

ResultadoGrabacion graba_una_actualizada()
{
    using M = ModeloActualizada;
    M m = con_casillas<M>({.nit = kSujeto, .renta = "100000", .otro_nit = "5-5", .otro_nombre = "Otra S.A.", .otra_renta = "20000",
                           .total_renta = " 120000", .deducciones = " 36000", .imponible = " 84000", .impuesto = " 13550"},
                          {{&M::cmb_meses, "Octubre"}, {&M::Casilla43, " 7200"}, {&M::Casilla44, " 6350"}, {&M::Casilla45, " 800"}});
    return graba_actualizada(m);
}

ResultadoGrabacion graba_una_definitiva()
{
    using M = ModeloDefinitiva;
    M m = con_casillas<M>({.nit = kSujeto, .renta = "100000", .otro_nit = "5-5", .otro_nombre = "Otra S.A.", .otra_renta = "20000",
                           .total_renta = " 120000", .deducciones = " 36000", .imponible = " 84000", .impuesto = " 13550"},
                          {{&M::Casilla49, " 13550"}, {&M::Casilla51, " 13550"}, {&M::Casilla52, "13000"}, {&M::Casilla53, "550"},
                           {&M::Casilla54, "0"}});
    return graba_definitiva(m);
}

const DeclaracionPrueba kProyectada{"proyectada", "P",
                              "La declaración ya existe! Desea modificarla?\nesto eliminará su actualización y definitiva si tuviera...",
                              "La información fue grabada con éxito", [] { return filas::proyectada(kSujeto, kAgente); },
                              graba_una_proyectada};
const DeclaracionPrueba kActualizada{"actualizada", "A", nullptr, "La información fue guardada con éxito",
                               [] { return filas::actualizada(kSujeto, kAgente); }, graba_una_actualizada};
const DeclaracionPrueba kDefinitiva{"definitiva", "D", "La declaración ya existe!\nDesea modificarla?", "La información fue guardada con éxito",
                              [] { return filas::definitiva(kSujeto, kAgente); }, graba_una_definitiva};

// What the other copy does to the employee's declaration, and when.
enum class Cambio { Borrada, Insertada };
enum class Momento {
    EnLaPregunta,  // while the save's question is open
    AlEscribir     // after everything the save read, as it waits for the write lock
};

struct Caso {
    std::string nombre;
    const DeclaracionPrueba* d;
    Cambio cambio;
    Momento momento;
};

std::vector<Caso> casos()
{
    std::vector<Caso> c;
    for (const auto& [nombre, d] : {std::pair{"Proyectada", &kProyectada}, {"Actualizada", &kActualizada}, {"Definitiva", &kDefinitiva}}) {
        // A question comes only when the save found one stored.
        if (d->pregunta)
            c.push_back({std::string(nombre) + "BorradaEnLaPregunta", d, Cambio::Borrada, Momento::EnLaPregunta});
        c.push_back({std::string(nombre) + "BorradaAlEscribir", d, Cambio::Borrada, Momento::AlEscribir});
        c.push_back({std::string(nombre) + "InsertadaAlEscribir", d, Cambio::Insertada, Momento::AlEscribir});
    }
    return c;
}

class GrabarConOtraCopia : public ::testing::TestWithParam<Caso> {
protected:
    GrabarConOtraCopia()
    {
        entorno.periodo_anual(2010, kAgente);
        entorno.agrega_agente(kAgente);
        entorno.agrega_sujeto(kSujeto, kAgente, QStringLiteral("Ana"), QStringLiteral("2010-01-01"));
        for (int mes = 1; mes <= 12; ++mes)
            entorno.inserta(kAnio, filas::retencion_mes(kAgente, kSujeto, mes, 50));
    }

    // The other copy's declaration: 777 of net income and other employer 9-9.
    static void inserta_la_del_otro(Conexion& cn, const DeclaracionPrueba& d)
    {
        d.fila().con({{"periodo", kPeriodo}, {"renta_neta", 777}}).inserta_en(cn);
        filas::otro_patrono_proye(kSujeto, kAgente, QString::fromLatin1(d.status))
            .con({{"periodo", kPeriodo}, {"nit_otro_patrono", QStringLiteral("9-9")}})
            .inserta_en(cn);
    }
    static void borra_la_guardada(Conexion& cn, const DeclaracionPrueba& d)
    {
        cn.ejecuta({QStringLiteral("DELETE FROM %1 WHERE nit_sujeto = ? AND nit_agente = ?").arg(QLatin1String(d.tabla)), {kSujeto, kAgente}});
        cn.ejecuta({QStringLiteral("DELETE FROM otro_patrono_proye WHERE nit_sujeto = ? AND nit_agente = ? AND status = ?"),
                    {kSujeto, kAgente, QString::fromLatin1(d.status)}});
    }

    // Each stored declaration of the table as "NIT net income", and the NITs of its other employers.
    QStringList declaraciones(const DeclaracionPrueba& d)
    {
        return entorno.lista_anio(
            kAnio, QStringLiteral("SELECT nit_sujeto || ' ' || CAST(renta_neta AS INTEGER) AS fila FROM %1 ORDER BY rowid").arg(QLatin1String(d.tabla)));
    }
    QStringList otros_patronos(const DeclaracionPrueba& d)
    {
        return entorno.lista_anio(kAnio, QStringLiteral("SELECT nit_otro_patrono AS fila FROM otro_patrono_proye WHERE status = ? ORDER BY rowid"),
                                  {QString::fromLatin1(d.status)});
    }
    QStringList plan()
    {
        return entorno.lista_anio(kAnio, QStringLiteral("SELECT CAST(retencion_mensual AS INTEGER) AS fila FROM retenciones ORDER BY mes"));
    }

    EntornoPrueba entorno;
};

TEST_P(GrabarConOtraCopia, ElDiscoTieneLoGrabadoOLaFallaSeDice)
{
    const Caso& c = GetParam();
    const DeclaracionPrueba& d = *c.d;
    if (c.cambio == Cambio::Borrada)
        inserta_la_del_otro(*abre_conexion_anio(kAnio), d);
    OtraCopia otra(entorno.archivo_anio(kAnio));
    const auto cambio = [&](Conexion& cn) {
        if (c.cambio == Cambio::Borrada)
            borra_la_guardada(cn, d);
        else
            inserta_la_del_otro(cn, d);
    };
    QStringList cajas;
    if (c.cambio == Cambio::Borrada && d.pregunta) {
        cajas << QString::fromUtf8(d.pregunta);
        if (c.momento == Momento::EnLaPregunta)
            entorno.mensajes.responde(Respuesta::Si, [&] { otra.cambia(cambio); });
        else
            entorno.mensajes.responde(Respuesta::Si);
    }
    if (c.momento == Momento::AlEscribir)
        otra.cambia_cuando_espere(cambio);

    const ResultadoGrabacion r = d.graba();
    if (c.momento == Momento::AlEscribir)
        EXPECT_TRUE(otra.termino_su_cambio());

    if (c.cambio == Cambio::Borrada) {
        // What the user asked for: the figures shown, stored anew, and told as a new one.
        EXPECT_EQ(r, ResultadoGrabacion::Guardada);
        cajas << QString::fromUtf8(d.grabada);
        EXPECT_EQ(declaraciones(d).join(u',').toStdString(), "6K 100000");
        EXPECT_EQ(otros_patronos(d).join(u',').toStdString(), "5-5");
    } else {
        // The other copy's declaration, never seen here, stays as it stored it.
        EXPECT_EQ(r, ResultadoGrabacion::Fallida);
        cajas << QString::fromUtf8(kGrabadaPorOtro);
        EXPECT_EQ(declaraciones(d).join(u',').toStdString(), "6K 777");
        EXPECT_EQ(otros_patronos(d).join(u',').toStdString(), "9-9");
        EXPECT_EQ(plan().join(u',').toStdString(), QStringList(12, QStringLiteral("50")).join(u',').toStdString());
    }
    EXPECT_EQ(entorno.mensajes.textos().join(QStringLiteral(" | ")).toStdString(), cajas.join(QStringLiteral(" | ")).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Casos, GrabarConOtraCopia, ::testing::ValuesIn(casos()),
                         [](const ::testing::TestParamInfo<Caso>& i) { return i.param.nombre; });

} // namespace
