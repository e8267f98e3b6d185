#include "catalogues/CAgente.h"
#include "catalogues/CAgregaExpatronos.h"
#include "catalogues/CAsalariado.h"
#include "catalogues/CProveedor.h"
#include "platform/ErrorBD.h"
#include "printing/CImprimeDeclaracion.h"
#include "shell/EliminaComparando.h"
#include "shell/PreguntaOtraCopia.h"
#include "tests/support/CasillasDeclaracion.h"
#include "tests/support/EntornoPrueba.h"
#include "tests/support/FallasDisco.h"
#include "tests/support/OtraCopia.h"
#include "withholding/final/CDefinitiva.h"
#include "withholding/projected/AlmacenProyectada.h"
#include "withholding/updated/CActualizada.h"
#include <functional>
#include <gtest/gtest.h>

// A save of what a window loaded while another copy of the program, on the same folder, stores,
// changes or deletes the same row: after the window loaded it, while a question of the save is
// open, or as the save waits for the write lock. The save never overwrites the other copy's row
// without the question, never tells a success over nothing; the question's Sí writes what is on
// screen, its No leaves the other copy's row as it stored it. Checked on disk.

namespace {

const QString kAnio = QStringLiteral("10");
const QString kAgente = QStringLiteral("124");
const QString kSujeto = QStringLiteral("6K");

// The marks each kind of row carries on disk: as stored before the window loaded it, as the
// other copy stored or changed it, as the screen shows it.
struct Marcas {
    QString inicial, ajena, cambiada, pantalla;
};
const Marcas kMarcasDeclaracion{"555", "777", "888", "100000"};
const Marcas kMarcasCatalogo{"Inicial", "Ajeno", "Cambiado", "Pantalla"};

// One kind of entry as a window saves it, and the other copy's ways with its row.
struct Entrada {
    const char* nombre;
    bool en_anio;                       // its row lives in the year file
    EntradaNombrada que;
    const char* pregunta;               // asked before a stored row the window loaded is replaced; nullptr: none
    Respuesta si_pregunta;              // the answer that replaces
    Marcas marcas;
    std::function<void(Conexion&, const QString& marca)> inserta;
    std::function<void(Conexion&, const QString& marca)> cambia;
    std::function<void(Conexion&)> borra;
    std::function<QString(EntornoPrueba&)> marca;  // what is stored now; empty: none
    std::function<HuellaFila()> huella;             // what the window keeps as loaded
    std::function<bool(Comparacion&)> graba;        // the save of what the screen shows; true when it wrote
};

// ---- Declarations: the row, marked by its net income, and one other-employer row.

Entrada declaracion(const char* nombre, const char* tabla, const char* status, EntradaNombrada que, const char* pregunta, std::function<Fila()> fila,
                    std::function<HuellaFila()> huella, std::function<bool(Comparacion&)> graba)
{
    const QString t = QString::fromLatin1(tabla);
    const QString st = QString::fromLatin1(status);
    return {nombre, true, que, pregunta, Respuesta::Si, kMarcasDeclaracion,
            [=](Conexion& cn, const QString& marca) {
                fila().con({{"periodo", 5}, {"renta_neta", marca.toDouble()}}).inserta_en(cn);
                filas::otro_patrono_proye(kSujeto, kAgente, st).con({{"periodo", 5}, {"nit_otro_patrono", QStringLiteral("9-9")}}).inserta_en(cn);
            },
            [=](Conexion& cn, const QString& marca) {
                cn.ejecuta({QStringLiteral("UPDATE %1 SET renta_neta = ? WHERE nit_sujeto = ?").arg(t), {marca.toDouble(), kSujeto}});
            },
            [=](Conexion& cn) {
                cn.ejecuta({QStringLiteral("DELETE FROM %1 WHERE nit_sujeto = ?").arg(t), {kSujeto}});
                cn.ejecuta({QStringLiteral("DELETE FROM otro_patrono_proye WHERE nit_sujeto = ? AND status = ?"), {kSujeto, st}});
            },
            [=](EntornoPrueba& e) {
                return e.lista_anio(kAnio, QStringLiteral("SELECT CAST(renta_neta AS INTEGER) AS fila FROM %1 ORDER BY rowid").arg(t)).join(u',');
            },
            std::move(huella), std::move(graba)};
}

bool escrita(ResultadoGrabacion r) { return grabada(r); }

Entrada proyectada()
{
    return declaracion(
        "Proyectada", "proyectada", "P", kEstaProyectada,
        "La declaración ya existe! Desea modificarla?\nesto eliminará su actualización y definitiva si tuviera...",
        [] { return filas::proyectada(kSujeto, kAgente); }, [] { return huella_proyectada(kSujeto); },
        [](Comparacion& c) {
            using M = ModeloProyectada;
            M m = con_casillas<M>({.nit = kSujeto, .renta = "100000", .otro_nit = "5-5", .otro_nombre = "Otra S.A.", .otra_renta = "20000",
                                   .total_renta = " 120000", .deducciones = " 37500", .imponible = " 82500", .impuesto = " 13250"},
                                  {{&M::Casilla43, " 7200"}, {&M::Casilla44, " 6050"}, {&M::Casilla45, "504.166666666667"}});
            m.Casilla19 = kAgente;
            return escrita(graba_proyectada(m, c));
        });
}

ModeloActualizada actualizada_en_pantalla()
{
    using M = ModeloActualizada;
    return con_casillas<M>({.nit = kSujeto, .renta = "100000", .otro_nit = "5-5", .otro_nombre = "Otra S.A.", .otra_renta = "20000",
                            .total_renta = " 120000", .deducciones = " 36000", .imponible = " 84000", .impuesto = " 13550"},
                           {{&M::cmb_meses, "Octubre"}, {&M::Casilla43, " 7200"}, {&M::Casilla44, " 6350"}, {&M::Casilla45, " 800"}});
}

Entrada actualizada()
{
    return declaracion("Actualizada", "actualizada", "A", kEstaActualizada, nullptr, [] { return filas::actualizada(kSujeto, kAgente); },
                       [] { return huella_actualizada(kSujeto); },
                       [](Comparacion& c) {
                           ModeloActualizada m = actualizada_en_pantalla();
                           return escrita(graba_actualizada(m, c));
                       });
}

ModeloDefinitiva definitiva_en_pantalla()
{
    using M = ModeloDefinitiva;
    return con_casillas<M>({.nit = kSujeto, .renta = "100000", .otro_nit = "5-5", .otro_nombre = "Otra S.A.", .otra_renta = "20000",
                            .total_renta = " 120000", .deducciones = " 36000", .imponible = " 84000", .impuesto = " 13550"},
                           {{&M::Casilla49, " 13550"}, {&M::Casilla51, " 13550"}, {&M::Casilla52, "13000"}, {&M::Casilla53, "550"},
                            {&M::Casilla54, "0"}});
}

Entrada definitiva()
{
    return declaracion("Definitiva", "definitiva", "D", kEstaDefinitiva, "La declaración ya existe!\nDesea modificarla?",
                       [] { return filas::definitiva(kSujeto, kAgente); }, [] { return huella_definitiva(kSujeto); },
                       [](Comparacion& c) {
                           ModeloDefinitiva m = definitiva_en_pantalla();
                           return escrita(graba_definitiva(m, c));
                       });
}

// ---- Catalogues: the row, marked by its name.

const QString kOtroAgente = QStringLiteral("19");
const QString kOtroSujeto = QStringLiteral("77");
const QString kExpatrono = QStringLiteral("5-5");

// A catalogue of the main file: its row under `nit`, marked by its name column.
Entrada catalogo(const char* nombre, EntradaNombrada que, const char* tabla, const char* columna_nit, const char* columna_nombre,
                 QString nit, std::function<Fila(const QString& marca)> fila, std::function<HuellaFila()> huella,
                 std::function<bool(Comparacion&)> graba)
{
    const QString t = QString::fromLatin1(tabla);
    const QString cn_nit = QString::fromLatin1(columna_nit);
    const QString cn_nombre = QString::fromLatin1(columna_nombre);
    return {nombre, false, que, nullptr, Respuesta::Si, kMarcasCatalogo,
            [=](Conexion& cn, const QString& marca) { fila(marca).inserta_en(cn); },
            [=](Conexion& cn, const QString& marca) {
                cn.ejecuta({QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(t, cn_nombre, cn_nit), {marca, nit}});
            },
            [=](Conexion& cn) { cn.ejecuta({QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(t, cn_nit), {nit}}); },
            [=](EntornoPrueba& e) {
                QStringList r;
                for (Recordset rs = e.consulta_principal(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY rowid").arg(cn_nombre, t, cn_nit), {nit});
                     !rs.eof(); rs.siguiente())
                    r << rs.campo(0).toString();
                return r.join(u',');
            },
            std::move(huella), std::move(graba)};
}

Entrada agente()
{
    return catalogo(
        "Agente", kEsteAgente, "agente_retenedor", "nit_agente", "nombre_agente", kOtroAgente,
        [](const QString& marca) { return filas::agente(kOtroAgente, marca); }, [] { return huella_agente(kOtroAgente); },
        [](Comparacion& c) {
            Agente a{.nit = kOtroAgente, .nombre = QStringLiteral("Pantalla"), .calle = QStringLiteral("Calle"), .casa = QStringLiteral("1"),
                     .zona = QStringLiteral("1"), .municipio = QStringLiteral("Sansare"), .departamento = QStringLiteral("El Progreso"),
                     .telefonos = QStringLiteral("2222")};
            return graba_agente(a, c) == AgenteGrabado;
        });
}

Entrada asalariado()
{
    return catalogo(
        "Asalariado", kEsteAsalariado, "sujeto_retencion", "nit_sujeto", "nombre_sujeto", kOtroSujeto,
        [](const QString& marca) { return filas::sujeto(kOtroSujeto, kAgente, marca); }, [] { return huella_asalariado(kOtroSujeto); },
        [](Comparacion& c) {
            Asalariado a{.nit = kOtroSujeto, .nombre = QStringLiteral("Pantalla"), .calle = QStringLiteral("Calle"), .casa = QStringLiteral("1"),
                         .zona = QStringLiteral("1"), .colonia = QStringLiteral("Centro"), .telefonos = QStringLiteral("2222"),
                         .inicio = QDate(2010, 1, 1)};
            graba_asalariado(a, 1, 1, &c);
            return c.escrita;
        });
}

Entrada proveedor()
{
    return catalogo(
        "Proveedor", kEsteProveedor, "proveedor", "nit_proveedor", "nombre_proveedor", kOtroSujeto,
        [](const QString& marca) { return filas::proveedor(kOtroSujeto, kAgente, marca); }, [] { return huella_proveedor(kOtroSujeto); },
        [](Comparacion& c) { return graba_proveedor(kOtroSujeto, QStringLiteral("Pantalla"), &c) == 1; });
}

Entrada expatrono()
{
    return {"Expatrono", true, kEsteExpatrono, "La información ya existe, desea modificarla?", Respuesta::Aceptar, kMarcasCatalogo,
            [](Conexion& cn, const QString& marca) {
                filas::expatrono(kAgente, kSujeto, kExpatrono)
                    .con({{"nombreexpatrono", marca}, {"fechadesde", QStringLiteral("2009-01-01")}, {"fechahasta", QStringLiteral("2009-06-30")}})
                    .inserta_en(cn);
            },
            [](Conexion& cn, const QString& marca) {
                cn.ejecuta({QStringLiteral("UPDATE expatrono SET nombreexpatrono = ? WHERE nitexpatrono = ?"), {marca, kExpatrono}});
            },
            [](Conexion& cn) { cn.ejecuta({QStringLiteral("DELETE FROM expatrono WHERE nitexpatrono = ?"), {kExpatrono}}); },
            [](EntornoPrueba& e) {
                return e.lista_anio(kAnio, QStringLiteral("SELECT nombreexpatrono AS fila FROM expatrono ORDER BY rowid")).join(u',');
            },
            [] { return huella_expatrono(kSujeto, kExpatrono); },
            [](Comparacion& c) {
                const Expatrono e{kSujeto, kExpatrono, QStringLiteral("Pantalla"), 1000, 10, QDate(2009, 1, 1), QDate(2009, 6, 30)};
                const Grabacion r = graba_expatrono(e, &c);
                return r == Grabacion::Guardada || r == Grabacion::Actualizada;
            }};
}

// What the other copy does, and when.
enum class Momento {
    TrasCargar,   // after the window loaded the entry, before Grabar
    EnLaPregunta, // while the save's own question ("...ya existe...") is open
    AlEscribir,   // after everything the save read, as it waits for the write lock
};

struct Caso {
    std::string nombre;
    Entrada entrada;
    CambioAjeno cambio;
    Momento momento;
    Respuesta respuesta;  // to the question about the other copy's change
};

std::vector<Caso> casos()
{
    std::vector<Caso> c;
    const std::pair<const char*, CambioAjeno> cambios[] = {
        {"Grabada", CambioAjeno::Grabada}, {"Cambiada", CambioAjeno::Cambiada}, {"Eliminada", CambioAjeno::Eliminada}};
    const std::pair<const char*, Momento> momentos[] = {
        {"TrasCargar", Momento::TrasCargar}, {"EnLaPregunta", Momento::EnLaPregunta}, {"AlEscribir", Momento::AlEscribir}};
    for (const Entrada& e : {proyectada(), actualizada(), definitiva(), agente(), asalariado(), proveedor(), expatrono()})
        for (const auto& [nc, cambio] : cambios)
            for (const auto& [nm, momento] : momentos) {
                // The save's own question comes only over a row the window loaded.
                if (momento == Momento::EnLaPregunta && (!e.pregunta || cambio == CambioAjeno::Grabada))
                    continue;
                for (const auto& [nr, respuesta] : {std::pair{"Si", Respuesta::Si}, std::pair{"No", Respuesta::No}})
                    c.push_back({std::string(e.nombre) + nc + nm + nr, e, cambio, momento, respuesta});
            }
    return c;
}

// How many times the other employer the declarations on screen name is in the main file's catalogue.
long long en_catalogo(EntornoPrueba& e)
{
    return e.consulta_principal(QStringLiteral("SELECT count(*) FROM otro_patrono WHERE nit_otro_patrono = ?"), {QStringLiteral("5-5")})
        .unico()
        .toLongLong();
}

class Fixture {
protected:
    Fixture()
    {
        entorno.periodo_anual(2010, kAgente);
        entorno.agrega_agente(kAgente);
        entorno.agrega_sujeto(kSujeto, kAgente, QStringLiteral("Ana"), QStringLiteral("2010-01-01"));
        for (int mes = 1; mes <= 12; ++mes)
            entorno.inserta(kAnio, filas::retencion_mes(kAgente, kSujeto, mes, 50));
    }
    ConexionPtr conexion(const Entrada& e) { return e.en_anio ? abre_conexion_anio(kAnio) : abre_conexion(); }
    QString archivo(const Entrada& e) { return e.en_anio ? entorno.archivo_anio(kAnio) : entorno.archivo_principal(); }

    EntornoPrueba entorno;
};

class GrabarConOtraCopia : public Fixture, public ::testing::TestWithParam<Caso> {};

TEST_P(GrabarConOtraCopia, NuncaPisaSinPreguntarNiDiceGrabadoSobreNada)
{
    const Caso& k = GetParam();
    const Entrada& e = k.entrada;
    const Marcas& m = e.marcas;
    // The update is stored only with its projection.
    if (QLatin1String(e.nombre) == QLatin1String("Actualizada"))
        entorno.inserta(kAnio, filas::proyectada(kSujeto, kAgente).con({{"periodo", 5}}));
    // What the window loads: the stored row, or nothing for an entry under a new key.
    if (k.cambio != CambioAjeno::Grabada)
        e.inserta(*conexion(e), m.inicial);
    const HuellaFila cargada = e.huella();
    ASSERT_EQ(cargada.has_value(), k.cambio != CambioAjeno::Grabada);

    OtraCopia otra(archivo(e), e.en_anio ? TipoArchivoBD::Anio : TipoArchivoBD::Principal);
    const auto cambio = [&](Conexion& cn) {
        if (k.cambio == CambioAjeno::Grabada)
            e.inserta(cn, m.ajena);
        else if (k.cambio == CambioAjeno::Cambiada)
            e.cambia(cn, m.cambiada);
        else
            e.borra(cn);
    };
    QStringList preguntas;
    if (k.momento == Momento::TrasCargar)
        otra.cambia(cambio);
    // The save's own question, over the row the window loaded while it is still there.
    if (e.pregunta && cargada && (k.momento != Momento::TrasCargar || k.cambio != CambioAjeno::Eliminada)) {
        preguntas << QString::fromUtf8(e.pregunta);
        if (k.momento == Momento::EnLaPregunta)
            entorno.mensajes.responde(e.si_pregunta, [&] { otra.cambia(cambio); });
        else
            entorno.mensajes.responde(e.si_pregunta);
    }
    if (k.momento == Momento::AlEscribir)
        otra.cambia_cuando_espere(cambio);
    preguntas << texto_otra_copia(k.cambio, e.que);
    entorno.mensajes.responde(k.respuesta);

    HuellaFila en_ventana = cargada;
    const std::optional<bool> r = graba_comparando(en_ventana, e.que, e.graba);
    if (k.momento == Momento::AlEscribir)
        EXPECT_TRUE(otra.termino_su_cambio());

    const QString esperada = k.cambio == CambioAjeno::Grabada ? m.ajena : k.cambio == CambioAjeno::Cambiada ? m.cambiada : QString();
    const QStringList cajas = entorno.mensajes.textos();
    EXPECT_EQ(cajas.mid(0, preguntas.size()).join(u'|').toStdString(), preguntas.join(u'|').toStdString());
    if (k.respuesta == Respuesta::Si) {
        // What is on screen, written once, and what is stored is what the window keeps.
        ASSERT_TRUE(r.has_value());
        EXPECT_TRUE(*r);
        EXPECT_EQ(e.marca(entorno).toStdString(), m.pantalla.toStdString());
        EXPECT_EQ(en_ventana, e.huella());
    } else {
        // The other copy's row as it left it; nothing written, nothing told as saved.
        EXPECT_FALSE(r.has_value());
        EXPECT_EQ(cajas.size(), preguntas.size()) << cajas.join(u'|').toStdString();
        EXPECT_EQ(e.marca(entorno).toStdString(), esperada.toStdString());
        EXPECT_EQ(en_ventana, cargada);
        // Nor the other employer the screen names, in the main file's catalogue.
        EXPECT_EQ(en_catalogo(entorno), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, GrabarConOtraCopia, ::testing::ValuesIn(casos()),
                         [](const ::testing::TestParamInfo<Caso>& i) { return i.param.nombre; });

// Without another copy at work the save asks nothing of it: the row the window loaded is
// replaced, a new one stored.
class GrabarSinOtraCopia : public Fixture, public ::testing::TestWithParam<Entrada> {};

TEST_P(GrabarSinOtraCopia, NoPreguntaPorOtraCopia)
{
    const Entrada& e = GetParam();
    if (QLatin1String(e.nombre) == QLatin1String("Actualizada"))
        entorno.inserta(kAnio, filas::proyectada(kSujeto, kAgente).con({{"periodo", 5}}));
    for (const bool guardada : {false, true}) {
        entorno.mensajes.olvida();
        if (guardada && e.pregunta)
            entorno.mensajes.responde(e.si_pregunta);
        HuellaFila en_ventana = e.huella();
        EXPECT_EQ(en_ventana.has_value(), guardada);
        const std::optional<bool> r = graba_comparando(en_ventana, e.que, e.graba);
        ASSERT_TRUE(r.has_value());
        EXPECT_TRUE(*r) << entorno.mensajes.textos().join(u'|').toStdString();
        EXPECT_EQ(e.marca(entorno).toStdString(), e.marcas.pantalla.toStdString());
        EXPECT_EQ(en_ventana, e.huella());
    }
}

INSTANTIATE_TEST_SUITE_P(Entradas, GrabarSinOtraCopia,
                         ::testing::Values(proyectada(), actualizada(), definitiva(), agente(), asalariado(), proveedor(), expatrono()),
                         [](const ::testing::TestParamInfo<Entrada>& i) { return std::string(i.param.nombre); });

// A save the disk refuses (full) writes nothing and leaves what the window loaded as loaded:
// once there is room, the same save writes the screen, with no word of another copy.
class GrabarConDiscoLleno : public Fixture, public ::testing::TestWithParam<Entrada> {};

TEST_P(GrabarConDiscoLleno, NadaEscritoYElReintentoGraba)
{
    const Entrada& e = GetParam();
    if (QLatin1String(e.nombre) == QLatin1String("Actualizada"))
        entorno.inserta(kAnio, filas::proyectada(kSujeto, kAgente).con({{"periodo", 5}}));
    e.inserta(*conexion(e), e.marcas.inicial);
    const HuellaFila cargada = e.huella();
    HuellaFila en_ventana = cargada;
    {
        // A failure the save lets through reaches the window's own catch, as any error does. Every
        // save's own question comes before its first write.
        if (e.pregunta)
            entorno.mensajes.responde(e.si_pregunta);
        const LimiteTamano lleno(0);
        try {
            const std::optional<bool> r = graba_comparando(en_ventana, e.que, e.graba);
            EXPECT_FALSE(r.value_or(false));
        } catch (const ErrorBD&) {
        }
    }
    EXPECT_EQ(e.marca(entorno).toStdString(), e.marcas.inicial.toStdString());
    EXPECT_EQ(en_ventana, cargada);

    entorno.mensajes.olvida();
    if (e.pregunta)
        entorno.mensajes.responde(e.si_pregunta);
    const std::optional<bool> r = graba_comparando(en_ventana, e.que, e.graba);
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(*r) << entorno.mensajes.textos().join(u'|').toStdString();
    EXPECT_FALSE(entorno.mensajes.textos().join(u'|').contains(QStringLiteral("Otra copia")));
    EXPECT_EQ(e.marca(entorno).toStdString(), e.marcas.pantalla.toStdString());
    EXPECT_EQ(en_ventana, e.huella());
}

INSTANTIATE_TEST_SUITE_P(Entradas, GrabarConDiscoLleno,
                         ::testing::Values(proyectada(), actualizada(), definitiva(), agente(), asalariado(), proveedor(), expatrono()),
                         [](const ::testing::TestParamInfo<Entrada>& i) { return std::string(i.param.nombre); });

// A change after the question was answered Sí asks again; the second Sí writes the screen.
TEST(GrabarConOtraCopiaDosVeces, OtroCambioTrasElSiPreguntaDeNuevo)
{
    struct F : Fixture {
        using Fixture::entorno;
    } f;
    const Entrada e = agente();
    e.inserta(*abre_conexion(), QStringLiteral("Inicial"));
    HuellaFila en_ventana = e.huella();
    OtraCopia otra(f.entorno.archivo_principal(), TipoArchivoBD::Principal);
    otra.cambia([&](Conexion& cn) { e.cambia(cn, QStringLiteral("Cambiado")); });
    f.entorno.mensajes.responde(Respuesta::Si, [&] { otra.cambia([&](Conexion& cn) { e.cambia(cn, QStringLiteral("Otra vez")); }); });
    f.entorno.mensajes.responde(Respuesta::Si);
    const std::optional<bool> r = graba_comparando(en_ventana, e.que, e.graba);
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(*r);
    const QString texto = QStringLiteral("Este agente retenedor cambió después de que usted lo cargó. "
                                         "¿Desea reemplazarlo con lo que ve en pantalla?");
    EXPECT_EQ(f.entorno.mensajes.textos(), (QStringList{texto, texto}));
    EXPECT_EQ(e.marca(f.entorno).toStdString(), "Pantalla");
}

// Refusals that hold under the write lock whatever the user answered: a certificate generated
// for the final declaration meanwhile, the projection an update needs deleted meanwhile.
class RechazoBajoBloqueoTest : public Fixture, public ::testing::TestWithParam<Momento> {};

const QString kConstancia = QStringLiteral("Ya fue generada una constancia de retención para esta definitiva, \n"
                                           "la información ya no puede modificarse. \n"
                                           "Para poder modificar debe Eliminar la declaracion Definitiva y rehacerla.");

TEST_P(RechazoBajoBloqueoTest, ConstanciaGeneradaMientrasTantoRechazaLaDefinitiva)
{
    const Entrada e = definitiva();
    e.inserta(*abre_conexion_anio(kAnio), QStringLiteral("555"));
    HuellaFila en_ventana = e.huella();
    OtraCopia otra(entorno.archivo_anio(kAnio));
    const auto genera = [](Conexion& cn) {
        cn.ejecuta({QStringLiteral("UPDATE definitiva SET status = 'G', NoFormulario = 4242 WHERE nit_sujeto = ?"), {kSujeto}});
    };
    // Generated before Grabar, it is refused before the question, as the window refuses it.
    QStringList cajas{kConstancia};
    if (GetParam() == Momento::TrasCargar)
        otra.cambia(genera);
    else
        cajas.prepend(QStringLiteral("La declaración ya existe!\nDesea modificarla?"));
    if (GetParam() == Momento::EnLaPregunta)
        entorno.mensajes.responde(Respuesta::Si, [&] { otra.cambia(genera); });
    else if (GetParam() == Momento::AlEscribir)
        entorno.mensajes.responde(Respuesta::Si);
    if (GetParam() == Momento::AlEscribir)
        otra.cambia_cuando_espere(genera);
    const std::optional<bool> r = graba_comparando(en_ventana, e.que, e.graba);
    if (GetParam() == Momento::AlEscribir)
        EXPECT_TRUE(otra.termino_su_cambio());
    ASSERT_TRUE(r.has_value());
    EXPECT_FALSE(*r);
    EXPECT_EQ(entorno.mensajes.textos(), cajas);
    // The certificate's status and number stay, and the figures the other copy certified.
    EXPECT_EQ(entorno.lista_anio(kAnio, QStringLiteral("SELECT status || ' ' || CAST(NoFormulario AS INTEGER) || ' ' || CAST(renta_neta AS INTEGER) AS fila "
                                                       "FROM definitiva")),
              QStringList{QStringLiteral("G 4242 555")});
}

// The update's save asks nothing of its own: the projection goes before Grabar or at the lock.
class SinProyectadaTest : public RechazoBajoBloqueoTest {};

TEST_P(SinProyectadaTest, NoSeGrabaLaActualizada)
{
    entorno.inserta(kAnio, filas::proyectada(kSujeto, kAgente).con({{"periodo", 5}}));
    const Entrada e = actualizada();
    HuellaFila en_ventana = e.huella();
    OtraCopia otra(entorno.archivo_anio(kAnio));
    const auto borra = [](Conexion& cn) { cn.ejecuta({QStringLiteral("DELETE FROM proyectada WHERE nit_sujeto = ?"), {kSujeto}}); };
    if (GetParam() == Momento::TrasCargar)
        otra.cambia(borra);
    else
        otra.cambia_cuando_espere(borra);
    const std::optional<bool> r = graba_comparando(en_ventana, e.que, e.graba);
    if (GetParam() == Momento::AlEscribir)
        EXPECT_TRUE(otra.termino_su_cambio());
    ASSERT_TRUE(r.has_value());
    EXPECT_FALSE(*r);
    EXPECT_EQ(entorno.mensajes.textos(), QStringList{QStringLiteral("Debe existir una proyectada para crear una actualización")});
    EXPECT_EQ(entorno.cuenta_anio(kAnio, QStringLiteral("actualizada")), 0);
    EXPECT_EQ(entorno.cuenta_anio(kAnio, QStringLiteral("otro_patrono_proye")), 0);
    EXPECT_EQ(entorno.lista_anio(kAnio, QStringLiteral("SELECT CAST(retencion_mensual AS INTEGER) AS fila FROM retenciones")),
              QStringList(12, QStringLiteral("50")));
}

std::string nombre_momento(const ::testing::TestParamInfo<Momento>& i)
{
    return i.param == Momento::TrasCargar ? "TrasCargar" : i.param == Momento::EnLaPregunta ? "EnLaPregunta" : "AlEscribir";
}

INSTANTIATE_TEST_SUITE_P(Momentos, RechazoBajoBloqueoTest,
                         ::testing::Values(Momento::TrasCargar, Momento::EnLaPregunta, Momento::AlEscribir), nombre_momento);
INSTANTIATE_TEST_SUITE_P(Momentos, SinProyectadaTest, ::testing::Values(Momento::TrasCargar, Momento::AlEscribir), nombre_momento);

// ---- Deletes decide under their own write lock.

std::string nombre_momento_eliminar(Momento m) { return m == Momento::EnLaPregunta ? "EnLaPregunta" : "AlEscribir"; }

// Eliminar of what a window loaded, while another copy changes or deletes it: during the
// delete's own question ("Esta seguro de eliminar...", before the delete begins) or as the delete
// waits for the write lock. A change asks, in words true whoever made it: Sí deletes what is
// stored now, No leaves the other copy's row; a row already gone is removed by nobody and told
// so (the delete's result), with no question.
struct Borrado {
    Entrada entrada;
    std::function<bool(Comparacion&)> elimina;  // true when it removed the row
};

std::vector<Borrado> borrados()
{
    return {{proyectada(),
             [](Comparacion& c) {
                 ModeloProyectada m;
                 m.Casilla3 = kSujeto;
                 return elimina_proyectada(m, &c) == FallaEliminacion::Ninguna;
             }},
            {actualizada(), [](Comparacion& c) { return elimina_actualizada_y_definitiva(kSujeto, &c) == FallaEliminacion::Ninguna; }},
            {definitiva(), [](Comparacion& c) { return elimina_definitiva(kSujeto, &c) == 1; }},
            {agente(), [](Comparacion& c) { return elimina_agente(kOtroAgente, &c) == AgenteGrabado; }},
            {asalariado(), [](Comparacion& c) { return elimina_asalariado(kOtroSujeto, &c) == Eliminacion::Hecha; }},
            {proveedor(), [](Comparacion& c) { return elimina_proveedor(kOtroSujeto, &c) == 1; }},
            {expatrono(), [](Comparacion& c) { return elimina_expatrono(kSujeto, kExpatrono, &c) == 1; }}};
}

struct CasoBorrado {
    std::string nombre;
    Borrado borrado;
    CambioAjeno cambio;  // Cambiada or Eliminada
    Momento momento;     // EnLaPregunta or AlEscribir
    Respuesta respuesta;  // to the question about the change
};

std::vector<CasoBorrado> casos_borrado()
{
    std::vector<CasoBorrado> c;
    for (const Borrado& b : borrados())
        for (const Momento momento : {Momento::EnLaPregunta, Momento::AlEscribir}) {
            const std::string base = std::string(b.entrada.nombre) + nombre_momento_eliminar(momento);
            c.push_back({base + "CambiadaSi", b, CambioAjeno::Cambiada, momento, Respuesta::Si});
            c.push_back({base + "CambiadaNo", b, CambioAjeno::Cambiada, momento, Respuesta::No});
            c.push_back({base + "Eliminada", b, CambioAjeno::Eliminada, momento, Respuesta::Si});
        }
    return c;
}

class EliminarConOtraCopia : public Fixture, public ::testing::TestWithParam<CasoBorrado> {};

TEST_P(EliminarConOtraCopia, PreguntaSiCambioYNoBorraLoQueYaNoEsta)
{
    const CasoBorrado& k = GetParam();
    const Entrada& e = k.borrado.entrada;
    if (QLatin1String(e.nombre) == QLatin1String("Actualizada"))
        entorno.inserta(kAnio, filas::proyectada(kSujeto, kAgente).con({{"periodo", 5}}));
    e.inserta(*conexion(e), e.marcas.inicial);
    const HuellaFila cargada = e.huella();
    ASSERT_TRUE(cargada);

    OtraCopia otra(archivo(e), e.en_anio ? TipoArchivoBD::Anio : TipoArchivoBD::Principal);
    const auto cambio = [&](Conexion& cn) {
        if (k.cambio == CambioAjeno::Cambiada)
            e.cambia(cn, e.marcas.cambiada);
        else
            e.borra(cn);
    };
    if (k.momento == Momento::EnLaPregunta)
        otra.cambia(cambio);
    else
        otra.cambia_cuando_espere(cambio);
    if (k.cambio == CambioAjeno::Cambiada)
        entorno.mensajes.responde(k.respuesta);

    const std::optional<bool> r = elimina_comparando(cargada, e.que, k.borrado.elimina);
    if (k.momento == Momento::AlEscribir)
        EXPECT_TRUE(otra.termino_su_cambio());

    const QStringList preguntas = k.cambio == CambioAjeno::Cambiada ? QStringList{texto_eliminar_cambiada(e.que)} : QStringList();
    EXPECT_EQ(entorno.mensajes.textos(), preguntas);
    if (k.cambio == CambioAjeno::Eliminada) {
        ASSERT_TRUE(r.has_value());
        EXPECT_FALSE(*r);  // told as gone, never as deleted
        EXPECT_EQ(e.marca(entorno).toStdString(), "");
    } else if (k.respuesta == Respuesta::Si) {
        ASSERT_TRUE(r.has_value());
        EXPECT_TRUE(*r);
        EXPECT_EQ(e.marca(entorno).toStdString(), "");
    } else {
        EXPECT_FALSE(r.has_value());
        EXPECT_EQ(e.marca(entorno).toStdString(), e.marcas.cambiada.toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, EliminarConOtraCopia, ::testing::ValuesIn(casos_borrado()),
                         [](const ::testing::TestParamInfo<CasoBorrado>& i) { return i.param.nombre; });

// The question's words, whoever changed the row.
TEST(TextoEliminarCambiada, NombraLaEntradaYSuGenero)
{
    EXPECT_EQ(texto_eliminar_cambiada(kEstaDeclaracion),
              QStringLiteral("Esta declaración cambió después de que usted la cargó. ¿Desea eliminarla tal como está guardada ahora?"));
    EXPECT_EQ(texto_eliminar_cambiada(kEsteAsalariado),
              QStringLiteral("Este asalariado cambió después de que usted lo cargó. ¿Desea eliminarlo tal como está guardado ahora?"));
}

// A delete refused by what depends on it, stored by another copy while the delete's question was
// open or as it waited for the lock: an employee's projection, an agent's employee. Nothing is
// removed, so nothing is left without the row it belongs to.
struct Dependencia {
    const char* nombre;
    bool en_anio;  // the other copy writes the year file
    std::function<void(EntornoPrueba&)> prepara;
    std::function<void(Conexion&)> agrega;
    std::function<bool()> rehusada;  // the delete, true when refused for what depends on it
    const char* quedan;              // the rows on disk afterwards
};

std::vector<Dependencia> dependencias()
{
    return {{"AsalariadoConProyectada", true,
             [](EntornoPrueba& e) { e.agrega_sujeto(kOtroSujeto, kAgente, QStringLiteral("Beto"), QStringLiteral("2010-01-01")); },
             [](Conexion& cn) { filas::proyectada(kOtroSujeto, kAgente).con({{"periodo", 5}}).inserta_en(cn); },
             [] { return elimina_asalariado(kOtroSujeto) == Eliminacion::Dependiente; }, "asalariado 77, proyectada 77"},
            {"AgenteConAsalariado", false, [](EntornoPrueba& e) { e.agrega_agente(kOtroAgente); },
             [](Conexion& cn) { filas::sujeto(kOtroSujeto, kOtroAgente).inserta_en(cn); },
             [] { return elimina_agente(kOtroAgente) == AgenteConAsalariados; }, "agente 19, asalariado 77 de 19"}};
}

class EliminarConDependienteDeOtraCopia : public Fixture, public ::testing::TestWithParam<std::tuple<Dependencia, Momento>> {};

TEST_P(EliminarConDependienteDeOtraCopia, LoRehusaSinHuerfanos)
{
    const auto& [d, momento] = GetParam();
    d.prepara(entorno);
    OtraCopia otra(d.en_anio ? entorno.archivo_anio(kAnio) : entorno.archivo_principal(),
                   d.en_anio ? TipoArchivoBD::Anio : TipoArchivoBD::Principal);
    if (momento == Momento::EnLaPregunta)
        otra.cambia(d.agrega);
    else
        otra.cambia_cuando_espere(d.agrega);
    EXPECT_TRUE(d.rehusada());
    if (momento == Momento::AlEscribir)
        EXPECT_TRUE(otra.termino_su_cambio());
    QStringList quedan;
    if (!entorno.consulta_principal(QStringLiteral("SELECT 1 FROM agente_retenedor WHERE nit_agente = ?"), {kOtroAgente}).eof())
        quedan << QStringLiteral("agente 19");
    for (Recordset rs = entorno.consulta_principal(QStringLiteral("SELECT nit_agente FROM sujeto_retencion WHERE nit_sujeto = ?"), {kOtroSujeto});
         !rs.eof(); rs.siguiente())
        quedan << (rs.campo(0).toString() == kAgente ? QStringLiteral("asalariado 77") : QStringLiteral("asalariado 77 de 19"));
    if (entorno.cuenta_anio(kAnio, QStringLiteral("proyectada")) > 0)
        quedan << QStringLiteral("proyectada 77");
    EXPECT_EQ(quedan.join(QStringLiteral(", ")).toStdString(), d.quedan);
    EXPECT_TRUE(entorno.mensajes.cajas().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Casos, EliminarConDependienteDeOtraCopia,
                         ::testing::Combine(::testing::ValuesIn(dependencias()), ::testing::Values(Momento::EnLaPregunta, Momento::AlEscribir)),
                         [](const ::testing::TestParamInfo<std::tuple<Dependencia, Momento>>& i) {
                             return std::string(std::get<0>(i.param).nombre) + nombre_momento_eliminar(std::get<1>(i.param));
                         });

// The projection's replace deletes the update and the final the question warned of, or nothing:
// one another copy stored while the question was open, or as the save waited for the lock, is
// told and kept, and the projection stays as stored.
class ReemplazoDeProyectada : public Fixture, public ::testing::TestWithParam<std::tuple<const char*, Momento>> {};

TEST_P(ReemplazoDeProyectada, NoBorraLoQueLaPreguntaNoAviso)
{
    const auto& [tabla, momento] = GetParam();
    const Entrada e = proyectada();
    e.inserta(*abre_conexion_anio(kAnio), e.marcas.inicial);
    HuellaFila en_ventana = e.huella();
    const bool es_actualizada = QLatin1String(tabla) == QLatin1String("actualizada");
    const auto graba_posterior = [&](Conexion& cn) {
        (es_actualizada ? filas::actualizada(kSujeto, kAgente) : filas::definitiva(kSujeto, kAgente)).con({{"periodo", 5}}).inserta_en(cn);
    };
    OtraCopia otra(entorno.archivo_anio(kAnio));
    if (momento == Momento::EnLaPregunta) {
        entorno.mensajes.responde(Respuesta::Si, [&] { otra.cambia(graba_posterior); });
    } else {
        entorno.mensajes.responde(Respuesta::Si);
        otra.cambia_cuando_espere(graba_posterior);
    }
    const std::optional<bool> r = graba_comparando(en_ventana, e.que, e.graba);
    if (momento == Momento::AlEscribir)
        EXPECT_TRUE(otra.termino_su_cambio());
    ASSERT_TRUE(r.has_value());
    EXPECT_FALSE(*r);
    EXPECT_EQ(entorno.mensajes.textos(),
              (QStringList{QString::fromUtf8(e.pregunta),
                           QStringLiteral("La actualización o la definitiva de este asalariado cambió después de que se le preguntó si "
                                          "deseaba modificar la declaración. No se grabó nada: vuelva a grabar para decidir sobre lo que "
                                          "está guardado ahora.")}));
    EXPECT_EQ(entorno.cuenta_anio(kAnio, QString::fromLatin1(tabla)), 1);
    EXPECT_EQ(e.marca(entorno).toStdString(), "555");
}

INSTANTIATE_TEST_SUITE_P(Casos, ReemplazoDeProyectada,
                         ::testing::Combine(::testing::Values("actualizada", "definitiva"),
                                            ::testing::Values(Momento::EnLaPregunta, Momento::AlEscribir)),
                         [](const ::testing::TestParamInfo<std::tuple<const char*, Momento>>& i) {
                             return std::string(std::get<0>(i.param)) + nombre_momento_eliminar(std::get<1>(i.param));
                         });

// ---- What the save compares is what the windows show or save: a print's form number is none of it.

struct Impresion {
    Entrada entrada;
    TipoDeclaracion tipo;
};

class ImprimirYGrabar : public Fixture, public ::testing::TestWithParam<Impresion> {};

TEST_P(ImprimirYGrabar, GrabaSinPreguntarPorUnCambio)
{
    const Entrada& e = GetParam().entrada;
    if (QLatin1String(e.nombre) == QLatin1String("Actualizada"))
        entorno.inserta(kAnio, filas::proyectada(kSujeto, kAgente).con({{"periodo", 5}}));
    e.inserta(*conexion(e), e.marcas.inicial);
    HuellaFila en_ventana = e.huella();
    // Printed (in this copy or another) while the window holds it: the print stores its form number.
    graba_numero_formulario(kSujeto, 4242, GetParam().tipo, kAnio);
    if (e.pregunta)
        entorno.mensajes.responde(e.si_pregunta);
    const std::optional<bool> r = graba_comparando(en_ventana, e.que, e.graba);
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(*r);
    // Its own question, if any, and the success: no question about a change.
    EXPECT_EQ(entorno.mensajes.textos().size(), e.pregunta ? 2 : 1) << entorno.mensajes.textos().join(u'|').toStdString();
    EXPECT_EQ(e.marca(entorno).toStdString(), e.marcas.pantalla.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Declaraciones, ImprimirYGrabar,
                         ::testing::Values(Impresion{proyectada(), TipoDeclaracion::Proyectada},
                                           Impresion{actualizada(), TipoDeclaracion::Actualizada},
                                           Impresion{definitiva(), TipoDeclaracion::Definitiva}),
                         [](const ::testing::TestParamInfo<Impresion>& i) { return std::string(i.param.entrada.nombre); });

// ---- A new projection over the projection, update and final another copy stored: the question
// the user answers before the update and final go says so.

class ProyectadaSobreOtrasTres : public Fixture, public ::testing::TestWithParam<std::tuple<Momento, Respuesta>> {};

TEST_P(ProyectadaSobreOtrasTres, LaPreguntaAvisaQueSeEliminan)
{
    const auto [momento, respuesta] = GetParam();
    const Entrada e = proyectada();
    HuellaFila en_ventana = e.huella();
    ASSERT_FALSE(en_ventana.has_value());
    OtraCopia otra(entorno.archivo_anio(kAnio));
    const auto guarda = [](Conexion& cn) {
        proyectada().inserta(cn, QStringLiteral("555"));
        actualizada().inserta(cn, QStringLiteral("777"));
        definitiva().inserta(cn, QStringLiteral("888"));
    };
    if (momento == Momento::TrasCargar)
        otra.cambia(guarda);
    else
        otra.cambia_cuando_espere(guarda);
    entorno.mensajes.responde(respuesta);
    const std::optional<bool> r = graba_comparando(en_ventana, e.que, e.graba);
    if (momento == Momento::AlEscribir)
        EXPECT_TRUE(otra.termino_su_cambio());
    ASSERT_FALSE(entorno.mensajes.textos().isEmpty());
    EXPECT_EQ(entorno.mensajes.textos().first().toStdString(),
              "Esta declaración se grabó mientras usted la ingresaba. ¿Desea reemplazarla con lo que ve en pantalla?\n"
              "esto eliminará su actualización y definitiva si tuviera...");
    const auto renta = [&](const char* tabla) {
        return entorno.lista_anio(kAnio, QStringLiteral("SELECT CAST(renta_neta AS INTEGER) AS fila FROM %1").arg(QLatin1String(tabla)))
            .join(u',')
            .toStdString();
    };
    if (respuesta == Respuesta::Si) {
        ASSERT_TRUE(r.has_value());
        EXPECT_TRUE(*r);
        EXPECT_EQ(renta("proyectada"), "100000");
        EXPECT_EQ(renta("actualizada"), "");
        EXPECT_EQ(renta("definitiva"), "");
    } else {
        EXPECT_FALSE(r.has_value());
        EXPECT_EQ(renta("proyectada"), "555");
        EXPECT_EQ(renta("actualizada"), "777");
        EXPECT_EQ(renta("definitiva"), "888");
        EXPECT_EQ(en_catalogo(entorno), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Momentos, ProyectadaSobreOtrasTres,
                         ::testing::Combine(::testing::Values(Momento::TrasCargar, Momento::AlEscribir),
                                            ::testing::Values(Respuesta::Si, Respuesta::No)),
                         [](const ::testing::TestParamInfo<std::tuple<Momento, Respuesta>>& i) {
                             return std::string(std::get<0>(i.param) == Momento::TrasCargar ? "TrasCargar" : "AlEscribir") +
                                    (std::get<1>(i.param) == Respuesta::Si ? "Si" : "No");
                         });

// ---- An update or a final declaration not yet stored, whose figures came from rows another copy
// changed since the window loaded them: the save asks; No writes nothing in either file.

const char* const kPreguntaActualizada = "La proyectada o las retenciones mensuales de las que se calculó esta declaración cambiaron "
                                         "después de que usted la cargó. ¿Desea grabarla con lo que ve en pantalla?";
const char* const kPreguntaDefinitiva = "La actualizada o la proyectada de la que se calculó esta declaración cambió después de que "
                                        "usted la cargó. ¿Desea grabarla con lo que ve en pantalla?";

struct Fuentes {
    const char* nombre;
    Entrada entrada;
    std::function<void(Conexion&)> guarda;  // what the window starts from
    std::function<void(Conexion&)> cambia;  // what the other copy does to it
    const char* pregunta;
    int plan;  // the monthly plan as the other copy leaves it
};

void guarda_proyectada(Conexion& cn) { proyectada().inserta(cn, QStringLiteral("555")); }
void guarda_actualizada(Conexion& cn)
{
    guarda_proyectada(cn);
    actualizada().inserta(cn, QStringLiteral("777"));
}
void cambia_renta(Conexion& cn, const char* tabla)
{
    cn.ejecuta({QStringLiteral("UPDATE %1 SET renta_neta = 999 WHERE nit_sujeto = ?").arg(QLatin1String(tabla)), {kSujeto}});
}

std::vector<Fuentes> fuentes()
{
    return {
        {"ActualizadaConProyectadaCambiada", actualizada(), guarda_proyectada, [](Conexion& cn) { cambia_renta(cn, "proyectada"); },
         kPreguntaActualizada, 50},
        {"ActualizadaConPlanCambiado", actualizada(), guarda_proyectada,
         [](Conexion& cn) { cn.ejecuta({QStringLiteral("UPDATE retenciones SET retencion_mensual = 80"), {}}); }, kPreguntaActualizada, 80},
        {"DefinitivaDesdeActualizadaCambiada", definitiva(), guarda_actualizada, [](Conexion& cn) { cambia_renta(cn, "actualizada"); },
         kPreguntaDefinitiva, 50},
        {"DefinitivaDesdeProyectadaCambiada", definitiva(), guarda_proyectada, [](Conexion& cn) { cambia_renta(cn, "proyectada"); },
         kPreguntaDefinitiva, 50},
        {"DefinitivaDesdeProyectadaConActualizadaNueva", definitiva(), guarda_proyectada,
         [](Conexion& cn) { actualizada().inserta(cn, QStringLiteral("777")); }, kPreguntaDefinitiva, 50},
    };
}

struct CasoFuentes {
    std::string nombre;
    Fuentes f;
    Momento momento;
    Respuesta respuesta;
};

std::vector<CasoFuentes> casos_fuentes()
{
    std::vector<CasoFuentes> c;
    for (const Fuentes& f : fuentes())
        for (const auto& [nm, momento] : {std::pair{"TrasCargar", Momento::TrasCargar}, std::pair{"AlEscribir", Momento::AlEscribir}})
            for (const auto& [nr, respuesta] : {std::pair{"Si", Respuesta::Si}, std::pair{"No", Respuesta::No}})
                c.push_back({std::string(f.nombre) + nm + nr, f, momento, respuesta});
    return c;
}

class GrabarConFuentesCambiadas : public Fixture, public ::testing::TestWithParam<CasoFuentes> {};

TEST_P(GrabarConFuentesCambiadas, PreguntaYNoNoEscribeNada)
{
    const CasoFuentes& k = GetParam();
    const Entrada& e = k.f.entrada;
    k.f.guarda(*abre_conexion_anio(kAnio));
    HuellaFila en_ventana = e.huella();
    ASSERT_FALSE(en_ventana.has_value());
    OtraCopia otra(entorno.archivo_anio(kAnio));
    if (k.momento == Momento::TrasCargar)
        otra.cambia(k.f.cambia);
    else
        otra.cambia_cuando_espere(k.f.cambia);
    entorno.mensajes.responde(k.respuesta);
    const std::optional<bool> r = graba_comparando(en_ventana, e.que, e.graba);
    if (k.momento == Momento::AlEscribir)
        EXPECT_TRUE(otra.termino_su_cambio());
    ASSERT_FALSE(entorno.mensajes.textos().isEmpty());
    EXPECT_EQ(entorno.mensajes.textos().first().toStdString(), k.f.pregunta);
    const QStringList plan = entorno.lista_anio(kAnio, QStringLiteral("SELECT CAST(retencion_mensual AS INTEGER) AS fila FROM retenciones "
                                                                      "ORDER BY mes"));
    if (k.respuesta == Respuesta::Si) {
        ASSERT_TRUE(r.has_value());
        EXPECT_TRUE(*r);
        EXPECT_EQ(e.marca(entorno).toStdString(), e.marcas.pantalla.toStdString());
        EXPECT_EQ(en_ventana, e.huella());
        return;
    }
    // Nothing of the declaration, its other employer's row, the catalogue's name or the plan.
    EXPECT_FALSE(r.has_value());
    EXPECT_EQ(entorno.mensajes.textos().size(), 1);
    EXPECT_EQ(e.marca(entorno).toStdString(), "");
    EXPECT_EQ(entorno.lista_anio(kAnio, QStringLiteral("SELECT nit_otro_patrono AS fila FROM otro_patrono_proye WHERE nit_otro_patrono = '5-5'")),
              QStringList());
    EXPECT_EQ(en_catalogo(entorno), 0);
    EXPECT_EQ(plan, QStringList(12, QString::number(k.f.plan)));
}

INSTANTIATE_TEST_SUITE_P(Casos, GrabarConFuentesCambiadas, ::testing::ValuesIn(casos_fuentes()),
                         [](const ::testing::TestParamInfo<CasoFuentes>& i) { return i.param.nombre; });

} // namespace
