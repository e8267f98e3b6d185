#include "catalogues/ui/FrmAsalariado.h"
#include "shell/ui/VentanaUnica.h"

FrmAsalariado::FrmAsalariado(QWidget* parent)
    : VentanaProvisional(QStringLiteral("FrmAsalariado"), QStringLiteral("Catalogo Sujeto de Retención"), parent)
{
}

void FrmAsalariado::abre_modal(const QString&, QWidget* sobre)
{
    muestra_modal_unica(new FrmAsalariado, sobre);
}

void FrmAsalariado::abre_sin_esperar()
{
    muestra_sin_esperar_unica(new FrmAsalariado);
}
