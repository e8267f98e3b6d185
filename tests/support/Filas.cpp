/*
 * Builds test rows and the INSERT that puts them in place. A Fila holds its table, whether it
 * belongs to the main or a year file, and an ordered list of column and value pairs. con sets a
 * column, replacing an existing one of any case or appending a new one. sentencia turns the list
 * into a parameterized INSERT, and inserta_en runs it on a Conexion. The filas functions start
 * each table's row with values tests need, and callers adjust them with con before inserting
 * through EntornoPrueba, which checks the file kind.
 */
#include "tests/support/Filas.h"
#include "platform/Conexion.h"
#include <QStringList>
#include <initializer_list>

Fila& Fila::con(const QString& columna, const QVariant& valor)
{
    // Column names match without regard to case, so "NIT_SUJETO" and "nit_sujeto" are one column.
    // The first spelling stays in the statement; only its value changes.
    for (auto& [nombre, v] : valores_)
        if (nombre.compare(columna, Qt::CaseInsensitive) == 0) {
            v = valor;
            return *this;
        }
    // New columns go at the end, so the INSERT lists columns in the order they were first set.
    valores_.emplace_back(columna, valor);
    return *this;
}

Fila& Fila::con(std::initializer_list<std::pair<const char*, QVariant>> valores)
{
    // Pairs are applied left to right, so when a column appears twice the later value wins.
    for (const auto& [columna, valor] : valores)
        con(columna, valor);
    return *this;
}

Sentencia Fila::sentencia() const
{
    QStringList columnas, marcas;
    QVariantList valores;
    for (const auto& [nombre, valor] : valores_) {
        columnas << nombre;
        marcas << QStringLiteral("?");
        valores << valor;
    }
    // Table and column names are spliced in as text, while values are bound through one "?" each.
    // For example, table t with a=1 and b null gives "INSERT INTO t (a, b) VALUES (?, ?)" bound to
    // [1, null].
    return {QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabla_, columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
            valores};
}

void Fila::inserta_en(Conexion& conexion) const { conexion.ejecuta(sentencia()); }

namespace filas {

namespace {

// Both helpers take Latin-1 table names and fix which file the row is for.
Fila principal(const char* tabla) { return Fila(QString::fromLatin1(tabla), Fila::Archivo::Principal); }
Fila anio(const char* tabla) { return Fila(QString::fromLatin1(tabla), Fila::Archivo::Anio); }

// Amount columns that start at zero.
Fila& ceros(Fila& f, std::initializer_list<const char*> columnas)
{
    // The 0.0 is a double, so these columns get a real zero rather than an integer.
    for (const char* c : columnas)
        f.con(QString::fromLatin1(c), 0.0);
    return f;
}

// The columns the three declarations share, up to the annual tax.
Fila declaracion(const char* tabla, const QString& sujeto, const QString& agente, bool con_gastos_medicos)
{
    Fila f = anio(tabla);
    f.con(QStringLiteral("nit_sujeto"), sujeto).con(QStringLiteral("nit_agente"), agente).con(QStringLiteral("periodo"), 1);
    ceros(f, {"renta_neta", "total_renta_neta", "deduccion_personal", "deduccion_cuotas", "primas_seguros"});
    // Only actualizada and definitiva pass true; proyectada has no gastos_medicos column set.
    if (con_gastos_medicos)
        ceros(f, {"gastos_medicos"});
    // The order of these calls fixes the column order in the INSERT.
    return ceros(f, {"cuotas_pensiones", "otras_deducciones", "otros_gastos", "total_deducciones", "renta_imponible",
                     "impuesto_anual_pagar"});
}

} // namespace

Fila agente(const QString& nit, const QString& nombre)
{
    // The address fields are filled with fixed placeholder values so the row carries every column
    // given here.
    return principal("agente_retenedor").con({{"nit_agente", nit}, {"nombre_agente", nombre},
        {"calle_agente", QStringLiteral("Calle")}, {"casa_agente", QStringLiteral("1")}, {"zona_agente", 1},
        {"colonia_agente", QStringLiteral("")}, {"municipio_agente", 1}, {"depto_agente", 1}, {"telefonos_agente", QStringLiteral("2222")}});
}

Fila sujeto(const QString& nit, const QString& agente, const QString& nombre)
{
    // The start date defaults to 2010-01-01 with no end date; agrega_sujeto replaces both.
    return principal("sujeto_retencion").con({{"nit_sujeto", nit}, {"nit_agente", agente}, {"nombre_sujeto", nombre},
        {"calle_sujeto", QStringLiteral("Calle")}, {"casa_sujeto", QStringLiteral("1")}, {"apto_sujeto", QStringLiteral(" ")},
        {"zona_sujeto", 1}, {"colonia_sujeto", QStringLiteral("Centro")}, {"municipio_sujeto", 1}, {"depto_sujeto", 1},
        {"telefonos_sujeto", QStringLiteral("2222")}, {"fax_sujeto", QStringLiteral(" ")}, {"postal_sujeto", QStringLiteral(" ")},
        {"email_sujeto", QStringLiteral(" ")}, {"finicio_sujeto", QStringLiteral("2010-01-01")}, {"ffin_sujeto", QVariant()}});
}

Fila proveedor(const QString& nit, const QString& agente, const QString& nombre)
{
    return principal("proveedor").con({{"nit_proveedor", nit}, {"nombre_proveedor", nombre}, {"nit_agente", agente}});
}

Fila otro_patrono(const QString& nit, const QString& nombre)
{
    return principal("otro_patrono").con(QStringLiteral("nit_otro_patrono"), nit).con(QStringLiteral("nombre_patrono"), nombre);
}

Fila rango(int de, int a, const QString& agente)
{
    // The range's current number starts at its first number, de.
    return principal("rango_correlativo").con({{"de", de}, {"a", a}, {"no_resol", QStringLiteral("R")},
        {"fecha_ingreso", QStringLiteral("2010-01-01")}, {"actual", de}, {"status", QStringLiteral("A")}, {"nit_agente", agente}});
}

Fila proyectada(const QString& sujeto, const QString& agente)
{
    Fila f = declaracion("proyectada", sujeto, agente, false);
    // retencion_mensaul is spelled as the table's column is named here; actualizada uses
    // retencion_mensual.
    ceros(f, {"credito_estimado_iva", "impuesto_anual_retencion", "retencion_mensaul"});
    return f.con(QStringLiteral("NoFormulario"), QVariant());
}

Fila proyectada_calculada(const QString& sujeto, const QString& agente)
{
    // Replaces values in place, keeping the column order of proyectada. The figures agree with
    // each other: total_deducciones 36000 + 4000 = 40000, renta_imponible 100000 − 40000 = 60000,
    // impuesto_anual_retencion 9000 − 6000 = 3000, and retencion_mensaul 3000 / 12 = 250. Four
    // deduction columns become null instead of zero, and periodo becomes 5.
    return proyectada(sujeto, agente)
        .con({{"periodo", 5}, {"renta_neta", 100000}, {"total_renta_neta", 100000}, {"deduccion_personal", 36000},
              {"deduccion_cuotas", 4000}, {"primas_seguros", QVariant()}, {"cuotas_pensiones", QVariant()},
              {"otras_deducciones", QVariant()}, {"otros_gastos", QVariant()}, {"total_deducciones", 40000},
              {"renta_imponible", 60000}, {"impuesto_anual_pagar", 9000}, {"credito_estimado_iva", 6000},
              {"impuesto_anual_retencion", 3000}, {"retencion_mensaul", 250}});
}

Fila actualizada(const QString& sujeto, const QString& agente)
{
    Fila f = declaracion("actualizada", sujeto, agente, true);
    ceros(f, {"credito_estimado_iva", "impuesto_anual_retencion", "retencion_mensual"});
    // Mes_Act starts at month 1, and the form number is left null.
    return f.con(QStringLiteral("Mes_Act"), 1).con(QStringLiteral("NoFormulario"), QVariant());
}

Fila definitiva(const QString& sujeto, const QString& agente)
{
    Fila f = declaracion("definitiva", sujeto, agente, true);
    // definitiva adds its own credit, subtotal and constancia columns after the shared ones, all
    // at zero.
    ceros(f, {"credito_por_iva", "impuesto_anual_definitivo", "menos_otros_creditos", "subtotal", "menos_retenciones_practicadas",
              "impuesto_a_retener", "impuesto_retenido_exceso", "VALOR_CONSTANCIA"});
    return f.con(QStringLiteral("status"), QVariant()).con(QStringLiteral("NoFormulario"), QVariant());
}

Fila otro_patrono_proye(const QString& sujeto, const QString& agente, const QString& status)
{
    // The other employer defaults to NIT "35" with zero income; status comes from the caller.
    return anio("otro_patrono_proye").con({{"nit_sujeto", sujeto}, {"nit_agente", agente}, {"periodo", 1},
        {"nit_otro_patrono", QStringLiteral("35")}, {"renta_neta", 0.0}, {"status", status}});
}

Fila expatrono(const QString& agente, const QString& sujeto, const QString& nit)
{
    // This table's columns are written without underscores (nitagente, nitsujeto), unlike the
    // other year tables.
    return anio("expatrono").con({{"nitagente", agente}, {"nitsujeto", sujeto}, {"nitexpatrono", nit},
        {"nombreexpatrono", QStringLiteral("Anterior")}, {"rentaneta", 0.0}, {"retencion", 0.0},
        {"fechadesde", QStringLiteral("2010-01-01")}, {"fechahasta", QStringLiteral("2010-01-31")}});
}

Fila retencion_mes(const QString& agente, const QString& sujeto, int mes, double valor)
{
    // The employee's NIT goes in nit_retenido, not nit_sujeto.
    return anio("retenciones").con({{"nit_agente", agente}, {"nit_retenido", sujeto}, {"mes", mes}, {"retencion_mensual", valor}});
}

Fila retencion_mercantil(const QString& agente, const QString& proveedor)
{
    // Fixed to month 1 of 2010, with correlativo 1 and tarifa 5.0.
    return anio("retencion_mercantil").con({{"nit_agente", agente}, {"mes", 1}, {"anio", 2010}, {"nit_proveedor", proveedor},
        {"correlativo_utilizado", 1}, {"actividad", 1}, {"concepto", 1}, {"tarifa", 5.0}, {"monto", 0.0}, {"impuesto", 0.0},
        {"fecha_constancia", QStringLiteral("2010-01-31")}});
}

Fila retencion_asalariado(const QString& agente, const QString& sujeto)
{
    return anio("retencion_asalariado").con({{"nit_agente", agente}, {"nit_sujeto", sujeto}, {"correlativo_utilizado", 1},
        {"renta_imponible", 0.0}, {"credito_por_iva", 0.0}, {"VALOR_CONSTANCIA", 0.0},
        {"fecha_constancia", QStringLiteral("2010-12-31")}});
}

Fila conciliacion(const QString& agente, int periodo)
{
    Fila f = anio("conciliacion_anual");
    f.con(QStringLiteral("nit_agente"), agente).con(QStringLiteral("periodo"), periodo).con(QStringLiteral("fecha_fin_periodo"), QStringLiteral("2010-12-31"));
    ceros(f, {"suma_renta_neta", "suma_renta_imp", "suma_impuesto_det", "suma_credito_iva", "suma_impuesto_suj", "suma_por_patrono",
              "suma_por_otros", "suma_retenido_per", "suma_no_retenido", "suma_retenido_exceso", "cantidad_constancias",
              "valor_constancias", "suma_constancias", "total_por_patrono", "total_retenido_per"});
    return f.con(QStringLiteral("no_formulario"), QVariant());
}

Fila detalle_conciliacion(const QString& agente, int periodo, const QString& sujeto)
{
    Fila f = anio("detalle_conciliacion_anual");
    // Column names are given in the case shown; con's case-insensitive match means a later
    // con("nit_sujeto", …) replaces NIT_SUJETO.
    f.con(QStringLiteral("nit_agente"), agente).con(QStringLiteral("periodo"), periodo).con(QStringLiteral("NIT_SUJETO"), sujeto);
    ceros(f, {"RENTA_NETA", "RENTA_IMP", "IMPUESTO_DET", "CREDITO_IVA", "IMPUESTO_SUJ", "POR_PATRONO", "POR_OTROS", "RETENIDO_PER",
              "NO_RETENIDO", "RETENIDO_EXCESO"});
    return f.con(QStringLiteral("CORRELATIVO"), QVariant());
}

Fila declaracion_anual(const QString& agente)
{
    Fila f = anio("declaracion_anual");
    f.con(QStringLiteral("nit_agente"), agente).con(QStringLiteral("no_formulario"), QVariant()).con(QStringLiteral("periodo"), 1);
    // These totals are set to integer 0, not 0.0, so they are bound as integers.
    for (const char* c : {"total_a", "total_b", "total_c", "total_d", "total_e", "total_f"})
        f.con(QString::fromLatin1(c), 0);
    ceros(f, {"impuesto_retencion"});
    f.con(QStringLiteral("retencion_del_periodo"), 0);
    ceros(f, {"retenciones_practicadas", "retenido_no_concluyeron", "retenido_empleados", "devoluciones", "no_retenido"});
    f.con(QStringLiteral("suma_impuesto_sujeto"), 0).con(QStringLiteral("no_declaracion"), QStringLiteral(""));
    return ceros(f, {"multa", "total_pagar"});
}

Fila detalle_declaracion_anual(const QString& agente, const QString& mes)
{
    // The table name is used exactly as written in the INSERT text.
    Fila f = anio("DETALLE_DECLARACION_ANUAL");
    f.con(QStringLiteral("nit_agente"), agente)
        .con(QStringLiteral("no_formulario"), QVariant())
        .con(QStringLiteral("periodo"), 1)
        .con(QStringLiteral("mes"), mes)
        .con(QStringLiteral("numero_form105"), QStringLiteral(""));
    return ceros(f, {"COL_A", "COL_B", "COL_C", "COL_D", "COL_E", "COL_F"});
}

Fila maestro_anexo(const QString& agente, int anio_, int mes)
{
    Fila f = anio("maestro_anexo");
    // The parameter is named anio_ because inside filas the name anio is the helper that starts a
    // year-file row, which the line above calls.
    f.con(QStringLiteral("nit_agente"), agente).con(QStringLiteral("anio"), anio_).con(QStringLiteral("mes"), mes);
    return ceros(f, {"TOTAL_BASE", "TOTAL_IMPUESTO"}).con(QStringLiteral("NO_FORMULARIO"), QVariant());
}

Fila detalle_anexo(const QString& agente, int anio_, int mes)
{
    Fila f = anio("detalle_anexo");
    // The provider defaults to "P1" with actividad and concepto 1 and tarifa 5.0; only month and
    // year come from the caller.
    f.con(QStringLiteral("nit_agente"), agente)
        .con(QStringLiteral("mes"), mes)
        .con(QStringLiteral("anio"), anio_)
        .con(QStringLiteral("NIT_PROVEEDOR"), QStringLiteral("P1"))
        .con(QStringLiteral("ACTIVIDAD"), 1)
        .con(QStringLiteral("CONCEPTO"), 1)
        .con(QStringLiteral("TARIFA"), 5.0);
    ceros(f, {"BASE", "IMPUESTO"});
    return f.con(QStringLiteral("CORRELATIVO"), 1).con(QStringLiteral("NO_FORMULARIO"), QVariant());
}

} // namespace filas
