#pragma once
#include <QString>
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
    // For a text of the amount's form: the number its start spells, as the windows read a box
    // (0 when it begins with none), so that "1E+" counts as 1 and "-" as 0.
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
double numero_a_guardar(const QString& texto);
// A whole number within the range a 64-bit integer holds exactly, or nothing.
std::optional<qint64> entero_exacto(double valor);
// numero_a_guardar that must be a whole number: anything else throws ErrorBD.
qint64 entero_a_guardar(const QString& texto);
