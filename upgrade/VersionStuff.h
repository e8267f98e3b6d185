#pragma once
#include <QString>

// A program file's version lives in an ELF note the build writes into it: owner "Corvalin",
// type 1, and a descriptor of two 32-bit words in the file's byte order, the most significant
// one (first and second number in its high and low halves) and the least significant one
// (third and fourth number).
inline constexpr char nota_version_duenio[] = "Corvalin";
inline constexpr unsigned nota_version_tipo = 1;

// How reading the note went.
enum class LecturaVersion {
    Leida,        // the version is there
    SinVersion,   // no note (not a program file, a missing or unreadable file)
    Ilegible,     // a note area lies beyond the end of the file or is malformed
    SinRegistro,  // the note is there but does not hold the two words
};

// Reads the note from the file's bytes (the file is never run). `version` gets the four
// numbers joined by "." when the result is Leida.
LecturaVersion lee_version(const QString& ruta, QString& version);

// The version of a program file as four numbers joined by ".", or the empty text after a box
// ("Actualizacion", no icon) that says why it could not be read.
QString version_archivo(const QString& ruta);
