#pragma once
#include <QLineEdit>

// The amount box of every window: its text is the plain number as the user typed it (what the
// window reads and stores); while the box has not the focus it shows that number in the form
// "Q"##,###,##0.00. A text that is no number is shown as it stands, so the user sees what is
// wrong.
class CajaMonto : public QLineEdit {
    Q_OBJECT
public:
    explicit CajaMonto(QWidget* padre = nullptr);

    // What the box shows at this moment.
    QString texto_mostrado() const;
    // The display form of a text: formatted when the whole text is a number.
    static QString formato(const QString& texto);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
};
