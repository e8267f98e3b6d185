// Each declaration's description accounts for every field of its window's model, read from the
// model's headers as written (and the fields read must fill the model's bytes, so none escapes
// the reading); and the save, the load and the check before saving do with every stored box
// what the description says.
#include "tests/support/EntornoPrueba.h"
#include "tests/support/Filas.h"
#include "tests/withholding/CamposDeclarados.h"
#include "withholding/final/CDefinitiva.h"
#include "withholding/final/CasillasDefinitiva.h"
#include "withholding/projected/AlmacenProyectada.h"
#include "withholding/projected/CasillasProyectada.h"
#include "withholding/updated/CActualizada.h"
#include "withholding/updated/CasillasActualizada.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <string>

namespace {

const QString kAgente = QStringLiteral("1234567");
const QString kSujeto = QStringLiteral("6K");
const QString kYY = QStringLiteral("10");

// A field the description accounts for, and where it lies in the model.
struct CampoDescrito {
    QString nombre;
    QString tipo;
    std::ptrdiff_t desde;
    std::size_t tamano;
};

template <class Modelo, class Casillas>
std::vector<CampoDescrito> descritos(const Casillas& casillas)
{
    const Modelo m;
    const auto desde = [&m](const auto& campo) { return reinterpret_cast<const char*>(&campo) - reinterpret_cast<const char*>(&m); };
    std::vector<CampoDescrito> r;
    for (const auto& c : casillas)
        r.push_back({QLatin1String(c.nombre), QStringLiteral("QString"), desde(m.*c.casilla), sizeof(QString)});
    for (const auto& e : kEtiquetasDeclaracion)
        r.push_back({QLatin1String(e.nombre), QStringLiteral("EtiquetaDeclaracion"), desde(m.*e.campo), sizeof(EtiquetaDeclaracion)});
    return r;
}

struct Declaracion {
    const char* nombre;
    const char* modelo;    // the model's struct
    const char* cabecera;  // its header, from the source folder
    std::size_t tamano;    // the model's size
    std::function<std::vector<CampoDescrito>()> descritos;
};

const Declaracion kDeclaraciones[] = {
    {"Proyectada", "ModeloProyectada", "withholding/projected/ModeloProyectada.h", sizeof(ModeloProyectada),
     [] { return descritos<ModeloProyectada>(kCasillasProyectada); }},
    {"Actualizada", "ModeloActualizada", "withholding/updated/ModeloActualizada.h", sizeof(ModeloActualizada),
     [] { return descritos<ModeloActualizada>(kCasillasActualizada); }},
    {"Definitiva", "ModeloDefinitiva", "withholding/final/ModeloDefinitiva.h", sizeof(ModeloDefinitiva),
     [] { return descritos<ModeloDefinitiva>(kCasillasDefinitiva); }},
};

void PrintTo(const Declaracion& d, std::ostream* os) { *os << d.nombre; }

class DescripcionDeLaDeclaracion : public ::testing::TestWithParam<Declaracion> {};

TEST_P(DescripcionDeLaDeclaracion, CuentaCadaCampoDelModelo)
{
    const Declaracion& d = GetParam();
    const QString raiz = QStringLiteral(CORVALIN_FUENTES "/");
    const std::vector<CampoDeclarado> declarados = campos_declarados(
        QLatin1String(d.modelo), {texto_de(raiz + QLatin1String(d.cabecera)), texto_de(raiz + QStringLiteral("withholding/comun/ModeloDeclaracion.h"))});
    ASSERT_FALSE(declarados.empty()) << "no struct " << d.modelo << " in " << d.cabecera;
    std::vector<CampoDescrito> campos = d.descritos();

    for (const CampoDeclarado& c : declarados) {
        const auto descrito = std::ranges::find(campos, c.nombre, &CampoDescrito::nombre);
        if (descrito == campos.end())
            ADD_FAILURE() << d.modelo << "::" << c.nombre.toStdString() << " is not in the declaration's description: say whether it "
                          << "is stored, loaded back, cleared, printed and bulk-loaded, or why not";
        else
            EXPECT_EQ(descrito->tipo.toStdString(), c.tipo.toStdString()) << d.modelo << "::" << c.nombre.toStdString();
    }
    for (const CampoDescrito& c : campos)
        EXPECT_TRUE(std::ranges::find(declarados, c.nombre, &CampoDeclarado::nombre) != declarados.end())
            << c.nombre.toStdString() << " is described but was not read in the headers of " << d.modelo;
    if (HasFailure())
        return;

    // The fields read lie end to end and fill the model: a field the reading missed leaves a gap.
    std::ranges::sort(campos, {}, &CampoDescrito::desde);
    std::ptrdiff_t fin = 0;
    QString anterior = QStringLiteral("(its start)");
    for (const CampoDescrito& c : campos) {
        EXPECT_EQ(c.desde, fin) << "bytes of " << d.modelo << " after " << anterior.toStdString() << " belong to no field read in its headers";
        fin = c.desde + static_cast<std::ptrdiff_t>(c.tamano);
        anterior = c.nombre;
    }
    EXPECT_EQ(fin, static_cast<std::ptrdiff_t>(d.tamano)) << "bytes of " << d.modelo << " after " << anterior.toStdString()
                                                          << " belong to no field read in its headers";
}

INSTANTIATE_TEST_SUITE_P(Declaraciones, DescripcionDeLaDeclaracion, ::testing::ValuesIn(kDeclaraciones),
                         [](const ::testing::TestParamInfo<Declaracion>& i) { return std::string(i.param.nombre); });

// ---- What the routines do with each stored box.

// Every box with a column holds an amount of its own: 100 and its place in the description, and
// a quarter.
template <class Modelo, class Casillas>
Modelo con_montos(const Casillas& casillas)
{
    Modelo m;
    m.Casilla3 = kSujeto;
    for (std::size_t i = 0; i < casillas.size(); ++i)
        if (casillas[i].campo)
            m.*casillas[i].casilla = QString::number(100 + i) + QStringLiteral(".25");
    return m;
}

// The stored row holds each box's amount in its column, and the load fills back each box the
// description says it fills (the others keep what the window had).
template <class Casillas, class Fila, class Modelo>
void comprueba_columnas(const Casillas& casillas, const std::optional<Fila>& fila, const Modelo& guardado, const Modelo& cargado)
{
    ASSERT_TRUE(fila);
    for (const auto& c : casillas) {
        if (!c.campo)
            continue;
        EXPECT_EQ(((*fila).*c.campo).toString(), guardado.*c.casilla) << c.nombre << " is not stored in its column";
        EXPECT_EQ(cargado.*c.casilla, c.se_carga ? guardado.*c.casilla : QStringLiteral("sin cargar"))
            << c.nombre << (c.se_carga ? " is not loaded back" : " is loaded back");
    }
}

// The window's model before a load: each stored box shows what the window had.
template <class Modelo, class Casillas>
Modelo antes_de_cargar(const Casillas& casillas)
{
    Modelo m;
    for (const auto& c : casillas)
        if (c.campo)
            m.*c.casilla = QStringLiteral("sin cargar");
    return m;
}

// A box with no amount keeps the declaration from being saved, and the refusal sends the user to it.
template <class Modelo, class Casillas>
void comprueba_rechazos(const Casillas& casillas, const Modelo& valido, const std::function<RechazoGrabar(const Modelo&)>& revisa)
{
    ASSERT_FALSE(revisa(valido).rechaza()) << revisa(valido).texto.toStdString();
    for (const auto& c : casillas) {
        if (!c.campo)
            continue;
        Modelo m = valido;
        m.*c.casilla = QStringLiteral("x");
        const RechazoGrabar r = revisa(m);
        EXPECT_TRUE(r.rechaza()) << c.nombre << " is saved without its amount being checked";
        EXPECT_EQ(r.control.toStdString(), c.nombre) << c.nombre;
    }
}

class CasillasGuardadas : public ::testing::Test {
protected:
    CasillasGuardadas()
    {
        e.agrega_agente(kAgente);
        e.periodo_anual(2010, kAgente);
        e.agrega_sujeto(kSujeto, kAgente, QStringLiteral("Ana"), QStringLiteral("2010-06-01"));
    }
    template <class Fila, std::size_t N>
    std::optional<Fila> guardada(const DefinicionTabla<Fila, N>& tabla)
    {
        auto cn = abre_conexion_anio(kYY);
        return tabla.primera(*cn, "nit_sujeto = ?", {kSujeto});
    }
    EntornoPrueba e;
};

TEST_F(CasillasGuardadas, Proyectada)
{
    ModeloProyectada m = con_montos<ModeloProyectada>(kCasillasProyectada);
    m.Casilla19 = kAgente;
    comprueba_rechazos<ModeloProyectada>(kCasillasProyectada, m, comprueba_grabar_proyectada);
    const ModeloProyectada guardado = m;  // a save empties the model
    ASSERT_EQ(graba_proyectada(m), ResultadoGrabacion::Guardada) << e.mensajes.textos().join(u'|').toStdString();
    ModeloProyectada cargado = antes_de_cargar<ModeloProyectada>(kCasillasProyectada);
    cargado.Casilla3 = kSujeto;
    cargado.Casilla19 = kAgente;
    ASSERT_EQ(carga_proyectada(cargado), 1);
    comprueba_columnas(kCasillasProyectada, guardada(kTablaProyectada), guardado, cargado);
}

TEST_F(CasillasGuardadas, Actualizada)
{
    ModeloActualizada m = con_montos<ModeloActualizada>(kCasillasActualizada);
    m.cmb_meses = QStringLiteral("Octubre");
    m.Casilla43 = QStringLiteral("0");
    comprueba_rechazos<ModeloActualizada>(kCasillasActualizada, m,
                                          [](const ModeloActualizada& x) { return comprueba_grabar_actualizada(x, QDate()); });
    const ModeloActualizada guardado = m;
    // An update is stored only with the projection it updates.
    e.inserta(kYY, filas::proyectada(kSujeto, kAgente));
    ASSERT_EQ(graba_actualizada(m), ResultadoGrabacion::Guardada) << e.mensajes.textos().join(u'|').toStdString();
    ModeloActualizada cargado = antes_de_cargar<ModeloActualizada>(kCasillasActualizada);
    ASSERT_EQ(carga_actualizada(kSujeto, cargado), 1);
    comprueba_columnas(kCasillasActualizada, guardada(kTablaActualizada), guardado, cargado);
}

TEST_F(CasillasGuardadas, Definitiva)
{
    ModeloDefinitiva m = con_montos<ModeloDefinitiva>(kCasillasDefinitiva);
    m.Casilla48 = QStringLiteral("0");
    comprueba_rechazos<ModeloDefinitiva>(kCasillasDefinitiva, m, comprueba_grabar);
    const ModeloDefinitiva guardado = m;
    ASSERT_EQ(graba_definitiva(m), ResultadoGrabacion::Guardada) << e.mensajes.textos().join(u'|').toStdString();
    ModeloDefinitiva cargado = antes_de_cargar<ModeloDefinitiva>(kCasillasDefinitiva);
    ASSERT_EQ(carga_definitiva(kSujeto, cargado), 1);
    comprueba_columnas(kCasillasDefinitiva, guardada(kTablaDefinitiva), guardado, cargado);
}

} // namespace
