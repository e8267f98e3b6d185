#include "withholding/comun/EscalaAnual.h"

double aplica_escala_anual(double base)
{
    for (const TramoEscala& t : kTramosEscalaAnual) {
        if (base >= t.desde) {
            const double exceso = base - t.desde;
            return t.importe_fijo + exceso * t.tasa / 100.0;
        }
    }
    return 0.0;  // a fiscal loss (or a value that is no number) pays nothing
}
