#pragma once
#include <array>

// The one annual income-tax scale of the program, four brackets:
//
//   base from   up to (excl.)   fixed amount   rate %
//           0          65000              0       15
//       65000         180000           9750       20
//      180000         295000          32750       25
//      295000              -          61500       31
//
// A bound belongs to the bracket that starts at it. The fixed amounts continue the bracket
// below, so the scale is continuous. The projection, the update and the final declaration
// all tax through it.

// Annual tax of an annual taxable base, not rounded: fixed amount + (base - lower bound) x rate / 100,
// in that order. A base below 0 pays 0.
double aplica_escala_anual(double base);

struct TramoEscala {
    double desde;         // lower bound
    double importe_fijo;  // tax of the brackets below
    double tasa;          // in percent
};

// The brackets, highest first.
inline constexpr std::array<TramoEscala, 4> kTramosEscalaAnual = {{
    {295000.0, 61500.0, 31.0},
    {180000.0, 32750.0, 25.0},
    {65000.0, 9750.0, 20.0},
    {0.0, 0.0, 15.0},
}};
