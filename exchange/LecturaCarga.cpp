#include "exchange/LecturaCarga.h"
#include "shell/TextoWindows1252.h"
#include "shell/Validaciones.h"
#include <QByteArrayView>
#include <algorithm>

namespace {

bool tiene_bytes_altos(QByteArrayView datos)
{
    return std::any_of(datos.cbegin(), datos.cend(), [](char b) { return static_cast<unsigned char>(b) > 127; });
}

// One line's bytes as text, in the set they were saved in.
QString texto_de_linea(QByteArrayView bytes, bool& utf8)
{
    utf8 = tiene_bytes_altos(bytes) && bytes.isValidUtf8();
    return utf8 ? QString::fromUtf8(bytes) : de_windows1252(bytes);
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
        bool es_utf8 = false;
        lineas << texto_de_linea(bytes, es_utf8);
        alguna_utf8 = alguna_utf8 || es_utf8;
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

QString sin_blancos(const QString& texto)
{
    qsizetype i = 0, f = texto.size();
    while (i < f && texto.at(i) == u' ')
        ++i;
    while (f > i && texto.at(f - 1) == u' ')
        --f;
    return texto.mid(i, f - i);
}

QString limpia_campo(const QString& texto)
{
    QString r = sin_blancos(texto);
    r.remove(u'\t');
    r.remove(u'\r');
    r.remove(u'\n');
    return r;
}

QString cita_corta(const QString& valor)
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
