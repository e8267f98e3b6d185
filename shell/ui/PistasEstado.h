#pragma once
#include <QHash>
#include <QLabel>
#include <QObject>
#include <QSet>
#include <QStatusBar>
#include <QString>
#include <QTimer>

// A window's status bar of three label panels. The first two show the time and the date from
// the clock; the third shows the hint of the control that has the focus, and is cleared when
// the mouse moves over the window's frame.
class PistasEstado : public QObject {
    Q_OBJECT
public:
    // Builds the bar, named as the window names it; the window places it in its layout.
    PistasEstado(QWidget* ventana, const QString& nombre_barra);

    QStatusBar* barra() const { return barra_; }
    QLabel* panel(int indice) const { return paneles_[indice]; }  // 0 to 2

    // A text a panel shows for good, in place of the time or the date (the first two panels).
    void texto_fijo(int indice, const QString& texto);
    // The hint shown while `control` has the focus.
    void pista(QWidget* control, const QString& texto);
    // The hint panel is emptied when the mouse moves over `marco` (each frame that asks).
    void limpia_sobre(QWidget* marco);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void muestra_hora_fecha();

    QStatusBar* barra_;
    QLabel* paneles_[3];
    QHash<QObject*, QString> pistas_;
    QSet<QObject*> marcos_;
    bool fijo_[2] = {false, false};
    QTimer reloj_;
};
