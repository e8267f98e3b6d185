#pragma once
#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTimer>

// For tests that run the real message boxes: while it lives, every modal box that comes up
// (and holds the code under test in its exec()) is answered with `boton`, and its text kept.
class RespondeCajas : public QObject {
public:
    explicit RespondeCajas(QMessageBox::StandardButton boton = QMessageBox::Ok);
    QStringList textos;

private:
    void revisa();
    QMessageBox::StandardButton boton_;
    QTimer reloj_;
};
