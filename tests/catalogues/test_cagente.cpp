/*
 * Tests the agent catalogue against a new test environment for each test. It covers NIT
 * validation; insert, change and delete of agente_retenedor rows; turning typed department and
 * municipality names into stored codes; how empty optional fields are stored; zone parsing;
 * rollback and messages on failure; and the department, municipality and grid lists. The fixture's
 * fila reads the stored row straight from the main file by SQL, so a test sees what was written,
 * nulls included, and not only what lee_agente gives back.
 */
#include "catalogues/CAgente.h"
#include "platform/ErrorBD.h"
#include "shell/Avisos.h"
#include "tests/support/EntornoPrueba.h"
#include <gtest/gtest.h>

namespace {

// Shared fixture. gtest builds a new one, and with it a new environment, for each test, so no row
// outlives its test.
class CAgentePrueba : public ::testing::Test {
protected:
    EntornoPrueba entorno;

    // A complete agent whose NIT, department and municipality vary per test. Zona is "10", colonia
    // is "Centro", and apto, fax, postal and email are empty. The values are in the field order
    // Agente declares, which is also the column order fila selects.
    static Agente agente(const QString& nit, const QString& depto = QStringLiteral("Guatemala"),
                         const QString& muni = QStringLiteral("Mixco"))
    {
        return Agente{nit, QStringLiteral("Comercial S.A."), QStringLiteral("6a avenida"), QStringLiteral("12-40"), QString(),
                      QStringLiteral("10"), QStringLiteral("Centro"), muni, depto, QStringLiteral("2222-3333"), QString(),
                      QString(), QString()};
    }

    // The stored row, each column as it is in the file (null stays null).
    QVariantList fila(const QString& nit)
    {
        // The thirteen columns are in Agente's order, so tests index them: 4 apto, 5 zona, 6
        // colonia, 7 municipality code, 8 department code, 10 fax, 11 postal, 12 email.
        const Recordset rs = entorno.consulta_principal(QStringLiteral("SELECT nit_agente, nombre_agente, calle_agente, casa_agente, apto_agente, zona_agente, colonia_agente, municipio_agente, depto_agente, telefonos_agente, fax_agente, postal_agente, email_agente FROM agente_retenedor WHERE nit_agente = ?"), {nit});
        // No row gives an empty list, which the tests take to mean nothing was stored.
        if (rs.eof())
            return {};
        QVariantList v;
        // Values are appended in the order nombres() lists the columns, which is the SELECT's
        // order above.
        for (const QString& columna : rs.nombres())
            v << rs.campo(columna);
        return v;
    }
    long long cuenta(const QString& tabla)
    {
        // The table name is concatenated into the SQL, so only the fixed names the tests pass
        // belong here.
        return entorno.consulta_principal(QStringLiteral("SELECT count(*) AS valor FROM ") + tabla).campo(QStringLiteral("valor")).toLongLong();
    }
};

// As the cases show, the result is 1 for a NIT with a right check digit that is not stored, -2 for
// one that is stored, and -1 for a wrong check digit, empty text or blank text. " 124 " gives -2,
// so blanks are trimmed, and "6k" matches the stored "6K", so case is ignored.
TEST_F(CAgentePrueba, ValidaNitDistingueMalDigitoRegistradoYNuevo)
{
    entorno.agrega_agente(QStringLiteral("124"));
    entorno.agrega_agente(QStringLiteral("125"));  // a wrong check digit stays wrong even when stored
    entorno.agrega_agente(QStringLiteral("6K"));
    const std::pair<const char*, int> casos[] = {
        {"124", -2}, {" 124 ", -2}, {"6k", -2}, {"125", -1}, {"", -1}, {"   ", -1}, {"19", 1}, {"0", 1},
    };
    for (const auto& [nit, esperado] : casos)
        EXPECT_EQ(valida_nit_agente(QString::fromLatin1(nit)), esperado) << nit;
}

// With the database folder pointing nowhere, a bad check digit still returns -1 while a good one
// throws ErrorBD, so the digit is checked before the base is opened.
TEST_F(CAgentePrueba, UnNitMalNoAbreLaBase)
{
    entorno.contexto.estado.carpeta_bd = entorno.carpeta() + QStringLiteral("/no/");
    EXPECT_EQ(valida_nit_agente(QStringLiteral("125")), -1);
    EXPECT_THROW(valida_nit_agente(QStringLiteral("124")), ErrorBD);
}

struct CasoUbicacion {
    const char* nombre;
    bool cambio;        // modifica_agente instead of inserta_agente
    const char* depto;
    const char* muni;
    // 1 when the row is stored; -1 when the department text does not pick out exactly one
    // department; -2 when the municipality is refused.
    int resultado;
    int codigo_depto;   // stored when the result is 1
    int codigo_muni;
};

class Ubicacion : public CAgentePrueba, public ::testing::WithParamInterface<CasoUbicacion> {};

// A change case first inserts the agent in El Progreso, Sansare, so a refused change can be seen
// to leave those codes (2 and 6) in place. An insert case starts with no row. Column 8 holds the
// department code and column 7 the municipality code.
TEST_P(Ubicacion, ResuelveNombresContenidosEnLosGuardados)
{
    const CasoUbicacion& c = GetParam();
    const QString nit = QStringLiteral("124");
    if (c.cambio) {
        ASSERT_EQ(inserta_agente(agente(nit, QStringLiteral("El Progreso"), QStringLiteral("Sansare"))), 1);
    }
    const Agente datos = agente(nit, QString::fromUtf8(c.depto), QString::fromUtf8(c.muni));
    EXPECT_EQ(c.cambio ? modifica_agente(datos) : inserta_agente(datos), c.resultado);
    const QVariantList v = fila(nit);
    if (c.resultado == 1) {
        ASSERT_EQ(v.size(), 13);
        EXPECT_EQ(v[8].toInt(), c.codigo_depto);
        EXPECT_EQ(v[7].toInt(), c.codigo_muni);
    } else if (c.cambio) {
        EXPECT_EQ(v[8].toInt(), 2);  // unchanged
        EXPECT_EQ(v[7].toInt(), 6);
    } else {
        EXPECT_TRUE(v.isEmpty());
    }
}

// The cases show that names are matched as contained text regardless of case ("chimal", "tecpán"
// give 4 and 6). "_" matches any one character, and "%" matches every department, which is more
// than one and so gives -1. A quote matches nothing. An insert refuses a municipality text that
// fits two municipalities, while a change stores one of two matches (Villa gives 15, San Pedro
// gives 7) and refuses a text that fits many, as "San" shows.
INSTANTIATE_TEST_SUITE_P(
    CAgente, Ubicacion,
    ::testing::Values(
        CasoUbicacion{"alta_exacta", false, "Guatemala", "Mixco", 1, 1, 8},
        CasoUbicacion{"alta_parcial_y_sin_mayusculas", false, "chimal", "tecpán", 1, 4, 6},
        CasoUbicacion{"alta_comodin_subrayado", false, "Guate_ala", "Mix_o", 1, 1, 8},
        CasoUbicacion{"alta_depto_ninguno", false, "Narnia", "Mixco", -1, 0, 0},
        CasoUbicacion{"alta_depto_dos", false, "Verapaz", "Cobán", -1, 0, 0},
        CasoUbicacion{"alta_depto_con_comilla", false, "Guate'mala", "Mixco", -1, 0, 0},
        CasoUbicacion{"alta_depto_todos_con_porcentaje", false, "%", "Mixco", -1, 0, 0},
        CasoUbicacion{"alta_muni_ninguno", false, "Guatemala", "Cobán", -2, 0, 0},
        CasoUbicacion{"alta_muni_dos", false, "Guatemala", "Villa", -2, 0, 0},
        CasoUbicacion{"alta_muni_con_comilla", false, "Guatemala", "Mix'co", -2, 0, 0},
        CasoUbicacion{"cambio_muni_uno", true, "Guatemala", "Fraijanes", 1, 1, 13},
        CasoUbicacion{"cambio_muni_dos_toma_el_primero", true, "Guatemala", "Villa", 1, 1, 15},
        CasoUbicacion{"cambio_muni_dos_san_pedro", true, "Guatemala", "San Pedro", 1, 1, 7},
        CasoUbicacion{"cambio_muni_muchos", true, "Guatemala", "San", -2, 0, 0},
        CasoUbicacion{"cambio_muni_ninguno", true, "Guatemala", "Cobán", -2, 0, 0},
        CasoUbicacion{"cambio_depto_dos", true, "San", "Mixco", -1, 0, 0}),
    [](const ::testing::TestParamInfo<CasoUbicacion>& i) { return std::string(i.param.nombre); });

// Runs once for an insert and once for a change that overwrites filled optional fields. Either
// way, empty apto, fax, postal and email are stored as null, an empty colonia is stored as empty
// text, and lee_agente gives the nulls back as empty strings.
TEST_F(CAgentePrueba, LosOpcionalesVaciosSonNuloYLaColoniaTextoVacio)
{
    for (const bool cambio : {false, true}) {
        Agente a = agente(QStringLiteral("124"));
        a.colonia.clear();
        if (cambio) {
            Agente lleno = agente(QStringLiteral("124"));
            lleno.apto = lleno.fax = lleno.postal = QStringLiteral("1");
            lleno.email = QStringLiteral("a@b");
            ASSERT_EQ(inserta_agente(lleno), 1);
            ASSERT_EQ(modifica_agente(a), 1);
        } else {
            ASSERT_EQ(inserta_agente(a), 1);
        }
        const QVariantList v = fila(QStringLiteral("124"));
        ASSERT_EQ(v.size(), 13);
        for (const int i : {4, 10, 11, 12})
            EXPECT_TRUE(v[i].isNull()) << "column " << i << (cambio ? " after a change" : " after an insert");
        EXPECT_FALSE(v[6].isNull());
        EXPECT_EQ(v[6].toString(), QString());
        const std::optional<Agente> leido = lee_agente(QStringLiteral("124"));
        ASSERT_TRUE(leido);
        EXPECT_EQ(leido->apto, QString());
        EXPECT_EQ(leido->email, QString());
        // Emptying the table lets the second run insert the same NIT again; a repeated insert
        // would return 0.
        entorno.sql_principal(QStringLiteral("DELETE FROM agente_retenedor"));
    }
    // A value of blanks is a value.
    Agente blancos = agente(QStringLiteral("124"));
    // Two blanks are stored as they are, neither trimmed nor turned into null.
    blancos.apto = blancos.fax = QStringLiteral("  ");
    ASSERT_EQ(inserta_agente(blancos), 1);
    EXPECT_EQ(fila(QStringLiteral("124"))[4], QVariant(QStringLiteral("  ")));
    EXPECT_EQ(fila(QStringLiteral("124"))[10], QVariant(QStringLiteral("  ")));
}

TEST_F(CAgentePrueba, ComillasComodinesYDolarSeGuardanTalCualYSeEncuentran)
{
    // Rows stored with signs in their NITs, which the check refuses now, are read as they are:
    // only an exact match may find either.
    Agente raro = agente(QStringLiteral("1'%_6"));
    raro.nombre = QStringLiteral("O'Brien & 50% _uno_ $2");
    raro.calle = QStringLiteral("Calle 'A' $ %");
    raro.email = QStringLiteral("a$b'@c%_.com");
    raro.postal = QStringLiteral("$1'");
    ASSERT_EQ(inserta_agente(raro), 1);
    // A second stored row with signs in its NIT; the change and delete below must leave it as it
    // is.
    ASSERT_EQ(inserta_agente(agente(QStringLiteral("1A%B6"))), 1);
    // Both give -1 from their check digit, even though the first NIT is stored, so a stored NIT
    // with signs is not reported here as registered.
    EXPECT_EQ(valida_nit_agente(QStringLiteral("1'%_6")), -1);
    EXPECT_EQ(valida_nit_agente(QStringLiteral("1X%Y6")), -1);
    const std::optional<Agente> a = lee_agente(QStringLiteral("1'%_6"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->nit, raro.nit);
    EXPECT_EQ(a->nombre, raro.nombre);
    EXPECT_EQ(a->calle, raro.calle);
    EXPECT_EQ(a->email, raro.email);
    EXPECT_EQ(a->postal, raro.postal);
    EXPECT_EQ(a->telefonos, raro.telefonos);  // nothing shifted
    raro.nombre = QStringLiteral("Nuevo 'nombre' %");
    ASSERT_EQ(modifica_agente(raro), 1);
    EXPECT_EQ(lee_agente(QStringLiteral("1'%_6"))->nombre, raro.nombre);
    EXPECT_EQ(lee_agente(QStringLiteral("1A%B6"))->nombre, QStringLiteral("Comercial S.A."));
    ASSERT_EQ(elimina_agente(QStringLiteral("1'%_6")), 1);
    EXPECT_FALSE(agente_registrado(QStringLiteral("1'%_6")));
    EXPECT_TRUE(agente_registrado(QStringLiteral("1A%B6")));
}

// Inserted as "6k" with zone " 7" and looked up as " 6K". The NIT comes back as "6K", the zone as
// "7", and the municipality and department as their codes 1 and 2. nombre_departamento and
// nombre_municipio turn those codes back into names. "Progreso" was resolved to El Progreso as
// contained text.
TEST_F(CAgentePrueba, ElRegistroLeidoTraeLosTreceValoresEnOrden)
{
    Agente a{QStringLiteral("6k"), QStringLiteral("Nombre"), QStringLiteral("Calle"), QStringLiteral("Casa"), QStringLiteral("Apto"),
             QStringLiteral(" 7"), QStringLiteral("Colonia"), QStringLiteral("Guastatoya"), QStringLiteral("Progreso"),
             QStringLiteral("Tel"), QStringLiteral("Fax"), QStringLiteral("01010"), QStringLiteral("x@y.z")};
    ASSERT_EQ(inserta_agente(a), 1);
    const std::optional<Agente> l = lee_agente(QStringLiteral(" 6K"));
    ASSERT_TRUE(l);
    const QStringList leidos{l->nit, l->nombre, l->calle, l->casa, l->apto, l->zona, l->colonia,
                             l->municipio, l->departamento, l->telefonos, l->fax, l->postal, l->email};
    EXPECT_EQ(leidos, (QStringList{"6K", "Nombre", "Calle", "Casa", "Apto", "7", "Colonia", "1", "2", "Tel", "Fax", "01010", "x@y.z"}));
    EXPECT_EQ(nombre_departamento(l->departamento), QStringLiteral("El Progreso"));
    EXPECT_EQ(nombre_municipio(l->municipio, l->departamento), QStringLiteral("Guastatoya"));
    // An unstored NIT gives no value.
    EXPECT_FALSE(lee_agente(QStringLiteral("19")));
}

// lee_zona accepts a whole number with blanks, a sign or a zero fraction ("5." gives 5, "2.0"
// gives 2). It refuses fractions, commas, exponents, a lone sign or point, and empty text. An
// insert with a refused zone writes nothing, and a change with one keeps the stored zone.
TEST_F(CAgentePrueba, LaZonaHaDeSerUnNumeroEntero)
{
    const std::pair<const char*, std::optional<qlonglong>> casos[] = {
        {"5", 5}, {" 5", 5}, {"5 ", 5}, {"0", 0}, {"-1", -1}, {"+3", 3}, {"5.", 5}, {"10", 10}, {"2.0", 2},
        {"1.5", std::nullopt}, {".5", std::nullopt}, {"a", std::nullopt}, {"1a", std::nullopt}, {"", std::nullopt},
        {".", std::nullopt}, {"-", std::nullopt}, {"1,0", std::nullopt}, {"1e", std::nullopt},
    };
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(lee_zona(QString::fromLatin1(texto)), esperado) << texto;

    Agente a = agente(QStringLiteral("124"));
    for (const char* zona : {"1.5", "a"}) {
        a.zona = QString::fromLatin1(zona);
        EXPECT_EQ(inserta_agente(a), ZonaNoValida) << zona;
    }
    // Neither refused insert left a row.
    EXPECT_EQ(cuenta(QStringLiteral("agente_retenedor")), 0);
    a.zona = QStringLiteral("3");
    ASSERT_EQ(inserta_agente(a), 1);
    a.zona = QStringLiteral("x");
    EXPECT_EQ(modifica_agente(a), ZonaNoValida);
    EXPECT_EQ(fila(QStringLiteral("124"))[5].toInt(), 3);
}

// The trigger aborts only an update of colonia_agente, yet the name read back at the end is the
// old one, so the change's statements are undone together. After the call returns 0, no box
// appears until muestra_falla_debida shows one with rechazo_al_guardar's text for the main file
// and no icon.
TEST_F(CAgentePrueba, UnCambioQueFallaSeDeshaceEnteroYMuestraLaDescripcion)
{
    ASSERT_EQ(inserta_agente(agente(QStringLiteral("124"))), 1);
    // The second statement fails after the first has run: neither may stay.
    entorno.sql_principal(QStringLiteral("CREATE TRIGGER bloquea BEFORE UPDATE OF colonia_agente ON agente_retenedor "
                                         "BEGIN SELECT RAISE(ABORT, 'colonia bloqueada'); END"));
    Agente cambio = agente(QStringLiteral("124"));
    cambio.nombre = QStringLiteral("Otro nombre");
    EXPECT_EQ(modifica_agente(cambio), 0);
    // Its box waits for the window's own text about the failure (shown at the event's end).
    EXPECT_TRUE(entorno.mensajes.cajas().isEmpty());
    muestra_falla_debida();
    ASSERT_EQ(entorno.mensajes.cajas().size(), 1);
    EXPECT_EQ(entorno.mensajes.cajas()[0].texto, rechazo_al_guardar(entorno.archivo_principal()));
    EXPECT_EQ(entorno.mensajes.cajas()[0].titulo, QStringLiteral("PlurexISR"));
    EXPECT_EQ(entorno.mensajes.cajas()[0].icono, Icono::Ninguno);
    EXPECT_EQ(lee_agente(QStringLiteral("124"))->nombre, QStringLiteral("Comercial S.A."));
}

// Unlike a failed change, a refused insert (" 124" duplicates "124" once trimmed) and a refused
// delete both return 0 and leave no box waiting.
TEST_F(CAgentePrueba, UnAltaOBajaQueFallaDevuelveCeroSinCaja)
{
    ASSERT_EQ(inserta_agente(agente(QStringLiteral("124"))), 1);
    EXPECT_EQ(inserta_agente(agente(QStringLiteral(" 124"))), 0);  // the same NIT once trimmed
    entorno.sql_principal(QStringLiteral("CREATE TRIGGER bloquea BEFORE DELETE ON agente_retenedor "
                                         "BEGIN SELECT RAISE(ABORT, 'no'); END"));
    EXPECT_EQ(elimina_agente(QStringLiteral("124")), 0);
    EXPECT_TRUE(agente_registrado(QStringLiteral("124")));
    EXPECT_TRUE(entorno.mensajes.cajas().isEmpty());
}

// The proveedor row naming agent 124 stays after the agent is deleted, so the delete touches
// agente_retenedor only.
TEST_F(CAgentePrueba, EliminarSoloQuitaElAgente)
{
    ASSERT_EQ(inserta_agente(agente(QStringLiteral("124"))), 1);
    ASSERT_EQ(inserta_agente(agente(QStringLiteral("19"))), 1);
    entorno.sql_principal(QStringLiteral("INSERT INTO proveedor (nit_proveedor, nombre_proveedor, nit_agente) "
                                         "VALUES ('6K', 'Proveedor', '124')"));
    EXPECT_EQ(elimina_agente(QStringLiteral("124")), 1);
    EXPECT_FALSE(agente_registrado(QStringLiteral("124")));
    EXPECT_TRUE(agente_registrado(QStringLiteral("19")));
    EXPECT_EQ(cuenta(QStringLiteral("proveedor")), 1);
}

// The employee's end date lies in 2009, so any sujeto row for the agent counts, ended or not. The
// NIT is trimmed before the lookup.
TEST_F(CAgentePrueba, TieneAsalariadosAunqueTodosHayanTerminado)
{
    entorno.agrega_agente(QStringLiteral("124"));
    entorno.agrega_agente(QStringLiteral("19"));
    EXPECT_TRUE(agente_sin_asalariados(QStringLiteral("124")));
    entorno.agrega_sujeto(QStringLiteral("6K"), QStringLiteral("124"), QStringLiteral("Empleado"), QStringLiteral("2009-01-01"),
                          QStringLiteral("2009-12-31"));
    EXPECT_FALSE(agente_sin_asalariados(QStringLiteral("124")));
    EXPECT_FALSE(agente_sin_asalariados(QStringLiteral(" 124")));
    EXPECT_TRUE(agente_sin_asalariados(QStringLiteral("19")));
}

// Twenty-two departments, from Guatemala to Jutiapa. municipios_de takes contained text for the
// department, as "Progreso" for El Progreso shows, and a quote yields nothing.
TEST_F(CAgentePrueba, ListasDeDepartamentosYMunicipios)
{
    const QStringList d = departamentos();
    ASSERT_EQ(d.size(), 22);
    EXPECT_EQ(d.first(), QStringLiteral("Guatemala"));
    EXPECT_EQ(d.last(), QStringLiteral("Jutiapa"));
    EXPECT_EQ(municipios_de(QStringLiteral("Progreso")).first(), QStringLiteral("Guastatoya"));
    // Every department whose name holds the text: both Verapaces, Baja first.
    const QStringList v = municipios_de(QStringLiteral("Verapaz"));
    EXPECT_TRUE(v.contains(QStringLiteral("Salamá")));
    EXPECT_TRUE(v.contains(QStringLiteral("Cobán")));
    EXPECT_LT(v.indexOf(QStringLiteral("Salamá")), v.indexOf(QStringLiteral("Cobán")));
    EXPECT_TRUE(municipios_de(QStringLiteral("Guate'mala")).isEmpty());
}

// Rows are ordered by NIT as text, so "124" comes before "19". textos carry the NIT and name for
// display, and valores carry the stored NIT alone.
TEST_F(CAgentePrueba, FilasDelGridEnOrdenDeNitConElNitGuardado)
{
    entorno.agrega_agente(QStringLiteral("19"), QStringLiteral("Diecinueve"));
    entorno.agrega_agente(QStringLiteral("124"), QStringLiteral("Ciento"));
    const QList<FilaGrid> filas = filas_grid_agentes();
    ASSERT_EQ(filas.size(), 2);
    EXPECT_EQ(filas[0].textos, (QStringList{"124", "Ciento"}));
    EXPECT_EQ(filas[1].valores, QVariantList{QStringLiteral("19")});
    entorno.sql_principal(QStringLiteral("DELETE FROM agente_retenedor"));
    EXPECT_TRUE(filas_grid_agentes().isEmpty());
}

} // namespace
