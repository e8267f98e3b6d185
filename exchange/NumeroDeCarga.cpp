#include "exchange/NumeroDeCarga.h"
#include "exchange/LecturaCarga.h"
#include "platform/ErrorBD.h"
#include "shell/Numeros.h"
#include "shell/Validaciones.h"
#include <QStringView>
#include <algorithm>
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
    if (!n.forma_de_importe)
        n.inicial = lee_numero_inicial(texto);
    else
        n.inicial = n.valor && std::isfinite(*n.valor) ? *n.valor : inicio_de_importe(texto);
    return n;
}

void exige_numero(const NumeroLeido& leido, const QString& texto)
{
    if (!leido.valor || !std::isfinite(*leido.valor))
        throw ErrorBD(QStringLiteral("El valor '%1' no es un número").arg(cita_corta(texto)));
}

double numero_a_guardar(const NumeroLeido& leido, const QString& texto)
{
    exige_numero(leido, texto);
    return *leido.valor;
}

EnteroLeido lee_entero_de_carga(QStringView texto)
{
    EnteroLeido r;
    QStringView t = texto.trimmed();
    const bool menos = t.startsWith(u'-');
    if (menos || t.startsWith(u'+'))
        t = t.sliced(1);
    auto es_cifra = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (const qsizetype punto = t.indexOf(u'.'); punto >= 0) {
        if (!std::all_of(t.cbegin() + punto + 1, t.cend(), [](QChar c) { return c == u'0'; }))
            return r;
        t = t.first(punto);
    }
    if (t.isEmpty() || !std::all_of(t.cbegin(), t.cend(), es_cifra))
        return r;
    while (!t.isEmpty() && t.front() == u'0')
        t = t.sliced(1);
    r.es_entero = true;
    r.cifras = t.size();
    r.negativo = menos && r.cifras > 0;
    if (r.cifras <= kCifrasEnteroLeido)
        r.valor = (r.cifras == 0 ? 0 : t.toLongLong()) * (r.negativo ? -1 : 1);
    return r;
}
