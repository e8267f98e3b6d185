#pragma once
#include <QString>
#include <QStringView>
#include <cmath>
#include <optional>

// The one reading of a number a load line brings (an amount, a zone, a department or
// municipality code): whether its text is an amount and what number it is are decided together,
// from one look at the text, so that a value the checks let pass is the value stored.
struct NumeroLeido {
    // The amount test: digits, at most one ".", at most one "E", a "+" only after that "E" and
    // once, a "-" only first. An empty text passes it.
    bool forma_de_importe = false;
    // The number the text spells, the blanks at its ends aside, as Qt reads it: infinite when its
    // digits are right but too many for a double to hold; nothing when it spells none.
    std::optional<double> valor;
    // The number the text's start spells, as the windows read a box (0 when it begins with none),
    // so that "1E+" counts as 1, "-" as 0 and "2x" as 2.
    double inicial = 0;

    // No value it could be stored as is the one written.
    bool desborda() const { return valor && std::isinf(*valor); }
    // An amount the line may bring: the amount test, and a number a double holds.
    bool es_importe() const { return forma_de_importe && !desborda(); }
};

NumeroLeido lee_numero_de_carga(const QString& texto);

// The number of a value written bare into the database. Anything that is no finite number
// stops the load, as a refused statement would, and is never stored as text: it throws ErrorBD
// quoting the text short.
double numero_a_guardar(const NumeroLeido& leido, const QString& texto);
// The same stop for a value that is stored as something else (a rounded activity): it must still
// be a number.
void exige_numero(const NumeroLeido& leido, const QString& texto);

// The one reading of a whole number a load line brings (a zone, a department or municipality
// code, a certificate number): the blanks at its ends aside, an optional sign, digits, and
// optionally a point followed only by zeros, as a spreadsheet writes a whole number in a cell
// with decimals ("10.0" is 10). Leading zeros do not count: "0000000012" is 12, of two digits.
struct EnteroLeido {
    bool es_entero = false;
    bool negativo = false;  // below 0 ("-0" is 0)
    qsizetype cifras = 0;   // its digits without the leading zeros (0 has none)
    qint64 valor = 0;       // when it has at most kCifrasEnteroLeido digits
};
constexpr qsizetype kCifrasEnteroLeido = 18;
EnteroLeido lee_entero_de_carga(QStringView texto);
