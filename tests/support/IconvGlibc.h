#pragma once
#include <QByteArray>
#include <optional>

// glibc's iconv, an account of character sets kept apart from the program's own tables: tests
// hold those tables against it.
class IconvGlibc {
public:
    // Converts from the set `de` to the set `a` (names as iconv knows them: "CP1252",
    // "ISO-8859-1//TRANSLIT", "UTF-32LE").
    IconvGlibc(const char* a, const char* de);
    ~IconvGlibc();
    IconvGlibc(const IconvGlibc&) = delete;
    IconvGlibc& operator=(const IconvGlibc&) = delete;

    bool valido() const;
    // The bytes of `entrada` in the set `a`; nothing when iconv refuses any of it.
    std::optional<QByteArray> convierte(const QByteArray& entrada);

private:
    void* cd_;
};

// One character as UTF-32LE bytes, and back (0xFFFFFFFF when the bytes are not one character).
QByteArray utf32(char32_t c);
char32_t de_utf32(const QByteArray& bytes);

// Puts the character-type locale the transliteration tables come with (C.UTF-8) while in scope:
// the plain C locale writes "?" for letters such as Š.
class LocaleDeTransliteracion {
public:
    LocaleDeTransliteracion();
    ~LocaleDeTransliteracion();
    LocaleDeTransliteracion(const LocaleDeTransliteracion&) = delete;
    LocaleDeTransliteracion& operator=(const LocaleDeTransliteracion&) = delete;
    bool valido() const { return valido_; }

private:
    QByteArray anterior_;
    bool valido_ = false;
};
