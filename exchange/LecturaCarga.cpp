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

// What a line's bytes above 127 say of the set it was saved in.
enum class Juego {
    Ascii,       // none
    Utf8,        // valid UTF-8 with a sequence no Windows-1252 text holds by chance
    Ambiguo,     // valid UTF-8 whose every sequence is two bytes led by 0xC4 to 0xDF: in
                 // Windows-1252 that is an accented capital before a sign ("CAFÉ”", "JOSÉ" and a
                 // no-break blank), in UTF-8 a letter beyond Latin-1 ("ć", "Š", Cyrillic)
    NoUtf8,      // no valid UTF-8: Windows-1252, or a mix
};

// Whether the well-formed sequence at `i` of `largo` bytes could be Windows-1252 text by chance.
bool secuencia_ambigua(QByteArrayView b, qsizetype i, qsizetype largo) { return largo == 2 && byte_en(b, i) >= 0xC4; }

Juego juego_de_linea(QByteArrayView bytes)
{
    if (!tiene_bytes_altos(bytes))
        return Juego::Ascii;
    if (!bytes.isValidUtf8())
        return Juego::NoUtf8;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (byte_en(bytes, i) < 0x80)
            continue;
        const qsizetype largo = secuencia_utf8(bytes.sliced(i));
        if (!secuencia_ambigua(bytes, i, largo))
            return Juego::Utf8;
        i += largo - 1;
    }
    return Juego::Ambiguo;
}

// What the file's lines say together: whether some line is UTF-8 (surely or possibly), whether
// one is sure, and whether some line can only be Windows-1252.
struct JuegosDelArchivo {
    bool con_utf8 = false;
    bool utf8_seguro = false;
    bool con_windows1252 = false;
};

// The well-formed UTF-8 sequences in a line that is no valid UTF-8 (see lee_lineas_carga): in a
// file with UTF-8 lines, any; in one without, those no single-byte line holds by chance. Ambiguo
// when each of them could also be Windows-1252 and no line of the file is surely UTF-8.
Juego caracteres_utf8(QByteArrayView bytes, const JuegosDelArchivo& archivo)
{
    Juego hallado = Juego::NoUtf8;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (byte_en(bytes, i) < 0x80)
            continue;
        const qsizetype largo = secuencia_utf8(bytes.sliced(i));
        if (largo >= 3 || (largo == 2 && byte_en(bytes, i) <= 0xC3))
            return Juego::Utf8;
        if (largo == 2 && archivo.con_utf8)
            hallado = archivo.utf8_seguro ? Juego::Utf8 : Juego::Ambiguo;
        i += std::max<qsizetype>(largo, 1) - 1;
    }
    return hallado;
}

const QString kMezcla = QStringLiteral(": La línea mezcla caracteres en UTF-8 y en Windows-1252, guárdela toda en uno de los dos "
                                       "juegos de caracteres");
const QString kIndecisa = QStringLiteral(": No se puede saber si la línea está en UTF-8 o en Windows-1252, guarde el archivo "
                                         "entero en uno de los dos juegos de caracteres");

// One line's bytes as text, in the set they were saved in, or the refusal of a line that cannot
// be read so.
QString texto_de_linea(QByteArrayView bytes, Juego juego, const JuegosDelArchivo& archivo, QString& rechazo)
{
    if (juego == Juego::Ascii)
        return de_windows1252(bytes);
    if (bytes.indexOf(QByteArrayView(kMarcaUtf8)) >= 0)
        rechazo = QStringLiteral(": La línea contiene una marca de orden de bytes de UTF-8 (BOM), un carácter invisible que queda al "
                                 "unir dos archivos");
    if (juego != Juego::NoUtf8) {
        // Beside a line that can only be Windows-1252, a line that reads as either cannot be
        // told: read either way it could be stored with other letters.
        if (rechazo.isEmpty() && juego == Juego::Ambiguo && archivo.con_windows1252)
            rechazo = kIndecisa;
        return QString::fromUtf8(bytes);
    }
    const Juego mezcla = rechazo.isEmpty() ? caracteres_utf8(bytes, archivo) : Juego::NoUtf8;
    if (mezcla != Juego::NoUtf8)
        rechazo = mezcla == Juego::Utf8 ? kMezcla : kIndecisa;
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
    QList<Juego> juegos;
    JuegosDelArchivo archivo;
    for (QByteArrayView bytes : lineas) {
        juegos << juego_de_linea(bytes);
        archivo.con_utf8 = archivo.con_utf8 || juegos.last() == Juego::Utf8 || juegos.last() == Juego::Ambiguo;
        archivo.utf8_seguro = archivo.utf8_seguro || juegos.last() == Juego::Utf8;
        archivo.con_windows1252 = archivo.con_windows1252 || juegos.last() == Juego::NoUtf8;
    }
    LineasLeidas r;
    r.utf8 = archivo.con_utf8;
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        QString rechazo;
        r.textos << texto_de_linea(lineas[i], juegos[i], archivo, rechazo);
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
