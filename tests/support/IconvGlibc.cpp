/*
 * Wraps a glibc iconv descriptor, which the header holds as void* and is cast back here, to
 * convert a whole byte array in one call. Also gives little-endian UTF-32 helpers for a single
 * character, and a scope guard that sets LC_CTYPE to C.UTF-8 and then restores the previous
 * locale.
 */
#include "tests/support/IconvGlibc.h"
#include <clocale>
#include <iconv.h>

namespace {
iconv_t descriptor(void* cd) { return static_cast<iconv_t>(cd); }
const auto kInvalido = reinterpret_cast<iconv_t>(-1);
}  // namespace

IconvGlibc::IconvGlibc(const char* a, const char* de) : cd_(iconv_open(a, de)) {}

IconvGlibc::~IconvGlibc()
{
    if (valido())
        iconv_close(descriptor(cd_));
}

bool IconvGlibc::valido() const { return descriptor(cd_) != kInvalido; }

std::optional<QByteArray> IconvGlibc::convierte(const QByteArray& entrada)
{
    if (!valido())
        return std::nullopt;
    iconv(descriptor(cd_), nullptr, nullptr, nullptr, nullptr);  // a fresh start for each text
    QByteArray copia = entrada;
    // Room for eight output bytes per input byte plus 16; when the result still does not fit,
    // iconv fails with E2BIG and nothing is returned.
    QByteArray salida(copia.size() * 8 + 16, '\0');
    char* de = copia.data();
    size_t quedan = static_cast<size_t>(copia.size());
    char* a = salida.data();
    size_t caben = static_cast<size_t>(salida.size());
    if (iconv(descriptor(cd_), &de, &quedan, &a, &caben) == static_cast<size_t>(-1))
        return std::nullopt;
    // The flush call writes any pending shift sequence, so the output ends in the initial state.
    if (iconv(descriptor(cd_), nullptr, nullptr, &a, &caben) == static_cast<size_t>(-1))
        return std::nullopt;
    salida.truncate(a - salida.data());
    return salida;
}

QByteArray utf32(char32_t c)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<char>((c >> (8 * i)) & 0xFF);
    return b;
}

char32_t de_utf32(const QByteArray& bytes)
{
    if (bytes.size() != 4)
        return 0xFFFFFFFF;
    char32_t c = 0;
    for (int i = 3; i >= 0; --i)
        c = (c << 8) | static_cast<unsigned char>(bytes[i]);
    return c;
}

// The current locale's name is copied before setlocale changes it, since the next call may
// overwrite the string returned.
LocaleDeTransliteracion::LocaleDeTransliteracion() : anterior_(std::setlocale(LC_CTYPE, nullptr))
{
    valido_ = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
}

LocaleDeTransliteracion::~LocaleDeTransliteracion() { std::setlocale(LC_CTYPE, anterior_.constData()); }
