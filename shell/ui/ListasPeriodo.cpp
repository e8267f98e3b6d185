/*
 * Refills the month and year lists of the monthly windows, with the years taken from today's date
 * on the context clock.
 */
#include "shell/ui/ListasPeriodo.h"
#include "platform/Contexto.h"
#include "platform/Reloj.h"
#include "shell/CMensual.h"
#include <QComboBox>

namespace {

void llena(QComboBox* lista, const QStringList& elementos)
{
    lista->clear();
    lista->clearEditText();
    lista->addItems(elementos);
    // Leaves the list with no item chosen.
    lista->setCurrentIndex(-1);
}

} // namespace

void llena_meses_y_anios(QComboBox* meses, QComboBox* anios)
{
    llena(meses, meses_mensual());
    llena(anios, anios_mensual(ctx().reloj->hoy()));
}
