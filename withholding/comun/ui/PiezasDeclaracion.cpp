/*
 * Helpers shared by the declaration windows. casilla_calculada gives program-filled boxes their
 * look. The employee list gets Enter navigation. A former employer's NIT box is checked as it is
 * left, and that check may open the former-employer form; the stored former employers are then
 * compared with those of the last Calcular, and Grabar is disabled when they differ.
 * conecta_grabar ties Grabar's click to the pending leaving checks. muestra_cabecera_declaracion
 * fills the header in a fixed order, so that a failing name leaves the dates, the list and the
 * agent's NIT already shown.
 */
#include "withholding/comun/ui/PiezasDeclaracion.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include "shell/Avisos.h"
#include "shell/Busquedas.h"
#include "shell/Validaciones.h"
#include "shell/ui/CabeceraPeriodo.h"
#include "shell/ui/Abridores.h"
#include "shell/ui/MapaEnter.h"
#include "shell/ui/ValidacionAlSalir.h"
#include "withholding/comun/ExpatronosDelCalculo.h"
#include "withholding/comun/RechazosDeclaracion.h"
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>

void casilla_calculada(QWidget* casilla)
{
    casilla->setEnabled(false);
    // Qt paints a disabled widget from the palette's Disabled group, so the Active colours of
    // text, base and window are copied into it; every other role keeps its disabled colour.
    QPalette p = casilla->palette();
    for (QPalette::ColorRole rol : {QPalette::Text, QPalette::Base, QPalette::WindowText, QPalette::Window})
        p.setColor(QPalette::Disabled, rol, p.color(QPalette::Active, rol));
    casilla->setPalette(p);
}

namespace {

// The box's own check, before the former employers are compared (see the header).
bool revisa_caja_expatrono(QLineEdit* caja, const QString& nit_sujeto, QWidget* sobre, const std::function<void()>& recarga)
{
    const QString nit_expatrono = caja->text();
    if (nit_expatrono.isEmpty())
        return true;
    // Only the validation sees the trimmed text; a box holding just spaces is not empty, so it
    // reaches this check and is refused as an invalid NIT.
    if (!valida_nit(nit_expatrono.trimmed())) {
        avisa(QStringLiteral("Debe ingresar un NIT válido"), Icono::Informacion);
        caja->clear();
        return false;
    }
    if (confirma(QStringLiteral("Desea agregar información de expatronos para este colaborador?"), Botones::AceptarCancelar)) {
        abre_expatronos_modal(nit_sujeto, nit_expatrono, sobre);
        // Once the modal form closes, the declaration window is brought back to the front so the
        // user carries on in it.
        sobre->activateWindow();
    }
    // The box is emptied and `recarga` runs whether the user accepted the form or cancelled it, so
    // the window always shows the employee's stored former employers.
    caja->clear();
    recarga();
    return true;
}

} // namespace

void enter_en_lista_de_nits(QComboBox* lista, QWidget* siguiente)
{
    (new MapaEnter(lista))->enlaza(lista, siguiente, [lista] { return !lista->currentText().isEmpty(); });
}

bool revisa_expatrono_declaracion(QLineEdit* caja, const QString& nit_sujeto, QWidget* ventana, QAbstractButton* grabar,
                                  const ExpatronosDelCalculo& calculados, const std::function<void()>& recarga)
{
    // The box's own check runs first, so the comparison below already sees any rows the form has
    // just stored.
    const bool admitido = revisa_caja_expatrono(caja, nit_sujeto, ventana, recarga);
    bool cambiaron = true;  // rows that cannot be read count as changed, and the failure is told
    try {
        cambiaron = calculados.cambiaron(nit_sujeto);
    } catch (const ErrorBD& e) {
        // The error is shown and `cambiaron` stays true, so Grabar is turned off rather than left
        // on for figures that cannot be checked.
        deja_error_bd(e);
    }
    // Grabar is only ever disabled here; it is never turned back on, which leaves that to a new
    // Calcular.
    if (cambiaron)
        grabar->setEnabled(false);
    return admitido;
}

bool rechaza_expatronos_cambiados(const ExpatronosDelCalculo& calculados, const QString& nit_sujeto, QAbstractButton* grabar,
                                  QWidget* calcular)
{
    if (!calculados.cambiaron(nit_sujeto))
        return false;
    grabar->setEnabled(false);
    avisa(mensaje_expatronos_cambiados(), Icono::Exclamacion);
    calcular->setFocus(Qt::OtherFocusReason);
    return true;
}

void conecta_grabar(ValidacionAlSalir& validacion, QAbstractButton* grabar, QWidget* calcular, std::function<void()> graba)
{
    validacion.comprueba_y_ejecuta(grabar, std::move(graba), [calcular] {
        avisa(mensaje_grabar_apagado(), Icono::Exclamacion);
        calcular->setFocus(Qt::OtherFocusReason);
    });
}

void avisa_falla_lista_de_nits(const ErrorBD& falla)
{
    deja_error_bd(falla);
    avisa_falla_bd(QStringLiteral("Se produjo un error en la carga de los datos"), Icono::Critico);
}

void muestra_cabecera_declaracion(const PeriodoDeVentana& periodo, const CajasCabecera& cajas, const std::function<void()>& carga_lista)
{
    // The agent's NIT is written before its name is read, so it still shows when the name lookup
    // fails.
    muestra_periodo(periodo, cajas.del, cajas.al);
    carga_lista();
    cajas.nit->setText(periodo.agente);
    QString nombre;
    try {
        nombre = periodo.nombre_agente();
    } catch (const ErrorBD& e) {
        // Told once: not again when the list's box has just told the same failure, and never as
        // an empty name, which trying again would not mend.
        cajas.nombre->clear();
        deja_error_bd(e);
        return;
    }
    cajas.nombre->setText(nombre);
    if (nombre.isEmpty())
        avisa(QStringLiteral("Error en la carga de datos, favor intente de nuevo"), Icono::Critico);
}
