#include "shell/TextoLatin1.h"
#include "platform/ArchivoEntero.h"
#include "platform/Enumeracion.h"
#include <QList>
#include <array>

namespace {

struct Equivalente {
    char16_t caracter;
    const char* texto;
};

// The signs Windows-1252 holds and ISO-8859-1 lacks, written as transliteration writes them,
// but where that would change what is read: ‚ and „ are quotation marks, not commas; — is a
// dash as – is; ‹ and › become ' because < and > would open a tag in a cell written without
// escaping. • († ‡ ‰) have none: "o" would read as the word "o", "+" is no dagger.
constexpr std::array<Equivalente, 23> kEquivalentes = {{
    {u'\u20AC', "EUR"}, {u'\u201A', "'"}, {u'\u0192', "f"},  {u'\u201E', "\""}, {u'\u2026', "..."},
    {u'\u02C6', "^"},   {u'\u0160', "S"}, {u'\u2039', "'"},  {u'\u0152', "OE"}, {u'\u017D', "Z"},
    {u'\u2018', "'"},   {u'\u2019', "'"}, {u'\u201C', "\""}, {u'\u201D', "\""}, {u'\u2013', "-"},
    {u'\u2014', "-"},   {u'\u02DC', "~"}, {u'\u2122', "(TM)"}, {u'\u0161', "s"}, {u'\u203A', "'"},
    {u'\u0153', "oe"},  {u'\u017E', "z"}, {u'\u0178', "Y"},
}};

// A letter pasted as a base letter and a combining accent is the one letter it shows (é).
QList<uint> caracteres(const QString& texto) { return texto.normalized(QString::NormalizationForm_C).toUcs4(); }

}  // namespace

QString equivalente_latin1(char32_t c)
{
    if (c <= 0xFF)
        return QString(QChar(static_cast<char16_t>(c)));
    for (const Equivalente& e : kEquivalentes)
        if (e.caracter == c)
            return QString::fromLatin1(e.texto);
    return QString();
}

bool es_control(char32_t c) { return c <= 0x1F || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; }

namespace {

// What a file gets for the character: empty when it cannot be written.
QString escrito(char32_t c) { return es_control(c) ? QString() : equivalente_latin1(c); }

}  // namespace

QList<char32_t> no_escribibles_latin1(const QString& texto)
{
    QList<char32_t> fuera;
    for (const char32_t c : caracteres(texto))
        if (escrito(c).isEmpty() && !fuera.contains(c))
            fuera << c;
    return fuera;
}

std::optional<QByteArray> a_latin1(const QString& texto)
{
    QByteArray salida;
    salida.reserve(texto.size());
    for (const char32_t c : caracteres(texto)) {
        const QString e = escrito(c);
        if (e.isEmpty())
            return std::nullopt;
        salida.append(e.toLatin1());
    }
    return salida;
}

std::optional<QByteArray> linea_latin1(const QString& texto)
{
    std::optional<QByteArray> linea = a_latin1(texto);
    if (linea)
        linea->append("\r\n");
    return linea;
}

bool escribe_lineas_latin1(const QString& ruta, const QStringList& lineas, QString* razon)
{
    QByteArray texto;
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        const std::optional<QByteArray> linea = linea_latin1(lineas[i]);
        if (!linea) {
            if (razon)
                *razon = QStringLiteral("la línea %1 tiene ").arg(i + 1) + nombra_caracteres(no_escribibles_latin1(lineas[i])) +
                         QStringLiteral(", que el archivo no puede llevar");
            return false;
        }
        texto += *linea;
    }
    return escribe_archivo_entero(ruta, texto, razon);
}

QString nombra_caracter(char32_t c)
{
    const QString numero = QStringLiteral("U+") + QString::number(static_cast<uint>(c), 16).toUpper().rightJustified(4, QLatin1Char('0'));
    if (es_control(c))
        return numero;
    return QStringLiteral("«") + QString::fromUcs4(&c, 1) + QStringLiteral("» (") + numero + QLatin1Char(')');
}

QString nombra_caracteres(const QList<char32_t>& caracteres)
{
    QStringList visibles, controles;
    for (const char32_t c : caracteres)
        (es_control(c) ? controles : visibles) << nombra_caracter(c);
    QStringList grupos;
    if (!visibles.isEmpty())
        grupos << (visibles.size() == 1 ? QStringLiteral("el carácter ") : QStringLiteral("los caracteres ")) + enumera(visibles);
    if (!controles.isEmpty())
        grupos << (controles.size() == 1 ? QStringLiteral("el carácter de control ") : QStringLiteral("los caracteres de control ")) +
                      enumera(controles);
    return enumera(grupos);
}
