#include "shell/TextoLatin1.h"
#include "platform/ArchivoEntero.h"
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

std::optional<char32_t> sin_equivalente_latin1(const QString& texto)
{
    for (const char32_t c : caracteres(texto))
        if (equivalente_latin1(c).isEmpty())
            return c;
    return std::nullopt;
}

QByteArray a_latin1(const QString& texto)
{
    QByteArray salida;
    salida.reserve(texto.size());
    for (const char32_t c : caracteres(texto)) {
        if (c <= 0xFF) {
            salida.append(static_cast<char>(static_cast<unsigned char>(c)));
            continue;
        }
        const QString e = equivalente_latin1(c);
        salida.append(e.isEmpty() ? QByteArray("?") : e.toLatin1());
    }
    return salida;
}

QByteArray linea_latin1(const QString& texto) { return a_latin1(texto) + "\r\n"; }

bool escribe_lineas_latin1(const QString& ruta, const QStringList& lineas, QString* razon)
{
    QByteArray texto;
    for (const QString& l : lineas)
        texto += linea_latin1(l);
    return escribe_archivo_entero(ruta, texto, razon);
}

QString nombra_caracter(char32_t c)
{
    const QString numero = QString::number(static_cast<uint>(c), 16).toUpper().rightJustified(4, QLatin1Char('0'));
    return QStringLiteral("«") + QString::fromUcs4(&c, 1) + QStringLiteral("» (U+") + numero + QLatin1Char(')');
}
