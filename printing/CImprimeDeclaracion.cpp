/*
 * Reads an employee's stored withholding declaration of one kind, makes sure it carries a form
 * number, and fills the form report's entries before running it. A single switch on the
 * declaration kind picks the table, its box definitions and a status letter. Reading the
 * declaration and looking up or storing its form number all go through that switch. The print
 * reads the declaration first, then takes the stored number or a new one from the form service,
 * storing a new one before any entry is set. Only then are the employee, amount, other-employer
 * and former-employer entries filled on the year file's connection, which is closed before the
 * report runs.
 */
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
#include "withholding/comun/OtrosPatronosDeclarados.h"
#include "withholding/final/CasillasDefinitiva.h"
#include "withholding/projected/CasillasProyectada.h"
#include "withholding/updated/CasillasActualizada.h"
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace {

// Calls `haz` with the table's definition and the description of the declaration of that kind,
// and the status of its other-employer rows.
template <class Haz>
auto con_declaracion(TipoDeclaracion tipo, Haz&& haz)
{
    // Ninguna, and any value outside the enum, fall through to the ErrorBD below.
    switch (tipo) {
    case TipoDeclaracion::Proyectada: return haz(kTablaProyectada, kCasillasProyectada, "P");
    case TipoDeclaracion::Actualizada: return haz(kTablaActualizada, kCasillasActualizada, "A");
    case TipoDeclaracion::Definitiva: return haz(kTablaDefinitiva, kCasillasDefinitiva, "D");
    case TipoDeclaracion::Ninguna: break;
    }
    throw ErrorBD(QStringLiteral("Tipo de declaración desconocido"));
}

// The employee's declaration of the working agent.
const char* const kDeclaracionDe = "nit_sujeto = ? AND nit_agente = ?";

// An amount of the declaration row as the form prints it: its formula (chosen by the amount's
// sign where the form says so) and its place.
struct MontoImpreso {
    const char* formula;
    int lugar;
    QVariant valor;
};

// What the print takes of the stored declaration: its amounts, every formula name an amount of
// the form may take, and the status of its other-employer rows.
struct DeclaracionImpresa {
    std::vector<MontoImpreso> montos;
    QStringList formulas;
    QString status;
};

// The employee's declaration of that kind as the form prints it; nothing when there is none.
std::optional<DeclaracionImpresa> lee_declaracion(TipoDeclaracion tipo, const QString& nit, Conexion& cn)
{
    // Takes the first row matching the employee and the working agent; with no row the print stops
    // as having no declaration.
    return con_declaracion(tipo, [&](const auto& tabla, const auto& casillas, const char* status) -> std::optional<DeclaracionImpresa> {
        const auto fila = tabla.primera(cn, kDeclaracionDe, {nit, agente()});
        if (!fila)
            return std::nullopt;
        DeclaracionImpresa d{{}, {}, QLatin1String(status)};
        for (const auto& c : casillas)
            for (const Impresa& i : c.impresas) {
                // Entries without a formula are left out of both the amounts and the formula
                // names.
                if (!i.formula)
                    continue;
                const QVariant& valor = (*fila).*c.campo;
                // A null value reads as 0, so a blank box that has an alternate formula prints
                // under the alternate name. Example: value -50 with si_no_positiva set prints
                // under si_no_positiva, while value 120 prints under formula.
                const bool otra = i.si_no_positiva && valor.toDouble() <= 0;
                d.montos.push_back({otra ? i.si_no_positiva : i.formula, i.lugar, valor});
                // Both names go into the list whatever the sign, so the list always covers the
                // formula the row actually used.
                d.formulas << QLatin1String(i.formula);
                if (i.si_no_positiva)
                    d.formulas << QLatin1String(i.si_no_positiva);
            }
        return d;
    });
}

// Other employers and former employers: three rows of (NIT, name, net income) each.
constexpr const char* kOtros[3][3] = {
    {"Casilla22", "Casilla23", "Casilla24"}, {"Casilla25", "Casilla26", "Casilla27"}, {"Casilla28", "Casilla29", "Casilla30"}};
// Other employers fill report places 38 to 46 and former employers places 100 to 108, three places
// per row.
constexpr int kPosicionOtros = 38;
constexpr const char* kExpatronos[3][3] = {
    {"NitEx1", "NombreEx1", "RentaEx1"}, {"NitEx2", "NombreEx2", "RentaEx2"}, {"NitEx3", "NombreEx3", "RentaEx3"}};
constexpr int kPosicionExpatronos = 100;

QString citado(const char* nombre, const QString& valor)
{
    // Builds an entry such as NIT = '1234', with the value inserted as given.
    return QLatin1String(nombre) + QStringLiteral(" = '") + valor + QLatin1Char('\'');
}

// A stored amount rounded to cents; an empty amount (a box left blank) prints as 0.
double monto(const QVariant& valor) { return valor.isNull() ? 0.0 : redondea2(valor.toDouble()); }
QString numero(const char* nombre, const QVariant& valor)
{
    // Builds an entry of the form name = amount, the amount rounded as monto does; a null amount
    // prints as 0.
    return QLatin1String(nombre) + QStringLiteral(" = ") + texto_simple(monto(valor));
}

// Empty text when the query finds no row or its first value is null.
QString primer_texto(const Recordset& rs) { return rs.eof() || rs.unico().isNull() ? QString() : rs.unico().toString(); }

// An other or former employer's line: its NIT and net income.
struct LineaPatrono {
    QString nit;
    QVariant renta;
};

void llena_filas(TrabajoReporte& reporte, const std::vector<LineaPatrono>& lineas, const char* const (*nombres)[3], int posicion,
                 const std::function<QString(const QString&)>& nombre_de)
{
    int fila = 0;
    for (const LineaPatrono& l : lineas) {
        // Lines past the third are dropped without notice.
        if (fila == 3)
            break;  // the form has room for three
        // Example: with posicion 38, the second line (fila 1) puts the NIT at 41, the name
        // nombre_de finds at 42 and the net income at 43.
        const int p = posicion + 3 * fila;
        reporte.formula(p, citado(nombres[fila][0], l.nit));
        reporte.formula(p + 1, citado(nombres[fila][1], nombre_de(l.nit)));
        reporte.formula(p + 2, numero(nombres[fila][2], l.renta));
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

// Opens a connection of its own for this one check.
bool existe_sujeto_declaracion(const QString& nit) { return sujeto_del_agente(*abre_conexion(), nit, agente()); }

DatosSujeto carga_datos_sujeto(const QString& nit)
{
    auto cn = abre_conexion();
    // Matches the employee by NIT within the working agent; with no row, every field stays empty.
    const std::optional<FilaSujetoRetencion> fila = kTablaSujetoRetencion.primera(*cn, "nit_sujeto = ? AND nit_agente = ?", {nit, agente()});
    DatosSujeto d;
    if (!fila)
        return d;
    const FilaSujetoRetencion& s = *fila;
    d.nombre = texto_de_campo(s.nombre_sujeto);
    d.calle = texto_de_campo(s.calle_sujeto);
    d.casa = texto_de_campo(s.casa_sujeto);
    d.apto = texto_de_campo(s.apto_sujeto);
    // Only the first two characters of the zone are kept.
    d.zona = texto_de_campo(s.zona_sujeto).left(2);
    d.colonia = texto_de_campo(s.colonia_sujeto);
    // Department and municipality names are looked up by their codes, taking the first row by
    // rowid, and stay empty with no match. The municipality lookup also needs the department code.
    d.depto = primer_texto(abre_consulta(
        {QStringLiteral("SELECT departamento FROM departamento WHERE codigo_departamento = ? ORDER BY rowid"), {s.depto_sujeto}}, *cn));
    d.muni = primer_texto(abre_consulta(
        {QStringLiteral("SELECT municipio FROM municipio WHERE codigo_municipio = ? AND codigo_depto = ? ORDER BY rowid"),
         {s.municipio_sujeto, s.depto_sujeto}},
        *cn));
    d.tel = texto_de_campo(s.telefonos_sujeto);
    d.fax = texto_de_campo(s.fax_sujeto);
    d.postal = texto_de_campo(s.postal_sujeto);
    d.email = texto_de_campo(s.email_sujeto);
    return d;
}

bool existe_periodo_anual(const QString& periodo)
{
    auto cn = abre_conexion();
    const Recordset rs = abre_consulta({QStringLiteral("SELECT count(*) FROM periodo_anual WHERE periodo = ?"), {periodo}}, *cn);
    // Any count other than exactly one, duplicates included, gives false.
    return !rs.eof() && rs.unico().toLongLong() == 1;
}

QStringList nits_sujetos_declaracion()
{
    QStringList nits = nits_de_sujetos(*abre_conexion(), "nit_agente = ?", {agente()}, "nit_sujeto");
    // Each NIT is trimmed in place before the list is returned.
    for (QString& nit : nits)
        nit = nit.trimmed();
    return nits;
}

QStringList periodos_declaracion()
{
    auto cn = abre_conexion();
    const Recordset rs = abre_consulta(Sentencia("SELECT periodo FROM periodo_anual ORDER BY codigo_periodo"), *cn);
    QStringList periodos;
    // The column index is looked up once and then used for every row.
    const int periodo = rs.columna("periodo");
    for (const auto& fila : rs.filas())
        periodos << fila[periodo].toString();
    return periodos;
}

// Keeps the end-date text from its seventh character on.
QString cuatro_digitos_de_periodo(const QString& periodo) { return fin_de_periodo(periodo).mid(6); }

double busca_numero_formulario(const QString& nit, TipoDeclaracion tipo, const QString& yy)
{
    auto cn = abre_conexion_anio(yy);
    const QVariant guardado =
        con_declaracion(tipo, [&]<class Fila, std::size_t N>(const DefinicionTabla<Fila, N>& tabla, const auto&, const char*) {
            const Recordset rs =
                abre_consulta({tabla.texto_selecciona_solo({&Fila::NoFormulario}, kDeclaracionDe), {nit, agente()}}, *cn);
            return rs.eof() ? QVariant() : tabla.lee(rs).NoFormulario;
        });
    if (guardado.isNull())
        return 0;
    const double n = guardado.toDouble();
    // Zero and negative stored numbers both read as 0, the same as none stored.
    return n > 0 ? n : 0;
}

void graba_numero_formulario(const QString& nit, qint32 numero, TipoDeclaracion tipo, const QString& yy)
{
    auto cn = abre_conexion_anio(yy);
    con_declaracion(tipo, [&]<class Fila, std::size_t N>(const DefinicionTabla<Fila, N>& tabla, const auto&, const char*) {
        // Only NoFormulario is set and only that column is updated, so the rest of the declaration
        // row is left as it is.
        Fila fila{};
        fila.NoFormulario = numero;
        return ejecuta_sql(tabla.actualiza_solo(fila, {&Fila::NoFormulario}, kDeclaracionDe, {nit, agente()}), *cn);
    });
}

bool numero_formulario_valido(double numero)
{
    // Examples: 7 passes, while 0, 3.5 and 2147483648 fail.
    return numero >= 1 && numero <= std::numeric_limits<qint32>::max() && numero == std::floor(numero);
}

ResultadoImpresion imprime_declaracion(const QString& nit, const QString& yy, const QString& tipo_texto, const QString& periodo,
                                       const DatosSujeto& sujeto, const QString& patrono, TrabajoReporte& reporte)
{
    const TipoDeclaracion tipo = tipo_declaracion(tipo_texto);
    // An unknown kind returns NoMostrada with no message.
    if (tipo == TipoDeclaracion::Ninguna)
        return ResultadoImpresion::NoMostrada;
    auto cn = abre_conexion_anio(yy);
    const std::optional<DeclaracionImpresa> declaracion = lee_declaracion(tipo, nit, *cn);
    if (!declaracion) {
        avisa(QStringLiteral("No existe declaración para ese periodo"), Icono::Informacion);
        return ResultadoImpresion::SinDeclaracion;
    }

    // The number is stored before the report runs, so once issued it stays with the declaration.
    double guardado = busca_numero_formulario(nit, tipo, yy);
    qint64 correlativo = 0;
    // A stored number is reused, so printing again shows the same number; an unfit stored number
    // stops the print rather than drawing a new one.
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
            // A new number comes from the form service; a value below 1 and a database error both
            // become the reason shown, and nothing is stored.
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

    // The template is set before any entry, and each entry goes to a fixed place in it.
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
    // The form number goes to place 90.
    reporte.formula(90, citado("Correlativo", QString::number(correlativo)));
    // Amount entries take the places the box definitions give, under the formula picked by sign
    // when the row was read.
    for (const MontoImpreso& m : declaracion->montos)
        reporte.formula(m.lugar, numero(m.formula, m.valor));

    std::vector<LineaPatrono> otros;
    // Other employers are read using the declaration's status letter.
    for (const FilaOtroPatronoProye& o : lee_otros_patronos(*cn, nit, agente(), declaracion->status))
        otros.push_back({o.nit_otro_patrono.toString(), o.renta_neta});
    llena_filas(reporte, otros, kOtros, kPosicionOtros, [](const QString& n) { return busca_nombre_patrono(n); });

    Recordset rs = abre_consulta(
        {QStringLiteral("SELECT nitexpatrono, rentaneta FROM expatrono WHERE nitsujeto = ? AND nitagente = ? ORDER BY rowid"), {nit, agente()}},
        *cn);
    std::vector<LineaPatrono> expatronos;
    for (; !rs.eof(); rs.siguiente())
        expatronos.push_back({rs.campo("nitexpatrono").toString(), rs.campo("rentaneta")});
    // A former employer's name is the first row by rowid with that NIT in the same table, read on
    // the year connection, so that connection is closed only afterwards.
    llena_filas(reporte, expatronos, kExpatronos, kPosicionExpatronos, [&cn](const QString& n) {
        return primer_texto(abre_consulta(
            {QStringLiteral("SELECT nombreexpatrono FROM expatrono WHERE nitexpatrono = ? ORDER BY rowid"), {n}}, *cn));
    });
    cn->cierra();

    // The list given to montos_impresos holds every formula name the declaration may use, plus the
    // net-income names of all three other-employer and former-employer rows, filled or not.
    QStringList montos = declaracion->formulas;
    for (int fila = 0; fila < 3; ++fila)
        montos << QLatin1String(kOtros[fila][2]) << QLatin1String(kExpatronos[fila][2]);
    montos_impresos(reporte, montos);
    // Mostrada only when the report actually runs; a failed run gives NoMostrada even though a new
    // number is already stored.
    return reporte.ejecuta() ? ResultadoImpresion::Mostrada : ResultadoImpresion::NoMostrada;
}
