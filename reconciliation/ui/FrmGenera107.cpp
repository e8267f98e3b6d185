#include "reconciliation/ui/FrmGenera107.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include "shell/Avisos.h"
#include "shell/Busquedas.h"

FrmGenera107::FrmGenera107(QWidget* parent)
    : VentanaProvisional(QStringLiteral("FrmGenera107"), QStringLiteral("Generación Declaración Anual"), parent)
{
    QGroupBox* Frame1 = marco(QStringLiteral("Frame1"));
    QPushButton* Grabar = boton(QStringLiteral("Grabar"), QStringLiteral("Grabar"));
    QPushButton* Imprimir = boton(QStringLiteral("Imprimir"), QStringLiteral("Imprimir"));
    if (!exige_periodo(periodo_anual_elegido(), AvisoPeriodo::Anual, {Frame1, Grabar, Imprimir}))
        return;
    try {
        const EstadoTrabajo& e = ctx().estado;
        if (existe_conciliacion(e.nit_agente_actual, e.periodo_actual))
            return;
        avisa(QStringLiteral("Antes debe grabar una conciliación Anual Formulario 108"), Icono::Informacion);
    } catch (const ErrorBD& e) {
        // Without the year file there is no telling whether form 108 is there: nothing may be saved.
        muestra_error_bd(e);
    }
    deshabilita({Frame1, Grabar, Imprimir});
}
