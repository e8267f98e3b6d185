#pragma once
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

// The about box. While it is open the main window takes no input; every way of closing it
// gives the main window back. Its link shows the licence text.
class About : public QWidget {
    Q_OBJECT
public:
    // `principal` is the main window it disables; it is no parent, the box is a window of its own.
    explicit About(QWidget* principal);

protected:
    bool event(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

private:
    void alterna_color();
    void muestra_licencia();

    QPointer<QWidget> principal_;
    QPixmap fondo_;
    QLabel* lblLicense;
    QPushButton* Command4;
    bool color_ = false;  // true: the next move over the link paints it red
};
