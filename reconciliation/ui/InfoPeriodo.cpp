/*
 * Builds the disabled period frame that reconciliation windows share. It lays out a grid of
 * labels, three read-only line edits and a CajaNombre, and hands their pointers back through
 * CajasCabecera so they can be filled later.
 */
#include "reconciliation/ui/InfoPeriodo.h"
#include "shell/ui/CajaNombre.h"
#include "shell/ui/ControlesVentana.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

QLineEdit* caja_bloqueada(QWidget* padre, const QString& nombre)
{
    QLineEdit* c = crea_caja(padre, nombre, 0);
    c->setReadOnly(true);
    return c;
}

} // namespace

QGroupBox* crea_info_periodo(QWidget* padre, const QString& nombre_marco, const QString& titulo, const QString& nombre_nit,
                             CajasCabecera& c)
{
    QGroupBox* marco = crea_marco(padre, nombre_marco, titulo);
    // Disabling the frame also disables every child created in it, so no box inside takes input,
    // whatever its own state.
    marco->setEnabled(false);
    c.del = caja_bloqueada(marco, QStringLiteral("TxtDel"));
    c.al = caja_bloqueada(marco, QStringLiteral("TxtAl"));
    c.nit = caja_bloqueada(marco, nombre_nit);
    c.nombre = new CajaNombre(QStringLiteral("Nombre"), marco);
    auto* info = new QGridLayout(marco);
    info->addWidget(new QLabel(QStringLiteral(" Periodo a declarar:"), marco), 0, 0);
    info->addWidget(new QLabel(QStringLiteral("Del:"), marco), 0, 1);
    info->addWidget(c.del, 0, 2);
    info->addWidget(new QLabel(QStringLiteral("Al:"), marco), 0, 3);
    info->addWidget(c.al, 0, 4);
    info->addWidget(new QLabel(QStringLiteral("NIT"), marco), 1, 0);
    // Row 1 holds the NIT box across columns 1–2; row 2 holds the name box across columns 1–4,
    // under both date boxes.
    info->addWidget(c.nit, 1, 1, 1, 2);
    info->addWidget(new QLabel(QStringLiteral(" Nombre"), marco), 2, 0);
    info->addWidget(c.nombre, 2, 1, 1, 4);
    return marco;
}
