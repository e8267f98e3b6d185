#include "exchange/LecturaCarga.h"
#include "shell/TextoWindows1252.h"
#include "shell/Validaciones.h"
#include <QByteArrayView>
#include <algorithm>

namespace {

constexpr char kMarcaUtf8[] = "\xEF\xBB\xBF";

unsigned char byte_en(QByteArrayView b, qsizetype i) { return static_cast<unsigned char>(b[i]); }

bool tiene_bytes_altos(QByteArrayView datos)
{
    return std::any_of(datos.cbegin(), datos.cend(), [](char b) { return static_cast<unsigned char>(b) > 127; });
}

// The length of the well-formed UTF-8 sequence `b` begins with (no overlong form, no surrogate,
// nothing above U+10FFFF); 0 when it begins with none.
qsizetype secuencia_utf8(QByteArrayView b)
{
    const unsigned char c = byte_en(b, 0);
    qsizetype largo = 0;
    unsigned char menor = 0x80, mayor = 0xBF;  // the second byte's bounds
    if (c >= 0xC2 && c <= 0xDF)
        largo = 2;
    else if (c >= 0xE0 && c <= 0xEF)
        largo = 3, menor = c == 0xE0 ? 0xA0 : 0x80, mayor = c == 0xED ? 0x9F : 0xBF;
    else if (c >= 0xF0 && c <= 0xF4)
        largo = 4, menor = c == 0xF0 ? 0x90 : 0x80, mayor = c == 0xF4 ? 0x8F : 0xBF;
    if (largo == 0 || b.size() < largo || byte_en(b, 1) < menor || byte_en(b, 1) > mayor)
        return 0;
    for (qsizetype i = 2; i < largo; ++i)
        if (byte_en(b, i) < 0x80 || byte_en(b, i) > 0xBF)
            return 0;
    return largo;
}

// A line that is no valid UTF-8 holds a character written in UTF-8 (see lee_lineas_carga): in a
// file with UTF-8 lines, any well-formed sequence; in one without, a sequence no single-byte line
// holds by chance.
bool tiene_caracteres_utf8(QByteArrayView bytes, bool archivo_utf8)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (byte_en(bytes, i) < 0x80)
            continue;
        const qsizetype largo = secuencia_utf8(bytes.sliced(i));
        if (largo >= 3 || (largo == 2 && (archivo_utf8 || byte_en(bytes, i) <= 0xC3)))
            return true;
        i += std::max<qsizetype>(largo, 1) - 1;
    }
    return false;
}

bool es_utf8_con_letras(QByteArrayView bytes) { return tiene_bytes_altos(bytes) && bytes.isValidUtf8(); }

// One line's bytes as text, in the set they were saved in, or the refusal of a line that cannot
// be read so.
QString texto_de_linea(QByteArrayView bytes, bool archivo_utf8, QString& rechazo)
{
    if (!tiene_bytes_altos(bytes))
        return de_windows1252(bytes);
    if (bytes.indexOf(QByteArrayView(kMarcaUtf8)) >= 0)
        rechazo = QStringLiteral(": La línea contiene una marca de orden de bytes de UTF-8 (BOM), un carácter invisible que queda al "
                                 "unir dos archivos");
    if (bytes.isValidUtf8())
        return QString::fromUtf8(bytes);
    if (rechazo.isEmpty() && tiene_caracteres_utf8(bytes, archivo_utf8))
        rechazo = QStringLiteral(": La línea mezcla caracteres en UTF-8 y en Windows-1252, guárdela toda en uno de los dos juegos de "
                                 "caracteres");
    return de_windows1252(bytes);
}

}  // namespace

LineasLeidas lee_lineas_carga(const QByteArray& datos)
{
    QByteArrayView resto(datos);
    if (resto.startsWith(kMarcaUtf8))
        resto = resto.sliced(3);  // the byte order mark a UTF-8 file may begin with
    // CR and LF never stand inside a UTF-8 sequence: the bytes split as the text would.
    QList<QByteArrayView> lineas;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < resto.size(); ++i) {
        const char ch = resto[i];
        if (ch != '\r' && ch != '\n')
            continue;
        lineas << resto.sliced(inicio, i - inicio);
        if (ch == '\r' && i + 1 < resto.size() && resto[i + 1] == '\n')
            ++i;
        inicio = i + 1;
    }
    if (inicio < resto.size())
        lineas << resto.sliced(inicio);
    LineasLeidas r;
    r.utf8 = std::any_of(lineas.cbegin(), lineas.cend(), es_utf8_con_letras);
    for (QByteArrayView bytes : lineas) {
        QString rechazo;
        r.textos << texto_de_linea(bytes, r.utf8, rechazo);
        r.rechazos << rechazo;
    }
    return r;
}

QStringList lineas_carga(const QByteArray& datos) { return lee_lineas_carga(datos).textos; }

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
