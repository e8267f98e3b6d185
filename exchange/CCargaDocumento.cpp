#include "exchange/CCargaDocumento.h"
#include "bd/tablas/FilaDefinitiva.h"
#include "bd/tablas/FilaOtroPatronoCatalogo.h"
#include "bd/tablas/FilaOtroPatronoProye.h"
#include "bd/tablas/FilaProveedor.h"
#include "bd/tablas/FilaRetencionAsalariado.h"
#include "bd/tablas/FilaRetencionMercantil.h"
#include "bd/tablas/FilaSujetoRetencion.h"
#include "catalogues/CAsalariado.h"
#include "catalogues/CProveedor.h"
#include "certificates/CCorrelativoConstancia.h"
#include "certificates/Correlativos.h"
#include "platform/ArchivoEntero.h"
#include "platform/LoteEnteroONada.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include "platform/Mensajes.h"
#include "platform/Reloj.h"
#include "platform/RestosDeTrabajo.h"
#include "platform/Transaccion.h"
#include "shell/AccesoDatos.h"
#include "shell/Avisos.h"
#include "shell/Busquedas.h"
#include "shell/Fechas.h"
#include "shell/Numeros.h"
#include "shell/Periodos.h"
#include "shell/TextoWindows1252.h"
#include "shell/Validaciones.h"
#include "withholding/final/CasillasDefinitiva.h"
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {

// Only blanks are stripped from a line's ends: a Tab is data.
QString sin_blancos(const QString& s)
{
    qsizetype i = 0, f = s.size();
    while (i < f && s.at(i) == u' ')
        ++i;
    while (f > i && s.at(f - 1) == u' ')
        --f;
    return s.mid(i, f - i);
}

QString limpia(const QString& s)
{
    QString r = sin_blancos(s);
    r.remove(u'\t');
    r.remove(u'\r');
    r.remove(u'\n');
    return r;
}

QString linea_n(int n, const QString& texto) { return QStringLiteral("Línea #%1%2").arg(n).arg(texto); }

// A value of the file as every message quotes it, in the log or in a box: a field may bring
// thousands of characters, so only its first 40 and "…", and a control character, which would
// show as nothing or cut the text, as the replacement character.
QString cita(const QString& valor)
{
    constexpr qsizetype kCitado = 40;
    QString r = valor.left(kCitado);
    if (!r.isEmpty() && r.back().isHighSurrogate())
        r.chop(1);  // half a character would show as garbage
    for (QChar& ch : r)
        if (es_caracter_de_control(ch))
            ch = QChar::ReplacementCharacter;
    if (valor.size() > kCitado)
        r += u'…';
    return r;
}

// The plain decimal a spreadsheet writes ("-1234.50"), read to the nearest double as toDouble
// reads it, but without the locale look-ups toDouble makes on every call: a line brings twenty
// amounts, and those look-ups cost a load a tenth of its time. Nothing for any other text.
std::optional<double> decimal_simple(QStringView t)
{
    constexpr qsizetype kMaximo = 32;
    if (t.isEmpty() || t.size() > kMaximo)
        return std::nullopt;
    char ascii[kMaximo] = {};
    bool punto = false, cifra = false;  // a point seen; a digit since the start or the point
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c >= u'0' && c <= u'9')
            cifra = true;
        else if (c == u'.' && !punto && cifra)
            punto = true, cifra = false;
        else if (!(c == u'-' && i == 0))
            return std::nullopt;
        ascii[i] = static_cast<char>(c);
    }
    double v = 0;
    const auto [fin, error] = std::from_chars(ascii, ascii + t.size(), v);
    if (!cifra || error != std::errc() || fin != ascii + t.size())
        return std::nullopt;
    return v;
}

// The number of a value written bare into the database: nothing when it is no number, an
// infinity when its digits are right but too many for a double to hold.
std::optional<double> lee_numero(const QString& texto)
{
    const QStringView limpio = QStringView(texto).trimmed();
    if (const std::optional<double> v = decimal_simple(limpio))
        return v;
    bool ok = false;
    const double v = limpio.toDouble(&ok);
    if (ok || std::isinf(v))
        return v;
    return std::nullopt;
}

// A value written bare into the database must be a number; anything else stops the load as a
// refused statement would, and is never stored as text.
double numero_estricto(const QString& texto)
{
    const std::optional<double> v = lee_numero(texto);
    if (!v || !std::isfinite(*v))
        throw ErrorBD(QStringLiteral("El valor '%1' no es un número").arg(cita(texto)));
    return *v;
}

// A number whose digits are right but too many for a double to hold: no value it could be
// stored as is the one written, so its line is refused, as one whose amount is no number is.
bool desborda(const QString& texto)
{
    const std::optional<double> v = lee_numero(texto);
    return v && std::isinf(*v);
}

// An amount the line may bring: the amount test, and a number a double holds.
bool importe_valido(const QString& texto) { return valida_dato(texto, QStringLiteral("C")) && !desborda(texto); }

// A whole number within the range a 64-bit integer holds exactly, or nothing.
std::optional<qint64> entero(double v)
{
    if (v != std::floor(v) || std::fabs(v) > 9.0e15)
        return std::nullopt;
    return static_cast<qint64>(v);
}

qint64 entero_estricto(const QString& texto)
{
    const std::optional<qint64> v = entero(numero_estricto(texto));
    if (!v)
        throw ErrorBD(QStringLiteral("El valor '%1' no es un número entero").arg(cita(texto)));
    return *v;
}

// A department or municipality code as the lookup reads it: a text that is no number stops the
// load, as the lookup's statement would fail; a number that is not a whole one matches no code.
std::optional<qint64> codigo(const QString& texto) { return entero(numero_estricto(texto)); }

// dd/mm/yyyy, already checked, as the main file stores dates (null when empty).
QVariant fecha_iso(const QString& texto) { return fecha_para_bd(fecha_de_texto(texto)); }

SentenciaPreparada& prepara(std::optional<SentenciaPreparada>& s, Conexion& cn, const char* sql)
{
    if (!s)
        s.emplace(cn.prepara(QString::fromUtf8(sql)));
    return *s;
}

// The insertion of a row of the definition into the file named, its text built once per load.
template <class Fila, std::size_t N>
SentenciaPreparada& prepara_insercion(std::optional<SentenciaPreparada>& s, Conexion& cn, const DefinicionTabla<Fila, N>& tabla,
                                      const char* archivo)
{
    if (!s)
        s.emplace(cn.prepara(tabla.texto_inserta(archivo)));
    return *s;
}

struct Campo {
    int numero;
    const char* nombre;
    bool requerido;
    bool caracteres;  // character test when given
    int largo = 0;    // the most characters the catalogue's window takes, when it limits them
};

// Employee fields 2 to 15 other than the department and municipality codes and the dates.
const Campo kCamposSujeto[] = {
    {2, "Nombre Asalariado", true, true}, {3, "Nombre de calle", true, true},
    {4, "Numero de casa", true, true},    {5, "Apartamento", false, true},
    {6, "Zona", true, false, kLargoZonaAsalariado}, {7, "Colonia", true, true},
};

struct Importe {
    int numero;
    const char* nombre;
    bool requerido;  // otherwise an empty field counts as 0
    QVariant FilaDefinitiva::*columna;
};

// The final declaration's amounts the line brings, in the line's order, from the declaration's
// description; a field whose column refuses a blank box is required.
consteval auto importes_de_la_linea()
{
    constexpr std::size_t n = [] {
        std::size_t k = 0;
        for (const auto& c : kCasillasDefinitiva)
            k += c.carga.numero != 0;
        return k;
    }();
    std::array<Importe, n> importes{};
    std::size_t i = 0;
    for (const auto& c : kCasillasDefinitiva)
        if (c.carga.numero != 0)
            importes[i++] = {c.carga.numero, c.carga.nombre, kTablaDefinitiva.vacia(c.campo) == SiVacia::Rechaza, c.campo};
    std::sort(importes.begin(), importes.end(), [](const Importe& a, const Importe& b) { return a.numero < b.numero; });
    return importes;
}
constexpr auto kImportes = importes_de_la_linea();
// The line's fixed format: fields 16 to 34 are the amounts, one each; 35 on follow them.
static_assert(kImportes.size() == 19 && [] {
    for (std::size_t i = 0; i < kImportes.size(); ++i)
        if (kImportes[i].numero != 16 + static_cast<int>(i))
            return false;
    return true;
}());

QString obligatorio(int campo, const char* nombre)
{
    return QStringLiteral(": El campo %1 (%2) es obligatorio").arg(campo).arg(QString::fromUtf8(nombre));
}
QString no_valido(int campo, const char* nombre)
{
    return QStringLiteral(": El campo %1 (%2) no es válido").arg(campo).arg(QString::fromUtf8(nombre));
}

// What a refusal adds when the value holds a control character, which the user cannot see.
const QString kConControl = QStringLiteral(", contiene caracteres de control (invisibles)");

// A value longer than the window of the same field takes, refused with its length: a file can
// bring what no one could type there, and such a value would fill whole lines of what the
// program prints and submits.
QString revisa_largo(int campo, const char* nombre, const QString& valor, qsizetype largo)
{
    if (valor.size() <= largo)
        return {};
    return no_valido(campo, nombre) + QStringLiteral(", tiene %1 caracteres y admite %2 como máximo").arg(valor.size()).arg(largo);
}

// A certificate number the line gives, as a range can hold it: a whole number from 1 to
// 999999999. A spreadsheet writes a whole number as its cell shows it, "+5", or "5.0" in a cell
// with one decimal: that is 5. A fraction that is not zero is no certificate number. Sets
// `numero`, or returns the refusal.
QString revisa_constancia(int campo, const char* nombre, const QString& texto, qint32& numero)
{
    QStringView t = QStringView(texto).trimmed();
    if (t.startsWith(u'+'))
        t = t.sliced(1);
    if (const qsizetype punto = t.indexOf(u'.'); punto >= 0 &&
        std::all_of(t.cbegin() + punto + 1, t.cend(), [](QChar c) { return c == u'0'; }))
        t = t.first(punto);
    numero = valor_limite(t.toString());
    if (numero > 0)
        return {};
    const QString rango = QStringLiteral(", debe ser un número entero del 1 al 999999999");
    if (lee_numero_inicial(texto) < 0)
        return QStringLiteral(": El campo %1 (%2) no puede ser negativo").arg(campo).arg(QString::fromUtf8(nombre)) + rango;
    return no_valido(campo, nombre) + rango;
}

// The character test of a text field: a control character first, then the forbidden ones.
QString revisa_caracteres(int campo, const char* nombre, const QString& valor)
{
    if (tiene_caracteres_de_control(valor))
        return no_valido(campo, nombre) + kConControl;
    if (tiene_caracteres_invalidos(valor))
        return no_valido(campo, nombre);
    return {};
}

// Refusal text of the employee fields 2 to 15, or empty when they pass.
QString revisa_sujeto(const QStringList& f, const ContextoCarga& c)
{
    for (const Campo& k : kCamposSujeto) {
        const QString& v = f[k.numero];
        if (k.requerido && v.isEmpty())
            return obligatorio(k.numero, k.nombre);
        if (k.caracteres)
            if (QString r = revisa_caracteres(k.numero, k.nombre, v); !r.isEmpty())
                return r;
        if (k.largo > 0)
            if (QString r = revisa_largo(k.numero, k.nombre, v, k.largo); !r.isEmpty())
                return r;
    }
    if (f[8].isEmpty())
        return obligatorio(8, "Codigo Departamento");
    const std::optional<qint64> depto = codigo(f[8]);
    if (!depto || !c.departamentos.contains(*depto))
        return no_valido(8, "Codigo Departamento");
    if (f[9].isEmpty())
        return obligatorio(9, "Codigo Municipio");
    const std::optional<qint64> municipio = codigo(f[9]);
    if (!municipio || !c.municipios.contains({*depto, *municipio}))
        return no_valido(9, "Codigo Municipio");
    if (f[10].isEmpty())
        return obligatorio(10, "Telefono");
    for (const auto& [campo, nombre] : {std::pair{10, "Telefono"}, {11, "Fax"}})
        if (QString r = revisa_caracteres(campo, nombre, f[campo]); !r.isEmpty())
            return r;
    // The postal code and the e-mail address are stored as text too.
    if (tiene_caracteres_de_control(f[12]))
        return no_valido(12, "Codigo Postal") + kConControl;
    if (tiene_caracteres_de_control(f[13]))
        return no_valido(13, "Email") + kConControl;
    if (QString r = revisa_largo(13, "Email", f[13], kLargoCorreoAsalariado); !r.isEmpty())
        return r;
    if (!f[13].isEmpty() && !valida_dato(f[13], QStringLiteral("EMAIL")))
        return no_valido(13, "Email");
    if (!valida_dato(f[14], QStringLiteral("D")))
        return no_valido(14, "Fecha Inicio Labores(DD/MM/AAAA)");
    if (!f[15].isEmpty() && !valida_dato(f[15], QStringLiteral("D")))
        return no_valido(15, "Fecha Fin Labores(DD/MM/AAAA)");
    return {};
}

// Field 0's refusal when no number could be taken, with the number routine's result.
QString texto_correlativos(qint64 resultado)
{
    return QStringLiteral(": Hubo un problema con los correlativos, favor revise!! Codigo de error=%1").arg(resultado) +
           QStringLiteral("0023");
}

struct OtroPatrono {
    QString nit, nombre, renta;
    bool nuevo = false;
};

}  // namespace

ContextoCarga abre_contexto_carga(bool definitiva)
{
    const EstadoTrabajo& e = ctx().estado;
    ContextoCarga c;
    c.definitiva = definitiva;
    c.agente = e.nit_agente_actual;
    c.mes = e.mes_actual;
    c.anio = e.anio_actual;
    if (definitiva)
        c.periodo = busca_codigo_periodo(e.periodo_actual);
    c.yy = definitiva ? anio_periodo_anual() : anio_periodo_mensual();
    c.bd = abre_conexion();
    c.anio_adjunto = adjunta_anio(*c.bd, c.yy);
    for (Recordset rs = c.bd->consulta(Sentencia(QStringLiteral("SELECT codigo_departamento FROM departamento"))); !rs.eof(); rs.siguiente())
        c.departamentos.insert(rs.campo("codigo_departamento").toLongLong());
    for (Recordset rs = c.bd->consulta(Sentencia(QStringLiteral("SELECT codigo_depto, codigo_municipio FROM municipio"))); !rs.eof();
         rs.siguiente())
        c.municipios.insert({rs.campo("codigo_depto").toLongLong(), rs.campo("codigo_municipio").toLongLong()});
    if (definitiva)
        for (const FilaOtroPatronoCatalogo& p : kTablaOtroPatrono.lee_todas(c.bd->consulta(Sentencia(kTablaOtroPatrono.texto_selecciona()))))
            c.patronos.insert(p.nit_otro_patrono.toString().toUpper(), p.nombre_patrono.toString());
    return c;
}

QString carga_linea_definitiva(const QString& linea, ContextoCarga& c, int n)
{
    QStringList f = sin_blancos(linea).split(u'|');
    if (f.size() < 36)
        return linea_n(n, QStringLiteral(": Número de Registros Incompleto! solamente incluye %1 registros").arg(f.size() - 1));
    f.prepend(QString());  // fields numbered from 1
    for (int i = 1; i <= 34; ++i)
        f[i] = limpia(f[i]);

    const QString& nit = f[1];
    if (nit.isEmpty())
        return linea_n(n, obligatorio(1, "NIT del sujeto"));
    // The check digit ignores what is no digit: a NIT with a control character could pass it.
    if (tiene_caracteres_de_control(nit))
        return linea_n(n, no_valido(1, "NIT del sujeto") + kConControl);
    if (!valida_nit(nit) || nit == QStringLiteral("0"))
        return linea_n(n, QStringLiteral(": El NIT %1 es inválido.").arg(cita(nit)));

    auto& busca_def = prepara(c.busca_definitiva, *c.bd,
                              "SELECT 1 FROM anio.definitiva WHERE nit_agente = ? AND periodo = ? AND nit_sujeto = ? LIMIT 1");
    if (!busca_def.consulta({c.agente, c.periodo, nit}).eof())
        return linea_n(n,
                       QStringLiteral(": El sujeto con NIT '%1 Ya cuenta con una definitiva para este Agente y Período'").arg(cita(nit)));
    auto& busca_suj =
        prepara(c.busca_sujeto, *c.bd, "SELECT 1 FROM main.sujeto_retencion WHERE nit_agente = ? AND nit_sujeto = ? LIMIT 1");
    const bool nuevo = busca_suj.consulta({c.agente, nit}).eof();
    if (nuevo) {
        const QString r = revisa_sujeto(f, c);
        if (!r.isEmpty())
            return linea_n(n, r);
    }

    for (const Importe& k : kImportes) {
        QString& v = f[k.numero];
        if (v.isEmpty()) {
            if (k.requerido)
                return linea_n(n, obligatorio(k.numero, k.nombre));
            v = QStringLiteral("0");
        } else if (!importe_valido(v)) {
            return linea_n(n, no_valido(k.numero, k.nombre));
        } else if (k.columna == &FilaDefinitiva::renta_neta && !(es_distinto_cero(v) && no_negativo(v))) {
            // The declaration's window refuses such a net income (box 21): so does the load.
            return linea_n(n, QStringLiteral(": El campo %1 (%2) no puede ser menor o igual a cero")
                                  .arg(k.numero)
                                  .arg(QString::fromUtf8(k.nombre)));
        }
    }

    const bool con_constancia = !f[35].isEmpty();
    qint32 numero_constancia = 0;
    if (con_constancia)
        if (QString r = revisa_constancia(35, "Numero de Constancia", f[35], numero_constancia); !r.isEmpty())
            return linea_n(n, r);
    QString f36 = f[36];
    if (f36.isEmpty())
        f36 = QStringLiteral("0");
    if (desborda(f36))
        return linea_n(n, no_valido(36, "Valor de Constancia"));
    const double valor = numero_estricto(f36);
    if (valor > 0 && !valida_dato(f36, QStringLiteral("C")))
        return linea_n(n, no_valido(36, "Valor de Constancia"));
    if (con_constancia && !(valor > 0))
        return linea_n(
            n, QStringLiteral(": El campo 36 (Valor de Constancia) debe ser mayor a 0, si incluyo un numero de constancia."));
    const bool certificada = con_constancia && valor > 0;

    QList<OtroPatrono> otros;
    if (f.size() - 1 >= 38) {
        const int grupos = std::min(3, static_cast<int>(std::lround((f.size() - 1 - 36) / 3.0)));
        for (int k = 1; k <= grupos; ++k) {
            const int base = 37 + 3 * (k - 1);
            auto campo = [&](int i) { return i < f.size() ? sin_blancos(f[i]) : QString(); };
            OtroPatrono o{campo(base), campo(base + 1), campo(base + 2)};
            // A spreadsheet writes every column of the template: a group left wholly empty is
            // no other employer.
            if (o.nit.isEmpty() && o.nombre.isEmpty() && o.renta.isEmpty())
                continue;
            if (o.nit.isEmpty())
                return linea_n(n, QStringLiteral(": El NIT del patrono %1 es un campo obligatorio").arg(k));
            if (o.nombre.isEmpty())
                return linea_n(n, QStringLiteral(": El nombre del patrono %1 es un campo obligatorio").arg(k));
            if (o.renta.isEmpty())
                return linea_n(n, QStringLiteral(": La renta del patrono %1 es un campo obligatorio").arg(k));
            if (tiene_caracteres_de_control(o.nit))
                return linea_n(n, QStringLiteral(": El NIT del patrono %1 es inválido").arg(k) + kConControl);
            if (!valida_nit(o.nit))
                return linea_n(n, QStringLiteral(": El NIT del patrono %1 es inválido").arg(k));
            // One added by an earlier line of this load is looked up in the file, where a batch
            // that is undone takes it away again.
            const bool conocido =
                c.patronos.contains(o.nit.toUpper()) ||
                !prepara(c.busca_patrono, *c.bd, "SELECT 1 FROM main.otro_patrono WHERE nit_otro_patrono = ? LIMIT 1").consulta({o.nit}).eof();
            if (!conocido) {
                if (tiene_caracteres_invalidos(o.nombre))
                    return linea_n(n, QStringLiteral(": El nombre del patrono %1 no es válido").arg(k) +
                                          (tiene_caracteres_de_control(o.nombre) ? kConControl : QString()));
                // A new other employer stays in the main file whatever becomes of the line, unless
                // the load stops on it.
                prepara_insercion(c.inserta_patrono, *c.bd, kTablaOtroPatrono, "main")
                    .ejecuta(kTablaOtroPatrono.valores({.nit_otro_patrono = o.nit, .nombre_patrono = o.nombre}));
            }
            if (!importe_valido(o.renta))
                return linea_n(n, QStringLiteral(": La renta del patrono %1 no es un valor válido").arg(k));
            otros << o;
        }
    }

    // Every value is converted before the first statement, so a bad one writes nothing.
    FilaSujetoRetencion sujeto;
    if (nuevo)
        sujeto = {.nit_sujeto = nit,
                  .nit_agente = c.agente,
                  .nombre_sujeto = f[2],
                  .calle_sujeto = f[3],
                  .casa_sujeto = f[4],
                  .apto_sujeto = f[5],
                  .zona_sujeto = numero_estricto(f[6]),
                  .colonia_sujeto = f[7],
                  .municipio_sujeto = entero_estricto(f[9]),
                  .depto_sujeto = entero_estricto(f[8]),
                  .telefonos_sujeto = f[10],
                  .fax_sujeto = f[11],
                  .postal_sujeto = f[12],
                  .email_sujeto = f[13],
                  .finicio_sujeto = fecha_iso(f[14]),
                  .ffin_sujeto = fecha_iso(f[15])};
    FilaDefinitiva def{.nit_sujeto = nit, .nit_agente = c.agente, .periodo = c.periodo};
    for (const Importe& k : kImportes)
        def.*k.columna = numero_estricto(f[k.numero]);
    def.VALOR_CONSTANCIA = valor;
    if (certificada)
        def.status = QStringLiteral("G");
    FilaRetencionAsalariado constancia;
    // A loaded certificate keeps no date: the file brings none, and its print dates it as
    // generation would (fecha_constancia_impresa).
    if (certificada)
        constancia = {.nit_agente = c.agente, .nit_sujeto = nit, .correlativo_utilizado = numero_constancia,
                      .renta_imponible = numero_estricto(f[26]), .credito_por_iva = numero_estricto(f[28]), .VALOR_CONSTANCIA = valor,
                      .fecha_constancia = QVariant()};
    QList<QVariantList> filas_otros;
    for (const OtroPatrono& o : otros)
        filas_otros << kTablaOtroPatronoProye.valores({.nit_sujeto = nit,
                                                      .nit_agente = c.agente,
                                                      .periodo = c.periodo,
                                                      .nit_otro_patrono = o.nit,
                                                      .renta_neta = numero_estricto(o.renta),
                                                      .status = QStringLiteral("D")});

    if (nuevo)
        prepara_insercion(c.inserta_sujeto, *c.bd, kTablaSujetoRetencion, "main").ejecuta(kTablaSujetoRetencion.valores(sujeto));
    prepara_insercion(c.inserta_definitiva, *c.bd, kTablaDefinitiva, "anio").ejecuta(kTablaDefinitiva.valores(def));
    if (certificada)
        prepara_insercion(c.inserta_constancia, *c.bd, kTablaRetencionAsalariado, "anio")
            .ejecuta(kTablaRetencionAsalariado.valores(constancia));
    for (const QVariantList& fila : filas_otros)
        prepara_insercion(c.inserta_patrono_proye, *c.bd, kTablaOtroPatronoProye, "anio").ejecuta(fila);
    return {};
}

QString carga_linea_retencion(const QString& linea, ContextoCarga& c, int n)
{
    QStringList f = sin_blancos(linea).split(u'|');
    if (f.size() != 7)
        return linea_n(n, QStringLiteral(": Número de Registros Incorrecto!"));
    for (QString& v : f)
        v = limpia(v);
    if (tiene_caracteres_de_control(f[1]))
        return linea_n(n, QStringLiteral(": El NIT del retenido es inválido") + kConControl);
    if (!valida_nit(f[1]) || f[1] == QStringLiteral("0"))
        return linea_n(n, QStringLiteral(": El NIT del retenido es inválido"));
    const bool proveedor_nuevo =
        prepara(c.busca_proveedor, *c.bd, "SELECT 1 FROM main.proveedor WHERE nit_proveedor = ? AND nit_agente = ? LIMIT 1")
            .consulta({f[1], c.agente})
            .eof();
    if (QString r = revisa_caracteres(2, "Nombre Retenido", f[2]); !r.isEmpty())
        return linea_n(n, r);
    if (QString r = revisa_largo(2, "Nombre Retenido", f[2], kLargoNombreProveedor); !r.isEmpty())
        return linea_n(n, r);
    const double actividad = std::nearbyint(lee_numero_inicial(f[3]));  // halves to even
    if (actividad < 1 || actividad > 3)
        return linea_n(n, QStringLiteral(": El campo 3 (Actividad) Debe de ser un número del 1 al 3"));
    const double concepto = std::nearbyint(lee_numero_inicial(f[4]));
    if (concepto < 1 || concepto > 10)
        return linea_n(n, QStringLiteral(": El campo 4 (Concepto) Debe de ser un número del 1 al 10"));
    if (f[5].isEmpty() || !importe_valido(f[5]))
        return linea_n(n, QStringLiteral(": El campo 5 (Base) No es un número válido"));
    if (f[6].isEmpty() || !importe_valido(f[6]))
        return linea_n(n, QStringLiteral(": El campo 6(Impuesto) No es un número válido"));

    // Converted before the number is taken: a value that cannot be stored uses up no number.
    numero_estricto(f[3]);
    numero_estricto(f[4]);
    const double base = numero_estricto(f[5]);
    const double impuesto = numero_estricto(f[6]);
    const int tarifa = lee_numero_inicial(f[3]) == 3 ? 10 : 5;

    qint64 numero = 0;
    if (f[0].isEmpty()) {
        // Taken inside the line's transaction: a line that does not end stored keeps no number.
        CorrelativoTomado t;
        try {
            Transaccion toma(*c.bd);
            t = toma_correlativo(*c.bd, c.agente);
            toma.confirma();
        } catch (const ErrorBD& e) {
            if (!c.bd->transaccion_viva())
                throw;  // the engine dropped the batch: the load stops
            return linea_n(n, texto_correlativos(kFallaCorrelativo) + QStringLiteral(" (") + e.descripcion() + u')');
        }
        if (t.numero <= 0)
            return linea_n(n, texto_correlativos(t.numero));
        numero = t.numero;
        c.aviso = aviso_pocos_correlativos(t.restantes);
    } else {
        // A given number is checked as the final declarations' field 35 is: both are numbers of
        // the agent's ranges.
        qint32 dado = 0;
        if (QString r = revisa_constancia(0, "Numero de constancia", f[0], dado); !r.isEmpty())
            return linea_n(n, r);
        numero = dado;
    }

    prepara_insercion(c.inserta_retencion, *c.bd, kTablaRetencionMercantil, "anio")
        .ejecuta(kTablaRetencionMercantil.valores({.nit_agente = c.agente,
                                                  .mes = c.mes,
                                                  .anio = c.anio,
                                                  .nit_proveedor = f[1],
                                                  .correlativo_utilizado = numero,
                                                  .actividad = static_cast<qint64>(actividad),
                                                  .concepto = static_cast<qint64>(concepto),
                                                  .tarifa = tarifa,
                                                  .monto = base,
                                                  .impuesto = impuesto,
                                                  .fecha_constancia = fecha_para_bd(ctx().reloj->hoy())}));
    if (proveedor_nuevo)
        prepara_insercion(c.inserta_proveedor, *c.bd, kTablaProveedor, "main")
            .ejecuta(kTablaProveedor.valores({.nit_proveedor = f[1], .nombre_proveedor = f[2], .nit_agente = c.agente}));
    return {};
}

QString ruta_log_carga(const QString& archivo) { return archivo.left(archivo.size() - 3) + QStringLiteral("log"); }

namespace {

bool tiene_bytes_altos(QByteArrayView datos)
{
    return std::any_of(datos.cbegin(), datos.cend(), [](char b) { return static_cast<unsigned char>(b) > 127; });
}

}  // namespace

QStringList lineas_carga(const QByteArray& datos, bool* utf8)
{
    QByteArrayView resto(datos);
    if (resto.startsWith("\xEF\xBB\xBF"))
        resto = resto.sliced(3);  // the byte order mark a UTF-8 file may begin with
    bool alguna_utf8 = false;
    QStringList lineas;
    auto agrega = [&](QByteArrayView bytes) {
        const bool es_utf8 = tiene_bytes_altos(bytes) && bytes.isValidUtf8();
        alguna_utf8 = alguna_utf8 || es_utf8;
        lineas << (es_utf8 ? QString::fromUtf8(bytes) : de_windows1252(bytes));
    };
    // CR and LF never stand inside a UTF-8 sequence: the bytes split as the text would.
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < resto.size(); ++i) {
        const char ch = resto[i];
        if (ch != '\r' && ch != '\n')
            continue;
        agrega(resto.sliced(inicio, i - inicio));
        if (ch == '\r' && i + 1 < resto.size() && resto[i + 1] == '\n')
            ++i;
        inicio = i + 1;
    }
    if (inicio < resto.size())
        agrega(resto.sliced(inicio));
    if (utf8)
        *utf8 = alguna_utf8;
    return lineas;
}

QString juego_utf16(const QByteArray& datos)
{
    if (datos.startsWith("\xFF\xFE"))
        return QStringLiteral("UTF-16 LE");
    if (datos.startsWith("\xFE\xFF"))
        return QStringLiteral("UTF-16 BE");
    // Without a mark: the text of a load file is nearly all below U+0100, so in UTF-16 one byte of
    // each pair is 0, always the same one. A NUL here and there in a single-byte file is no such
    // pattern; half of the pairs is.
    const qsizetype pares = std::min<qsizetype>(datos.size(), 4096) / 2;
    if (pares == 0)
        return {};
    qsizetype ceros_segundo = 0, ceros_primero = 0;
    for (qsizetype i = 0; i < pares; ++i) {
        const char a = datos[2 * i], b = datos[2 * i + 1];
        ceros_segundo += a != 0 && b == 0;
        ceros_primero += a == 0 && b != 0;
    }
    if (2 * ceros_segundo >= pares)
        return QStringLiteral("UTF-16 LE");
    if (2 * ceros_primero >= pares)
        return QStringLiteral("UTF-16 BE");
    return {};
}

namespace {

// A load touches far more pages than any window's work: for its run the connection keeps a
// large page cache for each file, so the engine does not recycle pages on every line (which
// made a load of 100,000 lines many times slower than one of 50,000). The handle goes back to
// the store with the cache it had; the year file's cache leaves with the year file.
class CacheDeCarga {
public:
    explicit CacheDeCarga(Conexion& conexion)
        : conexion_(conexion), antes_(conexion.consulta(Sentencia(QStringLiteral("PRAGMA main.cache_size"))).unico().toLongLong())
    {
        conexion_.ejecuta(Sentencia(QStringLiteral("PRAGMA main.cache_size = -65536")));  // in KiB
        conexion_.ejecuta(Sentencia(QStringLiteral("PRAGMA anio.cache_size = -65536")));
    }
    ~CacheDeCarga()
    {
        try {
            conexion_.ejecuta(Sentencia(QStringLiteral("PRAGMA main.cache_size = %1").arg(antes_)));
        } catch (const std::exception&) {
            // the handle keeps the larger cache: only memory
        }
    }
    CacheDeCarga(const CacheDeCarga&) = delete;
    CacheDeCarga& operator=(const CacheDeCarga&) = delete;

private:
    Conexion& conexion_;
    qint64 antes_;
};

// Lines under one savepoint. A savepoint per line would have the encrypted files journal their
// pages again for every line; commits come by the work done (a commit costs a sync of both files).
constexpr int kLineasPorGrupo = 64;

void avisa_log_no_escrito(const ArchivoEntero& log, int guardadas, int rechazadas)
{
    avisa(QStringLiteral("No se pudo escribir el archivo de errores ") + log.ruta() + QStringLiteral("\r\nMotivo: ") + log.razon() +
              QStringLiteral(".\r\nLíneas guardadas: ") + QString::number(guardadas) + QStringLiteral(". Líneas rechazadas: ") +
              QString::number(rechazadas) + QLatin1Char('.'),
          Icono::Critico);
}

}  // namespace

ResultadoCarga carga_archivo(const QString& archivo, bool definitiva)
{
    ResultadoCarga r;
    r.log = ruta_log_carga(archivo);
    // The log must never replace the file being loaded.
    if (QFileInfo(r.log).absoluteFilePath() == QFileInfo(archivo).absoluteFilePath()) {
        avisa(QStringLiteral("El archivo de carga no puede llamarse como su bitácora: %1").arg(archivo), Icono::Critico);
        return r;
    }
    ContextoCarga c;
    try {
        c = abre_contexto_carga(definitiva);
    } catch (const std::exception& e) {
        avisa(QString::fromStdString(e.what()), Icono::Critico);
        return r;
    }
    std::optional<CacheDeCarga> cache;
    try {
        cache.emplace(*c.bd);
    } catch (const std::exception& e) {
        avisa(QString::fromStdString(e.what()), Icono::Critico);
        return r;
    }
    QFile entrada(archivo);
    if (!entrada.open(QIODevice::ReadOnly)) {
        avisa(QStringLiteral("No se pudo abrir el archivo de carga %1").arg(archivo), Icono::Critico);
        return r;
    }
    const QByteArray datos = entrada.readAll();
    entrada.close();
    // Read line by line, such a file would be refused on every line for reasons that are not its own.
    if (const QString juego = juego_utf16(datos); !juego.isEmpty()) {
        avisa(QStringLiteral("El archivo %1 está guardado en %2 (el «Texto Unicode» de la hoja de cálculo), un juego de caracteres que "
                             "la carga no lee: no se cargó ninguna línea.\r\nGuárdelo como texto UTF-8, o como indica la plantilla de carga, "
                             "y cárguelo de nuevo.")
                  .arg(archivo, juego),
              Icono::Critico);
        return r;
    }
    // The log is written at the end, from what the run kept; a folder where it cannot be made
    // stops the load before anything is stored. The trial file goes at once, so that a run killed
    // while it loads leaves nothing beside the load file; what an earlier killed run left goes now.
    limpia_restos_de_trabajo(QFileInfo(r.log).absolutePath());
    if (ArchivoEntero prueba(r.log); !prueba.abre()) {
        avisa(QStringLiteral("No se pudo crear el archivo de errores %1\r\nMotivo: %2.").arg(r.log, prueba.razon()), Icono::Critico);
        return r;
    }
    bool utf8 = false;
    const QStringList lineas = lineas_carga(datos, &utf8);

    QList<qsizetype> indices;  // the non-blank lines: blank ones only count for the numbers
    for (qsizetype i = 0; i < lineas.size(); ++i)
        if (!sin_blancos(lineas[i]).isEmpty())
            indices << i;
    // What each line left, kept until the run ends: a line may be parsed twice, and a batch that
    // is undone takes its lines' refusals with it.
    QStringList textos(indices.size()), avisos(indices.size());
    auto numero = [&](int k) { return static_cast<int>(indices[k]) + 1; };
    LoteEnteroONada lote(*c.bd, kLineasPorGrupo);
    const FinLote fin = lote.corre(
        static_cast<int>(indices.size()),
        [&](int k) {
            c.aviso.clear();
            textos[k] = definitiva ? carga_linea_definitiva(lineas[indices[k]], c, numero(k))
                                   : carga_linea_retencion(lineas[indices[k]], c, numero(k));
            avisos[k] = c.aviso;
        },
        [](int, const std::exception&) { return TrasFalla::Para; },
        [&](int k) {
            if (!avisos[k].isEmpty())
                avisa(avisos[k], Icono::Informacion);
        });

    ArchivoEntero log(r.log);
    log.abre();  // a failure is kept, and told when the log is put in place
    // The log is written in the load file's character set: UTF-8 when any line was read so, else
    // Windows-1252, so that a value it quotes reads as it was typed.
    auto escribe = [&](const QString& texto) {
        log.escribe(utf8 ? (texto + QStringLiteral("\r\n")).toUtf8() : linea_windows1252(texto));
    };
    // The lines run before a stop, or all of them: each was stored or refused.
    const int corridas = fin.parada < 0 ? static_cast<int>(textos.size()) : fin.parada;
    int errores = 0;
    for (int k = 0; k < corridas; ++k)
        if (!textos[k].isEmpty()) {
            ++errores;
            escribe(textos[k]);
        }
    const int guardadas = corridas - errores;
    if (fin.parada >= 0) {
        // The lines before the one named are stored; nothing of it or of any later line is.
        const int n = numero(fin.parada);
        avisa(fin.error, Icono::Ninguno, titulo_aplicacion());
        avisa(fin.error, Icono::Ninguno, titulo_aplicacion());
        escribe(linea_n(n, QStringLiteral(": Esta fue la última línea procesada y se proceso con error Línea = %1").arg(n)));
        if (log.confirma()) {
            r.resultado = kCargaDetenida;
        } else {
            // The stop's own closing box would send the user to a log that is not there: this
            // box says what was stored instead.
            avisa_log_no_escrito(log, guardadas, errores);
            r.resultado = kCargaSinBitacora;
        }
        return r;
    }
    if (!log.confirma()) {
        // What was stored stays stored; only the list of refusals is missing.
        avisa_log_no_escrito(log, guardadas, errores);
        r.resultado = kCargaSinBitacora;
        return r;
    }
    if (indices.isEmpty())
        r.resultado = kCargaSinDatos;
    else if (errores > 0) {
        r.resultado = kCargaConErrores;
        r.errores = errores;
    } else
        r.resultado = kCargaCompleta;
    return r;
}

FilaGrid fila_log_carga(const QString& linea)
{
    const qsizetype dos_puntos = linea.indexOf(u':');
    const QString antes = dos_puntos < 0 ? linea : linea.left(dos_puntos);
    QString mensaje;
    if (dos_puntos >= 0) {
        const qsizetype siguiente = linea.indexOf(u':', dos_puntos + 1);
        mensaje = linea.mid(dos_puntos + 1, siguiente < 0 ? -1 : siguiente - dos_puntos - 1);
    }
    const QStringList piezas = antes.split(u'#');
    const QString numero = piezas.size() > 1 ? piezas[1].trimmed() : QString();
    return FilaGrid{{numero, mensaje}, {numero, mensaje}};
}

bool lee_log_carga(const QString& ruta, QList<FilaGrid>& filas)
{
    filas.clear();
    QFile log(ruta);
    if (!log.open(QIODevice::ReadOnly))
        return false;
    for (const QString& linea : lineas_carga(log.readAll()))
        filas << fila_log_carga(linea);
    return true;
}
