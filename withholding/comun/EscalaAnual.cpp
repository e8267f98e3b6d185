#include "withholding/comun/EscalaAnual.h"
#include <array>

namespace {

struct Tramo {
    double desde;        // lower bound, included
    double importe_fijo;
    double tasa;         // in percent: the product is divided by 100 afterwards
};

// Highest bracket first: the first whose lower bound the base reaches is its bracket.
constexpr std::array<Tramo, 4> kTramos = {{
    {295000.0, 61500.0, 31.0},
    {180000.0, 32750.0, 25.0},
    {65000.0, 9750.0, 20.0},
    {0.0, 0.0, 15.0},
}};

} // namespace

double aplica_escala_anual(double base)
{
    for (const Tramo& t : kTramos) {
        if (base >= t.desde) {
            const double exceso = base - t.desde;
            return t.importe_fijo + exceso * t.tasa / 100.0;
        }
    }
    return 0.0;  // a fiscal loss (or a value that is no number) pays nothing
}
