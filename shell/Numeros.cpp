/*
 * Reads and writes numbers through a 15-significant-digit decimal form. a_decimal15 prints a
 * double with snprintf and keeps its digits and exponent, and partes_fijas turns that into integer
 * and fraction digit strings. forma, redondea2 and formato_quetzales build their results from
 * those strings rather than from the binary value: rounding carries on the digit strings with
 * suma_uno and is read back with strtod. monto_impreso runs redondea2 (half to even) before
 * formato_quetzales (half away from zero), so the display rounding only meets values already at
 * two decimals. lee_numero_inicial builds a text for strtod by hand from the leading characters of
 * its input.
 */
#include "shell/Numeros.h"
#include <QLocale>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// A finite double as at most 15 significant decimal digits: value = 0.d1d2... x 10^(exponente + 1),
// that is, the first digit stands at the place 10^exponente. No trailing zeros in `digitos`.
struct Decimal15 {
    bool negativo = false;
    std::string digitos;  // empty for zero
    int exponente = 0;
};

Decimal15 a_decimal15(double valor)
{
    Decimal15 d;
    // Zero, infinities and NaN all give the zero form: empty digits, not negative.
    if (valor == 0.0 || !std::isfinite(valor))
        return d;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", valor);  // d.dddddddddddddde+XX: 15 significant digits
    std::string s(buf);
    if (s[0] == '-') {
        d.negativo = true;
        s.erase(0, 1);
    }
    const size_t e = s.find('e');
    // 1234.5 prints as "1.23450000000000e+03": exponent 3, and the mantissa without its point,
    // "123450000000000", loses its trailing zeros to "12345".
    d.exponente = std::atoi(s.c_str() + e + 1);
    std::string m = s.substr(0, e);
    m.erase(1, 1);  // drop the point
    while (!m.empty() && m.back() == '0')
        m.pop_back();
    d.digitos = m;
    return d;
}

// Fixed notation of a Decimal15 without sign: integer part and fraction part.
void partes_fijas(const Decimal15& d, std::string& entero, std::string& fraccion)
{
    const int n = static_cast<int>(d.digitos.size());
    // Digits "12345" with exponent 3 give integer "1234" and fraction "5". Digits "25" with
    // exponent -2 give no integer and fraction "025", that is .025.
    if (d.exponente >= 0) {
        const int largo_entero = d.exponente + 1;
        if (n <= largo_entero) {
            entero = d.digitos + std::string(static_cast<size_t>(largo_entero - n), '0');
            fraccion.clear();
        } else {
            entero = d.digitos.substr(0, static_cast<size_t>(largo_entero));
            fraccion = d.digitos.substr(static_cast<size_t>(largo_entero));
        }
    } else {
        entero.clear();
        fraccion = std::string(static_cast<size_t>(-d.exponente - 1), '0') + d.digitos;
    }
}

QString forma(double valor, bool con_signo)
{
    const Decimal15 d = a_decimal15(valor);
    const QString signo = d.negativo ? QStringLiteral("-") : (con_signo ? QStringLiteral(" ") : QString());
    if (d.digitos.empty())
        return signo + QStringLiteral("0");
    // Very large and very small numbers are written with an exponent, as E+NN / E-NN.
    if (d.exponente >= 15 || d.exponente < -4) {
        std::string m = d.digitos.substr(0, 1);
        if (d.digitos.size() > 1)
            m += "." + d.digitos.substr(1);
        char e[16];
        std::snprintf(e, sizeof e, "E%c%02d", d.exponente < 0 ? '-' : '+', std::abs(d.exponente));
        return signo + QString::fromStdString(m + e);
    }
    std::string entero, fraccion;
    partes_fijas(d, entero, fraccion);
    // The integer part is empty only for magnitudes below one, and the signed form keeps it empty,
    // giving " .25".
    if (entero.empty() && !con_signo)
        entero = "0";
    std::string texto = entero;
    if (!fraccion.empty())
        texto += "." + fraccion;
    return signo + QString::fromStdString(texto);
}

// Adds one unit at the last place of a string of decimal digits ("0199" -> "0200").
std::string suma_uno(std::string digitos)
{
    for (int i = static_cast<int>(digitos.size()) - 1; i >= 0; --i) {
        if (digitos[static_cast<size_t>(i)] != '9') {
            ++digitos[static_cast<size_t>(i)];
            return digitos;
        }
        digitos[static_cast<size_t>(i)] = '0';
    }
    return "1" + digitos;
}

} // namespace

double lee_numero_inicial(const QString& texto)
{
    std::string s;
    for (QChar c : texto) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            continue;
        // Non-ASCII characters become \x01 so that they end the number instead of reaching
        // isdigit.
        s += c.unicode() < 128 ? static_cast<char>(c.unicode()) : '\x01';
    }
    size_t i = 0;
    std::string numero;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        numero += s[i++];
    bool hay_digitos = false;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        numero += s[i++];
        hay_digitos = true;
    }
    if (i < s.size() && s[i] == '.') {
        numero += s[i++];
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            numero += s[i++];
            hay_digitos = true;
        }
    }
    // A lone sign or point, or no digits at all, reads 0.
    if (!hay_digitos)
        return 0.0;
    // D is accepted and rewritten as e for strtod. The exponent is appended only when digits
    // follow it, so "12E" reads 12.
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        size_t j = i + 1;
        std::string exponente = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exponente += s[j++];
        const size_t inicio = j;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])))
            exponente += s[j++];
        if (j > inicio)
            numero += exponente;
    }
    const double valor = std::strtod(numero.c_str(), nullptr);
    // strtod gives an infinity on overflow ("1E999"), and that reads 0.
    return std::isfinite(valor) ? valor : 0.0;
}

QString texto_con_signo(double valor) { return forma(valor, true); }
QString texto_simple(double valor) { return forma(valor, false); }

double redondea2(double valor)
{
    const Decimal15 d = a_decimal15(valor);
    if (d.digitos.empty())
        return 0.0;
    std::string entero, fraccion;
    partes_fijas(d, entero, fraccion);
    if (fraccion.size() <= 2) {
        // Already two decimals at 15 digits: the value is the one that text reads back, so that
        // 7499.999999999999 gives 7500 and 0.1 + 0.2 gives 0.3 exactly.
        const std::string texto = (entero.empty() ? std::string("0") : entero) + (fraccion.empty() ? "" : "." + fraccion);
        const double r = std::strtod(texto.c_str(), nullptr);
        return d.negativo ? -r : r;
    }
    const std::string resto = fraccion.substr(2);  // no trailing zeros: "5" alone is an exact tie
    std::string conservado = (entero.empty() ? std::string("0") : entero) + fraccion.substr(0, 2);
    bool sube = false;
    // 2.675 gives integer "2" and fraction "675", so conservado is "267" with rest "5". That is an
    // exact tie and 7 is odd, so it rises to "268", which reads 2.68. For 0.125, conservado is
    // "012" and 2 is even, so it stays at 0.12.
    if (resto[0] > '5' || (resto[0] == '5' && resto.size() > 1))
        sube = true;
    else if (resto == "5")
        sube = (conservado.back() - '0') % 2 == 1;
    if (sube)
        conservado = suma_uno(conservado);
    // conservado always has at least three digits, because the integer part is at least "0". A
    // carry may lengthen it ("999" gives "1000", read as 10.00).
    const std::string texto = conservado.substr(0, conservado.size() - 2) + "." + conservado.substr(conservado.size() - 2);
    const double r = std::strtod(texto.c_str(), nullptr);
    return d.negativo ? -r : r;
}

QString formato_quetzales(double valor)
{
    // Display rounding: half away from zero on the 15-digit value.
    const Decimal15 d = a_decimal15(valor);
    std::string entero, fraccion;
    if (!d.digitos.empty())
        partes_fijas(d, entero, fraccion);
    if (entero.empty())
        entero = "0";
    // The padding makes sure a third fraction digit exists to decide the rounding, even when the
    // fraction is short or empty.
    fraccion += "000";
    std::string cifras = entero + fraccion.substr(0, 2);
    // The rounding works on the magnitude's digits and the sign is added afterwards, so ties go
    // away from zero: 2.125 gives "213", shown as Q2.13, and -2.125 gives -Q2.13.
    if (fraccion[2] >= '5')
        cifras = suma_uno(cifras);
    std::string parte_entera = cifras.substr(0, cifras.size() - 2);
    const std::string centavos = cifras.substr(cifras.size() - 2);
    while (parte_entera.size() > 1 && parte_entera[0] == '0')
        parte_entera.erase(0, 1);
    std::string con_miles;
    const int n = static_cast<int>(parte_entera.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes before each group of three counted from the right: "1234567" (n 7) gets
        // commas before i 1 and i 4, giving "1,234,567".
        if (i > 0 && (n - i) % 3 == 0)
            con_miles += ',';
        con_miles += parte_entera[static_cast<size_t>(i)];
    }
    // A negative value that rounds to Q0.00 shows no minus: -0.004 gives "Q0.00".
    const bool es_cero = parte_entera == "0" && centavos == "00";
    const QString signo = (d.negativo && !es_cero) ? QStringLiteral("-") : QString();
    return signo + QStringLiteral("Q") + QString::fromStdString(con_miles + "." + centavos);
}

QString monto_impreso(double valor) { return formato_quetzales(redondea2(valor)); }

QString texto_de_monto(const QVariant& valor, SiNoEsNumero si_no)
{
    if (valor.isNull())
        return QString();
    bool ok = false;
    const double d = valor.toDouble(&ok);
    return ok || si_no == SiNoEsNumero::Cero ? texto_simple(d) : valor.toString();
}

QVariant valor_de_monto(const QString& texto, Miles miles)
{
    const QString t = texto.trimmed();
    bool ok = false;
    const double d = miles == Miles::Admite ? QLocale::c().toDouble(t, &ok) : t.toDouble(&ok);
    return ok ? QVariant(d) : QVariant(t);
}

QString texto_de_campo(const QVariant& valor)
{
    if (valor.isNull())
        return QString();
    // Only a stored real takes the plain form. Integers and texts go through toString, so "0123"
    // keeps its zero.
    if (valor.typeId() == QMetaType::Double)
        return texto_simple(valor.toDouble());
    return valor.toString();
}
