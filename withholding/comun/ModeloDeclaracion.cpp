#include "withholding/comun/ModeloDeclaracion.h"
#include "shell/Numeros.h"

double totaliza_renta_y_deducciones(ModeloDeclaracion& m, const QString& casilla35)
{
    const auto valor = [](const QString& texto) { return lee_numero_inicial(texto); };
    m.Casilla31 = texto_con_signo(valor(m.casilla21) + valor(m.casilla24) + valor(m.casilla27) + valor(m.casilla30) +
                                  valor(m.txt_renex1) + valor(m.txt_renex2) + valor(m.txt_renex3));
    m.Casilla39 = texto_con_signo(valor(m.Casilla32) + valor(m.Casilla33) + valor(m.Casilla34) + valor(casilla35) +
                                  valor(m.Casilla36) + valor(m.Casilla37) + valor(m.Casilla38));
    const double v = valor(m.Casilla31) - valor(m.Casilla39);
    m.Casilla40 = texto_con_signo(v);
    if (v > 0)
        m.Renta_Imponible = {caption_renta_imponible(), kAzulEtiqueta};
    else
        m.Renta_Imponible = {caption_perdida_fiscal(), kRojoClaro};
    return v;
}

std::vector<QString ModeloDeclaracion::*> montos_comunes(bool con_expatronos)
{
    using D = ModeloDeclaracion;
    std::vector<QString D::*> v{&D::casilla21, &D::Casilla23, &D::Casilla22, &D::casilla24, &D::Casilla26, &D::Casilla25,
                                &D::casilla27, &D::Casilla29, &D::Casilla28, &D::casilla30};
    if (con_expatronos)
        v.insert(v.end(), {&D::txt_nomex1, &D::txt_nitex1, &D::txt_renex1, &D::txt_nomex2, &D::txt_nitex2, &D::txt_renex2,
                           &D::txt_nomex3, &D::txt_nitex3, &D::txt_renex3});
    v.insert(v.end(), {&D::Casilla31, &D::Casilla33, &D::Casilla34, &D::Casilla36, &D::Casilla37, &D::Casilla38, &D::Casilla39,
                       &D::Casilla40, &D::Casilla42});
    return v;
}

void vacia_montos_comunes(ModeloDeclaracion& m, bool con_expatronos)
{
    for (QString ModeloDeclaracion::*c : montos_comunes(con_expatronos))
        (m.*c).clear();
    m.Renta_Imponible.fondo = kAzulEtiqueta;
    m.IMPUESTO2.fondo = kAzulEtiqueta;
}
