#include "withholding/comun/ExpatronosDelCalculo.h"
#include "platform/ErrorBD.h"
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

bool ExpatronosDelCalculo::Lectura::misma(const Lectura& otra) const
{
    return nit.compare(otra.nit, Qt::CaseInsensitive) == 0 && filas == otra.filas;
}

void ExpatronosDelCalculo::cargadas(const QString& nit_sujeto)
{
    tomadas_.reset();
    try {
        tomadas_ = Lectura{nit_sujeto.trimmed(), guardados(nit_sujeto)};
    } catch (const ErrorBD&) {
        // Silence is safe here, and telling would tell twice: right after this the window's own
        // load reads the same table to fill the rows, meets the same failure and tells it.
        // With nothing kept, the next Calcular takes the rows as changed and reads them afresh,
        // so no save ever rests on rows that could not be read.
    }
}

bool ExpatronosDelCalculo::toma(ModeloDeclaracion& m)
{
    calculadas_.reset();
    std::optional<Lectura> antes;
    antes.swap(tomadas_);
    Lectura ahora{m.Casilla3.trimmed(), guardados(m.Casilla3)};
    const bool otras = !antes || !antes->misma(ahora);
    const QStringList mostradas = textos_de(m);
    pon_expatronos(m, ahora.filas);
    const bool cambia_lo_mostrado = textos_de(m) != mostradas;
    calculadas_ = ahora;
    tomadas_ = std::move(ahora);
    return otras || cambia_lo_mostrado;
}

bool ExpatronosDelCalculo::cambiaron(const QString& nit_sujeto) const
{
    if (!calculadas_ || nit_sujeto.trimmed().compare(calculadas_->nit, Qt::CaseInsensitive) != 0)
        return true;
    return guardados(nit_sujeto) != calculadas_->filas;
}
