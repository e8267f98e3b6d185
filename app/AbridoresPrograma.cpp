/*
 * Fills an Abridores table with the functions that open the salaried, supplier and expatronos
 * catalogue windows, then moves the table into registra_abridores.
 */
#include "app/AbridoresPrograma.h"
#include "catalogues/ui/FrmAgregaExpatronos.h"
#include "catalogues/ui/FrmAsalariado.h"
#include "catalogues/ui/FrmProveedor.h"
#include "shell/ui/Abridores.h"

void registra_abridores_del_programa()
{
    Abridores abridores;
    abridores.asalariado_modal = &FrmAsalariado::abre_modal;
    abridores.asalariado_sin_esperar = &FrmAsalariado::abre_sin_esperar;
    abridores.proveedor_modal = &FrmProveedor::abre_modal;
    abridores.expatronos_modal = &FrmAgregaExpatronos::abre_modal;
    registra_abridores(std::move(abridores));
}
