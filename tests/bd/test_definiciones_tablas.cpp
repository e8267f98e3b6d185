// Each table's definition is the one place its columns are named for reading and writing: it
// names every column the schema gives the table, and a column added to the table and to the
// definition (with its field) is written by the insert and the update and read back by the
// select with nothing else changed.
#include "bd/tablas/FilaActualizada.h"
#include "bd/tablas/FilaDefinitiva.h"
#include "bd/tablas/FilaOtroPatronoCatalogo.h"
#include "bd/tablas/FilaOtroPatronoProye.h"
#include "bd/tablas/FilaProveedor.h"
#include "bd/tablas/FilaProyectada.h"
#include "bd/tablas/FilaRetencionAsalariado.h"
#include "bd/tablas/FilaRetencionMercantil.h"
#include "bd/tablas/FilaRetenciones.h"
#include "bd/tablas/FilaSujetoRetencion.h"
#include "tests/support/EntornoPrueba.h"
#include <gtest/gtest.h>
#include <functional>
#include <utility>

// A table's row with one field more, for the column a test adds.
template <class Fila>
struct ConAgregada : Fila {
    QVariant agregada;
};
template <class Fila>
inline constexpr std::size_t kCamposDeFila<ConAgregada<Fila>> = kCamposDeFila<Fila> + 1;

namespace {

const QString kYY = QStringLiteral("10");

// The definition with the column "agregada" at its end, as a programmer would add it.
template <class Fila, std::size_t N, std::size_t... I>
DefinicionTabla<ConAgregada<Fila>, N + 1> con_agregada(const DefinicionTabla<Fila, N>& d, std::index_sequence<I...>)
{
    const ColumnaTabla<ConAgregada<Fila>> columnas[N + 1] = {
        {d.columnas()[I].nombre, d.columnas()[I].campo, d.columnas()[I].vacia}...,
        COLUMNA_DE(ConAgregada<Fila>, agregada)};
    return DefinicionTabla<ConAgregada<Fila>, N + 1>(d.tabla(), columnas);
}

// A value of the column's declared type that no other column or row of the test holds. A text
// has the shape of a stored date, which a date column's check asks for and any other text takes.
QVariant valor(const QString& tipo, int columna, int vuelta)
{
    const int n = 100 * vuelta + columna;
    if (tipo == QLatin1String("INTEGER"))
        return qlonglong(n);
    if (tipo == QLatin1String("REAL"))
        return n + 0.25;
    return QStringLiteral("%1-01-01").arg(n, 4, 10, QLatin1Char('0'));
}

// What a test does with one table, whatever its row type.
struct Caso {
    const char* nombre;                       // the table's
    bool anio;                                // the table lives in the year file
    std::function<QStringList()> columnas;    // the definition's columns, in its order
    std::function<void(EntornoPrueba&)> prueba;  // the added column, written and read through the definition
};

Recordset consulta(EntornoPrueba& e, bool anio, const QString& sql)
{
    return anio ? e.consulta_anio(kYY, sql) : e.consulta_principal(sql);
}

// Column name and declared type of each column the schema gives the table, in its order.
std::vector<std::pair<QString, QString>> esquema(EntornoPrueba& e, bool anio, const char* tabla)
{
    std::vector<std::pair<QString, QString>> columnas;
    Recordset rs = consulta(e, anio, QStringLiteral("PRAGMA table_info(%1)").arg(QLatin1String(tabla)));
    for (; !rs.eof(); rs.siguiente())
        columnas.emplace_back(rs.campo("name").toString(), rs.campo("type").toString());
    return columnas;
}

template <class Fila, std::size_t N>
void agrega_y_recorre(EntornoPrueba& e, bool anio, const DefinicionTabla<Fila, N>& definicion)
{
    const QString tabla = QLatin1String(definicion.tabla());
    const QString agrega = QStringLiteral("ALTER TABLE %1 ADD COLUMN agregada REAL").arg(tabla);
    anio ? e.sql_anio(kYY, agrega) : e.sql_principal(agrega);
    const auto d = con_agregada(definicion, std::make_index_sequence<N>{});
    using Mas = ConAgregada<Fila>;

    QHash<QString, QString> tipos;
    for (const auto& [nombre, tipo] : esquema(e, anio, definicion.tabla()))
        tipos.insert(nombre, tipo);
    auto fila = [&](int vuelta) {
        Mas f{};
        for (std::size_t i = 0; i < d.columnas().size(); ++i) {
            const auto& c = d.columnas()[i];
            f.*c.campo = valor(tipos.value(QLatin1String(c.nombre)), static_cast<int>(i), vuelta);
        }
        return f;
    };
    // Every field of the row read back holds what was written.
    auto comprueba = [&](const Mas& esperada, const char* paso) {
        auto cn = anio ? abre_conexion_anio(kYY) : abre_conexion();
        const std::vector<Mas> leidas = d.todas(*cn, nullptr, {});
        ASSERT_EQ(leidas.size(), 1u) << paso;
        for (const auto& c : d.columnas())
            EXPECT_EQ((leidas[0].*c.campo).toString().toStdString(), (esperada.*c.campo).toString().toStdString())
                << paso << ": " << c.nombre;
        // The added column holds it in the file itself, not only through the definition.
        const Recordset rs = consulta(e, anio, QStringLiteral("SELECT agregada FROM %1").arg(tabla));
        EXPECT_EQ(rs.campo("agregada").toDouble(), esperada.agregada.toDouble()) << paso;
    };

    const Mas primera = fila(1);
    {
        auto cn = anio ? abre_conexion_anio(kYY) : abre_conexion();
        cn->ejecuta(d.inserta(primera));
    }
    comprueba(primera, "inserta");

    const Mas segunda = fila(2);
    {
        auto cn = anio ? abre_conexion_anio(kYY) : abre_conexion();
        cn->ejecuta(d.actualiza(segunda, "rowid = ?", {1}));
    }
    comprueba(segunda, "actualiza");
}

template <class Fila, std::size_t N>
Caso caso(const char* nombre, bool anio, const DefinicionTabla<Fila, N>& definicion)
{
    return {nombre, anio,
            [&definicion] {
                QStringList nombres;
                for (const auto& c : definicion.columnas())
                    nombres << QLatin1String(c.nombre);
                return nombres;
            },
            [&definicion, anio](EntornoPrueba& e) { agrega_y_recorre(e, anio, definicion); }};
}

class DefinicionDeTabla : public ::testing::TestWithParam<Caso> {};

TEST_P(DefinicionDeTabla, NombraCadaColumnaDelEsquema)
{
    EntornoPrueba e;
    const Caso& c = GetParam();
    const QStringList definidas = c.columnas();
    QStringList del_esquema;
    for (const auto& [nombre, tipo] : esquema(e, c.anio, c.nombre))
        del_esquema << nombre;
    EXPECT_EQ(definidas.join(u','), del_esquema.join(u','));
}

TEST_P(DefinicionDeTabla, UnaColumnaAgregadaSeEscribeYSeLeeSinMasCambios)
{
    EntornoPrueba e;
    GetParam().prueba(e);
}

INSTANTIATE_TEST_SUITE_P(Tablas, DefinicionDeTabla,
                         ::testing::Values(caso("proyectada", true, kTablaProyectada),
                                           caso("actualizada", true, kTablaActualizada),
                                           caso("definitiva", true, kTablaDefinitiva),
                                           caso("retenciones", true, kTablaRetenciones),
                                           caso("retencion_asalariado", true, kTablaRetencionAsalariado),
                                           caso("retencion_mercantil", true, kTablaRetencionMercantil),
                                           caso("sujeto_retencion", false, kTablaSujetoRetencion),
                                           caso("otro_patrono", false, kTablaOtroPatrono),
                                           caso("proveedor", false, kTablaProveedor),
                                           caso("otro_patrono_proye", true, kTablaOtroPatronoProye)),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

} // namespace
