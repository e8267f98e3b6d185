/*
 * Converts between text and Windows-1252 bytes through one 32-entry table for the bytes 0x80 to
 * 0x9F, the only range where the set differs from the first 256 code points. Reading maps each
 * byte to exactly one UTF-16 unit, and writing maps each whole character to exactly one byte, with
 * "?" for anything the set lacks.
 */
#include "shell/TextoWindows1252.h"
#include <array>

namespace {

// The characters of the bytes 0x80 to 0x9F; the undefined ones keep their own number.
constexpr std::array<char16_t, 32> kAltos = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',  // 0x80
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',  // 0x88
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',  // 0x90
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',  // 0x98
};

// Code points below 0x80 and from 0xA0 to 0xFF are their own byte. Anything else is looked up in
// the table, so U+20AC finds index 0 and gives 0x80, while U+0080, which no entry holds, gives
// "?".
char byte_de(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(static_cast<unsigned char>(c));
    for (std::size_t i = 0; i < kAltos.size(); ++i)
        if (kAltos[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

}  // namespace

QString de_windows1252(QByteArrayView bytes)
{
    // Each byte becomes exactly one UTF-16 unit, so the text is sized to the byte count and filled
    // in place.
    QString texto(bytes.size(), Qt::Uninitialized);
    QChar* destino = texto.data();
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        *destino++ = QChar(u >= 0x80 && u < 0xA0 ? kAltos[u - 0x80] : char16_t(u));
    }
    return texto;
}

QByteArray a_windows1252(const QString& texto)
{
    QByteArray salida;
    salida.reserve(texto.size());
    // toUcs4 joins a surrogate pair into one code point, so it costs one "?" and not two.
    for (const char32_t c : texto.toUcs4())
        salida.append(byte_de(c));
    return salida;
}

QByteArray linea_windows1252(const QString& texto) { return a_windows1252(texto) + "\r\n"; }
