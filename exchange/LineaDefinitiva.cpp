// The final declarations' load line: fields 1 to 36, then up to three other employers.
#include "bd/tablas/FilaDefinitiva.h"
#include "bd/tablas/FilaOtroPatronoCatalogo.h"
#include "bd/tablas/FilaOtroPatronoProye.h"
#include "bd/tablas/FilaRetencionAsalariado.h"
#include "bd/tablas/FilaSujetoRetencion.h"
#include "catalogues/CAsalariado.h"
#include "exchange/LecturaCarga.h"
#include "exchange/LineaCarga.h"
#include "shell/Fechas.h"
#include "shell/Validaciones.h"
#include "withholding/final/CasillasDefinitiva.h"
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The fields of the employee whose numbers the store takes from their checks.
constexpr int kCampoZona = 6;
constexpr int kCampoDepartamento = 8;
constexpr int kCampoMunicipio = 9;

// Fields 2 to 15: tested and stored only for an employee the agent has not registered.
constexpr ReglaCampo kCamposSujeto[] = {
    {2, "Nombre Asalariado", SiVacio::Obligatorio, Caracteres::DeNombre},
    {3, "Nombre de calle", SiVacio::Obligatorio, Caracteres::DeNombre},
    {4, "Numero de casa", SiVacio::Obligatorio, Caracteres::DeNombre},
    {5, "Apartamento", SiVacio::Pasa, Caracteres::DeNombre},
    {kCampoZona, "Zona", SiVacio::Obligatorio, Caracteres::Control, 0, Prueba::Entero, 0, mayor_de_cifras(kLargoZonaAsalariado)},
    {7, "Colonia", SiVacio::Obligatorio, Caracteres::DeNombre},
    {kCampoDepartamento, "Codigo Departamento", SiVacio::Obligatorio, Caracteres::Control, 0, Prueba::Departamento},
    {kCampoMunicipio, "Codigo Municipio", SiVacio::Obligatorio, Caracteres::Control, 0, Prueba::Municipio, kCampoDepartamento},
    {10, "Telefono", SiVacio::Obligatorio, Caracteres::DeNombre},
    {11, "Fax", SiVacio::Pasa, Caracteres::DeNombre},
    {12, "Codigo Postal", SiVacio::Pasa, Caracteres::Control},
    {13, "Email", SiVacio::Pasa, Caracteres::Control, kLargoCorreoAsalariado, Prueba::Correo},
    {14, "Fecha Inicio Labores(DD/MM/AAAA)", SiVacio::NoValido, Caracteres::Todos, 0, Prueba::Fecha},
    {15, "Fecha Fin Labores(DD/MM/AAAA)", SiVacio::Pasa, Caracteres::Todos, 0, Prueba::Fecha},
};

struct Importe {
    ReglaCampo regla;
    QVariant FilaDefinitiva::*columna = nullptr;
};

// The final declaration's amounts the line brings, in the line's order, from the declaration's
// description: a field whose column refuses a blank box is required, the others count 0 empty;
// the net income must be above 0, as its box in the window, and no amount longer than the
// window's amount boxes take.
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
            importes[i++] = {{c.carga.numero, c.carga.nombre,
                              kTablaDefinitiva.vacia(c.campo) == SiVacia::Rechaza ? SiVacio::Obligatorio : SiVacio::Cero,
                              Caracteres::Todos, kLargoMontoDefinitiva,
                              c.campo == &FilaDefinitiva::renta_neta ? Prueba::ImportePositivo : Prueba::Importe},
                             c.campo};
    std::sort(importes.begin(), importes.end(), [](const Importe& a, const Importe& b) { return a.regla.numero < b.regla.numero; });
    return importes;
}
constexpr auto kImportes = importes_de_la_linea();
// The line's fixed format: fields 16 to 34 are the amounts, one each; the certificate and the
// other employers follow them.
constexpr int kPrimerImporte = 16;
static_assert(kImportes.size() == 19 && [] {
    for (std::size_t i = 0; i < kImportes.size(); ++i)
        if (kImportes[i].regla.numero != kPrimerImporte + static_cast<int>(i))
            return false;
    return true;
}());
constexpr int kUltimoImporte = kPrimerImporte + static_cast<int>(kImportes.size()) - 1;  // the last field cleaned
constexpr int kCampoNumeroConstancia = kUltimoImporte + 1;
constexpr int kCampoValorConstancia = kCampoNumeroConstancia + 1;  // the last field every line brings
// Other employer k (from 1) in the three fields from kPrimerCampoPatrono + kCamposPorPatrono * (k - 1):
// NIT, name and income.
constexpr int kPrimerCampoPatrono = kCampoValorConstancia + 1;
constexpr int kCamposPorPatrono = 3;
constexpr int kMaximoPatronos = 3;

struct OtroPatrono {
    QString nit, nombre, renta;
    NumeroLeido leida;  // the income
};

// An other employer's three fields, as the line brings them (a field it lacks is empty).
OtroPatrono patrono_de(const QStringList& f, int k)
{
    const int base = kPrimerCampoPatrono + kCamposPorPatrono * (k - 1);
    auto campo = [&](int i) { return i < f.size() ? sin_blancos(f[i]) : QString(); };
    return {campo(base), campo(base + 1), campo(base + 2), {}};
}

// A line that passed its checks, and what they read from it.
struct LineaDefinitiva {
    QStringList f;  // fields numbered from 1
    bool nuevo = false;  // the agent has not registered the employee
    std::array<CampoLeido, kUltimoImporte + 1> leidos{};  // by field number: what its rule read
    bool certificada = false;
    qint64 numero_constancia = 0;
    double valor_constancia = 0;
    QList<OtroPatrono> otros;
};

// Splits the line and cleans fields 1 to 34; the refusal of a line too short.
QString parte_linea(const QString& linea, LineaDefinitiva& l)
{
    l.f = sin_blancos(linea).split(u'|');
    if (l.f.size() < kCampoValorConstancia)
        return QStringLiteral(": Número de Registros Incompleto! solamente incluye %1 registros").arg(l.f.size() - 1);
    l.f.prepend(QString());  // fields numbered from 1
    for (int i = 1; i <= kUltimoImporte; ++i)
        l.f[i] = limpia_campo(l.f[i]);
    return {};
}

QString revisa_nit_sujeto(const QString& nit)
{
    if (nit.isEmpty())
        return obligatorio(1, "NIT del sujeto");
    // The check digit ignores what is no digit: a NIT with a character the windows refuse could pass it.
    if (const QString mal = caracteres_de_nit(nit); !mal.isEmpty())
        return no_valido(1, "NIT del sujeto") + mal;
    if (!valida_nit(nit) || nit == QStringLiteral("0"))
        return QStringLiteral(": El NIT %1 es inválido.").arg(cita_corta(nit));
    return {};
}

// The employee's declaration for the period must be new; whether the employee is.
QString busca_sujeto(LineaDefinitiva& l, ContextoCarga& c)
{
    const QString& nit = l.f[1];
    auto& busca_def = prepara(c.busca_definitiva, *c.bd,
                              "SELECT 1 FROM anio.definitiva WHERE nit_agente = ? AND periodo = ? AND nit_sujeto = ? LIMIT 1");
    if (!busca_def.consulta({c.agente, c.periodo, nit}).eof())
        return QStringLiteral(": El sujeto con NIT '%1 Ya cuenta con una definitiva para este Agente y Período'").arg(cita_corta(nit));
    auto& busca_suj =
        prepara(c.busca_sujeto, *c.bd, "SELECT 1 FROM main.sujeto_retencion WHERE nit_agente = ? AND nit_sujeto = ? LIMIT 1");
    l.nuevo = busca_suj.consulta({c.agente, nit}).eof();
    return {};
}

// Fields 2 to 15 of a new employee, then 16 to 34, each by its rule.
QString revisa_campos(LineaDefinitiva& l, const ContextoCarga& c)
{
    if (l.nuevo)
        for (const ReglaCampo& r : kCamposSujeto)
            if (QString rechazo = revisa_campo(r, l.f, c.lugares, l.leidos); !rechazo.isEmpty())
                return rechazo;
    for (const Importe& k : kImportes)
        if (QString rechazo = revisa_campo(k.regla, l.f, c.lugares, l.leidos); !rechazo.isEmpty())
            return rechazo;
    return {};
}

// The certificate the line may bring and its value.
QString revisa_constancia_dada(LineaDefinitiva& l)
{
    const QString& numero = l.f[kCampoNumeroConstancia];
    const bool con_constancia = !numero.isEmpty();
    if (con_constancia)
        if (QString r = revisa_entero(kCampoNumeroConstancia, "Numero de Constancia", numero, 1, kMayorConstancia, l.numero_constancia);
            !r.isEmpty())
            return r;
    const QString valor = l.f[kCampoValorConstancia].isEmpty() ? QStringLiteral("0") : l.f[kCampoValorConstancia];
    // Longer than the window's box refuses the line, whatever the text holds, saying its length
    // as every field's rule does.
    if (QString r = revisa_largo(kCampoValorConstancia, "Valor de Constancia", valor, kLargoMontoDefinitiva); !r.isEmpty())
        return r;
    const NumeroLeido leido = lee_numero_de_carga(valor);
    if (leido.desborda())
        return no_valido(kCampoValorConstancia, "Valor de Constancia");
    l.valor_constancia = numero_a_guardar(leido, valor);
    if (l.valor_constancia > 0 && !leido.forma_de_importe)
        return no_valido(kCampoValorConstancia, "Valor de Constancia");
    if (con_constancia && !(l.valor_constancia > 0))
        return QStringLiteral(": El campo %1 (Valor de Constancia) debe ser mayor a 0, si incluyo un numero de constancia.")
            .arg(kCampoValorConstancia);
    l.certificada = con_constancia && l.valor_constancia > 0;
    return {};
}

// The checks of group k's three fields up to its NIT.
QString revisa_grupo(const OtroPatrono& o, int k)
{
    if (o.nit.isEmpty())
        return QStringLiteral(": El NIT del patrono %1 es un campo obligatorio").arg(k);
    if (o.nombre.isEmpty())
        return QStringLiteral(": El nombre del patrono %1 es un campo obligatorio").arg(k);
    if (o.renta.isEmpty())
        return QStringLiteral(": La renta del patrono %1 es un campo obligatorio").arg(k);
    if (const QString mal = caracteres_de_nit(o.nit); !mal.isEmpty())
        return QStringLiteral(": El NIT del patrono %1 es inválido").arg(k) + mal;
    if (!valida_nit(o.nit))
        return QStringLiteral(": El NIT del patrono %1 es inválido").arg(k);
    return {};
}

// An other employer new to the main file is checked by its name and stored at once: it stays
// in the main file whatever becomes of the line, unless the load stops on it. One added by an
// earlier line of this load is looked up in the file, where a batch that is undone takes it away
// again.
QString registra_patrono(const OtroPatrono& o, int k, ContextoCarga& c)
{
    const bool conocido = c.patronos.contains(normaliza_nit(o.nit)) ||
                          !prepara(c.busca_patrono, *c.bd, "SELECT 1 FROM main.otro_patrono WHERE nit_otro_patrono = ? LIMIT 1")
                               .consulta({o.nit})
                               .eof();
    if (conocido)
        return {};
    if (tiene_caracteres_invalidos(o.nombre))
        return QStringLiteral(": El nombre del patrono %1 no es válido").arg(k) +
               (tiene_caracteres_de_control(o.nombre) ? con_control() : QString());
    prepara_insercion(c.inserta_patrono, *c.bd, kTablaOtroPatrono, "main")
        .ejecuta(kTablaOtroPatrono.valores({.nit_otro_patrono = o.nit, .nombre_patrono = o.nombre}));
    return {};
}

// The income of group k: an amount no longer than its box in the window.
QString revisa_renta(OtroPatrono& o, int k)
{
    const QString rechazo = QStringLiteral(": La renta del patrono %1 no es un valor válido").arg(k);
    if (const QString largo = largo_excedido(o.renta, kLargoMontoDefinitiva); !largo.isEmpty())
        return rechazo + largo;
    o.leida = lee_numero_de_carga(o.renta);
    return o.leida.es_importe() ? QString() : rechazo;
}

// The other employers, only in a line that reaches the second field of the first group: up to
// three groups, the count rounded from the fields after the certificate's value. A spreadsheet
// writes every column of the template: a group left wholly empty is no other employer.
QString revisa_otros_patronos(LineaDefinitiva& l, ContextoCarga& c)
{
    const int campos = static_cast<int>(l.f.size()) - 1;
    if (campos <= kPrimerCampoPatrono)
        return {};
    const int grupos =
        std::min(kMaximoPatronos, static_cast<int>(std::lround((campos - kCampoValorConstancia) / double(kCamposPorPatrono))));
    for (int k = 1; k <= grupos; ++k) {
        OtroPatrono o = patrono_de(l.f, k);
        if (o.nit.isEmpty() && o.nombre.isEmpty() && o.renta.isEmpty())
            continue;
        QString r = revisa_grupo(o, k);
        if (r.isEmpty())
            r = registra_patrono(o, k, c);
        if (r.isEmpty())
            r = revisa_renta(o, k);
        if (!r.isEmpty())
            return r;
        l.otros << o;
    }
    return {};
}

// Every check of the line, in its order; the first refusal, or empty.
QString revisa_linea(const QString& linea, LineaDefinitiva& l, ContextoCarga& c)
{
    QString r = parte_linea(linea, l);
    if (r.isEmpty())
        r = revisa_nit_sujeto(l.f[1]);
    if (r.isEmpty())
        r = busca_sujeto(l, c);
    if (r.isEmpty())
        r = revisa_campos(l, c);
    if (r.isEmpty())
        r = revisa_constancia_dada(l);
    if (r.isEmpty())
        r = revisa_otros_patronos(l, c);
    return r;
}

FilaSujetoRetencion fila_sujeto(const LineaDefinitiva& l, const ContextoCarga& c)
{
    const QStringList& f = l.f;
    // dd/mm/yyyy, already checked, as the main file stores dates (null when empty).
    auto fecha = [](const QString& texto) { return fecha_para_bd(fecha_de_texto(texto)); };
    return {.nit_sujeto = f[1],
            .nit_agente = c.agente,
            .nombre_sujeto = f[2],
            .calle_sujeto = f[3],
            .casa_sujeto = f[4],
            .apto_sujeto = f[5],
            .zona_sujeto = static_cast<double>(l.leidos[kCampoZona].entero),
            .colonia_sujeto = f[7],
            .municipio_sujeto = l.leidos[kCampoMunicipio].entero,
            .depto_sujeto = l.leidos[kCampoDepartamento].entero,
            .telefonos_sujeto = f[10],
            .fax_sujeto = f[11],
            .postal_sujeto = f[12],
            .email_sujeto = f[13],
            .finicio_sujeto = fecha(f[14]),
            .ffin_sujeto = fecha(f[15])};
}

FilaDefinitiva fila_definitiva(const LineaDefinitiva& l, const ContextoCarga& c)
{
    FilaDefinitiva def{.nit_sujeto = l.f[1], .nit_agente = c.agente, .periodo = c.periodo};
    for (const Importe& k : kImportes)
        def.*k.columna = numero_a_guardar(l.leidos[k.regla.numero].importe, l.f[k.regla.numero]);
    def.VALOR_CONSTANCIA = l.valor_constancia;
    if (l.certificada)
        def.status = QStringLiteral("G");
    return def;
}

// A loaded certificate keeps no date: the file brings none, and its print dates it as
// generation would (fecha_constancia_impresa). Its amounts are the declaration's.
FilaRetencionAsalariado fila_constancia(const LineaDefinitiva& l, const ContextoCarga& c, const FilaDefinitiva& def)
{
    return {.nit_agente = c.agente,
            .nit_sujeto = l.f[1],
            .correlativo_utilizado = l.numero_constancia,
            .renta_imponible = def.renta_imponible,
            .credito_por_iva = def.credito_por_iva,
            .VALOR_CONSTANCIA = l.valor_constancia,
            .fecha_constancia = QVariant()};
}

QList<QVariantList> filas_otros_patronos(const LineaDefinitiva& l, const ContextoCarga& c)
{
    QList<QVariantList> filas;
    for (const OtroPatrono& o : l.otros)
        filas << kTablaOtroPatronoProye.valores({.nit_sujeto = l.f[1],
                                                .nit_agente = c.agente,
                                                .periodo = c.periodo,
                                                .nit_otro_patrono = o.nit,
                                                .renta_neta = numero_a_guardar(o.leida, o.renta),
                                                .status = QStringLiteral("D")});
    return filas;
}

// Every value is converted before the first statement, so a bad one writes nothing.
void guarda_linea(const LineaDefinitiva& l, ContextoCarga& c)
{
    const FilaSujetoRetencion sujeto = l.nuevo ? fila_sujeto(l, c) : FilaSujetoRetencion{};
    const FilaDefinitiva def = fila_definitiva(l, c);
    const FilaRetencionAsalariado constancia = l.certificada ? fila_constancia(l, c, def) : FilaRetencionAsalariado{};
    const QList<QVariantList> otros = filas_otros_patronos(l, c);
    if (l.nuevo)
        prepara_insercion(c.inserta_sujeto, *c.bd, kTablaSujetoRetencion, "main").ejecuta(kTablaSujetoRetencion.valores(sujeto));
    prepara_insercion(c.inserta_definitiva, *c.bd, kTablaDefinitiva, "anio").ejecuta(kTablaDefinitiva.valores(def));
    if (l.certificada)
        prepara_insercion(c.inserta_constancia, *c.bd, kTablaRetencionAsalariado, "anio")
            .ejecuta(kTablaRetencionAsalariado.valores(constancia));
    for (const QVariantList& fila : otros)
        prepara_insercion(c.inserta_patrono_proye, *c.bd, kTablaOtroPatronoProye, "anio").ejecuta(fila);
}

}  // namespace

QList<ReglaCampo> reglas_definitiva()
{
    QList<ReglaCampo> r(std::begin(kCamposSujeto), std::end(kCamposSujeto));
    for (const Importe& k : kImportes)
        r << k.regla;
    return r;
}

QString carga_linea_definitiva(const QString& linea, ContextoCarga& c, int n)
{
    LineaDefinitiva l;
    if (QString r = revisa_linea(linea, l, c); !r.isEmpty())
        return linea_n(n, r);
    guarda_linea(l, c);
    return {};
}
