#include "withholding/comun/ExpatronosDelCalculo.h"
#include "shell/Numeros.h"
#include "withholding/comun/Expatronos.h"
#include "withholding/comun/ModeloDeclaracion.h"

namespace {

std::vector<FilaExpatrono> guardados(const QString& nit_sujeto)
{
    return nit_sujeto.trimmed().isEmpty() ? std::vector<FilaExpatrono>{} : lee_expatronos(nit_sujeto);
}

QStringList textos_de(ModeloDeclaracion& m)
{
    QStringList t;
    for (const FilaNitNombreRenta& f : expatronos_ventana(m))
        t << f.nit << f.nombre << f.renta;
    return t;
}

} // namespace

void pon_expatronos(ModeloDeclaracion& m, const std::vector<FilaExpatrono>& filas)
{
    size_t i = 0;
    for (FilaNitNombreRenta f : expatronos_ventana(m)) {
        const bool hay = i < filas.size();
        f.nit = hay ? filas[i].nit : QString();
        f.nombre = hay ? filas[i].nombre : QString();
        f.renta = hay ? texto_simple(filas[i].renta_neta) : QString();
        ++i;
    }
}

bool ExpatronosDelCalculo::toma(ModeloDeclaracion& m)
{
    filas_.reset();
    std::vector<FilaExpatrono> filas = guardados(m.Casilla3);
    const QStringList antes = textos_de(m);
    pon_expatronos(m, filas);
    nit_ = m.Casilla3.trimmed();
    filas_ = std::move(filas);
    return textos_de(m) != antes;
}

bool ExpatronosDelCalculo::cambiaron(const QString& nit_sujeto) const
{
    if (!filas_ || nit_sujeto.trimmed().compare(nit_, Qt::CaseInsensitive) != 0)
        return true;
    return guardados(nit_sujeto) != *filas_;
}
