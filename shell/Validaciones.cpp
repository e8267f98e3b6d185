/*
 * Format checks for typed text, each a pure function of its argument. Type codes pick the check in
 * valida_dato, the NIT check recomputes the check character from the body, and es_fin_de_mes
 * reuses the date check on the following day.
 */
#include "shell/Validaciones.h"
#include "shell/Fechas.h"
#include "shell/Numeros.h"
#include <algorithm>

namespace {

bool es_digito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The accepted shape is digits with at most one ".", at most one "E", a "+" only after that "E"
// and only once, and a "-" only as the first character. For example, "-1.5E+3" passes, while "1-2"
// and "1.2.3" fail. An empty text passes, because the loop never runs.
bool valida_importe(const QString& texto)
{
    bool punto = false, exponente = false, mas = false;
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (es_digito(c))
            continue;
        if (c == QLatin1Char('.') && !punto)
            punto = true;
        else if (c == QLatin1Char('E') && !exponente)
            exponente = true;
        else if (c == QLatin1Char('+') && exponente && !mas)
            mas = true;
        else if (c == QLatin1Char('-') && i == 0)
            continue;
        else
            return false;
    }
    return true;
}

// Digits only; an empty text passes.
bool valida_entero(const QString& texto)
{
    for (QChar c : texto)
        if (!es_digito(c))
            return false;
    return true;
}

// This is a shape check first: exactly ten characters, each a digit, or a "/" at index 2 or 5.
// fecha_de_texto then decides whether the date is real, so "31/02/2024" has the right shape but is
// refused.
bool valida_fecha(const QString& texto)
{
    if (texto.size() != 10)
        return false;
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        const bool barra_en_su_sitio = c == QLatin1Char('/') && (i == 2 || i == 5);
        if (!es_digito(c) && !barra_en_su_sitio)
            return false;
    }
    return fecha_de_texto(texto).isValid();
}

bool valida_correo(const QString& texto)
{
    const int arroba = texto.indexOf(QLatin1Char('@'));
    // A "@" that is missing (-1) or first (0) fails; a second "@" anywhere after the first also
    // fails.
    if (arroba <= 0)
        return false;
    return texto.indexOf(QLatin1Char('@'), arroba + 1) < 0;
}

} // namespace

QString normaliza_nit(const QString& nit) { return nit.trimmed().toUpper(); }

bool valida_nit(const QString& texto)
{
    // A NIT is one key: digits and the check character. A sign, a hyphen, a blank or a letter
    // inside would count 0 in the sum and let "+99956780" pass beside 99956780 as another NIT.
    const QString llave = texto.trimmed();
    // Every character of the trimmed key but the last must be a digit; the last is the check
    // character, checked below.
    if (llave.isEmpty() || !std::all_of(llave.cbegin(), llave.cend() - 1, es_digito))
        return false;
    const QString t = texto.toUpper();
    const QString cuerpo = t.left(t.size() - 1);
    // Only the sum's remainder by 11 matters: kept reduced as it goes, so a body of any length
    // (a load line may bring thousands of digits) cannot overflow it.
    int suma = 0;
    int peso = 2;
    // Weights run from the rightmost body digit, starting at 2 and rising by one; after 11 the
    // weight wraps to 1 and then to 2. For example, body "123456" gives 6·2+5·3+4·4+3·5+2·6+1·7 =
    // 77, and 77 mod 11 = 0.
    for (qsizetype i = cuerpo.size() - 1; i >= 0; --i, peso = peso % 11 + 1)
        if (es_digito(cuerpo[i]))
            suma = (suma + peso * (cuerpo[i].unicode() - '0')) % 11;
    const int r = suma;
    // A remainder of 1 gives "K" and a remainder of 0 gives "0"; any other remainder r gives 11 −
    // r, so r = 3 gives "8". The body "123456" from above therefore needs "1234560".
    const QString verificador = r == 1 ? QStringLiteral("K") : r == 0 ? QStringLiteral("0") : QString::number(11 - r);
    // Both sides are trimmed so leading blanks kept in the body do not break the comparison, and
    // both are upper case so a typed "k" matches "K".
    return t.trimmed() == (cuerpo + verificador).trimmed();
}

bool valida_dato(const QString& texto, const QString& tipo)
{
    if (tipo == QLatin1String("C"))
        return valida_importe(texto);
    if (tipo == QLatin1String("N"))
        return valida_entero(texto);
    if (tipo == QLatin1String("D"))
        return valida_fecha(texto);
    if (tipo == QLatin1String("EMAIL"))
        return valida_correo(texto);
    // An unknown type code places no constraint on the text.
    return true;
}

bool es_distinto_cero(const QString& texto) { return lee_numero_inicial(texto) != 0.0; }

bool no_negativo(const QString& texto) { return lee_numero_inicial(texto) >= 0.0; }

bool tiene_caracteres_invalidos(const QString& texto)
{
    // Fifteen signs are forbidden, and control characters are checked alongside them in the same
    // pass.
    static const QString prohibidos = QStringLiteral("!#%&$'()[]?¡¿=/");
    for (QChar c : texto)
        if (prohibidos.contains(c) || es_caracter_de_control(c))
            return true;
    return false;
}

bool es_caracter_de_control(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029;
}

bool tiene_caracteres_de_control(const QString& texto) { return std::any_of(texto.cbegin(), texto.cend(), es_caracter_de_control); }

bool es_fin_de_mes(const QDate& fecha)
{
    // This builds the next day's text in the same month. For 30/04/2024 it builds "31/04/2024";
    // the date check refuses that, so the date is the month's end. For 31/01 it builds day 32,
    // which is always refused.
    const QString siguiente = QStringLiteral("%1/%2/%3")
                                  .arg(fecha.day() + 1, 2, 10, QLatin1Char('0'))
                                  .arg(fecha.month(), 2, 10, QLatin1Char('0'))
                                  .arg(fecha.year());
    return !valida_dato(siguiente, QStringLiteral("D"));
}
