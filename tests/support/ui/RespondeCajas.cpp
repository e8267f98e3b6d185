#include "tests/support/ui/RespondeCajas.h"
#include <QAbstractButton>
#include <QApplication>

RespondeCajas::RespondeCajas(QMessageBox::StandardButton boton) : boton_(boton)
{
    connect(&reloj_, &QTimer::timeout, this, &RespondeCajas::revisa);
    reloj_.start(10);
}

void RespondeCajas::revisa()
{
    auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!caja || !caja->isVisible())
        return;
    QAbstractButton* b = caja->button(boton_);
    if (!b)
        return;
    textos << caja->text();
    b->click();
}
