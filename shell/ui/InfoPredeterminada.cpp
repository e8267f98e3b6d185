/*
 * Builds and fills the disabled frame that shows the working agent and period to windows that work
 * in either kind of period. crea_info_predeterminada makes the labelled boxes on a grid and
 * returns them in one struct. llena_info_predeterminada later writes into those same boxes, so it
 * needs the struct from a prior call.
 */
#include "shell/ui/InfoPredeterminada.h"
#include "shell/ui/CabeceraPeriodo.h"
#include "shell/ui/CajaNombre.h"
#include "shell/ui/ControlesVentana.h"
#include "shell/ui/VentanaFija.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

InfoPredeterminada crea_info_predeterminada(QWidget* padre, const QString& nombre_marco)
{
    InfoPredeterminada i;
    i.marco = crea_marco(padre, nombre_marco, QStringLiteral("Información predeterminada"));
    auto* datos = new QGridLayout(i.marco);
    i.txt_Nit = crea_caja(i.marco, QStringLiteral("txt_Nit"), 0);
    i.txt_Nombre = new CajaNombre(QStringLiteral("txt_Nombre"), i.marco);
    i.TxtDel = crea_caja(i.marco, QStringLiteral("TxtDel"), 0);
    i.TxtAl = crea_caja(i.marco, QStringLiteral("TxtAl"), 0);
    // The NIT and period boxes are set read-only here; the name box is a CajaNombre and is left as
    // it is.
    for (QLineEdit* c : {i.txt_Nit, i.TxtDel, i.TxtAl})
        c->setReadOnly(true);
    i.txt_Nombre->setMinimumWidth(twips(4500));
    i.del = new QLabel(QStringLiteral("Del:"), i.marco);
    i.del->setObjectName(QStringLiteral("del"));
    i.al = new QLabel(QStringLiteral("Al:"), i.marco);
    i.al->setObjectName(QStringLiteral("al"));
    datos->addWidget(new QLabel(QStringLiteral("NIT"), i.marco), 0, 0);
    datos->addWidget(i.txt_Nit, 0, 1);
    datos->addWidget(new QLabel(QStringLiteral(" Nombre"), i.marco), 0, 2);
    // The name spans columns three to five, the same columns as the period row's "Del" box, "Al"
    // label and "Al" box.
    datos->addWidget(i.txt_Nombre, 0, 3, 1, 3);
    datos->addWidget(new QLabel(QStringLiteral(" Periodo a declarar:"), i.marco), 1, 0, 1, 2);
    datos->addWidget(i.del, 1, 2);
    datos->addWidget(i.TxtDel, 1, 3);
    datos->addWidget(i.al, 1, 4);
    datos->addWidget(i.TxtAl, 1, 5);
    // The whole frame is disabled, so it only shows the values and never takes input.
    i.marco->setEnabled(false);
    return i;
}

ModoPeriodo llena_info_predeterminada(const InfoPredeterminada& i)
{
    const ModoPeriodo modo = modo_periodo();
    // When admite_periodo refuses, the mode is still returned, but no box or label is changed.
    if (!admite_periodo(modo != ModoPeriodo::Ninguno, AvisoPeriodo::PeriodoYNit))
        return modo;
    // For an annual period the labels keep "Del:" and "Al:".
    if (modo == ModoPeriodo::Mensual) {
        i.del->setText(QStringLiteral("Mes"));
        i.al->setText(QStringLiteral("Año"));
    }
    // The boxes are passed in the order start, end, NIT, name.
    muestra_cabecera(PeriodoDeVentana::actual(), {i.TxtDel, i.TxtAl, i.txt_Nit, i.txt_Nombre});
    return modo;
}
