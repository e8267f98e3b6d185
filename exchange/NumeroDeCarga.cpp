#include "exchange/NumeroDeCarga.h"
#include "exchange/LecturaCarga.h"
#include "platform/ErrorBD.h"
#include "shell/Validaciones.h"
#include <QStringView>
#include <charconv>
#include <cstdlib>
#include <string>

namespace {

// The plain decimal a spreadsheet writes ("-1234.50"), read to the nearest double as Qt reads
// it, but without the locale look-ups QString::toDouble makes on every call: a line brings twenty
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

// Any other text, the blanks at its ends aside: what QString::toDouble makes of it, an infinity
// included (its digits are right, a double cannot hold them).
std::optional<double> numero_de_qt(QStringView t)
{
    if (const std::optional<double> v = decimal_simple(t))
        return v;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (ok || std::isinf(v))
        return v;
    return std::nullopt;
}

// The number the start of a text of the amount's form spells: an optional "-", digits, a point
// and digits, then "E", an optional "+" and digits when digits follow. A start too large for a
// double counts as 0, as the windows count it.
double inicio_de_importe(const QString& texto)
{
    std::string s = texto.toStdString();  // the amount's form is all ASCII
    std::size_t i = s.starts_with('-') ? 1 : 0, cifras = 0;
    auto salta_cifras = [&] {
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
            ++cifras;
    };
    salta_cifras();
    if (i < s.size() && s[i] == '.')
        ++i, salta_cifras();
    if (cifras == 0)
        return 0.0;
    std::size_t fin = i;
    if (i < s.size() && s[i] == 'E') {
        std::size_t j = i + 1 + (i + 1 < s.size() && s[i + 1] == '+');
        const std::size_t inicio = j;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9')
            ++j;
        fin = j > inicio ? j : i;
    }
    const double v = std::strtod(s.substr(0, fin).c_str(), nullptr);
    return std::isfinite(v) ? v : 0.0;
}

}  // namespace

NumeroLeido lee_numero_de_carga(const QString& texto)
{
    NumeroLeido n;
    // Nearly every amount of a file is a plain decimal: one pass reads it whole.
    if (const std::optional<double> v = decimal_simple(texto)) {
        n.forma_de_importe = true;
        n.valor = n.inicial = *v;
        return n;
    }
    n.forma_de_importe = valida_dato(texto, QStringLiteral("C"));
    n.valor = numero_de_qt(QStringView(texto).trimmed());
    if (n.forma_de_importe)
        n.inicial = n.valor && std::isfinite(*n.valor) ? *n.valor : inicio_de_importe(texto);
    return n;
}

double numero_a_guardar(const NumeroLeido& leido, const QString& texto)
{
    if (!leido.valor || !std::isfinite(*leido.valor))
        throw ErrorBD(QStringLiteral("El valor '%1' no es un número").arg(cita_corta(texto)));
    return *leido.valor;
}

double numero_a_guardar(const QString& texto) { return numero_a_guardar(lee_numero_de_carga(texto), texto); }

std::optional<qint64> entero_exacto(double valor)
{
    if (valor != std::floor(valor) || std::fabs(valor) > 9.0e15)
        return std::nullopt;
    return static_cast<qint64>(valor);
}

qint64 entero_a_guardar(const QString& texto)
{
    const std::optional<qint64> v = entero_exacto(numero_a_guardar(texto));
    if (!v)
        throw ErrorBD(QStringLiteral("El valor '%1' no es un número entero").arg(cita_corta(texto)));
    return *v;
}
