#pragma once
#include <QLineEdit>

// A masked box of a window (a date, a resolution number): the mask's fixed characters stay, and
// each place not typed yet shows "_", which stays in the text the box reads. A click into the
// empty box leaves the cursor where it landed; typed there, the mask would keep only what fits
// after it, so an empty box takes what is typed from its first place.
class CajaMascara : public QLineEdit {
    Q_OBJECT
public:
    // `mascara`: an input mask without its blank character ("99/99/9999").
    CajaMascara(const QString& mascara, QWidget* padre = nullptr);

    // The box as it reads, empty places included ("__/__/____", "12/0_/____").
    QString texto() const { return displayText(); }
    bool esta_vacia() const { return texto() == vacia_; }
    // Empties the box: mask off, text empty, mask on again.
    void reinicia();

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    QString mascara_;
    QString vacia_;  // what the empty box reads
};

// A box of an entry emptied: a masked one back to its empty mask (reinicia), any other cleared.
void vacia_caja(QLineEdit* caja);
