#include "printing/CImprimeDeclaracion.h"
#include "bd/tablas/FilaSujetoRetencion.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include "platform/Formularios.h"
#include "platform/TrabajoReporte.h"
#include "shell/AccesoDatos.h"
#include "shell/Avisos.h"
#include "shell/Busquedas.h"
#include "shell/CatalogoSujetos.h"
#include "shell/Fechas.h"
#include "shell/MontosImpresos.h"
#include "shell/Numeros.h"
#include <cmath>
#include <functional>
#include <limits>

namespace {

const char* tabla_de(TipoDeclaracion tipo)
{
    switch (tipo) {
    case TipoDeclaracion::Proyectada: return "proyectada";
    case TipoDeclaracion::Actualizada: return "actualizada";
    case TipoDeclaracion::Definitiva: return "definitiva";
    case TipoDeclaracion::Ninguna: break;
    }
    throw ErrorBD(QStringLiteral("Tipo de declaración desconocido"));
}

const char* estado_otros_patronos(TipoDeclaracion tipo)
{
    switch (tipo) {
    case TipoDeclaracion::Proyectada: return "P";
    case TipoDeclaracion::Actualizada: return "A";
    default: return "D";
    }
}

// One amount of the declaration row: the formula, its place in the report and the column.
struct Casilla {
    const char* formula;
    int posicion;
    const char* columna;
};

// Taxable income goes to box 40, or to box 41 when it is 0 or less; same place either way.
constexpr const char* kImponible = nullptr;

constexpr Casilla kProyectada[] = {
    {"Casilla33", 20, "deduccion_cuotas"}, {"Casilla34", 21, "primas_seguros"}, {"Casilla36", 22, "cuotas_pensiones"},
    {"Casilla37", 23, "otras_deducciones"}, {"OtrosGastos", 24, "otros_gastos"}, {"TotalDedu", 50, "total_deducciones"},
    {kImponible, 25, "renta_imponible"}, {"Casilla42", 79, "impuesto_anual_pagar"}, {"Casilla43", 80, "credito_estimado_iva"},
    {"Casilla44", 81, "impuesto_anual_retencion"}, {"Retencion", 82, "retencion_mensaul"},
};
constexpr Casilla kActualizada[] = {
    {"Casilla33", 20, "deduccion_cuotas"}, {"Casilla34", 21, "primas_seguros"}, {"Casilla35", 109, "gastos_medicos"},
    {"Casilla36", 22, "cuotas_pensiones"}, {"Casilla37", 23, "otras_deducciones"}, {"OtrosGastos", 24, "otros_gastos"},
    {"TotalDedu", 50, "total_deducciones"}, {kImponible, 25, "renta_imponible"}, {"Casilla42", 26, "impuesto_anual_pagar"},
    {"Casilla43", 27, "credito_estimado_iva"}, {"Casilla44", 28, "impuesto_anual_retencion"}, {"Retencion", 29, "retencion_mensual"},
};
constexpr Casilla kDefinitiva[] = {
    {"Casilla33", 20, "deduccion_cuotas"}, {"Casilla34", 21, "primas_seguros"}, {"Casilla35", 22, "gastos_medicos"},
    {"Casilla36", 23, "cuotas_pensiones"}, {"Casilla37", 24, "otras_deducciones"}, {"OtrosGastos", 25, "otros_gastos"},
    {"TotalDedu", 50, "total_deducciones"}, {kImponible, 26, "renta_imponible"}, {"Casilla42", 27, "impuesto_anual_pagar"},
    {"Casilla46", 70, "impuesto_anual_pagar"}, {"Casilla48", 29, "credito_por_iva"}, {"Casilla49", 75, "impuesto_anual_definitivo"},
    {"Casilla50", 74, "menos_otros_creditos"}, {"Casilla51", 71, "subtotal"}, {"Casilla52", 72, "menos_retenciones_practicadas"},
    {"Casilla53", 73, "impuesto_a_retener"}, {"Casilla54", 78, "impuesto_retenido_exceso"},
};

// Other employers and former employers: three rows of (NIT, name, net income) each.
constexpr const char* kOtros[3][3] = {
    {"Casilla22", "Casilla23", "Casilla24"}, {"Casilla25", "Casilla26", "Casilla27"}, {"Casilla28", "Casilla29", "Casilla30"}};
constexpr int kPosicionOtros = 38;
constexpr const char* kExpatronos[3][3] = {
    {"NitEx1", "NombreEx1", "RentaEx1"}, {"NitEx2", "NombreEx2", "RentaEx2"}, {"NitEx3", "NombreEx3", "RentaEx3"}};
constexpr int kPosicionExpatronos = 100;

QString citado(const char* nombre, const QString& valor)
{
    return QLatin1String(nombre) + QStringLiteral(" = '") + valor + QLatin1Char('\'');
}

// A stored amount rounded to cents; an empty amount (a box left blank) prints as 0.
double monto(const QVariant& valor) { return valor.isNull() ? 0.0 : redondea2(valor.toDouble()); }
QString numero(const char* nombre, const QVariant& valor)
{
    return QLatin1String(nombre) + QStringLiteral(" = ") + texto_simple(monto(valor));
}

QString primer_texto(const Recordset& rs) { return rs.eof() || rs.unico().isNull() ? QString() : rs.unico().toString(); }

// `filas` holds the columns "nit" and "renta".
void llena_filas(TrabajoReporte& reporte, const Recordset& filas, const char* const (*nombres)[3], int posicion,
                 const std::function<QString(const QString&)>& nombre_de)
{
    int fila = 0;
    const int columna_nit = filas.columna("nit");
    const int columna_renta = filas.columna("renta");
    for (const auto& valores : filas.filas()) {
        if (fila == 3)
            break;  // the form has room for three
        const QString nit = valores[columna_nit].toString();
        const int p = posicion + 3 * fila;
        reporte.formula(p, citado(nombres[fila][0], nit));
        reporte.formula(p + 1, citado(nombres[fila][1], nombre_de(nit)));
        reporte.formula(p + 2, numero(nombres[fila][2], valores[columna_renta]));
        ++fila;
    }
}

} // namespace

TipoDeclaracion tipo_declaracion(const QString& texto)
{
    if (texto == QLatin1String("Proyectada"))
        return TipoDeclaracion::Proyectada;
    if (texto == QLatin1String("Actualizada"))
        return TipoDeclaracion::Actualizada;
    if (texto == QLatin1String("Definitiva"))
        return TipoDeclaracion::Definitiva;
    return TipoDeclaracion::Ninguna;
}

bool existe_sujeto_declaracion(const QString& nit) { return sujeto_del_agente(*abre_conexion(), nit, agente()); }

DatosSujeto carga_datos_sujeto(const QString& nit)
{
    auto cn = abre_conexion();
    const Recordset rs = cn->consulta(kTablaSujetoRetencion.selecciona("nit_sujeto = ? AND nit_agente = ?", {nit, agente()}));
    DatosSujeto d;
    if (rs.eof())
        return d;
    auto col = [&rs](const char* columna) { return texto_de_campo(rs.campo(columna)); };
    d.nombre = col("nombre_sujeto");
    d.calle = col("calle_sujeto");
    d.casa = col("casa_sujeto");
    d.apto = col("apto_sujeto");
    d.zona = col("zona_sujeto").left(2);
    d.colonia = col("colonia_sujeto");
    const QVariant muni = rs.campo("municipio_sujeto");
    const QVariant depto = rs.campo("depto_sujeto");
    d.depto = primer_texto(abre_consulta(
        {QStringLiteral("SELECT departamento FROM departamento WHERE codigo_departamento = ? ORDER BY rowid"), {depto}}, *cn));
    d.muni = primer_texto(abre_consulta(
        {QStringLiteral("SELECT municipio FROM municipio WHERE codigo_municipio = ? AND codigo_depto = ? ORDER BY rowid"),
         {muni, depto}},
        *cn));
    d.tel = col("telefonos_sujeto");
    d.fax = col("fax_sujeto");
    d.postal = col("postal_sujeto");
    d.email = col("email_sujeto");
    return d;
}

bool existe_periodo_anual(const QString& periodo)
{
    auto cn = abre_conexion();
    const Recordset rs = abre_consulta({QStringLiteral("SELECT count(*) FROM periodo_anual WHERE periodo = ?"), {periodo}}, *cn);
    return !rs.eof() && rs.unico().toLongLong() == 1;
}

QStringList nits_sujetos_declaracion()
{
    QStringList nits = nits_de_sujetos(*abre_conexion(), "nit_agente = ?", {agente()}, "nit_sujeto");
    for (QString& nit : nits)
        nit = nit.trimmed();
    return nits;
}

QStringList periodos_declaracion()
{
    auto cn = abre_conexion();
    const Recordset rs = abre_consulta(Sentencia("SELECT periodo FROM periodo_anual ORDER BY codigo_periodo"), *cn);
    QStringList periodos;
    const int periodo = rs.columna("periodo");
    for (const auto& fila : rs.filas())
        periodos << fila[periodo].toString();
    return periodos;
}

QString cuatro_digitos_de_periodo(const QString& periodo) { return fin_de_periodo(periodo).mid(6); }

double busca_numero_formulario(const QString& nit, TipoDeclaracion tipo, const QString& yy)
{
    auto cn = abre_conexion_anio(yy);
    const Recordset rs = abre_consulta(
        {QStringLiteral("SELECT NoFormulario FROM %1 WHERE nit_sujeto = ? AND nit_agente = ? ORDER BY rowid").arg(QLatin1String(tabla_de(tipo))),
         {nit, agente()}},
        *cn);
    if (rs.eof() || rs.campo("NoFormulario").isNull())
        return 0;
    const double n = rs.campo("NoFormulario").toDouble();
    return n > 0 ? n : 0;
}

void graba_numero_formulario(const QString& nit, qint32 numero, TipoDeclaracion tipo, const QString& yy)
{
    auto cn = abre_conexion_anio(yy);
    ejecuta_sql({QStringLiteral("UPDATE %1 SET NoFormulario = ? WHERE nit_sujeto = ? AND nit_agente = ?").arg(QLatin1String(tabla_de(tipo))),
                 {numero, nit, agente()}},
                *cn);
}

bool numero_formulario_valido(double numero)
{
    return numero >= 1 && numero <= std::numeric_limits<qint32>::max() && numero == std::floor(numero);
}

ResultadoImpresion imprime_declaracion(const QString& nit, const QString& yy, const QString& tipo_texto, const QString& periodo,
                                       const DatosSujeto& sujeto, const QString& patrono, TrabajoReporte& reporte)
{
    const TipoDeclaracion tipo = tipo_declaracion(tipo_texto);
    if (tipo == TipoDeclaracion::Ninguna)
        return ResultadoImpresion::NoMostrada;
    const QLatin1String tabla(tabla_de(tipo));
    const auto casillas = [tipo]() -> std::pair<const Casilla*, const Casilla*> {
        switch (tipo) {
        case TipoDeclaracion::Proyectada: return {std::begin(kProyectada), std::end(kProyectada)};
        case TipoDeclaracion::Actualizada: return {std::begin(kActualizada), std::end(kActualizada)};
        default: return {std::begin(kDefinitiva), std::end(kDefinitiva)};
        }
    }();
    QStringList columnas{QStringLiteral("renta_neta"), QStringLiteral("deduccion_personal")};
    for (const Casilla* c = casillas.first; c != casillas.second; ++c)
        columnas << QLatin1String(c->columna);
    columnas.removeDuplicates();
    auto cn = abre_conexion_anio(yy);
    const Recordset fila = abre_consulta(
        {QStringLiteral("SELECT %1 FROM %2 WHERE nit_sujeto = ? AND nit_agente = ? ORDER BY rowid")
             .arg(columnas.join(QStringLiteral(", ")), tabla),
         {nit, agente()}},
        *cn);
    if (fila.eof()) {
        avisa(QStringLiteral("No existe declaración para ese periodo"), Icono::Informacion);
        return ResultadoImpresion::SinDeclaracion;
    }

    // The number is stored before the report runs, so once issued it stays with the declaration.
    double guardado = busca_numero_formulario(nit, tipo, yy);
    qint64 correlativo = 0;
    if (guardado > 0) {
        if (!numero_formulario_valido(guardado)) {
            avisa(QStringLiteral("El número de formulario guardado en la declaración (%1) no es válido.\nLa declaración no se imprime.")
                      .arg(texto_simple(guardado)),
                  Icono::Exclamacion);
            return ResultadoImpresion::SinNumero;
        }
        correlativo = static_cast<qint64>(guardado);
    } else {
        QString motivo;
        try {
            correlativo = ctx().formularios->ObtieneCorrelativo();
            if (correlativo < 1)
                motivo = QStringLiteral("Se recibió el número %1, que no es válido.").arg(correlativo);
        } catch (const ErrorBD& e) {
            motivo = e.descripcion();
        }
        if (!motivo.isEmpty()) {
            avisa(QStringLiteral("No se pudo obtener un número de formulario.\n") + motivo + QStringLiteral("\nLa declaración no se imprime."),
                  Icono::Exclamacion);
            return ResultadoImpresion::SinNumero;
        }
        graba_numero_formulario(nit, static_cast<qint32>(correlativo), tipo, yy);
    }

    reporte.plantilla(QStringLiteral("f1109.rpt"));
    reporte.formula(0, citado("NIT", nit));
    reporte.formula(1, citado("Nombre", sujeto.nombre));
    reporte.formula(2, citado("ANIO", cuatro_digitos_de_periodo(periodo)));
    reporte.formula(3, citado("Calle", sujeto.calle));
    reporte.formula(4, citado("Casa", sujeto.casa));
    reporte.formula(5, citado("Calle", sujeto.calle));
    reporte.formula(6, citado("Apto", sujeto.apto));
    reporte.formula(7, citado("Zona", sujeto.zona));
    reporte.formula(8, citado("Colonia", sujeto.colonia));
    reporte.formula(9, citado("Muni", sujeto.muni));
    reporte.formula(10, citado("Depto", sujeto.depto));
    reporte.formula(11, citado("Tel", sujeto.tel));
    reporte.formula(12, citado("Fax", sujeto.fax));
    reporte.formula(13, citado("Postal", sujeto.postal));
    reporte.formula(14, citado("Email", sujeto.email));
    reporte.formula(15, citado("Casilla19", agente()));
    reporte.formula(16, citado("Casilla20", patrono));
    reporte.formula(17, numero("Casilla21", fila.campo("renta_neta")));
    reporte.formula(19, numero("Casilla32", fila.campo("deduccion_personal")));
    reporte.formula(90, citado("Correlativo", QString::number(correlativo)));

    for (const Casilla* c = casillas.first; c != casillas.second; ++c) {
        const QVariant valor = fila.campo(QLatin1String(c->columna));
        const char* formula = c->formula ? c->formula : (valor.toDouble() <= 0 ? "Casilla41" : "Casilla40");
        reporte.formula(c->posicion, numero(formula, valor));
    }

    const Recordset otros = abre_consulta(
        {QStringLiteral("SELECT nit_otro_patrono AS nit, renta_neta AS renta FROM otro_patrono_proye WHERE nit_sujeto = ? AND nit_agente = ? "
                        "AND status = ? ORDER BY rowid"),
         {nit, agente(), QLatin1String(estado_otros_patronos(tipo))}},
        *cn);
    llena_filas(reporte, otros, kOtros, kPosicionOtros, [](const QString& n) { return busca_nombre_patrono(n); });

    const Recordset expatronos = abre_consulta(
        {QStringLiteral("SELECT nitexpatrono AS nit, rentaneta AS renta FROM expatrono WHERE nitsujeto = ? AND nitagente = ? "
                        "ORDER BY rowid"),
         {nit, agente()}},
        *cn);
    llena_filas(reporte, expatronos, kExpatronos, kPosicionExpatronos, [&cn](const QString& n) {
        return primer_texto(abre_consulta(
            {QStringLiteral("SELECT nombreexpatrono FROM expatrono WHERE nitexpatrono = ? ORDER BY rowid"), {n}}, *cn));
    });
    cn->cierra();

    QStringList montos{QStringLiteral("Casilla21"), QStringLiteral("Casilla32"), QStringLiteral("Casilla40"),
                       QStringLiteral("Casilla41")};
    for (const Casilla* c = casillas.first; c != casillas.second; ++c)
        if (c->formula)
            montos << QLatin1String(c->formula);
    for (int fila = 0; fila < 3; ++fila)
        montos << QLatin1String(kOtros[fila][2]) << QLatin1String(kExpatronos[fila][2]);
    montos_impresos(reporte, montos);
    return reporte.ejecuta() ? ResultadoImpresion::Mostrada : ResultadoImpresion::NoMostrada;
}
