#pragma once
#include "shell/ui/CajaMostrada.h"

// The amount box of every window: its text is the plain number as the user typed it (what the
// window reads and stores); while the box has not the focus it shows that number in the form
// "Q"##,###,##0.00. A text that is no number is shown as it stands, so the user sees what is
// wrong.
class CajaMonto : public CajaMostrada {
    Q_OBJECT
public:
    explicit CajaMonto(QWidget* padre = nullptr);

    QString texto_mostrado() const override;
    // The display form of a text: formatted when the whole text is a number.
    static QString formato(const QString& texto);
};
