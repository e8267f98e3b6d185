/*
 * Turns the licence's plain text into an RTF document with one paragraph per line, escaping RTF's
 * special characters and writing non-ASCII as Unicode escapes.
 */
#include "app/textos/LicenciaRtf.h"
#include <QStringList>

namespace {

QByteArray escapa(const QString& linea)
{
    QByteArray r;
    for (const QChar ch : linea) {
        const char16_t u = ch.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            r += '\\';
            r += static_cast<char>(u);
        } else if (u >= 0x20 && u < 0x7f) {
            r += static_cast<char>(u);
        } else if (u == u'\t') {
            r += "\\tab ";
        } else if (u >= 0x80) {
            // \uN takes a signed 16-bit number; "?" is what a reader without Unicode shows.
            r += "\\u" + QByteArray::number(static_cast<qint16>(u)) + '?';
        }
    }
    return r;
}

}  // namespace

QByteArray licencia_rtf(const QString& texto)
{
    // Carriage returns go first, so CRLF text splits like LF text; a final newline leaves an empty
    // last entry, for example "A\nB\n" gives A, B and "", which is dropped so no empty paragraph
    // closes the document.
    QStringList lineas = QString(texto).remove(u'\r').split(u'\n');
    if (!lineas.isEmpty() && lineas.last().isEmpty())
        lineas.removeLast();
    QByteArray r = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss Arial;}}\n\\f0\\fs20\n";
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        const QByteArray linea = escapa(lineas[i]);
        r += i == 0 ? "{\\b " + linea + "}" : linea;
        r += "\\par\n";
    }
    r += "}\n";
    return r;
}
