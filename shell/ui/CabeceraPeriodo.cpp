/*
 * Fills a period window's header boxes from a PeriodoDeVentana and gates its controls on whether
 * the period is admitted.
 */
#include "shell/ui/CabeceraPeriodo.h"
#include "platform/ErrorBD.h"
#include "shell/Avisos.h"
#include "shell/Periodos.h"
#include <QLineEdit>

void muestra_periodo(const PeriodoDeVentana& p, QLineEdit* del, QLineEdit* al)
{
    // A non-empty periodo shows the start and end dates; otherwise the boxes show the month's name
    // and the year.
    if (!p.periodo.isEmpty()) {
        del->setText(p.inicio());
        al->setText(p.fin());
    } else {
        del->setText(nombre_mes(p.mes));
        al->setText(QString::number(p.anio));
    }
}

QString muestra_agente(const PeriodoDeVentana& p, QLineEdit* nit, QLineEdit* nombre)
{
    nit->setText(p.agente);
    QString leido;
    try {
        leido = p.nombre_agente();
    } catch (const ErrorBD& e) {
        deja_error_bd(e);
    }
    nombre->setText(leido);
    return leido;
}

void muestra_cabecera(const PeriodoDeVentana& p, const CajasCabecera& c)
{
    muestra_periodo(p, c.del, c.al);
    muestra_agente(p, c.nit, c.nombre);
}

bool admite_periodo(bool elegido, AvisoPeriodo aviso, std::initializer_list<QWidget*> controles)
{
    // This delegates to the two-argument check; only on refusal is each listed control disabled.
    if (admite_periodo(elegido, aviso))
        return true;
    for (QWidget* w : controles)
        w->setEnabled(false);
    return false;
}
