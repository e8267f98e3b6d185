#pragma once
#include <QLineEdit>

// A line edit that, while it has not the focus, may show something other than its text; the
// text stays what the window reads and stores. Each kind of box says what it shows.
class CajaMostrada : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

    // What the box shows at this moment.
    virtual QString texto_mostrado() const = 0;

protected:
    // Where the box lays out its text.
    QRect zona_de_texto() const;
    void paintEvent(QPaintEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
};
