/*
 * Turns a box's text into its column's value; Rechaza parses even blank text.
 */
#include "withholding/comun/CasillaGuardada.h"

QVariant monto_guardado(const QString& texto, SiVacia vacia)
{
    if (!texto.trimmed().isEmpty() || vacia == SiVacia::Rechaza)
        return valor_de_monto(texto);
    return vacia == SiVacia::Cero ? QVariant(0.0) : QVariant();
}
