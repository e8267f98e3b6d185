/*
 * Fills the totals boxes from the texts of the model's other boxes and sets the colours of the two
 * labels.
 */
#include "withholding/comun/ModeloDeclaracion.h"
#include "shell/Numeros.h"

double totaliza_renta_y_deducciones(ModeloDeclaracion& m, const QString& casilla35)
{
    const auto valor = [](const QString& texto) { return lee_numero_inicial(texto); };
    m.Casilla31 = texto_con_signo(valor(m.casilla21) + valor(m.casilla24) + valor(m.casilla27) + valor(m.casilla30) +
                                  valor(m.txt_renex1) + valor(m.txt_renex2) + valor(m.txt_renex3));
    m.Casilla39 = texto_con_signo(valor(m.Casilla32) + valor(m.Casilla33) + valor(m.Casilla34) + valor(casilla35) +
                                  valor(m.Casilla36) + valor(m.Casilla37) + valor(m.Casilla38));
    // Boxes 31 and 39 are read back from the texts just written, so box 40 uses the values exactly
    // as texto_con_signo wrote them.
    const double v = valor(m.Casilla31) - valor(m.Casilla39);
    m.Casilla40 = texto_con_signo(v);
    // Zero counts as a fiscal loss: the taxable-income caption in blue appears only for a value
    // above 0.
    if (v > 0)
        m.Renta_Imponible = {caption_renta_imponible(), kAzulEtiqueta};
    else
        m.Renta_Imponible = {caption_perdida_fiscal(), kRojoClaro};
    return v;
}

void etiquetas_en_azul(ModeloDeclaracion& m)
{
    m.Renta_Imponible.fondo = kAzulEtiqueta;
    m.IMPUESTO2.fondo = kAzulEtiqueta;
}
