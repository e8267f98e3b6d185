#pragma once
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTimer>

// For tests that run the real message boxes: while it lives, every modal box that comes up
// (and holds the code under test in its exec()) is answered with `boton`, and its text kept.
// Before the button, the user may first try `antes`, in order, as a user does: Escape on the
// box's focused button, then the window's close button.
class RespondeCajas : public QObject {
public:
    enum class Gesto { Escape, Cierre };
    explicit RespondeCajas(QMessageBox::StandardButton boton = QMessageBox::Ok, QList<Gesto> antes = {});
    QStringList textos;
    // The objectName of the window each box opened over, by box; "(ninguna)" for none.
    QStringList duenos;
    // The boxes each gesture of `antes` left up, by text: only these waited for the button.
    QStringList resistieron;

private:
    void revisa();
    QMessageBox::StandardButton boton_;
    QList<Gesto> antes_;
    QTimer reloj_;
};
