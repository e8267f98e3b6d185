/*
 * A 10 ms timer polls the active modal widget. Because a box's exec() runs its own event loop, the
 * timer still fires while the code under test waits in it. Each visible message box found gets the
 * gestures of `antes_` in order, then its button is clicked if it is still up.
 */
#include "tests/support/ui/RespondeCajas.h"
#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QTest>
#include <QWindow>

RespondeCajas::RespondeCajas(QMessageBox::StandardButton boton, QList<Gesto> antes) : boton_(boton), antes_(std::move(antes))
{
    connect(&reloj_, &QTimer::timeout, this, &RespondeCajas::revisa);
    reloj_.start(10);
}

void RespondeCajas::revisa()
{
    QPointer<QMessageBox> caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!caja || !caja->isVisible())
        return;
    // With no gestures to try, a box lacking the button is left alone and not recorded.
    if (antes_.isEmpty() && !caja->button(boton_))
        return;
    textos << caja->text();
    duenos << (caja->parentWidget() ? caja->parentWidget()->objectName() : QStringLiteral("(ninguna)"));
    for (Gesto g : antes_) {
        if (g == Gesto::Escape) {
            QWidget* foco = caja->focusWidget();
            QTest::keyClick(foco ? foco : caja.data(), Qt::Key_Escape);
        } else {
            // What the window manager sends when the title bar's close button is pressed.
            QCloseEvent cierre;
            QCoreApplication::sendEvent(caja->windowHandle(), &cierre);
        }
        // The QPointer reads null once a gesture has deleted the box.
        if (!caja || !caja->isVisible())
            return;  // the gesture answered the box
    }
    // A box is added here only when it is still up after every gesture.
    if (!antes_.isEmpty())
        resistieron << caja->text();
    if (QAbstractButton* b = caja->button(boton_))
        b->click();
}
